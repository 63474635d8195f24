// The layout view's file commands: New, the open dialogs, Save, Save As and
// Save Copy As with the format table, numbered snapshots, autosave on
// request, the printer check, a second program window and the mail
// commands. Reading and writing the files is the save and load front end's
// (document/LayoutIO.h); these commands decide what they pass it and what
// they keep in the settings.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/LogTab.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/DocLayoutLink.h"
#include "document/LayoutFileFactory.h"
#include "document/LayoutIO.h"
#include "editor/FontEditing.h"
#include "editor/view/AutoSave.h"
#include "editor/view/LayoutView.h"
#include "editor/print/PrintJob.h"
#include "exchange/filters/CommonFileDialogs.h"
#include "exchange/filters/FileFilter.h"
#include "graphics/Graphic.h"
#include "layers/SetupTitleBlockPageSizeDlg.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/ProgramFile.h"
#include "platform/framework/CommandMap.h"
#include "platform/system/Printers.h"
#include "platform/system/ShellOpen.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPaint.h"
#include "services/AppFlags.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/SettingsStore2.h"
#include "ui/BusyCursor.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/frame/AppLink.h"
#include "ui/propbars/PropBar.h"

namespace {

namespace fs = std::filesystem;

// Command ids.
constexpr UINT kCmdFileNew = 101;
constexpr UINT kCmdFileOpen = 102;
constexpr UINT kCmdFileSave = 103;
constexpr UINT kCmdFileSaveAs = 104;
constexpr UINT kCmdFileExport = 153;
constexpr UINT kCmdExportCorner = 23574;
constexpr UINT kCmdFileImport = 152;
constexpr UINT kCmdImportToClipart = 23649;
constexpr UINT kCmdFilePrint = 139;
constexpr UINT kCmdLayoutSize = 157;
constexpr UINT kCmdSaveCopyAs = 23477;
constexpr UINT kCmdOpenOlderLayout = 24307;
constexpr UINT kCmdSaveSnapshot = 26249;
constexpr UINT kCmdSaveFont = 26564;
constexpr UINT kCmdOpenSnapshot = 26253;
constexpr UINT kCmdNewWindow = 31301;

// Strings.
constexpr unsigned kIdSaveAsTitle = 7009;
constexpr unsigned kIdOpenTitle = 7082;
constexpr unsigned kIdFontFilter = 7354;
constexpr unsigned kIdOlderFilter = 7381;
constexpr unsigned kIdSnapshotFilter = 7964;
constexpr unsigned kIdOpenFilter = 11580;
constexpr unsigned kIdSaveFilter = 19020;

constexpr const char* kSnapshotsFolder = "Snapshots";
// How many snapshot names are tried before the command gives up.
constexpr std::int64_t kSnapshotTries = 100000;

// The remembered folder (and type) that the older-layout dialog keeps from
// one use to the next.
int g_olderLayoutSlot = 0;

CSettingsStore2* Store() { return CurrentSettingsStore; }

std::string Setting(const char* key, const std::string& fallback) {
  if (!Store()) return fallback;
  std::string value = Store()->GetString(key, fallback.c_str());
  return value.empty() ? fallback : value;
}

void WriteSetting(const char* key, const std::string& value) {
  if (Store()) Store()->SetString(key, value.c_str());
}

std::string LayoutsFolderPattern(const char* pattern) {
  return JoinPath(std::string(Globals.LayoutsPath).c_str(), pattern);
}

// Whether the file name part of the path has a dot.
bool NameHasDot(const std::string& path) {
  return fs::path(path).filename().string().find('.') != std::string::npos;
}

// The name the save dialog proposes: the layout's own, with the extension
// of the type offered, so that accepting it does not write one format
// under the other's extension (an XML layout over a ".lyt" file): a legacy
// layout whose save was refused is offered as "name.lm" beside it.
std::string ProposedSaveName(const std::string& path, int typeIndex) {
  const LayoutSaveType* type = LayoutSaveTypeAt(typeIndex);
  if (!type) return path;
  const fs::path file(path);
  const std::string extension = file.extension().string();
  if (extension.empty() || file.filename().string().find('*') != std::string::npos ||
      HasFileExtension(path.c_str(), type->extension))
    return path;
  return ChangeFileExtension(path.c_str(), type->extension);
}

// The save type (from 1) that goes with the layout's current format.
int CurrentSaveType(const LAYOUTFORMAT& format) {
  if (format.Database) return 6;
  return format.Xml ? 1 : 2;
}

}  // namespace

void CLayoutView::BuildFileCommandMap() {
  CCommandMap& map = GetCommandMap();
  map.AddCommand(kCmdFileNew, [this](UINT) { OnFileNew(); });
  map.AddCommand(kCmdFileOpen, [this](UINT) { OnFileOpen(); });
  map.AddCommand(kCmdOpenSnapshot, [this](UINT) { OnOpenSnapshot(); });
  map.AddCommand(kCmdOpenOlderLayout, [this](UINT) { OnOpenOlderLayout(); });
  map.AddCommand(kCmdFileSave, [this](UINT) { OnFileSave(); });
  map.AddCommand(kCmdFileSaveAs, [this](UINT) { SaveAs(false); });
  map.AddCommand(kCmdSaveCopyAs, [this](UINT) { SaveAs(true); });
  map.AddCommand(kCmdSaveSnapshot, [this](UINT) {
    if (!editor_.GetWindowPath().empty())
      SaveNewSnapshot();
    else
      SaveAs(false);
  });
  map.AddCommand(kCmdSaveFont, [this](UINT) { OnSaveFont(); });
  map.AddCommand(kCmdFilePrint, [this](UINT) { OnFilePrint(); });
  map.AddCommand(kCmdNewWindow, [this](UINT) { OnNewWindow(); });
  for (UINT id : {kCmdFileExport, kCmdExportCorner})
    map.AddCommand(id, [this](UINT command) { OnFileExport(command); });
  map.AddCommand(kWelcomeCommand, [this](UINT) { OnWelcomePage(); });
  map.AddCommand(kCmdFileImport, [this](UINT id) { OnFileImport(id); });
  map.AddCommand(kCmdImportToClipart, [this](UINT id) { OnFileImport(id); });
  for (UINT id : {ID_SEND_EPS, ID_SEND_PDF, ID_SEND_PDF_SIZED, ID_SEND_AI})
    map.AddCommand(id, [this](UINT command) { OnMailLayout(command); });
}

void CLayoutView::CommitPropBarInput() {
  if (CPropBar* bar = CPropBar::GetCurrentPropBar()) bar->CommitPendingEdit();
}

bool CLayoutView::OnFileNew() {
  LogHistoryText("File | New");
  TraceMsg("OnFileNew: the clipboard and the selection");
  // The program places every clipboard format in full when it copies, so
  // nothing waits to be rendered before the layout goes.
  editor_.DeselectObj(false);
  editor_.CallWindowProcedure(m_hWnd, WM_COMMAND, kCmdLayoutTool, 0);
  TraceMsg("OnFileNew: done with the clipboard and the selection");
  if (::SendMessage(m_hWnd, kMsgQuerySave, 0, 0) == 0) return false;
  ::SendMessage(m_hWnd, kMsgClearEditor, 0, 0);
  editor_.LoadLayout("", 1, 0);
  // The user sets the new layout's size next.
  editor_.PostCommand(kCmdLayoutSize);
  return true;
}

void CLayoutView::RunOpenDialog(int kind) {
  editor_.CallWindowProcedure(m_hWnd, WM_COMMAND, kCmdLayoutTool, 0);
  const bool older = kind == 2;
  const bool snapshots = kind == 1;
  bool showPreview = Setting("fShowSS", "1") != "0";
  std::string path = Setting("szOpenFile", LayoutsFolderPattern(older ? "*.lyt" : "*.lm"));
  // The snapshot dialog starts in the snapshots folder, not a remembered one.
  if (snapshots) path = JoinPath(std::string(GetDataFilePath(kSnapshotsFolder)).c_str(), "*.lm");
  const std::string typeList = GetResString(older       ? kIdOlderFilter
                                            : snapshots ? kIdSnapshotFilter
                                                        : kIdOpenFilter);
  // The Open command's types are all layouts: it starts in the folder of
  // the last layout opened (at first the layouts folder) whatever the type,
  // where the snapshot dialog keeps to its folder and the older-layout
  // dialog remembers a folder per type.
  int freshSlot = 0;
  int* slot = older ? &g_olderLayoutSlot : snapshots ? &freshSlot : nullptr;
  if (DoOpenFileDialog(MainAppWindow, path, GetResString(kIdOpenTitle), typeList.c_str(),
                       &ShowLayoutSnapshotPreview, &showPreview, slot, snapshots) != 1)
    return;
  editor_.OpenFile(path.c_str(), older ? 1 : 0);
  WriteSetting("szOpenFile", path);
  WriteSetting("fShowSS", showPreview ? "1" : "0");
}

void CLayoutView::OnFileOpen() { RunOpenDialog(0); }
void CLayoutView::OnOpenSnapshot() { RunOpenDialog(1); }
void CLayoutView::OnOpenOlderLayout() { RunOpenDialog(2); }

void CLayoutView::OnFileSave() {
  CommitPropBarInput();
  if (CPartEditor* fontEditor = CPartEditor::GetFontEditingEditor()) {
    if (!fontEditor->SaveFont(nullptr, nullptr)) SaveAs(false);
    return;
  }
  const LAYOUTFORMAT format = editor_.GetLayoutFormat();
  // Safe saving: through a temporary file, with the version checked
  // against what the layout uses.
  const int saved = ::SaveLayout(editor_, nullptr, format.Version, 1, 0, format.Database ? 1 : 0,
                                 format.Xml ? 1 : 0, 1, "");
  if (!saved) SaveAs(false);
}

int CLayoutView::SaveAs(bool copy) {
  CommitPropBarInput();
  std::string path = editor_.GetWindowPath();
  if (path.empty()) path = Setting("szSaveFileName", LayoutsFolderPattern("*.lm"));
  for (;;) {
    if (CPartEditor* fontEditor = CPartEditor::GetFontEditingEditor()) {
      int index = 3;
      std::string chosen = path;
      const int answer =
          DoSaveFileDialog(m_hWnd, GetResString(kIdSaveAsTitle), chosen, kPathBufferSize, "fnt",
                           GetResString2(kIdFontFilter), &index);
      if (answer != 1) return answer;
      ::UpdateWindow(MainAppWindow);
      path = chosen;
      if (!NameHasDot(path)) path += ".fnt";
      if (fontEditor->SaveFont(path.c_str(), nullptr)) return 1;
      continue;
    }
    // The dialog lists every format the program writes now: the binary
    // versions only while legacy saves are allowed.
    const bool legacy = Globals.AllowLYTSaveLM7 != 0;
    std::vector<int> rows;
    const std::string types = LayoutSaveTypeList(GetResString2(kIdSaveFilter), legacy, rows);
    if (rows.empty()) return 2;
    const int wanted = CurrentSaveType(editor_.GetLayoutFormat());
    const auto found = std::find(rows.begin(), rows.end(), wanted);
    int listed = found == rows.end() ? 1 : static_cast<int>(found - rows.begin()) + 1;
    std::string chosen = ProposedSaveName(path, rows[static_cast<std::size_t>(listed - 1)]);
    const int answer = DoSaveFileDialog(m_hWnd, GetResString(kIdSaveAsTitle), chosen,
                                        kPathBufferSize, "", types.c_str(), &listed);
    if (answer != 1) return answer;
    ::UpdateWindow(MainAppWindow);
    path = chosen;
    if (listed < 1 || listed > static_cast<int>(rows.size())) continue;
    // The written format follows the chosen type, or the extension typed
    // when that names another format.
    const int index =
        ResolveLayoutSaveType(path, rows[static_cast<std::size_t>(listed - 1)], legacy);
    const LayoutSaveType* format = LayoutSaveTypeAt(index);
    if (!format) continue;
    if (::SaveLayout(editor_, path.c_str(), format->version, 1, copy ? 1 : 0,
                     format->database ? 1 : 0, format->xml ? 1 : 0, 1, "")) {
      WriteSetting("szSaveFileName", GetFileFolder(path.c_str()));
      return 1;
    }
  }
}

void CLayoutView::OnFileImport(UINT command) {
  if (command != kCmdImportToClipart) {
    editor_.ImportWithPlacement(0, 0, nullptr, 0);
    return;
  }
  // Drops are refused while the dialog runs, also when the import throws.
  struct DialogRunning {
    CLayoutView& view;
    explicit DialogRunning(CLayoutView& v) : view(v) { view.SetImportDialogRunning(true); }
    ~DialogRunning() { view.SetImportDialogRunning(false); }
  } running(*this);
  editor_.ImportWithPlacement(1, 0, nullptr, 0);
}

LRESULT CLayoutView::OnImportFileMessage(const char* pathArg) {
  if (!pathArg || !*pathArg) return 0;
  const std::string path = pathArg;
  if (!RunDropImportDialog(path)) return 0;
  // The front end keeps its work graphic; the layout's list takes a copy.
  CGraphic* part = ImportFullScale(&editor_, path.c_str(), true, true, nullptr, FLT_NOPLACE);
  EndImportDialog();
  if (!part || !(part->Type & EO_PART)) return 0;
  FRECT bounds;
  part->GetRotatedBoundsRect(bounds);
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor_.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  editor_.SetLayoutSizeAndGrid(bounds.Width(), bounds.Height(), gridX, gridY);
  CGraphic* added = editor_.AddPartOnLayer(*part, true, true, 0);
  if (!added) return 0;
  added->ClearNoDraw(1);
  added->MoveBoundsLLTo(0, 0);
  editor_.RecalcViewAfterLoad(true);
  return 1;
}

int CLayoutView::SaveNewSnapshot() {
  CActivityLog& log = CActivityLog::Global();
  if (log.IsEnabled()) log.AddEntry(4, "CLayoutView::SaveNewSnapshot", 1561, "");
  const std::string folder = GetDataFilePath(kSnapshotsFolder);
  std::error_code error;
  if (!fs::is_directory(folder, error)) fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) {
    AppMessageBox(FormatTemp511(TranslateText("Unable to create snapshots folder at:\r\n\r\n%s"),
                                folder.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
    return 0;
  }
  const std::string base = GetFileBaseName(editor_.GetWindowPath().c_str());
  // The counter travels with the layout, so numbers keep rising from one
  // run to the next; an existing file is never replaced.
  LONG& counter = editor_.GetLayoutPage().LatestSnapshot;
  const std::int64_t limit = static_cast<std::int64_t>(counter) + kSnapshotTries;
  std::string path;
  for (;;) {
    if (counter >= limit || counter == INT32_MAX) {
      AppMessageBox(FormatTemp511(TranslateText("No free snapshot name was found in:\r\n\r\n%s"),
                                  folder.c_str()),
                    nullptr, MB_OK | MB_ICONWARNING);
      return 0;
    }
    ++counter;
    const std::string name = base + "-" + std::to_string(counter) + ".lm";
    path = JoinPath(folder.c_str(), name.c_str());
    if (!FileExists(path.c_str())) break;
  }
  const std::string text = FormatTemp511("Saving snapshot to:\r\n  %s", path.c_str());
  if (log.IsEnabled()) log.AddEntry(0, "CLayoutView::SaveNewSnapshot", 1590, text.c_str());
  LogTabPrintf("%s", text.c_str());
  if (::SaveLayout(editor_, path.c_str(), 7.0f, 1, 1, 0, 1, 1, "") && FileExists(path.c_str())) {
    SetInfoBarText(FormatTemp511("Snapshot saved to: %s", path.c_str()), 200, 2000);
    return 1;
  }
  return 0;
}

void CLayoutView::OnSaveFont() {
  CommitPropBarInput();
  // Every letter needs its cap height before the font can be saved.
  void* position = nullptr;
  while (CGraphic* graphic = editor_.GetNextGraphic(position)) {
    if (graphic->LEDParams.FontCapHeight != 0) continue;
    AppMessageBox(FormatTemp511(TranslateText("The %s character needs the Cap Height set.\n\n"
                                              "Select a cap height character like X and select "
                                              "Set Font Cap Height from Selection."),
                                CBaseGraphic::GetNameSafe(graphic)),
                  nullptr, MB_OK | MB_ICONWARNING);
    return;
  }
  int saved = 0;
  if (CPartEditor* fontEditor = CPartEditor::GetFontEditingEditor()) {
    saved = fontEditor->SaveFont(nullptr, nullptr);
  } else {
    const LAYOUTFORMAT format = editor_.GetLayoutFormat();
    saved = ::SaveLayout(editor_, nullptr, format.Version, 1, 0, format.Database ? 1 : 0,
                         format.Xml ? 1 : 0, 0, "");
  }
  if (!saved) SaveAs(false);
}

void CLayoutView::OnRunOldAutoSave() {
  static bool running = false;
  if (running || g_SavingLayout) return;
  struct Running {
    Running() { running = true; }
    ~Running() { running = false; }
  } scope;
  AutoSave(&editor_, false, true);
}

void CLayoutView::OnFilePrint() {
  // The dialog, the document and the job's worker; afterwards the layout
  // is regenerated and drawn again with its scroll bars. Without a printer
  // the dialog still prints into a PDF file.
  TraceMsg("OnFilePrint: printer %s", PlatformHasDefaultPrinter()
                                          ? PlatformDefaultPrinterName().c_str()
                                          : "none (PDF file)");
  HWND frame = editor_.GetMainFrameWindow();
  StartPrintJob(editor_, frame ? frame : m_hWnd);
  editor_.RegenLayout(false);
  editor_.DBUpdate(0x10000, nullptr);
}

void CLayoutView::OnNewWindow() {
  CBusyCursorScope busy;
  const std::string program = GetProgramFilePath();
  if (program.empty()) return;
  SetCurrentFolder(fs::path(program).parent_path().string().c_str());
  // The new window is told which window started it.
  const auto handle = reinterpret_cast<std::uintptr_t>(m_hWnd);
  if (!PlatformStartProgram(program, {"-n" + std::to_string(handle)}))
    TraceMsg("OnNewWindow: could not start %s", program.c_str());
}

void CLayoutView::OnMailLayout(UINT command) {
  if (editor_.GetWindowPath().empty()) {
    if (AppMessageBox(GetResString(kSaveBeforeMailMessage), nullptr, MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
      return;
    OnFileSave();
  }
  CAppLink* app = CAppLink::Get();
  const UINT enabledBy = command == ID_SEND_PDF_SIZED ? ID_SEND_PDF : command;
  if (!app || editor_.GetWindowPath().empty() || !app->IsDocumentCommandEnabled(enabledBy))
    return;
  switch (command) {
    case ID_SEND_EPS:
      app->SendEPS();
      break;
    case ID_SEND_PDF:
      app->SendPDF(nullptr);
      break;
    case ID_SEND_PDF_SIZED: {
      // The page of the title blocks.
      const float pageSize[2] = {g_TitleBlockPageWidth, g_TitleBlockPageHeight};
      app->SendPDF(pageSize);
      break;
    }
    case ID_SEND_AI:
      app->SendAI();
      break;
    default:
      break;
  }
}
