// The vinyl colour box and the colour strip: a box without a palette draws
// and fills nothing, an unknown colour selects nothing, show codes gives
// the code file's base name; the strip keeps at most 50 distinct colours
// and beeps on a repeat only when asked.
#include <gtest/gtest.h>

#include "bitmaps/palettes/ColorPalette.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/Window.h"
#include "tests/support/TestParentWindow.h"
#include "ui/colour/VinylColorComboBox.h"
#include "ui/colour/VizColorPickCtrl.h"

namespace {

// Drives the vinyl combo box in a real parent window and the colour strip with no window at all.
// ProbeBox republishes DrawItem so that a test can hand it a DRAWITEMSTRUCT of its own and then
// look at the pixels or at GetItemText. The fixture fills a two-colour palette but does not attach
// it; a test that needs colours calls SetPalette first and FillFromPalette after it.
class ProbeBox : public CVinylColorComboBox {
 public:
  using CVinylColorComboBox::DrawItem;
};

CColor6 Named(const char* name, const char* code, COLORREF c) { return CColor6(name, code, c); }

class VinylBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parent = MakeTestParentWindow();
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                           RECT{0, 0, 200, 24}, parent, 77));
    // The two codes differ in separator and extension on purpose: a backslash with .pal here, a
    // slash with .txt below. Both must reduce to the bare name, ORA-12 and BLU-7.
    palette.Append(Named("Orange", "3M\\ORA-12.pal", RGB(255, 128, 0)));
    palette.Append(Named("Blue", "vinyl/BLU-7.txt", RGB(0, 0, 255)));
  }
  void TearDown() override {
    // The child goes first, because destroying the parent would take the box's window with it.
    box.DestroyWindow();
    DestroyWindow(parent);
  }
  // Draws item i into a white 100 x 22 bitmap; answers whether any pixel
  // changed.
  bool DrawChangesPixels(int i) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(100, 22, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const RECT all{0, 0, 100, 22};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &all, white);
    DeleteObject(white);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.itemID = static_cast<UINT>(i);
    item.itemAction = ODA_DRAWENTIRE;
    item.hDC = dc;
    item.rcItem = all;
    box.DrawItem(&item);
    // The scan stops at the first pixel that is not white, so an item painted in pure white would
    // count as not drawn.
    bool changed = false;
    for (int y = 0; y < 22 && !changed; ++y)
      for (int x = 0; x < 100 && !changed; ++x) changed = GetPixel(dc, x, y) != RGB(255, 255, 255);
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back in first.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return changed;
  }

  HWND parent = nullptr;
  ProbeBox box;
  CColorPalette palette;
};

TEST_F(VinylBoxTest, WithoutAPaletteNothingIsDrawnOrFilled) {
  box.AddString("kept");
  box.FillFromPalette(0);
  // The entry added by hand survives, so filling without a palette does not even clear the list.
  EXPECT_EQ(box.GetCount(), 1);
  EXPECT_FALSE(DrawChangesPixels(0));
  box.SetPalette(&palette);
  box.FillFromPalette(1);
  // Two, not three: filling replaces "kept" with one entry per palette colour, and the argument 1
  // becomes the selection.
  EXPECT_EQ(box.GetCount(), 2);
  EXPECT_EQ(box.GetLBText(0), "color");
  EXPECT_EQ(box.GetCurSel(), 1);
  EXPECT_TRUE(DrawChangesPixels(1));
  // An index beyond the palette draws nothing.
  EXPECT_FALSE(DrawChangesPixels(5));
}

TEST_F(VinylBoxTest, SelectColorFindsOnlyColoursThePaletteHolds) {
  box.SetPalette(&palette);
  box.FillFromPalette(0);
  const CColor6 blue = palette.GetColor(1);
  box.SelectColor(&blue);
  EXPECT_EQ(box.GetCurSel(), 1);
  const CColor6 unknown = Named("Teal", "", RGB(0, 128, 128));
  box.SelectColor(&unknown);
  EXPECT_EQ(box.GetCurSel(), -1);
  // Blue is selected again so that the -1 below must come from the null call and not from the
  // unknown colour before it.
  box.SelectColor(&blue);
  box.SelectColor(nullptr);
  EXPECT_EQ(box.GetCurSel(), -1);
}

TEST_F(VinylBoxTest, ShowCodesAddsTheCodeFilesBaseName) {
  box.SetPalette(&palette);
  box.FillFromPalette(0);
  // GetItemText is read after a draw, here and in the loop below, so each expected text belongs to
  // the item just drawn.
  DrawChangesPixels(0);
  EXPECT_EQ(box.GetItemText(), " Orange");
  box.ShowCodes();
  struct Case {
    int item;
    const char* text;
  } cases[] = {{0, " Orange\tORA-12"}, {1, " Blue\tBLU-7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DrawChangesPixels(c.item);
    EXPECT_EQ(box.GetItemText(), c.text);
  }
}

TEST(VizColorPickCtrlTest, TheStripKeepsFiftyDistinctColoursAndBeepsOnlyWhenAsked) {
  CVizColorPickCtrl strip;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(strip.AddColor(RGB(i, 0, 0), false));
  // This colour is not among the fifty reds 0 to 49, so the refusal comes from the limit and not
  // from a repeat.
  EXPECT_FALSE(strip.AddColor(RGB(0, 0, 99), false));
  EXPECT_EQ(strip.GetCount(), 50);
  EXPECT_FALSE(strip.HasColor(RGB(0, 0, 99)));
  CVizColorPickCtrl small;
  small.AddColor(RGB(1, 2, 3), true);
  // The test compares against this starting count, since earlier code may already have beeped.
  const unsigned beeps = GetMessageBeepCount();
  EXPECT_FALSE(small.AddColor(RGB(1, 2, 3), false));
  EXPECT_EQ(GetMessageBeepCount(), beeps);
  EXPECT_FALSE(small.AddColor(RGB(1, 2, 3), true));
  EXPECT_EQ(GetMessageBeepCount(), beeps + 1);
  // Swatches share the width; the last one reaches 5 pixels further.
  small.AddColor(RGB(9, 9, 9), false);
  // Two colours in 100 pixels get 50 each: the first ends at 48, two short of its neighbour's left
  // edge, and the last ends at 100 + 5.
  EXPECT_EQ(small.SwatchRect(0, 100, 10).right, 48);
  EXPECT_EQ(small.SwatchRect(1, 100, 10).left, 50);
  EXPECT_EQ(small.SwatchRect(1, 100, 10).right, 105);
}

}  // namespace
