#include "ui/dialogs/ImportFontFileDlg.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "editor/FontEditing.h"
#include "editor/PartEditor.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/text/FontFileFace.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceDialogs.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/helpers/SBDestination.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderSetting = "FontImportPath";
constexpr const char* kDefaultFolder = "C:\\";
constexpr int kListTabStop = 100;

std::string ReadFolderSetting() {
  if (!CurrentSettingsStore) return kDefaultFolder;
  return CurrentSettingsStore->GetString(kFolderSetting, kDefaultFolder);
}

void WriteFolderSetting(const std::string& folder) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetString(kFolderSetting, folder.c_str());
}

std::string FontErrorText(int code) {
  return FormatTemp511(TranslateText("(unreadable font file, FreeType error %d)"), code);
}

}  // namespace

bool IsImportableFontFileName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find(".otf") != std::string::npos || lower.find(".ttf") != std::string::npos ||
         lower.find(".pfb") != std::string::npos;
}

std::string FontFileListLine(const std::string& folder, const std::string& name) {
  std::string fontName;
  try {
    FontFileFace face((fs::path(folder) / name).string());
    fontName = face.FullName();
  } catch (int code) {
    fontName = FontErrorText(code);
  }
  return name + "\t" + fontName;
}

CImportFontFileDlg::CImportFontFileDlg(HWND parent, CPartEditor* editor, bool forDroppedFiles)
    : parent_(parent), editor_(editor), dropped_(forDroppedFiles ? 1 : 0) {}

INT_PTR CImportFontFileDlg::DoModal() {
  return DoPWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kImportFontFileTemplate)), parent_,
                         &DialogProc, reinterpret_cast<LPARAM>(this));
}

HWND CImportFontFileDlg::Create() {
  return CreatePWDialogParam(MAKEINTRESOURCE(static_cast<WORD>(kImportFontFileTemplate)), parent_,
                             &DialogProc, reinterpret_cast<LPARAM>(this));
}

void CImportFontFileDlg::OnInitDialog(HWND dialog) {
  dialog_ = dialog;
  CurrentDialogWindow = dialog;
  folder_ = ReadFolderSetting();
  SetDlgItemText(dialog_, kImportFontFolder, folder_.c_str());
  int tabStop = kListTabStop;
  SendDlgItemMessage(dialog_, kImportFontList, LB_SETTABSTOPS, 1,
                     reinterpret_cast<LPARAM>(&tabStop));
  ShowWindow(GetDlgItem(dialog_, kImportFontProgress), SW_HIDE);
  if (!dropped_) ScanFolder();
}

std::string CImportFontFileDlg::FolderFromEdit() const {
  char text[1024] = {};
  GetDlgItemText(dialog_, kImportFontFolder, text, sizeof text);
  return text;
}

void CImportFontFileDlg::ScanFolder() {
  if (!dialog_) return;
  SendDlgItemMessage(dialog_, kImportFontList, LB_RESETCONTENT, 0, 0);
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) continue;
    const std::string name = it->path().filename().string();
    if (IsImportableFontFileName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string line = FontFileListLine(folder_, name);
    SendDlgItemMessage(dialog_, kImportFontList, LB_ADDSTRING, 0,
                       reinterpret_cast<LPARAM>(line.c_str()));
  }
}

void CImportFontFileDlg::AddDroppedFile(const std::string& path) {
  const fs::path file(path);
  folder_ = file.parent_path().string();
  if (!dialog_) return;
  SetDlgItemText(dialog_, kImportFontFolder, folder_.c_str());
  const std::string line = FontFileListLine(folder_, file.filename().string());
  const LRESULT row = SendDlgItemMessage(dialog_, kImportFontList, LB_ADDSTRING, 0,
                                         reinterpret_cast<LPARAM>(line.c_str()));
  if (row >= 0) SendDlgItemMessage(dialog_, kImportFontList, LB_SETSEL, TRUE, row);
}

std::vector<std::string> CImportFontFileDlg::GetListLines() const {
  std::vector<std::string> lines;
  if (!dialog_) return lines;
  const LRESULT count = SendDlgItemMessage(dialog_, kImportFontList, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = SendDlgItemMessage(dialog_, kImportFontList, LB_GETTEXTLEN, i, 0);
    std::string text(static_cast<std::size_t>(std::max<LRESULT>(length, 0)) + 1, '\0');
    SendDlgItemMessage(dialog_, kImportFontList, LB_GETTEXT, i,
                       reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    lines.push_back(text);
  }
  return lines;
}

void CImportFontFileDlg::Import() {
  LogHistoryText("CImportFontFileDlg::Import()");
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) log.AddEntry(4, "CImportFontFileDlg::Import", __LINE__, "");
  if (!dialog_ || !editor_) return;
  HWND progress = GetDlgItem(dialog_, kImportFontProgress);
  ShowWindow(progress, SW_SHOW);
  EnableWindow(GetDlgItem(dialog_, kImportFontImport), FALSE);
  EnableWindow(GetDlgItem(dialog_, IDCANCEL), FALSE);
  WriteFolderSetting(folder_);
  const std::vector<std::string> lines = GetListLines();
  for (std::size_t i = 0; i < lines.size() && !cancel_; ++i) {
    const std::string fileName = lines[i].substr(0, lines[i].find('\t'));
    if (SendDlgItemMessage(dialog_, kImportFontList, LB_GETSEL, i, 0) <= 0) continue;
    FontImportRequest request;
    request.path = (fs::path(folder_) / fileName).string();
    request.save = true;
    request.nameLabel = GetDlgItem(dialog_, kImportFontName);
    request.statusLabel = GetDlgItem(dialog_, kImportFontStatus);
    request.progress = progress;
    request.cancel = &cancel_;
    try {
      editor_->ImportFontFile(request);
      imported_ = true;
    } catch (int code) {
      TraceMsg("CImportFontFileDlg::Import: %s: FreeType error %d", request.path.c_str(), code);
      AppMessageBox(FormatTemp511(TranslateText("The font file %s cannot be read (FreeType "
                                                "error %d)."),
                                  request.path.c_str(), code),
                    nullptr, MB_OK | MB_ICONWARNING);
    }
    SendDlgItemMessage(dialog_, kImportFontList, LB_SETSEL, FALSE, static_cast<LPARAM>(i));
  }
  EnableWindow(GetDlgItem(dialog_, IDCANCEL), TRUE);
  ShowWindow(progress, SW_HIDE);
  SetDlgItemText(dialog_, IDCANCEL, TranslateText("Close"));
  editor_->BlankLayout(0);
}

void CImportFontFileDlg::Browse() {
  std::string chosen;
  if (!BrowseForFolderFrom(dialog_, TranslateText("Browse For Font Files Folder"), folder_, chosen))
    return;
  folder_ = chosen;
  SetDlgItemText(dialog_, kImportFontFolder, folder_.c_str());
  WriteFolderSetting(folder_);
  ScanFolder();
}

void CImportFontFileDlg::OnCommand(int id, int code) {
  switch (id) {
    case IDOK:
      folder_ = FolderFromEdit();
      ScanFolder();
      return;
    case kImportFontBrowse:
      Browse();
      return;
    case kImportFontList:
      if (code == LBN_DBLCLK) {
        Import();
        EndDialog(dialog_, imported_ ? IDOK : IDCANCEL);
      }
      return;
    case kImportFontImport:
      folder_ = FolderFromEdit();
      Import();
      EndDialog(dialog_, imported_ ? IDOK : IDCANCEL);
      return;
    case IDCANCEL:
      cancel_ = 1;
      EndDialog(dialog_, imported_ ? IDOK : IDCANCEL);
      return;
    case kImportFontHelp:
      ShowHelpTopic("c/IDH_IMPORTFONTFROMFILE");
      return;
    default:
      return;
  }
}

INT_PTR CImportFontFileDlg::DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<CImportFontFileDlg*>(GetWindowLongPtr(dialog, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      self = reinterpret_cast<CImportFontFileDlg*>(lParam);
      SetWindowLongPtr(dialog, DWLP_USER, lParam);
      self->OnInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!self) return FALSE;
      self->OnCommand(LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_HELP:
      ShowHelpTopic("c/IDH_IMPORTFONTFROMFILE");
      return TRUE;
    default:
      return FALSE;
  }
}
