// Moving the freehand LED tool to a new letter (its channel): the selected
// runs of the previous letter carried into the run clipboard, the tool's
// selection state reset, the letter analysed (InitChannel), the radar and
// the tool's module record made ready, the property bar brought in line and
// a timing report of the steps appended to "CRudevUvedTool__SetNewChannel.log";
// and RemoveCenterline, which puts a centre-line letter's modules back on
// its source graphic.
#include <algorithm>
#include <memory>
#include <vector>

#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/FunctionTimings.h"
#include "editor/PartEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "led/LEDData.h"
#include "led/database/LEDModules.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/windows/Window.h"
#include "services/settings/SettingsStore2.h"

namespace {

constexpr const char* kSetNewChannel = "CRudevUvedTool::SetNewChannel";
constexpr const char* kSetNewChannelLog = "CRudevUvedTool::SetNewChannel.log";
// The draw flags with which the tool restarts its drawing on the letter.
constexpr UINT kNewChannelDrawFlags = 384;
// No limit of an edit box, on both ends: the can-depth box stays open.
constexpr float kNoDepthLimit = 10000000.0f;
// The name of RemoveCenterline's deep-copy step, which the string table
// leaves empty.
constexpr const char* kRemoveCenterlineStep = "Remove Centerline";
// The flag words a letter whose modules came back from its centre line
// gets: PF2 0x800000 and PF3_LED | PF3_LED_MODULES.
constexpr DWORD kCenterlinePF2 = 0x800000;
constexpr DWORD kCenterlinePF3 = 0x1800000;

void Step(float step) { CFunctionTimings::Global().MarkStep(step, kSetNewChannel); }

bool SettingOn(const char* key) {
  return CurrentSettingsStore && CurrentSettingsStore->GetInt(nullptr, key, "0") != 0;
}

}  // namespace

bool CRudevUvedTool::SaveChannelSnapshot() {
  CLayoutView* view = CLayoutView::GetView();
  if (!view || !view->GetSafeHwnd() || GetWindowTextLength(view->GetSafeHwnd()) == 0) return false;
  return view->SaveNewSnapshot() == 1;
}

void CRudevUvedTool::SetNewChannel(CGraphic* letter, bool keepGuideLine, bool initFlag,
                                   BYTE unused1, bool notify, bool quiet, bool initFlag2,
                                   BYTE unused2) {
  (void)unused1;
  (void)unused2;
  CActivityLog& activity = CActivityLog::Global();
  if (activity.IsEnabled()) activity.AddEntry(1, kSetNewChannel, __LINE__, "");
  CFunctionTimings& timings = CFunctionTimings::Global();
  timings.Clear();
  Step(1.0f);
  WriteDeveloperLog("can-depth.log", "", "at", false);

  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const float spacingFactor = bar ? bar->GetSpacingAdjustFactor() : 1.0f;
  if (!quiet) AutoSave();
  {
    CBusyScope busy;

    // The selected runs of the previous letter go to the run clipboard,
    // relative to that letter's lower-left bounds corner.
    if (!m_Selection.empty()) {
      FreeRunClipboard();
      m_pRunClipboard = std::make_unique<CLEDRuns>();
      std::vector<CLEDRun*> runs;
      for (CLEDModule* module : m_Selection) {
        CLEDRun* run = module->GetRun();
        if (run && std::find(runs.begin(), runs.end(), run) == runs.end()) runs.push_back(run);
      }
      Step(1.1f);
      for (CLEDRun* run : runs) {
        auto copy = std::make_unique<CLEDRun>(*run);
        m_pRunClipboard->AppendValidRun(copy);
      }
      m_pRunClipboard->SetModuleRuns();
      Step(1.2f);
      if (m_pLetter) {
        const FRECT bounds = m_pLetter->GetRotatedBounds();
        m_pRunClipboard->Offset(-bounds.left, -bounds.bottom);
      }
      DeselectAll(true);
      Step(1.3f);
    }

    Step(2.0f);
    m_Selection.clear();
    m_SelectionAux.clear();
    m_pCurModule = nullptr;
    m_pCurRun = nullptr;

    bool converted = false;
    const bool channel = InitChannel(letter, &converted, initFlag, spacingFactor, quiet ? 0 : 1,
                                     !quiet, initFlag2);
    Step(3.0f);
    if (CLEDRuns* runs = m_pLetter ? m_pLetter->LEDParams.Runs : nullptr) runs->RenumberRuns();

    if (channel) {
      Step(3.1f);
      m_Radar.m_SourceNodes.clear();
      m_Radar.m_WorkNodes.clear();
      m_Radar.m_PlacedNodes.clear();
      m_Radar.Init(&m_WorkGraphic, nullptr, 0.0f, false);
      Step(3.2f);
    }

    Step(3.3f);
    if (m_pLetter) {
      if (quiet)
        m_pGraphic = m_pLetter;
      else
        DrawStart(m_pLetter, nullptr, kNewChannelDrawFlags);
    }
    Step(3.4f);

    if (CLEDModule* lastUsed = GetLEDModules().GetCurrentModule())
      TakeModuleKeepingPlacement(m_Module, *lastUsed);
    Step(4.0f);
    if (m_pLetter) m_Module.spacing_adjust = m_pLetter->LEDParams.SpacingPct;
    const float spacingAbs = m_Module.GetMaxSpacing() * m_Module.spacing_adjust;
    if (bar) bar->SetSpacingAdjustAbs(spacingAbs);
    WriteLog("pf-spacing.log",
             FormatTemp("InitNewChannel(): PROPBAR->m_SpacingAdjustAbs = %f",
                        static_cast<double>(spacingAbs)));

    if (!quiet) FindStrokeWidth();
    if (bar) bar->RecalcAutoClearanceRunGap(KeepsLetterSettings());

    if (keepGuideLine && converted && m_pLetter) {
      if (CLEDRuns* runs = m_pLetter->LEDParams.Runs) runs->GuideLine = m_GuideLine;
      ParallelLines.clear();
    } else {
      ReadParallelMode();
    }
    if (notify && !quiet) NotifyTool(11);

    UpdatePropBar();
    // The bounds are measured again where the letter stands: re-basing its
    // vectors would leave its modules, which keep their own coordinates,
    // off their place.
    if (m_pLetter) m_pLetter->RecalcBoundsDefault();
    InitDensityDisplay();
    if (bar) bar->RefreshModuleLists();
  }

  if (!quiet && SettingOn("Globals.SnapshotOnNewChannel")) SaveChannelSnapshot();
  if (!quiet) Repaint();
  if (bar) bar->SetCanDepthLimits(kNoDepthLimit, kNoDepthLimit);
  timings.WriteReport(kSetNewChannelLog, "Total");
}

void CRudevUvedTool::RemoveCenterline() {
  CGraphic* source = m_pSourceGraphic;
  CGraphic* letter = m_pLetter;
  if (!source || !letter || source == letter) return;
  CLEDRuns* letterRuns = letter->LEDParams.Runs;
  CLEDRun* firstRun = letterRuns ? letterRuns->GetAt(0) : nullptr;
  if (!firstRun) return;
  CGraphic::RecalcBoundsKeepPlace(source);
  const CLEDModule* first = firstRun->GetFirstModule();
  const FPOINT anchor =
      first ? CBaseGraphic::GetLayoutPoint(letter, FPOINT(first->x, first->y)) : FPOINT(0, 0);

  auto* step = new COVDeepAction(kRemoveCenterlineStep, source, false, 0, __LINE__, __FILE__);
  std::unique_ptr<CLEDRuns> copy = std::make_unique<CLEDRuns>(*letterRuns);
  copy->SetModuleRuns();
  copy->SetGraphic(source);
  CGraphic::ReplaceLEDRuns(source, std::move(copy));
  CLEDData& to = source->LEDParams;
  const CLEDData& from = letter->LEDParams;
  to.Flags = from.Flags;
  to.PowerSupply = from.PowerSupply;
  source->AssignLEDModule(from.Module);
  to.ChannelArea = from.ChannelArea;
  to.ChannelEdgeLength = from.ChannelEdgeLength;
  to.CanDepth = from.CanDepth;
  to.Clearance = from.Clearance;
  to.RunGap = from.RunGap;
  to.RunCount = from.RunCount;
  to.SpacingPct = from.SpacingPct;
  SetChannelMode(source);
  source->SetFlag(2, kCenterlinePF2, true);
  source->SetFlag(3, kCenterlinePF3, true);

  CLEDRuns* runs = to.Runs;
  if (CLEDRun* run = runs->GetAt(0))
    if (const CLEDModule* moved = run->GetFirstModule()) {
      const FPOINT at = CBaseGraphic::GetLayoutPoint(source, FPOINT(moved->x, moved->y));
      const float scale = source->scale != 0 ? source->scale : 1.0f;
      runs->Offset((anchor.x - at.x) / scale, (anchor.y - at.y) / scale);
      runs->RenumberRuns();
    }
  step->Commit();
  if (auto* parts = dynamic_cast<CPartEditor*>(m_pEditor)) parts->DeleteGraphic(letter, true, true);
  source->FlagRegen(0, 1, 0, 0);

  m_pLetter = source;
  m_DensityDisplay.m_pLetter = source;
  m_DensityDisplay.m_pSource = source;
  SetNewChannel(source, false, false, 0, true, true, false, false);
  ClearDefaultLetterName();
}
