// The palette list box and its navigation window driven as the user drives
// them: Shift presses select a range, right-button drags move one colour or
// the whole range in the palette (and report it to the parent), the keys
// "t" and "b" move the range to either end, and the navigation window
// paints the palette compressed to its height.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bitmaps/palettes/ColorPalette.h"
#include "platform/framework/Wnd.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPaint.h"
#include "ui/colour/ColorPaletteListBox.h"
#include "ui/colour/ColorPaletteNavWnd.h"

namespace {

// A top-level window that counts the list's change reports.
class Parent : public CWnd {
 public:
  Parent() {
    EXPECT_TRUE(CreateEx(0, nullptr, "Parent", WS_POPUP, RECT{0, 0, 300, 400}, nullptr, 0));
  }
  int reports = 0;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg == CColorPaletteListBox::kChangedMessage) ++reports;
    return CWnd::WindowProc(msg, wParam, lParam);
  }
};

class PaletteListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"A", "B", "C", "D", "E"})
      palette_.Append(CColor6(name, "", RGB(name[0], 0, 0)));
    ASSERT_TRUE(list_.CreateList(RECT{0, 0, 200, 5 * 40 + 20}, parent_.m_hWnd, 300));
    list_.SetPalette(&palette_);
    list_.SetDragSwitch(&drag_);
    list_.SetChangedFlag(&changed_);
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override { list_.DestroyWindow(); }

  POINT Centre(int item) {
    RECT r{};
    EXPECT_TRUE(list_.GetItemRect(item, &r)) << item;
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Mouse(UINT msg, WPARAM keys, int item) {
    const POINT p = Centre(item);
    list_.SendMessage(msg, keys, MAKELPARAM(p.x, p.y));
  }
  // A right-button drag from item to item, over each item between.
  void RightDrag(int from, int to, WPARAM extra = 0) {
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON | extra, from);
    const int step = to > from ? 1 : -1;
    for (int i = from + step; from != to; i += step) {
      Mouse(WM_MOUSEMOVE, MK_RBUTTON, i);
      if (i == to) break;
    }
    Mouse(WM_RBUTTONUP, extra, to);
  }
  std::string Names() {
    std::string all;
    for (int i = 0; i < palette_.GetCount(); ++i) all += palette_.GetColorName(i);
    return all;
  }

  Parent parent_;
  CColorPalette palette_;
  CColorPaletteListBox list_;
  int drag_ = 1;
  int changed_ = 0;
};

TEST_F(PaletteListTest, ItemsFollowThePaletteAndShiftPressesMakeARange) {
  EXPECT_EQ(list_.GetCount(), 5);
  EXPECT_EQ(list_.GetItemHeight(), CColorPaletteListBox::kItemHeight);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 1);
  EXPECT_EQ(list_.GetAnchor(), 1);
  EXPECT_FALSE(list_.HasRange());
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 3);
  EXPECT_EQ(list_.GetRangeFirst(), 1);
  EXPECT_EQ(list_.GetRangeLast(), 3);
  EXPECT_EQ(list_.GetCurSel(), 3);
  // Shift with a press beside all items clears the range and the anchor.
  list_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(100, 5 * 40 + 10));
  EXPECT_FALSE(list_.HasRange());
  EXPECT_EQ(list_.GetAnchor(), -1);
  // An empty palette gives an empty list.
  CColorPalette empty;
  list_.SetPalette(&empty);
  EXPECT_EQ(list_.GetCount(), 0);
}

TEST_F(PaletteListTest, ARightDragMovesOneColourAndReportsIt) {
  RightDrag(1, 2);
  EXPECT_EQ(Names(), "ACBDE");
  EXPECT_EQ(changed_, 1);
  EXPECT_GE(parent_.reports, 1);
  // Onto the last item: appended at the end.
  RightDrag(0, 4);
  EXPECT_EQ(Names(), "CBDEA");
  // With the owner's switch off the drag moves nothing.
  drag_ = 0;
  changed_ = 0;
  RightDrag(0, 3);
  EXPECT_EQ(Names(), "CBDEA");
  EXPECT_EQ(changed_, 0);
}

// A selected range moves as a whole, its anchor landing on the target; a
// move that would take it past either end changes nothing.
TEST_F(PaletteListTest, RangeMovesKeepInsideThePalette) {
  struct Case {
    int first, last, press, target;
    const char* after;
  } cases[] = {
      {1, 2, 1, 2, "ADBCE"},  // down one
      {1, 2, 2, 4, "ADEBC"},  // the pressed item lands on the last
      {2, 3, 2, 1, "ACDBE"},  // up one
      {1, 3, 1, 2, "AEBCD"},  // three colours down one
      {0, 1, 1, 0, "ABCDE"},  // past the top: nothing
      {3, 4, 3, 4, "ABCDE"},  // past the bottom: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last << " to " << c.target);
    palette_.Clear();
    for (const char* name : {"A", "B", "C", "D", "E"})
      palette_.Append(CColor6(name, "", RGB(name[0], 0, 0)));
    list_.SetPalette(&palette_);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, c.first);
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, c.last);
    // The right press keeps the range and makes the pressed item the anchor.
    Mouse(WM_RBUTTONDOWN, MK_RBUTTON, c.press);
    ASSERT_TRUE(list_.HasRange());
    Mouse(WM_MOUSEMOVE, MK_RBUTTON, c.target);
    EXPECT_EQ(Names(), c.after);
    Mouse(WM_RBUTTONUP, 0, c.target);
    EXPECT_FALSE(list_.HasRange());
  }
}

TEST_F(PaletteListTest, KeysMoveTheRangeToEitherEndOnlyWithARangeAndTheSwitch) {
  list_.SendMessage(WM_CHAR, 't', 0);
  EXPECT_EQ(Names(), "ABCDE");
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON, 2);
  Mouse(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 3);
  drag_ = 0;
  list_.SendMessage(WM_CHAR, 'b', 0);
  EXPECT_EQ(Names(), "ABCDE");
  drag_ = 1;
  list_.SendMessage(WM_CHAR, 't', 0);
  EXPECT_EQ(Names(), "CDABE");
  EXPECT_EQ(list_.GetRangeFirst(), 0);
  list_.SendMessage(WM_CHAR, 'b', 0);
  EXPECT_EQ(Names(), "ABECD");
  EXPECT_EQ(list_.GetRangeLast(), 4);
}

// Every pixel row of the navigation window as 0xRRGGBB.
std::vector<DWORD> Rows(CColorPaletteNavWnd& nav) {
  nav.PaintRows();
  std::vector<DWORD> rows;
  CDIBRenderSurface& s = nav.GetSurface();
  for (int y = 0; y < s.GetHeight(); ++y) {
    const DWORD first = s.GetBitsInt()[y * s.GetWidth()] & 0xFFFFFF;
    for (int x = 1; x < s.GetWidth(); ++x)
      EXPECT_EQ(s.GetBitsInt()[y * s.GetWidth() + x] & 0xFFFFFF, first) << y;
    rows.push_back(first);
  }
  return rows;
}

TEST(PaletteNavTest, RowsShowThePaletteCompressedWithTheMarkerRowBlack) {
  Parent parent;
  CColorPaletteNavWnd nav;
  ASSERT_TRUE(nav.CreateNav(RECT{0, 0, 4, 6}, parent.m_hWnd, nullptr));
  nav.SendMessage(WM_SIZE, 0, MAKELPARAM(4, 6));
  CColorPalette palette;
  palette.Append(CColor6("R", "", RGB(255, 0, 0)));
  palette.Append(CColor6("G", "", RGB(0, 255, 0)));
  palette.Append(CColor6("B", "", RGB(0, 0, 255)));
  nav.SetPalette(&palette);
  // Half a colour per row: two rows each; row 1 is the marker's black.
  const std::vector<DWORD> want{0xFF0000, 0x000000, 0x00FF00, 0x00FF00, 0x0000FF, 0x0000FF};
  EXPECT_EQ(Rows(nav), want);
  EXPECT_FLOAT_EQ(nav.GetScale(), 0.5f);
  // An empty palette: every row black.
  CColorPalette empty;
  nav.SetPalette(&empty);
  EXPECT_EQ(Rows(nav), std::vector<DWORD>(6, 0));
  nav.DestroyWindow();
}

}  // namespace
