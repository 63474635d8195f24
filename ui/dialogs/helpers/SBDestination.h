// CSBDestination: the folder chooser every feature uses to ask for a
// destination or source folder. It opens with the initial folder selected
// and shows the selected folder's path as the status text (given the
// kBrowseStatusText flag). An initial folder that does not exist leaves the
// browser's default selection and is still shown as the status text.
// User-interface thread only.
#pragma once

#include <string>

#include "ui/dialogs/helpers/BrowseForFolder.h"

class CSBDestination : public CBrowseForFolder {
 public:
  // The whole file system as root.
  CSBDestination(HWND owner, const std::string& title);

  void SetInitialFolder(const std::string& folder) { initial_ = folder; }
  const std::string& GetInitialFolder() const { return initial_; }

 protected:
  void OnInit() override;
  void OnSelChanged(const std::string& folder) override;

 private:
  std::string initial_;
};

// Asks for a folder with the title, starting at the current one, with
// folders only, the status line, an edit box and the new look (flags 85);
// the chosen folder, or nothing when the user cancelled.
bool BrowseForFolderFrom(HWND owner, const std::string& title, const std::string& current,
                         std::string& chosen);
