// The layout view's welcome page: offered once after start-up when nothing
// was opened.
#include "core/logs/Trace.h"
#include "editor/view/LayoutView.h"
#include "platform/dialogs/MessageBox.h"
#include "services/RecentFileList.h"
#include "services/settings/GlobalSettings.h"
#include "ui/browsers/WelcomePageDlg.h"

INT_PTR CLayoutView::OnWelcomePage() {
  if (!Globals.ShowWelcomeDlg || g_RecentFiles.GetAt(0).empty()) return 0;
  CWelcomePageDlg page(m_hWnd, m_hWnd);
  const INT_PTR result = page.DoModal();
  if (result == IDOK) {
    TraceMsg("Welcome page: loading %s", page.GetChosenFile().c_str());
    editor_.LoadLayout(page.GetChosenFile().c_str(), 0, 0);
  }
  return result;
}
