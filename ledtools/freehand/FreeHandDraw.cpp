#include "ledtools/freehand/FreeHandDraw.h"
#include "led/freehand/FreehandLogs.h"
#include "led/freehand/FreehandSideTab.h"
#include "ledtools/freehand/ReplaceModulesActionPF_DiskBased.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "services/settings/GlobalSettings.h"
#include "services/AppFlags.h"
#include "services/IdleHandlerSet.h"
#include "services/resources/ResourceAccelerators.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/BasePartEditor.h"
#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/actions/SetFillColorAction.h"
#include "graphics/actions/SetStrokeColorAction.h"
#include "graphics/actions/SetStrokeWidthAction.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "ledtools/commands/LEDCommands.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/freehand/LedOutlineView.h"
#include "led/freehand/FreehandMenus.h"
#include "ledtools/freehand/PowerSupplyPlacer.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "platform/windows/Menus.h"
#include "led/stats/LEDSummaryDlg.h"
#include "led/stats/StatsUpdate.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "platform/windows/Window.h"

namespace {

constexpr const char* kSource = "FreeHandDraw";
// Editor message 2106 (wParam 1: show, lParam the bar's show command),
// which the layout editor hands to the frame, and the frame's message that
// hides a bar unless it is pinned.
constexpr UINT kMsgShowPropBar = 2106;
constexpr UINT kMsgHidePropBar = 0x841;
// The draw-engine flag of the layout's redraw when the tool ends.
constexpr UINT kEndRedrawFlags = 0x10000;
constexpr const char* kHelpPage = "Freestyle_LED_Tool_command_(LED_menu).htm";
constexpr const char* kHelpTopic = "UsingtheRudevUvedTool";

CRudevUvedTool* g_currentTool = nullptr;

CLEDRuns* RunsOf(const CGraphic* letter) { return letter ? letter->LEDParams.Runs : nullptr; }

// Every module of the runs, run by run.
std::vector<CLEDModule*> ModulesOf(const CGraphic* letter) {
  const CLEDRuns* runs = RunsOf(letter);
  return runs ? runs->GetModuleList() : std::vector<CLEDModule*>();
}

}  // namespace

// ---- The settings and logs the tool reads and writes.

namespace {

struct FreehandSetting {
  const char* key;
  const char* defaultText;
};

// The program settings of the tool with their defaults; a setting is on
// when its value is not 0.
constexpr FreehandSetting kFreehandSettings[] = {
    {"Globals.LEDObjectStrokeWidth", ".1"},
    {"Globals.PFAutoFixDupLoops", "1"},
    {"Globals.PFAutoFixDoubleBackBeziers", "1"},
    {"Globals.AutoRecreateWithBeziers", "0"},
    {"Globals.PFOAT", "30"},
    {"Globals.PFOpt_EnableGuidePathFiltering", "0"},
    {"Globals.PR_LL", "2"},
    {"Globals.PFCtrlSnaps", "0"},
    {"Globals.Metric", "-1"},
};

const char* SettingDefault(const char* key) {
  for (const FreehandSetting& s : kFreehandSettings)
    if (std::strcmp(s.key, key) == 0) return s.defaultText;
  return "0";
}

int SettingInt(const char* key) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetInt(nullptr, key, SettingDefault(key))
                              : std::atoi(SettingDefault(key));
}

}  // namespace

bool CRudevUvedTool::CtrlSnaps() { return SettingInt("Globals.PFCtrlSnaps") != 0; }

bool CRudevUvedTool::WriteLog(const char* name, const char* text) {
  return WriteFreehandLog(name, text);
}

// ---- The undo marker.

CRudevUvedTool::CPFToolStartedAction::CPFToolStartedAction()
    : CAction(kStrFreehandStarted, __LINE__, kSource) {}

CRudevUvedTool::CPFToolStartedAction* CRudevUvedTool::CPFToolStartedAction::Record() {
  auto* action = new CPFToolStartedAction();
  AddAction(action, __LINE__, kSource);
  // Where nothing can be recorded the action is gone already.
  return CAction::IsReadable(action) ? action : nullptr;
}

int CRudevUvedTool::CPFToolStartedAction::Redo() {
  if (HWND editor = GetEditorHwnd()) SendMessage(editor, WM_COMMAND, kCmdFreehandLEDTool, 0);
  return ACTION_DONE;
}

int CRudevUvedTool::CPFToolStartedAction::Undo() {
  if (AppMessageBox(GetResString(kStrContinueUndoBeforeStart), nullptr,
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return ACTION_REFUSED;
  if (HWND editor = GetEditorHwnd()) SendMessage(editor, WM_COMMAND, kCmdLayoutTool, 0);
  return ACTION_CONTINUE;
}

// Where the tool's menus go in the main menu.
constexpr int kFreehandMenuPosition = 8;

// ---- The idle handler.

bool CFreehandLEDIdleHandler::OnIdle() {
  if (CRudevUvedTool* tool = g_currentTool) tool->IdleStep();
  return false;
}

namespace {

CFreehandLEDIdleHandler& TheIdleHandler() {
  static CFreehandLEDIdleHandler handler;
  return handler;
}

}  // namespace

CFreehandLEDIdleHandler& RegisterFreehandIdleHandler() {
  CFreehandLEDIdleHandler& handler = TheIdleHandler();
  // Appending again is ignored; after the set was emptied it comes back.
  CIdleHandlerSet::Get().Append(&handler);
  CIdleHandlerSet::Get().Add(&handler);
  return handler;
}


CRudevUvedTool* GetCurrentFreehandTool() { return g_currentTool; }

namespace {
// Every tool object alive, so that undo steps kept after a tool ended
// never touch it.
std::vector<const CRudevUvedTool*>& LiveTools() {
  static std::vector<const CRudevUvedTool*> tools;
  return tools;
}
}  // namespace

bool IsFreehandToolAlive(const CRudevUvedTool* tool) {
  const auto& tools = LiveTools();
  return tool && std::find(tools.begin(), tools.end(), tool) != tools.end();
}

// ---- Life cycle.

CRudevUvedTool::CRudevUvedTool() {
  m_Type = kFreehandToolType;
  LiveTools().push_back(this);
}

CRudevUvedTool::~CRudevUvedTool() {
  if (g_currentTool == this) g_currentTool = nullptr;
  auto& tools = LiveTools();
  tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
  // A tool deleted without its end (OnDestroy) still takes the LED outline
  // view with it once no freehand tool is left to show it.
  if (tools.empty()) SetLedOutlineView(false);
}

namespace {

// "rudevuved-init.log": one time-stamp line per step (CLogFile::TimeStamp).
class CInitStamps {
 public:
  CInitStamps() : log_("rudevuved-init.log", "at", false, false) {
    // The log's writer ends every text with a line end: two empty lines.
    log_.Write("\n");
  }
  void Stamp(const char* name) { log_.TimeStamp(name); }

 private:
  CLogFile log_;
};

// A new fill, stroke colour and stroke width of the member, each an undo
// action of its own.
void SetUpGroupMember(CBaseGraphic* member) {
  auto* fill = new CSetFillColorAction(member);
  member->SetFillColor(CColor6(), 0);
  fill->Commit();
  auto* stroke = new CSetStrokeColorAction(member);
  CColor6 black(nullptr, nullptr, 0);
  if (CGraphic* part = member->GetAsPart())
    part->SetStroke(black, false, -1);
  else
    member->SetStrokeColor(black);
  stroke->Commit();
  if (CGraphic* part = member->GetAsPart()) {
    auto* width = new CSetStrokeWidthAction(part);
    part->SetStrokeWidth(Globals.LEDObjectStrokeWidth, true, false);
    width->Commit();
  }
}

}  // namespace

int CRudevUvedTool::Init(CGraphicsEditor* editor) {
  CInitStamps stamps;
  CEditTool::Init(editor);
  g_currentTool = this;
  stamps.Stamp("init.1");
  stamps.Stamp("init.2");
  stamps.Stamp("init.3");
  m_Type = kFreehandToolType;
  m_ToolId = static_cast<int>(kCmdFreehandLEDTool);
  m_Interval = 3000;
  m_IntervalStart = 0;
  StartIntervalTimer(kFreehandTimerPeriod);
  if (CFreehandSideTab* tab = GetFreehandSideTab()) tab->SetButtonsEnabled(true);
  auto* parts = dynamic_cast<CPartEditor*>(editor);

  m_InchesPerRow = 6.0f;
  m_RowCountJumpPct = 1.5f;
  ReadDeveloperMarker();
  m_ParallelMode = 0;
  m_pLetter = nullptr;
  m_pCurModule = nullptr;
  m_pCurRun = nullptr;
  m_StrokeWidth = 0;
  m_NodeResolution = 0;
  m_GuideFilterDistance = 0;
  m_InlineCount = 0;
  m_LEDGraphics.RemoveAll();
  if (auto* layout = dynamic_cast<CLayoutEditor*>(editor))
    CollectLEDGraphicsForTool(*layout, m_LEDGraphics);

  // The tool's three menus join the main menu while it is in use.
  if (MainAppWindow)
    if (HMENU bar = GetMenu(MainAppWindow))
      AddFreehandMenus(bar, kFreehandMenuPosition, MainAppWindow);
  m_HelpPage = kHelpPage;
  m_HelpTopic = kHelpTopic;
  m_pReserved = ToolAccelTableHandle();
  stamps.Stamp("init.4");
  m_WorkGraphic.DeleteVecs();

  m_pSourceGraphic = nullptr;
  m_Letters.RemoveAll();
  CBaseGraphic* current = parts ? parts->GetCurrentObject() : nullptr;
  m_pStartGroup = current && (current->Type & EO_GROUP) ? current : nullptr;
  CGraphic* candidate = nullptr;
  // The group's new look, the channel's set-up and the LED layers the tool
  // adds are one undo step.
  StartActionGroup(GetResString(kStrSetUpGroup), __LINE__, kSource);
  if (CLayerList* layers = parts ? parts->GetLayerList() : nullptr)
    if (layers->AddLEDLayers(true)) UpdateLayersPanel(true);
  if (m_pStartGroup) {
    m_Letters.FillFromGroup(m_pStartGroup);
    for (int i = 0; i < m_Letters.GetSize(); ++i) SetUpGroupMember(m_Letters.GetAt(i));
    m_pStartGroup->Update(0, 0);
    if (m_Letters.GetSize() > 0) candidate = m_Letters.GetAt(0)->GetAsPart();
  } else if ((candidate = parts ? parts->GetCurPart() : nullptr)) {
    m_Letters.Add(candidate);
  }
  bool converted = false;
  const bool channel = InitChannel(candidate, &converted, false, 0.0f, 1, true);
  StopActionGroup(__LINE__, kSource, false);

  RegisterFreehandIdleHandler();
  if (CLEDRuns* runs = RunsOf(m_pLetter)) runs->RenumberRuns();
  stamps.Stamp("init.5");
  if (channel) m_Radar.Init(&m_WorkGraphic, nullptr, 0.0f, true);
  stamps.Stamp("init.5.1");
  if (m_pLetter) DrawStart(m_pLetter, nullptr, kDrawWholeLayout | kDrawTrackClient);
  stamps.Stamp("init.5.2");
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->AttachTool(this);
  if (CLEDModule* module = GetLEDModules().GetCurrentModule()) {
    TakeModuleKeepingPlacement(m_Module, *module);
    if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->OnModuleChanged(m_Module);
  }
  // No preview module until the pointer first moves over the letter: the
  // record's own place is the page's corner.
  m_Module.x = kNoPosition;
  stamps.Stamp("init.5.3");
  stamps.Stamp("init.5.4");
  FindStrokeWidth();
  stamps.Stamp("init.5.5");
  stamps.Stamp("init.5.6");
  ReadParallelMode();
  stamps.Stamp("init.5.7");
  NotifyTool(11);
  stamps.Stamp("init.5.8");
  stamps.Stamp("init.6");
  // The density display of the letter: its area, slices and segments.
  if (m_pLetter) InitDensityDisplay();

  m_pStartedAction = CPFToolStartedAction::Record();
  if (CLEDRuns* runs = RunsOf(m_pLetter)) runs->RenumberRuns();
  m_Cursor = LoadResCursor(kFreehandCursor);
  m_SnapCursor = LoadResCursor(kFreehandSnapCursor);
  SetToolCursor();
  UpdateLetterRuns();
  // The placed supplies' loads and labels as the letter's runs are now.
  if (parts) UpdateAllPowerSupplies(*parts, false);
  stamps.Stamp("init.7");
  return 0;
}

HACCEL CRudevUvedTool::ToolAccelTableHandle() const {
  // Loaded once from the language's resources; null when the table has no
  // entries.
  static HACCEL table = LoadResAccelerators(kFreehandAccelTable);
  return table;
}

void CRudevUvedTool::OnToolCreated() {
  if (m_pLetter && m_pLetter->LEDParams.Module)
    if (CLEDModule* row = GetLEDModules().FindModule(*m_pLetter->LEDParams.Module))
      GetLEDModules().SetLastUsedModule(row);
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor))
    parts->PostMessage(kMsgShowPropBar, 1, kFreehandLEDBarShowCommand);
  CEditTool::OnToolCreated();
}

void CRudevUvedTool::OnDestroy() {
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->AttachTool(nullptr);
  if (MainAppWindow) ::PostMessage(MainAppWindow, kMsgHidePropBar, 0, kFreehandLEDBarShowCommand);
  // The base tool's timers.
  CEditTool::OnDestroy();
  AutoSave();
  if (CLEDRuns* runs = RunsOf(m_pLetter)) runs->RenumberRuns();
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->StopPendingNotifyTimer();
  if (MainAppWindow) DisableFreehandMenus(GetMenu(MainAppWindow));
  if (m_pLetter) StoreLetterStateAtEnd();
  ResetSideTabToIdle();
  m_Selection.clear();
  m_SelectionAux.clear();
  m_pCurModule = nullptr;
  m_pCurRun = nullptr;
  if (m_pEditor) {
    m_pEditor->SetLastGraphic(m_pLetter);
    m_pEditor->DBUpdate(kEndRedrawFlags, nullptr);
  }
  m_pLetter = nullptr;
  m_DensityDisplay.m_pLetter = nullptr;
  m_DensityDisplay.m_pSource = nullptr;
  if (g_currentTool == this) g_currentTool = nullptr;
  SetLedOutlineView(false);
}

LRESULT RudevUvedToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* made = new CRudevUvedTool();
    made->Init(editor);
    return reinterpret_cast<LRESULT>(static_cast<CEditTool*>(made));
  }
  if (!tool) return 0;
  if (message == WM_DESTROY) {
    tool->OnDestroy();
    delete tool;
    return 0;
  }
  return tool->WindowProc(message, wParam, lParam);
}

void InstallFreehandLEDTool() {
  SetLayoutToolFactory(kCmdFreehandLEDTool, &RudevUvedToolProc);
  // The power-supply pane's "+" places through the editor's placer.
  InstallPowerSupplyEditorHooks();
}

// ---- Operations of the base tool.

LRESULT CRudevUvedTool::OnCommand(WPARAM id, LPARAM lParam) {
  // The tool's "delete the modules of all letters" shares its number with
  // the language menu's Spanish: it comes from the tool's key (an
  // accelerator) or the side tab's button (a control), never from a menu.
  if (LOWORD(id) == kCmdDeleteModulesInAllLetters && HIWORD(id) == 0 && lParam == 0)
    return CEditTool::OnCommand(id, lParam);
  if (OnCommandId(LOWORD(id)) != 0) return CEditTool::OnCommand(id, lParam);
  return 0;
}

void CRudevUvedTool::UpdatePropBar() {
  if (CFreehandLEDBarValues* bar = GetFreehandLEDBar()) bar->UpdateBar();
}

int CRudevUvedTool::Process(UINT) {
  if (m_pEditor && m_pEditor->GetWorkWindow()) SetFocus(m_pEditor->GetWorkWindow());
  return 0;
}

void* CRudevUvedTool::GetObjectOfKind(int kind) {
  if (kind == kFreehandObjectRun) return m_pCurRun;
  if (kind == kFreehandObjectModule) return m_pCurModule;
  return nullptr;
}

double CRudevUvedTool::GetValueOfKind(int kind) {
  if (kind == kFreehandValueLetterModulesPerFoot)
    return m_pLetter ? ModulesPerFoot(ModulesOf(m_pLetter)) : 0.0;
  if (kind == kFreehandValueSelectionModulesPerFoot) {
    if (!m_Selection.empty()) return ModulesPerFoot(m_Selection);
    if (m_ModuleClipboard.empty()) return 0.0;
    std::vector<CLEDModule*> copies;
    for (const auto& module : m_ModuleClipboard) copies.push_back(module.get());
    return ModulesPerFoot(copies);
  }
  return 0.0;
}

bool CRudevUvedTool::IsCommandChecked(UINT id) {
  return id == kCmdShowDensitySegments && m_ShowDensitySegments != 0;
}

bool CRudevUvedTool::GetWorkingSet(CGraphics& out) {
  if (m_pStartGroup) {
    out.FillFromGroup(m_pStartGroup);
    return true;
  }
  for (int i = 0; i < m_Letters.GetSize(); ++i) out.Add(m_Letters.GetAt(i));
  return m_Letters.GetSize() > 0;
}

void CRudevUvedTool::MoveBy(float dx, float dy) {
  if (!m_pLetter) return;
  m_pLetter->NormalizePart(NZ_KEEPBEZIERS | NZ_ORIGINZERO | NZ_MOVELEDS, false);
  m_pLetter->Update(0, 0);
  OrigClearanceInline.Offset(dx, dy);
  ClearanceInline.Offset(dx, dy);
}

bool CRudevUvedTool::SetNamedValue(const char* name, double value) {
  if (!name) return false;
  if (std::strcmp(name, "InchesPerRow") == 0)
    m_InchesPerRow = static_cast<float>(value);
  else if (std::strcmp(name, "RowCountJumpPct") == 0)
    m_RowCountJumpPct = static_cast<float>(value);
  else
    return false;
  // Neither value changes a population or a drawing; the tool redraws.
  Redraw();
  return true;
}

bool CRudevUvedTool::OnNamedQuery(const char* name) {
  return name && std::strcmp(name, "NewGPConvertToVectors") == 0;
}

void CRudevUvedTool::OnHistoryAction(CAction*) {
  // An undo or redo step may give the letter runs of its own state: the
  // pointers into runs the letter no longer holds are stale, those into
  // its present runs (a disk-based step restores the current module and
  // the selection) stay (FreeHandDraw_frompoints.cpp).
  OnUndoRedo();
}

// ---- Values.

double CRudevUvedTool::ModulesPerFoot(const std::vector<CLEDModule*>& modules) {
  double length = 0.0;
  int count = 0;
  for (std::size_t i = 0; i + 1 < modules.size(); ++i) {
    const CLEDModule* module = modules[i];
    const CLEDModule* next = modules[i + 1];
    // The next module starts a run when it is marked so or lies on another
    // run (the marks are cleared when runs are numbered).
    if (next->IsRunStart() || next->GetRun() != module->GetRun()) continue;
    const FPOINT entry = module->GetWireEntryPoint(true);
    const FPOINT exit = module->GetWireExitPoint(true);
    const FPOINT nextEntry = next->GetWireEntryPoint(true);
    length += std::hypot(exit.x - entry.x, exit.y - entry.y);
    length += std::hypot(nextEntry.x - exit.x, nextEntry.y - exit.y);
    ++count;
  }
  if (length <= 0.0) return 0.0;
  double units = length / 12.0;
  if (Globals.Metric != 0) units *= 0.3048;
  return count / units;
}

double CRudevUvedTool::RoundToInt(double x) {
  return x > 0 ? std::floor(x + 0.5) : std::ceil(x - 0.5);
}

// ---- Selection and display operations.

void CRudevUvedTool::ClearSelection() {
  ReleaseSelection(true);
  m_SelectionAux.clear();
}

void CRudevUvedTool::DeselectAll(bool withClipboard) {
  if (CLEDRuns* runs = RunsOf(m_pLetter)) runs->ClearModuleSelection();
  m_Selection.clear();
  if (withClipboard) m_ModuleClipboard.clear();
}

void CRudevUvedTool::SetToolCursor() {
  m_hCursor = CtrlSnaps() ? m_SnapCursor : m_Cursor;
  SetCursor(m_hCursor ? m_hCursor : LoadStandardCursor());
}

void CRudevUvedTool::SetStatusText(const char* text) {
  if (m_NoStatusText) return;
  m_StatusText = text ? text : "";
  if (CFreehandSideTab* tab = GetFreehandSideTab()) tab->SetStatusText(m_StatusText.c_str());
}

void CRudevUvedTool::ShowProgressControls(bool show) {
  m_ProgressShown = show ? 1 : 0;
  if (CFreehandSideTab* tab = GetFreehandSideTab()) tab->ShowProgress(show);
}

// ---- The channel.

void CRudevUvedTool::ReleaseChannel() {
  if (!m_pLetter) return;
  if (CLEDRuns* runs = RunsOf(m_pLetter)) runs->ClearModuleSelection();
  m_pLetter->SetFlag(7, PF7_FREEHAND_CHANNEL, false);
}

void CRudevUvedTool::ReadParallelMode() {
  if (const CLEDRuns* runs = RunsOf(m_pLetter)) {
    ParallelLines = runs->ParallelLines;
    m_GuideLine = runs->GuideLine;
    m_StoredParallel = runs->Parallel;
  }
  if (ParallelLines.empty())
    m_ParallelMode = 0;
  else
    m_ParallelMode = m_GuideLine.start.y != m_GuideLine.end.y ? 2 : 1;
}

void CRudevUvedTool::UpdateLetterRuns() {
  CLEDRuns* runs = RunsOf(m_pLetter);
  if (!runs) return;
  runs->NumberRuns();
  if (CLEDSummaryDlg* summary = GetLEDSummaryWindow()) summary->FillSummaryList();
  // Letters carry no LED tube yet; the poly radars follow the modules
  // while their display is on.
  if (m_PolyRadarOn) UpdatePolyRadars(nullptr);
}
