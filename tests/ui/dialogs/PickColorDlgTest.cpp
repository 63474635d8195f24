// The colour picker over a layout with a selected square: the models show
// their rows and ranges, auto preview waits for the left button, Close
// previews once more before it tells the owner, Escape puts the layout's
// colour back, the palette list lists "*.PAL" files, placement mode 1 puts
// the dialog above its owner, and the eyedropper takes the pixel a screen
// reader gives.
#include "ui/dialogs/PickColorDlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bitmaps/palettes/LoadedPalettes.h"
#include "bitmaps/palettes/PaletteFiles.h"
#include "core/help/ShowHelpTopic.h"
#include "core/undo/ActionHistory.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/DialogInternals.h"
#include "platform/dialogs/DialogNavigation.h"
#include "platform/system/ScreenPixelReader.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Timers.h"
#include "platform/windows/ToolTips.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowClass.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "tests/editor/BareLayoutEditor.h"
#include "tests/support/DefaultColorsScope.h"
#include "tests/support/RecordingShell.h"
#include "tests/support/ScopedGlobal.h"
#include "ui/colour/ColorPickCtrl.h"
#include "ui/colour/ColorRamp.h"
#include "ui/colour/ColorSlider.h"

namespace {

// One message as a recorder window received it. The colour is a copy, since the sender's pointer
// is good only while the message is handled; it keeps its default value when the message brought
// no colour.
struct Heard {
  HWND window;
  UINT message;
  WPARAM wParam;
  CColor6 color;
};

// Both recorder windows write to this one log, so it also shows the order between them, and the
// window field tells them apart.
std::vector<Heard>& Log() {
  static std::vector<Heard> log;
  return log;
}

// Stands for the layout editor's window (2065 colours the selection as the
// editor does) and for the owner well (2454).
LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == kMsgColorPreview || msg == kMsgColorPickerClosed) {
    Heard h{hwnd, msg, wParam, CColor6()};
    if (msg == kMsgColorPreview && lParam) {
      h.color = *reinterpret_cast<const CColor6*>(lParam);
      // Colours the selected square the way a preview would, so tests can read the result from the
      // square itself. wParam is handed on as SetColor's second argument.
      if (g_LayoutEditor) g_LayoutEditor->SetColor(&h.color, static_cast<DWORD>(wParam), nullptr);
    }
    Log().push_back(h);
    return 1;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The lambda runs on the first call alone, so the class is registered once however many recorders
// are made. The window's rectangle, 100,300 to 140,320, is the owner rectangle used in the
// placement test.
HWND MakeRecorder() {
  static const char* name = [] {
    WNDCLASS wc{};
    wc.lpfnWndProc = &RecordingProc;
    wc.lpszClassName = "LumaformColorRecorder";
    RegisterClass(&wc);
    return "LumaformColorRecorder";
  }();
  return CreateWindowEx(0, name, "", WS_OVERLAPPEDWINDOW, 100, 300, 40, 20, nullptr, nullptr,
                        nullptr, nullptr);
}

CColor6 Red() {
  CColor6 c;
  c.InitFromCOLORREF(RGB(255, 0, 0));
  return c;
}

// Gives the same pixel for any point. Tests change the member between mouse moves to see whether
// the picker still reads the screen.
class FakeScreen : public ScreenPixelReader {
 public:
  bool CanRead(std::string*) const override { return true; }
  bool ReadPixel(POINT, COLORREF* color) override {
    *color = pixel;
    return true;
  }
  COLORREF pixel = RGB(10, 200, 30);
};

// Sets up a layout with one selected square, a recorder as preview window and another as owner.
// Tests open the picker, send its controls messages, and read the outcome from Log and SquareFill.
class PickColorDlgTest : public BareLayoutEditorTest {
 protected:
  void SetUp() override {
    BareLayoutEditorTest::SetUp();
    editor.m_pHistory = &history;
    Log().clear();
    dataFolder = (folder / "data").string();
    std::filesystem::create_directories(dataFolder);
    if (const char* data = std::getenv("LUMAFORM_DATA")) savedData = data;
    // Points the data folder at the test's own directory before a dialog opens, so palette files
    // are looked for there.
    setenv("LUMAFORM_DATA", dataFolder.c_str(), 1);
    square = Square("A", 1, 1, 2);
    editor.SelectGraphic(square);
    editorWindow = MakeRecorder();
    ownerWindow = MakeRecorder();
    SetScreenPixelReader(&screen);
    // Auto preview is kept in the settings and would carry over between tests, so it is switched
    // off both here and in TearDown.
    if (CurrentSettingsStore) CurrentSettingsStore->SetInt("m_bColorPickAutoPreview", 0);
  }
  void TearDown() override {
    // The picker goes first, while the preview window, the owner and the screen reader it was
    // given still exist.
    if (dlg && dlg->GetSafeHwnd()) DestroyWindow(dlg->GetSafeHwnd());
    dlg.reset();
    // The reader is a member of this fixture, so the global pointer must not outlast it.
    SetScreenPixelReader(nullptr);
    if (CurrentSettingsStore) CurrentSettingsStore->SetInt("m_bColorPickAutoPreview", 0);
    DestroyWindow(editorWindow);
    DestroyWindow(ownerWindow);
    // The test program's own data folder comes back for the tests after.
    if (savedData.empty())
      unsetenv("LUMAFORM_DATA");
    else
      setenv("LUMAFORM_DATA", savedData.c_str(), 1);
    // The editor borrows the history from this fixture and has to let go of it before the base
    // class tears down.
    history.Clear();
    editor.m_pHistory = nullptr;
    BareLayoutEditorTest::TearDown();
  }
  // The preview window and the button query are set before Create, so they are in place for
  // whatever the dialog does while it opens. The query reads leftDown, which lets a test hold the
  // mouse button without any real input.
  HWND Open(const CColor6* color, int placement = 0) {
    dlg = std::make_unique<CPickColorDlg>(color, ownerWindow, placement, 1, "");
    dlg->SetPreviewWindow(editorWindow);
    dlg->SetLeftButtonQuery([this] { return leftDown; });
    HWND window = dlg->Create(nullptr);
    EXPECT_NE(window, nullptr);
    return window;
  }
  void ChooseModel(const char* text) {
    HWND d = dlg->GetSafeHwnd();
    const LRESULT i = SendDlgItemMessage(d, kPickColorModelList, CB_FINDSTRINGEXACT,
                                         static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ASSERT_GE(i, 0) << text;
    SendDlgItemMessage(d, kPickColorModelList, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    // Setting the combo's selection by message does not notify the dialog, so the change is
    // announced by hand.
    SendMessage(d, WM_COMMAND, MAKEWPARAM(kPickColorModelList, CBN_SELCHANGE), 0);
  }
  void TurnAutoPreviewOn() {
    HWND d = dlg->GetSafeHwnd();
    CheckDlgButton(d, kPickColorAutoPreview, BST_CHECKED);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(kPickColorAutoPreview, BN_CLICKED), 0);
  }
  int Previews() const {
    int n = 0;
    for (const Heard& h : Log()) n += h.message == kMsgColorPreview ? 1 : 0;
    return n;
  }
  // Looks at the box's own visible bit rather than asking IsWindowVisible, whose answer also
  // depends on the parent windows.
  bool FourthRowShown() {
    return (GetWindowLongPtr(GetDlgItem(dlg->GetSafeHwnd(), kPickColorValueBox + 3), GWL_STYLE) &
            WS_VISIBLE) != 0;
  }
  COLORREF SquareFill() { return square->GetFillColor().ToCOLORREF(); }

  // The colours the picker sets as defaults go back after the test.
  DefaultColorsScope defaultColors;
  CActionHistory history;
  std::string dataFolder;
  std::string savedData;
  CGraphic* square = nullptr;
  HWND editorWindow = nullptr;
  HWND ownerWindow = nullptr;
  FakeScreen screen;
  bool leftDown = false;
  std::unique_ptr<CPickColorDlg> dlg;
};

TEST_F(PickColorDlgTest, EachModelShowsItsRowsWithTheirRanges) {
  const CColor6 red = Red();
  Open(&red);
  // What red looks like in each model: the slider maxima and the values of the first three rows.
  // The fourth row is checked just for being shown, which holds for the two CMYK models.
  struct Case {
    const char* model;
    bool fourRows;
    int max[3];
    int first[3];
  } cases[] = {
      {"CMYK Process", true, {100, 100, 100}, {0, 100, 100}},
      {"RGB", false, {255, 255, 255}, {255, 0, 0}},
      {"HSV", false, {360, 100, 100}, {0, 100, 100}},
      {"CMYK Spot", true, {100, 100, 100}, {0, 100, 100}},
  };
  // The same dialog passes through the models in turn, so each conversion starts from the result
  // of the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    ChooseModel(c.model);
    EXPECT_STREQ(CPickColorDlg::GetColorModelName(dlg->GetColor()), c.model);
    EXPECT_EQ(FourthRowShown(), c.fourRows);
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(dlg->GetSlider(row)->GetMaximum(), c.max[row]) << row;
      // Each conversion truncates, so a value may lose a little on the way.
      BOOL ok = FALSE;
      EXPECT_NEAR(
          static_cast<int>(GetDlgItemInt(dlg->GetSafeHwnd(), kPickColorValueBox + row, &ok, TRUE)),
          c.first[row], 3)
          << row;
    }
  }
  // Red survives the round trip through the models.
  ChooseModel("RGB");
  EXPECT_EQ(GetRValue(dlg->GetColor().ToCOLORREF()), 255);
  // The small loss from several conversions may add up, hence a wider limit than the 3 allowed
  // within a single model.
  EXPECT_LE(GetGValue(dlg->GetColor().ToCOLORREF()), 6);
}

TEST_F(PickColorDlgTest, AutoPreviewWaitsForTheLeftButtonAndTypedValuesColourTheLayout) {
  const CColor6 red = Red();
  Open(&red);
  TurnAutoPreviewOn();
  EXPECT_EQ(Previews(), 1);  // switching it on previews at once
  leftDown = true;
  // Changes green while the button counts as held, so the number of previews must not move.
  SetDlgItemText(dlg->GetSafeHwnd(), kPickColorValueBox + 1, "200");
  EXPECT_EQ(Previews(), 1);
  leftDown = false;
  SetDlgItemText(dlg->GetSafeHwnd(), kPickColorValueBox + 2, "100");
  // One preview follows the release and carries both edits: green 200 from before and blue 100
  // from now, giving 255, 200, 100.
  EXPECT_EQ(Previews(), 2);
  EXPECT_EQ(Log().back().wParam, 1u);
  EXPECT_EQ(Log().back().color.ToCOLORREF(), RGB(255, 200, 100));
  EXPECT_EQ(SquareFill(), RGB(255, 200, 100));
  // A text that is no number reads as 0.
  SetDlgItemText(dlg->GetSafeHwnd(), kPickColorValueBox + 0, "abc");
  EXPECT_EQ(SquareFill(), RGB(0, 200, 100));
}

TEST_F(PickColorDlgTest, ClosePreviewsOnceMoreThenTellsTheOwner) {
  const CColor6 red = Red();
  HWND d = Open(&red);
  SetDlgItemText(d, kPickColorValueBox + 2, "255");
  EXPECT_EQ(Previews(), 0);  // auto preview is off
  // The blue box was changed without a preview, so the one sent on closing is the first to bring
  // 255, 0, 255 to the layout. It has to arrive before the owner hears that the picker closed.
  SendMessage(d, WM_COMMAND, MAKEWPARAM(kPickColorClose, BN_CLICKED), 0);
  ASSERT_EQ(Log().size(), 2u);
  EXPECT_EQ(Log()[0].message, kMsgColorPreview);
  EXPECT_EQ(Log()[0].window, editorWindow);
  EXPECT_EQ(Log()[0].color.ToCOLORREF(), RGB(255, 0, 255));
  EXPECT_EQ(Log()[1].message, kMsgColorPickerClosed);
  EXPECT_EQ(Log()[1].window, ownerWindow);
}

TEST_F(PickColorDlgTest, EscapeAfterPreviewsPutsTheLayoutColourBackAndTellsNoOwner) {
  CColor6 green;
  green.InitFromCOLORREF(RGB(0, 128, 0));
  // Gives the square the colour the picker opens with, so there is a known earlier colour to
  // return to.
  editor.SetColor(&green, 1, nullptr);
  ASSERT_EQ(SquareFill(), RGB(0, 128, 0));
  HWND d = Open(&green);
  SetDlgItemText(d, kPickColorValueBox + 0, "255");
  SendMessage(d, WM_COMMAND, MAKEWPARAM(kPickColorPreview, BN_CLICKED), 0);
  SetDlgItemText(d, kPickColorValueBox + 2, "255");
  // The second preview matters: the square goes from 0,128,0 to 255,128,0 and then to 255,128,255.
  // Escape must return to the first of these and not merely undo the last step.
  SendMessage(d, WM_COMMAND, MAKEWPARAM(kPickColorPreview, BN_CLICKED), 0);
  EXPECT_EQ(SquareFill(), RGB(255, 128, 255));
  SendMessage(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(SquareFill(), RGB(0, 128, 0));
  for (const Heard& h : Log()) EXPECT_NE(h.message, kMsgColorPickerClosed);
  // Without a preview Escape sends nothing.
  Log().clear();
  dlg.reset();
  d = Open(&green);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_TRUE(Log().empty());
}

TEST_F(PickColorDlgTest, ThePaletteListNamesThePalFilesOfThePaletteFolder) {
  // The remembered name has no file behind it yet; the palette list must then stay empty while the
  // colour list still has entries.
  CPickColorDlg::RememberedPaletteName() = "Designer";
  HWND d = Open(nullptr);
  EXPECT_EQ(SendDlgItemMessage(d, kPickColorPaletteList, CB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(dlg->GetPalettePaths().empty());
  // The colour list keeps the standard colours.
  EXPECT_GT(SendDlgItemMessage(d, kPickColorColorList, CB_GETCOUNT, 0, 0), 0);
  const std::string palettes = PaletteFolderPath();
  std::filesystem::create_directories(palettes);
  CColorPalette designer;
  designer.Append(Red());
  ASSERT_TRUE(SavePaletteFile(designer, (palettes + "/Designer.pal").c_str(), false));
  // The extension matches in either letter case, and the list shows the name without it.
  ASSERT_TRUE(SavePaletteFile(designer, (palettes + "/Vinyl.PAL").c_str(), false));
  std::ofstream(palettes + "/notes.txt") << "x";
  // Outside the palette folder: not a palette of the list.
  ASSERT_TRUE(SavePaletteFile(designer, (dataFolder + "/Loose.PAL").c_str(), false));
  dlg->ResetPaletteList("Designer");
  ASSERT_EQ(SendDlgItemMessage(d, kPickColorPaletteList, CB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(SendDlgItemMessage(d, kPickColorPaletteList, CB_GETCURSEL, 0, 0), 0);
  char text[64] = {};
  SendDlgItemMessage(d, kPickColorPaletteList, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Designer");
  // The chosen palette's colours fill the colour list.
  EXPECT_EQ(SendDlgItemMessage(d, kPickColorColorList, CB_GETCOUNT, 0, 0), 1);
  // A colour added to the file shows when the list is built again.
  CColor6 blue;
  blue.InitFromCOLORREF(RGB(0, 0, 255));
  designer.Append(blue);
  ASSERT_TRUE(SavePaletteFile(designer, (palettes + "/Designer.pal").c_str(), false));
  // Resetting to the same palette reads its file again, so the colour count goes from 1 to 2.
  dlg->ResetPaletteList("Designer");
  EXPECT_EQ(SendDlgItemMessage(d, kPickColorColorList, CB_GETCOUNT, 0, 0), 2);
  // The loaded palettes are reached through a global accessor and would otherwise still be there
  // for later tests.
  PickerPalettes().Clear();
}

TEST_F(PickColorDlgTest, PlacementModeOnePutsTheDialogAboveItsOwner) {
  const RECT owner{100, 300, 140, 320};
  const RECT dialog{50, 60, 300, 460};
  // The dialog is 400 high, so its top is 300 - 400 - 5 = -105, and its left edge lines up with
  // the owner's at 100. A position above the screen's top edge is not pulled back.
  const POINT above = CPickColorDlg::PlacementFor(1, owner, dialog);
  EXPECT_EQ(above.x, 100);
  EXPECT_EQ(above.y, -105);
  const POINT near = CPickColorDlg::PlacementFor(2, owner, dialog);
  EXPECT_EQ(near.x, 50);
  EXPECT_EQ(near.y, 305);
  const POINT stay = CPickColorDlg::PlacementFor(0, owner, dialog);
  EXPECT_EQ(stay.y, 60);
  // The dialog itself lands there.
  const CColor6 red = Red();
  HWND d = Open(&red, 1);
  RECT placed{}, ownerRect{};
  GetWindowRect(d, &placed);
  GetWindowRect(ownerWindow, &ownerRect);
  EXPECT_EQ(placed.left, ownerRect.left);
  EXPECT_EQ(placed.bottom, ownerRect.top - 5);
}

TEST_F(PickColorDlgTest, TheEyedropperTakesTheScreenPixelUntilTheButtonIsPressed) {
  CColor6 process = Red();
  // Starts from a CMYK colour to show that picking up a pixel keeps the model. Converting the ink
  // values back to RGB costs a little accuracy, hence the tolerance of 3.
  process.ConvertToProcess();
  HWND d = Open(&process);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(kPickColorEyedropper, BN_CLICKED), 0);
  EXPECT_TRUE(dlg->IsPickingUp());
  SendMessage(d, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  // A CMYK colour keeps its model and takes the pixel as ink values.
  EXPECT_TRUE(dlg->GetColor().IsProcess());
  CColor6 seen = dlg->GetColor();
  seen.ConvertToRGB();
  EXPECT_NEAR(GetRValue(seen.ToCOLORREF()), 10, 3);
  EXPECT_NEAR(GetGValue(seen.ToCOLORREF()), 200, 3);
  SendMessage(d, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_FALSE(dlg->IsPickingUp());
  // The last colour seen stays.
  const CColor6 kept = dlg->GetColor();
  // A different pixel makes a late read visible: if the press had not ended the pick-up, the next
  // move would change the colour.
  screen.pixel = RGB(1, 2, 3);
  SendMessage(d, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
  EXPECT_TRUE(dlg->GetColor().value.Equals(kept.value));
  // An RGB colour becomes the pixel.
  ChooseModel("RGB");
  dlg->StartPickUp();
  SendMessage(d, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
  // In RGB no conversion takes place, so the pixel must match exactly.
  EXPECT_EQ(dlg->GetColor().ToCOLORREF(), RGB(1, 2, 3));
}

class NoScreen : public ScreenPixelReader {
 public:
  bool CanRead(std::string* reason) const override {
    *reason = "no screen here";
    return false;
  }
  bool ReadPixel(POINT, COLORREF*) override { return false; }
};

TEST_F(PickColorDlgTest, WithoutAReadableScreenTheEyedropperIsDisabledAndSaysWhy) {
  NoScreen none;
  // Replaces the reader from SetUp before the dialog opens, so the button is already disabled,
  // with the reader's reason as its tool tip, once Open returns.
  SetScreenPixelReader(&none);
  HWND d = Open(nullptr);
  HWND button = GetDlgItem(d, kPickColorEyedropper);
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_EQ(GetControlToolTip(button), "no screen here");
}

}  // namespace

namespace {

// The timer callback is a plain function and can capture nothing, so the script and the well reach
// it through these globals.
std::function<void(CPickColorDlg*)> g_wellScript;
CColorPickCtrl* g_well = nullptr;

// Runs while ShowPicker is still waiting for the picker to close, which is the moment the well has
// a picker to act on. The timer is stopped first because it would otherwise fire again.
void RunWellScript(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  ASSERT_NE(g_well->GetPicker(), nullptr);
  g_wellScript(g_well->GetPicker());
}

TEST_F(PickColorDlgTest, AWellTakesThePickersColourOnCloseAndKeepsItsOwnOnEscape) {
  HWND parent = MakeRecorder();
  CColorPickCtrl well(nullptr, 1, 2);
  ASSERT_TRUE(well.CreateWell(RECT{10, 10, 30, 30}, parent, 9094, "Fill Color"));
  well.SetPreviewWindow(editorWindow);
  well.SetColor(Red());
  g_well = &well;
  // The order of the cases matters. Close turns the well from red to yellow, and Escape must then
  // leave that yellow alone, so both cases expect the same colour.
  struct Case {
    const char* what;
    int command;
    INT_PTR result;
    COLORREF wellColour;
    int previews;
  } cases[] = {{"close", kPickColorClose, IDOK, RGB(255, 255, 0), 2},
               {"escape", IDCANCEL, IDCANCEL, RGB(255, 255, 0), 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log().clear();
    g_wellScript = [&](CPickColorDlg* picker) {
      picker->SetPreviewWindow(editorWindow);
      // Sets the green value: 255,0,0 becomes 255,255,0.
      if (c.command == kPickColorClose) SetDlgItemText(picker->GetSafeHwnd(), 1006, "255");
      SendMessage(picker->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(c.command, BN_CLICKED), 0);
    };
    // Must be set before ShowPicker, which does not return until the script has closed the picker.
    // It is set anew for each case, as the callback stops it.
    SetTimer(nullptr, 0, 0, &RunWellScript);
    EXPECT_EQ(well.ShowPicker("Fill Color"), c.result);
    EXPECT_EQ(well.GetColor().ToCOLORREF(), c.wellColour);
    EXPECT_EQ(Previews(), c.previews);
    for (const Heard& h : Log()) EXPECT_EQ(h.wParam, 1u);
    EXPECT_EQ(well.GetPicker(), nullptr);
    EXPECT_EQ(CColorPickCtrl::GetActiveWell(), &well);
  }
  // The well is a local object, so the global pointer is cleared before it goes.
  g_well = nullptr;
  well.DestroyWindow();
  DestroyWindow(parent);
}

}  // namespace

namespace {

TEST_F(PickColorDlgTest, TheSlidersAndTheWheelTellTheDialogThroughTheCallback) {
  CColor6 blue;
  blue.InitFromCOLORREF(RGB(0, 0, 255));
  HWND d = Open(&blue);
  TurnAutoPreviewOn();
  // Drops the preview that switching on auto preview sent, so the later count covers the slider
  // alone.
  Log().clear();
  // A press at the right end of the red slider: red at its maximum.
  CColorSlider* red = dlg->GetSlider(0);
  const RECT bar = red->GetClientRect();
  // The client rectangle's right edge is exclusive, so right - 1 is the last pixel inside the
  // slider and gives the maximum, 255. With blue already at 255 the colour becomes 255,0,255.
  SendMessage(red->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.right - 1, 5));
  SendMessage(red->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(bar.right - 1, 5));
  EXPECT_EQ(dlg->GetColor().ToCOLORREF(), RGB(255, 0, 255));
  BOOL ok = FALSE;
  EXPECT_EQ(GetDlgItemInt(d, kPickColorValueBox, &ok, TRUE), 255u);
  // The other sliders must follow the new colour too, not just the one that was pressed.
  EXPECT_EQ(dlg->GetSlider(2)->GetColor().ToCOLORREF(), RGB(255, 0, 255));
  // The press and the release each tell the dialog, which previews while
  // no button is held.
  EXPECT_EQ(Previews(), 2);
  EXPECT_EQ(SquareFill(), RGB(255, 0, 255));
  // A press in the wheel's field: the colour under it, in the model of the
  // colour shown (RGB).
  CColorRamp* ramp = dlg->GetRamp();
  UpdateWindow(ramp->GetSafeHwnd());
  HSVRampModel& wheel = ramp->GetModel();
  ASSERT_TRUE(wheel.HasRing());
  const RECT& field = wheel.GetFieldRect();
  // The field's top-left corner stands for white, whatever hue the ring has.
  SendMessage(ramp->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(field.left, field.top));
  SendMessage(ramp->GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(field.left, field.top));
  EXPECT_TRUE(dlg->GetColor().IsRGB());
  EXPECT_EQ(dlg->GetColor().ToCOLORREF(), RGB(255, 255, 255));
  char model[32] = {};
  GetDlgItemText(d, kPickColorModelList, model, sizeof model);
  EXPECT_STREQ(model, "RGB");
}

// What the dialog's window is sent as WM_HELP: the control ids of the help
// details, in order.
std::vector<int> g_helpIds;
WNDPROC g_dialogProc = nullptr;
// Sits in front of the dialog's own window procedure, notes the control id of a help request, and
// passes the message on so the dialog still answers it.
LRESULT HelpSpy(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HELP && lParam) g_helpIds.push_back(reinterpret_cast<const HELPINFO*>(lParam)->iCtrlId);
  return CallWindowProc(g_dialogProc, hwnd, msg, wParam, lParam);
}

// F1 pressed in a value box, the key going round the program's loop with
// the picker as its current dialog: the dialog is asked for help on that box
// and shows its own page (the online one here), once.
TEST_F(PickColorDlgTest, F1InAValueBoxShowsThePickersHelpPage) {
  ScopedGlobal compiled(Globals.WebHelpModeHND, 0);
  ScopedGlobal online(Globals.WebHelpMode, 1);
  RecordingShell shell;
  // Records what would be opened, so the test can compare the target instead of starting a
  // browser.
  SetShellRecorder(&shell);
  const CColor6 red = Red();
  HWND d = Open(&red);
  g_helpIds.clear();
  g_dialogProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(d, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HelpSpy)));
  auto* box =
      qobject_cast<QLineEdit*>(DialogControlWidget(GetDlgItem(d, kPickColorValueBox + 1)));
  ASSERT_NE(box, nullptr);
  box->setFocus();
  QTest::keyClick(box, Qt::Key_F1);
  MSG m;
  // Empties the queue without waiting. The current dialog gets first refusal through
  // IsDialogMessage, and a message it takes must not be dispatched a second time.
  while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (CurrentDialogWindow && IsDialogMessage(CurrentDialogWindow, &m)) continue;
    TranslateMessage(&m);
    DispatchMessage(&m);
  }
  SetShellRecorder(nullptr);
  // A single entry shows that the key led to one request, for the box that had the focus.
  EXPECT_EQ(g_helpIds, std::vector<int>{kPickColorValueBox + 1});
  EXPECT_EQ(shell.opened, std::vector<std::string>{HelpTopicTarget("c/IDH_COLORPICKER")});
}

TEST_F(PickColorDlgTest, CloseKeepsTheDialogsCornerForTheNextOpening) {
  const CColor6 red = Red();
  // The last argument names the setting that holds the corner; Open passes an empty one. Placement
  // 0 leaves the position to the stored value.
  dlg = std::make_unique<CPickColorDlg>(&red, ownerWindow, 0, 7, "ColorPicker7");
  dlg->SetPreviewWindow(editorWindow);
  HWND d = dlg->Create(nullptr);
  SetWindowPos(d, nullptr, 321, 123, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SendMessage(d, WM_COMMAND, MAKEWPARAM(kPickColorClose, BN_CLICKED), 0);
  // The corner is stored as "left,top" when Close is clicked, and a second dialog with the same
  // name reads it back on creation.
  EXPECT_EQ(CurrentSettingsStore->GetString("ColorPicker7", ""), "321,123");
  dlg = std::make_unique<CPickColorDlg>(&red, ownerWindow, 0, 7, "ColorPicker7");
  d = dlg->Create(nullptr);
  RECT placed{};
  GetWindowRect(d, &placed);
  EXPECT_EQ(placed.left, 321);
  EXPECT_EQ(placed.top, 123);
}

}  // namespace
