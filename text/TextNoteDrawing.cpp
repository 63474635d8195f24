/*
 * Measures and draws text notes with GDI and records in the note where its parts landed. For a
 * classic note, LayoutTextNoteBox computes the rectangles for both MeasureTextNote, which needs
 * only the size, and DrawTextNote, which paints them. Measuring uses the font selected in the
 * device context, so the note's font must be selected before the layout runs.
 * PrepareParagraphTextNote serves the other kind of note: it paints only the background and the
 * title band and takes its measures from the graphic's bounds.
 */
#include "text/TextNoteDrawing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/text/GdiText.h"
#include "text/TextNote.h"

namespace {

// Both sets of flags expand tabs and leave "&" as a plain character; if they differed, the drawn
// text would no longer fit the measured rectangle.
constexpr UINT kMeasure = DT_NOPREFIX | DT_CALCRECT | DT_EXPANDTABS;
constexpr UINT kDraw = DT_NOPREFIX | DT_EXPANDTABS;

// Empty text gives an all-zero rectangle, which is how the layout recognises a note without a
// title.
RECT Measure(HDC dc, const std::string& text, UINT extra) {
  RECT r{0, 0, 0, 0};
  if (text.empty()) return r;
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, kMeasure | extra);
  return r;
}

void Offset(RECT& r, int dx, int dy) {
  r.left += dx;
  r.right += dx;
  r.top += dy;
  r.bottom += dy;
}

void Fill(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The pens of the box, made once and kept.
HPEN BoxPen(bool red) {
  static HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  static HPEN redPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  return red ? redPen : black;
}

}  // namespace

// The caller owns the font and must delete it. The height is at least 1 because GDI takes 0 as a
// request for its default height.
HFONT CreateTextNoteFont(const CTextNote& note, int height) {
  LOGFONT font = note.Font;
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::strcpy(font.lfFaceName, "Arial");
  font.lfHeight = std::max(1, height);
  font.lfWidth = 0;
  return CreateFontIndirect(&font);
}

// Everything is first laid out from (0, 0). A target then moves only the title and the band into
// place; names, values and box stay relative to the origin, and the caller has to shift them.
RECT LayoutTextNoteBox(HDC dc, const CTextNote& note, int s, const RECT* target,
                       TextNoteBoxLayout& out) {
  out = TextNoteBoxLayout{};
  const TextNoteParts parts = note.GetParts();
  const bool collapsed = note.IsCollapsed();
  out.title = Measure(dc, parts.title, DT_RIGHT);
  const int th = out.title.bottom - out.title.top;
  out.bandHeight = th > 0 ? th + s : 0;
  out.fields = parts.fields;
  if (parts.fields) {
    out.names = Measure(dc, TextNoteNameColumn(parts.names), DT_RIGHT);
    out.values = Measure(dc, parts.body, 0);
    SIZE blank{};
    GetTextExtentPoint32(dc, " ", 1, &blank);
    // The values start one blank to the right of the names, and both columns then move down below
    // the band.
    Offset(out.values, out.names.right + blank.cx, 0);
    Offset(out.names, 0, out.bandHeight);
    Offset(out.values, 0, out.bandHeight);
    out.box.left = out.names.left;
    out.box.top = 0;
    out.box.right = std::max(out.values.right, out.title.right);
    out.box.bottom =
        collapsed ? out.bandHeight + 3 * s : std::max(out.names.bottom, out.values.bottom);
  } else {
    out.values = Measure(dc, parts.body, 0);
    Offset(out.values, 0, out.bandHeight);
    out.box = out.values;
    out.box.top = 0;
    out.box.right = std::max(out.box.right, out.title.right);
    if (collapsed) out.box.bottom = out.bandHeight;
  }
  out.band = RECT{out.box.left, 0, out.box.right, out.bandHeight};
  if (target && th > 0) {
    const int width = target->right - target->left;
    const int titleWidth = out.title.right - out.title.left;
    // With s = 1, a title 16 high and a target 200 wide at (100, 50), the title's text starts at
    // (104, 54) and the band runs from (100, 50) to (300, 72).
    out.title = RECT{target->left + 4 * s, target->top + 4 * s, target->left + 4 * s + titleWidth,
                     target->top + 4 * s + th};
    out.band = RECT{out.title.left - 4 * s, out.title.top - 4 * s, out.title.left + width - 4 * s,
                    out.title.top + th + 2 * s};
  }
  if (th <= 0) out.band = RECT{};
  return collapsed && th > 0 ? out.band : out.box;
}

// A band 22 high gives w = 44 and c = 18, so the box spans from 20 to 2 pixels left of the band's
// right edge. A band of 4 pixels or less gives an empty box, which DrawTextNoteArrows does not
// draw.
RECT TextNoteArrowBox(const RECT& band) {
  int h = band.bottom - band.top;
  int w = 2 * h;
  if (w > 50) {
    w = 50;
    h = 25;
  }
  const int c = w / 2 - 4;
  return RECT{band.right - c - 2, band.top + 2, band.right - 2, band.top + c + 2};
}

void DrawTextNoteArrows(HDC dc, CTextNote& note, const RECT& band) {
  TraceMsg("Textnote::DrawArrows");
  const RECT box = TextNoteArrowBox(band);
  // Stored before the size check, so that an empty box also replaces the toggle of an earlier
  // drawing.
  note.ToggleRect = box;
  if (box.right <= box.left || box.bottom <= box.top) return;
  const int middle = (box.left + box.right) / 2;
  POINT points[3];
  if (note.IsCollapsed()) {
    points[0] = POINT{box.left, box.top};
    points[1] = POINT{box.right, box.top};
    points[2] = POINT{middle, box.bottom};
  } else {
    points[0] = POINT{box.right, box.bottom};
    points[1] = POINT{box.left, box.bottom};
    points[2] = POINT{middle, box.top};
  }
  HPEN pen = CreatePen(PS_SOLID, 1, kTextNoteArrowColor);
  HBRUSH brush = CreateSolidBrush(kTextNoteArrowColor);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  Polygon(dc, points, 3);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// Changes the note as well as the screen: it clears TN_REGEN and sets TitleRect and ToggleRect.
// The context's colours, modes, font and pen are put back at the end.
void DrawTextNote(HDC dc, CTextNote& note, const RECT& rect, bool solid) {
  TraceMsg("Textnote::Draw");
  note.Flags &= ~TN_REGEN;
  const int height = std::max(1, static_cast<int>(note.DeviceFontHeight + 0.5f));
  HFONT font = CreateTextNoteFont(note, height);
  HGDIOBJ oldFont = SelectObject(dc, font);
  const bool collapsed = note.IsCollapsed();
  const COLORREF oldText = GetTextColor(dc);
  const COLORREF oldBack = GetBkColor(dc);
  const int oldMode = GetBkMode(dc);
  const int oldRop = GetROP2(dc);
  // Stays null unless the solid box selects a pen, which tells the end of the function whether
  // there is one to restore.
  HGDIOBJ oldPen = nullptr;
  if (!collapsed) {
    if (solid) {
      // BoxPen keeps its pens for later calls, so this one is deselected at the end but must not
      // be deleted.
      oldPen = SelectObject(dc, BoxPen(note.Flags & TN_REDPEN));
      HBRUSH brush = CreateSolidBrush(note.BackgroundColor.ToCOLORREF());
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
      SetBkColor(dc, note.BackgroundColor.ToCOLORREF());
      SetTextColor(dc, note.Color.ToCOLORREF());
    } else {
      SetROP2(dc, R2_XORPEN);
    }
  }
  SetBkMode(dc, TRANSPARENT);
  const int margin = static_cast<int>(note.BorderPixWidth);
  // Used for plain text only; the two columns are placed by a fixed 4 pixels instead of the
  // margin.
  RECT area{rect.left + margin, rect.top + margin, rect.right - margin, rect.bottom - margin};

  TextNoteBoxLayout layout;
  LayoutTextNoteBox(dc, note, 1, &rect, layout);
  Offset(layout.names, rect.left + 4, rect.top + 4);
  Offset(layout.values, rect.left + 4, rect.top + 4);
  const TextNoteParts parts = note.GetParts();
  note.TitleRect = layout.band;
  if (layout.bandHeight > 0) {
    if (solid || collapsed) Fill(dc, layout.band, kTextNoteBandColor);
    // With a margin of 5 and a title 16 high, plain text starts 22 pixels below the top of the
    // box, just where the band ends.
    if (!collapsed) area.top += (layout.title.bottom - layout.title.top) + 1;
    SetTextColor(dc, kTextNoteTitleColor);
    RECT title = layout.title;
    DrawText(dc, parts.title.c_str(), static_cast<int>(parts.title.size()), &title,
             kDraw | DT_RIGHT);
    DrawTextNoteArrows(dc, note, layout.band);
  } else {
    note.ToggleRect = RECT{};
  }
  if (!collapsed) {
    if (layout.fields) {
      const std::string names = TextNoteNameColumn(parts.names);
      SetTextColor(dc, note.FieldColor.ToCOLORREF());
      RECT r = layout.names;
      DrawText(dc, names.c_str(), static_cast<int>(names.size()), &r, kDraw | DT_RIGHT);
      SetTextColor(dc, note.Color.ToCOLORREF());
      r = layout.values;
      DrawText(dc, parts.body.c_str(), static_cast<int>(parts.body.size()), &r, kDraw);
    } else {
      SetTextColor(dc, note.Color.ToCOLORREF());
      DrawText(dc, parts.body.c_str(), static_cast<int>(parts.body.size()), &area, kDraw);
    }
  }
  SetROP2(dc, oldRop);
  SetBkMode(dc, oldMode);
  SetBkColor(dc, oldBack);
  SetTextColor(dc, oldText);
  if (oldPen) SelectObject(dc, oldPen);
  // The font is deselected before it is deleted, since GDI objects must not be deleted while
  // selected in a context.
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

// Works in a memory context of its own, so no window is needed. A collapsed note with a title
// measures as its band alone.
RECT MeasureTextNote(const CTextNote& note, int height) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateTextNoteFont(note, height);
  HGDIOBJ old = SelectObject(dc, font);
  TextNoteBoxLayout layout;
  const RECT box = LayoutTextNoteBox(dc, note, 1, nullptr, layout);
  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
  return box;
}

// A null context skips the painting but still records the rectangles. While dragging, the relative
// position keeps its earlier value.
void PrepareParagraphTextNote(HDC dc, CGraphic& g, const CRealWnd& window, float pageWidth,
                              float pageHeight, bool dragging) {
  CTextNote* note = g.TextNote;
  if (!note) return;
  const FRECT bounds = g.GetRotatedBounds();
  if (!dragging && pageWidth > 0 && pageHeight > 0) {
    note->RelX = bounds.left / pageWidth;
    note->RelY = bounds.top / pageHeight;
  }
  // The note's size is the height of its paragraph's letters.
  const float t = window.RealToWindowLengthF(TextNoteSize(g.NoteValues.Values[0]));
  const int half = static_cast<int>(t / 2);
  const RECT r = window.RealToWindowRect(bounds);
  const int side = static_cast<int>(2 * t);
  // The toggle starts at the corner of the ungrown rectangle. With t = 24 it is 48 square, and the
  // box reaches 12 pixels beyond the graphic on each side.
  note->ToggleRect = RECT{r.left, r.top, r.left + side, r.top + side};
  const RECT box{r.left - half, r.top - half, r.right + half, r.bottom + half};
  if (dc) Fill(dc, box, note->BackgroundColor.ToCOLORREF());
  // The band: the title's line at the top, 1.3 text heights, grown as the
  // box is.
  const RECT band{box.left, box.top, box.right,
                  std::min(box.bottom, r.top + static_cast<int>(1.3f * t) + half)};
  if (dc) Fill(dc, band, kTextNoteBandColor);
  note->TitleRect = band;
  note->DeviceBox = box;
  note->LayoutRect = window.WindowToRealRect(box);
}
