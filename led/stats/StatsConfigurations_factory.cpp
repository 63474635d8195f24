// The factory configurations: "English" (active) and "Metric".
#include "led/stats/StatsConfigurations.h"

namespace {
// One row of the tables below. No pointer may be null, since MakeItem turns each into a
// std::string.
struct FactoryItem {
  const char* name;
  const char* templ;
  const char* desc;
  const char* notes;
  // Status bits of StatItem: 7 is shown, letter item and right-anchored (1 + 2 + 4), 3 is a shown
  // letter item, 0 has none of them.
  int status;
  float width;
};

// The notes go through SetNotes, not SetStoredNotes, so a row's notes are taken as they stand,
// without turning a spelled-out \r\n into a break.
StatItem MakeItem(const FactoryItem& row, int order) {
  StatItem item;
  item.SetName(row.name);
  item.SetTemplate(row.templ);
  item.SetDescription(row.desc);
  item.SetNotes(row.notes);
  item.SetStatus(row.status);
  item.SetWidthPercentage(row.width);
  item.SetOrder(order);
  return item;
}

// The row order becomes the item order, 1 to 17. The four letter rows at the top are the ones
// shown by default; the others have status 0. The first column is the item's name and may differ
// from the variable in its template, as with PSNAME and $PS_NAME.
const FactoryItem kEnglish[] = {
    {"LETTER_NAME", "$LETTER_NAME", "Letter", "", 7, 90},
    {"LETTER_MODULE_COUNT", "$LETTER_MODULE_COUNT", "Letter Module Count", "Notes: module", 3, 70},
    {"LETTER_WATTS", "$LETTER_WATTS w", "Letter watts", "Notes: Power usage", 3, 120},
    {"LETTER_CDM2", "$LETTER_CDM2", "Letter Candelas / sq meter", "Notes: ", 3, 120},
    {"LAYOUT_CDM2", "$LAYOUT_CDM2 cd/m2", "Layout Candelas / sq meter", "Notes: Light output", 0,
     100},
    {"TOTAL_WATTS", "$TOTAL_WATTS w", "Total watts", "Notes: Power usage", 0, 100},
    {"TOTAL_MODULE_COUNT", "$TOTAL_MODULE_COUNT", "Total Module Count", "Notes: ", 0, 100},
    {"TOTAL_MODS_SQ_FEET", "$TOTAL_MODS_SQ_FEET", "Total Modules / sq ft", "Notes: ", 0, 100},
    {"TOTAL_MODS_SQ_METERS", "$TOTAL_MODS_SQ_METERS", "Total Modules / sq meter", "Notes: ", 0,
     100},
    {"TOTAL_AREA_SQ_FEET", "$TOTAL_AREA_SQ_FEET", "Total Area (sq ft)", "Notes: ", 0, 100},
    {"TOTAL_AREA_SQ_METERS", "$TOTAL_AREA_SQ_METERS", "Total Area (sq meter)", "Notes: ", 0, 100},
    {"TOTAL_PS", "$TOTAL_PS", "Power Supply Count", "Notes: ", 0, 100},
    {"PSNAME", "$PS_NAME", "Power Supply Name", "Notes: ", 0, 100},
    {"MODULENAME", "$MODULE_NAME", "Module Name", "Notes: module name", 0, 100},
    {"FACE", "$FACE_MATERIAL", "Face Material", "Notes: Face", 0, 100},
    {"FACE_VINYL", "$FACE_VINYL_MATERIAL", "Face Vinyl Material", "Notes: Vinyl Face", 0, 100},
    {"DEPTH", "$CANDEPTH", "Can Depth", "Notes: can depth", 0, 100},
};

// All six rows have status 0, so none is shown until its bit is set.
const FactoryItem kMetric[] = {
    {"WATTS", "$WATTS w", "Total watts", "", 0, 100},
    {"CDM2", "$CMD2 cd/m2", "Candelas / sq meter", "", 0, 100},
    {"MODULE", "$MODULE", "Module", "", 0, 100},
    {"PSCOUNT", "$PSCOUNT", "Number of power supplies", "", 0, 100},
    {"FACE", "$FACE", "Face Material", "", 0, 100},
    {"DEPTH", "$CANDEPTH", "Can Depth", "", 0, 100},
};
}  // namespace

// Discards whatever the list held and builds both sets in memory; the file changes only with a
// later save.
void StatsConfigurations::ResetToFactory() {
  list_.clear();
  StatsConfiguration english;
  english.SetName("English");
  english.SetActive(true);
  english.SetFontHeight(StatsConfiguration::kDefaultFontHeight);
  // The order 0 is provisional: RenumberItems overwrites it with the row's position, counted from
  // 1.
  for (const FactoryItem& row : kEnglish) english.AddItem(MakeItem(row, 0));
  english.RenumberItems();
  list_.push_back(english);

  StatsConfiguration metric;
  metric.SetName("Metric");
  metric.SetActive(false);
  metric.SetFontHeight(StatsConfiguration::kDefaultFontHeight);
  // Counts while adding, which gives the rows 1 to 6 without a renumbering.
  int order = 1;
  for (const FactoryItem& row : kMetric) metric.AddItem(MakeItem(row, order++));
  list_.push_back(metric);
}
