/*
 * Runs the folder browser and forwards its two events to virtual methods. control_ is set only
 * while the browser runs, and the methods that need an open browser test it.
 */
#include "ui/dialogs/helpers/BrowseForFolder.h"

CBrowseForFolder::CBrowseForFolder(HWND owner, const std::string& root, const std::string& title) {
  request_.owner = owner;
  request_.root = root;
  request_.title = title;
}

CBrowseForFolder::~CBrowseForFolder() = default;

void CBrowseForFolder::SetBrowseFlags(UINT flags) {
  if (!IsOpen()) request_.flags = flags;
}

bool CBrowseForFolder::ShowDialog() {
  FolderDialogHooks hooks;
  hooks.init = [this](FolderDialogControl& control) {
    // Set before the virtual call, so that OnInit can already use SetSelection and SetStatusText.
    control_ = &control;
    OnInit();
  };
  hooks.selChanged = [this](FolderDialogControl& control, const std::string& folder) {
    control_ = &control;
    OnSelChanged(folder);
  };
  const std::optional<std::string> folder = RunFolderDialog(request_, hooks);
  control_ = nullptr;
  // A cancelled browser and an empty result both leave chosen_ as it was.
  if (!folder || folder->empty()) return false;
  chosen_ = *folder;
  return true;
}

void CBrowseForFolder::SetSelection(const std::string& folder) {
  if (control_) control_->SetSelection(folder);
}

void CBrowseForFolder::SetStatusText(const std::string& text) {
  if (control_) control_->SetStatusText(text);
}
