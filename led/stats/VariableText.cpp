#include "led/stats/VariableText.h"

#include <cctype>
#include <cstring>
#include <ctime>
#include <utility>

#include "app/GlobalSettings.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/records/TTDrawObj.h"
#include "text/TextEngine.h"

namespace {

constexpr const char* kLog = "update-variable-text.log";

LayoutTotalsProvider& Provider() {
  static LayoutTotalsProvider provider;
  return provider;
}

std::string Join(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (!out.empty()) out += ", ";
    out += item;
  }
  return out;
}

template <typename Entry, typename Field>
std::string JoinField(const std::vector<Entry>& entries, Field field) {
  std::vector<std::string> items;
  for (const Entry& e : entries) items.push_back(e.*field);
  return Join(items);
}

template <typename Entry, typename Field>
std::string JoinCounts(const std::vector<Entry>& entries, Field field) {
  std::vector<std::string> items;
  for (const Entry& e : entries)
    items.push_back(FormatTemp("(%d) pcs %s", e.count, (e.*field).c_str()));
  return Join(items);
}

std::string JoinPerModule(const std::vector<LayoutModuleTotal>& modules,
                          std::optional<double> LayoutModuleTotal::*field) {
  std::vector<std::string> items;
  for (const LayoutModuleTotal& m : modules) {
    const std::optional<double>& value = m.*field;
    items.push_back(value ? FormatTemp("%.1f (%s)", *value, m.name.c_str())
                          : FormatTemp("N/A (%s)", m.name.c_str()));
  }
  return Join(items);
}

}  // namespace

void SetLayoutTotalsProvider(LayoutTotalsProvider provider) { Provider() = std::move(provider); }

LayoutTotals ComputeLayoutTotals(CPartEditor& editor) {
  return Provider() ? Provider()(editor) : LayoutTotals();
}

std::string VariableTextToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  return FormatTemp("%d %s %d", local.tm_mday, kMonths[local.tm_mon], local.tm_year + 1900);
}

std::map<std::string, std::string> VariableTextValues(const LayoutTotals& t,
                                                      const std::string& today) {
  std::map<std::string, std::string> v;
  v["$TOTAL_MODULE_COUNT"] = FormatTemp("%d", t.totalModules);
  v["$TOTAL_WATTS"] = FormatTemp("%.2f", t.totalWatts);
  v["$MODULE_NAME"] = JoinField(t.modules, &LayoutModuleTotal::name);
  v["$MODULE_COUNT_AND_NAMES"] = JoinCounts(t.modules, &LayoutModuleTotal::name);
  v["$MODULE_COUNT_AND_PART_NUMBERS"] = JoinCounts(t.modules, &LayoutModuleTotal::partNumber);
  v["$PS_NAME"] = JoinField(t.powerSupplies, &LayoutPowerSupplyTotal::name);
  v["$PS_COUNT_AND_NAMES"] = JoinCounts(t.powerSupplies, &LayoutPowerSupplyTotal::name);
  v["$PS_COUNT_AND_PART_NUMBERS"] =
      JoinCounts(t.powerSupplies, &LayoutPowerSupplyTotal::partNumber);
  int supplies = 0;
  for (const LayoutPowerSupplyTotal& p : t.powerSupplies) supplies += p.count;
  v["$TOTAL_PS"] = FormatTemp("%d", supplies);
  v["$TOTAL_AREA_SQ_FEET"] = FormatTemp("%.2f sq ft", t.areaSquareInches / 144.0);
  v["$TOTAL_AREA_SQ_METERS"] = FormatTemp("%.2f sq meters", t.areaSquareInches * 0.00064516);
  const bool metric = Globals.Metric != 0;
  v["$TOTAL_AREA"] = metric ? v["$TOTAL_AREA_SQ_METERS"] : v["$TOTAL_AREA_SQ_FEET"];
  v["$TOTAL_PERIMETER_FEET"] = FormatTemp("%.2f feet", t.perimeterInches / 12.0);
  v["$TOTAL_PERIMETER_METERS"] = FormatTemp("%.2f meters", t.perimeterInches * 25.4 / 1000.0);
  v["$TOTAL_PERIMETER"] = metric ? v["$TOTAL_PERIMETER_METERS"] : v["$TOTAL_PERIMETER_FEET"];
  v["$DATE"] = today;
  v["$MODULES_PER_FOOT"] = JoinPerModule(t.modules, &LayoutModuleTotal::modulesPerFoot);
  v["$WATTS_PER_MOD"] = JoinPerModule(t.modules, &LayoutModuleTotal::wattsPerModule);
  v["$FACE_MATERIAL"] = t.faceMaterial;
  v["$CANDEPTH"] = t.canDepth;
  v["$LAYOUT_CDM2"] = t.layoutCdm2;
  return v;
}

std::string ReplaceTextVariables(const std::string& text,
                                 const std::map<std::string, std::string>& values,
                                 const std::string& missingText) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char next = i + 1 < text.size() ? text[i + 1] : 0;
    if (text[i] != '$' || !std::isalpha(next)) {
      out += text[i++];
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
      ++end;
    const auto found = values.find(text.substr(i, end - i));
    out += found != values.end() ? found->second : missingText;
    i = end;
  }
  return out;
}

void UpdateVariableText(CPartEditor& editor) {
  const std::map<std::string, std::string> values =
      VariableTextValues(ComputeLayoutTotals(editor), VariableTextToday());
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    CTTDrawObj* object = g->TTDrawObj;
    if (!object || !object->HasTemplate()) continue;
    AppendToLog(kLog, FormatTemp("%p: template '%s', text '%s'", static_cast<void*>(object),
                                 object->Template.c_str(), object->Text.c_str()));
    // A label of one letter is filled by the letter's own update.
    if (object->LinkedGraphic.IsSet()) continue;
    const std::string text = ReplaceTextVariables(object->Template, values, "");
    AppendToLog(kLog, FormatTemp("  -> %s", text.c_str()));
    const FRECT before = g->GetRotatedBounds();
    object->SetText(text, g);
    const FRECT after = g->GetRotatedBounds();
    g->Org.x += before.left - after.left;
    g->Org.y += before.top - after.top;
    g->InvalidateCachedRWBounds();
    g->Update(0, 0);
  }
  position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    const std::string templateText(g->TemplateText,
                                   strnlen(g->TemplateText, sizeof g->TemplateText));
    if (templateText.empty()) continue;
    const std::string text = ReplaceTextVariables(templateText, values, "N/A");
    AppendToLog(kLog, FormatTemp("template text: %s -> '%s'", templateText.c_str(), text.c_str()));
    if (g_TextEngine) g_TextEngine->SetText(g, text.c_str(), 1);
    g->Update(0, 0);
  }
}
