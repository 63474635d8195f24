// CRudevUvedTool: the luminance set-up around a letter population. The
// module check refuses a can depth that the module's PT ratio does not
// cover; the luminance-driven set-up derives run gap, clearance and run
// count from the PT ratio when a target luminance is set; the update after
// a population stores the letter's luminance and starts the target search.
#include <cstring>
#include <string>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/DeveloperLog.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "led/LEDData.h"
#include "led/freehand/FreehandLEDBarValues.h"
#include "led/stats/PTRatioTable.h"
#include "led/stats/StatsUpdate.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// The bar's items that the set-up reads back from their edit boxes.
constexpr int kItemRunGap = 6241;
constexpr int kItemActualRunGap = 6265;
constexpr int kItemRuns = 9125;
constexpr int kItemCanDepth = 7233;
constexpr int kItemClearance = 7583;
constexpr int kItemSpacing = 6096;

void DevLog(const char* file, const std::string& text) {
  WriteDeveloperLog(file, text.c_str(), "at", false);
}

// The closing semicolon is part of the match: a longer code that merely begins with SIDELIGHT does
// not count, while one that ends in it does.
bool IsSideLight(const CLEDModule& module) {
  return std::strstr(module.Codes, "SIDELIGHT;") != nullptr;
}

// Said once for the whole run of the program.
bool g_missingPTReported = false;

}  // namespace

// Answers false only after the warning has been shown. The bar's module and can depth take
// precedence over the tool's own module and the letter's stored depth; with neither bar nor letter
// the depth is 0.
bool CRudevUvedTool::CheckModuleSpecs() {
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const CLEDModule* barModule = bar ? bar->GetBarModule() : nullptr;
  const CLEDModule& module = barModule ? *barModule : m_Module;
  const float depth = bar ? bar->GetCanDepth() : (m_pLetter ? m_pLetter->LEDParams.CanDepth : 0);
  const CPTRatioTable& table = CPTRatioTable::Shared();
  // Without the table no depth can be judged, so the check passes rather than blocking the user.
  if (CPTRatioTable::SharedFileMissing()) {
    if (!g_missingPTReported) {
      g_missingPTReported = true;
      InfoBarPrintfAlways(
          "The PT ratio data (PTRatios.csv) is missing: can depths are not checked");
    }
    return true;
  }
  float low = 0, high = 0;
  // The table works in millimetres and the depth is in inches: 5 is looked up as 127. The limits
  // come back in millimetres too, so 50.8 and 127 are divided back to 2 and 5 for the message.
  const float ratio = table.Lookup(module.Part_Number, depth * 25.4f, &low, &high);
  // Only a ratio of 0 can lead to a refusal. Side-light modules pass regardless, and so does a
  // module for which both limits are 0, since there is no range to name.
  if (ratio != 0 || IsSideLight(module) || (low == 0 && high == 0)) return true;
  const std::string from = FormatLengthWithUnit(low / 25.4, -1, true);
  const std::string to = FormatLengthWithUnit(high / 25.4, -1, true);
  AppMessageBox(FormatTemp(TranslateText("An invalid can depth was entered. The valid can depths "
                                         "for the selected module is %s to %s"),
                           from.c_str(), to.c_str()),
                nullptr, MB_OK | MB_ICONWARNING);
  return false;
}

// The log flag is cleared before the early returns, so it stays 0 after a call without a bar,
// without the user or with a target of 0.
void CRudevUvedTool::OnPopLetterSymm(bool user) {
  m_EssentialsLog = 0;
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!bar) return;
  const float target = bar->GetTargetCDM2();
  if (!user || target == 0) return;
  m_EssentialsLog = 1;
  DevLog("calc-cdm2.log", "\nPOP START");
  DevLog("pop-essentials.log", "\nPOP START");
  bar->CalcSettingsFromPT();
  // The bar is read afresh at each call, so the two uses log the values before and after the
  // set-up.
  auto values = [&](const char* prefix) {
    return FormatTemp(
        "%sPFRunGap %.4f  PFClearance %.4f  PFRuns %.4f  ModSpacing %.3f  GuidePath "
        "Size %d",
        prefix, static_cast<double>(bar->GetRunGap()), static_cast<double>(bar->GetClearance()),
        static_cast<double>(bar->GetRunCount()), static_cast<double>(bar->GetSpacing()),
        static_cast<int>(ClearanceInline.size()));
  };
  DevLog("create-module-run-summary.log", "\n");
  DevLog("real-pop.log", values("\n"));
  const CLEDModule* barModule = bar->GetBarModule();
  bar->SetSpacing((barModule ? *barModule : m_Module).GetMaxCenterToCenter());
  DevLog("real-pop.log", FormatTemp("OnPopLetterSymm: ParallelLines.size() %d",
                                    static_cast<int>(ParallelLines.size())));
  // Emptied before CreateInlines runs, so that lines of the earlier settings are not carried into
  // it; the log above records the old count.
  ParallelLines.clear();
  // A value read from an edit box replaces the one set on the bar, the spacing set above included.
  // The run count is therefore fetched after this call, and its fraction is dropped: 3.7 gives 3.
  ApplyBarValues();
  CreateInlines(static_cast<int>(bar->GetRunCount()), false, true, true);
  DevLog("real-pop.log", values("  after rp: "));
}

// Each box is read on its own; where ReadItemBox answers false, the bar keeps the value it had.
void CRudevUvedTool::ApplyBarValues() {
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  if (!bar) return;
  float value = 0;
  if (bar->ReadItemBox(kItemRunGap, value)) bar->SetRunGap(value);
  if (bar->ReadItemBox(kItemActualRunGap, value)) bar->SetActualRunGap(value);
  if (bar->ReadItemBox(kItemRuns, value)) bar->SetRunCount(value);
  if (bar->ReadItemBox(kItemCanDepth, value)) bar->SetCanDepth(value);
  std::string name = "n/a";
  if (m_pLetter) m_pLetter->GetFullName(name);
  DevLog("can-depth.log",
         FormatTemp("Getting can depth value of %s in object '%s'",
                    FormatLengthWithUnit(bar->GetCanDepth(), -1, true), name.c_str()));
  // The letter takes the bar's depth even when the box gave none, so CheckModuleSpecs finds it
  // there when no bar exists.
  if (m_pLetter) m_pLetter->LEDParams.CanDepth = bar->GetCanDepth();
  if (bar->ReadItemBox(kItemClearance, value)) bar->SetClearance(value);
  if (bar->ReadItemBox(kItemSpacing, value)) bar->SetSpacing(value);
}

void CRudevUvedTool::UpdateLetterLuminance() {
  CFreehandLEDBarValues* bar = GetFreehandLEDBar();
  const CLEDModule* barModule = bar ? bar->GetBarModule() : nullptr;
  const CLEDModule& module = barModule ? *barModule : m_Module;
  // A side-light letter stores a luminance of 0 and leaves here, before the target search and the
  // statistics request.
  if (IsSideLight(module)) {
    if (bar) bar->EnableTargetCDM2(false, true);
    if (m_pLetter) m_pLetter->LEDParams.Luminance[0] = 0;
    return;
  }
  // Without a bar or a letter the luminance is 0, which also rules out the search below.
  const float lum = bar && m_pLetter ? bar->CalcLuminance(m_pLetter, true) : 0.0f;
  if (m_pLetter) m_pLetter->LEDParams.Luminance[0] = lum;
  if (!bar) return;
  bar->EnableTargetCDM2(true, false);
  const float target = bar->GetTargetCDM2();
  // The new luminance is already stored in the letter when the search starts.
  if (lum != 0 && target != 0 && bar->GetSelectedFace()) AutoFindCMD2();
  auto* parts = dynamic_cast<CPartEditor*>(m_pEditor);
  if (!parts) return;
  void* position = nullptr;
  // One statistics text is enough to ask for the update, so the walk ends at the first.
  while (CGraphic* graphic = parts->GetNextGraphic(position))
    if (CBaseGraphic::HasPF5Flags(graphic, PF5_STATS_TEXT)) {
      RequestStatsUpdate();
      break;
    }
}
