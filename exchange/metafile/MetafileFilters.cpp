/*
 * Runs the metafile imports and the EMF export from start to end. An import opens a
 * CMetafileImportGroup, lets its reader fill it while progress shows, and then either abandons the
 * group or hands it over. The export settles the transparency question first, then gives a new
 * CEMFOut to the editor's ExportWithDriver.
 */
#include "exchange/metafile/MetafileFilters.h"

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "exchange/ImportProgress.h"
#include "exchange/filters/FilterTable.h"
#include "exchange/metafile/EMFImporter.h"
#include "exchange/metafile/EMFOut.h"
#include "exchange/metafile/MetafileImportGroup.h"
#include "exchange/metafile/WMFImport.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/Metafile.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdImporting = 14204;
constexpr unsigned kIdTransparency = 16040;
constexpr unsigned kIdUndoWMF = 40165;
constexpr unsigned kIdUndoEMF = 40168;
constexpr DWORD kExportSelectionOnly = 0x2000000;

// Without an editor the link is null, and the import group then keeps its graphics as copies
// without touching a layout.
CEditorLink* LinkOf(CPartEditor* editor) { return editor ? CEditorLink::GetCurrent() : nullptr; }

// Whether a graphic of the editor needs transparency, which a metafile
// cannot carry.
bool UsesTransparency(CPartEditor& editor) {
  // The position carries the walk from one call to the next and starts as null.
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->NeedsTransparency(0)) return true;
  return false;
}

}  // namespace

int ImportEMFFile(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  CMetafileImportGroup group(LinkOf(editor));
  if (!group.Start(GetResString(kIdUndoEMF))) return kImportNothing;
  ImportProgressScope progress;
  if (editor) BeginImportProgress(nullptr, FormatResString(kIdImporting, "EMF"), path ? path : "", 1);
  const bool read = ImportEMF(nullptr, nullptr, group, path);
  EndImportProgress();
  if (!read) {
    // A metafile refused part way (the user was told) leaves nothing.
    group.Abandon();
    return kImportNothing;
  }
  return group.HandOver(target, flags);
}

int ImportWMFFile(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags) {
  CMetafileImportGroup group(LinkOf(editor));
  if (!group.Start(GetResString(kIdUndoWMF))) return kImportNothing;
  ImportProgressScope progress;
  if (editor) BeginImportProgress(nullptr, FormatResString(kIdImporting, "WMF"), path ? path : "", 1);
  const int read = ReadWMFFile(group, path);
  EndImportProgress();
  if (!read) {
    group.Abandon();
    return kImportNothing;
  }
  return group.HandOver(target, flags);
}

int ExportEMFFile(CPartEditor* editor, VECLIST*, float left, float top, float right, float bottom,
                  const char* path, const char*, DWORD flags, DWORD) {
  if (!editor || !path) return 0;
  // Any answer but yes ends the export before the driver exists, so the output file is not
  // touched.
  if (UsesTransparency(*editor) &&
      AppMessageBox(TranslateText(GetResString(kIdTransparency)), nullptr,
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  CPartEditor::ExportRequest request;
  request.driver = new CEMFOut;
  FRECT bounds;
  // InitLBRT takes the bottom before the right and top, unlike this function's own parameters.
  bounds.InitLBRT(left, bottom, right, top);
  // The flag counts only with a rectangle that has an area, y growing upwards: left 1, right 3,
  // bottom 2, top 5 passes. Otherwise the export runs without bounds and with options 0.
  const bool selection = (flags & kExportSelectionOnly) != 0 && right > left && top > bottom;
  // The request holds a pointer to the local rectangle, which lives until ExportWithDriver has
  // returned.
  if (selection) request.bounds = &bounds;
  request.options = selection ? kExportSelectionOnly : 0;
  return editor->ExportWithDriver(path, request);
}
