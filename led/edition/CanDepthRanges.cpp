/*
 * Keeps the can-depth table in memory and in step with its CSV file. Load and SaveAndReload both
 * end in ReadText, which empties the table and parses the lines; Find then searches the records in
 * file order.
 */
#include "led/edition/CanDepthRanges.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/SystemError.h"
#include "core/Units.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/LogFile.h"
#include "led/edition/EditionFiles.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr const char* kFileName = "CanDepthRanges.csv";
constexpr const char* kLog = "can-depth-ranges.log";
constexpr std::size_t kNameLimit = 50;

}  // namespace

void CCanDepthRanges::ReadText(const std::string& text) {
  clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // A file with CR LF line ends leaves the CR on the last field, where it would become part of
    // the upper depth's text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    SplitStringToList(fields, line.c_str(), ',');
    if (fields.size() != 3) continue;
    // Checked first because atof turns text that is no number into 0, which would pass as a depth.
    if (!IsNumberText(fields[1].c_str()) || !IsNumberText(fields[2].c_str())) {
      AppendToLog(kLog, FormatTemp("line %d skipped: the depths are no numbers", number));
      continue;
    }
    CanDepthRange range;
    range.lower = static_cast<float>(std::atof(fields[1].c_str()));
    range.upper = static_cast<float>(std::atof(fields[2].c_str()));
    // A longer name is stored cut, so Find matches it only by its first 50 characters.
    range.name = fields[0].substr(0, kNameLimit);
    push_back(range);
  }
}

bool CCanDepthRanges::Load() {
  const std::string path = GetEditionFilePath(kFileName);
  // A missing file returns before ReadText, so the records already in the table stay.
  if (!FileExists(path.c_str())) {
    AppMessageBox("Can depth range file is not present.", nullptr, MB_OK | MB_ICONWARNING);
    return false;
  }
  ReadText(ReadFileToString(path.c_str()));
  return !empty();
}

bool CCanDepthRanges::Find(const std::string& name, float* lower, float* upper) const {
  for (const CanDepthRange& range : *this) {
    if (range.name != name) continue;
    if (lower) *lower = range.lower;
    if (upper) *upper = range.upper;
    return true;
  }
  return false;
}

std::string CCanDepthRanges::SaveAndReload(const std::string& text) {
  // Cleared first so that an error left by an earlier call is not reported for this write.
  errno = 0;
  if (!WriteStringToFile(GetEditionFilePath(kFileName).c_str(), text)) {
    const int error = errno;
    return GetSystemErrorText(error);
  }
  Load();
  return std::string();
}
