// Text notes: the split of a note text into title, field names and body,
// the "%lm%" block, the paragraph rows and the collapse rule; and the
// classic drawing checked on the pixels of a window-sized bitmap.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "text/TextNote.h"
#include "text/TextNoteDrawing.h"

namespace {

TEST(TextNoteTest, TheTextSplitsIntoTitleFieldsAndBody) {
  // The values only matter to the "%lm%" case, where they come back as body lines: 'B', 41, and
  // 20.5 written with two decimals as "20.50 w".
  const TextNoteLEDInfo led{'B', 41, 20.5f};
  struct Case {
    const char* text;
    const char* shownTitle;
    bool fields;
    const char* names;
    // Where a title is present, the names and the body end in a line break, added if the text has
    // none: "Hang at 8 ft" gains one, "5 in\r\n" keeps its single one. Without a title both come
    // back as written.
    const char* body;
  } cases[] = {
      {"Just a note", "Text Note", false, "", "Just a note"},
      {"Shop|TITLE|Hang at 8 ft", "Shop", false, "", "Hang at 8 ft\r\n"},
      {"Job|TITLE|Colour\r\nDepth|FIELDS|Red\r\n5 in\r\n", "Job", true, "Colour\r\nDepth\r\n",
       "Red\r\n5 in\r\n"},
      {"Colour|FIELDS|Red", "Text Note", true, "Colour", "Red"},
      // The LED block is expanded before parsing and supplies the fields.
      {"LEDs|TITLE|%lm%", "LEDs", true, "Letter\r\nModules\r\nPower\r\n", "B\r\n41\r\n20.50 w\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CTextNote note;
    note.Text = c.text;
    // Set before GetParts, since the block is expanded from the note's own LED values.
    note.LEDInfo = led;
    const TextNoteParts parts = note.GetParts();
    EXPECT_EQ(note.GetShownTitle(), c.shownTitle);
    EXPECT_EQ(parts.fields, c.fields);
    EXPECT_EQ(parts.names, c.names);
    EXPECT_EQ(parts.body, c.body);
    // Composing the parts and splitting again gives the same parts.
    const TextNoteParts again = ParseTextNote(ComposeTextNote(parts), led);
    EXPECT_EQ(again.title, parts.title);
    EXPECT_EQ(again.names, parts.names);
    EXPECT_EQ(again.body, parts.body);
  }
}

TEST(TextNoteTest, ParagraphRowsAndCollapse) {
  CTextNote note;
  // Three names against two values, so the LEDs row ends right after its backslash and space.
  note.Text = "Job|TITLE|Colour\r\nDepth\r\nLEDs|FIELDS|Red\r\n5 in";
  // Rows up to the longer column, a missing value empty.
  EXPECT_EQ(note.GetParagraphText(), "Job\n\nColour\\ Red\nDepth\\ 5 in\nLEDs\\ \n ");
  EXPECT_TRUE(note.SetCollapsed(true));
  EXPECT_TRUE(note.IsCollapsed());
  EXPECT_EQ(note.GetParagraphText(), "Job ");
  EXPECT_TRUE(note.SetCollapsed(false));
  EXPECT_FALSE(note.IsCollapsed());

  // Without a title a note cannot collapse, whatever its flags say.
  note.Text = "Colour|FIELDS|Red";
  // The result tells whether the state was taken: true above for both collapsing and expanding,
  // false here, with the flag left clear.
  EXPECT_FALSE(note.SetCollapsed(true));
  EXPECT_FALSE(note.Flags & TN_COLLAPSED);
  // Forced on by hand, to show that IsCollapsed and GetParagraphText look at the title too and not
  // at the flag alone.
  note.Flags |= TN_COLLAPSED;
  EXPECT_FALSE(note.IsCollapsed());
  EXPECT_EQ(note.GetParagraphText(), "Text Note\n\nColour\\ Red\n ");
}

TEST(TextNoteTest, SizesNeverFallToZeroOrDivideByAnEmptyPage) {
  struct Case {
    float fraction;
    // When false, the fraction is only recorded and the size stays as it was.
    bool apply;
    float pageHeight;
    float before;
    // Fraction times page height: 0.02 of 10 gives 0.2. A zero fraction or page height leaves the
    // 5 alone, while -0.5 of 10 gives -5, which is replaced by 1.
    float after;
  } cases[] = {
      {0.02f, true, 10, 5, 0.2f}, {0.02f, false, 10, 5, 5}, {0, true, 10, 5, 5},
      {0.02f, true, 0, 5, 5},     {-0.5f, true, 10, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fraction << " of " << c.pageHeight);
    CTextNote note;
    float size = c.before;
    note.SetSizePercent(c.fraction, c.apply, c.pageHeight, size);
    EXPECT_FLOAT_EQ(note.Percent, c.fraction);
    EXPECT_FLOAT_EQ(size, c.after);
  }
  EXPECT_EQ(TextNoteSize(0), 1.0f);
  EXPECT_EQ(TextNoteSize(-2), 1.0f);
  EXPECT_EQ(TextNoteSize(0.3f), 0.3f);
}

// The colon goes in before a line break, so a last line without one gets none, and neither does an
// empty line. The 6000 letters show the result being cut at 4999 characters.
TEST(TextNoteTest, FieldNamesEndWithAColonOnEveryLine) {
  EXPECT_EQ(TextNoteNameColumn("Colour\r\nDepth\r\n"), "Colour:\r\nDepth:\r\n");
  EXPECT_EQ(TextNoteNameColumn("Colour\r\nDepth"), "Colour:\r\nDepth");
  EXPECT_EQ(TextNoteNameColumn("A\r\n\r\n"), "A:\r\n\r\n");
  EXPECT_EQ(TextNoteNameColumn(std::string(6000, 'x')).size(), 4999u);
}

TEST(TextNoteTest, TheArrowBoxFollowsTheBandHeightUpToTwentyFive) {
  for (const int h : {10, 20, 25, 26, 40}) {
    SCOPED_TRACE(h);
    const RECT box = TextNoteArrowBox(RECT{100, 50, 300, 50 + h});
    // Two pixels are left free above and below, so a band of 10 gives a side of 6. At 25 the side
    // reaches 21 and stays there; in a higher band the box keeps to the top, not the middle.
    const int side = h <= 25 ? h - 4 : 21;
    EXPECT_EQ(box.right - box.left, side);
    EXPECT_EQ(box.bottom - box.top, side);
    EXPECT_EQ(box.right, 298);
    EXPECT_EQ(box.top, 52);
  }
}

// A white bitmap of the size with a device context on it.
class NoteCanvas {
 public:
  NoteCanvas(int width, int height) : width_(width) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = CreateDIBSection32(width, height, reinterpret_cast<void**>(&bits_));
    old_ = SelectObject(dc_, bitmap_);
    const RECT all{0, 0, width, height};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    // Gives every pixel a known colour, so that a later white reading means nothing was painted
    // there.
    FillRect(dc_, &all, white);
    DeleteObject(white);
  }
  ~NoteCanvas() {
    // The bitmap has to be out of the context before it is deleted, so the old one is selected
    // back first.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  COLORREF At(int x, int y) const {
    // Four bytes to a pixel, stored blue, green, red, with rows following one another without
    // padding: on a canvas 300 wide, (30, 156) starts at byte (156 * 300 + 30) * 4 = 187320. The
    // point must lie inside the bitmap, as nothing checks it.
    const unsigned char* p = bits_ + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return RGB(p[2], p[1], p[0]);
  }

 private:
  int width_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  // The bitmap's own pixel memory, valid only until the bitmap is deleted.
  unsigned char* bits_ = nullptr;
};

CTextNote DrawnNote(const char* text) {
  CTextNote note("");
  note.Text = text;
  note.DeviceFontHeight = 14;
  return note;
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSilver = RGB(192, 192, 192);

TEST(TextNoteTest, AClassicNoteDrawsItsBandArrowAndBackground) {
  const RECT r{20, 20, 240, 160};
  struct Case {
    const char* what;
    bool collapsed;
    bool solid;
    COLORREF inside;  // a point of the box below the band
  } cases[] = {
      {"expanded", false, true, kSilver},
      {"collapsed", true, true, kWhite},
      {"dragged", false, false, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new canvas for each case, so no pixels of the case before are left to be read.
    NoteCanvas canvas(300, 200);
    CTextNote note = DrawnNote("Job|TITLE|Colour\r\nDepth|FIELDS|Red\r\n5 in");
    note.SetCollapsed(c.collapsed);
    DrawTextNote(canvas.dc(), note, r, c.solid);
    // The point (30, 156), near the bottom of the box: silver only when the expanded note's
    // background is filled. A collapsed note leaves it untouched.
    EXPECT_EQ(canvas.At(r.left + 10, r.bottom - 4), c.inside);
    if (!c.solid) continue;
    // DrawTextNote stores the band and arrow rectangles in the note, so they can be read only
    // after drawing.
    const RECT band = note.TitleRect;
    const int h = band.bottom - band.top;
    ASSERT_GT(h, 0);
    EXPECT_EQ(band.left, r.left);
    EXPECT_EQ(band.right, r.right);
    EXPECT_EQ(canvas.At(band.left + 1, band.bottom - 2), kTextNoteBandColor);
    // The arrow: a collapsed note's points down (its top row grey from
    // edge to edge), an expanded one's up (its bottom row).
    const RECT box = note.ToggleRect;
    EXPECT_EQ(box.right - box.left, h <= 25 ? h - 4 : 21);
    const int topRow = box.top + 1;
    const int bottomRow = box.bottom - 1;
    // Both samples sit one pixel in from the box's left edge, where the arrow's wide row reaches
    // but its tip does not; the row at the tip therefore shows the band colour.
    const COLORREF top = canvas.At(box.left + 1, topRow);
    const COLORREF bottom = canvas.At(box.left + 1, bottomRow);
    EXPECT_EQ(c.collapsed ? top : bottom, kTextNoteArrowColor);
    EXPECT_EQ(c.collapsed ? bottom : top, kTextNoteBandColor);
  }
}

TEST(TextNoteTest, TheFieldColumnsAreMeasuredSideBySideBelowTheBand) {
  // A tiny canvas is enough, because the layout is only measured here and no pixel is read.
  NoteCanvas canvas(10, 10);
  CTextNote note = DrawnNote("Job|TITLE|Colour\r\nDepth|FIELDS|Red\r\n5 in");
  HFONT font = CreateTextNoteFont(note, 14);
  // Text is measured with the font selected in the context, so this comes before the layout; the
  // old font is put back before this one is deleted.
  HGDIOBJ old = SelectObject(canvas.dc(), font);
  TextNoteBoxLayout layout;
  const RECT box = LayoutTextNoteBox(canvas.dc(), note, 1, nullptr, layout);
  EXPECT_TRUE(layout.fields);
  EXPECT_GT(layout.bandHeight, 0);
  EXPECT_EQ(layout.names.top, layout.bandHeight);
  EXPECT_EQ(layout.values.top, layout.bandHeight);
  EXPECT_GT(layout.values.left, layout.names.right);
  // The title may be wider than the two columns together, so the wider of them sets the box's
  // width.
  EXPECT_EQ(box.right, std::max(layout.values.right, layout.title.right));
  EXPECT_EQ(box.bottom, std::max(layout.names.bottom, layout.values.bottom));
  // Collapsed, the answer is the band alone.
  note.SetCollapsed(true);
  const RECT band = LayoutTextNoteBox(canvas.dc(), note, 1, nullptr, layout);
  EXPECT_EQ(band.bottom - band.top, layout.bandHeight);
  SelectObject(canvas.dc(), old);
  DeleteObject(font);
}

}  // namespace
