// The stroke-width list: widths in any order listed ascending, entries
// drawn and measured at half their width when the stroke lies behind the
// fill, and the wheel stepping the typed width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Units.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"
#include "services/settings/GlobalSettings.h"
#include "tests/support/ScopedGlobal.h"
#include "tests/support/TestParentWindow.h"
#include "ui/controls/StrokeWidthComboBox.h"

namespace {

class StrokeWidthComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The display units are global and the expected texts come from FormatLengthWithUnit, so
    // inches are set before the box exists. TearDown sets millimetres again for whatever runs
    // next.
    SetDisplayUnits(kUnitsInches);
    parent = MakeTestParentWindow();
    ASSERT_TRUE(
        box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS,
                   RECT{0, 0, 200, 24}, parent, 10053));
  }
  void TearDown() override {
    box.DestroyWindow();
    DestroyWindow(parent);
    SetDisplayUnits(kUnitsMillimetres);
  }
  // The rows of the entry's bar drawn into a white 200 x 40 picture: the
  // black pixels of the column at x 150.
  int BarRows(int index) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(200, 40, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(index);
    item.itemAction = ODA_DRAWENTIRE;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 200, 40};
    box.DrawItem(&item);
    int rows = 0;
    for (int y = 0; y < 40; ++y) rows += GetPixel(dc, 150, y) == RGB(0, 0, 0);
    // GDI does not delete a bitmap that is still selected into a context, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return rows;
  }

  HWND parent = nullptr;
  // The second argument is the wheel's step: the wheel test goes from 0.1 to 0.12 and back with
  // it.
  CStrokeWidthComboBox box{nullptr, 0.02f};
};

TEST_F(StrokeWidthComboBoxTest, WidthsInAnyOrderAreListedAscending) {
  std::vector<float> widths{0.25f, 0.01f, 0.1f};
  // FillList sorts the caller's own vector as well as the list. {0.25, 0.01, 0.1} comes back as
  // {0.01, 0.1, 0.25}, which is why one index serves both widths and rows below.
  box.FillList(widths);
  ASSERT_EQ(box.GetCount(), 3);
  EXPECT_EQ(widths, (std::vector<float>{0.01f, 0.1f, 0.25f}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(box.GetLBText(i), FormatLengthWithUnit(widths[i], -1, true));
}

TEST_F(StrokeWidthComboBoxTest, AStrokeBehindTheFillDrawsAndMeasuresHalfTheWidth) {
  std::vector<float> widths{0.1f, 0.05f};
  box.FillList(widths);
  // The rows are ascending although the widths were given the other way round: 0.05 is row 0 and
  // 0.1 is row 1.
  const std::string tenth = box.GetLBText(1), twentieth = box.GetLBText(0);
  int behind = 0, front = 0, half = 0;
  {
    // The braces keep the setting to this half of the test, so the size computed, the bar drawn
    // and the height measured all belong to the same value of it.
    ScopedGlobal on(Globals.StrokeBehind, 1);
    behind = CStrokeWidthComboBox::EntryPixels(tenth);
    EXPECT_EQ(BarRows(1), behind);
    MEASUREITEMSTRUCT item{};
    item.itemID = 1;
    box.MeasureItem(&item);
    // A row has to be at least 4 pixels higher than the bar it holds.
    EXPECT_GE(static_cast<int>(item.itemHeight), behind + 4);
  }
  {
    ScopedGlobal off(Globals.StrokeBehind, 0);
    front = CStrokeWidthComboBox::EntryPixels(tenth);
    half = CStrokeWidthComboBox::EntryPixels(twentieth);
    EXPECT_EQ(BarRows(1), front);
  }
  // Half of 0.1 is 0.05, so the wide stroke behind the fill must come out as high as the 0.05
  // stroke in front of it.
  EXPECT_EQ(behind, half);
  EXPECT_GT(front, behind);
}

TEST_F(StrokeWidthComboBoxTest, TheWheelStepsTheTypedWidth) {
  box.SetWindowText(FormatLengthWithUnit(0.1, -1, true));
  // The wheel's movement is the high word of wParam, and 120 is one notch forward: 0.1 + 0.02 =
  // 0.12.
  box.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(box.GetWindowText(), FormatLengthWithUnit(0.12, -1, true));
  // As a WORD, -120 is 0xFF88, so the control has to read the high word as a signed number to step
  // back down.
  box.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(box.GetWindowText(), FormatLengthWithUnit(0.1, -1, true));
  EXPECT_EQ(box.SendMessage(RegisterWindowMessage("KV7_WM_IS_EDIT_BOX"), 0, 0), 1);
}

}  // namespace
