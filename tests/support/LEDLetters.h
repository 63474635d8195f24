// LED letters for the layout-file tests: eight letters ("O", "B", "8",
// "%", a ring with an island and three squares) made LED letters with
// their runs and modules built from the outline, every second run fed by a
// power supply of its own; a placed power supply; and a field-by-field comparison of two graphics'
// LED data after a save and a reopen. Also a rectangular LED letter of a
// given number of modules, and the text an LED note shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "geometry/veclist.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/modules/ModuleTexts.h"
#include "led/stats/LEDLetterQueries.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/geometry/LetterShapes.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

// An LED letter of the name added to the editor's first layer: a 4 x 10
// rectangle with one run of modules of the watts each.
inline CGraphic* AddRectLEDLetter(CEditorLink& editor, const char* name, int modules, float watts) {
  CGraphic made;
  made.Create(nullptr, nullptr, false);
  made.SetName(name);
  made.AddRectLoop(0, 10, 4, 0);
  made.CalcBoundsFromVectors();
  made.Flags3 |= PF3_LED;
  made.LEDParams.Runs = new CLEDRuns();
  CLEDRun& run = made.LEDParams.Runs->AddRun(nullptr);
  CLEDModule module;
  module.Length = 0.5f;
  module.Width = 0.25f;
  module.Watts = watts;
  for (int i = 0; i < modules; ++i) {
    module.x = 2;
    module.y = 0.5f + 0.75f * static_cast<float>(i);
    run.AddModule(module);
  }
  made.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  return editor.AddPart(made, false, false, 0);
}

// The text the last note of the editor's layout shows, laid out (notes as
// paragraph text); empty without one.
inline std::string LastNoteShown(CPartEditor& editor) {
  editor.PrepareTextNotes();
  CGraphic* note = nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->TextNote) note = g;
  return note && note->ParaText ? note->ParaText->Text : std::string();
}

inline CLEDModule LetterModule() {
  CLEDModule m;
  m.Length = 0.5f;
  m.Width = 0.25f;
  m.Max_Center_To_Center = 0.8f;
  m.Watts = 0.5f;
  m.Color = 0x00FF00;
  CopyStr51(m.Brand, "Acme");
  CopyStr51(m.Part_Number, "P-1");
  CopyStr51(m.Module_Name, "Cell");
  return m;
}

// Gives the graphic the letter's outline, the module and its runs.
inline void MakeLEDLetter(CGraphic& g, int letter) {
  if (!g.Vecs) g.Vecs = new VECLIST("VEC");
  VECLIST& list = *g.Vecs;
  switch (letter) {
    case 0:
      AddLetterO(list);
      break;
    case 1:
      AddLetterB(list);
      break;
    case 2:
      AddLetter8(list);
      break;
    case 3:
      AddPercent(list);
      break;
    case 4:
      AddRingWithIsland(list);
      break;
    default:
      AddSquare(list, 0, 0, 2.0f + static_cast<float>(letter));
      break;
  }
  std::snprintf(g.Name, sizeof g.Name, "%c", "OB8%RSTU"[letter]);
  g.SetFlag(3, PF3_LED, true);
  const CLEDModule module = LetterModule();
  g.AssignLEDModule(&module);
  g.LEDParams.Flags = LEDF_FULLAUTO;
  g.LEDParams.GroupTag = letter;
  g.LEDParams.ChannelArea = 1.5 * letter;
  const int onDemand = Globals.DrawLEDModulesOnDemand;
  Globals.DrawLEDModulesOnDemand = 1;
  g.CreateLED(nullptr, nullptr);
  Globals.DrawLEDModulesOnDemand = onDemand;
  CLEDRuns& runs = *g.LEDParams.Runs;
  for (int i = 1; i < runs.GetCount(); i += 2) {
    CLEDPowerSupply& s = runs.GetAt(i)->PowerSupply;
    std::snprintf(s.Name, sizeof s.Name, "PS-%d", i);
    std::strcpy(s.Brand, "PowerCo");
    s.Watts = 60;
    s.Link = {static_cast<DWORD>(100 + i), 1};
    s.ModuleCount = runs.GetAt(i)->GetModuleCount();
  }
}

// Makes the graphic a placed power supply of 60 watts, 2 by 1 inches, with
// a link id of its own for runs to name.
inline void MakePowerSupply(CGraphic& g) {
  g.Flags2 |= kPowerSupplyGraphicFlag;
  g.AssignNewLinkId();
  g.LEDParams.PowerSupply.Watts = 60;
  g.LEDParams.PowerSupply.Long_Dimension = 2;
  g.LEDParams.PowerSupply.Short_Dimension = 1;
}

struct LEDCompare {
  // The run paths are stored; without them a run without modules is not
  // kept.
  bool paths = true;
  bool supplies = true;  // the runs' power supplies are stored
  bool placed = false;   // pos-on-run, ordinals and multipliers are stored
  bool groupTag = true;  // the block's group tag is stored
};

inline void ExpectSameLEDData(const CGraphic& a, const CGraphic& b, LEDCompare what) {
  SCOPED_TRACE(a.Name);
  const CLEDData& x = a.LEDParams;
  const CLEDData& y = b.LEDParams;
  EXPECT_EQ(y.Flags, x.Flags);
  if (what.groupTag) {
    EXPECT_EQ(y.GroupTag, x.GroupTag);
  }
  EXPECT_EQ(y.ChannelArea, x.ChannelArea);
  ASSERT_NE(y.Module, nullptr);
  EXPECT_TRUE(y.Module->IsSameModule(*x.Module));
  EXPECT_EQ(y.Module->Length, x.Module->Length);
  ASSERT_NE(y.Runs, nullptr);
  std::vector<const CLEDRun*> kept;
  for (int i = 0; i < x.Runs->GetCount(); ++i)
    if (what.paths || x.Runs->GetAt(i)->GetModuleCount() > 0) kept.push_back(x.Runs->GetAt(i));
  ASSERT_EQ(y.Runs->GetCount(), static_cast<int>(kept.size()));
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    const CLEDRun& r = *kept[i];
    const CLEDRun& s = *y.Runs->GetAt(static_cast<int>(i));
    EXPECT_EQ(s.Flags, r.Flags);
    if (r.Flags & LR_NUMBERED) {
      EXPECT_EQ(s.SourceLoopNum, r.SourceLoopNum);
    }
    if (r.Flags & LR_HASLETTER) {
      EXPECT_STREQ(s.Letter, r.Letter);
    }
    if (what.paths) {
      EXPECT_EQ(s.RunPts, r.RunPts);
    }
    if (what.supplies) {
      EXPECT_STREQ(s.PowerSupply.Name, r.PowerSupply.Name);
      EXPECT_STREQ(s.PowerSupply.Brand, r.PowerSupply.Brand);
      EXPECT_EQ(s.PowerSupply.Watts, r.PowerSupply.Watts);
      EXPECT_EQ(s.PowerSupply.Link, r.PowerSupply.Link);
      EXPECT_EQ(s.PowerSupply.ModuleCount, r.PowerSupply.ModuleCount);
    }
    ASSERT_EQ(s.GetModuleCount(), r.GetModuleCount());
    for (int k = 0; k < r.GetModuleCount(); ++k) {
      const CLEDModule& m = *r.GetModule(k);
      const CLEDModule& n = *s.GetModule(k);
      EXPECT_EQ(n.x, m.x);
      EXPECT_EQ(n.y, m.y);
      EXPECT_DOUBLE_EQ(n.GetAngle(), m.GetAngle());
      EXPECT_EQ(n.flags & ~LED_MOD_SELECTED, m.flags & ~LED_MOD_SELECTED);
      EXPECT_TRUE(n.IsSameModule(m));
      EXPECT_EQ(n.Length, m.Length);
      EXPECT_EQ(n.Watts, m.Watts);
      EXPECT_EQ(n.space, m.space);
      EXPECT_EQ(n.spacing_adjust, m.spacing_adjust);
      EXPECT_EQ(n.user_cc_spacing, m.user_cc_spacing);
      EXPECT_EQ(n.GetRun(), &s);
      if (what.placed) {
        EXPECT_EQ(n.pos_on_run, m.pos_on_run);
        EXPECT_EQ(n.inline_ordinal, m.inline_ordinal);
        EXPECT_EQ(n.Mult, m.Mult);
      }
    }
  }
}
