#include "led/stats/PTRatioTable.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "led/stats/EditionConfig.h"

namespace {

std::vector<std::string> SplitCommas(const std::string& line) {
  std::vector<std::string> columns;
  std::string column;
  std::istringstream in(line);
  while (std::getline(in, column, ',')) columns.push_back(column);
  if (!line.empty() && line.back() == ',') columns.emplace_back();
  return columns;
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\"";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The line's last two columns as a depth and its PT (0 when missing).
void LastPair(const std::vector<std::string>& columns, float& depth, float& pt) {
  depth = pt = 0;
  if (columns.size() < 3) return;
  depth = static_cast<float>(std::atof(columns[columns.size() - 2].c_str()));
  pt = static_cast<float>(std::atof(columns[columns.size() - 1].c_str()));
}

}  // namespace

void CPTRatioTable::ReadText(const std::string& text) {
  clear();
  std::istringstream in(text);
  std::string line, part;
  PTRatioRecord record;
  while (std::getline(in, line)) {
    const std::vector<std::string> columns = SplitCommas(line);
    if (columns.empty()) continue;
    const std::string kind = Trimmed(columns[0]);
    if (kind == "Module") {
      part = columns.size() > 1 ? Trimmed(columns[1]) : std::string();
      record = PTRatioRecord();
    } else if (kind == "Min") {
      LastPair(columns, record.MinDepth, record.MinPT);
    } else if (kind == "Mid") {
      LastPair(columns, record.MidDepth, record.MidPT);
    } else if (kind == "Max") {
      LastPair(columns, record.MaxDepth, record.MaxPT);
      (*this)[part] = record;
    }
  }
}

int CPTRatioTable::Load(const std::string& path) {
  const std::string file = path.empty() ? GetEditionDataPath("PTRatios.csv") : path;
  ReadText(ReadFileToString(file.c_str()));
  return static_cast<int>(size());
}

float CPTRatioTable::LookupPT(const std::string& partNumber, float depthMM, float* minDepth,
                              float* maxDepth) const {
  auto found = find(partNumber);
  if (found == end()) return 0;
  const PTRatioRecord& r = found->second;
  if (minDepth) *minDepth = r.MinDepth;
  if (maxDepth) *maxDepth = r.MaxDepth;
  if (r.MinDepth > depthMM + 0.01f || r.MaxDepth < depthMM - 0.01f) return 0;
  // Equal ends make no line: the minimum's value.
  if (r.MaxDepth == r.MinDepth) return r.MinPT;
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

const CPTRatioTable& CPTRatioTable::Shared() {
  SharedPTTable& state = SharedState();
  const std::string path = GetEditionDataPath("PTRatios.csv");
  const std::uint64_t writeTime = GetFileWriteTime(path.c_str());
  if (!state.loaded || path != state.path || writeTime != state.writeTime) {
    state.path = path;
    state.writeTime = writeTime;
    state.loaded = true;
    state.missing = writeTime == 0;
    if (state.missing)
      state.table.clear();
    else
      state.table.Load(path);
  }
  return state.table;
}

bool CPTRatioTable::SharedFileMissing() { return SharedState().missing; }
