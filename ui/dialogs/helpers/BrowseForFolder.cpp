#include "ui/dialogs/helpers/BrowseForFolder.h"

#include "services/resources/ResourceStrings.h"

CBrowseForFolder::CBrowseForFolder(HWND owner, const std::string& root, const std::string& title) {
  request_.owner = owner;
  request_.root = root;
  request_.title = title;
}

CBrowseForFolder::CBrowseForFolder(HWND owner, const std::string& root, int titleId)
    : CBrowseForFolder(owner, root, std::string()) {
  SetTitle(titleId);
}

CBrowseForFolder::~CBrowseForFolder() = default;

void CBrowseForFolder::SetOwner(HWND owner) {
  if (!IsOpen()) request_.owner = owner;
}

void CBrowseForFolder::SetRoot(const std::string& root) {
  if (!IsOpen()) request_.root = root;
}

void CBrowseForFolder::SetTitle(const std::string& title) {
  if (!IsOpen()) request_.title = title;
}

bool CBrowseForFolder::SetTitle(int titleId) {
  if (IsOpen() || titleId < 1) return false;
  char text[512] = {};
  if (!LoadResString(static_cast<unsigned>(titleId), text, sizeof text) || !*text) return false;
  request_.title = text;
  return true;
}

void CBrowseForFolder::SetBrowseFlags(UINT flags) {
  if (!IsOpen()) request_.flags = flags;
}

bool CBrowseForFolder::ShowDialog() {
  FolderDialogHooks hooks;
  hooks.init = [this](FolderDialogControl& control) {
    control_ = &control;
    OnInit();
  };
  hooks.selChanged = [this](FolderDialogControl& control, const std::string& folder) {
    control_ = &control;
    OnSelChanged(folder);
  };
  const std::optional<std::string> folder = RunFolderDialog(request_, hooks);
  control_ = nullptr;
  if (!folder || folder->empty()) return false;
  chosen_ = *folder;
  return true;
}

void CBrowseForFolder::EnableOK(bool enable) {
  if (control_) control_->EnableOK(enable);
}

void CBrowseForFolder::SetSelection(const std::string& folder) {
  if (control_) control_->SetSelection(folder);
}

void CBrowseForFolder::SetStatusText(const std::string& text) {
  if (control_) control_->SetStatusText(text);
}
