/*
 * Parses comma-separated rows into a map from part number to depth and PT values, and interpolates
 * between a record's ends. Load passes the file's text to ReadText, which empties the map and lets
 * MergeText fill it. Shared keeps one static table and compares path and write time at each call
 * to decide whether to read again. SharedFileMissing only reports what the last Shared call found,
 * so Shared has to run first; before that it answers true.
 */
#include "led/stats/PTRatioTable.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/FormatText.h"
#include "core/Units.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/LogFile.h"
#include "led/stats/EditionConfig.h"

namespace {

std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> columns;
  std::string column;
  std::istringstream in(line);
  while (std::getline(in, column, ',')) columns.push_back(column);
  // getline gives no empty column after a final comma, so it is added here: "a,b," makes three
  // columns. An empty line makes none.
  if (!line.empty() && line.back() == ',') columns.emplace_back();
  return columns;
}

// Quotes are stripped like blanks, and so is the "\r" left by a CR LF line end: a quoted Min with
// a "\r" behind it becomes Min.
std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\"";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

constexpr const char* kPTLog = "pt-ratios.log";

// Fields 2 and 3 of the row as a depth and its PT; false, with a line in
// the log and nothing read, for a row of fewer fields or no numbers there.
bool DepthAndPT(const std::vector<std::string>& columns, int line, float& depth, float& pt) {
  // The count is tested first, since columns[2] and columns[3] exist only from four columns on.
  if (columns.size() < 4 || !IsNumberText(Trimmed(columns[2]).c_str()) ||
      !IsNumberText(Trimmed(columns[3]).c_str())) {
    AppendToLog(kPTLog, FormatTemp("PTRatios.csv line %d skipped: no depth and ratio", line));
    return false;
  }
  depth = static_cast<float>(std::atof(Trimmed(columns[2]).c_str()));
  pt = static_cast<float>(std::atof(Trimmed(columns[3]).c_str()));
  return true;
}

}  // namespace

void CPTRatioTable::ReadText(const std::string& text) {
  clear();
  MergeText(text);
}

// The part number and the record live across lines: "Module" starts a fresh record, "Min" and
// "Mid" fill it, and "Max" stores a copy. The rows must therefore come in that order, with "Max"
// last. Rows of another kind are ignored.
void CPTRatioTable::MergeText(const std::string& text) {
  std::istringstream in(text);
  std::string line, part;
  PTRatioRecord record;
  // The number counts blank and ignored lines too, so a line number in the log matches the file.
  for (int number = 1; std::getline(in, line); ++number) {
    const std::vector<std::string> columns = SplitCommas(line);
    if (columns.empty()) continue;
    const std::string kind = Trimmed(columns[0]);
    if (kind == "Module") {
      part = columns.size() > 1 ? Trimmed(columns[1]) : std::string();
      record = PTRatioRecord();
    } else if (kind == "Min") {
      DepthAndPT(columns, number, record.MinDepth, record.MinPT);
    } else if (kind == "Mid") {
      DepthAndPT(columns, number, record.MidDepth, record.MidPT);
    } else if (kind == "Max") {
      // A broken Max row stores nothing: the module keeps what it had.
      if (DepthAndPT(columns, number, record.MaxDepth, record.MaxPT)) (*this)[part] = record;
    }
  }
}

int CPTRatioTable::Load(const std::string& path) {
  const std::string file = path.empty() ? GetEditionDataPath("PTRatios.csv") : path;
  ReadText(ReadFileToString(file.c_str()));
  return static_cast<int>(size());
}

float CPTRatioTable::Lookup(const std::string& partNumber, float depthMM, float* minDepth,
                            float* maxDepth) const {
  auto found = find(partNumber);
  if (found == end()) return 0;
  const PTRatioRecord& r = found->second;
  // The ends are handed out before the range test, so a caller gets them even when the depth is
  // refused. Without a record they stay untouched.
  if (minDepth) *minDepth = r.MinDepth;
  if (maxDepth) *maxDepth = r.MaxDepth;
  if (r.MinDepth > depthMM + 0.01f || r.MaxDepth < depthMM - 0.01f) return 0;
  // Equal ends make no line: the minimum's value.
  if (r.MaxDepth == r.MinDepth) return r.MinPT;
  // With ends of 50 mm at 0.8 and 150 mm at 1.2, a depth of 100 gives 0.8 + 0.4 * 50 / 100 = 1.0.
  // The middle point takes no part.
  return r.MinPT + (r.MaxPT - r.MinPT) * (depthMM - r.MinDepth) / (r.MaxDepth - r.MinDepth);
}

namespace {

struct SharedPTTable {
  CPTRatioTable table;
  std::string path;
  std::uint64_t writeTime = 0;
  bool loaded = false;
  bool missing = true;
};

SharedPTTable& SharedState() {
  static SharedPTTable state;
  return state;
}

}  // namespace

// The reference is to the one static table, and a later call may refill it, so iterators and
// record pointers should not be kept across calls.
const CPTRatioTable& CPTRatioTable::Shared() {
  SharedPTTable& state = SharedState();
  const std::string path = GetEditionDataPath("PTRatios.csv");
  const std::uint64_t writeTime = GetFileWriteTime(path.c_str());
  if (!state.loaded || path != state.path || writeTime != state.writeTime) {
    state.path = path;
    state.writeTime = writeTime;
    state.loaded = true;
    // A write time of 0 stands for no file. It is remembered like any other time, so a missing
    // file is not tried again until its time changes.
    state.missing = writeTime == 0;
    if (state.missing)
      state.table.clear();
    else
      state.table.Load(path);
  }
  return state.table;
}

bool CPTRatioTable::SharedFileMissing() { return SharedState().missing; }
