/*
 * Fetches an edition table as CSV from the LED database service and stores it as the edition's own
 * file. Both public functions go through FetchTable and differ in the file, error code and log
 * name they pass.
 */
#include "led/edition/EditionWebTables.h"

#include <cerrno>

#include "core/FormatText.h"
#include "core/SystemError.h"
#include "core/files/FileHelpers.h"
#include "core/logs/LogFile.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDatabaseService.h"
#include "led/edition/EditionFiles.h"
#include "led/stats/PTRatioTable.h"
#include "platform/net/UrlQuery.h"

namespace {

// Filled by position in braces, so the order of the fields must stay. The file name serves both as
// the address path and as the local name.
struct TableFetch {
  const char* file;    // the service's path and the edition's file name
  const char* code;    // the error number's prefix
  const char* caller;  // the log line's name
};

// The file is written only after the answer has passed the status and body checks, so a failed
// fetch keeps the old table. A 404 for the PT table gives "Error PT-101: server returned status
// code 404".
std::string FetchTable(const TableFetch& fetch, const std::string& brand, const std::string& group,
                       CLogFile* log) {
  std::string url = GetLEDDatabaseServerURL() + "/" + fetch.file;
  url = AddUrlQueryItem(url, "Brand", brand);
  url = AddUrlQueryItem(url, "Group", group);
  int status = 0;
  std::string body;
  const std::string user = GetLEDDatabaseUser();
  const std::string word = GetLEDDatabaseAccessWord();
  GetWebResponse(body, url, status, true, user.c_str(), word.c_str(), nullptr, true);
  // An empty body is an error even with status 200; so is any other status.
  if (status != 200 || body.empty())
    return FormatTemp("Error %s-101: server returned status code %d", fetch.code, status);
  errno = 0;
  if (!WriteStringToFile(GetEditionFilePath(fetch.file).c_str(), body)) {
    const std::string error = GetSystemErrorText(errno);
    if (log) log->Write(FormatTemp("%s: %s", fetch.caller, error.c_str()));
    return error;
  }
  return std::string();
}

}  // namespace

std::string GetSolvanePTRatio_Web(const std::string& brand, const std::string& group,
                                  CLogFile* log) {
  const std::string error =
      FetchTable({"PTRatios.csv", "PT", "GetSolvanePTRatio_Web"}, brand, group, log);
  // The table is read again only when a new file was stored.
  if (error.empty()) {
    CPTRatioTable table;
    table.LoadCSV();
  }
  return error;
}

std::string GetSolvaneSidelight_Web(const std::string& brand, const std::string& group,
                                    CLogFile* log) {
  return FetchTable({"Sidelight.csv", "SLL", "GetSolvaneSidelight_Web"}, brand, group, log);
}
