#include "led/library/LibraryFont.h"

#include <sstream>

#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "document/xml/XmlStream.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/layoutcache/LEDLayoutCacheEntry.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

namespace {

bool HasModules(const CGraphic* graphic) {
  const CLEDRuns* runs = graphic->LEDParams.Runs;
  return runs && runs->GetModuleCount() > 0;
}

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION); }

}  // namespace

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
  record.Complete();
  return record.GetLetterXML();
}

float DescenderShare(const CPartEditor& editor, const FRECT& bounds) {
  void* position = nullptr;
  while (const Guideline* guide = editor.GetNextGuide(position)) {
    if (!guide->IsHorizontal()) continue;
    if (guide->y > bounds.bottom && guide->y < bounds.top)
      return (guide->y - bounds.bottom) / (bounds.top - bounds.bottom);
  }
  return 0;
}

}  // namespace LibraryFont

int SaveLibraryFont(CPartEditor& editor, bool quiet) {
  CBottomProgress progress(nullptr, editor.GetGraphicCount());
  progress.SetText(TranslateText("Saving to library"));
  if (editor.GetGuideCount() == 0) {
    Warn(
        TranslateText("You must create guidelines at the baseline for an LED Library font "
                      "population.\n\nAborting save."));
    return 0;
  }
  std::ostringstream out;
  std::string path;
  bool opened = false;
  int count = 0;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    progress.Advance(1);
    if (!HasModules(graphic)) continue;
    if (!opened) {
      if (!LibraryFont::HasFontName(graphic)) {
        Warn(TranslateText("Please set the font name for this file using the Library tab."));
        return 0;
      }
      if (graphic->LEDParams.CanDepthRangeStart == 0 || graphic->LEDParams.CanDepthRangeStop == 0) {
        Warn(TranslateText("Invalid can depth range."));
        return 0;
      }
      const std::string base = LibraryFont::GetFilePath(graphic);
      if (base.empty()) {
        // Brand, font and series come from module and layout data: a name
        // that is no plain file name would lead out of the library folder.
        CLEDLayoutCacheEntry record;
        record.FillFromLetter(graphic, false, false, 0);
        Warn(FormatTemp511(TranslateText("No library file can be made for brand '%s', font '%s' "
                                         "and series '%s': each must be a plain file name."),
                           record.brand.c_str(), record.GetCleanFontName().c_str(),
                           record.series.c_str()));
        return 0;
      }
      path = base + ".xml";
      opened = true;
      CXmlStream xml(out);
      xml.Put(XmlProlog());
      out << "\n<font>\n";
    }
    const FRECT bounds = graphic->ComputeTrueBounds(false, false, false);
    out << LibraryFont::GetLetterXML(graphic, LibraryFont::DescenderShare(editor, bounds));
    ++count;
  }
  if (opened) {
    out << "</font>\n";
    const std::string text = out.str();
    if (!PlatformWriteFileAtomically(path, text.data(), text.size())) {
      Warn(FormatTemp511(TranslateText("Could not open '%s'"), path.c_str()));
      return 0;
    }
  }
  if (!quiet)
    AppMessageBox(FormatTemp511(TranslateText("%d letters saved to the library in file:\n\n%s"),
                                count, path.c_str()),
                  nullptr, MB_OK | MB_ICONINFORMATION);
  return count;
}
