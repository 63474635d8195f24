// Building a paragraph's letters from its text and fonts, changing the
// letters' fonts, the selected text and the text line by line, and the runs
// of the live spelling marks under misspelled letters.
#include <algorithm>
#include <cmath>

#include "geometry/device/RealWnd.h"
#include "graphics/Graphic.h"
#include "graphics/devicedata/PLACEMENT.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "render/OutputRendering.h"
#include "render/RenderSurface.h"
#include "render/partdraw.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextEngine2.h"
#include "text/fonts/FontBase.h"

namespace {

// A COLORREF keeps red in its lowest byte, so 0xC8 there is a red of 200.
constexpr COLORREF kMarkColour = 0x0000C8;  // RGB (200, 0, 0)

}  // namespace

// Replaces the text and makes one letter for each character, which may take several bytes of Text.
void CParaText::BuildLetters(CGraphic& graphic, const std::string& text, CFontBase* font,
                             DWORD flags) {
  // The text may be this paragraph's own.
  const std::string source = text;
  SetText(source);
  Clear();
  const std::string& stored = Text;
  // The byte count is an upper bound for the letters, as each one uses up at least one byte.
  Letters.reserve(stored.size());
  int previous = 0;
  for (std::size_t i = 0; i < stored.size();) {
    // A length of 0 would leave i in place and the loop would not end, hence the minimum of 1.
    const int bytes = std::max(1, TextCharBytes(stored.c_str() + i));
    const int code = TextCharCode(stored.c_str() + i);
    CNewLetter& letter = *AddLetter();
    if (graphic.TextNote && code == '\\') {
      // A backslash of a note shows as a colon and stays a backslash.
      letter.Setup(font, ':', previous, flags);
      letter.Name[0] = '\\';
    } else {
      letter.Setup(font, code, previous, flags);
    }
    // For a note's backslash this is the backslash and not the colon, so the next letter is set up
    // against the stored character.
    previous = code;
    i += static_cast<std::size_t>(bytes);
  }
}

// Rebuilds the letters but does not lay them out; the undo action calls RegenParaText afterwards
// for that.
void CParaText::SetTextAndLetters(CGraphic& graphic, const std::string& text) {
  BuildLetters(graphic, text, CTextEngine2::Instance().FindFont(&graphic), Flags);
}

void CParaText::SetLettersFont(CFontBase* font) {
  int previous = 0;
  for (CNewLetter& letter : Letters) {
    // Drops a font name that SetSelectionFontName gave to single letters, so that the whole
    // paragraph takes the one font.
    letter.SetFontFileName(nullptr);
    letter.ClearPoints();
    const int code = letter.GetCode();
    letter.Setup(font, code, previous, Flags);
    previous = code;
  }
}

// SelEnd is exclusive and the range is cut to the letters that exist: -1 to 3 covers letters 0 to
// 2, and an end of 0 or less changes nothing.
void CParaText::SetSelectionFontName(const char* name) {
  const int first = std::max<LONG>(SelFirst, 0);
  const int end = std::min<int>(SelEnd, GetLetterCount());
  for (int i = first; i < end; ++i) {
    CNewLetter& letter = Letters[static_cast<std::size_t>(i)];
    letter.SetFontFileName(name);
    letter.ClearPoints();
    // The letter before may lie outside the selection, but its code still counts as the previous
    // one.
    const int previous = i > 0 ? Letters[static_cast<std::size_t>(i - 1)].GetCode() : 0;
    letter.Setup(letter.GetFont(), letter.GetCode(), previous, Flags);
  }
}

std::string CParaText::GetSelectedText() const {
  // Either end being negative selects the whole text. Otherwise both are cut to the text's size: 6
  // to 20 of "Hello world" gives "world", and a reversed range gives an empty string.
  if (SelFirst < 0 || SelEnd < 0) return Text;
  const std::size_t first = std::min<std::size_t>(static_cast<std::size_t>(SelFirst), Text.size());
  const std::size_t end = std::min<std::size_t>(static_cast<std::size_t>(SelEnd), Text.size());
  return end > first ? Text.substr(first, end - first) : std::string();
}

// Adds to lines without emptying it, so the count returned includes what the caller had put there.
// An empty line is kept: two line feeds between a and b give a, an empty string and b.
int CParaText::GetTextLines(std::vector<std::string>& lines) const {
  std::string line;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    // The test for an empty line keeps a break right after a closed line from adding a blank one.
    if (i < Letters.size() && Letters[i].HasFlags(NL_SOFT_BREAK) && c != ' ' && c != '\n' &&
        !line.empty()) {
      // A soft-break letter that starts a wrapped line begins the next
      // line's text.
      lines.push_back(line);
      line.clear();
    }
    if (c == '\n' || c == '\r') {
      lines.push_back(line);
      line.clear();
      continue;
    }
    line += c;
    if (i < Letters.size() && Letters[i].HasFlags(NL_SOFT_BREAK) && c == ' ') {
      // A space that ends a wrapped line closes it.
      lines.push_back(line);
      line.clear();
    }
  }
  // Text that ends in a line feed adds no further line here.
  if (!line.empty()) lines.push_back(line);
  return static_cast<int>(lines.size());
}

// Each band lies between 0.5 and 1.5 times t below PlacementY, so a t of 2 puts it 1 to 3 below.
// Corners run from bottom left over top left and top right to bottom right, an order that the
// joining of runs relies on.
std::vector<CParaText::SPELLRUN> CParaText::CollectSpellingRuns(CGraphic& graphic,
                                                                float t) const {
  std::vector<SPELLRUN> runs;
  const bool mapped = TextMapID.IsSet() || HasFlags(PT_MAPPED);
  for (int i = 0; i < GetLetterCount(); ++i) {
    const CNewLetter& l = Letters[static_cast<std::size_t>(i)];
    if (l.HasFlags(NL_HIDDEN | NL_LEFT_OUT) || !l.HasFlags(NL_MISSPELLED)) continue;
    const float x1 = l.PlacementX;
    const float x2 = l.PlacementX + l.GetAdvance(0);
    const float top = l.PlacementY - 0.5f * t;
    const float bottom = l.PlacementY - 1.5f * t;
    SPELLRUN band;
    band.First = band.Last = i;
    if (mapped) {
      // The band turns with the letter it lies under.
      const PLACEMENT p = l.GetSettings();
      // The corners are offsets from the letter's placement, which is added only after the
      // transform.
      const float xs[4] = {0, 0, x2 - x1, x2 - x1};
      const float ys[4] = {-1.5f * t, -0.5f * t, -0.5f * t, -1.5f * t};
      for (int k = 0; k < 4; ++k) {
        double x = xs[k];
        double y = ys[k];
        p.TransformPoint(x, y);
        band.Corners[k] = graphic.LocalToLayoutPoint(static_cast<float>(x) + l.PlacementX,
                                                     static_cast<float>(y) + l.PlacementY);
      }
      // Letters on a curve can each have their own angle, so their bands are not joined.
      runs.push_back(band);
      continue;
    }
    band.Corners[0] = graphic.LocalToLayoutPoint(x1, bottom);
    band.Corners[1] = graphic.LocalToLayoutPoint(x1, top);
    band.Corners[2] = graphic.LocalToLayoutPoint(x2, top);
    band.Corners[3] = graphic.LocalToLayoutPoint(x2, bottom);
    // A run grows only by the letter directly after its last one, taking over the right-hand
    // corners. Misspelled letters 4, 5 and 6 make one run, while a hidden letter 5 would leave
    // two.
    if (!runs.empty() && runs.back().Last == i - 1) {
      runs.back().Corners[2] = band.Corners[2];
      runs.back().Corners[3] = band.Corners[3];
      runs.back().Last = i;
    } else {
      runs.push_back(band);
    }
  }
  return runs;
}

void CParaText::DrawSpellingMarks(CGraphic& graphic) {
  // Cleared before the early return, so that no bounds from an earlier drawing remain when no
  // marks are drawn.
  SpellBounds = FRECT();
  if (IsRenderingForOutput() || !Globals.LiveSpellCheck) return;
  const float t = CTextEngine::SpellMarkUnit(graphic, false);
  // Each run filled opaque red into the current render surface, at the
  // window pixels of the graphic's view.
  const CRealWnd* window = GetDrawingWindow(graphic);
  CRenderSurface* surface = GetCurrentRenderSurface();
  HDC dc = surface ? surface->GetMemDC() : nullptr;
  HBRUSH brush = dc && window ? CreateSolidBrush(kMarkColour) : nullptr;
  HGDIOBJ oldBrush = brush ? SelectObject(dc, brush) : nullptr;
  HGDIOBJ oldPen = brush ? SelectObject(dc, GetStockObject(NULL_PEN)) : nullptr;
  bool first = true;
  for (const SPELLRUN& run : CollectSpellingRuns(graphic, t)) {
    if (brush) {
      POINT points[4];
      for (int k = 0; k < 4; ++k) points[k] = window->RealToWindow(run.Corners[k]);
      Polygon(dc, points, 4);
    }
    // The bounds grow even when there is no surface or window to draw on. They start from the
    // first corner, so the origin is not drawn into them.
    for (const FPOINT& c : run.Corners) {
      if (first) {
        SpellBounds.InitLBRT(c.x, c.y, c.x, c.y);
        first = false;
      }
      SpellBounds.left = std::min(SpellBounds.left, c.x);
      SpellBounds.right = std::max(SpellBounds.right, c.x);
      SpellBounds.bottom = std::min(SpellBounds.bottom, c.y);
      SpellBounds.top = std::max(SpellBounds.top, c.y);
    }
  }
  if (brush) {
    // A brush must not be deleted while it is selected into a device context, so the old objects
    // go back first.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
}
