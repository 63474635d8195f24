/*
 * Loads a layout's LED objects and power supplies into two SQL tables and answers totals, groups
 * and display texts from them. Open comes first, as it makes the tables; AddObjects then fills
 * both, and the queries read whatever rows are there. Each Format method turns the rows of a group
 * query into text, with a short form when there is just one group. Without an open database the
 * group queries return empty lists and the totals return 0. Failure reasons are kept in
 * lastError_, which later calls may overwrite.
 */
#include "led/stats/LEDStatsQuery.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/Units.h"
#include "core/logs/LogFile.h"
#include "document/sql/SqlField.h"
#include "document/sql/SqlRecord.h"
#include "document/sql/SqlTable.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/LEDLetterQueries.h"

namespace {

constexpr const char* kQueryLog = "led-stats-query.log";
constexpr const char* kAddObjectsLog = "sql-stats-add-objects.log";
constexpr const char* kTotalsLog = "sql-stats-query.log";

// The array is static because the tables are handed a pointer to it, and the kEnd entry marks
// where the list stops. Table creation, inserts and queries share this one list, so a column added
// here also needs a value in AddObjectRow.
CSqlField* ObjectFields() {
  static CSqlField fields[] = {
      CSqlField(CSqlField::kKey),
      CSqlField("Name", CSqlField::kText, 0),
      CSqlField("ModulePN", CSqlField::kText, 0),
      CSqlField("CanDepth", CSqlField::kReal, 0),
      CSqlField("ModuleCount", CSqlField::kInteger, 0),
      CSqlField("WattsPerModule", CSqlField::kReal, 0),
      CSqlField("ModuleWatts", CSqlField::kReal, 0),
      CSqlField("FaceMaterial", CSqlField::kText, 0),
      CSqlField("FaceMaterialName", CSqlField::kText, 0),
      CSqlField("FaceMaterialThickness", CSqlField::kReal, 0),
      CSqlField("Area", CSqlField::kReal, 0),
      CSqlField("AreaFeet", CSqlField::kReal, 0),
      CSqlField("AreaMeters", CSqlField::kReal, 0),
      CSqlField("CDM2", CSqlField::kReal, 0),
      CSqlField("TargetCDM2", CSqlField::kReal, 0),
      CSqlField(CSqlField::kEnd),
  };
  return fields;
}

CSqlField* PowerSupplyFields() {
  static CSqlField fields[] = {
      CSqlField(CSqlField::kKey),
      CSqlField("PartNumber", CSqlField::kText, 0),
      CSqlField("AttachedModuleCount", CSqlField::kInteger, 0),
      CSqlField("AttachedModuleWatts", CSqlField::kReal, 0),
      CSqlField(CSqlField::kEnd),
  };
  return fields;
}

// Groups come in the order of their first row, and the names of a group
// are joined in row order (the rows reach the grouping in key order).
constexpr const char* kPartDepthSql =
    "SELECT * FROM Objects WHERE _ID IN (SELECT MIN(_ID) FROM Objects GROUP BY ModulePN, "
    "CanDepth) ORDER BY _ID;";
// The inner query picks the lowest key for each part number, so rows A, B, A yield A and B, in
// that order.
constexpr const char* kPartNumbersSql =
    "SELECT * FROM Objects WHERE _ID IN (SELECT MIN(_ID) FROM Objects GROUP BY ModulePN) ORDER "
    "BY _ID;";
// The result is read by column position: 0 is the count and 1 the part number.
constexpr const char* kPowerSupplySql =
    "SELECT COUNT(PartNumber) AS total, PartNumber FROM PowerSupplies GROUP BY PartNumber ORDER "
    "BY MIN(_ID);";
// The reader takes column 0 for the joined names and column 3 for the average, so the order of the
// selected columns must not change. Names are joined without a separator: letters O, P, E, N
// become OPEN.
constexpr const char* kLuminanceSql =
    "SELECT group_concat(Name, '') AS name, ModulePN, CanDepth, avg(CDM2) AS cdm2, count(*) FROM "
    "(SELECT * FROM Objects ORDER BY _ID) GROUP BY ModulePN, CanDepth, FaceMaterial ORDER BY "
    "MIN(_ID);";
// Grouping is by the full material text, which includes make and thickness, while the name and
// thickness are read back from columns 3 and 4.
constexpr const char* kFaceMaterialSql =
    "SELECT group_concat(Name, '') AS name, ModulePN, CanDepth, FaceMaterialName, "
    "FaceMaterialThickness, count(*) FROM (SELECT * FROM Objects ORDER BY _ID) GROUP BY "
    "ModulePN, CanDepth, FaceMaterial ORDER BY MIN(_ID);";
// Names are read from column 0 and the depth from column 2.
constexpr const char* kCanDepthSql =
    "SELECT group_concat(Name, '') AS name, ModulePN, CanDepth, count(*) FROM (SELECT * FROM "
    "Objects ORDER BY _ID) GROUP BY ModulePN, CanDepth ORDER BY MIN(_ID);";

template <std::size_t N>
void CopyCut(char (&buffer)[N], const std::string& text) {
  // Clearing the whole buffer and copying at most N - 1 characters leaves a terminator even when
  // the text is cut.
  std::memset(buffer, 0, N);
  std::strncpy(buffer, text.c_str(), N - 1);
}

std::string Thickness(float inches) { return FormatLengthWithUnit(inches, -1, true); }

}  // namespace

CLEDStatsQuery::~CLEDStatsQuery() { Close(); }

// The database lives in memory unless the marker file exists in the data folder; then it is a file
// on disk that outlasts the object.
std::string CLEDStatsQuery::GetDatabasePath() {
  if (FileExists(GetDataFilePath("sql-file.dat"))) return GetDataFilePath("ledquery.db");
  return ":memory:";
}

bool CLEDStatsQuery::Open(bool deleteExisting) {
  const std::string path = GetDatabasePath();
  // An earlier database is closed before its file is removed, since an open file cannot be deleted
  // on Windows.
  if (db_.GetHandle()) db_.Close();
  // The in-memory name is no file, so there is nothing to remove for it.
  if (deleteExisting && path != ":memory:") std::remove(path.c_str());
  if (!db_.Open(path)) {
    AppendToLog(kQueryLog, FormatTemp("Failed to open db: %s", db_.GetErrorText().c_str()));
    return false;
  }
  AppendToLog(kQueryLog, "Opened db");
  CreateTables();
  return true;
}

void CLEDStatsQuery::Close() { db_.Close(); }

bool CLEDStatsQuery::CreateTables() {
  if (!db_.GetHandle()) return false;
  CSqlTable objects(db_.GetHandle(), "Objects", ObjectFields());
  CSqlTable supplies(db_.GetHandle(), "PowerSupplies", PowerSupplyFields());
  const bool made = objects.Create();
  if (!made) lastError_ = objects.GetErrorText();
  // The second table is tried even when the first failed, and success is reported only if both
  // were made. If both fail, the error kept is that of the second.
  if (!supplies.Create()) {
    lastError_ = supplies.GetErrorText();
    return false;
  }
  return made;
}

void CLEDStatsQuery::AddObjectRow(CSqlTable& table, CGraphic* letter) {
  const CLEDData& led = letter->LEDParams;
  const CLEDModule* module = led.Module;
  // The count comes from the placed runs, but the watts and part number come from the letter's
  // module record. A letter without that record is still stored, with an empty part number and 0
  // watts.
  const int count = GetLEDRuns(letter).GetModuleCount();
  const float wattsPerModule = module ? module->Watts : 0.0f;
  const float moduleWatts = static_cast<float>(count) * wattsPerModule;
  // The factor is 1/144, square inches to square feet: 288 becomes 2 square feet, and then about
  // 0.1858 square metres.
  const float areaFeet = static_cast<float>(led.ChannelArea) * 0.00694444444f;
  const float areaMeters = areaFeet * 0.092903f;

  CSqlRecord record(&table.GetFields());
  record.SetString("Name", CBaseGraphic::GetNameSafe(letter));
  record.SetString("ModulePN", module ? module->Part_Number : "");
  record.SetDouble("CanDepth", led.CanDepth);
  record.SetInteger("ModuleCount", count);
  record.SetDouble("ModuleWatts", moduleWatts);
  record.SetDouble("WattsPerModule", wattsPerModule);
  record.SetDouble("AreaFeet", areaFeet);
  record.SetDouble("AreaMeters", areaMeters);
  // The unit of this column follows the metric setting at the time of the insert; rows already
  // stored do not change when the setting does.
  record.SetDouble("Area", Globals.Metric != 0 ? areaMeters : areaFeet);
  record.SetString("FaceMaterialName", led.Face.name);
  record.SetString("FaceMaterial", LEDParams::GetFaceMaterialText(led));
  record.SetDouble("FaceMaterialThickness", led.Face.thickness);
  record.SetDouble("CDM2", led.Luminance[0]);
  record.SetDouble("TargetCDM2", led.Luminance[1]);
  // A row the database rejects is left out; the pass goes on.
  if (!table.AddRecord(&record)) lastError_ = table.GetErrorText();
}

void CLEDStatsQuery::AddObjects(const CGraphics& graphics) {
  CLogFile log(kAddObjectsLog, "at", true);
  log.Write("-");
  // The same filter as in the layout totals, so both count the same graphics.
  std::vector<CGraphic*> letters = KeepLEDStatsObjects(GraphicsOf(graphics));
  for (CGraphic* g : letters) {
    log.Write(FormatTemp("pre-sort AddObjects: %s", CBaseGraphic::GetNameSafe(g)));
  }
  // Sorting must come before the inserts: the queries order by _ID, and the joined names read
  // correctly only if the rows went in in reading order.
  SortReadingOrder(letters);
  for (CGraphic* g : letters) {
    log.Write(FormatTemp("post-sort AddObjects: %s", CBaseGraphic::GetNameSafe(g)));
  }
  if (db_.GetHandle()) {
    CSqlTable table(db_.GetHandle(), "Objects", ObjectFields());
    // Rows are added in one transaction where possible. If it cannot be started they are still
    // added, and the commit is skipped.
    const bool transaction = db_.BeginTransaction();
    for (CGraphic* g : letters) AddObjectRow(table, g);
    if (transaction) db_.CommitTransaction();
  }
  // Called without a check of the handle here, as the method makes its own.
  AddPowerSupplies(graphics);
}

void CLEDStatsQuery::AddPowerSupplies(const CGraphics& graphics) {
  if (!db_.GetHandle()) return;
  CSqlTable table(db_.GetHandle(), "PowerSupplies", PowerSupplyFields());
  const bool transaction = db_.BeginTransaction();
  // Supplies are stored in list order, unlike the letters, so their groups appear in the order the
  // supplies have in the layout.
  for (CGraphic* g : GraphicsOf(graphics)) {
    if (!IsPowerSupplyObject(g)) continue;
    const CLEDPowerSupply& supply = g->LEDParams.PowerSupply;
    CSqlRecord record(&table.GetFields());
    // The length is bounded by the size of the field, so a part number that fills it without a
    // terminator is not read past its end.
    record.SetString(
        "PartNumber",
        std::string(supply.Part_Number, strnlen(supply.Part_Number, sizeof supply.Part_Number)));
    record.SetInteger("AttachedModuleCount", supply.ModuleCount);
    // The attached watts are kept as a whole number, cut toward zero.
    const double watts = std::trunc(static_cast<double>(supply.Load));
    // A NaN or infinite load is stored as 0, because converting it to an integer is undefined.
    record.SetInteger("AttachedModuleWatts",
                      std::isfinite(watts) ? static_cast<std::int64_t>(watts) : 0);
    if (!table.AddRecord(&record)) lastError_ = table.GetErrorText();
  }
  if (transaction) db_.CommitTransaction();
}

bool CLEDStatsQuery::QueryTotal(const std::string& sql, const std::vector<CSqlValue>& params,
                                double& value, std::int64_t& whole) {
  // Both results start at 0, so callers that ignore the return value report 0 when the query
  // fails.
  value = 0;
  whole = 0;
  bool found = false;
  if (db_.GetHandle()) {
    CSqlTable table(db_.GetHandle(), "Objects", ObjectFields());
    found = table.Query(sql, params) && table.RecordCount() > 0;
    if (found) {
      // The first column is read both as a real and as an integer; watts callers use the first
      // reading and module counts the second.
      value = table.GetRecord(0)->GetDouble(0);
      whole = table.GetRecord(0)->GetInteger(0);
    } else {
      lastError_ = table.GetErrorText();
    }
  } else {
    lastError_ = db_.GetErrorText();
  }
  if (!found) AppendToLog(kTotalsLog, FormatTemp("GetTotalWatts failed: %s", lastError_.c_str()));
  return found;
}

float CLEDStatsQuery::GetTotalWatts() {
  double total = 0;
  std::int64_t whole = 0;
  QueryTotal("SELECT SUM(ModuleWatts) as total FROM Objects", {}, total, whole);
  return static_cast<float>(total);
}

float CLEDStatsQuery::GetTotalModules() {
  double total = 0;
  std::int64_t whole = 0;
  QueryTotal("SELECT SUM(ModuleCount) as total FROM Objects", {}, total, whole);
  return static_cast<float>(whole);
}

// The part number is bound as a parameter, so quotes in it cannot break the statement. The match
// is exact, and an empty part number finds the rows stored without a module record.
float CLEDStatsQuery::GetPartNumberWatts(const std::string& partNumber) {
  double total = 0;
  std::int64_t whole = 0;
  QueryTotal("SELECT SUM(ModuleWatts) as total FROM Objects WHERE ModulePN = ?",
             {CSqlValue(partNumber, CSqlField::kText)}, total, whole);
  return static_cast<float>(total);
}

int CLEDStatsQuery::GetPartNumberModuleCount(const std::string& partNumber) {
  double total = 0;
  std::int64_t whole = 0;
  QueryTotal("SELECT SUM(ModuleCount) as total FROM Objects WHERE ModulePN = ?",
             {CSqlValue(partNumber, CSqlField::kText)}, total, whole);
  return static_cast<std::int32_t>(whole);
}

// ---- Group queries: an empty answer for a failed query, the reason kept.

namespace {
// Runs the query on the table of the field list; the records stay in the
// table until its next statement.
bool RunGroupQuery(CSqlTable& table, const char* sql, std::string& lastError) {
  const bool ok = table.Query(sql);
  // The error text is taken over after successful queries too, so it replaces the reason of an
  // earlier failure. A query that succeeds without rows answers false, like a failed one.
  lastError = table.GetErrorText();
  return ok && table.RecordCount() > 0;
}
}  // namespace

std::vector<LEDPartDepthGroup> CLEDStatsQuery::GetPartNumberDepthGroups() {
  std::vector<LEDPartDepthGroup> groups;
  if (!db_.GetHandle()) return groups;
  CSqlTable table(db_.GetHandle(), "Objects", ObjectFields());
  if (!RunGroupQuery(table, kPartDepthSql, lastError_)) return groups;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* r = table.GetRecord(i);
    LEDPartDepthGroup g;
    // The text is copied into the group because the records belong to the local table and do not
    // outlive this call.
    CopyCut(g.PartNumber, r->GetString("ModulePN"));
    g.CanDepth = static_cast<float>(r->GetDouble("CanDepth"));
    groups.push_back(g);
  }
  return groups;
}

std::vector<std::string> CLEDStatsQuery::GetModulePartNumbers() {
  std::vector<std::string> numbers;
  if (!db_.GetHandle()) return numbers;
  CSqlTable table(db_.GetHandle(), "Objects", ObjectFields());
  if (!RunGroupQuery(table, kPartNumbersSql, lastError_)) return numbers;
  for (int i = 0; i < table.RecordCount(); ++i) {
    numbers.push_back(table.GetRecord(i)->GetString("ModulePN"));
  }
  return numbers;
}

std::vector<LEDPowerSupplyGroup> CLEDStatsQuery::GetPowerSupplyGroups() {
  std::vector<LEDPowerSupplyGroup> groups;
  if (!db_.GetHandle()) return groups;
  CSqlTable table(db_.GetHandle(), "PowerSupplies", PowerSupplyFields());
  if (!RunGroupQuery(table, kPowerSupplySql, lastError_)) return groups;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* r = table.GetRecord(i);
    LEDPowerSupplyGroup g;
    g.Count = static_cast<std::int32_t>(r->GetInteger(0));
    CopyCut(g.PartNumber, r->GetString(1));
    groups.push_back(g);
  }
  return groups;
}

std::vector<LEDLuminanceGroup> CLEDStatsQuery::GetLuminanceGroups() {
  std::vector<LEDLuminanceGroup> groups;
  if (!db_.GetHandle()) return groups;
  CSqlTable table(db_.GetHandle(), "Objects", ObjectFields());
  if (!RunGroupQuery(table, kLuminanceSql, lastError_)) return groups;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* r = table.GetRecord(i);
    LEDLuminanceGroup g;
    CopyCut(g.Names, r->GetString(0));
    // This is a plain mean over the letters of the group: 300 and 400 give 350, whatever the
    // letters' areas.
    g.CDM2 = static_cast<float>(r->GetDouble(3));
    groups.push_back(g);
  }
  return groups;
}

std::vector<LEDFaceMaterialGroup> CLEDStatsQuery::GetFaceMaterialGroups() {
  std::vector<LEDFaceMaterialGroup> groups;
  if (!db_.GetHandle()) return groups;
  CSqlTable table(db_.GetHandle(), "Objects", ObjectFields());
  if (!RunGroupQuery(table, kFaceMaterialSql, lastError_)) return groups;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* r = table.GetRecord(i);
    // Letters without a face material name are left out, so this list can be shorter than the
    // luminance groups of the same rows.
    if (r->GetString(3).empty()) continue;
    LEDFaceMaterialGroup g;
    CopyCut(g.Names, r->GetString(0));
    CopyCut(g.FaceMaterialName, r->GetString(3));
    g.Thickness = static_cast<float>(r->GetDouble(4));
    groups.push_back(g);
  }
  return groups;
}

std::vector<LEDCanDepthGroup> CLEDStatsQuery::GetCanDepthGroups() {
  std::vector<LEDCanDepthGroup> groups;
  if (!db_.GetHandle()) return groups;
  CSqlTable table(db_.GetHandle(), "Objects", ObjectFields());
  if (!RunGroupQuery(table, kCanDepthSql, lastError_)) return groups;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* r = table.GetRecord(i);
    LEDCanDepthGroup g;
    CopyCut(g.Names, r->GetString(0));
    g.CanDepth = static_cast<float>(r->GetDouble(2));
    groups.push_back(g);
  }
  return groups;
}

// ---- The variable texts.

std::string CLEDStatsQuery::FormatModuleCounts() {
  std::string items;
  int total = 0;
  // The list is complete before the loop starts, and each number is then summed by a query of its
  // own. Rows of 10 A, 5 B and 7 A give "22 pcs: (17) A, (5) B".
  const std::vector<std::string> numbers = GetModulePartNumbers();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const int n = GetPartNumberModuleCount(numbers[i]);
    total += n;
    items += FormatTemp("%s(%d) %s", i ? ", " : "", n, numbers[i].c_str());
  }
  if (numbers.empty()) return "N/A";
  // With one part number the total would only repeat its count, so the prefix is dropped and the
  // text is just "(17) A".
  if (numbers.size() == 1) return items;
  return FormatTemp("%d pcs: ", total) + items;
}

std::string CLEDStatsQuery::FormatPowerSupplyCounts() {
  std::string items;
  int total = 0;
  const std::vector<LEDPowerSupplyGroup> groups = GetPowerSupplyGroups();
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // The count is the number of supplies with that part number, not of the modules attached to
    // them: two X and one Y give "3 pcs: (2) X, (1) Y".
    total += groups[i].Count;
    items += FormatTemp("%s(%d) %s", i ? ", " : "", groups[i].Count, groups[i].PartNumber);
  }
  if (groups.empty()) return "N/A";
  if (groups.size() == 1) return items;
  return FormatTemp("%d pcs: ", total) + items;
}

std::string CLEDStatsQuery::FormatLuminance() {
  const std::vector<LEDLuminanceGroup> groups = GetLuminanceGroups();
  if (groups.size() == 1) {
    // A lone group with zero luminance has no figure to show. In a list of several groups, a zero
    // is printed as a number instead.
    if (groups[0].CDM2 == 0) return "N/A";
    return FormatTemp("%.0f cd/m2", groups[0].CDM2);
  }
  std::string text;
  // With no groups the loop does not run and the text stays empty. Otherwise each group is led by
  // its quoted names, as in "AB": 350 cd/m2, "C": 410 cd/m2.
  for (std::size_t i = 0; i < groups.size(); ++i) {
    text += FormatTemp("%s\"%s\": %.0f cd/m2", i ? ", " : "", groups[i].Names, groups[i].CDM2);
  }
  return text;
}

std::string CLEDStatsQuery::FormatFaceMaterials() {
  const std::vector<LEDFaceMaterialGroup> groups = GetFaceMaterialGroups();
  // The names are dropped when a single group is left, even if letters without a face material
  // were skipped on the way.
  if (groups.size() == 1) {
    return FormatTemp("%s %s", groups[0].FaceMaterialName, Thickness(groups[0].Thickness).c_str());
  }
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    text += FormatTemp("%s\"%s\": %s %s", i ? ", " : "", groups[i].Names,
                       groups[i].FaceMaterialName, Thickness(groups[i].Thickness).c_str());
  }
  return text;
}

std::string CLEDStatsQuery::FormatCanDepths() {
  const std::vector<LEDCanDepthGroup> groups = GetCanDepthGroups();
  // Letters of equal depth but different module part numbers form separate groups, so this short
  // form needs both to agree; otherwise the same depth can appear more than once in the list.
  if (groups.size() == 1) return Thickness(groups[0].CanDepth);
  std::string text;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    text += FormatTemp("%s\"%s\": %s", i ? ", " : "", groups[i].Names,
                       Thickness(groups[i].CanDepth).c_str());
  }
  return text;
}
