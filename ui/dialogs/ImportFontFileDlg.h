// CImportFontFileDlg: the dialog "Import Font File" (template 415), which
// lists the OpenType, TrueType and Type 1 font files of a folder with
// their family and style names and imports the selected ones into the
// program's own fonts, one ".fnt" file each in the font folder, through
// the layout editor (CPartEditor::ImportFontFile).
//
// Opened by the command IDM_IMPORTOPENTYPEFONT (modal, the folder of
// "FontImportPath" scanned at opening) and by files dropped on the layout
// view (modeless, no scan: each dropped file is added and selected, and
// the import runs at once). Cancel stops the import before its next file
// and its next character; a cancelled dialog imports nothing more.
// User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CPartEditor;

constexpr unsigned kImportFontFileTemplate = 415;
constexpr int kImportFontFolder = 1023;
constexpr int kImportFontBrowse = 1653;
constexpr int kImportFontList = 1737;
constexpr int kImportFontStatus = 1001;
constexpr int kImportFontName = 1738;
constexpr int kImportFontProgress = 1173;
constexpr int kImportFontImport = 1501;
constexpr int kImportFontHelp = 600;

// True when the lower-cased name contains ".otf", ".ttf" or ".pfb".
bool IsImportableFontFileName(const std::string& name);
// The list line of a font file of the folder: the file name, a tab, the
// face's family name, a blank and its style name. A file FreeType cannot
// read is listed with its error instead of the names.
std::string FontFileListLine(const std::string& folder, const std::string& name);

class CImportFontFileDlg {
 public:
  // The editor the fonts are imported into; forDroppedFiles: no folder
  // scan at opening.
  CImportFontFileDlg(HWND parent, CPartEditor* editor, bool forDroppedFiles);

  // Runs the dialog; IDOK after an import, IDCANCEL otherwise.
  INT_PTR DoModal();
  // Makes the dialog modeless; null when it cannot be made.
  HWND Create();
  HWND GetSafeHwnd() const { return dialog_; }

  // Lists the font files of the folder (the edit's text).
  void ScanFolder();
  // The path's folder becomes the dialog's folder; the file is listed and
  // selected.
  void AddDroppedFile(const std::string& path);
  // Imports every selected entry in list order while the dialog is not
  // cancelled, then relabels Cancel as Close and blanks the workspace.
  void Import();

  const std::string& GetFolder() const { return folder_; }
  bool IsCancelled() const { return cancel_ != 0; }
  // The list's lines, in order.
  std::vector<std::string> GetListLines() const;
  // Only the tests call it; defined in tests/support/probes.
  std::vector<int> GetSelectedRows() const;

 private:
  static INT_PTR DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnInitDialog(HWND dialog);
  void OnCommand(int id, int code);
  void Browse();
  std::string FolderFromEdit() const;

  HWND parent_;
  HWND dialog_ = nullptr;
  CPartEditor* editor_;
  LONG dropped_ = 0;
  LONG cancel_ = 0;
  std::string folder_;
  bool imported_ = false;
};
