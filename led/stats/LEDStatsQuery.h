// The LED statistics store: one statistics pass copies a row per LED letter
// and per power-supply object of a layout into two SQLite tables ("Objects"
// and "PowerSupplies"), answers layout-wide questions with SQL and turns
// the answers into the short texts of the statistics variables. The
// database is in memory unless the marker file "sql-file.dat" of the data
// folder asks for "ledquery.db" there, which is then rebuilt at every pass
// and left on disk for inspection. A store keeps nothing between passes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/sql/SqlDatabase.h"
#include "document/sql/SqlValue.h"
#include "led/stats/LEDStatsGroups.h"

class CGraphic;
class CGraphics;
class CSqlTable;

class CLEDStatsQuery {
 public:
  CLEDStatsQuery() = default;
  ~CLEDStatsQuery();
  CLEDStatsQuery(const CLEDStatsQuery&) = delete;
  CLEDStatsQuery& operator=(const CLEDStatsQuery&) = delete;

  // Opens the database (closing an open one first; with deleteExisting the
  // database file of the diagnostic mode is deleted first) and creates the
  // tables. Logs "Opened db" or "Failed to open db: ..." to
  // "led-stats-query.log".
  bool Open(bool deleteExisting);
  void Close();
  // Creates "Objects" and "PowerSupplies" unless they exist.
  bool CreateTables();

  // One "Objects" row per LED letter of the list in reading order, then
  // AddPowerSupplies on the whole list. The rows of each call go in one
  // transaction.
  void AddObjects(const CGraphics& graphics);
  // One "PowerSupplies" row per power-supply object of the list.
  void AddPowerSupplies(const CGraphics& graphics);

  float GetTotalWatts();
  // The sum of "ModuleCount" over the letters.
  float GetTotalModules();
  float GetPartNumberWatts(const std::string& partNumber);
  int GetPartNumberModuleCount(const std::string& partNumber);

  std::vector<LEDPartDepthGroup> GetPartNumberDepthGroups();
  std::vector<std::string> GetModulePartNumbers();
  std::vector<LEDPowerSupplyGroup> GetPowerSupplyGroups();
  std::vector<LEDLuminanceGroup> GetLuminanceGroups();
  std::vector<LEDFaceMaterialGroup> GetFaceMaterialGroups();
  std::vector<LEDCanDepthGroup> GetCanDepthGroups();

  // The values of "$MODULE_COUNT_AND_PART_NUMBERS",
  // "$PS_COUNT_AND_PART_NUMBERS", "$LAYOUT_CDM2", "$FACE_MATERIAL" and
  // "$CANDEPTH".
  std::string FormatModuleCounts();
  std::string FormatPowerSupplyCounts();
  std::string FormatLuminance();
  std::string FormatFaceMaterials();
  std::string FormatCanDepths();


  const std::string& GetLastError() const { return lastError_; }
  // Where Open puts the database: "ledquery.db" of the data folder while
  // "sql-file.dat" exists there, else ":memory:".
  static std::string GetDatabasePath();

 private:
  // Runs a query on "Objects" whose first field of the first record is the
  // answer; false (logged, error kept) when no record came back.
  bool QueryTotal(const std::string& sql, const std::vector<CSqlValue>& params, double& value,
                  std::int64_t& whole);
  void AddObjectRow(CSqlTable& table, CGraphic* letter);

  CSqlDatabase db_;
  std::string lastError_;
};
