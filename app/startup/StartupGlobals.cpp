#include "app/startup/StartupGlobals.h"

#include "app/KV_MFC_App.h"
#include "services/AppFlags.h"
#include "services/Cleaner.h"
#include "services/IdleHandlerSet.h"
#include "services/RecentFileList.h"
#include "services/settings/GlobalSettings.h"
#include "ui/dialogs/GlobalSwitchTable.h"

void CStartupGlobals::Add(const char* file, const char* name, Step construct, Step destroy) {
  entries_.push_back(
      {file ? file : "", name ? name : "", std::move(construct), std::move(destroy)});
}

void CStartupGlobals::ConstructAll() {
  if (constructed_) return;
  constructed_ = true;
  for (Entry& entry : entries_) {
    if (entry.construct) entry.construct();
  }
}

void CStartupGlobals::DestroyAll() {
  if (!constructed_) return;
  constructed_ = false;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->destroy) it->destroy();
  }
}

void AddProgramGlobals(CStartupGlobals& list) {
  // The application's flags and handles.
  list.Add("AppFlags.cpp", "start-up flags and handles", [] {
    QDMode = false;
    OpenLastFile = false;
    StartupInProgress = false;
    CurrentDialogWindow = nullptr;
    MainAppWindow = nullptr;
    PanState = 0;
    ModelessWindow = nullptr;
  });
  // The cleaners registered during the run.
  list.Add("Cleaner.cpp", "cleaner list", [] { ClearCleaners(); });
  // The settings record: every field at its table default, the layout size
  // of a new layout at 30 by 20 inches until the settings are read.
  list.Add("GlobalSettings.cpp", "global settings record", [] {
    Globals = GlobalSettingsRecord();
    Globals.DefFileSize = {30.0f, 20.0f};
  });
  // The switch table and the switches shown: empty, 500 free slots.
  list.Add("GlobalSwitchTable.cpp", "switch table", [] { CGlobalSwitchTable::Get().Reset(); });
  list.Add("IdleHandlerSet.cpp", "idle handler set", [] { CIdleHandlerSet::Get().Clear(); });
  // The application object, found by the start-up through TheApp.
  list.Add(
      "KV_MFC_App.cpp", "application object", [] { new CKV_MFC_App(); }, [] { delete TheApp(); });
  list.Add("RecentFileList.cpp", "recent-file list", [] { g_RecentFiles.RemoveAll(); });
}
