// The filter settings every filter reads (g_FileFilter), the group an
// import hands over, and the "Filters" profile values; the steps that walk
// the filter table are in FileFilter_table.cpp.
#include "exchange/filters/FileFilter.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/PathHelpers.h"
#include "exchange/filters/FileFilterInternals.h"
#include "graphics/Graphic.h"
#include "platform/files/TextEncoding.h"
#include "services/settings/SettingsStore2.h"

// Holds the shared filter state and turns the per-filter settings into text and back. A stored
// value is split at its commas and read by position, so the order in which the formatter writes
// the fields must match the order in which the parser reads them. The option keys are separate
// store entries, loaded into and saved from the same object.
CFileFilter g_FileFilter;
CBaseGraphic* pImportedGroup = nullptr;

namespace filefilter {

// The last piece is added after the loop, so "a,,b" gives three pieces and an empty text gives one
// empty piece. Keeping empty pieces holds later fields at their index.
std::vector<std::string> SplitFilterText(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == separator) {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  pieces.push_back(piece);
  return pieces;
}

}  // namespace filefilter

using filefilter::kFolderLimit;
using filefilter::SplitFilterText;

void ParseFilterSettingsValue(const std::string& value, FilterSettingsFields& fields) {
  fields.previewOn = 1;
  fields.maxPreviewMB = 100;
  if (value.empty()) return;
  const std::vector<std::string> parts = SplitFilterText(value, ',');
  // A field past the end reads as empty, so short values and blank fields take the same path
  // below.
  auto field = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  fields.folder = Utf8Prefix(field(0), kFolderLimit);
  fields.previewOn = std::atoi(field(1).c_str());
  const std::string size = field(2);
  const double n = size.empty() ? 0 : std::atof(size.c_str());
  // For example "25" gives 25, while "250", "0" and "abc" all give 100.
  fields.maxPreviewMB = !size.empty() && n > 0 && n < 100 ? static_cast<float>(n) : 100.0f;
  if (!field(3).empty()) fields.showFilterOptions = std::atoi(field(3).c_str());
  if (!field(4).empty()) fields.spareFlag = std::atoi(field(4).c_str());
  if (!field(5).empty()) fields.reorderLoops = std::atoi(field(5).c_str());
}

std::string FormatFilterSettingsValue(const FilterSettingsFields& fields) {
  char number[64];
  // The size is stored in whole megabytes: 2.6 is written as "3".
  std::snprintf(number, sizeof number, "%.0f", static_cast<double>(fields.maxPreviewMB));
  return fields.folder + "," + std::to_string(fields.previewOn) + "," + number + "," +
         std::to_string(fields.showFilterOptions) + "," + std::to_string(fields.spareFlag) + "," +
         std::to_string(fields.reorderLoops);
}

// ImportInteractive calls this before its dialog, whose boxes start from these fields. It also
// writes several of these keys itself, so a renamed key must change there and in SaveOptions too.
void CFileFilter::LoadOptions() {
  CSettingsStore2& store = *CurrentSettingsStore;
  store.GetInt(&skipBitmaps, "fSkipBitmaps", "1");
  store.GetInt(&skipGradients, "fSkipGradients", "1");
  store.GetInt(&skipClipPaths, "fSkipClipPaths", "1");
  store.GetInt(&convertExplodedVectorPaths, "fConvertExplodedVectorPaths", "1");
  store.GetInt(&previewOn, "fPreview", "1");
  store.GetInt(&importerIndex, "nImporter", "0");
  store.GetInt(&exporterIndex, "nExporter", "0");
}

void CFileFilter::SaveOptions() const {
  CSettingsStore2& store = *CurrentSettingsStore;
  store.SetInt("fSkipBitmaps", skipBitmaps);
  store.SetInt("fSkipGradients", skipGradients);
  store.SetInt("fSkipClipPaths", skipClipPaths);
  store.SetInt("fConvertExplodedVectorPaths", convertExplodedVectorPaths);
  store.SetInt("fPreview", previewOn);
  store.SetInt("nImporter", importerIndex);
  store.SetInt("nExporter", exporterIndex);
}

void CFileFilter::ClearPreview() {
  // Only a graphic with the EO_PART bit gets Delete; the pointer is dropped in every case.
  if (previewGraphic && (previewGraphic->Type & EO_PART)) previewGraphic->Delete();
  previewGraphic = nullptr;
}

bool CanImportFile(const char* path) {
  // A null path is treated as an empty one.
  const std::string extension = GetFileExtension(path ? path : "", true);
  for (const char* layout : {".kvq", ".lm", ".lyt", ".asl"})
    if (extension == layout) return false;
  // Reached only when no layout extension matched, so a refused file leaves the mode word
  // unchanged.
  g_FileFilter.modeWord = kOpenFileMode;
  return true;
}
