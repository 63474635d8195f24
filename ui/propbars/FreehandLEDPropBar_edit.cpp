// CFreehandLEDPropBar: edit changes and their delayed notification. Each
// change of a box's text copies the number into the bar's member and tells
// the tool; the slow recomputations are sent at once only when the change
// comes between 0.5 s and 2 s after the previous one, else parked and sent
// by timer 1 once 0.5 s have passed without a further change.
#include <string>

#include "core/FormatText.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "editor/tools/EditTool.h"
#include "led/stats/EditionConfig.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/SettingsStore2.h"
#include "ui/controls/EditBox.h"
#include "ui/propbars/FreehandLEDPropBar.h"

#include <cmath>

namespace {

constexpr const char* kPendingLog = "pf-pending.log";
constexpr UINT_PTR kPendingTimer = 1;
constexpr UINT kPendingPeriod = 1000;
constexpr DWORD kQuietMs = 500;
constexpr DWORD kImmediateMs = 2000;

}  // namespace

DWORD CFreehandLEDPropBar::Now() const { return tickSource_ ? tickSource_() : GetTickCount(); }

void CFreehandLEDPropBar::SetPendingNotifyCode(int code) {
  pendingCode_ = code;
  AppendToLog(kPendingLog, FormatTemp("SetPendingNotifyCode(%d)", code), "at");
}

void CFreehandLEDPropBar::OnEditChange(CWnd* control) {
  // Writes of the bar itself (its own and the base's) are no edits.
  if (m_UpdateDepth > 0 || m_nUpdating > 0 || !control) return;
  if (m_hWnd) {
    if (timerId_) ::KillTimer(m_hWnd, static_cast<UINT_PTR>(timerId_));
    timerId_ = static_cast<int>(::SetTimer(m_hWnd, kPendingTimer, kPendingPeriod, nullptr));
  }
  const DWORD now = Now();
  const DWORD previous = pendingTick_;
  // Unsigned milliseconds: a wrap of the tick count still gives the time
  // between the two changes.
  const DWORD since = now - previous;
  const bool immediate = previous != 0 && since > kQuietMs && since < kImmediateMs;
  pendingControl_ = control;
  pendingTick_ = now;
  const int id = control->GetDlgCtrlID();
  const float v = GetItem(id) ? GetItemValue(id, 0, 0) : 0.0f;
  // "Auto Calc" switched off on the bar without storing the setting.
  auto autoCalcOff = [this] {
    m_UpdateDepth = 1;
    PFAutoCalc = 0;
    SetCheck(autoCalcBoxId_, false);
    m_UpdateDepth = 0;
  };
  auto showRuns = [this] {
    Show(kFhRuns, runs_);
    Show(kFhActualRunGap, actualRunGap_);
  };
  // The calculation may take time: the change counts from its end.
  auto recalc = [this, control] {
    if (CalcAutoClearanceRunGap(QueryTool(41))) CalcActualRunGap(true);
    ShowRunGaps();
    pendingControl_ = control;
    pendingTick_ = Now();
  };
  int code = 0;
  switch (id) {
    case kFhClearance:
      if (v == clearance_) return;
      clearance_ = v;
      SetUsingDensityData(0, "OnEditChange - clearance");
      m_EditingItemId = kFhClearance;
      autoCalcOff();
      NotifyTool(35, false);
      showRuns();
      code = 7;
      break;
    case kFhRunGap:
      if (v == runGap_) return;
      runGap_ = v;
      SetUsingDensityData(0, "OnEditChange - run gap");
      m_EditingItemId = kFhRunGap;
      autoCalcOff();
      NotifyTool(35, false);
      NotifyTool(21, false);
      showRuns();
      code = 17;
      break;
    case kFhRuns: {
      const float whole = static_cast<float>(static_cast<int>(v));
      if (whole == runs_) return;
      runs_ = whole;
      SetUsingDensityData(0, "OnEditChange - led runs");
      autoCalcOff();
      // The rings lie the actual run gap apart: it follows the runs typed,
      // or four runs would be laid at the gap of the three that the run gap
      // gave, the inner ring on the stroke's middle. Outside the Solvane
      // configuration, where the run gap is the actual one.
      if (!IsSolvaneConfiguration() && ActualRunGapOfRuns(actualRunGap_))
        Show(kFhActualRunGap, actualRunGap_);
      code = 17;
      break;
    }
    case kFhCanDepth:
      if (v == canDepth_) return;
      canDepth_ = v;
      recalc();
      code = 7;
      break;
    case kFhStroke:
      if (v == strokeWidth_) return;
      strokeWidth_ = v;
      recalc();
      code = 7;
      break;
    case kFhRotation: {
      // The box holds radians; the bar keeps degrees, as the dial shows them.
      const float degrees = static_cast<float>(v * 180.0 / 3.14159265358979323846);
      if (std::fabs(degrees - parallelRotation_) < 1e-4f) return;
      parallelRotation_ = degrees;
      if (rotationCtrl_.m_hWnd) {
        ::InvalidateRect(rotationCtrl_.m_hWnd, nullptr, TRUE);
        ::UpdateWindow(rotationCtrl_.m_hWnd);
      }
      code = 13;
      break;
    }
    case kFhOAT:
      // Letters keep no threshold of their own yet: the global one.
      if (CurrentSettingsStore)
        CurrentSettingsStore->SetString("Globals.PFOAT", FormatTemp("%g", static_cast<double>(v)));
      code = 17;
      break;
    case kFhSpacing:
      WriteDeveloperLog("pf-spacing.log",
                        FormatTemp("Absolute spacing value changed from %f to: %f",
                                   static_cast<double>(m_SpacingAdjustAbs), static_cast<double>(v)),
                        "at", false);
      m_SpacingAdjustAbs = v;
      NotifyTool(2, false);
      if (!QueryTool(36)) return;
      code = 37;
      break;
    case kFhTargetDensity:
      targetDensity_ = v;
      NotifyTool(28, false);
      return;
    case kFhTolerance:
      targetTolerance_ = v;
      NotifyTool(28, false);
      return;
    case kFhStrokeCircle:
      strokeCircle_ = v;
      return;
    default:
      return;
  }
  if (immediate)
    NotifyTool(code, true);
  else
    SetPendingNotifyCode(code);
  if (id == kFhClearance || id == kFhRunGap) m_EditingItemId = 0;
}

void CFreehandLEDPropBar::StopPendingNotifyTimer() {
  if (timerId_ && m_hWnd) ::KillTimer(m_hWnd, static_cast<UINT_PTR>(timerId_));
  timerId_ = 0;
}

void CFreehandLEDPropBar::SetCanDepthLimits(float lower, float upper) {
  // The box reads a limit of kEditBoxNoLimit as none: the pair the tool
  // gives on a change of letter leaves every depth open.
  if (CEditBox* box = GetItem(kFhCanDepth)) box->SetLimits(lower, upper);
}

void CFreehandLEDPropBar::OnPendingTimer() {
  const DWORD now = Now();
  // Only while a code waits: the line would grow the log every second.
  if (pendingCode_)
    AppendToLog(kPendingLog,
                FormatTemp("timer time %u  elapsed %u  code %d", static_cast<unsigned>(pendingTick_),
                           static_cast<unsigned>(now - pendingTick_), pendingCode_),
                "at");
  if (pendingTick_ == 0 || now - pendingTick_ <= kQuietMs || pendingCode_ == 0) return;
  if (pendingControl_) m_EditingItemId = pendingControl_->GetDlgCtrlID();
  const int code = pendingCode_;
  AppendToLog(kPendingLog, FormatTemp("triggering for code %d", code), "at");
  // Cleared before the tool hears of it: the tool's recomputation may take
  // long and let further edits through (its progress pumps the messages),
  // and the code such an edit parks must wait for the next tick rather than
  // be cleared when this one returns.
  SetPendingNotifyCode(0);
  NotifyTool(code, true);
}
