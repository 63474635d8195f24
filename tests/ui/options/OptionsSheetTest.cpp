// The Options sheet: its pages' fields with their settings, the pages'
// Apply steps in a running layout, and DoOptionsDialog's start page, OK
// and Cancel.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Units.h"
#include "core/files/DataFiles.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "geometry/GeometrySettings.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/FileDialogScript.h"
#include "platform/dialogs/PropertySheet.h"
#include "platform/dialogs/TabControl.h"
#include "platform/framework/SpinButtonCtrl.h"  // NMHDR
#include "platform/framework/View.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/app/UserFoldersForTest.h"
#include "tests/support/ModalScript.h"
#include "text/TextEngine.h"
#include "ui/RulerWindow.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/controls/FontComboBox.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/PPCustomizeKeys.h"
#include "ui/options/OptionsDialog.h"
#include "ui/options/PPDefEdit.h"
#include "ui/options/PPDefLED.h"
#include "ui/options/PPDefSave.h"
#include "ui/options/PPDefText.h"
#include "ui/options/PPDefTools.h"
#include "ui/options/PPDefView.h"
#include "ui/options/PPPrefsGeneral.h"
#include "ui/propbars/TextPropBar.h"

namespace {

namespace fs = std::filesystem;

// Handles what is waiting in the message queue and returns as soon as it is empty. It doesn't wait
// for messages still to come, unlike a real message loop.
void Pump() {
  MSG m;
  // The cap of 10000 ends the loop even when a handler keeps posting new messages, which would
  // otherwise hang the test.
  for (int i = 0; i < 10000 && PeekMessage(&m, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&m);
}

// Gives at most 127 characters, since the buffer holds 128 with the closing zero. The buffer
// starts zeroed, so a call that writes nothing gives an empty string.
std::string ItemText(HWND dialog, int id) {
  char text[128] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The settings record and "Options.dat" as they were, put back after each
// test; the sheet saves and reads the settings.
class OptionsTestBase : public ::testing::Test {
 protected:
  // The copies are taken first, before GetGlobals overwrites the record. Options.dat is removed
  // before that call, so a file left by an earlier run can't supply values. Metric is set last
  // because GetGlobals would replace it; 0 means inches, and tests that need millimetres set 1
  // themselves.
  void SetUp() override {
    saved_ = Globals;
    savedStore_ = CurrentSettingsStore;
    fs::remove(GetDataFilePath("Options.dat"));
    SettingsCleared = 0;
    GetGlobals();
    Globals.Metric = 0;
  }
  // The order matters: the window goes first, then the sheet, then the pages, because the sheet
  // works with plain pointers to pages that pages_ owns. Tests that already destroyed the window
  // leave a null handle here, and the call is skipped. The settings go back last, after anything
  // the closing window may still do with them.
  void TearDown() override {
    if (HWND w = sheet_ ? sheet_->GetSafeHwnd() : nullptr) DestroyWindow(w);
    sheet_.reset();
    pages_.clear();
    fs::remove(GetDataFilePath("Options.dat"));
    Globals = saved_;
    CurrentSettingsStore = savedStore_;
    CurrentDialogWindow = nullptr;
  }
  // Shows the page in a sheet of its own; its window then exists.
  HWND Open(std::unique_ptr<CPropertyPage> page) {
    // The plain pointer is taken before the move, which leaves page empty.
    CPropertyPage* shown = page.get();
    // Pages opened earlier in the same test stay in the vector until TearDown, so no page dies
    // before the sheet that shows it.
    pages_.push_back(std::move(page));
    // This drops the sheet of an earlier Open, so a test that opens several pages destroys the old
    // window first.
    sheet_ = std::make_unique<CPropertySheet>("Options", nullptr, 0);
    sheet_->AddPage(shown);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns a handle. Callers check the handle instead.
    EXPECT_NE(sheet_->Create(), nullptr);
    return shown->GetSafeHwnd();
  }
  // Goes through the sheet's own command, as a press of the button does. SendMessage returns after
  // the handler has run, so results can be checked on the next line.
  void Apply() {
    SendMessage(sheet_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kSheetApplyId, BN_CLICKED), 0);
  }
  // Picks an entry of a combo box as the user does.
  static void Pick(HWND page, int id, int index) {
    // CB_SETCURSEL changes the selection without telling the parent, so the CBN_SELCHANGE that a
    // user's choice causes is sent separately. Without it, a page that acts on the notification
    // would not notice the pick.
    SendDlgItemMessage(page, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
  }
  // CheckDlgButton sets the state but sends no BN_CLICKED, so the click follows as a message of
  // its own. The state has to be set first, since the handler may read it.
  static void Click(HWND page, int id, bool checked) {
    CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
  }

  // TearDown resets this before pages_. Leaving it to the destructor would turn that round, since
  // members are destroyed in reverse order of declaration.
  std::unique_ptr<CPropertySheet> sheet_;
  std::vector<std::unique_ptr<CPropertyPage>> pages_;
  // Built with the fixture, so it is in place before SetUp asks for the path of Options.dat, and
  // it lasts until after TearDown.
  UserFoldersForTest folders_;

 private:
  GlobalSettingsRecord saved_;
  // Borrowed: the fixture puts the pointer back but doesn't delete the store.
  CSettingsStore2* savedStore_ = nullptr;
};

// Adds nothing to the base; it gives the tests that need no frame a suite of their own.
class OptionsPagesTest : public OptionsTestBase {};

// Every field of every page: a value set in the settings is shown, read
// back unchanged by Apply, saved and loaded again.
TEST_F(OptionsPagesTest, EveryPagesFieldsRoundTripThroughTheSettingsStore) {
  // The pointers lead straight into Globals. They stay valid through the test because GetGlobals
  // refills that record in place.
  struct IntField {
    std::int32_t* field;
    std::int32_t value;
  };
  struct FloatField {
    float* field;
    float value;
  };
  struct PageCase {
    const char* name;
    // A maker instead of a finished page, so that a page is built only after its values have been
    // put into the settings.
    std::function<std::unique_ptr<CPropertyPage>()> make;
    std::vector<IntField> ints;
    std::vector<FloatField> floats;
  };
  // Static, so that the lambda below can use its address without a capture and the address stays
  // valid as long as any page holds it.
  static int units = 0;
  // One entry per page: name, maker, whole-number fields, fractional fields. A new setting on a
  // page is covered by adding its address and a value here; the value should differ from the
  // setting's default, or a field that is ignored could go unnoticed.
  std::vector<PageCase> cases = {
      {"General",
       [] { return std::make_unique<CPPPrefsGeneral>(&units); },
       {{&Globals.VecProx, 11},
        {&Globals.BezChords, 17},
        {&Globals.ThreadsToUse, 3},
        {&Globals.ShowWelcomeDlg, 0}},
       {{&Globals.aSnapAngle, 7.5f},
        {&Globals.aTangency, 1.25f},
        {&Globals.aChordAngleSpan, 3.5f}}},
      {"View",
       [] { return std::make_unique<CPPDefView>(); },
       {{&Globals.ShowGrid, 1},
        {&Globals.ShowRulers, 0},
        {&Globals.ShowLoopDir, 0},
        {&Globals.ShowColors, 0},
        {&Globals.LinkToShowStrokes, 0},
        {&Globals.ShowStrokes, 0},
        {&Globals.StrokeBehind, 0},
        {&Globals.ShowGuides, 0},
        {&Globals.GuidesAreAbove, 0},
        {&Globals.InterruptableDisplay, 1},
        {&Globals.RestoreWindows, 0},
        {&Globals.GroupCenterHandles, 1},
        {&Globals.IgnoreBackgroundColorWhenPrinting, 1},
        {&Globals.FillOpenLoops, 0},
        {&Globals.PreviewTimeThreshold, 120},
        {&Globals.RefreshTimeout, 1500},
        {&Globals.MiddleButtonUsage, 1}},
       {{&Globals.ExtraGapPct, 2.5f},
        {&Globals.MouseWheelZoomPct, 12.5f},
        {&Globals.FillPixelWidth, 1.5f}}},
      {"Edit",
       [] { return std::make_unique<CPPDefEdit>(); },
       {{&Globals.AutoSquare, 0},
        {&Globals.ShowDottedSelect, 0},
        {&Globals.SnapToGrid, 1},
        {&Globals.SnapToGuides, 0},
        {&Globals.AutoGrouping, 0},
        {&Globals.SingleLevelGrouping, 1},
        {&Globals.ShiftDeletesVectors, 0},
        {&Globals.ArcsToBeziersEMF, 0},
        {&Globals.ClipSelDotted, 1},
        {&Globals.LogHistory, 1},
        {&Globals.SelectByTouching, 1},
        {&Globals.SelectByBBox, 0},
        {&Globals.AllowLayoutSizeDrag, 0},
        {&Globals.ShowHollowHandles, 1},
        {&Globals.NudgeByPixels, 0},
        {&Globals.UpdateDelay, 300},
        {&Globals.MaxUndoSteps, 40}},
       {{&Globals.NudgeAmt, 2.5f}}},
      {"Save",
       [] { return std::make_unique<CPPDefSave>(); },
       {{&Globals.UseRobustAS, 0},
        {&Globals.BmpHeader, 0},
        {&Globals.ThumbnailViewing, 0},
        {&Globals.JPEGSnapshots, 0},
        {&Globals.CreateBackupFiles, 0},
        {&Globals.SaveZoomToFile, 1},
        {&Globals.MaxRecents, 6},
        {&Globals.ThumbnailSize, 300},
        {&Globals.PDFMaxImageHeightEmail, 640},
        {&Globals.PDFEncoding, 1},
        {&Globals.EmbeddedBitmapFormat, 2}},
       {{&Globals.LargestToAutoSave, 7.5f}}},
      {"Text",
       [] { return std::make_unique<CPPDefText>(); },
       {{&Globals.DefAlign, 2},
        {&Globals.AutoSpacing, 0},
        {&Globals.TextAutoGrouping, 1},
        {&Globals.TextAutoZoomOut, 1},
        {&Globals.ScanTrueTypesOnStartup, 0},
        {&Globals.RebuildFontIndexOnStartup, 0},
        {&Globals.FontDropDownLength, 420},
        {&Globals.FontDropDownWidth, 280},
        {&Globals.PBFontPreviewDivisor, 2}},
       {{&Globals.DefLtrSpacingNew, 5.5f},
        {&Globals.DefTextHeight, 3.25f},
        {&Globals.DefLineSpacing, 32.5f}}},
      {"LED",
       [] { return std::make_unique<CPPDefLED>(); },
       {{&Globals.AllowLEDModuleOverlaps, 1},
        {&Globals.AltLED, 0},
        {&Globals.LEDCenterMeasureMode, 1},
        {&Globals.LEDInfoAutoUpdate, 1},
        {&Globals.UseLEDMaxSpacing, 0},
        {&Globals.NoFillModuleAtEndOfStroke, 1}},
       {{&Globals.DefaultLEDClearanceRunGapRatio, 0.75f},
        {&Globals.LEDInfoGapPct, 0.125f},
        {&Globals.LEDInfoHeightPct, 0.2f},
        {&Globals.LEDPackingFactor, 1.25f}}},
      {"Tools",
       [] { return std::make_unique<CPPDefTools>(); },
       {{&Globals.AddShapesTop, 1},
        {&Globals.ModalShapeTools, 1},
        {&Globals.DCGotoTool, 0},
        {&Globals.NewOSDigMode, 0},
        {&Globals.LockPropBars, 0},
        {&Globals.FillNewShapes, 1},
        {&Globals.DimLabelType, 3},
        {&Globals.ColorPaletteScrollSpeed, 75},
        {&Globals.BezierToArcForWeld, 1},
        {&Globals.CheckSelfIntLoops, 0},
        {&Globals.RestoreToolbars, 0},
        {&Globals.EdgeMoverNeedsCtrl, 1}},
       {{&Globals.DimArrowLength, 2.5f},
        {&Globals.DimTextHeight, 3.5f},
        {&Globals.DimRes, 16.0f},
        {&Globals.DimLineWidth, 0.02f},
        {&Globals.MaxDeviation, 0.125f},
        {&Globals.ArcNormTolerance, 3.5f},
        {&Globals.PTNSizePctDefault, 2.5f}}},
  };
  // The cases run in one test on the same store, so the values of earlier pages are still set
  // while a later page is tried.
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const IntField& f : c.ints) *f.field = f.value;
    for (const FloatField& f : c.floats) *f.field = f.value;
    // The page takes its values from Globals when it is opened, so the fields must be filled
    // before this line.
    ASSERT_NE(Open(c.make()), nullptr);
    Apply();
    DestroyWindow(sheet_->GetSafeHwnd());
    // Other values in memory, then the stored ones read back.
    for (const IntField& f : c.ints) *f.field = -77;
    // No case uses -77, so a field that was not saved or not loaded can't pass by chance.
    for (const FloatField& f : c.floats) *f.field = -77.0f;
    GetGlobals();
    // GetGlobals may have loaded another unit, and the next page's lengths are to be shown in
    // inches again.
    Globals.Metric = 0;
    // A failure prints the expression *f.field, which is the same for each entry. The trace names
    // the page, and the expected value is what points to the row.
    for (const IntField& f : c.ints) EXPECT_EQ(*f.field, f.value);
    for (const FloatField& f : c.floats) EXPECT_FLOAT_EQ(*f.field, f.value);
  }
}

// Covers both directions: which entry a stored number selects, and which number a chosen entry
// stores. They are not mirror images, since entry 3 is shown for stored 3, 4 and unknown numbers
// but stores 4.
TEST_F(OptionsPagesTest, PdfEncodingShowsJpegForFourAndAnythingUnknownAndJpegStoresFour) {
  struct Case {
    int stored;
    int shown;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {-1, 3}, {9, 3}};
  // For example, stored 9 matches no entry and selects index 3, as -1 does, while stored 2 selects
  // index 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Globals.PDFEncoding = c.stored;
    HWND page = Open(std::make_unique<CPPDefSave>());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(SendDlgItemMessage(page, kSavePdfEncoding, CB_GETCURSEL, 0, 0), c.shown);
    if (c.shown == 3) EXPECT_EQ(ItemText(page, kSavePdfEncoding), "JPEG");
    DestroyWindow(sheet_->GetSafeHwnd());
  }
  // This local type hides the fixture's Pick function, which is why the call below is written
  // OptionsTestBase::Pick.
  struct Pick {
    int index;
    int stored;
  } picks[] = {{3, 4}, {0, 0}, {2, 2}};
  // The first pick starts with 9 in the settings, left by the last case above: the page already
  // shows index 3, and Apply must turn the 9 into 4.
  for (const Pick& p : picks) {
    SCOPED_TRACE(p.index);
    HWND page = Open(std::make_unique<CPPDefSave>());
    OptionsTestBase::Pick(page, kSavePdfEncoding, p.index);
    Apply();
    EXPECT_EQ(Globals.PDFEncoding, p.stored);
    // The default of -5 is none of the expected numbers, so a key missing from the store fails the
    // check.
    EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.PDFEncoding", -5), p.stored);
    DestroyWindow(sheet_->GetSafeHwnd());
  }
}

// These two settings change as soon as the control reports a choice, without Apply, and Cancel has
// nothing to undo them with. That differs from the unit on the General page, which waits for OK.
TEST_F(OptionsPagesTest, ValuesChosenOnTheSpotStayWhenTheSheetIsCancelled) {
  Globals.EmbeddedBitmapFormat = 0;
  Globals.LEDCenterMeasureMode = 0;
  HWND save = Open(std::make_unique<CPPDefSave>());
  Pick(save, kSaveBitmapFormat, 1);
  // Checked before Cancel as well, to show that the choice itself made the change and not the
  // closing of the sheet.
  EXPECT_EQ(Globals.EmbeddedBitmapFormat, 1);
  SendMessage(sheet_->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(Globals.EmbeddedBitmapFormat, 1);
  DestroyWindow(sheet_->GetSafeHwnd());

  HWND led = Open(std::make_unique<CPPDefLED>());
  // Mode 0 is shown as edge to edge; center to center stands for 1.
  EXPECT_EQ(IsDlgButtonChecked(led, kLEDEdgeToEdge), BST_CHECKED);
  Click(led, kLEDCenterToCenter, true);
  EXPECT_EQ(Globals.LEDCenterMeasureMode, 1);
  // The group's buttons are checked one at a time.
  EXPECT_EQ(IsDlgButtonChecked(led, kLEDEdgeToEdge), BST_UNCHECKED);
  SendMessage(sheet_->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(Globals.LEDCenterMeasureMode, 1);
}

// The setting holds a fraction and the field a percentage: 0.1 is shown as 10.0%, and 12.5 typed
// without a percent sign comes back as 0.125.
TEST_F(OptionsPagesTest, FractionsShowAsPercentsAndTheWireWidthComesBackAsTwo) {
  Globals.LEDInfoGapPct = 0.1f;
  HWND page = Open(std::make_unique<CPPDefLED>());
  EXPECT_EQ(ItemText(page, kLEDInfoGap), "10.0%");
  SetDlgItemText(page, kLEDInfoGap, "12.5");
  SetDlgItemText(page, kLEDWireWidth, "5");
  Apply();
  EXPECT_FLOAT_EQ(Globals.LEDInfoGapPct, 0.125f);
  // The stored text is compared as a number, so the test doesn't depend on how many digits the
  // store writes.
  EXPECT_FLOAT_EQ(std::stof(CurrentSettingsStore->GetString("Globals.LEDInfoGapPct", "")), 0.125f);
  // Every saving of the settings sets the wire width back.
  EXPECT_EQ(Globals.WirePixelWidth, 2);
}

// Fields are read one by one: letters in the first and nothing in the second leave 5 and 7 as they
// were, and the valid 3 in the third is still taken.
TEST_F(OptionsPagesTest, TextThatIsNoNumberKeepsTheOldValueAndTheOtherFieldsApply) {
  Globals.aSnapAngle = 5.0f;
  Globals.VecProx = 7;
  HWND page = Open(std::make_unique<CPPPrefsGeneral>(nullptr));
  SetDlgItemText(page, kGeneralSnapAngle, "abc");
  SetDlgItemText(page, kGeneralProximity, "");
  SetDlgItemText(page, kGeneralTangency, "3");
  Apply();
  EXPECT_FLOAT_EQ(Globals.aSnapAngle, 5.0f);
  EXPECT_EQ(Globals.VecProx, 7);
  EXPECT_FLOAT_EQ(Globals.aTangency, 3.0f);
  // The old values are also what gets saved. A rejected field must not leave a zero or an empty
  // entry in the store.
  EXPECT_FLOAT_EQ(std::stof(CurrentSettingsStore->GetString("Globals.aSnapAngle", "")), 5.0f);
  EXPECT_EQ(CurrentSettingsStore->GetString("Globals.VecProx", ""), "7");
}

// Lengths are kept in inches whatever the display unit is. With Metric at 1, the 2 inches set here
// are shown as 2 x 25.4 = 50.8 millimetres.
TEST_F(OptionsPagesTest, LengthsAreShownAndReadInTheDisplayUnit) {
  Globals.Metric = 1;
  Globals.DefTextHeight = 2.0f;
  HWND page = Open(std::make_unique<CPPDefText>());
  // Searching backwards from position 0 can match only at the start, so this tests a prefix and
  // leaves room for more digits or a unit name after the number.
  EXPECT_EQ(ItemText(page, kTextLetterHeight).rfind("50.8", 0), 0u)
      << ItemText(page, kTextLetterHeight);
  // The height last chosen on the text bar gives way to the new default.
  SetChosenTextHeight(4.0f);
  SetDlgItemText(page, kTextLetterHeight, "25.4");
  Apply();
  EXPECT_NEAR(Globals.DefTextHeight, 1.0f, 1e-5f);
  // Zero here stands for no height chosen, so Apply has cleared the 4 set above.
  EXPECT_EQ(GetChosenTextHeight(), 0.0f);
  // A unit written in the text wins over the display unit: this is 3 inches, not 3 millimetres.
  SetDlgItemText(page, kTextLetterHeight, "3 in");
  Apply();
  EXPECT_NEAR(Globals.DefTextHeight, 3.0f, 1e-5f);
  // A length with more digits than the unit shows is not rounded by an
  // Apply that leaves it as shown.
  DestroyWindow(sheet_->GetSafeHwnd());
  // 0.05 inch is 1.27 millimetres and is shown as 1.3. Reading that text back would give about
  // 0.0512 inch.
  Globals.DefTextHeight = 0.05f;
  page = Open(std::make_unique<CPPDefText>());
  EXPECT_EQ(ItemText(page, kTextLetterHeight).rfind("1.3", 0), 0u)
      << ItemText(page, kTextLetterHeight);
  Apply();
  // Compared exactly, unlike the heights above, because an untouched field must keep its stored
  // value and not pass through a conversion.
  EXPECT_EQ(Globals.DefTextHeight, 0.05f);
}

// A font name that isn't in the list selects no entry, and Apply then replaces the name instead of
// keeping it. Merely opening the page and applying is therefore enough to change this setting.
TEST_F(OptionsPagesTest, ADimensionFontThatMatchesNoFontStoresTheDefaultFont) {
  Globals.DimensioningFont = "NOSUCH.FNT";
  HWND page = Open(std::make_unique<CPPDefTools>());
  EXPECT_EQ(SendDlgItemMessage(page, kToolsDimensionFont, CB_GETCURSEL, 0, 0), CB_ERR);
  Apply();
  EXPECT_EQ(Globals.DimensioningFont, "HELVM.fnt");
}

// The program's frame with its view and bars, for the pages whose Apply
// reaches the layout and the text bar.
class OptionsInFrameTest : public OptionsTestBase {
 protected:
  // The base step comes first, so the frame and its bars are created with the settings already
  // reset. A failed ASSERT here skips the test body, but TearDown still runs.
  void SetUp() override {
    OptionsTestBase::SetUp();
    // The window class has to be registered before a ruler window can be created from it.
    ASSERT_NE(RegisterRulerClass(nullptr), 0);
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame(kMainMenuId));
    ::SetWindowPos(frame_->GetSafeHwnd(), nullptr, 0, 0, 1200, 700, SWP_NOZORDER);
    // The fixture doesn't delete the view; it holds only a plain pointer for the tests to use.
    view_ = new CLayoutView();
    ASSERT_TRUE(view_->Create(frame_->GetSafeHwnd(), AFX_IDW_PANE_FIRST));
    // The view is made active before the toolbars are created and the frame is shown, so both find
    // an active view.
    frame_->SetActiveView(view_);
    ASSERT_EQ(frame_->CreateToolbars(), 1);
    frame_->ActivateFrame(SW_SHOW);
    view_->OnInitialUpdate();
    // Handles the messages queued by creating and showing the windows, so that the test starts
    // from a settled layout.
    Pump();
  }
  // The sheet closes while the frame still exists, since its pages reach into the layout. The last
  // Pump clears messages left by the frame's destruction, so they don't run in the next test.
  void TearDown() override {
    OptionsTestBase::TearDown();
    frame_.reset();
    Pump();
  }
  std::unique_ptr<CMainFrame> frame_;
  CLayoutView* view_ = nullptr;
};

TEST_F(OptionsInFrameTest, ClearingShowRulersHidesThemAtOnceAndAgainChangesNothing) {
  CLayoutEditor& editor = view_->GetEditor();
  // The pages take no editor as an argument, so the global one must be the editor this test looks
  // at.
  ASSERT_EQ(g_LayoutEditor, &editor);
  // Rulers and the layout flag are both switched on first, so that the checks after Apply show a
  // real change.
  editor.ShowRulers(true);
  editor.SetViewFlags(kViewLayoutShown, true);
  ASSERT_TRUE(editor.HasRulers());
  HWND page = Open(std::make_unique<CPPDefView>());
  Click(page, kDefViewShowRulers, false);
  Apply();
  EXPECT_FALSE(editor.HasRulers());
  // The qualified name calls the CPartEditor version directly, even if the layout editor has one
  // of its own.
  EXPECT_EQ(editor.CPartEditor::GetViewFlags() & kViewLayoutShown, 0);
  // A second Apply with the box still cleared must leave the rulers hidden; a step that merely
  // toggled them would bring them back.
  Apply();
  EXPECT_FALSE(editor.HasRulers());
  Click(page, kDefViewShowRulers, true);
  Click(page, kDefViewShowGrid, true);
  Apply();
  EXPECT_TRUE(editor.HasRulers());
  EXPECT_NE(editor.GetGrid().flags & kGridShown, 0u);
}

TEST_F(OptionsInFrameTest, AUnitChosenWithOkShowsInTheLayoutsInfoBarAtOnce) {
  // A layout 4000 by 3000 mm with nothing selected: its status line gives
  // the page in the unit; after the unit became inches it must not keep
  // the millimetres until the next selection.
  CInfoBar* bar = CInfoBar::GetViewBar();
  ASSERT_NE(bar, nullptr);
  Globals.Metric = 1;
  // Writes the status line in millimetres now, so that the check after OK starts from a known
  // text.
  g_LayoutEditor->ShowLayoutStatus();
  ASSERT_EQ(bar->GetLeftText().rfind("4000  x  3000", 0), 0u) << bar->GetLeftText();
  // The script has to exist before DoOptionsDialog is called, because that call doesn't return
  // until the sheet has ended.
  ModalScript script([](HWND sheet) {
    HWND page = nullptr;
    // The controls belong to a page window, not to the sheet itself, so the sheet's children are
    // searched for the visible one that holds the inches button.
    for (HWND c = GetWindow(sheet, GW_CHILD); c && !page; c = GetWindow(c, GW_HWNDNEXT))
      if (IsWindowVisible(c) && GetDlgItem(c, kGeneralInches)) page = c;
    ASSERT_NE(page, nullptr);
    CheckDlgButton(page, kGeneralMillimeters, BST_UNCHECKED);
    CheckDlgButton(page, kGeneralInches, BST_CHECKED);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(kGeneralInches, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(page, kGeneralInches)));
    SendMessage(sheet, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  ASSERT_EQ(DoOptionsDialog(kOptionsGeneralPage), 1);
  EXPECT_EQ(Globals.Metric, 0);
  // 4000 / 25.4 = 157.4803 and 3000 / 25.4 = 118.1102. No status update is requested here, so the
  // new text must come from the OK itself.
  EXPECT_EQ(bar->GetLeftText().rfind("157.4803  x  118.1102", 0), 0u) << bar->GetLeftText();
}

// The entries stand for row heights of 33, 23 and 18, from the first to the last. One page stays
// open for all three, so Apply must also work repeatedly without reopening the sheet.
TEST_F(OptionsInFrameTest, ThePreviewSizeSetsTheTextBarsFontRows) {
  CTextPropBar* bar = GetTextPropBar();
  ASSERT_NE(bar, nullptr);
  struct Case {
    int index;
    int height;
  } cases[] = {{2, 18}, {0, 33}, {1, 23}};
  HWND page = Open(std::make_unique<CPPDefText>());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    Pick(page, kTextPreviewSize, c.index);
    Apply();
    EXPECT_EQ(bar->GetFontCombo().GetPictureItemHeight(), c.height);
  }
}

class OptionsDialogTest : public OptionsTestBase {
 protected:
  // Runs DoOptionsDialog with a step inside the sheet's loop; the step
  // ends the sheet.
  static int Run(int page, std::function<void(HWND)> step) {
    // Set up before the dialog starts, since the next line blocks until the step has closed the
    // sheet. The result is 1 after OK and 0 after Cancel.
    ModalScript script(std::move(step));
    return DoOptionsDialog(page);
  }
  static HWND Tabs(HWND sheet) { return GetDlgItem(sheet, kSheetTabControlId); }
  // Gives the position among the tabs present, which shifts when an optional page is added. It is
  // not the slot number that Run takes.
  static int Shown(HWND sheet) {
    return static_cast<int>(SendMessage(Tabs(sheet), TCM_GETCURSEL, 0, 0));
  }
  // TCM_SETCURSEL moves the tab without a notification, so TCN_SELCHANGE is sent as well to make
  // the sheet switch pages. The header can live on the stack because SendMessage returns only
  // after it has been handled.
  static void ShowTab(HWND sheet, int index) {
    SendMessage(Tabs(sheet), TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR header{Tabs(sheet), static_cast<UINT_PTR>(kSheetTabControlId), TCN_SELCHANGE};
    SendMessage(sheet, WM_NOTIFY, kSheetTabControlId, reinterpret_cast<LPARAM>(&header));
  }
  static void Press(HWND sheet, int id) {
    SendMessage(sheet, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  // The page window of the sheet that holds the control.
  static HWND PageWith(HWND sheet, int id) {
    // GetDlgItem looks only at direct children, so each page is asked in turn. Hidden pages are
    // passed over, and the result is null when the page with the control isn't the one shown.
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (IsWindowVisible(c) && GetDlgItem(c, id)) return c;
    return nullptr;
  }
};

// A page of -1 asks for the remembered one. Four runs follow each other and share
// Globals.LastOptionTab, so their order is part of the test.
TEST_F(OptionsDialogTest, TheSheetOpensOnTheLastPageOfAnOkAndCancelKeepsIt) {
  Globals.LastOptionTab = 0;
  std::vector<std::string> tabs;
  int shown = -1;
  EXPECT_EQ(Run(-1,
                [&](HWND sheet) {
                  shown = Shown(sheet);
                  char title[32] = {};
                  GetWindowText(sheet, title, sizeof title);
                  // The window title goes in front of the tab names, which is why the expected
                  // list begins with Options and has ten entries for nine tabs.
                  tabs.push_back(title);
                  const int count =
                      static_cast<int>(SendMessage(Tabs(sheet), TCM_GETITEMCOUNT, 0, 0));
                  for (int i = 0; i < count; ++i) {
                    char text[64] = {};
                    TCITEM item{};
                    item.mask = TCIF_TEXT;
                    item.pszText = text;
                    item.cchTextMax = sizeof text;
                    SendMessage(Tabs(sheet), TCM_GETITEM, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(&item));
                    tabs.push_back(text);
                  }
                  Press(sheet, IDCANCEL);
                }),
            0);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(tabs, (std::vector<std::string>{"Options", "General", "View", "Edit", "Save", "Text",
                                            "LED", "Tools", "Keyboard", "High Color Toolbox"}));
  EXPECT_EQ(CurrentDialogWindow, nullptr);

  // OK on the LED page.
  EXPECT_EQ(Run(-1,
                [](HWND sheet) {
                  // Counted from 0, the LED tab is number 5: General, View, Edit, Save and Text
                  // come before it.
                  ShowTab(sheet, 5);
                  Press(sheet, IDOK);
                }),
            1);
  EXPECT_EQ(Globals.LastOptionTab, 5);
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.LastOptionTab", -1), 5);

  // Cancel on another page: the next start is still the LED page.
  EXPECT_EQ(Run(-1,
                [&](HWND sheet) {
                  shown = Shown(sheet);
                  ShowTab(sheet, 1);
                  Press(sheet, IDCANCEL);
                }),
            0);
  EXPECT_EQ(shown, 5);
  // The run before ended by Cancel on tab 1; only a fresh start shows whether that tab was
  // remembered.
  EXPECT_EQ(Run(-1,
                [&](HWND sheet) {
                  shown = Shown(sheet);
                  Press(sheet, IDCANCEL);
                }),
            0);
  EXPECT_EQ(shown, 5);
  // A page asked for opens first; the Keyboard slot keeps its index.
  EXPECT_EQ(Run(kOptionsKeyboardPage,
                [&](HWND sheet) {
                  shown = Shown(sheet);
                  Press(sheet, IDOK);
                }),
            1);
  EXPECT_EQ(shown, 7);
  // The setting keeps the slot's constant, not the tab position of 7 checked above.
  EXPECT_EQ(Globals.LastOptionTab, kOptionsKeyboardPage);
}

TEST_F(OptionsDialogTest, AChangeOnTheKeyboardPageMakesApplyAvailable) {
  // Both start with the opposite of what is expected, so the test also fails if the step doesn't
  // reach them.
  bool before = true;
  bool after = false;
  EXPECT_EQ(Run(kOptionsKeyboardPage,
                [&](HWND sheet) {
                  HWND apply = GetDlgItem(sheet, kSheetApplyId);
                  before = IsWindowEnabled(apply) != FALSE;
                  HWND page = PageWith(sheet, kKeysList);
                  ASSERT_NE(page, nullptr);
                  // Sent to the page, not the sheet: the page has to pass the change on, and the
                  // sheet then enables the button.
                  SendMessage(page, WM_COMMAND, MAKEWPARAM(kKeysReset, BN_CLICKED), 0);
                  after = IsWindowEnabled(apply) != FALSE;
                  Press(sheet, IDOK);
                }),
            1);
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
}

TEST_F(OptionsDialogTest, TheUnitIsCommittedOnlyByOk) {
  Globals.Metric = 1;
  // Used in both runs. Its first check, that millimetres are still selected, shows in the second
  // run that Apply followed by Cancel left the unit alone.
  auto chooseInches = [](HWND sheet) {
    HWND page = PageWith(sheet, kGeneralInches);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(page, kGeneralMillimeters), BST_CHECKED);
    // Only the inches button is set by hand; the click that follows must clear the millimetres
    // button, which the last line checks.
    CheckDlgButton(page, kGeneralInches, BST_CHECKED);
    SendMessage(page, WM_COMMAND, MAKEWPARAM(kGeneralInches, BN_CLICKED),
                reinterpret_cast<LPARAM>(GetDlgItem(page, kGeneralInches)));
    EXPECT_EQ(IsDlgButtonChecked(page, kGeneralMillimeters), BST_UNCHECKED);
  };
  EXPECT_EQ(Run(kOptionsGeneralPage,
                [&](HWND sheet) {
                  chooseInches(sheet);
                  // Apply saves the settings but holds the unit back, and the Cancel after it
                  // discards the choice.
                  Press(sheet, kSheetApplyId);
                  Press(sheet, IDCANCEL);
                }),
            0);
  EXPECT_EQ(Globals.Metric, 1);
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.Metric", -5), 1);
  EXPECT_EQ(Run(kOptionsGeneralPage,
                [&](HWND sheet) {
                  chooseInches(sheet);
                  Press(sheet, IDOK);
                }),
            1);
  EXPECT_EQ(Globals.Metric, 0);
  EXPECT_EQ(GetDisplayUnits(), kUnitsInches);
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.Metric", -5), 0);
}

// The arc resolution typed on the General page is the one the geometry
// flattens arcs with after OK, not the one it read before.
TEST_F(OptionsDialogTest, TheArcResolutionOfAnOkIsTheOneArcsAreFlattenedWith) {
  // The settings and the page give the angle in degrees, the geometry gives it in radians: 2
  // degrees is about 0.0349 and 10 degrees about 0.1745.
  const double degree = 3.14159265358979 / 180;
  EXPECT_NEAR(GetChordAngleSpan(), 2 * degree, 1e-6);
  EXPECT_EQ(Run(kOptionsGeneralPage,
                [&](HWND sheet) {
                  HWND page = PageWith(sheet, kGeneralArcs);
                  ASSERT_NE(page, nullptr);
                  SetDlgItemText(page, kGeneralArcs, "10");
                  Press(sheet, IDOK);
                }),
            1);
  EXPECT_NEAR(Globals.aChordAngleSpan, 10, 1e-6);
  EXPECT_NEAR(GetChordAngleSpan(), 10 * degree, 1e-6);
  // The geometry keeps its own value, which TearDown doesn't restore. Without these two lines,
  // later tests would flatten arcs at 10 degrees, and the check for 2 at the top would fail on a
  // repeat.
  CurrentSettingsStore->SetFloat("Globals.aChordAngleSpan", 2);
  ReloadGeometrySettings();
}

TEST_F(OptionsDialogTest, OpeningAndCancellingWritesTheSettingsOnce) {
  Globals.VecProx = 9;
  // With the file gone, finding it afterwards means the dialog wrote it, even though the sheet was
  // cancelled. The 9 was set in memory only, so it must have been saved from there.
  fs::remove(GetDataFilePath("Options.dat"));
  EXPECT_EQ(Run(-1, [](HWND sheet) { Press(sheet, IDCANCEL); }), 0);
  ASSERT_TRUE(fs::exists(GetDataFilePath("Options.dat")));
  EXPECT_EQ(CurrentSettingsStore->GetIntDefault("Globals.VecProx", -1), 9);
  EXPECT_EQ(Globals.VecProx, 9);
}

// The View and toolbox slots and the index kOptionsPageSlots are refused, while the Directories
// slot accepts a maker and a null one empties it again.
TEST_F(OptionsDialogTest, OnlyTheSlotsOfOtherPartsTakeAMaker) {
  EXPECT_FALSE(SetOptionsPageMaker(kOptionsViewPage, [] { return nullptr; }));
  EXPECT_FALSE(SetOptionsPageMaker(kOptionsPageSlots, [] { return nullptr; }));
  EXPECT_FALSE(SetOptionsPageMaker(kOptionsToolboxPage, [] { return nullptr; }));
  ASSERT_TRUE(
      SetOptionsPageMaker(kOptionsDirectoriesPage, [] { return std::make_unique<CPPDefEdit>(); }));
  int shown = -1;
  int count = 0;
  Run(kOptionsDirectoriesPage, [&](HWND sheet) {
    shown = Shown(sheet);
    count = static_cast<int>(SendMessage(Tabs(sheet), TCM_GETITEMCOUNT, 0, 0));
    Press(sheet, IDCANCEL);
  });
  // The maker outlives the test, because the fixture doesn't reset it. Left in place, it would add
  // a tenth tab to the sheets of later tests.
  EXPECT_TRUE(SetOptionsPageMaker(kOptionsDirectoriesPage, nullptr));
  // The added page comes right after Tools, at position 6, and so takes the place that Keyboard
  // has without it. The nine usual tabs become ten.
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(count, 10);
}

}  // namespace

// The Edit page shows the image editor's program; Browse puts the chosen
// program in its field, and OK keeps it.
TEST_F(OptionsDialogTest, TheEditPagesBrowseChoosesTheImageEditor) {
  const std::string kept = Globals.ImageEditingApp;
  // The file name contains a space, so the path must travel from the file dialog to the field and
  // the settings in one piece. The environment variable has to be set, since a path can't be built
  // from a null pointer.
  const std::string chosen =
      (std::filesystem::path(std::getenv("LUMAFORM_DATA")) / "image editor").string();
  { std::ofstream(chosen) << "#!/bin/sh\n"; }
  Globals.ImageEditingApp = "/opt/old/editor";
  FileDialogScript::Enable();
  // Drops answers and records left by earlier tests; the count of shown dialogs below relies on
  // it. The answer is queued before the sheet opens, because Browse asks for it while the sheet is
  // running.
  FileDialogScript::Clear();
  FileDialogScript::Push(FileDialogAnswer{chosen, 1});
  std::string before, after;
  EXPECT_EQ(Run(kOptionsEditPage,
                [&](HWND sheet) {
                  HWND page = PageWith(sheet, kEditImageEditor);
                  ASSERT_NE(page, nullptr);
                  char text[512] = {};
                  GetDlgItemText(page, kEditImageEditor, text, sizeof text);
                  before = text;
                  // The file dialog is answered from the script inside this call, so the field can
                  // be read again on the next line.
                  SendMessage(page, WM_COMMAND, MAKEWPARAM(kEditBrowseImageEditor, BN_CLICKED),
                              reinterpret_cast<LPARAM>(GetDlgItem(page, kEditBrowseImageEditor)));
                  GetDlgItemText(page, kEditImageEditor, text, sizeof text);
                  after = text;
                  Press(sheet, IDOK);
                }),
            1);
  EXPECT_EQ(before, "/opt/old/editor");
  EXPECT_EQ(after, chosen);
  EXPECT_EQ(Globals.ImageEditingApp, chosen);
  // ASSERT, because the next line reads the first entry, which must exist.
  ASSERT_EQ(FileDialogScript::Shown().size(), 1u);
  EXPECT_EQ(FileDialogScript::Shown()[0].title, "Select Image Editor");
  FileDialogScript::Clear();
  Globals.ImageEditingApp = kept;
}
