// The two boxes of an EPS file that the export tests compare: the box the
// file declares ("%%BoundingBox") and the one Ghostscript's bbox device
// finds its ink in ("%%HiResBoundingBox"), both in points, left, bottom,
// right, top.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

struct EpsBoxes {
  float box[4] = {};
  float ink[4] = {};
  std::string report;  // the file's start, then the bbox device's report
  bool read = false;   // both boxes found
};

// Reads the file's box and runs the bbox device on it, its report written
// to the report path.
inline EpsBoxes ReadEpsBoxes(const std::string& eps, const std::string& reportPath) {
  auto whole = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  EpsBoxes out;
  const std::string text = whole(eps);
  out.report = text.substr(0, 300);
  const std::size_t at = text.find("%%BoundingBox: ");
  if (at == std::string::npos ||
      std::sscanf(text.c_str() + at, "%%%%BoundingBox: %f %f %f %f", &out.box[0], &out.box[1],
                  &out.box[2], &out.box[3]) != 4)
    return out;
  std::system(("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + eps + "' 2>'" + reportPath + "'")
                  .c_str());
  out.report = whole(reportPath);
  const std::size_t hi = out.report.find("%%HiResBoundingBox: ");
  out.read = hi != std::string::npos &&
             std::sscanf(out.report.c_str() + hi, "%%%%HiResBoundingBox: %f %f %f %f", &out.ink[0],
                         &out.ink[1], &out.ink[2], &out.ink[3]) == 4;
  return out;
}
