/*
 * Writes the layout's letters with their module data into an LED library font file, and holds the
 * helpers that prepare a layout for it. Two preparation steps work on the whole layout: one copies
 * the current part's cap height, can depth range and font name to the other graphics, the other
 * scales the letters to a shared cap height and closes up their rows. That height is a file-level
 * value which must be set before the scaling command reads it. Saving builds the whole XML text in
 * memory and writes it last, so an earlier refusal leaves an existing library file as it was.
 */
#include "ledtools/commands/LEDCommands_library.h"

#include <cstring>
#include <sstream>
#include <string>

#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "document/xml/XmlStream.h"
#include "editor/LayoutEditor.h"
#include "editor/guides/Guideline.h"
#include "graphics/Graphic.h"
#include "graphics/loops/LetterLoops.h"
#include "led/LEDData.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/layoutcache/LEDLayoutCacheEntry.h"
#include "led/library/LibraryFont.h"
#include "led/runs/LEDRuns.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

namespace {

// Starts at 0 and is shared by every editor in the process, not kept per layout.
float g_libraryCapHeight = 0;

// The length is capped at the field size, so a field filled to its last byte without a terminator
// is not read past its end.
std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

bool HasModules(const CGraphic* graphic) {
  const CLEDRuns* runs = graphic->LEDParams.Runs;
  return runs && runs->GetModuleCount() > 0;
}

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION); }

}  // namespace

// Compares the full name, not a prefix, and is case-sensitive; the bound covers a name that fills
// its field. A null name matches nothing.
bool GraphicNameIs(const CBaseGraphic& graphic, const char* name) {
  return name && std::strncmp(graphic.Name, name, sizeof graphic.Name) == 0;
}

// Moves the origin by the gap between the wanted and the present left edge: with the edge at 5 and
// x at 8, Org.x grows by 3. The bounds must be current when this is called.
void SetGraphicLeftTo(CBaseGraphic& graphic, float x) {
  graphic.Org.x += x - graphic.GetRotatedBounds().left;
}

void SetLibraryCapHeight(float height) { g_libraryCapHeight = height; }
float GetLibraryCapHeight() { return g_libraryCapHeight; }

// Heights are compared exactly. For 6, 6, 8 the answer is false and height is left at 6, so
// callers may use it only on true; an empty layout answers false and leaves it untouched.
bool CommonFontCapHeight(const CPartEditor& editor, float& height) {
  bool found = false;
  void* position = nullptr;
  while (const CGraphic* graphic = editor.GetNextGraphic(position)) {
    if (found && graphic->LEDParams.FontCapHeight != height) return false;
    height = graphic->LEDParams.FontCapHeight;
    found = true;
  }
  return found;
}

void SetFontTemplateFields(CLayoutEditor& editor) {
  CGraphic* source = editor.GetCurPart();
  if (!source) return;
  const float height = source->GetBoundsHeight();
  const std::string font = FieldText(source->FontFileName, sizeof source->FontFileName);
  int count = 0;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    // The source is the pattern: it keeps its own values and is not counted in the message.
    if (graphic == source) continue;
    graphic->LEDParams.FontCapHeight = height;
    graphic->LEDParams.CanDepthRangeStart = source->LEDParams.CanDepthRangeStart;
    graphic->LEDParams.CanDepthRangeStop = source->LEDParams.CanDepthRangeStop;
    // The font file name is the letter's library font name.
    graphic->SetFontFileName(font.c_str());
    ++count;
  }
  AppMessageBox(
      FormatTemp511(TranslateText("%d letters' X height set to %.1f\nCan depth to %f -> %f\nFont "
                                  "to %s"),
                    count, static_cast<double>(height),
                    static_cast<double>(source->LEDParams.CanDepthRangeStart),
                    static_cast<double>(source->LEDParams.CanDepthRangeStop), font.c_str()),
      nullptr, MB_OK | MB_ICONINFORMATION);
}

void ScaleToLibraryCapHeight(CLayoutEditor& editor) {
  float x = 0;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position))
    if (GraphicNameIs(*graphic, "X")) {
      // The first graphic named "X" sets the scale for all; its height must be nonzero because it
      // becomes the divisor. With a library height of 6 and an X of 3, every graphic is scaled by
      // 2.
      x = graphic->GetBoundsHeight();
      break;
    }
  if (x == 0) {
    AppMessageBox(TranslateText("No 'X' found, canceling."), nullptr, MB_ICONEXCLAMATION);
    return;
  }
  const float factor = GetLibraryCapHeight() / x;
  CGraphic* previous = nullptr;
  position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    graphic->MultiplyScaleFactor(factor);
    graphic->Update(0, 0);
    // Letters count as one row only when their origins have exactly the same y and they follow
    // each other in layout order. The previous letter has already been scaled and moved, so its
    // right edge is final; the first letter of a row keeps its place.
    if (previous && graphic->Org.y == previous->Org.y)
      SetGraphicLeftTo(*graphic, previous->GetRotatedBounds().right + kLibraryLetterGap);
    graphic->RegenAndUpdate(0);
    previous = graphic;
  }
}

void SaveLibraryFontCommand(CLayoutEditor& editor) { SaveLibraryFont(editor, false); }

void SaveLibraryFontQuietCommand(CLayoutEditor& editor) { SaveLibraryFont(editor, true); }

float LibraryDescenderShare(const CPartEditor& editor, const FRECT& bounds) {
  void* position = nullptr;
  while (const Guideline* guide = editor.GetNextGuide(position)) {
    if (!guide->IsHorizontal()) continue;
    // The strict comparisons skip a guide lying on an edge and also rule out a zero height in the
    // division. With bounds from -2 to 6 and a guide at 0 the share is 2 / 8 = 0.25. The first
    // guide that fits wins.
    if (guide->y > bounds.bottom && guide->y < bounds.top)
      return (guide->y - bounds.bottom) / (bounds.top - bounds.bottom);
  }
  return 0;
}

// Answers the number of letters written, or 0 when refused or when the write fails. The quiet flag
// drops only the closing report; warnings still appear.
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
    // The first letter with modules supplies the font name, depth range and path for the whole
    // file, so these checks run once, before any text is produced.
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
        // The record is filled only to name the brand, font and series in the warning.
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
    out << LibraryFont::GetLetterXML(graphic, LibraryDescenderShare(editor, bounds));
    ++count;
  }
  // Without a letter that has modules no path was set, so no file is touched.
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
