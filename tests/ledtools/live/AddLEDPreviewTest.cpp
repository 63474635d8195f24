// "Add LED Preview" through the layout window's command path: a copy of an
// LED letter's face on the layer "LED Preview", once per letter, as one
// undo step, lit by the letter's modules below the letter; a letter
// without a face is said and changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDData.h"
#include "led/live/LEDCell.h"
#include "led/live/LEDCellArray.h"
#include "led/live/LiveLEDGraphic.h"
#include "led/live/UpdateLiveLED.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "tests/geometry/GeometryTestSupport.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/LiveLEDSettingsScope.h"

namespace {

class AddLEDPreviewTest : public HostedLayoutViewTest {
 protected:
  void SetUp() override {
    HostedLayoutViewTest::SetUp();
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override {
    MessageBoxScript::Clear();
    HostedLayoutViewTest::TearDown();
  }
  void Command(UINT id) {
    SendMessage(Editor().GetWorkWindow(), WM_COMMAND, id, 0);
    Pump();
  }
  CGraphic* AddRect(const char* name, float x, float y, float w, float h) {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.Vecs->AddVec(Start(x, y));
    g.Vecs->AddVec(Line(x + w, y));
    g.Vecs->AddVec(Line(x + w, y + h));
    g.Vecs->AddVec(Line(x, y + h));
    g.Vecs->AddVec(Line(x, y, VT_END));
    std::snprintf(g.Name, sizeof g.Name, "%s", name);
    g.FillColor.InitFromCOLORREF(RGB(255, 0, 0));
    g.RecalcBoundsDefault();
    return Editor().AddPart(g, false, false, 0);
  }
  // An LED letter over the rectangle with two modules inside it.
  CGraphic* AddLEDLetter(float x, float y) {
    CGraphic* letter = AddRect("LED letter", x, y, 6, 2);
    CLEDModule module;
    module.Length = 0.5f;
    module.Width = 0.25f;
    CopyStr51(module.Brand, "B");
    CopyStr51(module.Part_Number, "P");
    letter->SetFlag(3, PF3_LED, true);
    letter->AssignLEDModule(&module);
    CLEDRuns built;
    auto run = std::make_unique<CLEDRun>();
    for (float px : {x + 1.0f, x + 3.0f}) {
      CLEDModule m = module;
      m.SetPlacement(FPOINT(px, y + 1), 1, 0, px, nullptr);
      run->AddModule(m);
    }
    built.AddRun(std::move(run));
    letter->LEDParams.SetRuns(&built);
    return letter;
  }
  std::vector<CGraphic*> OnPreviewLayer() {
    std::vector<CGraphic*> out;
    CLayer* layer = Editor().GetLayerList().FindLayer("LED Preview", false);
    void* at = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(at))
      if (layer && g->GetLayer() == layer) out.push_back(g);
    return out;
  }
};

}  // namespace

TEST_F(AddLEDPreviewTest, OneFaceCopyPerLetterAsOneUndoStep) {
  CGraphic* face = AddRect("Face", 0, 0, 6, 2);
  CGraphic* letter = AddLEDLetter(0, 0);
  Editor().SelectGraphic(letter);
  CActionHistory& history = *CActionHistory::GetCurrent();
  const int steps = history.GetSize();

  Command(IDM_ADD_LED_PREVIEW);
  std::vector<CGraphic*> copies = OnPreviewLayer();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(copies[0]->Flags5 & 0x20000, 0u);
  EXPECT_EQ(copies[0]->SourceID.Id1, letter->LinkID.Id1);
  EXPECT_EQ(letter->Flags5 & 0xC0000, 0xC0000u);
  EXPECT_FALSE(face->FillColor.IsSet());
  EXPECT_EQ(history.GetSize(), steps + 1);

  // A second run finds the letter's preview and adds none.
  Command(IDM_ADD_LED_PREVIEW);
  EXPECT_EQ(OnPreviewLayer().size(), 1u);

  history.Undo();
  EXPECT_TRUE(OnPreviewLayer().empty());
  EXPECT_TRUE(face->FillColor.IsSet());
}

TEST_F(AddLEDPreviewTest, ALetterWithoutAFaceIsSaidAndChangesNothing) {
  CGraphic* letter = AddLEDLetter(0, 0);
  AddRect("Elsewhere", 20, 20, 2, 2);
  Editor().SelectGraphic(letter);
  Command(IDM_ADD_LED_PREVIEW);
  EXPECT_TRUE(OnPreviewLayer().empty());
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_NE(MessageBoxScript::Shown()[0].text.find("No face graphic"), std::string::npos);
}

// A face selected previews the LED letter made from it. The copy shows the
// letter's light at once and after it is rebuilt from
// scratch (as a layout read from a file is at its first draw): its cells
// lit by the letter's modules, brighter near them than at the face's far
// end. It lies right below the face (whose fill is taken off), so that the
// face's outline and the letter's modules are drawn over it.
TEST_F(AddLEDPreviewTest, TheCopyIsLitByTheLettersModulesBelowTheLetter) {
  LiveLEDSettingsScope settings;
  settings.store.SetString("LEDCellSize", "0.05");
  settings.store.SetString("LEDAutoWhitePoint", "1");
  CGraphic* face = AddRect("Face", 0, 0, 6, 2);
  CGraphic* letter = AddLEDLetter(0, 0);
  // The letter made from the face, as LED Channel makes it: the face
  // selected stands for its letter.
  face->AssignNewLinkId();
  letter->SourceID = face->LinkID;
  Editor().SelectGraphic(face);
  Command(IDM_ADD_LED_PREVIEW);
  std::vector<CGraphic*> copies = OnPreviewLayer();
  ASSERT_EQ(copies.size(), 1u);
  CGraphic* copy = copies[0];
  int copyAt = -1, faceAt = -1, letterAt = -1, i = 0;
  void* at = nullptr;
  while (CGraphic* g = Editor().GetNextGraphic(at)) {
    if (g == copy) copyAt = i;
    if (g == face) faceAt = i;
    if (g == letter) letterAt = i;
    ++i;
  }
  EXPECT_EQ(copyAt + 1, faceAt) << "the copy lies right below the face";
  EXPECT_LT(faceAt, letterAt);
  EXPECT_EQ(LiveLEDPreviewModules(*copy), letter);
  for (bool rebuilt : {false, true}) {
    SCOPED_TRACE(rebuilt ? "rebuilt" : "made");
    if (rebuilt) {
      delete copy->LEDParams.LiveCells;
      copy->LEDParams.LiveCells = nullptr;
      UpdateLiveLED(copy, LiveLEDPreviewModules(*copy), letter->LEDParams.Module, false);
    }
    const LEDCellArray* cells = copy->LEDParams.LiveCells;
    ASSERT_NE(cells, nullptr);
    ASSERT_FALSE(cells->IsEmpty());
    // The cells nearest the module at (1, 1) and nearest the far corner.
    double nearModule = -1, farEnd = -1, bestNear = 1e9, bestFar = 1e9;
    for (const LEDCell& c : cells->cells) {
      const double dn = std::hypot(c.x - 1, c.y - 1), df = std::hypot(c.x - 5.9, c.y - 1.9);
      if (dn < bestNear) bestNear = dn, nearModule = c.intensity;
      if (df < bestFar) bestFar = df, farEnd = c.intensity;
    }
    EXPECT_GT(nearModule, 0);
    EXPECT_GT(nearModule, farEnd);
  }
}
