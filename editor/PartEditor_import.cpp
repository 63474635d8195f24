// The part editor's import through the filter table: the file is read into
// a new graphic of this editor, or into a group whose members are named
// after the file.
#include <cstring>
#include <memory>

#include "app/ResourceStrings.h"
#include "bitmaps/palettes/PaletteCollection.h"
#include "core/AppMessageBox.h"
#include "core/PathHelpers.h"
#include "core/logs/Trace.h"
#include "debug/CutContourPaths.h"
#include "editor/PartEditor.h"
#include "exchange/FileFilter.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicHost.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"
#include "ui/BusyCursor.h"

namespace {

struct GraphicDeleter {
  void operator()(CGraphic* g) const {
    g->Delete();
    delete g;
  }
};

void KeepSourcePath(CBaseGraphic& g, const char* path) {
  std::strncpy(g.SourceFile, path, sizeof g.SourceFile - 1);
  g.SourceFile[sizeof g.SourceFile - 1] = '\0';
}

}  // namespace

CBaseGraphic* CPartEditor::Import(const char* path, int index, DWORD mode,
                                  std::uint64_t extraFlags) {
  return ImportWithFilter(path, index, mode, extraFlags);
}

CBaseGraphic* CPartEditor::ImportWithFilter(const char* path, int index, DWORD mode,
                                            std::uint64_t extraFlags) {
  CFileFilter& f = g_FileFilter;
  if (mode != 0) f.modeWord = mode;
  const int rowIndex = f.ResolveImporter(index, path);
  ImportedGroup = nullptr;
  const FILTERSPEC* row = GetFilterSpec(rowIndex);
  if (!row || row->IsEnd() || !row->IsOffered() || !row->HasImporter()) return nullptr;

  std::unique_ptr<CGraphic, GraphicDeleter> g(new CGraphic());
  CBusyCursorScope busy;
  f.groupMode = row->flags & FS_GROUP;
  g->Create(nullptr, dynamic_cast<CGraphicHost*>(this), false);
  g->SetOrigin(0, 0);
  g->SetName(GetFileBaseName(path));

  std::uint64_t flags = extraFlags;
  if (f.skipBitmaps) flags |= FLT_SKIPBITMAPS;
  if (f.showFilterOptions) flags |= FLT_SHOWOPTIONS;
  if (f.skipGradients) flags |= FLT_SKIPGRADIENTS;
  if (f.skipClipPaths) flags |= FLT_SKIPCLIPPATHS;
  TraceMsg("Importing with filter %d (%s)", rowIndex, row->Name().c_str());
  const int result = row->importEntry(this, g.get(), path, flags);
  if (result == kImportIntoTarget) KeepSourcePath(*g, path);
  if (result == kImportGroup) {
    if (auto* group = dynamic_cast<CGroup*>(pImportedGroup)) {
      const char* fileName = GetFileNameFromPath(path);
      for (CBaseGraphic* member : group->GetMembers()) {
        if (!(row->extraFlags & FSX_KEEPMEMBERNAMES)) member->SetName(fileName);
        KeepSourcePath(*member, path);
      }
    }
  }
  ProcessCutContourPaths(pImportedGroup, true);
  if (!f.originalPosition) g->SetOrigin(0, 0);
  if (g->HasColorVecs()) g->PaletteIndex = 0;
  f.ClearPreview();
  RefreshWorkingPalette(1, 0);
  ImportedGroup = pImportedGroup;

  if (f.groupMode) {
    TraceMsg("Import GROUP mode");
    if (!(extraFlags & FLT_NOPLACE)) return nullptr;
    TraceMsg("FLT_NOPLACE: pImportedGroup = %p", static_cast<void*>(pImportedGroup));
    return pImportedGroup;
  }
  if (result != kImportNothing && g->Vecs && g->Vecs->GetCount() > 0) {
    g->SetSourceFile(path);
    g->CalcAllLoopDirections();
    return g.release();
  }
  g.reset();
  if (result != kImportNothing)
    AppMessageBox(FormatResString(14104, path), nullptr, MB_OK | MB_ICONWARNING);
  return nullptr;
}
