/*
 * Each function fills a fresh record from the letter and takes its answer from that, so nothing is
 * kept between calls.
 */
#include "led/library/LibraryFont.h"

#include <string>

#include "led/layoutcache/LEDLayoutCacheEntry.h"

namespace LibraryFont {

bool HasFontName(CGraphic* letter) {
  CLEDLayoutCacheEntry record;
  record.FillFromLetter(letter, false, false, 0);
  return !record.fontName.empty();
}

std::string GetFilePath(CGraphic* letter) {
  CLEDLayoutCacheEntry record;
  record.FillFromLetter(letter, false, false, 0);
  return record.GetLibraryPath(true);
}

std::string GetLetterXML(CGraphic* letter, float descenderPct) {
  CLEDLayoutCacheEntry record;
  record.FillFromLetter(letter, true, true, descenderPct);
  // Completed after the fill and before the element is made; the other two functions skip this
  // step.
  record.Complete();
  return record.GetLetterXML();
}

}  // namespace LibraryFont
