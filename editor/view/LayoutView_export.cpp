// File | Export: the export front end (CPartEditor::Export) with the whole
// list of exporters, the last one used chosen; and the export as a border
// corner through the front end.
#include "editor/LayoutEditor.h"
#include "editor/view/LayoutView.h"

namespace {

constexpr UINT kCmdExportCorner = 23574;
// The name id of the "Border Corner" exporter.
constexpr DWORD kBorderCornerExporter = 7155;

}  // namespace

int CLayoutView::OnFileExport(UINT command) {
  CommitPropBarInput();
  if (command == kCmdExportCorner) {
    editor_.Export(kBorderCornerExporter, false, true, nullptr);
    return 0;
  }
  editor_.Export(0, false, false, nullptr);
  return 0;
}
