/*
 * Runs a folder browser whose status line follows the selection: the initial folder is set before
 * ShowDialog, and OnInit selects and shows it.
 */
#include "ui/dialogs/helpers/SBDestination.h"

CSBDestination::CSBDestination(HWND owner, const std::string& title)
    : CBrowseForFolder(owner, std::string(), title) {}

void CSBDestination::OnInit() {
  SetSelection(initial_);
  SetStatusText(initial_);
}

void CSBDestination::OnSelChanged(const std::string& folder) { SetStatusText(folder); }

bool BrowseForFolderFrom(HWND owner, const std::string& title, const std::string& current,
                         std::string& chosen) {
  CSBDestination browser(owner, title);
  browser.SetBrowseFlags(kBrowseOnlyFileSystemDirs | kBrowseStatusText | kBrowseEditBox |
                         kBrowseNewDialogStyle);
  browser.SetInitialFolder(current);
  // On cancel the caller's chosen string keeps what it held.
  if (!browser.ShowDialog()) return false;
  chosen = browser.GetChosenFolder();
  return true;
}
