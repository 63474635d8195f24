// The text note's regeneration: the note laid out again on its graphic,
// as paragraph text or as a classic box for the current view, then pinned
// to its page corner; the size and the size search.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/EditorLink.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"
#include "text/TextNote.h"
#include "text/TextNoteDrawing.h"
#include "text/fonts/FontManager.h"

namespace {

// The pinned note's distance from the page edges, in text heights.
constexpr float kPinMargin = 0.53f;
// The size search: the step, the most steps and the box's growth in pixels.
constexpr float kFitStep = 0.03f;
constexpr int kFitSteps = 75;
constexpr int kFitGrowth = 8;
// The editor's redraw of the whole layout.
constexpr UINT kToggleRedraw = 0x10000;

void PageSize(float& width, float& height) {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  width = editor ? editor->GetPageWidth() : 0;
  height = editor ? editor->GetPageHeight() : 0;
}

CRealWnd* CurrentView() {
  CEditorLink* editor = CEditorLink::GetCurrent();
  return editor ? editor->GetRealWnd() : nullptr;
}

// The font the paragraph text of notes takes: the TrueType proxy of Arial
// when the font list holds one, else the current font (a system without
// Arial has no font file of that name, and a note in it would show nothing).
std::string ParagraphNoteFont() {
  CFontManager& fonts = CTextEngine2::Instance().GetFontManager();
  if (const char* file = fonts.GetFileName("Arial (TT)")) return file;
  return Globals.CurFont;
}

// The graphic's bounds become the rectangle in layout units.
void SetLayoutBounds(CGraphic& g, const FRECT& r) {
  FPOINT a(r.left, r.bottom);
  FPOINT b(r.right, r.top);
  g.MapLayoutToLocal(a);
  g.MapLayoutToLocal(b);
  g.Actual.InitLBRT(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

}  // namespace

void ApplyTextNotePin(CGraphic& g, DWORD flags, float m, float pageWidth, float pageHeight) {
  if (flags & TN_PIN_BOTTOMLEFT) {
    g.SetLeft(m);
    g.SetBottom(m, false);
  } else if (flags & TN_PIN_TOPLEFT) {
    g.SetTop(pageHeight - m);
    g.SetLeft(m);
  } else if (flags & TN_PIN_TOPRIGHT) {
    g.SetTop(pageHeight - m);
    g.SetRight(pageWidth - m, false);
  } else if (flags & TN_PIN_BOTTOMRIGHT) {
    g.SetBottom(m, false);
    g.SetRight(pageWidth - m, false);
  }
}

void CTextNote::TakeLEDInfo(CGraphic& g) {
  LEDINFO& record = g.LEDInfo;
  if (record.Char[0] == 0 && record.Modules == 0 && record.Watts == 0) {
    if (LEDInfo.letter == ' ' && LEDInfo.modules == 0 && LEDInfo.watts == 0) return;
    std::memset(record.Char, 0, sizeof record.Char);
    record.Char[0] = LEDInfo.letter;
    record.Character = static_cast<unsigned char>(LEDInfo.letter);
    record.Modules = LEDInfo.modules;
    record.Watts = LEDInfo.watts;
    return;
  }
  LEDInfo.letter = record.Char[0] ? record.Char[0] : ' ';
  LEDInfo.modules = static_cast<int>(record.Modules);
  LEDInfo.watts = record.Watts;
}

FRECT CTextNote::Regenerate(CGraphic& g, bool reposition) {
  TakeLEDInfo(g);
  if (IsRenderingForOutput() || Regenerating || !ShowsOnItsGraphic()) return LayoutRect;
  struct Guard {
    bool& on;
    ~Guard() { on = false; }
  } guard{Regenerating = true};
  float pageWidth = 0;
  float pageHeight = 0;
  PageSize(pageWidth, pageHeight);
  float& size = g.NoteValues.Values[0];
  size = TextNoteSize(size);
  if ((Flags & TN_MOVE_TO_RELATIVE) && RelX != 0) {
    g.MoveTopLeftTo(RelX * pageWidth, RelY * pageHeight);
    Flags &= ~TN_MOVE_TO_RELATIVE;
  }
  const FRECT before = g.GetRotatedBounds();
  const bool placed = g.Vecs && g.Vecs->GetFirst();
  if (Globals.ParaTextNotes) {
    if (Percent != 0 && pageHeight > 0) size = TextNoteSize(Percent * pageHeight);
    if (reposition) g.Update(0, 0);
    if (reposition)
      Flags |= TN_REGEN;
    else
      Flags &= ~TN_REGEN;
    CTextEngine2& engine = CTextEngine2::Instance();
    CTextEngine2::GetOrCreateParaText(g);
    // The letters are filled with the graphic's colour: the text colour, as
    // the background is the box painted under them.
    g.FillColor = Color;
    const std::string font = ParagraphNoteFont();
    std::memset(g.FontFileName, 0, sizeof g.FontFileName);
    std::strncpy(g.FontFileName, font.c_str(), sizeof g.FontFileName - 1);
    FontName = "Arial";
    g.CharSpacing = 0;
    g.WordSpacing = 100;
    engine.SetText(&g, GetParagraphText().c_str(), 0);
    engine.RecreateText(&g, 1, 0);
    engine.SetTextHeight(&g, size, 0, 0);
    // The letters stand out from the background: the title in the band's
    // white, the rows in the text colour.
    if (g.ParaText) {
      CColor6 title;
      title.SetRGB(kTextNoteTitleColor);
      const int lines = static_cast<int>(g.ParaText->Lines.size());
      for (int line = 0; line < lines; ++line)
        engine.SetLineColors(&g, line, line == 0 ? title : Color, g.Stroke);
    }
    g.Type &= ~EO_TEXTLINE;
  } else {
    const CRealWnd* view = CurrentView();
    DeviceFontHeight = view ? view->RealToWindowLengthF(size) : size;
    RECT box = MeasureTextNote(*this, std::max(1, static_cast<int>(DeviceFontHeight + 0.5f)));
    if (!IsCollapsed()) {
      const int margin = static_cast<int>(BorderPixWidth);
      box.right += 2 * margin;
      box.bottom += 2 * margin;
    }
    const float perPixel = view ? view->WindowToRealLength(1) : 1;
    const float width = (box.right - box.left) * perPixel;
    const float height = (box.bottom - box.top) * perPixel;
    const float left = placed ? before.left : g.Org.x;
    const float top = placed ? before.top : g.Org.y;
    LayoutRect.InitLBRT(left, top - height, left + width, top);
    if (view) {
      DeviceBox = view->RealToWindowRect(LayoutRect);
      ViewRect = view->GetWorld();
    }
    g.Type &= ~(EO_TEXTLINE | EO_NODRAW);
    SetLayoutBounds(g, LayoutRect);
  }
  if (placed) {
    g.SetTop(before.top);
    g.SetLeft(before.left);
  }
  const float m = kPinMargin * CTextEngine::Instance().GetTextHeight(&g);
  ApplyTextNotePin(g, Flags, m, pageWidth, pageHeight);
  if (!Globals.ParaTextNotes) LayoutRect = g.GetRotatedBounds();
  g.FlagRegen(1, 0, 0, 0);
  // The graphic's regeneration marks its note for another layout; a
  // paragraph note keeps the mark only when asked to place itself again,
  // else every paint would lay it out anew and ask for the next paint (a
  // classic note's drawing clears the mark).
  if (Globals.ParaTextNotes && !reposition) Flags &= ~TN_REGEN;
  if (reposition) g.Update(0, 0);
  return LayoutRect;
}

void CTextNote::SetSize(CGraphic& g, float value, bool regenerate) {
  g.NoteValues.Values[0] = TextNoteSize(value);
  if (Globals.ParaTextNotes) {
    if (g.ParaText) CTextEngine2::Instance().SetTextHeight(&g, g.NoteValues.Values[0], 0, 0);
  } else if (regenerate) {
    Regenerate(g, false);
  }
}

void CTextNote::FitSize(CGraphic& g) {
  float& size = g.NoteValues.Values[0];
  if (Globals.ParaTextNotes) {
    size = TextNoteSize(CTextEngine::Instance().GetTextHeight(&g));
    return;
  }
  const CRealWnd* view = CurrentView();
  if (!view) return;
  const RECT bounds = view->RealToWindowRect(g.GetRotatedBounds());
  const int width = std::abs(bounds.right - bounds.left);
  const int height = std::abs(bounds.bottom - bounds.top);
  const auto fits = [&](float trial) {
    const RECT box =
        MeasureTextNote(*this, std::max(1, static_cast<int>(view->RealToWindowLengthF(trial))));
    return box.right - box.left + 2 * kFitGrowth <= width &&
           box.bottom - box.top + 2 * kFitGrowth <= height;
  };
  float trial = TextNoteSize(size);
  const bool grow = fits(trial);
  float last = trial;
  for (int step = 0; step < kFitSteps; ++step) {
    TraceMsg("scale %.3f calced font size: %f dev %.2f", g.scale, trial,
             view->RealToWindowLengthF(trial));
    if (grow) {
      const float next = trial * (1 + kFitStep);
      if (!fits(next)) break;
      trial = last = next;
    } else {
      trial *= 1 - kFitStep;
      last = trial;
      if (fits(trial)) break;
    }
  }
  size = TextNoteSize(last);
}

bool ToggleTextNoteAt(CEditorLink& editor, int x, int y) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    CTextNote* note = g->TextNote;
    if (!note || !note->ShowsOnItsGraphic() || note->GetParts().title.empty() ||
        (g->Type & EO_NODRAW))
      continue;
    const RECT& t = note->ToggleRect;
    if (t.right <= t.left || x < t.left || x > t.right || y < t.top || y > t.bottom) continue;
    const bool collapse = !note->IsCollapsed();
    CActionGroupScope scope(collapse ? "Collapse Note" : "Expand Note", __LINE__, __FILE__);
    auto* action = new COVDeepAction("Text Note", g, false, 0, __LINE__, __FILE__);
    note->SetCollapsed(collapse);
    note->Regenerate(*g, false);
    action->Commit();
    scope.Stop(__LINE__, __FILE__);
    editor.RedrawLayout(kToggleRedraw);
    return true;
  }
  return false;
}
