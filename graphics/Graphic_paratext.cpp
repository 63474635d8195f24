// Paragraph text on a graphic: its text engine, the queries that look into
// the paragraph text, the texts that name a graphic in lists and traces,
// the link handles beside a frame and the upkeep of the letters.
#include <cstdio>
#include <string>

#include "core/logs/Trace.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiBitmaps.h"
#include "text/ParaText.h"
#include "text/TextEngine.h"

namespace {

// Bits of the paragraph text's flag word read here.
constexpr DWORD kParaTextLinked = 0x10000000;      // linked although no link id is set
constexpr DWORD kParaTextJustified = 0x1000000;    // bit 24: justified text
constexpr DWORD kParaTextSelectMarks = 0x3000000;  // bits 24 and 25
constexpr DWORD kParaTextSelectAnyLine = 0x40000;  // bit 18
constexpr DWORD kParaTextNeedsLayout = 0x40 | 0x8000 | 0x80000 | 0x200000;
// Bit 2 of the layout word: a linked text keeps its letters.
constexpr DWORD kLayoutKeepLetters = 0x4;
// `Type2` bit 28: raster effects locked.
constexpr DWORD kRasterEffectsLockedBit = 0x10000000;

// Linked to the frame or path the text flows in, to the graphic it is
// mapped around or along, or mapped onto its own text map.
bool LinkedText(const CParaText& p) {
  return p.LinkID.IsSet() || p.Link || p.TextMapID.IsSet() || (p.Flags & kParaTextLinked);
}

std::string Replaced(const std::string& text, char from, const char* to) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == from)
      out += to;
    else
      out += c;
  }
  return out;
}

}  // namespace

PARATEXTHOOKS& GetParaTextHooks() {
  static PARATEXTHOOKS hooks;
  return hooks;
}

BOOL CGraphic::TestParaTextFlag(DWORD mask) { return ParaText && (ParaText->Flags & mask) != 0; }

BOOL CGraphic::IsParaText(int moreThanOneLine) {
  if (!ParaText || TextNote) return 0;
  if (moreThanOneLine) return ParaText->LineCount > 1;
  return 1;
}

// Linked to the frame or path the text flows in, or mapped: linked to the
// graphic it is mapped around or along, or onto its own text map.
BOOL CGraphic::IsLinkedParaText() {
  return IsParaText(0) && (ParaText->LinkID.IsSet() || ParaText->IsMapped());
}

bool CGraphic::IsRasterEffectsLocked() {
  if (ParaText && (ParaText->LinkID.IsSet() || ParaText->IsMapped())) return false;
  return (Type2 & kRasterEffectsLockedBit) != 0;
}

bool CGraphic::HasParaTextLink() {
  return ParaText && (ParaText->LinkID.IsSet() || ParaText->TextMapID.IsSet());
}

int CGraphic::GetTextAlignment() {
  if (!ParaText) return CBaseGraphic::GetTextAlignment();
  if (ParaText->Flags & kParaTextJustified) return 4;
  if (Type & EO_RIGHT) return 2;
  if (Type & EO_CENTERED) return 1;
  return 0;
}

std::string& CGraphic::GetFullName(std::string& out) {
  if (!ParaText) return out = Name;
  return out = ParaText->Text;
}

std::string CGraphic::GetFullName(bool crlf) {
  if (!ParaText) return Name;
  return crlf ? Replaced(ParaText->Text, '\n', "\r\n") : ParaText->Text;
}

std::string& CGraphic::GetNameText(std::string& out) {
  if (!ParaText) return out = Name;
  return out = Replaced(Replaced(ParaText->Text, '\n', "\\n"), '\r', "\\r");
}

std::string& CGraphic::GetTextOrName(std::string& out) {
  if (IsParaText(0)) return out = ParaText->Text;
  return out = Name;
}

std::string& CGraphic::GetShortLabel(std::string& out) {
  if (!IsParaText(0)) return out = Name;
  // "%20s" pads a short text on the left and prints a long one whole.
  const int n = std::snprintf(nullptr, 0, "ParaText: %20s...", ParaText->Text.c_str());
  out.assign(static_cast<std::size_t>(n), '\0');
  std::snprintf(out.data(), out.size() + 1, "ParaText: %20s...", ParaText->Text.c_str());
  return out;
}

void CGraphic::SetFontName(const char* font, int undo, int noRebuild) {
  if (CTextEngine* engine = GetTextEngine(this)) engine->SetFontName(this, font, undo, noRebuild);
}

void CGraphic::SetTextFromRecord(const TEXTRECORD& record) {
  CTextEngine* engine = GetTextEngine(this);
  if (!engine) return;
  SetFontName(record.Font.c_str(), 0, 1);
  engine->SetText(this, record.Text.c_str(), 0);
  engine->SetTextHeight(this, static_cast<float>(record.Height));
  engine->Regenerate(this);
  RecalcBoundsDefault();
  MoveTo(record.Position.x, record.Position.y);
}

void CGraphic::ClearParaTextMarks() {
  if (ParaText) ParaText->Flags &= ~kParaTextSelectMarks;
}

void CGraphic::RefreshParaTextLetters() {
  if (!ParaText) return;
  if (!(Flags3 & PF3_EFFECTED) && (ParaText->Flags & kParaTextNeedsLayout))
    if (GetParaTextHooks().Layout) GetParaTextHooks().Layout(*this);
  if (ParaText->LetterVectors.empty()) return;
  if (!Vecs) Vecs = new VECLIST("VEC");
  Vecs->RemoveAll();
  for (const VEC& v : ParaText->LetterVectors) Vecs->AddVec(v);
  FlagRegen(0, 0, 0, 0);
}

void CGraphic::UpdateParaTextStrokes() {
  if (!ParaText) return;
  if (ParaText->SelEnd > ParaText->SelFirst && GetParaTextHooks().SetLetterStroke) {
    for (LONG i = ParaText->SelFirst; i < ParaText->SelEnd; ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      const STROKE& kept = k < ParaText->LetterStrokes.size() ? ParaText->LetterStrokes[k] : Stroke;
      GetParaTextHooks().SetLetterStroke(*this, i, kept);
    }
  }
  CopyStrokeRecord(ParaText->SavedStroke, Stroke);
}

void CGraphic::RegenParaTextOnVectorChange(bool recordUndo) {
  if (!ParaText) return;
  if (LinkedText(*ParaText) && (ParaText->LayoutWord & kLayoutKeepLetters)) return;
  if (GetParaTextHooks().RegenFromLetters) GetParaTextHooks().RegenFromLetters(*this, recordUndo);
}

void CGraphic::DrawParaTextSelection(LONG letter, bool drawHandles) {
  if (!ParaText) return;
  if (drawHandles) DrawParaTextLinkHandles();
  ClearParaTextMarks();
  if (letter >= 0 && (ParaText->LineCount <= 1 || (ParaText->Flags & kParaTextSelectAnyLine)))
    if (GetParaTextHooks().SelectLine) GetParaTextHooks().SelectLine(*this, letter);
}

void CGraphic::DrawParaTextLinkHandles() {
  if (!ParaText) return;
  CGraphic* frame = ParaTextFrame ? ParaTextFrame : this;
  const CRealWnd* mapping = frame->Editor ? frame->Editor->GetMappingWindow() : nullptr;
  HDC dc = mapping ? mapping->GetDeviceContext() : nullptr;
  RECT r{0, 0, 0, 0};
  frame->GetEffectDeviceRect(r, 0);
  const bool hasArea = r.right > r.left && r.bottom > r.top;
  // First handle: five horizontal lines below the frame's left edge.
  if (hasArea) {
    const int first = static_cast<int>(r.bottom + 22.5) - 15;
    for (int i = 0; i < 5; ++i)
      if (dc) PatBlt(dc, r.left, first + 3 * i, 12, 1, DSTINVERT);
    ParaText->LinkHandleRects[0] = {r.left - 3, first - 3, r.left + 12 + 3, first + 12 + 1 + 3};
  }
  // Second handle: five vertical lines right of the frame's right edge;
  // without an area from the origin's window point.
  if (!hasArea) {
    if (!mapping) return;
    const POINT o = mapping->RealToWindow(frame->Org);
    r = {o.x, o.y, o.x, o.y};
    TraceMsg("initial");
  }
  const int x0 = r.right + 12;
  const int y0 = r.bottom + 9;
  for (int i = 0; i < 5; ++i)
    if (dc) PatBlt(dc, x0 + 3 * i, y0, 1, 9, DSTINVERT);
  ParaText->LinkHandleRects[1] = {x0 - 3, y0 - 3, x0 + 12 + 1 + 3, y0 + 9 + 3};
}
