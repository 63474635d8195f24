// The "Neon Tools" bar in the main frame over a layout view, the vector
// edit tool on a neon centre line: picking a size in the tube-size box
// widens the tube as one undo step that undo takes back, a typed size waits
// for the apply command and joins the size list, the current object
// follows the notifications, and the info fields read as they should.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Units.h"
#include "core/files/DataFiles.h"
#include "core/undo/Action.h"
#include "core/undo/ActionHistory.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "neon/Housings.h"
#include "neon/NeonTubeEnds.h"
#include "neon/TubeSizeList.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "services/settings/SettingsStore2.h"
#include "services/settings/SimpleSettingsStore.h"
#include "tests/support/MainFrameWithBar.h"
#include "tests/support/ShapeNotation.h"
#include "tests/support/TestPaths.h"
#include "tools/vecedit/SelVec.h"
#include "tools/vecedit/VecEditTool.h"
#include "ui/propbars/neon/NeonPropBar.h"

namespace {

void Pump() {
  MSG m;
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

class NeonPropBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = CurrentSettingsStore;
    CurrentSettingsStore = &store_;
    GetTubeSizeList().Load();
    ASSERT_NO_FATAL_FAILURE(HostMainFrameWithBar(frame_, view_, bar_, kNeonPropBarWindowId));
    Pump();
    neon_ = AddNeon();
    ASSERT_EQ(neon_->RegenNeonTube(0, 1), 1);
    tool_ = ActivateVecEditTool(&Editor(), neon_);
    ASSERT_NE(tool_, nullptr);
    // The tool takes the neon graphic as a click on it does: neon mode.
    tool_->RefreshModeAndCursor();
    ASSERT_TRUE(tool_->m_Mode & VEM_NEON);
    Pump();
    bar_->OnInitialUpdate();
    ASSERT_TRUE(bar_->AreItemsBuilt());
  }
  void TearDown() override {
    if (CEditTool* tool = Editor().GetTool()) {
      Editor().SetEditTool(nullptr);
      DestroyEditTool(tool, &Editor());
    }
    frame_.reset();
    Pump();
    CurrentSettingsStore = saved_;
    GetTubeSizeList().Load();
  }
  CLayoutEditor& Editor() { return view_->GetEditor(); }
  // A straight centre line 10 long, its tube 6 mm wide.
  CGraphic* AddNeon() {
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    g.SetName("Tube");
    VECLIST list;
    AddShape(list, "S 1,1 L 11,1 E");
    g.SetVectors(&list, false, true, false);
    g.NeonParams.nNeonTubeDiameter = 6;
    g.Flags2 |= PF2_NEONCENTERLINE;
    g.LinkID = {900, 3};
    g.CalcBoundsFromVectors();
    CGraphic* part = Editor().AddPart(g, false, false, 0);
    part->Type |= EO_PART;
    return part;
  }
  // The height of the glass made for the centre line.
  float GlassHeight() {
    CLayer* layer = Editor().GetLayerList().FindLayer("Neon Tubes", false);
    if (!layer) return 0;
    void* position = nullptr;
    while (CGraphic* g = Editor().GetNextGraphic(position))
      if (g != neon_ && g->LayerID == layer->GetId() && g->SourceID == neon_->LinkID)
        return g->GetRotatedBounds().Height();
    return 0;
  }
  // The combo's selection change as a click in its list sends it.
  void PickSize(const char* text) {
    CNeonTubeSizeComboBox& combo = bar_->TubeSizeCombo();
    int at = -1;
    for (int i = 0; i < combo.GetCount(); ++i)
      if (combo.GetLBText(i) == text) at = i;
    ASSERT_GE(at, 0) << text;
    combo.SetCurSel(at);
    bar_->SendMessage(WM_COMMAND, MAKEWPARAM(kNeonTubeSizeComboId, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo.m_hWnd));
  }

  CSimpleSettingsStore store_;
  CSettingsStore2* saved_ = nullptr;
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
  CNeonPropBar* bar_ = nullptr;
  CGraphic* neon_ = nullptr;
  CVecEditTool* tool_ = nullptr;
};

TEST_F(NeonPropBarTest, PickingASizeWidensTheTubeAsOneStepThatUndoTakesBack) {
  ASSERT_EQ(GetNeonPropBar(), bar_);
  EXPECT_EQ(bar_->GetToolCommand(), kNeonPropBarShowId);
  bar_->UpdateBar();
  EXPECT_EQ(bar_->TubeSizeCombo().GetWindowText(), "6 mm");
  const float narrow = GlassHeight();
  ASSERT_GT(narrow, 0);
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();

  PickSize("12 mm");
  EXPECT_FLOAT_EQ(GetTubeDiameter(neon_), 12);
  const float wide = GlassHeight();
  EXPECT_GT(wide, narrow * 1.5f);
  ASSERT_EQ(history->GetPosition(), steps + 1);
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Neon Tube Size");

  ASSERT_TRUE(history->Undo());
  EXPECT_FLOAT_EQ(GetTubeDiameter(neon_), 6);
  EXPECT_NEAR(GlassHeight(), narrow, 1e-4);
  ASSERT_TRUE(history->Redo());
  EXPECT_FLOAT_EQ(GetTubeDiameter(neon_), 12);
  EXPECT_NEAR(GlassHeight(), wide, 1e-4);
}

TEST_F(NeonPropBarTest, ATypedSizeWaitsForApplyAndJoinsTheSizeList) {
  CNeonTubeSizeComboBox& combo = bar_->TubeSizeCombo();
  combo.SetWindowText("25 mm");
  bar_->SendMessage(WM_COMMAND, MAKEWPARAM(kNeonTubeSizeComboId, CBN_EDITCHANGE),
                    reinterpret_cast<LPARAM>(combo.m_hWnd));
  EXPECT_FLOAT_EQ(GetTubeDiameter(neon_), 6);
  EXPECT_FALSE(GetTubeSizeList().Contains(25));

  // The Apply button's command, as the frame offers it to the bar.
  frame_->SendMessage(WM_COMMAND, MAKEWPARAM(kNeonBarApplyCommand, 0),
                      reinterpret_cast<LPARAM>(bar_->m_hWnd));
  EXPECT_FLOAT_EQ(GetTubeDiameter(neon_), 25);
  EXPECT_TRUE(GetTubeSizeList().Contains(25));
  EXPECT_EQ(store_.GetString(TubeSizeList::kSettingKey, ""),
            "3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 25 ");
  // The box's own list is filled when it is made: 25 is not among its items.
  EXPECT_EQ(combo.GetCount(), 20);
}

TEST_F(NeonPropBarTest, TheCurrentObjectFollowsTheNotificationsAndTheFieldsReadNA) {
  bar_->ClearSelection();
  EXPECT_EQ(bar_->SetObject(neon_, true), 1);
  EXPECT_EQ(bar_->GetCurrentObject(), neon_);
  EXPECT_EQ(bar_->SetObject(neon_, true), 0);
  // A graphic that is no part is valid but leaves the current object.
  CGraphic* other = AddNeon();
  other->Type &= ~EO_PART;
  other->Type |= EO_GROUP;
  EXPECT_EQ(bar_->SetObject(other, true), 1);
  EXPECT_EQ(bar_->GetCurrentObject(), neon_);
  EXPECT_EQ(bar_->SetObject(nullptr, true), 1);
  EXPECT_EQ(bar_->GetCurrentObject(), neon_);

  auto text = [this](int id) {
    CWnd* control = bar_->FindItemControl(id);
    return control ? control->GetWindowText() : std::string("(none)");
  };
  bar_->UpdateBar();
  EXPECT_EQ(text(kNeonBarTotal), "N/A");
  EXPECT_EQ(text(kNeonBarObject), "N/A");
  EXPECT_EQ(text(kNeonBarTube), "N/A");

  // wParam 1 with no graphic drops the current object; the shown bar then
  // identifies no tube.
  frame_->ShowPropBar(bar_);
  Pump();
  bar_->OnSelChange(1, 0);
  EXPECT_EQ(bar_->GetCurrentObject(), nullptr);
  bar_->UpdateBar();
  EXPECT_EQ(text(kNeonBarTube), "");
  EXPECT_EQ(text(kNeonBarTotal), "N/A");
}

TEST_F(NeonPropBarTest, TheCustomHousingsListTheLibraryAndAPickHousesEveryTubeEnd) {
  const std::string library = GetDataFilePath("housings.dat");
  std::filesystem::copy_file(FixturesFolder() + "/../../data/housings.dat", library,
                             std::filesystem::copy_options::overwrite_existing);
  CCustomHousingsComboBox& combo = bar_->CustomHousingCombo();
  const int count = combo.Fill();
  ASSERT_GT(count, 0);
  ASSERT_EQ(combo.GetCount(), count);
  const CHousing* first = CHousingList::Get().GetAt(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(combo.GetLBText(0), first->GetName());
  EXPECT_EQ(combo.GetItemData(0), first->GetId());
  EXPECT_EQ(combo.GetCurSel(), -1);

  // No tube end picked in the tool: every end takes the housing.
  if (tool_->m_pPick) tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, true);
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();
  combo.SetCurSel(0);
  bar_->SendMessage(WM_COMMAND, MAKEWPARAM(kNeonBarCustomHousingCombo, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo.m_hWnd));
  ASSERT_EQ(history->GetPosition(), steps + 1);
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Set All Housings");
  CHousingList::Get().RemoveAll();
  std::filesystem::remove(library);
}

TEST_F(NeonPropBarTest, TheStandardHousingsListTheNineKindsAndAPickHousesEveryTubeEnd) {
  CStdHousingsComboBox& combo = bar_->StdHousingCombo();
  const struct {
    const char* text;
    WORD housing;
  } kinds[] = {{"PK", 8},     {"100", 1024},   {"200", 2048},
               {"300", 4096}, {"G-Cup", 1},    {"GG-Cup", 2},
               {"Quad", 4},   {"Doubleback Boot", 512}, {"Straight Boot", 256}};
  ASSERT_EQ(combo.GetCount(), 9);
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(combo.GetLBText(k), kinds[k].text);
    EXPECT_EQ(CStdHousingsComboBox::HousingOfEntry(k), kinds[k].housing) << kinds[k].text;
  }
  EXPECT_EQ(CStdHousingsComboBox::HousingOfEntry(9), 0);

  // No tube end picked in the tool: every end takes the housing.
  if (tool_->m_pPick) tool_->m_pPick = DeleteSELVEC(tool_->m_pPick, true);
  CActionHistory* history = Editor().m_pHistory;
  ASSERT_NE(history, nullptr);
  const int steps = history->GetPosition();
  combo.SetCurSel(6);
  bar_->SendMessage(WM_COMMAND, MAKEWPARAM(kNeonBarStdHousingCombo, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(combo.m_hWnd));
  ASSERT_EQ(history->GetPosition(), steps + 1);
  EXPECT_STREQ(history->GetAt(steps)->GetName(), "Set All Housings");
}

}  // namespace
