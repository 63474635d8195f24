/*
 * Fills template texts with the figures of the layout. UpdateVariableText drives it: it runs
 * FormatNewStats, computes the totals once, turns them into name and value pairs and makes two
 * passes over the graphics, first for template-text objects, then for graphics with a TemplateText
 * buffer. Objects linked to a letter go to UpdateLetterStats, which builds its own pairs from that
 * letter. Both passes substitute through SubstituteVariables, where the order of the pairs
 * matters. Scope guards restore the changed setting and clear the pending mark however the update
 * ends.
 */
#include "led/stats/VariableText.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <utility>

#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/logs/TimedTrace.h"
#include "graphics/Graphic.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/TTDrawObj.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLayoutTotals.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/StatsUpdate.h"
#include "render/OutputRendering.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextEngine.h"
#include "led/stats/VariableTextInternals.h"

namespace variable_text_internals {

// Returned by reference so that a caller can install its own totals function; while it is empty,
// ComputeLayoutTotals uses ComputeLEDLayoutTotals.
LayoutTotalsProvider& Provider() {
  static LayoutTotalsProvider provider;
  return provider;
}

}  // namespace variable_text_internals

using variable_text_internals::Provider;

namespace {

constexpr const char* kLog = "update-variable-text.log";


std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ", ";
    out += items[i];
  }
  return out;
}

// The map yields its names in sorted order: A with 3 and B with 2 become "(3) pcs A, (2) pcs B".
std::string JoinCounts(const std::map<std::string, int>& counts) {
  std::vector<std::string> items;
  for (const auto& [name, count] : counts)
    items.push_back(FormatTemp("(%d) pcs %s", count, name.c_str()));
  return Join(items);
}

// The search goes on behind the inserted text, so a value containing the name it replaces is not
// expanded again and the loop ends. An empty name would match everywhere, hence the early return.
void ReplaceEvery(std::string& text, const std::string& from, const std::string& to) {
  if (from.empty()) return;
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// "Globals.UseRobustAS" held at 0 for a scope, restored on every exit.
class RobustStoreOff {
 public:
  RobustStoreOff() : saved_(Globals.UseRobustAS) { Globals.UseRobustAS = 0; }
  ~RobustStoreOff() { Globals.UseRobustAS = saved_; }
  // A copy would restore the setting a second time.
  RobustStoreOff(const RobustStoreOff&) = delete;
  RobustStoreOff& operator=(const RobustStoreOff&) = delete;

 private:
  decltype(Globals.UseRobustAS) saved_;
};

// The pending mark of the statistics update cleared on every exit.
struct PendingClear {
  ~PendingClear() { ClearStatsUpdatePending(); }
};

}  // namespace

LayoutTotals ComputeLayoutTotals(CEditorLink& editor) {
  return Provider() ? Provider()(editor) : ComputeLEDLayoutTotals(editor);
}

std::string VariableTextToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // tm_mon counts from 0 and tm_year from 1900, so month 2 and year 124 on the 5th give "05 Mar
  // 2024". The fixed month names keep the date independent of the locale.
  return FormatTemp("%02d %s %d", local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900);
}

VariableList VariableTextValues(const LayoutTotals& t, const std::string& today) {
  std::vector<std::string> partNumbers, perFoot, wattsPerModule;
  // The three lists get one entry per part number in the same order, so they can be read side by
  // side. A sum of 12 modules per foot over 3 letters gives "4.0" with the part number in
  // brackets; the letters > 0 test also guards the division.
  for (const LayoutPartNumberTotal& p : t.partNumbers) {
    const char* number = p.partNumber.c_str();
    partNumbers.push_back(p.partNumber);
    // The mean modules per foot of the part number's letters.
    perFoot.push_back(!p.modulesPerFootUnknown && p.modulesPerFootSum > 0 && p.letters > 0
                          ? FormatTemp("%.1f (%s)", p.modulesPerFootSum / p.letters, number)
                          : FormatTemp("N/A (%s)", number));
    wattsPerModule.push_back(p.moduleWatts > 0 ? FormatTemp("%.1f (%s)", p.moduleWatts, number)
                                               : FormatTemp("N/A (%s)", number));
  }
  // The factors turn square inches into square feet (1/144) and square metres: 1440 square inches
  // give "10.00 sq ft" and "0.93 sq meters".
  const std::string squareFeet = FormatTemp("%.2f sq ft", t.areaSquareInches * 0.00694444444);
  const std::string squareMeters = FormatTemp("%.2f sq meters", t.areaSquareInches * 0.00064516);
  const std::string feet = FormatTemp("%.2f feet", t.perimeterInches / 12.0);
  const std::string meters = FormatTemp("%.2f meters", t.perimeterInches * 25.4 / 1000.0);
  const bool metric = Globals.Metric != 0;
  // A name that begins another name must come after it, because the pairs are applied in this
  // order. With $TOTAL_AREA first, $TOTAL_AREA_SQ_FEET would turn into the area followed by
  // "_SQ_FEET".
  return {
      {"$MODULE_COUNT_AND_PART_NUMBERS", t.moduleCounts},
      {"$MODULE_COUNT_AND_NAMES", JoinCounts(t.moduleNameCounts)},
      {"$MODULE_NAME", Join(partNumbers)},
      {"$TOTAL_MODULE_COUNT", FormatTemp("%d", t.totalModules)},
      {"$TOTAL_WATTS", FormatTemp("%.2f", t.totalWatts)},
      {"$PS_COUNT_AND_PART_NUMBERS", t.powerSupplyCounts},
      {"$PS_COUNT_AND_NAMES", JoinCounts(t.powerSupplyNameCounts)},
      {"$PS_NAME", Join(t.powerSupplyNames)},
      {"$TOTAL_PS", FormatTemp("%d", t.powerSupplyCount)},
      {"$FACE_MATERIAL", t.faceMaterial},
      {"$CANDEPTH", t.canDepth},
      {"$LAYOUT_CDM2", t.layoutCdm2},
      {"$TOTAL_AREA_SQ_FEET", squareFeet},
      {"$TOTAL_AREA_SQ_METERS", squareMeters},
      {"$TOTAL_AREA", metric ? squareMeters : squareFeet},
      {"$TOTAL_PERIMETER_FEET", feet},
      {"$TOTAL_PERIMETER_METERS", meters},
      {"$TOTAL_PERIMETER", metric ? meters : feet},
      {"$DATE", today},
      {"$MODULES_PER_FOOT", Join(perFoot)},
      {"$WATTS_PER_MOD", Join(wattsPerModule)},
  };
}

// Applies the pairs one after the other to the same text, so a variable name inside an inserted
// value is replaced too when its pair comes later. A name without a pair stays in the text. The
// fallback is used when nothing is left at the end, not when a variable is unknown.
std::string SubstituteVariables(const std::string& text, const VariableList& pairs,
                                const std::string& fallback, bool stripLineBreaks) {
  std::string out = text;
  for (const auto& [name, value] : pairs) ReplaceEvery(out, name, value);
  // Drops a break left at the start, for instance by a first line whose only variable was empty.
  // The second test sees the text already shortened by the first.
  if (out.rfind("\n", 0) == 0) out.erase(0, 1);
  if (out.rfind("\r\n", 0) == 0) out.erase(0, 2);
  // Each pass halves a run of breaks, rounding up, since the search continues behind the inserted
  // one: 8 breaks become 4, 2 and then 1, while 9 end as 2.
  for (int i = 0; i < 3; ++i) ReplaceEvery(out, "\r\n\r\n", "\r\n");
  for (int i = 0; i < 3; ++i) ReplaceEvery(out, "\n\n", "\n");
  if (stripLineBreaks) {
    std::string kept;
    for (char c : out)
      if (c != '\r' && c != '\n') kept += c;
    out = kept;
  }
  return out.empty() ? fallback : out;
}

// Rewrites one object from the letter it is linked to. Only the four letter variables below are
// replaced, so a layout variable in such a template stays as written. When the letter is not found
// the object keeps its old text; log may be null.
void UpdateLetterStats(CEditorLink& editor, CGraphic* object, const LINKID& letterId,
                       CLogFile* log) {
  if (log) log->Write(FormatTemp("  has linked graphic: %s", letterId.Format().c_str()));
  CGraphic* letter = editor.FindByLinkId(letterId);
  if (!letter || !object || !object->TTDrawObj) {
    if (log) log->Write("  linked graphic not found");
    return;
  }
  const CLEDData& led = letter->LEDParams;
  // A letter without runs counts 0 modules and so 0.0 watts; 12 modules of 0.5 watts give "6.0".
  const int modules = led.Runs ? led.Runs->GetModuleCount() : 0;
  const VariableList values = {
      {"$LETTER_NAME", CBaseGraphic::GetNameSafe(letter)},
      {"$LETTER_MODULE_COUNT", FormatTemp("%d", modules)},
      {"$LETTER_WATTS", FormatTemp("%.1f", modules * LEDParams::GetWattsPerModule(led))},
      {"$LETTER_CDM2", FormatTemp("%.0f cd/m2", static_cast<double>(led.Luminance[0]))},
  };
  const std::string text = SubstituteVariables(object->TTDrawObj->Template, values, "", false);
  if (log) log->Write(FormatTemp("  -> %s", text.c_str()));
  // Taken before the text changes and put back afterwards, so the object keeps its top-left corner
  // even if the new text has another size.
  const FPOINT corner = object->GetTopLeft();
  object->SetName(text.c_str());
  object->TTDrawObj->SetText(text, object);
  object->MoveTopLeftTo(corner.x, corner.y);
  object->Update(0, 0);
}

void UpdateVariableText(CEditorLink& editor) {
  if (IsRenderingForOutput()) return;
  CTimedTrace trace("UpdateVariableText", "");
  // Declared before the log and the setting guard, so it is destroyed after them. A mark that is
  // set therefore stays set during the whole update, and refreshes caused by the changes below
  // post no further command.
  PendingClear clearPending;
  CLogFile log(kLog, "at", true);
  RobustStoreOff robustOff;
  // Comes before the totals and the list of graphics are taken, so both include what it changes in
  // the layout.
  FormatNewStats(editor, &log);
  log.Write("\nUpdateVariableText()");

  const VariableList values = VariableTextValues(ComputeLayoutTotals(editor), VariableTextToday());

  // Gathered up front, so the loop that changes the objects does not depend on the editor's
  // running position.
  std::vector<CGraphic*> graphics;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) graphics.push_back(g);
  for (CGraphic* g : graphics) {
    CTTDrawObj* object = g->TTDrawObj;
    log.Write(FormatTemp("  graphic '%s'  isTTDO %d  hasTemplate %d", CBaseGraphic::GetNameSafe(g),
                         object ? 1 : 0, object && object->HasTemplate() ? 1 : 0));
    if (!object || !object->HasTemplate()) continue;
    log.Write(FormatTemp(" (%p) Placing template \"%s\", sText \"%s\"", static_cast<void*>(object),
                         object->Template.c_str(), object->Text.c_str()));
    // A linked object shows figures of its own letter, so the layout values are not applied to it.
    if (object->LinkedGraphic.IsSet()) {
      UpdateLetterStats(editor, g, object->LinkedGraphic, &log);
      continue;
    }
    const std::string text = SubstituteVariables(object->Template, values, "", false);
    log.Write(FormatTemp("  -> %s", text.c_str()));
    const FPOINT corner = g->GetTopLeft();
    object->SetText(text, g);
    g->MoveTopLeftTo(corner.x, corner.y);
    g->Update(0, 0);
  }

  position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    // The length is bounded by the buffer, which may be full without a terminating zero.
    const std::string templateText(g->TemplateText,
                                   strnlen(g->TemplateText, sizeof g->TemplateText));
    if (templateText.empty()) continue;
    g->Update(0, 0);
    // Unlike the first pass, this one removes all line breaks and shows "N/A" for an empty result,
    // where a template object is left with an empty text.
    const std::string text = SubstituteVariables(templateText, values, "N/A", true);
    log.Write(FormatTemp("template text: %s -> '%s'", templateText.c_str(), text.c_str()));
    if (g_TextEngine) g_TextEngine->SetText(g, text.c_str(), 1);
    g->Update(0, 0);
  }
}
