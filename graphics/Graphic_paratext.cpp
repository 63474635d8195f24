// Paragraph text on a graphic: its text engine, the queries that look into
// the paragraph text and the texts that name a graphic in lists and traces.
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
constexpr DWORD kParaTextJustified = 0x1000000;  // bit 24: justified text
// `Type2` bit 28: raster effects locked.
constexpr DWORD kRasterEffectsLockedBit = 0x10000000;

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
