// File | Export: the layout written to a file of encapsulated PostScript
// through the EPS driver (CPartEditor::ExportWithDriver), which reports its
// own failures, or to a DXF drawing or an enhanced metafile through the
// export front end's "AutoCAD DXF" and "Enhanced Metafile" rows; and the
// export as a border corner through the front end.
#include <string>

#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"
#include "platform/dialogs/FileDialog.h"

namespace {

constexpr const char* kExportTitle = "Export";
constexpr const char* kExportTypes =
    "Encapsulated PostScript (*.eps)|*.eps|AutoCAD DXF (*.dxf)|*.dxf|"
    "Enhanced Metafile (*.emf)|*.emf||";
constexpr UINT kCmdExportCorner = 23574;
// The name ids of the "Border Corner", "AutoCAD DXF" and "Enhanced
// Metafile" exporters.
constexpr DWORD kBorderCornerExporter = 7155;
constexpr DWORD kDXFExporter = 7146;
constexpr DWORD kEMFExporter = 17160;

}  // namespace

int CLayoutView::OnFileExport(UINT command) {
  CommitPropBarInput();
  if (command == kCmdExportCorner) {
    editor_.Export(kBorderCornerExporter, false, true, nullptr);
    return 0;
  }
  FileDialogRequest request;
  request.owner = m_hWnd;
  request.title = kExportTitle;
  request.typeList = kExportTypes;
  request.save = true;
  const std::string layout = editor_.GetWindowPath();
  request.path = layout.empty() ? "*.eps" : ChangeFileExtension(layout.c_str(), ".eps");
  if (RunFileDialog(request) != 1) return 0;
  std::string path = request.path;
  if (request.typeIndex == 2 || HasFileExtension(path.c_str(), ".dxf")) {
    if (!HasFileExtension(path.c_str(), ".dxf")) path += ".dxf";
    TraceMsg("Export: %s", path.c_str());
    editor_.Export(kDXFExporter, false, true, &path, false);
    return 0;
  }
  if (request.typeIndex == 3 || HasFileExtension(path.c_str(), ".emf")) {
    if (!HasFileExtension(path.c_str(), ".emf")) path += ".emf";
    TraceMsg("Export: %s", path.c_str());
    editor_.Export(kEMFExporter, false, true, &path, false);
    return 0;
  }
  if (!HasFileExtension(path.c_str(), ".eps")) path += ".eps";
  TraceMsg("Export: %s", path.c_str());
  CPartEditor::ExportRequest exportRequest;
  return editor_.ExportWithDriver(path.c_str(), exportRequest);
}
