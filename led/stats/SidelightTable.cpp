/*
 * Parses comma-separated side-light rows into a map keyed by part number and interpolates strokes
 * from them. Load picks the path and hands the file's text to ReadText, which empties the map
 * before filling it, so no record of an earlier load survives. LookupSideLight reads the map
 * alone: the depth goes in as millimetres, while the stroke and the range ends come out as inches.
 */
#include "led/stats/SidelightTable.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/files/FileHelpers.h"
#include "led/stats/EditionConfig.h"

namespace {

constexpr int kHeadingLines = 5;

float Column(const std::vector<std::string>& columns, std::size_t i) {
  return i < columns.size() ? static_cast<float>(std::atof(columns[i].c_str())) : 0.0f;
}

}  // namespace

void CSidelightTable::ReadText(const std::string& text) {
  clear();
  std::istringstream in(text);
  std::string line;
  for (int index = 0; std::getline(in, line); ++index) {
    if (index < kHeadingLines) continue;
    // Text with \r\n line ends leaves a \r here; a blank line would otherwise become a record
    // keyed "\r".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> columns;
    std::string column;
    std::istringstream cells(line);
    while (std::getline(cells, column, ',')) columns.push_back(column);
    if (columns.empty()) continue;
    SidelightRecord r;
    r.MinDepth = Column(columns, 1);
    r.MaxDepth = Column(columns, 3);
    r.StrokeAtMin = Column(columns, 4);
    r.StrokeAtMax = Column(columns, 6);
    (*this)[columns[0]] = r;
  }
}

int CSidelightTable::Load(const std::string& path) {
  const std::string file = path.empty() ? GetEditionDataPath("Sidelight.csv") : path;
  ReadText(ReadFileToString(file.c_str()));
  return static_cast<int>(size());
}

float CSidelightTable::LookupSideLight(const std::string& partNumber, float depthMM,
                                       float* minDepth, float* maxDepth) const {
  auto found = find(partNumber);
  if (found == end()) return 0;
  const SidelightRecord& r = found->second;
  // Both ends count as inside. With depths 50 to 100 and strokes 100 to 200, depth 75 gives 150
  // mm, about 5.91 inches; minDepth and maxDepth stay untouched.
  if (r.MinDepth <= depthMM && depthMM <= r.MaxDepth) {
    // Equal depths would make the divisor below zero.
    if (r.MaxDepth == r.MinDepth) return r.StrokeAtMin * kTableMMToInches;
    const float stroke =
        r.StrokeAtMin + (r.StrokeAtMax - r.StrokeAtMin) * (depthMM - r.MinDepth) /
                            (r.MaxDepth - r.MinDepth);
    return stroke * kTableMMToInches;
  }
  if (minDepth) *minDepth = r.MinDepth * kTableMMToInches;
  if (maxDepth) *maxDepth = r.MaxDepth * kTableMMToInches;
  return 0;
}
