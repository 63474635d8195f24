// The layout editor's file and help commands: the recent files, the
// bug-report page and the help index and topics.
#include <algorithm>
#include <cctype>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/help/ShowHelpTopic.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionHistory.h"
#include "core/undo/UndoGroups.h"
#include "editor/FontEditing.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/modes/GroupPlacer.h"
#include "editor/modes/Placer.h"
#include "editor/modes/Sizer.h"
#include "editor/view/LayoutView.h"
#include "exchange/Export3D.h"
#include "exchange/filters/FileFilter.h"
#include "graphics/Graphic.h"
#include "graphics/stores/ActiveStore.h"
#include "layers/LayerListRefresh.h"
#include "led/LEDInfoNote.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WindowPaint.h"
#include "render/ViewFlags.h"
#include "services/AppFlags.h"
#include "services/RecentFileList.h"
#include "services/settings/SettingsStore2.h"
#include "ui/dialogs/helpers/BugPersonalInfo.h"

namespace {

constexpr UINT kCmdGetPlottedFile = 905;
constexpr UINT kCmdBrowse = 23107;
constexpr UINT kCmdScanAcquire = 1163;
constexpr UINT kCmdScanWia = 23825;
constexpr UINT kCmdSelectSource = 31164;
constexpr UINT kCmdSubmitBugReport = 25276;
constexpr UINT kCmdHelpHelp = 410;
constexpr UINT kCmdHelpIndex = 450;

// The help topics of the help menu's commands.
struct HelpTopic {
  UINT command;
  const char* topic;
};
constexpr HelpTopic kHelpTopics[] = {
    {401, "c/IDH_GLOSSARY"},   {402, "c/IDH_KEYBOARD"}, {403, "c/IDH_COMMANDS"},
    {404, "c/IDH_PROCEDURES"}, {405, "c/IDH_TOOLS"},
};

// The commands OnFileCommands takes, beside its switch.
const bool kOnFileCommandsListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnFileCommands",
     {kCmdGetPlottedFile, kCmdBrowse, kCmdScanAcquire, kCmdScanWia, kCmdSelectSource, kCmdExport3DObj,
      kCmdExportPOV},
     [](CLayoutEditor& e, UINT c) { return e.OnFileCommands(nullptr, c, 0); },
     kFirstRecentFileId, kLastRecentFileId});
}  // namespace

int CLayoutEditor::OnFileCommands(HWND, UINT command, LPARAM) {
  if (command >= kFirstRecentFileId && command <= kLastRecentFileId) {
    const int index = static_cast<int>(command - kFirstRecentFileId);
    const std::string path = index < g_RecentFiles.GetSize() ? g_RecentFiles.GetAt(index) : "";
    if (!path.empty()) OpenFile(path.substr(0, 259).c_str(), 0);
    return 1;
  }
  if (command == kCmdBrowse) {
    OnBrowse();
    return 1;
  }
  if (command == kCmdGetPlottedFile) {
    ImportPlottedFile();
    return 1;
  }
  if (command == kCmdScanAcquire) {
    AcquireScannedImage();
    return 1;
  }
  if (command == kCmdSelectSource) {
    SelectScanner();
    return 1;
  }
  if (command == kCmdScanWia) {
    ScanWithWIA();
    return 1;
  }
  // The current graphic's outline as a 3D mesh or scene.
  if (command == kCmdExport3DObj || command == kCmdExportPOV) {
    const bool obj = command == kCmdExport3DObj;
    CActivityLog::Global().LogCommand(obj ? "IDM_EXPORT_TO_3D_OBJ_FILE" : "IDM_EXPORTTOPOV");
    if (CBaseGraphic* graphic = GetCurrentObject()) {
      HWND owner = GetWorkWindow();
      if (obj)
        Export3DObjCommand(owner, graphic);
      else
        ExportPOVSceneCommand(owner, graphic);
    }
    return 1;
  }
  return 0;
}

namespace {
// The commands OnHelpCommands takes, beside its switch.
const bool kOnHelpCommandsListed = RegisterLayoutSwitchCommands(
    {"CLayoutEditor::OnHelpCommands",
     {kCmdSubmitBugReport, kCmdHelpHelp, kCmdHelpIndex, 401, 402, 403, 404, 405},
     [](CLayoutEditor& e, UINT c) { return e.OnHelpCommands(nullptr, c, 0); }});
}  // namespace

int CLayoutEditor::OnHelpCommands(HWND, UINT command, LPARAM) {
  if (command == kCmdSubmitBugReport) {
    SubmitBugReport();
    return 1;
  }
  if (command == kCmdHelpHelp || command == kCmdHelpIndex) {
    ShowHelpTopic(kHelpContentsTopic);
    return 1;
  }
  for (const HelpTopic& topic : kHelpTopics) {
    if (topic.command == command) {
      ShowHelpTopic(topic.topic);
      return 1;
    }
  }
  return 0;
}

void CLayoutEditor::SubmitBugReport() { ReportBug(MainAppWindow ? MainAppWindow : GetEditorHwnd()); }

void CLayoutEditor::ImportPlottedFile() {
  if (MainAppWindow) ::UpdateWindow(MainAppWindow);
  if (HWND work = GetWorkWindow()) ::UpdateWindow(work);
  std::string path =
      CurrentSettingsStore ? CurrentSettingsStore->GetString("PlottedFileName", "X") : "X";
  path = path.substr(0, 259);
  // Until a plotter program has handed a file over there is none to read.
  if (!FileExists(path.c_str())) {
    TraceMsg("ImportPlottedFile: no file %s", path.c_str());
    return;
  }
  if (!ImportInPlace(path)) TraceMsg("ImportPlottedFile: nothing imported from %s", path.c_str());
}

CBaseGraphic* CLayoutEditor::ImportInPlace(const std::string& path) {
  g_FileFilter.targetEditor = this;
  CBaseGraphic* imported = g_FileFilter.ImportFile2(path.c_str(), 0, kImportMode, FLT_NOPLACE);
  g_FileFilter.targetEditor = nullptr;
  auto* part = dynamic_cast<CGraphic*>(imported);
  if (!part) return imported;
  // The layout's list takes a deep copy; the imported graphic goes.
  CGraphic* added = AddPartOnLayer(*part, true, true, 0);
  part->Delete();
  delete part;
  if (added) added->ClearNoDraw(1);
  return added;
}

bool CLayoutEditor::IsImportable(const std::string& path) { return CanImportFile(path.c_str()); }

void CLayoutEditor::HandOverToImport(const std::string& path) {
  handedOverPath_ = path;
  TraceMsg("LoadLayout: %s is imported, not loaded", path.c_str());
  if (HWND view = GetLayoutViewHwnd())
    ::PostMessage(view, kMsgImportFilePath, 0, reinterpret_cast<LPARAM>(handedOverPath_.c_str()));
}

int CLayoutEditor::OpenFontForEditing(const std::string& path) {
  TraceMsg("LoadLayout: %s is a font, opened for editing", path.c_str());
  // A fresh page, as for a new layout, then the font's characters on it.
  BlankLayout(1);
  const int loaded = LoadFont(path.c_str());
  if (loaded) ApplyFontEditorSettings(true);
  RefreshAfterLoad();
  PostDefaultToolCommand();
  if (loaded) {
    // The rows are zoomed to again once the view has its size: a font
    // named on the command line is read before the window is laid out.
    constexpr UINT kCmdZoomAll = 214;
    if (HWND view = GetLayoutViewHwnd()) ::PostMessage(view, WM_COMMAND, kCmdZoomAll, 0);
  }
  return 1;
}

void CLayoutEditor::ApplyFontEditorSettings(bool resetView) {
  FontEditState& state = GetFontState();
  const std::string before = state.arrangement;
  const FontEditorSettings settings = LoadFontEditorSettings();
  state.arrangement = settings.arrangement;
  SetViewFlags(kViewShowLoopDir, settings.showLoopDir);
  SetViewFlags(kViewAutoSquare, settings.autoSquare);
  SetViewFlags(kViewShowGuides, settings.showGuides);
  SetViewFlags(kViewShowColors | kViewStopPaint | kViewShowStrokes, false);
  SetViewFlags(kViewShowNodeMarkers, true);
  if (resetView) {
    float width = 0, height = 0, gridX = 0, gridY = 0;
    GetLayoutSizeAndGrid(width, height, gridX, gridY);
    SetLayoutSizeAndGrid(width, height, 10, 10);
  }
  if (settings.showRulers != HasRulers()) ShowRulers(settings.showRulers);
  const auto same = [](const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  if (!before.empty() && same(before, settings.arrangement)) LayoutCharacters(true);
}

void CLayoutEditor::ImportedGraphicDeleter::operator()(CGraphic* graphic) const {
  graphic->Delete();
  delete graphic;
}

CBaseGraphic* CLayoutEditor::ImportWithPlacement(unsigned toClipart, unsigned reimportLast,
                                                 std::string* path, std::uint64_t extraFlags) {
  ResetEditTool(false);
  BeginBatchUpdate();
  CSettingsStore2& store = *CurrentSettingsStore;
  int placement = 1;
  store.GetInt(&placement, "fFullScale", "1");
  CBaseGraphic* imported =
      ImportDialog(&placement, kImportMode, path, toClipart != 0, extraFlags, reimportLast != 0);
  store.SetInt("fFullScale", placement);
  EndBatchUpdate();
  // A group import has started its own placing with the mouse.
  if (!imported && m_pMode && m_pMode->proc == &GroupPlacerModeProc) return ImportedGroup;
  if (!imported || !(imported->Type & EO_PART)) {
    TraceMsg("Trying to import non-part!");
    return nullptr;
  }
  return PlaceImported(imported, placement,
                       placement == 1 ? kPlacerKeepListPlace | kPlacerPlaceOriginal : 1);
}

CBaseGraphic* CLayoutEditor::PlaceImported(CBaseGraphic* graphic, int mode, int options) {
  auto* part = dynamic_cast<CGraphic*>(graphic);
  if (!part || !(part->Type & EO_PART)) {
    TraceMsg("Trying to import non-part!");
    return nullptr;
  }
  // A mode still placing the former import lets it go first.
  m_pMode = DeleteMode(m_pMode, this);
  if (part != importedGraphic_.get()) importedGraphic_.reset(part);
  if (mode == 2) {
    CGraphic* added = AddImportedObject(*part, true, false, true, nullptr);
    importedGraphic_.reset();
    DBUpdate(kRedrawAll, nullptr);
    return added;
  }
  if (mode == 1)
    StartPlacer(*this, options, part);
  else
    StartSizer(*this, options, part);
  return part;
}

// ---- The active store.

void CLayoutEditor::SaveActiveStore(bool force) {
  if (!activeStore_) return;
  activeStore_->SaveActiveStore(force);
}

void CLayoutEditor::GiveGraphicsIds() {
  // The store keeps a graphic in the file of its id: a graphic read from a
  // file that stores none (the XML layouts) gets one first.
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (!g->LinkID.IsSet()) RenewLinkID(g);
}

void CLayoutEditor::KeepActiveStore() { activeStore_.reset(); }

void CLayoutEditor::RemoveActiveStore() {
  if (activeStore_) activeStore_->RemoveActiveStore();
}

bool CLayoutEditor::DiscardLayoutForRestore() {
  // The layout on screen goes only when the user lets it (its changes
  // saved or given up); else the stored graphics join it.
  if (!QuerySave()) return false;
  if (HWND view = GetLayoutViewHwnd())
    ::SendMessage(view, kMsgClearEditor, 0, 0);
  else
    OnClear();
  // A new blank layout, without the size question a new layout asks: the
  // restore gives it the stored size.
  LoadLayout("", 1, 0);
  return true;
}

void CLayoutEditor::RefreshAfterRestore() {
  RecalcViewAfterLoad(false);
  RefreshAfterLoad();
  UpdateLayersPanel(LayersPanelUpdate::Refresh);
  // The crash store holds no LED records: the LED notes take their figures
  // from the letters they hang under.
  RestoreLEDInfoNoteFigures(*this);
  // A fresh history, the window drawn, palette and LED summary, and the
  // layout in this editor's own store.
  FinishLoad();
  // The restored layout has no file yet: closing must offer to save it.
  if (m_pHistory) m_pHistory->MarkUnsaved();
  constexpr UINT kCmdDbUpdate = 5051;
  PostCommand(kCmdDbUpdate);
  PostDefaultToolCommand();
}
