// CMainFrame: the creation steps, and the start-up housekeeping of the data
// folder they do (old module documents, the one-time data cabinet).
#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/TextPlacerMode.h"
#include "led/database/CabinetExtract.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/faces/FaceMaterialList.h"
#include "led/stats/StatsConfigurations.h"
#include "platform/framework/View.h"
#include "platform/windows/DropFiles.h"
#include "platform/windows/Menus.h"
#include "platform/windows/WindowPosition.h"
#include "services/ApplicationFolders.h"
#include "ui/dialogs/TextEntryDlg.h"
#include "ui/frame/AccelArray.h"
#include "ui/frame/AppLink.h"
#include "ui/frame/MainFrame.h"

namespace fs = std::filesystem;

namespace {

void Log(const char* text) { WriteStartupLog(text, 0); }

bool HasDocExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".doc";
}

}  // namespace

std::vector<std::string> CMainFrame::DeleteModuleDocFiles(const std::string& dataFolder) {
  std::vector<std::string> removed;
  std::error_code ec;
  const fs::path folder = fs::path(dataFolder) / "led" / "mod";
  // The folder itself must be a real folder of the data folder, not a link
  // to somewhere else.
  if (fs::symlink_status(folder, ec).type() != fs::file_type::directory) return removed;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& path = it->path();
    if (!HasDocExtension(path)) continue;
    // Regular files only: a link (to a file or not) and a folder stay.
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular) continue;
    std::error_code removeError;
    if (fs::remove(path, removeError)) {
      removed.push_back(path.string());
      Log(FormatTemp("Deleted %s", path.string().c_str()));
    }
  }
  return removed;
}

bool CMainFrame::UnpackDataCabinet(const std::string& dataFolder) {
  std::error_code ec;
  const fs::path cabinet = fs::path(dataFolder) / "MUTDAT.CAB";
  const fs::path done = fs::path(dataFolder) / "MUTDAT.log";
  if (!fs::is_regular_file(cabinet, ec) || fs::exists(done, ec)) return false;
  Cabinet::CExtract extract;
  if (!extract.LoadLibrary() || !extract.IsCabinet(cabinet.string())) return false;
  // A partial unpack is tried again at the next start.
  if (!extract.ExtractAll(cabinet.string(), dataFolder)) return false;
  std::ofstream(done, std::ios::binary) << "mutdat";
  return true;
}

int CMainFrame::Create2() {
  // 1. The layout editor learns the frame's window, and its text commands
  // the text entry dialog.
  if (g_LayoutEditor) g_LayoutEditor->SetMainFrameWindow(GetSafeHwnd());
  SetTextEntryProc(&EditCopy);
  // 2. The editable accelerator tables.
  CAppLink* app = CAppLink::Get();
  if (app) app->RunSecondStartup();
  // 3. The LED module database and the density guide, from the local files
  // only.
  GetLEDModules().Load();
  GetLEDDensityDB().LoadDensityGuideOrDownload(true);
  // 4. Old module documents.
  const std::string data = ApplicationFolders::DataFolder();
  DeleteModuleDocFiles(data);
  // 5. The plex-face and vinyl-face lists: loaded, or the defaults written.
  Log("Create2.1");
  LoadFaceMaterialsAtStartup();
  Log("Create2.2");
  // 6. The statistics configurations, the factory set when none can be
  // read; written back at every start.
  Log("Create2.3");
  GetStatsConfigurations().LoadAtStartup();
  // 7. Dropped files. The window system's message filter for senders of
  // lower privilege has no counterpart: only this process's windows send
  // the frame messages.
  Log("Create2.4");
  DragAcceptFiles(GetSafeHwnd(), TRUE);
  // 8. The data cabinet, once.
  Log("Create2.5");
  UnpackDataCabinet(data);
  // 9. The scanner identity comes with scanning.
  Log("Create2.6");
  // 10. The font of the main window.
  Log("Create2.7");
  // 11. The toolbars.
  Status("Loading toolbars...");
  if (CreateToolbars() == -1) return -1;
  // 12. Shell registration and the command line.
  Log("Create2.9");
  if (app) app->ProcessCommandLine();
  // 13. The accelerator texts of the menu.
  Status("Setup menus...");
  if (app)
    ApplyAcceleratorsToMenu(GetMainMenu(), app->GetCustomAccelerators(),
                            app->GetCustomAlphaAccelerators());
  DrawMenuBar(GetSafeHwnd());
  // 14. The view shows.
  if (CView* view = GetActiveView(); view && view->GetSafeHwnd())
    ::ShowWindow(view->GetSafeHwnd(), SW_SHOW);
  return 0;
}
