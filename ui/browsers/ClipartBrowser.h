// CClipartBrowser: the clip-art browser (template 2324), a modal dialog in
// which the user picks a piece of artwork from a folder shown as
// thumbnails: logos, layouts, EPS files and pictures. The folder is typed
// (combo 1023) or reached by going up (button 5); OK and Enter show it
// (with its subfolders when check box 1262 is on), with thumbnails of the
// size of edit 1258 and pictures smaller than edit 1261 loaded whole. The
// filter (edit 1254) narrows the list half a second after the last
// keystroke. The folder pane (list 1287) at the left shows the subfolders
// of the folder listed, with ".." above them when there is a parent; a
// double-click on one lists it. The splitter (1288) between the pane and
// the thumbnails is dragged to share the width between them; the pane keeps
// its width when the dialog is resized.
// Open (button 3) ends the dialog with IDOK and the chosen file:
// a layout's own path for a layout, the file's own path otherwise. The
// settings "m_nBrowserImageSize", "_nMaxBrowserPreviewFileSize",
// "BrowserRecurseDirs", "BrowserMaximized" and "BrowserPath" are read at
// start (defaults written back) and kept. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"
#include "ui/browsers/BrowserFileType.h"
#include "ui/browsers/ImageBrowserList.h"
#include "ui/dialogs/helpers/DialogPaneSplitter.h"

constexpr unsigned kClipartBrowserTemplateId = 2324;
constexpr int kBrowserFolder = 1023;
constexpr int kBrowserUp = 5;
constexpr int kBrowserOpen = 3;
constexpr int kBrowserFilter = 1254;
constexpr int kBrowserImageSize = 1258;
constexpr int kBrowserMaxPreview = 1261;
constexpr int kBrowserRecurse = 1262;
constexpr int kBrowserList = 1290;
constexpr int kBrowserFolders = 1287;
constexpr int kBrowserSplitter = 1288;
// The folder shown when no setting names one, or the one it names does not
// exist: the data folder.
std::string DefaultBrowserFolder();

class CClipartBrowser {
 public:
  explicit CClipartBrowser(HWND parent);
  ~CClipartBrowser();
  CClipartBrowser(const CClipartBrowser&) = delete;
  CClipartBrowser& operator=(const CClipartBrowser&) = delete;

  // Runs the dialog; IDOK (a file chosen) or IDCANCEL.
  INT_PTR DoModal();
  // The browser that runs, for scripted use; null when none.
  // Only the tests call it; defined in tests/support/probes.
  static CClipartBrowser* Current();
  HWND GetHwnd() const { return dialog_; }
  CImageBrowserList& GetList() { return list_; }
  // The rows of the folder pane as shown: "..", then the subfolders.
  const std::vector<std::string>& GetFolderRows() const { return folderRows_; }

  const std::string& GetChosenFile() const { return chosen_; }
  const std::string& GetFolderText() const { return folder_; }

  // The folder one up from the folder text: "C:\Art\Logos\" gives
  // "C:\Art\", "C:\" gives "".
  static std::string ParentFolder(const std::string& folder);

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnCommand(int id, int code);
  void OnTimer();
  void Layout();
  // Controls to members, and back.
  void TakeControls();
  void ShowMembers();
  void Refresh();
  void GoUp();
  void OpenSelected();
  // The folder pane for the folder text; the row's folder listed.
  void FillFolders();
  void OpenFolderRow(int row);
  void SaveSettings() const;

  HWND parent_;
  HWND dialog_ = nullptr;
  std::string folder_;
  std::string savedFolder_;
  int imageSize_ = 100;
  std::string filter_;
  std::string appliedFilter_;
  int maxPreview_ = 100000;
  bool recurse_ = false;
  bool maximized_ = true;
  DWORD filterChanged_ = 0;
  bool folderEdited_ = false;
  std::string chosen_;
  std::unique_ptr<CBrowserFileType> fileType_;
  CImageBrowserList list_;
  CDialogPaneSplitter splitter_;
  std::vector<std::string> folderRows_;
};
