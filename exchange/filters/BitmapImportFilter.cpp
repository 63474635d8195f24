#include "exchange/filters/BitmapImportFilter.h"

#include <string>

#include "bitmaps/BitmapTiff.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "exchange/filters/FilterTable.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// A placed picture starts one third of the page high.
float PlacedHeight() {
  const CEditorLink* editor = CEditorLink::GetCurrent();
  const float page = editor ? editor->GetPageHeight() : 0;
  return page > 0 ? page / 3 : 100;
}

}  // namespace

int ImportBitmapFilter(CPartEditor*, CGraphic* target, const char* path, std::uint64_t) {
  if (!target || !path) return kImportNothing;
  std::string error;
  if (!target->MakeBitmapGraphic(path, PlacedHeight(), &error)) {
    if (!error.empty()) {
      const std::string text = std::string(path) + " : " + error;
      AppMessageBox(text.c_str(), TranslateText("Creating bitmap image"), MB_OK | MB_ICONWARNING);
    }
    return kImportNothing;
  }
  return kImportIntoTarget;
}

int ImportTiffPagesFilter(CPartEditor* editor, CGraphic* target, const char* path,
                          std::uint64_t) {
  if (!target || !path || !ImportTIFF(editor, target, path)) return kImportNothing;
  // Nothing read (a page of no pixels) leaves the target without vectors,
  // which the front end takes as nothing imported.
  if (!target->Blender || !target->Blender->HasBitmap()) return kImportNothing;
  target->SetLinkedImageFile(path);
  return kImportIntoTarget;
}
