// The view's command table and update families in a hosted view: the
// display toggles are taken once (a second offer to the layout window
// procedure would toggle them back), the lock bits of a group, zoom, the
// program commands, and the families' states as a toolbar button's update
// request reads them.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <utility>
#include <string>

#include "core/files/DataFiles.h"
#include "core/startup/LibInit.h"
#include "editor/CommandStates.h"
#include "editor/PartEditor.h"
#include "editor/guides/Grid.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "editor/view/ViewUpdateRules.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/framework/CmdUI.h"
#include "platform/system/Clipboard.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "render/ViewFlags.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/LocaleHelpers.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/support/HostedLayoutView.h"
#include "tests/support/ScopedGlobal.h"

namespace {

namespace fs = std::filesystem;

// Commands go in as window messages and update requests go straight to OnCmdMsg, so a test can
// compare what a command changed with what a button would then show.
class LayoutViewCommandsTest : public HostedLayoutViewTest {
 protected:
  // SendMessage returns only after the window procedure has dealt with the command, so callers can
  // check state directly afterwards. Tests that look for a posted message send WM_COMMAND
  // themselves, because Pump could take that message off the queue first.
  void Command(UINT id) {
    SendMessage(view_->GetSafeHwnd(), WM_COMMAND, id, 0);
    Pump();
  }
  // A toolbar button's update request through the view's routing.
  CCmdUI Update(UINT id, int presetCheck = 0) {
    // The preset tells a check that was written from one that was left alone: starting at 1, an
    // answer of 0 proves that the handler cleared it.
    CCmdUI ui(id);
    ui.SetCheck(presetCheck);
    view_->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui, nullptr);
    return ui;
  }
  // Adds a square part without selecting it. The loop starts at the origin and Org moves it, so
  // Square("A", 10, 5, 2) covers x 10 to 12. It takes the id of the first layer, so the list must
  // hold at least one.
  CGraphic* Square(const char* name, float x, float y, float side) {
    CGraphic* g = Editor().EmplaceGraphic<CGraphic>();
    g->Create(nullptr, &Editor(), false);
    g->SetName(name);
    g->AddRectLoop(0, side, side, 0);
    g->CalcBoundsFromVectors();
    g->Org = FPOINT(x, y);
    g->Type |= EO_PART;
    g->LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
    return g;
  }
  // Empties the clipboard and then offers at most one format; 0 leaves it empty. A failed ASSERT
  // only leaves this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE. The six
  // bytes are "hello" with its terminator.
  static void FillClipboard(UINT format) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    if (format) {
      // SetClipboardData needs a moveable block. Once it succeeds the system owns the block, so it
      // is not freed here.
      HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 6);
      std::memcpy(GlobalLock(block), "hello", 6);
      GlobalUnlock(block);
      ASSERT_NE(SetClipboardData(format, block), nullptr);
    }
    CloseClipboard();
  }
};

TEST_F(LayoutViewCommandsTest, DisplayTogglesAreTakenOnce) {
  struct Case {
    UINT id;
    std::function<bool()> read;
  } cases[] = {
      {278, [this] { return (Editor().CPartEditor::GetViewFlags() & kViewAutoSquare) != 0; }},
      {285, [this] { return (Editor().CPartEditor::GetViewFlags() & kViewShowGuides) != 0; }},
      {10018, [this] { return (Editor().CPartEditor::GetViewFlags() & kViewShowLoopDir) != 0; }},
      {23221, [this] { return (Editor().GetLayoutFlags() & kLayoutSnapToGuides) != 0; }},
      {24379, [] { return Globals.SelectableGuidelines != 0; }},
      {24403, [] { return Globals.AllowLayoutSizeDrag != 0; }},
  };
  // Fixed starting values for the two program-wide options. SnapToGuides is only given its own
  // value: the guard is there because command 23221 overwrites it.
  ScopedGlobal selectable(Globals.SelectableGuidelines, 0);
  ScopedGlobal resize(Globals.AllowLayoutSizeDrag, 1);
  ScopedGlobal snap(Globals.SnapToGuides, Globals.SnapToGuides);
  // 24403 answers the other way round, with its check on while AllowLayoutSizeDrag is 0. From 1,
  // the first command gives 0 and a checked button.
  for (const Case& c : cases) {
    const bool before = c.read();
    Command(c.id);
    EXPECT_NE(c.read(), before) << c.id;
    // The update answers the new state.
    EXPECT_EQ(Update(c.id).GetCheck() == 1, c.id == 24403 ? !c.read() : c.read()) << c.id;
    // The second command must restore the first value, which also leaves the state as found for
    // the next case.
    Command(c.id);
    EXPECT_EQ(c.read(), before) << c.id;
  }
  // Snap to Guidelines went into the program-wide copy too.
  Command(23221);
  // Both sides are reduced to bool, since the masked flag keeps the value of its bit and need not
  // equal 1.
  EXPECT_EQ(Globals.SnapToGuides != 0, (Editor().GetLayoutFlags() & kLayoutSnapToGuides) != 0);
}

// Asking for this button's state has a side effect: the handler writes the program-wide setting
// into the layout's flags before it answers.
TEST_F(LayoutViewCommandsTest, SnapToGuidelinesUpdateCopiesTheProgramWideBitFirst) {
  ScopedGlobal snap(Globals.SnapToGuides, 1);
  // The layout starts with the opposite of the global, so a check of 1 can only come from the
  // global.
  Editor().SetLayoutFlags(kLayoutSnapToGuides, false);
  EXPECT_EQ(Update(23221).GetCheck(), 1);
  EXPECT_NE(Editor().GetLayoutFlags() & kLayoutSnapToGuides, 0u);
  Globals.SnapToGuides = 0;
  // The other direction. With the check preset to 1, the 0 must have been written by the handler.
  EXPECT_EQ(Update(23221, 1).GetCheck(), 0);
  EXPECT_EQ(Editor().GetLayoutFlags() & kLayoutSnapToGuides, 0u);
}

TEST_F(LayoutViewCommandsTest, LockBitsGoOnAllMembersWhenNoneHasThemElseOffAll) {
  CGraphic* a = Square("A", 0, 0, 1);
  CGraphic* b = Square("B", 2, 0, 1);
  CGroup* group = Editor().AddNewGroup(false);
  CBaseGraphic::SetOwner(a, group, false, false);
  CBaseGraphic::SetOwner(b, group, false, false);
  group->Rebuild(true);
  // Only the group is selected, yet the bits are read from its members, so the command has to
  // reach through the group.
  Editor().SelectGraphic(group);
  // Each pass ends with the bit off both members, so the three locks do not influence each other.
  for (auto [id, bit] : {std::pair<UINT, DWORD>{26388, EO2_SCALE_LOCK},
                         {26392, EO2_SLANT_LOCK},
                         {26393, EO2_ROTATE_LOCK}}) {
    Command(id);
    EXPECT_TRUE((a->Type2 & bit) && (b->Type2 & bit)) << id;
    // One member without the bit: any member has it, so it goes from all.
    a->Type2 &= ~bit;
    // Only B has the bit now. Toggling each member separately would lock A again, and setting it
    // on all would leave both locked; the rule clears both.
    Command(id);
    EXPECT_FALSE((a->Type2 & bit) || (b->Type2 & bit)) << id;
  }
}

TEST_F(LayoutViewCommandsTest, UpdateFamiliesFollowTheSelectionAndTheLayout) {
  // Without graphics: Export and Save greyed (U13), Zoom Object and Copy
  // greyed (U1), Cut greyed (U2).
  for (UINT id : {153u, 103u, 914u, 176u, 175u}) EXPECT_FALSE(Update(id).IsEnabled()) << id;
  // The square exists but is not selected yet: Export and Save need only a graphic in the layout,
  // while the commands checked after SelectGraphic need a selection.
  CGraphic* a = Square("A", 1, 1, 2);
  for (UINT id : {153u, 103u}) EXPECT_TRUE(Update(id).IsEnabled()) << id;
  Editor().SelectGraphic(a);
  for (UINT id : {914u, 176u, 175u, 231u, 4800u}) EXPECT_TRUE(Update(id).IsEnabled()) << id;
  // U12: a part with alignment 0 checks Align Left only.
  ASSERT_EQ(a->GetTextAlignment(), 0);
  EXPECT_EQ(Update(231).GetCheck(), 1);
  EXPECT_EQ(Update(232, 1).GetCheck(), 0);
  // A locked selection: U2 greys Mirror, Copy stays (U1).
  a->Type2 |= EO2_LOCKED;
  EXPECT_FALSE(Update(258).IsEnabled());
  EXPECT_TRUE(Update(176).IsEnabled());
  EXPECT_EQ(Update(4800).GetCheck(), 1);
}

TEST_F(LayoutViewCommandsTest, ToolFamiliesLeaveEverythingUntouchedWithoutATool) {
  CGraphic* a = Square("A", 1, 1, 2);
  Editor().SelectGraphic(a);
  // Kept so that the editor gets its own tool back before the test ends.
  CEditTool* tool = Editor().GetTool();
  Editor().SetTool(nullptr);
  // U10 members straight from the family: nothing set without a tool.
  CCommandStates states;
  CViewUpdateRules::ToolRules(Editor(), states);
  // A null Find means that the rule recorded no state at all, which differs from recording a
  // disabled one.
  for (UINT id : {305u, 154u, 23648u, 22035u, 24500u}) EXPECT_EQ(states.Find(id), nullptr) << id;
  // ToolCheck may record a state without a tool, so a missing entry and an unchecked one both
  // pass.
  CViewUpdateRules::ToolCheck(Editor(), states);
  for (UINT id : {117u, 161u, 144u}) {
    const CCommandStates::State* s = states.Find(id);
    EXPECT_TRUE(!s || !s->checked) << id;
  }
  Editor().SetTool(tool);
  // With the tool back, the rule speaks: checked for the tool's own id.
  if (tool) {
    // A fresh set of states, so the entry for 305 can only come from this call.
    CCommandStates with;
    CViewUpdateRules::ToolRules(Editor(), with);
    ASSERT_NE(with.Find(305), nullptr);
    EXPECT_TRUE(with.IsEnabled(305));
  }
}

TEST_F(LayoutViewCommandsTest, PasteFollowsEachFormatTheClipboardOffers) {
  ASSERT_NO_FATAL_FAILURE(FillClipboard(0));
  for (UINT id : {177u, 24094u, 24005u, 23734u}) EXPECT_FALSE(Update(id).IsEnabled()) << id;
  // One expected answer per button: paste for 177, inPlace for 24094, attributes for 24005 and
  // style for 23734.
  struct Case {
    UINT format;
    bool paste, inPlace, attributes, style;
  } cases[] = {
      {CF_TEXT, true, false, false, false},
      {GetLibClipboardFormat(kCfKestrova6Object), true, true, true, false},
      {GetLibClipboardFormat(kCfInternalFormat), true, true, false, false},
      {GetLibClipboardFormat(kCfDesignStyle), true, false, false, true},
  };
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(FillClipboard(c.format));
    EXPECT_EQ(Update(177).IsEnabled(), c.paste) << c.format;
    EXPECT_EQ(Update(24094).IsEnabled(), c.inPlace) << c.format;
    EXPECT_EQ(Update(24005).IsEnabled(), c.attributes) << c.format;
    EXPECT_EQ(Update(23734).IsEnabled(), c.style) << c.format;
  }
  ASSERT_NO_FATAL_FAILURE(FillClipboard(0));
}

TEST_F(LayoutViewCommandsTest, ZoomObjectZoomAllAndZoomToLayout) {
  // The page is 40 wide and the square covers x 10 to 12, so a view narrower than 10 shows the
  // object and one at least 40 wide shows the whole layout.
  Editor().SetPageSize(40, 20);
  CGraphic* a = Square("A", 10, 5, 2);
  Editor().SelectGraphic(a);
  Command(914);
  FRECT view = Editor().GetViewRect();
  EXPECT_LT(view.Width(), 10.0f);
  EXPECT_LE(view.left, 10.0f);
  EXPECT_GE(view.right, 12.0f);
  Command(23263);
  view = Editor().GetViewRect();
  EXPECT_GE(view.Width(), 40.0f);
  // Zooms in again so that 214 starts from the narrow view and not from the whole layout.
  Command(914);
  Command(214);
  view = Editor().GetViewRect();
  // The graphics with a margin: the square and a little around it.
  EXPECT_LE(view.left, 10.0f);
  EXPECT_GE(view.right, 12.0f);
}

TEST_F(LayoutViewCommandsTest, ExitClosesThroughTheFrame) {
  // The close request is expected at the main window, so the hosted frame stands in as
  // MainAppWindow.
  ScopedGlobalOf<HWND> main(MainAppWindow, frame_->GetSafeHwnd());
  // Sent without Command, whose Pump could dispatch the WM_CLOSE before the test sees it.
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 105, 0);
  MSG m;
  // PM_REMOVE takes the request off the queue, so the frame is not closed by it later.
  ASSERT_TRUE(PeekMessage(&m, frame_->GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_CLOSE));
}

TEST_F(LayoutViewCommandsTest, QuitNowLeavesAnAutosaveOfAChangedLayout) {
  ScopedGlobal robust(Globals.UseRobustAS, 0);
  SetAutoSaveInstanceNumber(4242);
  // A file left by an earlier run would fail the first exists check, so it is removed. The
  // error_code overload keeps a failed removal from throwing.
  const std::string file = GetAutoSaveFileName(Editor().GetWindowPath(), ".ASL");
  std::error_code ec;
  fs::remove(file, ec);
  // An unchanged layout writes nothing.
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 24642, 0);
  MSG m;
  // Removing this WM_QUIT matters twice: it would end a later message loop, and it would satisfy
  // the second check without a second quit.
  EXPECT_TRUE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_FALSE(fs::exists(file));
  // A change recorded in the history: the autosave holds it.
  CGraphic change;
  change.Create(nullptr, nullptr, false);
  change.SetName("Changed");
  change.AddRectLoop(0, 1, 1, 0);
  change.CalcBoundsFromVectors();
  change.LayerID = GetGlobalLayerList(false)->GetAt(0)->GetId();
  ASSERT_NE(Editor().AddPart(change, true, false, 0), nullptr);
  // Precondition for the second half: the history has to report a change, or no autosave would be
  // due.
  ASSERT_FALSE(Editor().QueryHistoryState());
  SendMessage(view_->GetSafeHwnd(), WM_COMMAND, 24642, 0);
  EXPECT_TRUE(PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  ASSERT_TRUE(fs::exists(file));
  EXPECT_GT(fs::file_size(file), 0u);
  fs::remove(file, ec);
}

TEST_F(LayoutViewCommandsTest, OptionSwitchesToggleAndStoreTheirKeys) {
  ScopedGlobal regmarks(Globals.HideSingleGraphicRegMarks, 0);
  ScopedGlobal transparent(Globals.TransBG, 0);
  // 7 stands for a missing key, as the option itself is 0 or 1. The same read after the toggle
  // must give the same answer.
  const int storedTransparent = store_.GetIntDefault("Globals.TransBG", 7);
  Command(25304);
  EXPECT_EQ(Globals.HideSingleGraphicRegMarks, 1);
  // The default is the opposite of the expected value here and in the later read, so a key that
  // was never stored fails the check.
  EXPECT_EQ(store_.GetIntDefault("Globals.HideSingleGraphicRegMarks", 0), 1);
  Command(25304);
  EXPECT_EQ(Globals.HideSingleGraphicRegMarks, 0);
  EXPECT_EQ(store_.GetIntDefault("Globals.HideSingleGraphicRegMarks", 1), 0);
  // Transparent Background is not stored.
  Command(24176);
  EXPECT_EQ(Globals.TransBG, 1);
  EXPECT_EQ(store_.GetIntDefault("Globals.TransBG", 7), storedTransparent);
  EXPECT_EQ(Update(24176).GetCheck(), 1);
  // Snap To Grid flips the grid's snap bit once.
  const DWORD grid = Editor().GetGrid().flags;
  Command(148);
  // The exclusive or checks that the snap bit flipped and every other grid flag stayed. A command
  // taken twice would give the old value.
  EXPECT_EQ(Editor().GetGrid().flags, grid ^ kGridSnap);
}

TEST_F(LayoutViewCommandsTest, ShowNotesNeedsANotesLayer) {
  CLayerList* layers = &Editor().GetLayerList();
  ASSERT_EQ(layers->FindLayer("Notes", false), nullptr);
  // The count would also reveal a layer added under another name.
  const int count = layers->GetCount();
  Command(23869);
  EXPECT_EQ(layers->FindLayer("Notes", false), nullptr);
  EXPECT_EQ(layers->GetCount(), count);
  // With true, FindLayer creates the missing layer; with false it only looks.
  CLayer* notes = layers->FindLayer("Notes", true);
  ASSERT_NE(notes, nullptr);
  const bool shown = CLayer::HasFlag(notes, LF_VIEW);
  Command(23869);
  EXPECT_NE(CLayer::HasFlag(notes, LF_VIEW), shown);
}

TEST_F(LayoutViewCommandsTest, LanguageQuestionsWriteTheCodeWhateverTheAnswer) {
  const std::uint32_t locale = GetCurrentLocale();
  const fs::path file = std::string(GetDataFilePath("language.dat"));
  // Opens the file anew at each call, so it returns what the latest command wrote.
  auto read = [&file] {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // No: the code with the unchanged locale.
  MessageBoxScript::Push(IDNO);
  // Two answers are queued per command: one for the question and an OK for the box that follows.
  MessageBoxScript::Push(IDOK);
  Command(25798);
  EXPECT_EQ(read(), "es\n" + std::to_string(locale));
  EXPECT_EQ(GetCurrentLocale(), locale);
  // Yes: the language's locale as well.
  MessageBoxScript::Push(IDYES);
  MessageBoxScript::Push(IDOK);
  Command(25799);
  EXPECT_EQ(read(), "it\n1040");
  EXPECT_EQ(GetCurrentLocale(), 1040u);
  // The Yes answer changed the locale of the whole process, so the saved one is set and applied
  // again and the written file is removed.
  SetCurrentLocale(locale);
  ApplyLocale(locale);
  fs::remove(file);
}

}  // namespace
