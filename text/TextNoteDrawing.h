// The drawing of text notes on the screen, in window pixels of the view
// being drawn: the classic box (an optional dark blue title band with its
// collapse arrow, then two columns of field names and values or plain text
// on the note's background) laid out and drawn with the device context's
// text calls, and the background box and title band of a note drawn as
// paragraph text. The rectangles the drawing finds are written back into
// the note; nothing is drawn into the layout's graphics. User-interface
// thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CRealWnd;
class CTextNote;

// The title band, the title's text and the arrow box of notes.
constexpr COLORREF kTextNoteBandColor = RGB(10, 10, 150);
constexpr COLORREF kTextNoteTitleColor = RGB(255, 255, 255);
constexpr COLORREF kTextNoteArrowColor = RGB(200, 200, 200);

// Where the parts of a classic note lie, in the context's units.
struct TextNoteBoxLayout {
  RECT title{};   // the title's text
  RECT band{};    // the title band (empty without a title)
  RECT names{};   // the field-name column
  RECT values{};  // the value column, or the plain text
  RECT box{};     // the whole box
  int bandHeight = 0;
  bool fields = false;
};

// Lays the note out with the font selected in the context, at the scale
// (1 on the screen), and inside the target rectangle when one is given.
// Answers the title band of a collapsed note that has one, else the box.
RECT LayoutTextNoteBox(HDC dc, const CTextNote& note, int scale, const RECT* target,
                       TextNoteBoxLayout& layout);
// The font of a classic note: its font record with the face "Arial" and
// the height in pixels.
HFONT CreateTextNoteFont(const CTextNote& note, int height);
// The collapse arrow's box in a band of height h: (h - 4) square for bands
// up to 25 pixels, 21 square above, at the band's top right.
RECT TextNoteArrowBox(const RECT& band);
// The arrow in its box, light grey: pointing down for a collapsed note, up
// for an expanded one. The box becomes the note's collapse toggle.
void DrawTextNoteArrows(HDC dc, CTextNote& note, const RECT& band);
// The classic note in the rectangle (window pixels) at its device font
// height. Solid: the box is framed with its pen (red with TN_REDPEN) and
// filled with the background colour; otherwise it is drawn in XOR pen
// mode and the background is left. A collapsed note draws its band alone.
void DrawTextNote(HDC dc, CTextNote& note, const RECT& rect, bool solid);
// The box of a classic note laid out at the pixel height, in pixels from
// (0, 0); the note's margin is not included.
RECT MeasureTextNote(const CTextNote& note, int height);
// Before a note drawn as paragraph text is drawn: records where it lies on
// the page, fills the graphic's rectangle grown by half its text height
// with the background colour and its title line with the band colour,
// and writes the toggle, the band and the box back into the note.
void PrepareParagraphTextNote(HDC dc, CGraphic& graphic, const CRealWnd& window, float pageWidth,
                              float pageHeight, bool dragging);
