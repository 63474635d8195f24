// The layout editor's clip-art browser command: the chosen layout opens,
// other artwork is imported into the layout.
#include <string>

#include "app/startup/AppFlags.h"
#include "core/PathHelpers.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WindowPaint.h"
#include "ui/browsers/ClipartBrowser.h"

int CLayoutEditor::OnBrowse() {
  CClipartBrowser browser(MainAppWindow ? MainAppWindow : GetWorkWindow());
  if (browser.DoModal() != IDOK) return 0;
  if (MainAppWindow) ::UpdateWindow(MainAppWindow);
  const std::string path = browser.GetChosenFile();
  if (path.empty()) return 0;
  if (HasFileExtension(path.c_str(), ".LYT")) return OpenFile(path.c_str(), 0) ? 1 : 0;
  // The import is added where its importer put it; an import that gives
  // nothing is passed over.
  if (!ImportInPlace(path)) {
    TraceMsg("Browse: nothing imported from %s", path.c_str());
    return 0;
  }
  DBUpdate(kRedrawAll, nullptr);
  return 1;
}
