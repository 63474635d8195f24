/*
 * Reads and writes the list of warp shapes as text: a version line, then one tagged line per shape
 * with its edges and its rectangle. Loading reads the whole file into a string and parses that;
 * saving builds the whole text before the file is written. The versions without arguments apply
 * this to the shared list and the data file.
 */
#include "effects/distort/WarpPresets.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/files/PlatformFiles.h"

namespace {

// Must not fall below kFirstVersionWithPresets, or a saved file would load as an empty list.
constexpr int kFileVersion = 3;
constexpr int kFirstVersionWithPresets = 3;
constexpr const char* kFileName = "WARPS.DAT";
constexpr const char* kTag = "WARP:";

// One preset line after its tag; false when a field is missing.
bool ParsePreset(const char* text, WARPSHAPE& shape) {
  shape = WARPSHAPE::Default();
  for (BEZ& edge : shape.Edges) {
    int flags = 0, used = 0;
    float v[8];
    // The %n stores the characters read but is not counted in the result, so a full edge gives 9.
    // That length then moves the text on to the next edge.
    if (std::sscanf(text, " %d, %f %f, %f %f, %f %f, %f %f%n", &flags, &v[0], &v[1], &v[2], &v[3],
                    &v[4], &v[5], &v[6], &v[7], &used) != 9)
      return false;
    edge.kind = flags;
    edge.p0 = FPOINT(v[0], v[1]);
    edge.p1 = FPOINT(v[2], v[3]);
    edge.p2 = FPOINT(v[4], v[5]);
    edge.p3 = FPOINT(v[6], v[7]);
    text += used;
  }
  float left = 0, bottom = 0, right = 0, top = 0;
  if (std::sscanf(text, " [%f %f %f %f]", &left, &bottom, &right, &top) != 4) return false;
  shape.Rect.left = left;
  shape.Rect.bottom = bottom;
  shape.Rect.right = right;
  shape.Rect.top = top;
  return true;
}

}  // namespace

std::vector<WARPSHAPE>& GetWarpPresets() {
  static std::vector<WARPSHAPE> presets;
  return presets;
}

// False only when the first line holds no number. An older version gives true with an empty list.
bool ParseWarpPresets(const std::string& text, std::vector<WARPSHAPE>& list) {
  std::istringstream in(text);
  std::string line;
  int version = 0;
  if (!std::getline(in, line) || std::sscanf(line.c_str(), "%d", &version) != 1) {
    list.clear();
    return false;
  }
  list.clear();
  if (version < kFirstVersionWithPresets) return true;
  int number = 1;
  while (std::getline(in, line)) {
    ++number;
    // Lines without the tag, such as the blank ones the writer leaves between presets, are passed
    // over silently.
    const std::size_t at = line.find(kTag);
    if (at == std::string::npos) continue;
    WARPSHAPE shape;
    if (ParsePreset(line.c_str() + at + std::char_traits<char>::length(kTag), shape))
      list.push_back(shape);
    else
      TraceMsg("WARPS.DAT: line %d is no warp preset, skipped", number);
  }
  return true;
}

// A file that can't be opened leaves the list as it was. Once it opens the answer is true, even if
// the parser found no version and emptied the list.
bool LoadWarpPresets(const std::string& path, std::vector<WARPSHAPE>& list) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream text;
  text << file.rdbuf();
  ParseWarpPresets(text.str(), list);
  return true;
}

std::string WarpPresetsText(const std::vector<WARPSHAPE>& list) {
  // Each number is formatted alone: "%.3f" of a large float is long.
  const auto number = [](float v) {
    // The longest finite float takes 45 characters here: a sign, 39 digits, the point, three
    // decimals and the terminator.
    char field[64];
    std::snprintf(field, sizeof field, "%.3f", v);
    return std::string(field);
  };
  const auto pair = [&](const FPOINT& p) { return number(p.x) + " " + number(p.y); };
  std::string out = std::to_string(kFileVersion) + "\n";
  for (const WARPSHAPE& shape : list) {
    out += "WARP: ";
    for (const BEZ& e : shape.Edges)
      out += std::to_string(e.kind) + ", " + pair(e.p0) + ", " + pair(e.p1) + ", " + pair(e.p2) +
             ", " + pair(e.p3) + " ";
    out += "[" + number(shape.Rect.left) + " " + number(shape.Rect.bottom) + " " +
           number(shape.Rect.right) + " " + number(shape.Rect.top) + "]\n\n";
  }
  return out;
}

bool SaveWarpPresets(const std::string& path, const std::vector<WARPSHAPE>& list) {
  const std::string text = WarpPresetsText(list);
  return PlatformWriteFileAtomically(path, text.data(), text.size());
}

bool LoadWarpPresets() { return LoadWarpPresets(GetDataFilePath(kFileName), GetWarpPresets()); }

bool SaveWarpPresets() { return SaveWarpPresets(GetDataFilePath(kFileName), GetWarpPresets()); }

// Names follow the position, from "Warp 0", so removing a preset renames those after it.
std::vector<std::string> WarpPresetNames(const std::vector<WARPSHAPE>& list) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i) names.push_back("Warp " + std::to_string(i));
  return names;
}
