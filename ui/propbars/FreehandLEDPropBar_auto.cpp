// CFreehandLEDPropBar: the automatic clearance, run gap and runs from the
// density guide, the Solvane configuration's PT and side-light settings,
// and the luminance of a populated letter.
#include <cmath>
#include <cstring>
#include <string>

#include "core/FormatText.h"
#include "core/Units.h"
#include "core/logs/DeveloperLog.h"
#include "core/logs/LogFile.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/database/LEDDensityDB.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/EditionConfig.h"
#include "led/stats/PTRatioTable.h"
#include "led/stats/SidelightTable.h"
#include "platform/windows/WindowPaint.h"
#include "services/resources/ResourceStrings.h"
#include "ui/controls/EditBox.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/propbars/FreehandLEDPropBar.h"

namespace {

// These are string resource ids. The text of kUsingDensityRecord takes one inserted string and
// that of kNotRecommendedRange two, so each must go through the matching format call.
constexpr unsigned kNotRecommended = 23259;
constexpr unsigned kUsingDensityRecord = 23260;
constexpr unsigned kNotRecommendedRange = 23261;
// A COLORREF keeps red in its lowest byte, so 255 is pure red.
constexpr COLORREF kRed = 255;
constexpr COLORREF kGreyedDepth = 0xC8C8C8;
constexpr DWORD kHoldMs = 2000;

void DevLog(const char* file, const std::string& text) {
  WriteDeveloperLog(file, text.c_str(), "at", false);
}

// A run count of 0 reads "Auto" in the info bar, as a density record may leave the number of runs
// open.
std::string RunsText(int runs) { return runs ? std::to_string(runs) : std::string("Auto"); }

}  // namespace

// The member hides the global function of the same name; without the leading :: it would call
// itself forever.
void CFreehandLEDPropBar::SetInfoBarText(const char* text, COLORREF colour, DWORD holdMs) {
  ::SetInfoBarText(text, colour, holdMs);
}

// A true result leaves runGap_ as it was, because the record gave only clearance and runs.
// RecalcAutoClearanceRunGap then lets CalcActualRunGap derive the gap from those two. Every other
// path returns false, so that step is left out.
bool CFreehandLEDPropBar::CalcAutoClearanceRunGap(bool noCalc) {
  bool direct = false;
  if (IsSolvaneConfiguration()) {
    Solvane_CalcSettings(nullptr);
  } else if (noCalc || !PFAutoCalc || strokeWidth_ == 0 || canDepth_ == 0) {
    // Clearance, runs and run gap keep their present values here; only the density state is
    // cleared.
    SetUsingDensityData(0, "CalcAutoClearanceRunGap - no data");
  } else {
    float c = 0, s = 0;
    int r = 0;
    bool notApplicable = false;
    if (!GetLEDDensityDB().GetClearanceAndRuns_For_CanDepthAndStrokeWidth(
            selectedModule_, canDepth_, strokeWidth_, &c, &r, &s, &notApplicable)) {
      // The red warning appears only when the database reports the combination as not applicable.
      // A plain miss clears the density state without a message.
      if (notApplicable) SetInfoBarText(GetResString(kNotRecommended), kRed, kHoldMs);
      SetUsingDensityData(0, "CalcAutoClearanceRunGap, no density data");
    } else {
      // Raised while the bar writes its own items and lowered at the end of this block. A return
      // added in between would leave the count raised.
      ++m_UpdateDepth;
      std::string info;
      // Only a record with a clearance but no runs goes to the other branch, so the division by c
      // there never meets 0.
      if (c == 0 || r != 0) {
        clearance_ = c;
        runs_ = static_cast<float>(r);
        Show(kFhClearance, clearance_);
        Show(kFhRuns, runs_);
        // A spacing of 0 means the record gives none, and the bar keeps its own.
        if (s != 0) SetSpacing(s);
        info = FormatTemp("Clearance: %.2f   Runs: %s", static_cast<double>(clearance_),
                          RunsText(r).c_str());
        direct = true;
      } else {
        // The record's clearance is the desired pitch of the rows.
        const int n = static_cast<int>(strokeWidth_ / c) + 1;
        // The n rows leave n + 1 equal gaps, the two at the walls included, so run gap and
        // clearance are the same. With a stroke of 10 and a pitch of 3, n is 3 + 1 = 4 and the gap
        // is 10 / 5 = 2, which stays below the desired pitch.
        const float g = strokeWidth_ / static_cast<float>(n + 1);
        runGap_ = clearance_ = g;
        runs_ = static_cast<float>(n);
        Show(kFhRunGap, runGap_);
        Show(kFhClearance, clearance_);
        Show(kFhRuns, runs_);
        if (s != 0) SetSpacing(s);
        info = FormatTemp("Ideal Run Gap: %.2f   Clearance: %.2f   Runs: %s",
                          static_cast<double>(runGap_), static_cast<double>(clearance_),
                          RunsText(n).c_str());
      }
      SetInfoBarText(FormatResString(kUsingDensityRecord, info.c_str()), 0, 0);
      SetUsingDensityData(1, "CalcAutoClearanceRunGap, have density data");
      --m_UpdateDepth;
    }
  }
  // Reached from all branches, so the stroke circle follows the run gap even when no new gap was
  // worked out.
  strokeCircle_ = runGap_;
  Show(kFhStrokeCircle, strokeCircle_);
  ShowCanDepthState();
  return direct;
}

// In the Solvane configuration Solvane_CalcSettings has already spread the runs over the stroke,
// so the actual gap is simply the run gap.
void CFreehandLEDPropBar::CalcActualRunGap(bool alsoSetRunGap) {
  if (IsSolvaneConfiguration()) {
    actualRunGap_ = runGap_;
    return;
  }
  // The order matters: with "Auto Calc" off the gap is not computed at all, and with fewer than
  // four runs the call returns before writing, so actualRunGap_ keeps its last value.
  if (!PFAutoCalc || !ActualRunGapOfRuns(actualRunGap_)) return;
  if (alsoSetRunGap) runGap_ = actualRunGap_;
  strokeCircle_ = runGap_;
}

bool CFreehandLEDPropBar::ActualRunGapOfRuns(float& gap) const {
  if (runs_ < 4.0f) return false;
  // With a clearance the outer runs sit that far from the walls, and n runs leave n - 1 gaps:
  // stroke 10, clearance 1.5 and 4 runs give (10 - 3) / (2 + 1) = 2.33. Without one the walls
  // count as gaps too: 10 / (4 + 1) = 2. A fractional run count is cut, so 5.7 runs count as 5.
  if (clearance_ != 0)
    gap =
        (strokeWidth_ - 2 * clearance_) / (static_cast<float>(static_cast<int>(runs_ - 2.0f)) + 1);
  else
    gap = strokeWidth_ / (static_cast<float>(static_cast<int>(runs_)) + 1);
  return true;
}

float CFreehandLEDPropBar::Lookup(const std::string& partNumber, float depthMM, float* minDepth,
                                  float* maxDepth) const {
  return CPTRatioTable::Shared().Lookup(partNumber, depthMM, minDepth, maxDepth);
}

// Loads a table of its own on each call, whereas Lookup asks the shared one.
float CFreehandLEDPropBar::LookupSideLight(const std::string& partNumber, float depthMM,
                                           float* minDepth, float* maxDepth) const {
  CSidelightTable table;
  table.Load();
  return table.LookupSideLight(partNumber, depthMM, minDepth, maxDepth);
}

// Sets run gap, clearance and runs in the bar before it checks the stroke, so they change even
// when the result is false. Solvane_CalcSettings relies on this when it works out its own gap.
bool CFreehandLEDPropBar::ConfigSideLighting(float depthMM, float* minDepth, float* maxDepth) {
  AppendToLog("sidelight.log", "ConfigSideLighting", "at", true);
  const float max = LookupSideLight(selectedModule_.Part_Number, depthMM, minDepth, maxDepth);
  float s = strokeWidth_;
  // The tool's answers choose the measure compared with the table: the height of the stroke
  // bounds, their width, or else the plain stroke width.
  if (QueryTool(8))
    s = strokeBounds_.top - strokeBounds_.bottom;
  else if (QueryTool(9))
    s = strokeBounds_.right - strokeBounds_.left;
  runGap_ = s * 0.6f;
  clearance_ = selectedModule_.Width / 2;
  runs_ = 2;
  Show(kFhRunGap, runGap_);
  Show(kFhClearance, clearance_);
  Show(kFhRuns, runs_);
  // The stroke must be strictly narrower than the table's maximum; a maximum of 0 fails as well.
  if (max != 0 && max > s) {
    AppendToLog("sidelight.log",
                FormatTemp("runs %f  row-spacing %f  clearance %f", static_cast<double>(runs_),
                           static_cast<double>(runGap_), static_cast<double>(clearance_)),
                "at");
    return true;
  }
  AppendToLog("sidelight.log",
              FormatTemp(" failed - strokeWidth %f < maxStrokeWidth %f", static_cast<double>(s),
                         static_cast<double>(max)),
              "at");
  return false;
}

void CFreehandLEDPropBar::Solvane_CalcSettings(SolvaneSettings* out) {
  const std::string part = selectedModule_.Part_Number;
  float low = 0, high = 0;
  // The bar keeps the can depth in inches, while the lookup takes millimetres.
  const float pt = Lookup(part, canDepth_ * 25.4f, &low, &high);
  ptValue_ = pt;
  ++m_UpdateDepth;
  // The semicolon belongs to the match, so a longer code that merely begins with SIDELIGHT does
  // not count.
  if (std::strstr(selectedModule_.Codes, "SIDELIGHT;")) {
    float minDepth = 0, maxDepth = 0;
    const bool ok = ConfigSideLighting(canDepth_ * 25.4f, &minDepth, &maxDepth);
    if (ok) {
      SetInfoBarText("The selected can depth is compatible with side light modules", 0, kHoldMs);
      const float clearance = selectedModule_.Width / 2;
      // Uses the clearance_ and the 2 runs that ConfigSideLighting has just set, so the divisor is
      // 1. A stroke of 5 and a module width of 1 give 5 - 2 * 0.5 = 4, in place of the 0.6 share
      // of the stroke set there.
      const float gap = (strokeWidth_ - 2 * clearance_) / (runs_ - 1);
      if (out) {
        out->clearance = clearance;
        out->runs = 2;
        out->runGap = gap;
      } else {
        clearance_ = clearance;
        runs_ = 2;
        runGap_ = gap;
        Show(kFhClearance, clearance_);
        Show(kFhRuns, runs_);
        Show(kFhRunGap, runGap_);
      }
    } else {
      const std::string from = FormatLengthWithUnit(minDepth, -1, true);
      const std::string to = FormatLengthWithUnit(maxDepth, -1, true);
      SetInfoBarText(FormatResString2Args(kNotRecommendedRange, from.c_str(), to.c_str()), kRed,
                     kHoldMs);
    }
    if (CEditBox* box = GetItem(kFhCanDepth)) {
      SetUsingDensityData(ok ? 1 : 0, ok ? "Solvane_CalcSettings - side, Solvane_CalcSettings, ok"
                                         : "Solvane_CalcSettings - side, Solvane_CalcSettings, not ok");
      box->SetTextColor(ok ? 0 : kGreyedDepth);
      ::InvalidateRect(box->GetSafeHwnd(), nullptr, TRUE);
    }
  } else if (pt == 0 || canDepth_ <= 0) {
    // A can depth of 0 gives a pitch of 0: no valid PT, never a division.
    const int ids[] = {kFhSpacing, kFhClearance, 0};
    // The two items stay disabled until a later call finds a valid PT and enables them again. The
    // 0 ends the id list.
    EnableItemList(ids, false);
    SetInfoBarText(GetResString(kNotRecommended), kRed, kHoldMs);
    SetUsingDensityData(0, FormatTemp("Solvane_CalcSettings - invalid pt, PFCanDepth %f, partnum %s",
                                      static_cast<double>(canDepth_), part.c_str()));
  } else {
    const float pitch = pt * canDepth_;
    SetUsingDensityData(1, "Solvane_CalcSettings - valid pt");
    // One run more than the whole pitches in the stroke keeps the gap below the pitch. With PT 0.8
    // and depth 5 the pitch is 4; a stroke of 10 holds 2 pitches, so 3 runs lie 10 / 3 = 3.33
    // apart, with half of that, 1.67, at each wall.
    const int rows = static_cast<int>(strokeWidth_ / pitch);
    const float gap = strokeWidth_ / static_cast<float>(rows + 1);
    if (out) {
      out->clearance = gap / 2;
      out->runs = rows + 1;
      out->runGap = gap;
      out->spacing = pitch;
    } else {
      runGap_ = gap;
      clearance_ = gap / 2;
      runs_ = static_cast<float>(rows + 1);
      Show(kFhRunGap, runGap_);
      Show(kFhClearance, clearance_);
      Show(kFhRuns, runs_);
      // The spacing takes the full pitch, not the narrowed run gap.
      SetSpacing(pitch);
      DevLog("expected.log", FormatTemp("config: RunGap %f  Clearance %f  Runs %d",
                                        static_cast<double>(runGap_),
                                        static_cast<double>(clearance_), rows + 1));
    }
    DevLog("solvane.log",
           FormatTemp("depth %.3f  stroke %.3f  pitch %.3f  run gap %.3f  clearance %.3f  pt %.4f"
                      "  stroke/pitch %.3f  rows %d  gap/depth %.3f  runs %.0f",
                      InchesToDisplayUnits(canDepth_), InchesToDisplayUnits(strokeWidth_),
                      InchesToDisplayUnits(pitch), InchesToDisplayUnits(runGap_),
                      InchesToDisplayUnits(clearance_), static_cast<double>(pt),
                      static_cast<double>(strokeWidth_ / pitch), rows + 1,
                      static_cast<double>(runGap_ / canDepth_), static_cast<double>(runs_)));
    const int ids[] = {kFhSpacing, kFhClearance, 0};
    EnableItemList(ids, true);
  }
  strokeCircle_ = runGap_;
  Show(kFhStrokeCircle, strokeCircle_);
  --m_UpdateDepth;
}

void CFreehandLEDPropBar::SetCanDepthLimitsFromPT() {
  float low = 0, high = 0;
  // Called only for the record's depth range; the ratio itself is dropped. If either end is 0 the
  // box keeps its present limits.
  Lookup(selectedModule_.Part_Number, canDepth_ * 25.4f, &low, &high);
  CEditBox* box = GetItem(kFhCanDepth);
  if (box && low != 0 && high != 0)
    box->SetLimits(low * kTableMMToInches, high * kTableMMToInches);
}

// Light of all modules, reduced by face transmission and utilisation, divided by the area gives
// lux, and lux divided by pi gives cd/m2. Ten modules of 50 lumens with transmission 0.5 and
// utilisation 0.8 on 144 square inches (0.0929 sqm) give 200 / 0.0929 = 2153 lux, about 685 cd/m2.
float CFreehandLEDPropBar::CalcCDM2(CGraphic* graphic, float* utilisation, float* transmission,
                                    bool traceLog, bool logIt) {
  // No face chosen lets all light through; a bar without its face list,
  // or a face that passes nothing, gives no luminance.
  if (!IsSolvaneConfiguration() || !graphic || !faceCombo_.GetSafeHwnd()) return 0;
  const FaceMaterial* face = faceCombo_.GetSelectedMaterial();
  const float trans = face ? face->trans : 1.0f;
  if (trans == 0) return 0;
  CLEDRuns* runs = graphic->LEDParams.Runs;
  const int modules = runs ? runs->GetModuleCount() : 0;
  const int runCount = runs ? runs->GetCount() : 0;
  const float area = graphic->GetArea(false);
  // The can depth item takes precedence over the member, which serves only when the bar has no
  // such item.
  const float depth = GetItem(kFhCanDepth) ? GetItemValue(kFhCanDepth, 0, 0) : canDepth_;
  const float uf = GetUtilisationFactor(depth);
  // Both outputs are filled before the area check, so a letter of no area still reports them; the
  // earlier returns leave them untouched.
  if (utilisation) *utilisation = uf;
  if (transmission) *transmission = trans;
  // The lumens come from the letter's own module, not from the one selected in the bar.
  const CLEDModule* module = graphic->LEDParams.Module;
  const float lumens = module ? module->Output_Lumens : 0.0f;
  // Square inches to square feet (1/144), then to square metres.
  const float sqm = static_cast<float>(static_cast<float>(area * 0.00694444444) * 0.092903);
  // A letter of no area has no luminance, and no log line claims one.
  if (!(sqm > 0)) return 0;
  const float lux = static_cast<float>(modules) * lumens * trans * uf / sqm;
  const float cdm2 = static_cast<float>(lux / 3.141592654);
  if (modules > 0 && logIt) {
    DevLog("pop-essentials.log",
           FormatTemp("CalcCDM2(): %d modules, %d runs, %.4f sqm = cdm2 %.0f", modules, runCount,
                      static_cast<double>(sqm), static_cast<double>(cdm2)));
    DevLog("calc-cdm2.log", FormatTemp("%3d modules, %3d runs, %7.4f sqm = cdm2 %.0f", modules,
                                       runCount, static_cast<double>(sqm),
                                       static_cast<double>(cdm2)));
  }
  const float total = static_cast<float>(modules) * lumens;
  if (traceLog)
    DevLog("pop-essentials.log",
           FormatTemp("    CalcCDM2(): modules %d, lumens %.3f, t-lumens %.4f, depth %.4f, trans "
                      "%.4f, uf %.4f, area %f, lux %.4f = cdm2 %.3f",
                      modules, static_cast<double>(lumens), static_cast<double>(total),
                      static_cast<double>(depth), static_cast<double>(trans),
                      static_cast<double>(uf), static_cast<double>(area),
                      static_cast<double>(lux), static_cast<double>(cdm2)));
  // Written on every call that gets this far, whatever traceLog and logIt say.
  DevLog("cdm2-2.log",
         FormatTemp("tool: can depth %f, modules %d, lumens %.3f, t-lumens %.4f, depth %.4f, "
                    "trans %.4f, uf %.4f, area %f, lux %.4f = cdm2 %.3f",
                    static_cast<double>(canDepth_), modules, static_cast<double>(lumens),
                    static_cast<double>(total), static_cast<double>(depth),
                    static_cast<double>(trans), static_cast<double>(uf),
                    static_cast<double>(sqm), static_cast<double>(lux),
                    static_cast<double>(cdm2)));
  return cdm2;
}
