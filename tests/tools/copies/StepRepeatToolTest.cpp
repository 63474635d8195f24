// The step and repeat tool over a layout view with its bar: the grid of
// copies made as one group in one undo step, the preview's outlines kept in
// place when the steps change their meaning, numbered text lines, and Esc
// during the run taking it back; a dynamic contour copied as cut paths or
// kept dynamic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/DeveloperMode.h"
#include "core/files/DataFiles.h"
#include "core/logs/LogTab.h"
#include "editor/view/LayoutView.h"
#include "effects/DynContour.h"
#include "effects/DynEffectSettings.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/VirtualKeys.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestFonts.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/cutting/CuttingTestSupport.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/fonts/FontManager.h"
#include "tools/copies/StepRepeatTool.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/copies/StepRepeatPropBar.h"

namespace {

using namespace cutting_test;

class StepRepeatToolTest : public CuttingToolTest<CStepRepeatPropBar> {
 protected:
  UINT BarCreationId() const override { return 1242; }
  void SetUp() override {
    CuttingToolTest::SetUp();
    InstallStepRepeatTool();
  }
  void TearDown() override {
    if (fonts_) CTextEngine::Instance().SetFontManager(nullptr);
    CuttingToolTest::TearDown();
  }
  // The text engine on the default font "HELVM.FNT", its cache files in
  // the test's own folder.
  void UseDefaultFont() {
    ASSERT_TRUE(UseTestFontConfiguration());
    const std::filesystem::path folder = FreshTestFolder("step-repeat");
    std::filesystem::create_directories(folder / "Fonts");
    std::filesystem::copy_file(std::filesystem::path(DefaultDataFolder()) / "Fonts" / "HELVM.FNT",
                               folder / "Fonts" / "HELVM.FNT");
    fonts_ = std::make_unique<CFontManager>(folder.string(), (folder / "Fonts").string());
    CTextEngine::Instance().SetFontManager(fonts_.get());
  }
  // A text line of the default font, 1 high.
  CGraphic* TextLine(const char* text) {
    CGraphic* line = AddShapePart(Editor(), text, Rect(0, 0, 1, 1));
    TEXTDEF def;
    std::strcpy(def.FontName, "HELVM.FNT");
    std::strcpy(def.Text, text);
    def.Height = 1;
    EXPECT_EQ(CTextEngine::Instance().CreateText(line, def, nullptr, 1), 1);
    line->Type |= EO_PART | EO_TEXTLINE;
    line->CalcBoundsFromVectors();
    return line;
  }
  // The group's members by their left edges.
  static std::vector<CBaseGraphic*> LeftToRight(CGroup* group) {
    std::vector<CBaseGraphic*> members = group->GetMembers();
    std::sort(members.begin(), members.end(), [](CBaseGraphic* a, CBaseGraphic* b) {
      return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
    });
    return members;
  }
  std::unique_ptr<CFontManager> fonts_;
  CStepRepeatTool* Start(CBaseGraphic* g) {
    Select(g);
    Command(kCmdStepRepeatTool);
    return GetStepRepeatTool();
  }
  void Type(int id, const char* text) {
    CEditBox* box = bar_->GetItem(id);
    ASSERT_NE(box, nullptr);
    box->SetWindowText(text);
    Pump();
  }
  // The lefts and bottoms of the group's members, sorted.
  static std::vector<std::pair<float, float>> Corners(CGroup* group) {
    std::vector<std::pair<float, float>> out;
    for (CBaseGraphic* m : group->GetMembers()) {
      const FRECT b = m->GetRotatedBounds();
      out.emplace_back(b.left, b.bottom);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(StepRepeatToolTest, TheGridOfCopiesIsOneGroupInOneStep) {
  const struct {
    const char* columns;
    const char* rows;
    std::vector<std::pair<float, float>> corners;  // in origin steps
  } cases[] = {
      {"3", "1", {{0, 0}, {1, 0}, {2, 0}}},
      {"2", "2", {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.columns) + "x" + c.rows);
    CGraphic* square = AddShapePart(Editor(), "square", Rect(0, 0, 2, 1));
    const int graphics = CountGraphics(Editor());
    const int steps = history_->GetPosition();
    CStepRepeatTool* tool = Start(square);
    ASSERT_NE(tool, nullptr);
    // Steps by bounding box: gaps of 0.1 between the copies' bounds.
    ASSERT_TRUE(tool->IsStepsByBox());
    Type(kGridRows, c.rows);
    Type(kGridColumns, c.columns);
    EXPECT_EQ(bar_->GetItemInt(kGridTotal), static_cast<int>(c.corners.size()));
    // The preview outlines every copy, nothing more.
    EXPECT_EQ(tool->GetOutlines().size(), c.corners.size() - 1);
    EXPECT_EQ(CountGraphics(Editor()), graphics);

    bar_->OnBarCommand(kGridDone);
    CGroup* group = tool->GetMadeGroup();
    // The box that held the focus loses it while the tool ends (the frame
    // shows the group's bar): the bar applies on leaving a box, and the
    // tool, its copies made, makes no second grid.
    SendMessage(bar_->GetSafeHwnd(), kPropBarEditKillFocus, 0,
                reinterpret_cast<LPARAM>(bar_->GetItem(kGridColumns)->GetSafeHwnd()));
    Pump();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(history_->GetPosition(), steps + 1);
    EXPECT_EQ(CountGraphics(Editor()), graphics + static_cast<int>(c.corners.size()) - 1);
    const auto corners = Corners(group);
    ASSERT_EQ(corners.size(), c.corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
      EXPECT_NEAR(corners[i].first, c.corners[i].first * 2.1f, 1e-3f);
      EXPECT_NEAR(corners[i].second, c.corners[i].second * 1.1f, 1e-3f);
    }
    EXPECT_EQ(Editor().GetCurrentObject(), group);
    // One undo takes the copies and the group back.
    history_->Undo();
    EXPECT_EQ(CountGraphics(Editor()), graphics);
    EXPECT_EQ(square->OwnerGroup, nullptr);
  }
}

TEST_F(StepRepeatToolTest, TheRunStartsTheLogTabAfreshAndWritesItsTimings) {
  // A stand-in for the log tab; the diagnostic lines need the diagnostic
  // mode, the developer logging and the marker file.
  std::string tab;
  RegisterLogTab([&](const std::string& text) { tab += text; }, [&] { tab.clear(); }, nullptr);
  const std::string marker = GetDataFilePath("LTTd.dat");
  std::ofstream(marker) << "1";
  const int devLogging = Globals.DevLoggingEnabled;
  Globals.DevLoggingEnabled = 1;
  for (const bool diagnostic : {false, true}) {
    SCOPED_TRACE(diagnostic ? "diagnostic" : "plain");
    SetDeveloperModeForTest(diagnostic);
    ResetLogTabMarkerForTest();
    CGraphic* square = AddShapePart(Editor(), "square", Rect(0, 0, 2, 1));
    ASSERT_NE(Start(square), nullptr);
    Type(kGridColumns, "3");
    tab = "an earlier command's lines\r\n";
    bar_->OnBarCommand(kGridDone);
    Pump();
    EXPECT_EQ(tab.find("earlier"), std::string::npos);
    const auto table = tab.find("\r\nQFT: DumpAll\r\n");
    EXPECT_EQ(table != std::string::npos, diagnostic) << tab;
    if (diagnostic) {
      EXPECT_NE(tab.find("QFT: Clearing\r\n"), std::string::npos);
      EXPECT_NE(tab.find("[QFN] CStepRepeatTool::Process: [1] ", table), std::string::npos) << tab;
      EXPECT_EQ(tab.substr(tab.size() - 4), "\r\n\r\n");
    }
  }
  SetDeveloperModeForTest(false);
  Globals.DevLoggingEnabled = devLogging;
  std::filesystem::remove(marker);
  ResetLogTabMarkerForTest();
  UnregisterLogTab();
}

TEST_F(StepRepeatToolTest, TurningStepsByBoxLeavesThePreviewInPlace) {
  CGraphic* square = AddShapePart(Editor(), "square", Rect(0, 0, 2, 1));
  CStepRepeatTool* tool = Start(square);
  ASSERT_NE(tool, nullptr);
  Type(kGridColumns, "3");
  const std::vector<FRECT> before = tool->GetOutlines();
  ASSERT_EQ(before.size(), 2u);
  bar_->SetItemCheck(kSrStepsByBox, false);
  SendMessage(bar_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kSrStepsByBox, BN_CLICKED), 0);
  EXPECT_FALSE(tool->IsStepsByBox());
  EXPECT_NEAR(bar_->GetItemValue(kGridStepX, 0, 0), 2.1f, 1e-3f);
  ASSERT_EQ(tool->GetOutlines().size(), 2u);
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_NEAR(tool->GetOutlines()[i].left, before[i].left, 1e-3f);
}

TEST_F(StepRepeatToolTest, EscapeDuringTheRunLeavesTheLayoutAsItWas) {
  CGraphic* square = AddShapePart(Editor(), "square", Rect(0, 0, 2, 1));
  const int graphics = CountGraphics(Editor());
  const int steps = history_->GetPosition();
  CStepRepeatTool* tool = Start(square);
  ASSERT_NE(tool, nullptr);
  Type(kGridColumns, "5");
  PostMessage(Editor().GetWorkWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(tool->Process(1), 0);
  EXPECT_EQ(CountGraphics(Editor()), graphics);
  EXPECT_EQ(history_->GetPosition(), steps);
  EXPECT_EQ(square->OwnerGroup, nullptr);
}

TEST_F(StepRepeatToolTest, NumberedTextLinesTakeTheRunningNumber) {
  ASSERT_NO_FATAL_FAILURE(UseDefaultFont());
  const struct {
    const char* start;
    const char* increment;
    std::vector<std::string> texts;
  } cases[] = {
      {"1", "1", {"Tag 1", "Tag 2", "Tag 3"}},
      // Increment 0: every item shows the start number.
      {"1", "0", {"Tag 1", "Tag 1", "Tag 1"}},
      // Numbers that outgrow the step push the next column right.
      {"9", "1", {"Tag 9", "Tag 10", "Tag 11"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " by " + c.increment);
    CGraphic* text = TextLine("Tag #");
    CStepRepeatTool* tool = Start(text);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->IsNumberingAvailable());
    Type(kSrStartNumber, c.start);
    Type(kSrIncrement, c.increment);
    Type(kGridColumns, "3");
    const float gap = bar_->GetItemValue(kGridStepX, 0, 0);
    bar_->OnBarCommand(kGridDone);
    CGroup* group = tool->GetMadeGroup();
    Pump();
    ASSERT_NE(group, nullptr);
    const std::vector<CBaseGraphic*> members = LeftToRight(group);
    ASSERT_EQ(members.size(), c.texts.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      EXPECT_EQ(std::string(members[i]->Name), c.texts[i]);
      // However wide a copy grew, the next one keeps at least the gap.
      if (i > 0)
        EXPECT_GE(members[i]->GetRotatedBounds().left,
                  members[i - 1]->GetRotatedBounds().right + gap - 1e-3f);
    }
    history_->Undo();
    EXPECT_STREQ(text->Name, "Tag #");
  }
}

TEST_F(StepRepeatToolTest, ADynamicContourIsCopiedAsACutPathOrStaysDynamic) {
  const struct {
    const char* what;
    bool dynamic;
    bool single;  // the parts ask for one contour around their group
    std::size_t contours;
  } cases[] = {
      {"cut paths", false, true, 3},
      {"one dynamic contour around the grid", true, true, 1},
      {"a dynamic contour around each copy", true, false, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CGraphic* square = AddShapePart(Editor(), "square", Rect(0, 0, 2, 1));
    if (!c.single) square->Flags6 &= ~PF6_SINGLE_CONTOUR;
    DynEffectSettings settings;
    settings.Width = 0.25f;
    ApplyDynContourSettings(square, settings, true, false, false, "Dynamic Contour");
    const auto contours = [&] {
      std::vector<CGraphic*> out;
      void* position = nullptr;
      while (CGraphic* g = Editor().GetNextGraphic(position))
        if (g->Flags4 & PF4_CONTOURCUTPATH) out.push_back(g);
      std::sort(out.begin(), out.end(), [](CGraphic* a, CGraphic* b) {
        return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
      });
      return out;
    };
    ASSERT_EQ(contours().size(), 1u);
    CGraphic* contour = contours()[0];
    const int graphics = CountGraphics(Editor());
    const int steps = history_->GetPosition();
    CStepRepeatTool* tool = Start(square);
    ASSERT_NE(tool, nullptr);
    bar_->SetItemCheck(kSrDynamic, c.dynamic);
    SendMessage(bar_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kSrDynamic, BN_CLICKED), 0);
    Type(kGridColumns, "3");
    bar_->OnBarCommand(kGridDone);
    CGroup* group = tool->GetMadeGroup();
    Pump();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(history_->GetPosition(), steps + 1);
    // The contour updates left waiting for the layout's timer run.
    Editor().RegenDirtyContours();

    // Three squares 2.1 apart: the contour's reach does not push the
    // columns apart.
    std::vector<CGraphic*> squares;
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(group, position))
      if (!(part->GetAsPart()->Flags4 & PF4_CONTOURCUTPATH)) squares.push_back(part->GetAsPart());
    ASSERT_EQ(squares.size(), 3u);
    std::sort(squares.begin(), squares.end(), [](CGraphic* a, CGraphic* b) {
      return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
    });
    const std::vector<CGraphic*> cuts = contours();
    ASSERT_EQ(cuts.size(), c.contours);
    for (std::size_t i = 0; i < squares.size(); ++i) {
      EXPECT_NEAR(squares[i]->GetRotatedBounds().left, i * 2.1f, 1e-3f);
      EXPECT_EQ(squares[i]->Blender->DynContour.IsOn(), c.dynamic);
    }
    for (std::size_t i = 0; i < cuts.size(); ++i) {
      CGraphic* cut = cuts[i];
      const FRECT b = cut->GetRotatedBounds();
      EXPECT_NEAR(b.left, i * 2.1f - 0.25f, 0.05f);
      EXPECT_NEAR(b.right, (cuts.size() == 1 ? 4.2f : i * 2.1f) + 2.25f, 0.05f);
      // A dynamic contour outside the group, or a plain cut path in the
      // copy's own group beside its square.
      EXPECT_EQ((cut->Flags5 & PF5_DYNCONTOUR_DEP) != 0, c.dynamic);
      if (c.dynamic) {
        EXPECT_EQ(cut->OwnerGroup, nullptr);
        EXPECT_EQ(cut->SourceID, squares[i]->LinkID);
      } else {
        EXPECT_FALSE(cut->SourceID.IsSet());
        EXPECT_FALSE(cut->Type2 & EO2_NOEDIT);
        EXPECT_EQ(cut->OwnerGroup, squares[i]->OwnerGroup);
        EXPECT_EQ(CBaseGraphic::GetTopGroup(cut), group);
      }
    }

    // One undo: the square alone with its dynamic contour again.
    Command(kCmdUndo);
    EXPECT_EQ(CountGraphics(Editor()), graphics);
    EXPECT_EQ(square->OwnerGroup, nullptr);
    EXPECT_TRUE(square->Blender->DynContour.IsOn());
    ASSERT_EQ(contours().size(), 1u);
    EXPECT_TRUE(contour->Flags5 & PF5_DYNCONTOUR_DEP);
    EXPECT_EQ(contour->SourceID, square->LinkID);
    EXPECT_EQ(contour->OwnerGroup, nullptr);
    // And redone: the copies with their contours again.
    Command(kCmdRedo);
    Editor().RegenDirtyContours();
    EXPECT_EQ(contours().size(), c.contours);
    EXPECT_EQ(CountGraphics(Editor()), graphics + 2 + static_cast<int>(c.contours) - 1);
    // Each square keeps a link id of its own, and a dynamic contour
    // follows the square it stands round.
    for (std::size_t i = 0; i < squares.size(); ++i)
      for (std::size_t j = i + 1; j < squares.size(); ++j)
        EXPECT_NE(squares[i]->LinkID, squares[j]->LinkID) << i << " and " << j;
    const std::vector<CGraphic*> redone = contours();
    for (std::size_t i = 0; c.dynamic && i < redone.size(); ++i) {
      EXPECT_EQ(redone[i]->SourceID, squares[i]->LinkID) << i;
      EXPECT_NEAR(redone[i]->GetRotatedBounds().left, i * 2.1f - 0.25f, 0.05f) << i;
    }
    Editor().DeleteAllData();
    Editor().CreateLists();
  }
}

}  // namespace
