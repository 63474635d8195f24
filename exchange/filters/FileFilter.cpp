#include "exchange/filters/FileFilter.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"
#include "services/settings/SettingsStore2.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "platform/files/TextEncoding.h"

CFileFilter g_FileFilter;
CBaseGraphic* pImportedGroup = nullptr;

namespace {

constexpr const char* kFiltersSection = "Filters";
// The stored fields of 260 characters hold 259 and the end.
constexpr std::size_t kFolderLimit = 259;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Split(const std::string& text, char separator) {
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

// Whether the row goes into the type list.
bool Listed(const FILTERSPEC& row, DWORD mode, bool forImport) {
  if (!forImport) return row.CanExport();
  return row.IsAvailableFor(mode) && row.IsOffered() && row.CanImport();
}

std::string GraphicsFolder() { return Globals.GraphicsPath; }

}  // namespace

void ParseFilterSettingsValue(const std::string& value, FilterSettingsFields& fields) {
  fields.previewOn = 1;
  fields.maxPreviewMB = 100;
  if (value.empty()) return;
  const std::vector<std::string> parts = Split(value, ',');
  auto field = [&](std::size_t i) { return i < parts.size() ? parts[i] : std::string(); };
  fields.folder = Utf8Prefix(field(0), kFolderLimit);
  fields.previewOn = std::atoi(field(1).c_str());
  const std::string size = field(2);
  const double n = size.empty() ? 0 : std::atof(size.c_str());
  fields.maxPreviewMB = !size.empty() && n > 0 && n < 100 ? static_cast<float>(n) : 100.0f;
  if (!field(3).empty()) fields.showFilterOptions = std::atoi(field(3).c_str());
  if (!field(4).empty()) fields.spareFlag = std::atoi(field(4).c_str());
  if (!field(5).empty()) fields.reorderLoops = std::atoi(field(5).c_str());
}

std::string FormatFilterSettingsValue(const FilterSettingsFields& fields) {
  char number[64];
  std::snprintf(number, sizeof number, "%.0f", static_cast<double>(fields.maxPreviewMB));
  return fields.folder + "," + std::to_string(fields.previewOn) + "," + number + "," +
         std::to_string(fields.showFilterOptions) + "," + std::to_string(fields.spareFlag) + "," +
         std::to_string(fields.reorderLoops);
}

int CFileFilter::FindFilterForFile(const char* path) const {
  const std::string extension =
      std::string(GetFileExtension(path ? path : "", true)).substr(0, 255);
  const std::string wanted = Lower("*" + extension);
  for (int i = 0; i < kFilterRowCount; ++i) {
    const FILTERSPEC& row = *GetFilterSpec(i);
    if (!row.IsAvailableFor(modeWord) || !row.IsOffered()) continue;
    for (const std::string& piece : Split(row.patterns, ';')) {
      if (Lower(piece) == wanted) {
        TraceMsg("Finding filter for '%s' -> %s", extension.c_str(), piece.c_str());
        return i;
      }
    }
  }
  return -1;
}

int CFileFilter::ResolveImporter(int index, const char* path) const {
  if (index != 0) return index;
  const int found = FindFilterForFile(path);
  return found < 0 ? 1 : found;
}

std::string CFileFilter::BuildFilterString(bool forImport) const {
  std::string list;
  for (int i = 0; i < kFilterRowCount; ++i) {
    const FILTERSPEC& row = *GetFilterSpec(i);
    if (!Listed(row, modeWord, forImport)) continue;
    list += row.ListName() + " (" + row.patterns + ")|" + row.patterns + "|";
  }
  return list;
}

int CFileFilter::FilterFromOrdinal(int ordinal, bool forImport) const {
  int n = 0;
  for (int i = 0; i < kFilterRowCount; ++i) {
    const FILTERSPEC& row = *GetFilterSpec(i);
    if (!Listed(row, modeWord, forImport)) continue;
    if (++n == ordinal) {
      TraceMsg("Using filter: %s", row.GetName());
      return i;
    }
  }
  return 0;
}

int CFileFilter::OrdinalFromFilter(int index, bool forImport) const {
  int n = 0;
  for (int i = 0; i < kFilterRowCount; ++i) {
    if (!Listed(*GetFilterSpec(i), modeWord, forImport)) continue;
    ++n;
    if (i == index) return n;
  }
  return 1;
}

const std::string& CFileFilter::GetFilterSettings(int index) {
  const FILTERSPEC* row = GetFilterSpec(index);
  if (!row || row->IsEnd()) row = GetFilterSpec(0);
  if (row->flags & FS_GRAPHICSFOLDER) {
    filterFolder = GraphicsFolder();
    SetCurrentFolder(filterFolder.c_str());
    return filterFolder;
  }
  const std::string name = row->Name();
  TraceMsg("GetFilterSettings(%d) = %s", index, name.c_str());
  const std::string value = GetAppProfileCString(kFiltersSection, name.c_str(), "");
  FilterSettingsFields fields;
  fields.showFilterOptions = showFilterOptions;
  fields.spareFlag = spareFlag;
  fields.reorderLoops = reorderLoops;
  ParseFilterSettingsValue(value, fields);
  filterFolder = fields.folder;
  previewOn = fields.previewOn;
  maxPreviewMB = fields.maxPreviewMB;
  showFilterOptions = fields.showFilterOptions;
  spareFlag = fields.spareFlag;
  reorderLoops = fields.reorderLoops;
  // A remembered folder that has gone since is no place to start.
  if (!filterFolder.empty() && !IsFolder(filterFolder.c_str())) {
    TraceMsg("GetFilterSettings(%s): %s no longer exists", name.c_str(), filterFolder.c_str());
    filterFolder.clear();
  }
  if (!filterFolder.empty()) {
    SetCurrentFolder(filterFolder.c_str());
    fileName = JoinPath(filterFolder.c_str(), GetFileNameFromPath(fileName.c_str()));
    TraceMsg("GetFilterSettings(%s): %s", name.c_str(), filterFolder.c_str());
  } else {
    filterFolder = GraphicsFolder();
    SetCurrentFolder(filterFolder.c_str());
    TraceMsg("GetFilterSettings(def, %s): %s", name.c_str(), filterFolder.c_str());
  }
  return filterFolder;
}

std::string CFileFilter::SaveFilterSettings(int index, const char* path) {
  const FILTERSPEC* row = GetFilterSpec(index);
  if (!row || row->IsEnd()) return {};
  FilterSettingsFields fields;
  if (path) {
    fields.folder = Utf8Prefix(path, kFolderLimit);
  } else {
    char current[kPathBufferSize] = {};
    fields.folder = GetCurrentFolder(current, sizeof current);
  }
  fields.previewOn = previewOn;
  fields.maxPreviewMB = maxPreviewMB;
  fields.showFilterOptions = showFilterOptions;
  fields.spareFlag = spareFlag;
  fields.reorderLoops = reorderLoops;
  const std::string name = row->Name();
  WriteAppProfileString(kFiltersSection, name.c_str(), FormatFilterSettingsValue(fields).c_str());
  return name;
}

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
  if (previewGraphic && (previewGraphic->Type & EO_PART)) previewGraphic->Delete();
  previewGraphic = nullptr;
}

bool CanImportFile(const char* path) {
  const std::string extension = GetFileExtension(path ? path : "", true);
  for (const char* layout : {".kvq", ".lm", ".lyt", ".asl"})
    if (extension == layout) return false;
  g_FileFilter.modeWord = kOpenFileMode;
  return true;
}
