#include "ui/browsers/ClipartBrowser.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "ui/dialogs/helpers/DialogAnchors.h"
#include "ui/browsers/ClipartBrowserInternals.h"

namespace clipart_browser_internals {

CClipartBrowser* g_current = nullptr;

}  // namespace clipart_browser_internals

using clipart_browser_internals::g_current;

namespace {


constexpr UINT_PTR kFilterTimer = 1;
constexpr UINT kFilterTimerMs = 100;
// The filter is applied once it has stood this long.
constexpr DWORD kFilterSettleMs = 500;
constexpr const char* kParentRow = "..";
// The folder pane's width before the user drags the splitter.
constexpr int kFolderPaneWidth = 200;
constexpr int kSplitterWidth = 6;

std::int32_t ReadInt(const char* key, const char* defaultText) {
  std::int32_t value = std::atoi(defaultText);
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&value, key, defaultText);
  return value;
}

void WriteInt(const char* key, std::int32_t value) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt(key, value);
}

// The subfolders of the folder (hidden ones left out), by name in any case.
std::vector<std::string> Subfolders(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  if (folder.empty()) return names;
  std::error_code ec;
  for (fs::directory_iterator it(NativePath(folder), fs::directory_options::skip_permission_denied,
                                 ec),
       end;
       !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name[0] != '.' && it->is_directory(ec)) names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return std::tolower(static_cast<unsigned char>(x)) <
             std::tolower(static_cast<unsigned char>(y));
    });
  });
  return names;
}

std::string ItemText(HWND dialog, int id) {
  char buffer[1024] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

}  // namespace

CClipartBrowser::CClipartBrowser(HWND parent) : parent_(parent) {
  CImageBrowserList::RegisterWindowClass();
}

CClipartBrowser::~CClipartBrowser() {
  if (g_current == this) g_current = nullptr;
}

INT_PTR CClipartBrowser::DoModal() {
  CClipartBrowser* outer = g_current;
  g_current = this;
  const INT_PTR result =
      DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kClipartBrowserTemplateId)), parent_,
                      &DialogProc, reinterpret_cast<LPARAM>(this));
  g_current = outer;
  dialog_ = nullptr;
  return result;
}

std::string DefaultBrowserFolder() { return JoinPath(GetDataFilePath(""), ""); }

std::string CClipartBrowser::ParentFolder(const std::string& text) {
  std::string folder = text;
  if (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/'))
    folder.pop_back();
  else if (folder.size() <= 3)
    return {};
  return JoinPath(GetFileFolder(folder.c_str()), "");
}

INT_PTR CClipartBrowser::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CClipartBrowser*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CClipartBrowser*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return FALSE;
    case WM_COMMAND:
      if (!self) return FALSE;
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_TIMER:
      if (self && wParam == kFilterTimer) self->OnTimer();
      return TRUE;
    case WM_SIZE:
      if (self) self->Layout();
      return FALSE;
    case WM_DESTROY:
      if (self) {
        KillTimer(dialog, kFilterTimer);
        self->SaveSettings();
      }
      return FALSE;
    case WM_NCDESTROY:
      SetWindowLongPtr(dialog, DWLP_USER, 0);
      return FALSE;
    default:
      return FALSE;
  }
}

void CClipartBrowser::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  imageSize_ = ReadInt("m_nBrowserImageSize", "100");
  maxPreview_ = ReadInt("_nMaxBrowserPreviewFileSize", "100000");
  recurse_ = ReadInt("BrowserRecurseDirs", "0") != 0;
  maximized_ = ReadInt("BrowserMaximized", "1") != 0;
  savedFolder_ = DefaultBrowserFolder();
  if (CurrentSettingsStore)
    savedFolder_ = CurrentSettingsStore->GetString("BrowserPath", savedFolder_.c_str());
  if (!IsFolder(savedFolder_.c_str())) savedFolder_ = DefaultBrowserFolder();
  folder_ = savedFolder_;
  SetTimer(dialog, kFilterTimer, kFilterTimerMs, nullptr);
  ShowMembers();
  fileType_ = std::make_unique<CBrowserFileType>();
  list_.Attach(GetDlgItem(dialog, kBrowserList));
  list_.SetFileType(fileType_.get());
  splitter_.SubclassWindow(GetDlgItem(dialog, kBrowserSplitter));
  splitter_.SetPanes(GetDlgItem(dialog, kBrowserFolders), GetDlgItem(dialog, kBrowserList));
  FillFolders();
  if (maximized_) ShowWindow(dialog, SW_MAXIMIZE);
  Layout();
  // No scan at start: the list stays empty until the first refresh.
  SetFocus(GetDlgItem(dialog, IDOK));
}

void CClipartBrowser::TakeControls() {
  folder_ = ItemText(dialog_, kBrowserFolder);
  filter_ = ItemText(dialog_, kBrowserFilter);
  BOOL ok = FALSE;
  const UINT size = GetDlgItemInt(dialog_, kBrowserImageSize, &ok, FALSE);
  if (ok && size > 0) imageSize_ = static_cast<int>(std::min<UINT>(size, 1000));
  const UINT limit = GetDlgItemInt(dialog_, kBrowserMaxPreview, &ok, FALSE);
  if (ok) maxPreview_ = static_cast<int>(std::min<UINT>(limit, 0x7FFFFFFF));
  recurse_ = IsDlgButtonChecked(dialog_, kBrowserRecurse) == BST_CHECKED;
}

void CClipartBrowser::ShowMembers() {
  SetDlgItemText(dialog_, kBrowserFolder, folder_.c_str());
  SetDlgItemText(dialog_, kBrowserFilter, filter_.c_str());
  SetDlgItemInt(dialog_, kBrowserImageSize, static_cast<UINT>(imageSize_), FALSE);
  SetDlgItemInt(dialog_, kBrowserMaxPreview, static_cast<UINT>(maxPreview_), FALSE);
  CheckDlgButton(dialog_, kBrowserRecurse, recurse_ ? BST_CHECKED : BST_UNCHECKED);
}

void CClipartBrowser::OnCommand(int id, int code) {
  switch (id) {
    case IDOK:
      Refresh();
      return;
    case IDCANCEL:
      EndDialog(dialog_, IDCANCEL);
      return;
    case kBrowserOpen:
      OpenSelected();
      return;
    case kBrowserUp:
      GoUp();
      return;
    case kBrowserFolder:
      if (code == CBN_EDITCHANGE) folderEdited_ = true;
      return;
    case kBrowserFilter:
      if (code == EN_CHANGE) filterChanged_ = GetTickCount();
      return;
    case kBrowserFolders:
      if (code == LBN_DBLCLK)
        OpenFolderRow(static_cast<int>(SendDlgItemMessage(dialog_, kBrowserFolders, LB_GETCURSEL, 0, 0)));
      return;
    default:
      return;
  }
}

void CClipartBrowser::Refresh() {
  TakeControls();
  if (folderEdited_) {
    SendDlgItemMessage(dialog_, kBrowserFolder, CB_INSERTSTRING, 0,
                       reinterpret_cast<LPARAM>(folder_.c_str()));
    SetDlgItemText(dialog_, kBrowserFolder, folder_.c_str());
    folderEdited_ = false;
  }
  list_.SetPaused(true);
  WriteInt("_nMaxBrowserPreviewFileSize", maxPreview_);
  savedFolder_ = folder_;
  if (CurrentSettingsStore) CurrentSettingsStore->SetString("BrowserPath", savedFolder_.c_str());
  list_.SetFolder(folder_);
  list_.SetThumbnailSize(imageSize_);
  list_.Rebuild(filter_, recurse_);
  appliedFilter_ = filter_;
  FillFolders();
}

void CClipartBrowser::FillFolders() {
  folderRows_.clear();
  if (!ParentFolder(folder_).empty()) folderRows_.push_back(kParentRow);
  for (const std::string& name : Subfolders(folder_)) folderRows_.push_back(name);
  SendDlgItemMessage(dialog_, kBrowserFolders, LB_RESETCONTENT, 0, 0);
  for (const std::string& row : folderRows_)
    SendDlgItemMessage(dialog_, kBrowserFolders, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(row.c_str()));
}

void CClipartBrowser::OpenFolderRow(int row) {
  if (row < 0 || row >= static_cast<int>(folderRows_.size())) return;
  const std::string name = folderRows_[static_cast<std::size_t>(row)];
  if (name == kParentRow) {
    GoUp();
    return;
  }
  TakeControls();
  folder_ = JoinPath(JoinPath(folder_.c_str(), name.c_str()), "");
  ShowMembers();
  Refresh();
}

void CClipartBrowser::GoUp() {
  TakeControls();
  list_.SetPaused(true);
  folder_ = ParentFolder(folder_);
  ShowMembers();
  Refresh();
}

void CClipartBrowser::OnTimer() {
  if (!dialog_) return;
  filter_ = ItemText(dialog_, kBrowserFilter);
  if (filter_ == appliedFilter_) return;
  const DWORD elapsed = GetTickCount() - filterChanged_;
  if (elapsed <= kFilterSettleMs) return;
  TraceMsg("(timer) time delta = %d", static_cast<int>(elapsed));
  list_.ApplyFilter(filter_);
  appliedFilter_ = filter_;
}

void CClipartBrowser::OpenSelected() {
  for (int item : list_.GetSelectedItems()) {
    TakeControls();
    EndDialog(dialog_, IDOK);
    if (CGraphicsEditor* editor = CGraphicsEditor::GetCurrentEditor())
      editor->RecalcLayout(true, true);
    CBrowserFileType* files = fileType_.get();
    CBrowserFileThumbnailData* data = files->GetItem(list_.GetFileIndex(item));
    if (!data) continue;
    // A layout is shown through its snapshot; the layout is what opens.
    const bool layout = std::strcmp(data->GetKindExtension(), ".LYT") == 0;
    chosen_ = layout ? data->GetSourcePath() : data->GetPath();
  }
}

void CClipartBrowser::Layout() {
  if (!dialog_) return;
  RECT client{};
  GetClientRect(dialog_, &client);
  const int width = static_cast<int>(client.right - client.left);
  const int height = static_cast<int>(client.bottom - client.top);
  if (width <= 0 || height <= 0) return;
  // The folder pane and the list take what the rows above and below leave;
  // the pane keeps its width (the splitter's place), the list the rest. The
  // bottom rows keep their distance to the bottom, the buttons to the right.
  const int paneHeight = std::max(1, height - 150);
  const int inner = std::max(3, width - 24 - kSplitterWidth);
  HWND folders = GetDlgItem(dialog_, kBrowserFolders);
  int pane = kFolderPaneWidth;
  if (folders) {
    const RECT r = GetChildRect(dialog_, folders);
    if (r.right > r.left) pane = static_cast<int>(r.right - r.left);
  }
  pane = std::clamp(pane, 1, inner - 1);
  if (folders) MoveWindow(folders, 12, 80, pane, paneHeight, TRUE);
  if (HWND splitter = GetDlgItem(dialog_, kBrowserSplitter))
    MoveWindow(splitter, 12 + pane, 80, kSplitterWidth, paneHeight, TRUE);
  if (HWND list = GetDlgItem(dialog_, kBrowserList))
    MoveWindow(list, 12 + pane + kSplitterWidth, 80, inner - pane, paneHeight, TRUE);
  auto place = [&](int id, int x, int fromBottom, int w, int h) {
    if (HWND control = GetDlgItem(dialog_, id))
      MoveWindow(control, x, height - fromBottom, w, h, TRUE);
  };
  place(1259, 12, 56, 110, 20);
  place(kBrowserImageSize, 124, 60, 60, 24);
  place(1260, 200, 56, 200, 20);
  place(kBrowserMaxPreview, 400, 60, 90, 24);
  place(1263, 12, 28, 480, 20);
  place(IDOK, width - 360, 40, 100, 28);
  place(kBrowserOpen, width - 240, 40, 100, 28);
  place(IDCANCEL, width - 120, 40, 100, 28);
  maximized_ = IsZoomed(dialog_) != FALSE;
}

void CClipartBrowser::SaveSettings() const {
  WriteInt("BrowserRecurseDirs", recurse_ ? 1 : 0);
  WriteInt("BrowserMaximized", maximized_ ? 1 : 0);
  WriteInt("_nMaxBrowserPreviewFileSize", maxPreview_);
  WriteInt("m_nBrowserImageSize", imageSize_);
}
