// The layout editor's clip-art browser command: the chosen layout opens,
// other artwork is imported and placed with the mouse.
#include <string>

#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "exchange/filters/FileFilter.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WindowPaint.h"
#include "services/AppFlags.h"
#include "ui/browsers/ClipartBrowser.h"

int CLayoutEditor::OnBrowse() {
  CClipartBrowser browser(MainAppWindow ? MainAppWindow : GetWorkWindow());
  if (browser.DoModal() != IDOK) return 0;
  if (MainAppWindow) ::UpdateWindow(MainAppWindow);
  const std::string path = browser.GetChosenFile();
  if (path.empty()) return 0;
  if (HasFileExtension(path.c_str(), ".LYT")) return OpenFile(path.c_str(), 0) ? 1 : 0;
  // A part follows the mouse until it is clicked into place; what is no
  // part (a group the filter read into the layout) stays where it came.
  g_FileFilter.targetEditor = this;
  CBaseGraphic* imported = g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, FLT_NOPLACE);
  g_FileFilter.targetEditor = nullptr;
  if (!imported) {
    TraceMsg("Browse: nothing imported from %s", path.c_str());
    return 0;
  }
  if (imported->Type & EO_PART) {
    PlaceImported(imported, 1, 0);
    return 1;
  }
  DBUpdate(kRedrawAll, nullptr);
  return 1;
}
