// CBrowseForFolder: the program's wrapper of the folder browser, with its
// owner window, root, title, browse flags and the chosen folder. A derived
// class follows the browser through OnInit (it is shown) and OnSelChanged
// (another folder is selected) and works it through SetSelection and
// SetStatusText, which do nothing unless the browser is open. The browse
// flags are ignored while it is open.
//
// The object owns its title; the browser lives only inside ShowDialog.
// User-interface thread only.
#pragma once

#include <string>

#include "platform/dialogs/FolderDialog.h"
#include "platform/windows/WinTypes.h"

class CBrowseForFolder {
 public:
  // root: the folder the user cannot leave upwards; empty for the whole
  // file system (the desktop).
  CBrowseForFolder(HWND owner, const std::string& root, const std::string& title);
  virtual ~CBrowseForFolder();
  CBrowseForFolder(const CBrowseForFolder&) = delete;
  CBrowseForFolder& operator=(const CBrowseForFolder&) = delete;

  void SetBrowseFlags(UINT flags);

  const std::string& GetTitle() const { return request_.title; }
  UINT GetBrowseFlags() const { return request_.flags; }

  // Runs the browser; true when the user chose a folder, which then is the
  // chosen folder. Cancelled, the chosen folder stays as it was.
  bool ShowDialog();
  const std::string& GetChosenFolder() const { return chosen_; }
  // True while the browser is open.
  bool IsOpen() const { return control_ != nullptr; }

  // While the browser is open only.
  void SetSelection(const std::string& folder);
  void SetStatusText(const std::string& text);

 protected:
  virtual void OnInit() {}
  // The folder now selected; empty for an item that is no folder.
  virtual void OnSelChanged(const std::string& folder) { (void)folder; }

 private:
  FolderDialogRequest request_;
  std::string chosen_;
  FolderDialogControl* control_ = nullptr;
};
