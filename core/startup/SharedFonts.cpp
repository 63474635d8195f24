/*
 * Makes fonts in two ways: GetSharedUIFont keeps one handle and hands it out again, while the
 * Create functions make a new font on each call, which the caller must delete.
 */
#include "core/startup/SharedFonts.h"

#include <cstdlib>

#include "services/resources/ResourceStrings.h"
#include "core/files/PathHelpers.h"
#include "platform/gdi/text/GdiFontConstants.h"
#include "platform/gdi/GdiObjects.h"
#include "core/startup/SharedFontsInternals.h"

namespace shared_fonts_internals {

HFONT g_fixedFont = nullptr;
HFONT g_uiFont = nullptr;

}  // namespace shared_fonts_internals

using shared_fonts_internals::g_fixedFont;
using shared_fonts_internals::g_uiFont;

namespace {


// A font of our own with the attributes of a stock font.
HFONT CopyOfStockFont(int stock) {
  LOGFONT font{};
  // GetObject answers 0 on failure; the null returned then leaves g_uiFont empty, so the next
  // GetSharedUIFont call tries again.
  if (!GetObject(GetStockObject(stock), sizeof font, &font)) return nullptr;
  return CreateFontIndirect(&font);
}

HFONT CreateUIFont(int height, int weight, const char* face) {
  return CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, OUT_CHARACTER_PRECIS,
                    CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, FF_SWISS | VARIABLE_PITCH, face);
}

}  // namespace

HFONT GetSharedUIFont() {
  if (!g_uiFont) g_uiFont = CopyOfStockFont(DEFAULT_GUI_FONT);
  return g_uiFont;
}

HFONT CreateFontSimple(int height, const char* face, int weight) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  SafeStrCopy(font.lfFaceName, face, sizeof font.lfFaceName);
  return CreateFontIndirect(&font);
}

HFONT CreateLightUIFont() {
  char face[LF_FACESIZE];
  SafeStrCopy(face, GetResString(4001), sizeof face);
  int height = std::atoi(GetResString(4002));
  // atoi gives 0 for text without a leading number, so "abc" and "-9" both end as 12, while "14
  // pt" gives 14.
  if (height <= 0) height = 12;
  return CreateUIFont(height, FW_LIGHT, face);
}

HFONT CreateSmallUIFont() { return CreateUIFont(8, FW_NORMAL, "MS Sans Serif"); }
