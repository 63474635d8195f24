/*
 * Exercises the toolbar together with its image library: strips built for a bar, layouts saved to
 * and read from the profile, the pin button, slots holding child controls, and cells drawn at
 * twice the ratio. The image tests fill a local library from fixture strips with one plain colour
 * per command, so a single pixel tells which command landed in a column. The fixture-class tests
 * use the shared library, a frame window as parent and common profile entries, which are reset
 * after each test. There a bar gets its window first and its buttons after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "services/settings/AppProfile.h"
#include "core/DrawingHelpers.h"
#include "core/startup/SharedFonts.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/framework/ComboBox.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/VectorIcons.h"
#include "platform/gdi/text/GdiText.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/ScreenMetrics.h"
#include "platform/windows/WindowPaint.h"
#include "platform/windows/WindowPosition.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/FloatEditBox.h"
#include "ui/toolbars/BarBitmap.h"
#include "ui/toolbars/ToolBar2.h"
#include "ui/toolbars/ToolBarImages.h"
#include "ui/toolbars/ToolBarResource.h"
#include "ui/toolbars/ValueDragCtrl.h"
#include "tests/support/TestPaths.h"

namespace {

const std::string kFixtures = FixturesFolder() + "/toolbars/";

// The pixel word (0x00RRGGBB) of a 32-bit strip.
std::uint32_t PixelOf(HBITMAP strip, int x, int y) {
  // GetObject fills bmBits only for a DIB section, so the strip has to be one. At 32 bits per
  // pixel the rows have no padding, which is why y * bmWidth + x finds the pixel. The mask drops
  // the top byte, which is not part of the colour.
  BITMAP info{};
  EXPECT_TRUE(GetObject(strip, sizeof info, &info));
  return static_cast<const std::uint32_t*>(info.bmBits)[y * info.bmWidth + x] & 0xFFFFFF;
}

int WidthOf(HBITMAP strip) {
  BITMAP info{};
  GetObject(strip, sizeof info, &info);
  return info.bmWidth;
}

// The ASSERT macros return from the function they stand in and so need it to return void. The
// bitmap is handed to the library and is not deleted here.
void LoadFixtureStrip(CToolBarImages& library, int strip, const char* name) {
  ToolBarResource resource;
  ASSERT_TRUE(LoadToolBarResourceFile((kFixtures + name + ".txt").c_str(), resource));
  HBITMAP bitmap = LoadToolBarBitmapFile((kFixtures + name + ".png").c_str());
  ASSERT_NE(bitmap, nullptr);
  ASSERT_TRUE(library.SetStrip(strip, resource, bitmap));
}

std::vector<int> ControlCommands(const CToolBar2& bar) {
  std::vector<int> ids;
  for (int i = 0; i < bar.GetButtonCount(); ++i) {
    TBBUTTON b{};
    bar.GetButton(i, &b);
    // A plain separator gives 0. A slot with the separator style that carries a control's id gives
    // that id.
    ids.push_back((b.fsStyle & TBSTYLE_SEP) && b.idCommand == 0 ? 0 : b.idCommand);
  }
  return ids;
}

TEST(ToolBarImages, BarStripTakesEachCommandFromTheFirstStripThatHasIt) {
  CToolBarImages library;
  LoadFixtureStrip(library, 0, "9001");  // 101 0 102 103: red, -, green, blue
  LoadFixtureStrip(library, 1, "9002");  // 102 104: yellow, magenta
  CToolBar2 bar;
  const int ids[] = {101, 0, 102};
  bar.SetButtonsFromIds(ids, 3);
  HBITMAP strip = library.BuildBarStrip(bar);
  ASSERT_NE(strip, nullptr);
  // The strip has one 16-pixel column for each button, separators included, but images fill it
  // from the left without gaps. Here 101 takes column 0 and 102 column 1, so the image count is 2
  // and the third column is left over.
  EXPECT_EQ(WidthOf(strip), 3 * 16);
  EXPECT_EQ(bar.GetButtonList()[0].iBitmap, 0);
  EXPECT_EQ(bar.GetButtonList()[2].iBitmap, 1);
  EXPECT_EQ(bar.GetImageCount(), 2);
  // x = 8 is the middle of a 16-pixel column, and adding 16 or 32 moves to the same place in the
  // next ones.
  EXPECT_EQ(PixelOf(strip, 8, 7), 0xFF0000u);       // 101
  EXPECT_EQ(PixelOf(strip, 16 + 8, 7), 0x00FF00u);  // 102 from the first strip
  EXPECT_EQ(PixelOf(strip, 32 + 8, 7), 0u);         // column 2 stays empty
  DeleteObject(strip);

  int position = -1;
  // The result is the index of the strip and the position is the place within it: 104 is the
  // second command of strip 1. An unknown command gives -1, and the position pointer may be null.
  EXPECT_EQ(library.FindImage(104, &position), 1);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(library.FindImage(555, nullptr), -1);
}

TEST(ToolBarImages, ATextButtonWithoutAnImageKeepsItsTextAndTakesNoColumn) {
  CToolBarImages library;
  LoadFixtureStrip(library, 0, "9001");  // 101 0 102 103
  CToolBar2 bar;
  bar.AppendButtonRecord(101, static_cast<BYTE>(TBSTYLE_BUTTON | BTNS_SHOWTEXT));
  bar.AppendButtonRecord(555, static_cast<BYTE>(TBSTYLE_BUTTON | BTNS_SHOWTEXT));
  bar.AppendButtonRecord(102, TBSTYLE_BUTTON);
  HBITMAP strip = library.BuildBarStrip(bar);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(bar.GetButtonList()[0].iBitmap, 0);
  // The command without an image is marked with -1 and skipped in the numbering, so three buttons
  // need only two images and 102 follows 101 directly.
  EXPECT_EQ(bar.GetButtonList()[1].iBitmap, -1);
  EXPECT_EQ(bar.GetButtonList()[2].iBitmap, 1);
  EXPECT_EQ(bar.GetImageCount(), 2);
  EXPECT_EQ(PixelOf(strip, 16 + 8, 7), 0x00FF00u);  // 102 next to 101
  DeleteObject(strip);
}

// A command list of the customisation pages.
class TwoCommands : public CCommandImageList {
 public:
  int GetCommandCount() const override { return 2; }
  // The order is the reverse of the fixture strip, where 101 comes before 103. A strip that copied
  // the library's order instead of the list's would show the wrong colours.
  int GetCommand(int index) const override { return index == 0 ? 103 : 101; }
  void SetImageCount(int count) override { images = count; }
  int images = 0;
};

TEST(ToolBarImages, ListAndTextStripsHaveTheirColumns) {
  CToolBarImages library;
  LoadFixtureStrip(library, 0, "9001");
  TwoCommands list;
  HBITMAP strip = library.BuildListStrip(list);
  ASSERT_NE(strip, nullptr);
  // The list strip is one column wider than its two commands, 3 * 16 = 48 pixels, and the list is
  // told 3 as its image count.
  EXPECT_EQ(WidthOf(strip), 3 * 16);
  EXPECT_EQ(list.images, 3);
  EXPECT_EQ(PixelOf(strip, 8, 7), 0x0000FFu);       // 103
  EXPECT_EQ(PixelOf(strip, 16 + 8, 7), 0xFF0000u);  // 101
  DeleteObject(strip);

  CToolBar2 bar;
  const int ids[] = {101, 0, 103};
  bar.SetButtonsFromIds(ids, 3);
  // Labels go in button order, so the separator needs an empty one to keep "Blue" with the third
  // button.
  for (const char* label : {"Red", "", "Blue"}) bar.AddLabelText(label);
  strip = library.BuildTextStrip(bar, 80, 24);
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(WidthOf(strip), 3 * 80);
  // The button is larger than its 80 x 24 image by 7 and 6 pixels: 80 + 7 = 87 and 24 + 6 = 30.
  EXPECT_EQ(bar.GetButtonSize().cx, 87);
  EXPECT_EQ(bar.GetButtonSize().cy, 30);
  EXPECT_EQ(bar.GetButtonList()[2].iBitmap, 1);
  EXPECT_EQ(bar.GetImageCount(), 2);
  DeleteObject(strip);
}

// The first two numbers are the image size and the rest are command ids, with 0 for a separator.
TEST(ToolBarImages, ResourceTextsThatAreNotLayoutsAreRefused) {
  ToolBarResource r;
  EXPECT_TRUE(ParseToolBarResource("16 15\n1 0 2", r));
  EXPECT_EQ(r.ids, (std::vector<int>{1, 0, 2}));
  for (const char* bad : {"", "16", "0 15 1", "16 15 x", "16 15 -1", "16 15 70000", "999 15"}) {
    SCOPED_TRACE(bad);
    // The copy goes in already filled, so the check below shows that a refused text leaves the
    // caller's ids as they were.
    ToolBarResource keep = r;
    EXPECT_FALSE(ParseToolBarResource(bad, keep));
    EXPECT_EQ(keep.ids, r.ids);
  }
  // The built-in strip holds the pin images.
  CToolBarImages library;
  library.LoadStandardStrips();
  EXPECT_EQ(library.FindImage(kPinnedImageCommand, nullptr), 0);
  EXPECT_EQ(library.FindImage(kUnpinnedImageCommand, nullptr), 0);
}

// Gives each test a new frame window to hold its bars. The frame is a member, so bars declared in
// a test body are destroyed before their parent.
class ToolBar2Test : public ::testing::Test {
 protected:
  void SetUp() override {
    TheToolBarImages().LoadStandardStrips();
    // Shows the frame without activating it, since a child bar counts as visible only when its
    // parent is.
    ShowWindow(frame.m_hWnd, SW_SHOWNA);
  }
  // The profile outlives a single test, so a layout or pin flag left behind would change what the
  // next test loads.
  void TearDown() override {
    AppWriteProfileString(kCustomToolBarsSection, "TopTools", "");
    AppWriteProfileInt("Settings", "Standard-pinned", 0);
  }

  FakeBar frame;
};

const int kDefaults[] = {57600, 57601, 0, 57635};

TEST_F(ToolBar2Test, ChangedLayoutIsSavedAndReadBack) {
  CToolBar2 bar(0, "Standard");
  ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 33000, 0));
  bool usedDefaults = false;
  TheToolBarImages().LoadBarLayout(bar, "TopTools", kDefaults, 4, "Standard", true, &usedDefaults);
  EXPECT_TRUE(usedDefaults);
  EXPECT_EQ(ControlCommands(bar), (std::vector<int>{57600, 57601, 0, 57635}));

  bar.AppendButtonRecord(23694, TBSTYLE_BUTTON);
  bar.UpdateButtonImages();
  bar.SaveLayout("TopTools");
  // Each id is written with a space after it, the last one too, and a separator is written as 0.
  EXPECT_EQ(AppGetProfileString(kCustomToolBarsSection, "TopTools", ""),
            "57600 57601 0 57635 23694 ");

  CToolBar2 again(0, "Standard");
  ASSERT_TRUE(again.CreateBar(frame.m_hWnd, WS_CHILD, 33001, 0));
  // Starts false before the load, and in the first load above the same flag starts false and must
  // become true, so together they show both outcomes.
  usedDefaults = false;
  TheToolBarImages().LoadBarLayout(again, "TopTools", kDefaults, 4, "Standard", true,
                                   &usedDefaults);
  EXPECT_FALSE(usedDefaults);
  EXPECT_EQ(ControlCommands(again), (std::vector<int>{57600, 57601, 0, 57635, 23694}));
}

// The bar's buttons painted into a picture, for the colours they show.
class PaintedBar : public CToolBar2 {
 public:
  PaintedBar() : CToolBar2(0, "Painted") {}
  // The colours inside the button's rectangle.
  std::vector<COLORREF> Colours(int index) {
    // Paints the buttons into a memory bitmap the size of the client area, not onto the screen.
    // The face colour is laid down first, so a pixel of another colour inside the button's
    // rectangle comes from the button's own painting.
    const RECT client = GetClientRect();
    HBITMAP bitmap = CreateDIBSection32(client.right, client.bottom, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    FillRect(dc, &client, face);
    DeleteObject(face);
    PaintButtons(dc);
    std::vector<COLORREF> colours;
    const RECT r = GetItemRect(index);
    for (LONG y = r.top; y < r.bottom; ++y)
      for (LONG x = r.left; x < r.right; ++x) colours.push_back(GetPixel(dc, x, y));
    // The old bitmap goes back before the deletions, because a bitmap still selected into a device
    // context cannot be deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
    return colours;
  }
};

TEST_F(ToolBar2Test, ADisabledButtonShowsItsImageAsAGreySilhouette) {
  PaintedBar bar;
  ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 33000, 0));
  const int ids[] = {175};
  // With a null entry name the bar takes the ids passed in, here a single button.
  TheToolBarImages().LoadBarLayout(bar, nullptr, ids, 1, "Painted", true, nullptr);
  ASSERT_EQ(bar.GetButtonCount(), 1);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF grey = GetSysColor(COLOR_BTNSHADOW);
  // Counts the pixels that are neither face nor shadow colour, which an image with colours of its
  // own must have and a grey silhouette must not.
  auto others = [&](const std::vector<COLORREF>& colours) {
    int count = 0;
    for (COLORREF c : colours) count += c != face && c != grey;
    return count;
  };
  EXPECT_GT(others(bar.Colours(0)), 10) << "the enabled image has colours of its own";
  TBBUTTON b{};
  ASSERT_TRUE(bar.GetButton(0, &b));
  // Clears only the enabled bit and keeps the button's other state bits.
  bar.SetButtonState(0, b.fsState & ~TBSTATE_ENABLED);
  const std::vector<COLORREF> disabled = bar.Colours(0);
  EXPECT_EQ(others(disabled), 0);
  // Without this check a button that painted nothing at all would also pass, since it too has no
  // other colours.
  EXPECT_GT(std::count(disabled.begin(), disabled.end(), grey), 10);
}

TEST_F(ToolBar2Test, SavedLayoutsAreTrimmedAndUnknownCommandsDropped) {
  struct Case {
    const char* saved;
    std::vector<int> shown;
  } cases[] = {
      {"57600 0 0 57601 ", {57600, 0, 0, 57601}},
      {"0 0 57600 57601 0 ", {57600, 57601}},
      {"57600 x 57601 ", {57600, 0, 57601}},   // no number: a separator
      {"57600 99999 57601 ", {57600, 57601}},  // a command the bar does not know
  };
  // Separators go only at the two ends: "0 0 57600 57601 0 " keeps 2 of its 5 entries, while
  // "57600 0 0 57601 " keeps all 4, the double separator inside included. The entry is written
  // before the load, which reads it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    AppWriteProfileString(kCustomToolBarsSection, "TopTools", c.saved);
    CToolBar2 bar(0, "Standard");
    ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD, 33000, 0));
    TheToolBarImages().LoadBarLayout(bar, "TopTools", kDefaults, 4, "Standard", true, nullptr);
    EXPECT_EQ(ControlCommands(bar), c.shown);
  }
}

// A layout stored by an older version may name a command by its older
// second id: it is read as the command's one id.
TEST_F(ToolBar2Test, SavedLayoutsReadOlderCommandIdsAsTheCurrentOnes) {
  AppWriteProfileString(kCustomToolBarsSection, "Older",
                        "23429 23428 105 200 23702 23060 24440 0 57600 ");
  int count = 0;
  // Reads the profile entry without a bar and sets the count, which the caller needs because 0 is
  // a valid entry and cannot mark the end. The two older ids 200 and 23702 both become 117, and
  // neither is dropped as a duplicate, so nine entries stay nine.
  const int* ids = CToolBar2::GetSavedLayout("Older", &count);
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(std::vector<int>(ids, ids + count),
            (std::vector<int>{103, 104, 31147, 117, 117, 306, 24441, 0, 57600}));
}

TEST_F(ToolBar2Test, PinningWritesTheSettingAndSwapsThePinImage) {
  CToolBar2 bar(0, "Standard");
  ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD, 33000, 0));
  bar.SetBarCommand(33000);
  // Must come before the load, which then adds the pin button after the layout's own buttons, as
  // the last one.
  bar.SetHasPinButton(true);
  TheToolBarImages().LoadBarLayout(bar, "TopTools", kDefaults, 4, "Standard", true, nullptr);
  TBBUTTON pin{};
  ASSERT_TRUE(bar.GetButton(bar.GetButtonCount() - 1, &pin));
  // The pin button's id is the bar's command plus 1000: 33000 + 1000 = 34000.
  EXPECT_EQ(pin.idCommand, 34000);
  // The two pin images are the last columns of the bar's strip, pinned at count - 2 and unpinned
  // at count - 1. Toggling changes only which of the two the button shows.
  EXPECT_EQ(pin.iBitmap, bar.GetImageCount() - 1);  // unpinned
  bar.TogglePin(true);
  EXPECT_TRUE(bar.IsPinned());
  EXPECT_EQ(AppGetProfileInt("Settings", "Standard-pinned", 0), 1);
  bar.GetButton(bar.GetButtonCount() - 1, &pin);
  EXPECT_EQ(pin.iBitmap, bar.GetImageCount() - 2);  // pinned
  bar.TogglePin(true);
  // The default passed here is 1 and the one above is 0, each the opposite of the expected value,
  // so a missing entry could not pass for a written one.
  EXPECT_EQ(AppGetProfileInt("Settings", "Standard-pinned", 1), 0);
  bar.GetButton(bar.GetButtonCount() - 1, &pin);
  EXPECT_EQ(pin.iBitmap, bar.GetImageCount() - 1);

  // The pin button is never saved (the separator before it is, and is
  // trimmed again when the layout is read), and the flag is read with the
  // name.
  bar.SaveLayout("TopTools");
  EXPECT_EQ(AppGetProfileString(kCustomToolBarsSection, "TopTools", ""), "57600 57601 0 57635 0 ");
  AppWriteProfileInt("Settings", "Standard-pinned", 1);
  CToolBar2 other(0, nullptr);
  // The profile key is built from the bar's name, so a bar created without one can pick up its pin
  // flag only here.
  other.SetBarName("Standard");
  EXPECT_TRUE(other.IsPinned());
}

TEST_F(ToolBar2Test, SlotsHoldControlsWithTheirOwnIdsOnTwoRows) {
  CToolBar2 bar(0, "Test Bar");
  ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, 33005, 0));
  // The id counters are shared by all bars and keep rising, so the test notes the next values and
  // compares with those instead of with fixed numbers.
  const int spinnerId = CToolBar2::PeekNextSpinnerId();
  const int dragId = CToolBar2::PeekNextValueDragId();
  EXPECT_GE(spinnerId, kFirstSpinnerId);
  EXPECT_GE(dragId, kFirstValueDragId);

  bar.AddButton(57600, 0, -1, false);
  bar.AddSeparator(12, 0, 0);
  CWnd* label = bar.AddLabel("Width:", 0, 7001);
  ASSERT_NE(label, nullptr);
  {
    // The label's slot holds its whole text.
    HDC dc = GetDC(bar.m_hWnd);
    HGDIOBJ old = SelectObject(dc, GetSharedUIFont());
    SIZE text{0, 0};
    GetTextExtentPoint32(dc, "Width:", 6, &text);
    // The shared font was selected to measure the text as the label shows it, and it leaves the
    // device context before that is released.
    SelectObject(dc, old);
    ReleaseDC(bar.m_hWnd, dc);
    const RECT r = label->GetRectInParent();
    EXPECT_GT(text.cx, 0);
    EXPECT_GE(r.right - r.left, text.cx);
  }
  CFloatEditBox width(EBF_SPINNER | EBF_VALUEDRAG | EBF_NONEGATIVE, 3);
  const int before = bar.GetButtonCount();
  const int slot = bar.AddEditBox(&width, WS_CHILD | WS_VISIBLE, 7002, 60, 0, nullptr, 0);
  EXPECT_EQ(slot, before);
  // One call adds three slots here, because the spinner and value drag flags each bring a control
  // with a slot of its own.
  EXPECT_EQ(bar.GetButtonCount(), before + 3);  // box, spinner, value drag
  TBBUTTON b{};
  bar.GetButton(slot, &b);
  // In a separator-style slot iBitmap holds the width, not an image number. With a 17-pixel scroll
  // bar the box slot is 60 + 17 - 2 + 10 = 85 pixels before scaling by the screen's DPI and 0.9.
  EXPECT_EQ(b.iBitmap, ScaleByScreenDPI(60 + GetSystemMetrics(SM_CXHSCROLL) - 2 + 10, 0.9f));
  EXPECT_EQ(b.idCommand, 7002);
  bar.GetButton(slot + 1, &b);
  EXPECT_EQ(b.idCommand, spinnerId);
  EXPECT_EQ(b.iBitmap, ScaleByScreenDPI(5, 0.9f));
  bar.GetButton(slot + 2, &b);
  EXPECT_EQ(b.idCommand, dragId);
  EXPECT_EQ(b.iBitmap, ScaleByScreenDPI(10, 0.9f));
  EXPECT_EQ(CToolBar2::PeekNextSpinnerId(), spinnerId + 1);
  EXPECT_EQ(CToolBar2::PeekNextValueDragId(), dragId + 1);
  ASSERT_NE(width.GetSpinControl(), nullptr);
  ASSERT_NE(width.GetValueDrag(), nullptr);
  EXPECT_EQ(width.GetValueDrag()->GetEditBox(), &width);
  EXPECT_EQ(GetDlgCtrlID(width.GetValueDrag()->m_hWnd), dragId);
  float v = 2.5f;
  width.SetValue(&v);

  // A spinner step spins its box.
  SendMessage(width.GetSpinControl()->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessage(width.GetSpinControl()->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // SendMessage returns after the control has handled the click, so the text can be read at once.
  // The press at (2, 2) counts up by one: 2.5 becomes 3.5.
  EXPECT_EQ(width.GetWindowText(), "3.5");

  // What is added from here on goes to the second row.
  bar.AddRowBreak();
  CComboBox combo;
  ASSERT_EQ(bar.AddComboBox(&combo, CBS_DROPDOWNLIST, 7003, 90, 200, 0, 0, nullptr), &combo);
  combo.AddString("Round");
  combo.AddString("Square");
  combo.SetCurSel(0);
  CBarBitmap bitmap;
  ASSERT_EQ(bar.AddBitmap(&bitmap, 7010, 15, 0, 0), &bitmap);
  bar.AddButton(57635, 1, -1, false);
  bar.UpdateButtonImages();
  bar.AutoSize();

  // Two rows: the combo sits below the edit box.
  RECT boxRect = width.GetRectInParent();
  RECT comboRect = combo.GetRectInParent();
  // Both rectangles are in the parent's coordinates, so their tops can be compared directly.
  EXPECT_GT(comboRect.top, boxRect.top);
  EXPECT_GE(bar.GetClientRect().bottom, 2 * bar.GetButtonSize().cy);

  BITMAP icon{};
  ASSERT_TRUE(GetObject(bitmap.GetBitmap(), sizeof icon, &icon));
  EXPECT_EQ(icon.bmWidth, 16);

  // Slots are not part of a saved layout.
  bar.SaveLayout("TopTools");
  EXPECT_EQ(AppGetProfileString(kCustomToolBarsSection, "TopTools", ""), "57600 0 0 0 57635 ");

  // What the bar looks like, for the record.
  MoveWindow(frame.m_hWnd, 0, 0, 500, 80, TRUE);
  RedrawWindow(frame.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const std::string shot = (std::filesystem::temp_directory_path() / "toolbar2-two-rows.png").string();
  ASSERT_TRUE(SaveWindowImage(bar.m_hWnd, shot.c_str()));
  EXPECT_GT(std::filesystem::file_size(shot), 100u);
  width.SetValueDrag(nullptr);
}

TEST_F(ToolBar2Test, BoxAndBarMayGoInEitherOrder) {
  // Declared outside the block, so the box is still alive when the bar and the controls it made
  // for the box are destroyed.
  CFloatEditBox outliving(EBF_SPINNER | EBF_VALUEDRAG, 3);
  {
    CToolBar2 bar(0, "Short");
    ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD, 33006, 0));
    bar.AddEditBox(&outliving, WS_CHILD | WS_VISIBLE, 7004, 60, 0, nullptr, 0);
    ASSERT_NE(outliving.GetSpinControl(), nullptr);
  }
  EXPECT_EQ(outliving.GetSpinControl(), nullptr);
  EXPECT_EQ(outliving.GetValueDrag(), nullptr);
  // With the spinner gone this call has nothing to act on; the test only needs it to return.
  outliving.ApplySpinRange();

  CToolBar2 bar(0, "Long");
  ASSERT_TRUE(bar.CreateBar(frame.m_hWnd, WS_CHILD, 33007, 0));
  CValueDragCtrl* drag = nullptr;
  {
    CFloatEditBox shortLived(EBF_VALUEDRAG, 3);
    bar.AddEditBox(&shortLived, WS_CHILD | WS_VISIBLE, 7005, 60, 0, nullptr, 0);
    // The pointer stays usable after the box is destroyed, because the control belongs to the bar.
    // What must be cleared is the control's link back to the box.
    drag = shortLived.GetValueDrag();
    ASSERT_NE(drag, nullptr);
  }
  EXPECT_EQ(drag->GetEditBox(), nullptr);
  // A press and release on the control of a box that is gone still works.
  SendMessage(drag->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessage(drag->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  // The layout must also cope with the slot whose box no longer exists.
  bar.AutoSize();
}

// The difference of a cell at twice the ratio, each 2 x 2 block averaged,
// from the 1x cell moved dx pixels: the mean of the colour differences.
double RatioTwoDifference(const IconImage& sharp, const std::vector<std::uint32_t>& plain,
                          int width, int height, int dx) {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < height; ++y) {
    // Leaves out the first and last columns, so that x + dx stays inside the row for a shift of
    // one pixel: at width 16, x ends at 14 and reads column 15.
    for (int x = 1; x + 1 < width; ++x) {
      // Shifts of 0, 8 and 16 pick the three colour bytes; the top byte is not compared.
      for (int shift = 0; shift < 24; shift += 8) {
        int block = 0;
        // k / 2 is the row and k % 2 the column inside the block, so 0 to 3 visit its four pixels.
        // Their sum divided by 4 is the block's mean, in whole numbers: 101 gives 25.
        for (int k = 0; k < 4; ++k)
          block += (sharp.pixels[static_cast<std::size_t>(2 * y + k / 2) * sharp.width + 2 * x + k % 2] >>
                    shift) & 0xFF;
        const int one = (plain[static_cast<std::size_t>(y) * width + x + dx] >> shift) & 0xFF;
        sum += std::abs(block / 4 - one);
        ++count;
      }
    }
  }
  return sum / count;
}

TEST_F(ToolBar2Test, ACellAtTwiceTheRatioHoldsTheCellsPictureWhereTheCellHasIt) {
  const CToolBarImages& library = TheToolBarImages();
  const int width = CToolBarImages::kColumnWidth, height = library.GetStripHeight();
  HBITMAP bitmap = CreateDIBSection32(width, height, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // A picture of the desktop theme and one of the program's own SVGs.
  for (int command : {175, 57601}) {
    SCOPED_TRACE(command);
    library.DrawImage(dc, 0, 0, command, false);
    const std::vector<std::uint32_t> plain = ReadDcPixels(dc, 0, 0, width, height);
    const IconImage sharp = library.SharpCell(dc, 0, 0, command, 2.0);
    ASSERT_EQ(sharp.width, 2 * width);
    ASSERT_EQ(sharp.height, 2 * height);
    const double here = RatioTwoDifference(sharp, plain, width, height, 0);
    EXPECT_LT(here, 12.0);
    // A small difference alone could come from a flat or faint picture. Moving the plain cell by
    // one pixel must more than double it, say from 5 to above 10, which shows that the sharp
    // picture sits in the same place.
    EXPECT_LT(here * 2, RatioTwoDifference(sharp, plain, width, height, 1)) << "in its place";
    // At a ratio of 1 there is no sharper picture to give, and the result is empty, just as it is
    // for a command without a picture.
    EXPECT_TRUE(library.SharpCell(dc, 0, 0, command, 1.0).pixels.empty());
  }
  EXPECT_TRUE(library.SharpCell(dc, 0, 0, 1, 2.0).pixels.empty()) << "no picture";
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

}  // namespace
