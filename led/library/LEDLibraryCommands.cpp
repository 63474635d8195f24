/*
 * Carries out the editor's library commands: giving letters their template fields, scaling them to
 * a common X height and storing their populations. Most commands walk the editor's graphics with
 * GetNextGraphic, whose position starts as null and is carried from call to call. Storing goes
 * through the program-wide layout cache or SaveLibraryFont. The target height is shared state that
 * has to be set before the scaling command runs.
 */
#include "led/library/LEDLibraryCommands.h"

#include <cstring>
#include <string>

#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/loops/LetterLoops.h"
#include "led/LEDData.h"
#include "led/layoutcache/LEDLayoutCache.h"
#include "led/library/LibraryFont.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Holds 0 until SetLibraryCapHeight is called, and is the numerator of the scale factor.
float g_libraryCapHeight = 0;

std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

}  // namespace

bool GraphicNameIs(const CBaseGraphic& graphic, const char* name) {
  // The whole name has to agree, so "X" does not match "X1". The field size limits the comparison,
  // and a null name matches nothing.
  return name && std::strncmp(graphic.Name, name, sizeof graphic.Name) == 0;
}

void SetGraphicLeftTo(CBaseGraphic& graphic, float x) {
  // Shifts the origin by the distance the left edge is off: an edge at 7 that belongs at 10 adds
  // 3. The rotated bounds are used, so the visible edge is what gets aligned.
  graphic.Org.x += x - graphic.GetRotatedBounds().left;
}

void SetLibraryCapHeight(float height) { g_libraryCapHeight = height; }
float GetLibraryCapHeight() { return g_libraryCapHeight; }

void SetFontTemplateFields(CLayoutEditor& editor) {
  CGraphic* source = editor.GetCurPart();
  if (!source) return;
  // The current part is the model: its measured height becomes the X height of the other graphics.
  // It is skipped in the loop and not counted.
  const float height = source->GetBoundsHeight();
  const std::string font = FieldText(source->FontFileName, sizeof source->FontFileName);
  int count = 0;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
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
      x = graphic->GetBoundsHeight();
      break;
    }
  // Zero covers both a missing "X" and one without height, and keeps the division below from
  // dividing by zero. Nothing has been changed yet at this point.
  if (x == 0) {
    AppMessageBox(TranslateText("No 'X' found, canceling."), nullptr, MB_ICONEXCLAMATION);
    return;
  }
  // A library height of 12 and an "X" 8 high give 1.5, applied to every graphic so that their
  // proportions to each other stay.
  const float factor = GetLibraryCapHeight() / x;
  CGraphic* previous = nullptr;
  position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    graphic->MultiplyScaleFactor(factor);
    graphic->Update(0, 0);
    // Graphics with exactly the same Org.y as the one before form a row and are set side by side
    // again, in the editor's order. The previous one is already scaled and placed, so its right
    // edge is the new one. The first graphic of a row is not shifted.
    if (previous && graphic->Org.y == previous->Org.y)
      SetGraphicLeftTo(*graphic, previous->GetRotatedBounds().right + kLibraryLetterGap);
    graphic->RegenAndUpdate(0);
    previous = graphic;
  }
}

void SaveLettersToLibrary(CLayoutEditor& editor) {
  CBottomProgress progress(nullptr, editor.GetGraphicCount());
  progress.SetText(TranslateText("Saving to library"));
  int count = 0;
  void* position = nullptr;
  while (CGraphic* graphic = editor.GetNextGraphic(position)) {
    progress.Advance(1);
    if (!HasRunsWithoutSource(graphic)) continue;
    // With true, an entry that already exists is refilled and its file written again. Two letters
    // with the same outline share one entry, where the later one stays, yet both are counted.
    GetLEDLayoutCache().StoreLetter(graphic, true);
    ++count;
  }
  AppMessageBox(FormatTemp511(TranslateText("%d letters saved to the library"), count), nullptr,
                MB_OK | MB_ICONINFORMATION);
}

void SaveLibraryFontCommand(CLayoutEditor& editor) { SaveLibraryFont(editor, false); }

void SaveLibraryFontQuietCommand(CLayoutEditor& editor) { SaveLibraryFont(editor, true); }

void AddCurrentPartToLibrary(CLayoutEditor& editor) {
  CGraphic* part = editor.GetCurPart();
  // With false, a record already present for this font, height and letter is left as it is. A new
  // one is only kept in memory, as this call writes no file.
  if (part && part->IsLED()) GetLEDLayoutCache().AddOrRefreshCacheEntry(part, false);
}
