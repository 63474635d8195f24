// The folder browser: Qt's file dialog in directory mode (the program's own
// widgets, not the desktop's, so that every run shows the same dialog and a
// status line can sit under the folder list). The caller follows it through
// two hooks: Init once it is shown, SelChanged with the path of each folder
// the user selects; while it is open the hooks may select a folder, set the
// status text and enable or disable OK through the control they are given.
//
// Tests and headless runs answer it through FolderDialogScript.
// User-interface thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/windows/WinTypes.h"

// Browse flags, with the values the callers store.
constexpr UINT kBrowseOnlyFileSystemDirs = 0x0001;
constexpr UINT kBrowseStatusText = 0x0004;
constexpr UINT kBrowseEditBox = 0x0010;
constexpr UINT kBrowseNewDialogStyle = 0x0040;

struct FolderDialogRequest {
  HWND owner = nullptr;
  std::string title;
  // The folder the browser cannot leave upwards; empty: the whole file
  // system.
  std::string root;
  UINT flags = 0;
};

// The browser while it is open.
class FolderDialogControl {
 public:
  virtual ~FolderDialogControl() = default;
  // Selects the folder and lists it; a folder that does not exist leaves
  // the selection as it is.
  virtual void SetSelection(const std::string& folder) = 0;
  // The status line (shown only with kBrowseStatusText).
  virtual void SetStatusText(const std::string& text) = 0;
  virtual void EnableOK(bool enable) = 0;
  virtual std::string Selection() const = 0;
  virtual std::string StatusText() const = 0;
  virtual bool OKEnabled() const = 0;
};

struct FolderDialogHooks {
  std::function<void(FolderDialogControl&)> init;
  // The folder now selected; empty for an item that is no folder.
  std::function<void(FolderDialogControl&, const std::string&)> selChanged;
};

// Runs the browser; the chosen folder without a trailing separator, or
// nullopt when the user cancelled.
std::optional<std::string> RunFolderDialog(const FolderDialogRequest& request,
                                           const FolderDialogHooks& hooks);
