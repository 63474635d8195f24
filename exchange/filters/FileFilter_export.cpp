// The export front end: the exporter and the file chosen in the save
// dialog, the vectors of the exported graphics gathered into one list in
// layout units, the export area measured, and the row's export entry
// called with them.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "core/AppMessageBox.h"
#include "core/BottomProgress.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/files/PathHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "exchange/filters/ExportDlgState.h"
#include "exchange/filters/FileFilter.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/PSDraw.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "led/stats/LEDLetterQueries.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "render/OutputRendering.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr unsigned kIdExportTitle = 14203;
constexpr unsigned kIdNothingToExport = 7911;
constexpr DWORD kExportSelectionOnly = 0x2000000;
constexpr DWORD kGroupMarker = 0x80000000;
// The longest file name the file systems take, in bytes.
constexpr std::size_t kMaxFileNameBytes = 255;

// The layer names the DXF writer reads while an export runs.
const char* const kExportLayerNames[] = {"Channel", "LED Modules", "LED Wires"};

void Include(FRECT& area, const FRECT& part) {
  if (part.IsInverted()) return;
  area.left = std::min(area.left, part.left);
  area.bottom = std::min(area.bottom, part.bottom);
  area.right = std::max(area.right, part.right);
  area.top = std::max(area.top, part.top);
}

bool IsWithin(CBaseGraphic* graphic, CBaseGraphic* current) {
  if (graphic == current || CBaseGraphic::GetOutermostGroup(graphic) == current) return true;
  for (CBaseGraphic* owner = CBaseGraphic::GetOwnerGroup(graphic); owner;
       owner = CBaseGraphic::GetOwnerGroup(owner))
    if (owner == current) return true;
  return false;
}

// Whether the graphic is data made from a graphic of the selection (the
// glass of a neon letter, its housings), which the export draws with it.
bool MadeFromSelection(CLayoutEditor& editor, const CGraphic& graphic, CBaseGraphic* current) {
  if (!graphic.SourceID.IsSet()) return false;
  CGraphic* source = editor.FindByLinkId(graphic.SourceID);
  return source && IsWithin(source, current);
}

FRECT VisibleBounds(CGraphic& graphic) {
  FRECT b;
  return graphic.CalcTrueBoundsWithShadow(b, Globals.IncludeSoftShadowBoundsWhenRasterizing != 0);
}

// The row of the name id, first in table order; -1 when none has it.
int RowOfName(DWORD nameId) {
  for (int i = 0; i < kFilterRowCount; ++i)
    if (GetFilterSpec(i)->nameId == nameId) return i;
  return -1;
}

// Whether one of the row's patterns ("*.ai;*.eps") is "*" and the
// extension (with its dot), in any letter case.
bool HasPattern(const FILTERSPEC& row, const char* extension) {
  if (!extension || !*extension || !row.patterns) return false;
  std::string patterns = row.patterns, wanted = std::string("*") + extension;
  for (char& c : patterns) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : wanted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t start = 0;
  while (start <= patterns.size()) {
    std::size_t end = patterns.find(';', start);
    if (end == std::string::npos) end = patterns.size();
    if (patterns.compare(start, end - start, wanted) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The first exporting row whose patterns name the extension; -1 for none.
int RowOfExtension(const char* extension) {
  for (int i = 0; i < kFilterRowCount; ++i) {
    const FILTERSPEC& row = *GetFilterSpec(i);
    if (row.CanExport() && row.IsOffered() && HasPattern(row, extension)) return i;
  }
  return -1;
}

// LED letters of a layout whose file holds no LED layers (their
// commands or an older program made none) are printed with their modules,
// wires and supply leads, since no layer switches them off: the layers are
// made, switched on as every new layer, so that the export writes them too.
void AddMissingLEDLayers(CLayoutEditor& editor) {
  bool carries = false;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (HasLEDModules(g)) {
      carries = true;
      break;
    }
  if (carries && editor.GetLayerList().AddLEDLayers()) UpdateLayersPanel(true);
}

}  // namespace

std::string CFileFilter::BuildExportFilterString(DWORD nameId) const {
  std::string list;
  for (int i = 0; i < kFilterRowCount; ++i) {
    const FILTERSPEC& row = *GetFilterSpec(i);
    if (row.nameId != nameId) continue;
    list += row.ListName() + " (" + row.patterns + ")|" + row.patterns + "|";
  }
  return list;
}

int CFileFilter::DoExportFileDialog(HWND owner, std::string& file, const char* title,
                                    const std::string& typeList, int startingExporter,
                                    bool fixedList) {
  const std::string remembered = file;
  LoadOptions();
  std::string folder = GetFileFolder(file.c_str());
  if (startingExporter > 0) folder = GetFilterSettings(startingExporter);
  if (exporterIndex < 0 || exporterIndex >= kFilterRowCount) exporterIndex = 0;
  if (exporterIndex == 0) {
    for (int i = 0; i < kFilterRowCount; ++i)
      if (GetFilterSpec(i)->CanExport()) {
        exporterIndex = i;
        break;
      }
    SaveOptions();
  }
  const FILTERSPEC& row = *GetFilterSpec(exporterIndex);
  std::string extension = GetFileExtension(file.c_str());
  if (extension.empty()) extension = GetFileExtension(row.patterns);
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  TraceMsg("InitialDir %s", folder.c_str());

  FileDialogRequest request;
  request.owner = owner;
  request.title = title;
  request.typeList = typeList;
  request.typeIndex = fixedList ? 1 : OrdinalFromFilter(exporterIndex, false);
  request.path = GetFileBaseName(file.c_str());
  request.initialFolder = folder;
  request.save = true;
  // The export dialog's controls beside the file list (ExportDlgState.h).
  request.paneTemplate = "EXPORTDLG";
  request.paneProc = &ExportDlgHook;
  request.help = true;
  request.hook = [this, fixedList](FileDialogControl& dialog, const FileDialogNotice& notice) {
    if (notice.note == FileDialogNote::TypeChange && !fixedList)
      g_ExportDlgState.OnTypeChange(FilterFromOrdinal(notice.typeIndex, false));
    else if (notice.note == FileDialogNote::Ok && !g_ExportDlgState.OnOk())
      dialog.RefuseChoice();
    else if (notice.note == FileDialogNote::Help)
      ShowHelpTopic("c/IDH_EXPORT");
  };
  // A name no file can have (longer than a file name may be) starts the
  // dialog with an empty name instead.
  if (request.path.size() > kMaxFileNameBytes) request.path.clear();
  if (RunFileDialog(request) != 1) {
    file = remembered;
    TraceMsg("Common Dialog error code: %lX", 0ul);
    return 2;
  }
  file = request.path;
  if (!fixedList) {
    exporterIndex = FilterFromOrdinal(request.typeIndex, false);
    // A name typed with the extension of another exporter's files names
    // that exporter: "sign.dxf" is not written as a PDF.
    const int typed = RowOfExtension(GetFileExtension(file.c_str()));
    if (typed >= 0 && !HasPattern(*GetFilterSpec(exporterIndex), GetFileExtension(file.c_str())))
      exporterIndex = typed;
    // An ending that no exporter writes ("sign.svg") stays part of the name,
    // and the chosen type's ending follows it: the file is what it says.
    else if (typed < 0 && *GetFileExtension(file.c_str())) {
      std::string chosen = GetFileExtension(GetFilterSpec(exporterIndex)->patterns);
      if (!chosen.empty() && chosen[0] != '.') chosen.insert(0, ".");
      if (chosen.size() > 1) file += chosen;
    }
  }
  // A name typed without an extension gets the chosen type's.
  if (!fixedList && !*GetFileExtension(file.c_str())) {
    extension = GetFileExtension(GetFilterSpec(exporterIndex)->patterns);
    if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  }
  if (!*GetFileExtension(file.c_str()) && !extension.empty()) file += "." + extension;
  g_ExportDlgState.StoreBitmapOptions();
  return 1;
}

DWORD CFileFilter::Export(DWORD nameId, bool remember, bool fixedFilter, std::string* path,
                          CBaseGraphic* current, bool askForFile) {
  CLayoutEditor* editor = g_LayoutEditor;
  if (!editor) return nameId;
  targetEditor = editor;
  // The export dialog's start: the current object alone when there is one.
  exportSelectionOnly = current ? 1 : 0;
  const bool wasRendering = g_bRenderingForOutput;
  g_bRenderingForOutput = true;
  std::string file = lastExportPath;
  lastExportPath = path && !path->empty() ? *path : editor->LastExportPath;
  filterFolder = GetFileFolder(file.c_str());

  int fixedRow = -1;
  if (nameId) {
    fixedRow = RowOfName(nameId);
    if (fixedRow >= 0) {
      exporterIndex = fixedRow;
      if (CurrentSettingsStore) CurrentSettingsStore->SetInt("nExporter", exporterIndex);
    }
  }
  const std::string typeList =
      fixedFilter ? BuildExportFilterString(nameId) : BuildFilterString(false);

  auto finish = [&] {
    g_bRenderingForOutput = wasRendering;
    editor->RegenAllGraphics(true, false);
  };
  if (typeList.empty()) {
    AppMessageBox(TranslateText("Internal error: no filter spec for Export"), nullptr,
                  MB_OK | MB_ICONWARNING);
    finish();
    return nameId;
  }
  char title[100] = {};
  std::snprintf(title, sizeof title, "%s", GetResString(kIdExportTitle));
  if (file.empty()) file = lastExportPath;
  const bool pathGiven = !askForFile && path && !path->empty();
  if (pathGiven) file = *path;
  if (!pathGiven && DoExportFileDialog(editor->GetWorkWindow(), file, title, typeList,
                                       fixedFilter ? 0 : exporterIndex, fixedFilter) != 1) {
    finish();
    return nameId;
  }
  editor->DBUpdate(0x10000u, nullptr);
  if (fixedFilter && fixedRow >= 0) exporterIndex = fixedRow;
  if (!nameId || remember) {
    if (CurrentSettingsStore) CurrentSettingsStore->SetInt("nExporter", exporterIndex);
    SaveFilterSettings(exporterIndex, nullptr);
  }
  const FILTERSPEC& row = *GetFilterSpec(exporterIndex);
  if (CurrentSettingsStore)
    CurrentSettingsStore->SetInt("Globals.SelectedExportFilterID", static_cast<int>(row.nameId));
  CBusyScope busy;

  std::unique_ptr<VECLIST> gathered(new VECLIST("VEC"));
  VECLIST modules("VEC");
  VECLIST wires("VEC");
  const bool boundsOnly = row.DrawsWholeLayout() || row.IsBitmap();
  const bool postScript = (row.flags & FS_POSTSCRIPT) != 0;
  const bool plotter = (row.flags & FS_PLOTTER) != 0;
  int exported = 0;
  FRECT area = FRECT::Inverted();
  {
    CBottomProgress progress("Analyzing", editor->GetGraphicCount());
    for (const char* name : kExportLayerNames) exportLayerNames.push_back(name);
    const bool inSelection = exportSelectionOnly && current;
    AddMissingLEDLayers(*editor);
    const bool modulesExportable = IsLayerNameExportable("LED Modules");
    const bool drawingsExportable = IsLayerNameExportable("LED Module Drawings");
    const bool wiresExportable = IsLayerNameExportable("LED Wires");
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position)) {
      progress.Advance(1);
      if (!g->Vecs || g->Vecs->GetCount() == 0) continue;
      const CLayer* layer = CBaseGraphic::GetLayerOf(g);
      if (layer && !layer->HasFlag(LF_EXPORT)) continue;
      if (inSelection && !IsWithin(g, current)) {
        // A row that draws the layout itself draws the selection's data
        // with it: the box takes that in, so that it cuts none of it.
        if (boundsOnly && MadeFromSelection(*editor, *g, current)) Include(area, VisibleBounds(*g));
        continue;
      }
      if (g->HasBitmap()) continue;
      ++exported;
      // The graphic's vectors in layout units; the graphic keeps its own.
      VECLIST scratch("VEC");
      g->CopyNormalizedVectors(scratch, plotter);
      if (boundsOnly) {
        Include(area, scratch.GetBounds());
        if (inSelection) Include(area, VisibleBounds(*g));
        continue;
      }
      if (g->HasColor(false)) {
        VEC colour;
        colour.SetColor(g->GetFillRGB());
        gathered->AddVec(colour);
      }
      scratch.CleanStartFlags();
      if (postScript) scratch.ArcsToBeziers(0);
      for (VEC* v = scratch.GetFirst(); v; v = scratch.GetNext(v)) gathered->AddVec(*v);
      if (layer && HasLEDModules(g)) {
        if (modulesExportable) g->AppendModuleVectors(modules, drawingsExportable);
        if (wiresExportable) g->AppendWireVectors(wires);
      }
      Include(area, gathered->GetBounds());
      // A selection's box takes in what each of its graphics shows, the
      // outer half of its stroke with it, so that the file's box cuts no
      // ink of a selected part nor of a selected group's members.
      if (inSelection) Include(area, VisibleBounds(*g));
    }
    // A layout with neon tubes exports the tubes alone, unmarked. Once over
    // the whole list: run after each graphic, the marks cleared for one
    // graphic would let the next graphic's run drop the tubes before it.
    gathered->KeepNeonTubesOnly();
    for (VECLIST* list : {&modules, &wires}) {
      VEC* first = list->GetFirst();
      if (!first) continue;
      first->flags |= kGroupMarker;
      for (VEC* v = first; v; v = list->GetNext(v)) gathered->AddVec(*v);
    }
    if (!exportSelectionOnly || !current) {
      float width = 0, height = 0, gridX = 0, gridY = 0;
      editor->GetLayoutSizeAndGrid(width, height, gridX, gridY);
      area.InitLBRT(0, 0, width, height);
    }
  }

  // The export dialog's own check, made here: an export of nothing writes
  // no file.
  if (exported == 0) {
    AppMessageBox(TranslateText(GetResString(kIdNothingToExport)), nullptr,
                  MB_OK | MB_ICONQUESTION);
  } else if (row.exportEntry) {
    const DWORD flags = row.flags | (exportSelectionOnly && current ? kExportSelectionOnly : 0);
    try {
      // A failed or cancelled export wrote no file: the remembered paths
      // stay as they were.
      if (row.exportEntry(editor, gathered.get(), area.left, area.top, area.right, area.bottom,
                          file.c_str(), exportName.c_str(), flags, row.depthMask) != 0) {
        if (path) *path = file;
        editor->LastExportPath = file.substr(0, 259);
      }
    } catch (const std::string& text) {
      AppMessageBox(TranslateText(text.c_str()), nullptr, MB_OK | MB_ICONWARNING);
    } catch (const char* text) {
      AppMessageBox(TranslateText(text), nullptr, MB_OK | MB_ICONWARNING);
    }
  }
  exportLayerNames.clear();
  finish();
  return row.nameId;
}
