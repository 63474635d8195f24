/*
 * Lets developers exercise the LED statistics store, the cabinet table, the web service's page and
 * the encryption of edition files. The two statistics runs share one sequence: open the store, add
 * the layout's graphics, close it; one of them queries it in between and logs the answers. The
 * edition runs pair folders, and decryption reads the folder that encryption writes, so it works
 * on the outcome of an earlier encryption.
 */
#include "debug/DataServiceTests.h"

#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/logs/LogFile.h"
#include "document/web/WebRequests.h"
#include "editor/LayoutEditor.h"
#include "graphics/groups/Graphics.h"
#include "led/database/LEDDatabaseService.h"
#include "led/edition/EditionFiles.h"
#include "led/edition/PopTestData.h"
#include "led/stats/LEDStatsGroups.h"
#include "led/stats/LEDStatsQuery.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* kStatsLog = "sql-stats-query.log";
constexpr const char* kPopTableFile = "cabinet_pop_spreadsheet.csv";
constexpr const char* kDiagnosticPage = "/ts28535.php";

}  // namespace

// The only false answer comes from a store that does not open, and then the log is not touched.
bool RunStatsQuery(CLayoutEditor& editor) {
  CLEDStatsQuery store;
  if (!store.Open(true)) {
    AppMessageBox(TranslateText("Could not open ledquery.db file"), nullptr,
                  MB_OK | MB_ICONINFORMATION);
    return false;
  }
  const std::unique_ptr<CGraphics> graphics = CGraphics::CGraphicsFromEditor(&editor);
  // Without a graphics list nothing is added, yet the queries and the log entries below still run.
  if (graphics) store.AddObjects(*graphics);
  const float watts = store.GetTotalWatts();
  const float modules = store.GetTotalModules();
  const std::vector<LEDPartDepthGroup> groupings = store.GetPartNumberDepthGroups();
  const std::vector<std::string> partNumbers = store.GetModulePartNumbers();

  CLogFile log(kStatsLog, "at", true, false);
  log.Write(FormatTemp("Total watts: %f", watts));
  log.Write(FormatTemp("Total modules: %f", modules));
  for (const LEDPartDepthGroup& group : groupings)
    log.Write(FormatTemp("Grouping: %s", FormatTemp("%s  %.3f", group.PartNumber,
                                                    static_cast<double>(group.CanDepth))));
  for (const std::string& partNumber : partNumbers)
    log.Write(FormatTemp("Module PN: %s  has %f total watts", partNumber.c_str(),
                         static_cast<double>(store.GetPartNumberWatts(partNumber))));
  log.Write(FormatTemp("Module stats: %s", store.FormatModuleCounts().c_str()));
  log.Write(FormatTemp("PS stats: %s", store.FormatPowerSupplyCounts().c_str()));
  log.Write(FormatTemp("CDM2 stats: %s", store.FormatLuminance().c_str()));
  log.Write(FormatTemp("Face material stats: %s", store.FormatFaceMaterials().c_str()));
  // The store has to stay open until here, because the watts per part number and the formatted
  // summaries are queried while the log is being written.
  store.Close();
  return true;
}

void FillStatsDatabase(CLayoutEditor& editor) {
  CLEDStatsQuery store;
  store.Open(true);
  if (const std::unique_ptr<CGraphics> graphics = CGraphics::CGraphicsFromEditor(&editor))
    store.AddObjects(*graphics);
  store.Close();
  AppMessageBox(TranslateText("Done."), nullptr, MB_OK | MB_ICONINFORMATION);
}

int LoadCabinetPopTable() {
  // The table lives only for this call; the caller gets just the number of its records.
  PopTestData table;
  table.LoadFromCSV(GetDataFilePath(kPopTableFile));
  return static_cast<int>(table.records.size());
}

std::vector<std::string> RequestWebDiagnosticPage() {
  std::vector<std::string> lines;
  // Joined without a separator, since the page constant brings its own leading slash.
  const std::string url = GetLEDDatabaseServerURL() + kDiagnosticPage;
  const std::string user = GetLEDDatabaseUser();
  const std::string word = GetLEDDatabaseAccessWord();
  GetWebResponseLines(lines, url, user.c_str(), word.c_str(), true, nullptr, true, true, false,
                      nullptr);
  return lines;
}

// The three folder names differ only in their last element and end in a path separator.
std::string EditionStageFolder() { return GetEditionServerFolder("qse\\stage\\"); }
std::string EditionReleaseFolder() { return GetEditionServerFolder("qse\\en\\"); }
std::string EditionTestFolder() { return GetEditionServerFolder("qse\\de-test\\"); }

int EncryptStageFiles() {
  const std::string stage = EditionStageFolder();
  const std::string release = EditionReleaseFolder();
  const int written = EncryptEditionFiles(stage, release);
  // Shown after the encryption whatever its count, 0 included; the count itself goes only to the
  // caller.
  AppMessageBox(
      TranslateText(FormatTemp("Files encrypted from %s to %s", stage.c_str(), release.c_str())),
      nullptr, MB_OK);
  return written;
}

// Unlike the encryption, this shows no message here.
int DecryptReleaseFiles() { return DecryptEditionFiles(EditionReleaseFolder(), EditionTestFolder()); }
