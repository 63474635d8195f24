// The steps of CFileFilter that walk the filter table: the row a file's
// extension finds, the file dialogs' type lists and their ordinals, and the
// folder and options kept per row under "Filters".
#include <cctype>
#include <string>
#include <vector>

#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "exchange/filters/FileFilter.h"
#include "exchange/filters/FileFilterInternals.h"
#include "exchange/filters/FilterTable.h"
#include "platform/files/TextEncoding.h"
#include "services/settings/GlobalSettings.h"
#include "services/settings/ProfileHelpers.h"

using filefilter::kFolderLimit;
using filefilter::SplitFilterText;

namespace {

// Reading and saving must share this section, or remembered folders would not be found again.
constexpr const char* kFiltersSection = "Filters";

// The cast to unsigned char is needed: tolower is undefined for a negative value, which bytes
// above 0x7F give where char is signed.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Whether the row goes into the type list.
bool Listed(const FILTERSPEC& row, DWORD mode, bool forImport) {
  // Export skips the mode and QD tests, so in QD mode row 20 leaves the import list but stays in
  // the export list. Row 0 passes CanImport, as its entry is neither null nor RefuseImport, and so
  // heads the import list whenever the mode has 0x8000.
  if (!forImport) return row.CanExport();
  return row.IsAvailableFor(mode) && row.IsOffered() && row.CanImport();
}

std::string GraphicsFolder() { return Globals.GraphicsPath; }

}  // namespace

// Answers the first row open to the mode whose pattern equals the extension, ignoring case, or -1.
// CanImport is not asked: without 0x200000 in the mode, "*.eps" passes over rows 2 and 15 and
// finds row 16, whose entry shows the refusal message.
int CFileFilter::FindFilterForFile(const char* path) const {
  const std::string extension =
      std::string(GetFileExtension(path ? path : "", true)).substr(0, 255);
  const std::string wanted = Lower("*" + extension);
  for (int i = 0; i < kFilterRowCount; ++i) {
    const FILTERSPEC& row = *GetFilterSpec(i);
    if (!row.IsAvailableFor(modeWord) || !row.IsOffered()) continue;
    for (const std::string& piece : SplitFilterText(row.patterns, ';')) {
      if (Lower(piece) == wanted) {
        TraceMsg("Finding filter for '%s' -> %s", extension.c_str(), piece.c_str());
        return i;
      }
    }
  }
  return -1;
}

// Index 0 lets the extension decide, with row 1 as the fallback when no row matches; any other
// index comes back unchecked.
int CFileFilter::ResolveImporter(int index, const char* path) const {
  if (index != 0) return index;
  const int found = FindFilterForFile(path);
  return found < 0 ? 1 : found;
}

// Row 17 adds its list name and then " (*.dxf)|*.dxf|". The walk and the Listed test must stay the
// same as in the two ordinal methods, or a type picked in the dialog would lead to another row.
std::string CFileFilter::BuildFilterString(bool forImport) const {
  std::string list;
  for (int i = 0; i < kFilterRowCount; ++i) {
    const FILTERSPEC& row = *GetFilterSpec(i);
    if (!Listed(row, modeWord, forImport)) continue;
    list += row.ListName() + " (" + row.patterns + ")|" + row.patterns + "|";
  }
  return list;
}

// Ordinals count from 1 over listed rows only. For export, ordinal 1 is row 3 and ordinal 9 is row
// 13, since rows 11 and 12 have no exporter. An ordinal outside the list gives 0.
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

// Reverses FilterFromOrdinal for listed rows; an unlisted row gives 1, the first entry.
int CFileFilter::OrdinalFromFilter(int index, bool forImport) const {
  int n = 0;
  for (int i = 0; i < kFilterRowCount; ++i) {
    if (!Listed(*GetFilterSpec(i), modeWord, forImport)) continue;
    ++n;
    if (i == index) return n;
  }
  return 1;
}

// The result refers to the filterFolder member, so a later call changes the text a caller still
// holds.
const std::string& CFileFilter::GetFilterSettings(int index) {
  const FILTERSPEC* row = GetFilterSpec(index);
  if (!row || row->IsEnd()) row = GetFilterSpec(0);
  // This return comes before the profile is read, so the preview and option members keep their
  // values.
  if (row->flags & FS_GRAPHICSFOLDER) {
    filterFolder = GraphicsFolder();
    SetCurrentFolder(filterFolder.c_str());
    return filterFolder;
  }
  const std::string name = row->Name();
  TraceMsg("GetFilterSettings(%d) = %s", index, name.c_str());
  // The key is the full name, so rows with the same name id share one value: 31 with 32, and 27
  // with 28.
  const std::string value = GetAppProfileCString(kFiltersSection, name.c_str(), "");
  FilterSettingsFields fields;
  // These three start from the members, so a value the parse leaves alone is written back
  // unchanged.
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
  // There is no fall back to row 0 here: a bad index saves nothing and gives an empty string.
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
