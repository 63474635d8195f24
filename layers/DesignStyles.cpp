/*
 * Loads, edits and saves one shared list of styles. Loading parses the file into a separate vector
 * and swaps it in at the end, so a failed read leaves the list alone. The editing functions change
 * the list by index and, when asked, write the whole file again. Lookups hand out pointers into
 * the vector, so a pointer must not be kept across a load, an append or a removal.
 */
#include "layers/DesignStyles.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "core/files/BinFile.h"
#include "core/files/DataFiles.h"
#include "core/files/FileFormatError.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/files/PlatformFiles.h"
#include "platform/windows/MessageQueue.h"

namespace {

constexpr WORD kStyleFileVersion = 1;

std::string PathOr(const std::string& path) { return path.empty() ? GetDesignStylesPath() : path; }

}  // namespace

std::vector<CDesignStyle>& GetDesignStyles() {
  static std::vector<CDesignStyle> styles;
  return styles;
}

std::string GetDesignStylesPath() { return GetDataFilePath("dstyles.dat"); }

void ReadDesignStyleFile(const std::string& path, std::vector<CDesignStyle>& out) {
  std::unique_ptr<CBinFile> file = CBinFile::Open(path, 0);
  if (!file) throw CFileFormatError(path + ": the style list cannot be opened");
  std::vector<CDesignStyle> read;
  const WORD version = file->ReadU16();
  // Version 0 skips the parse, and the swap below then empties out.
  if (version != 0) {
    const DWORD count = file->ReadU32();
    // The count may include unnamed styles that have no record, so it
    // bounds the records from above and is never used to reserve.
    const std::int64_t records =
        file->Remaining() / static_cast<std::int64_t>(CDesignStyle::kRecordSize);
    // A count of 5 with 3 records passes, a count of 2 with 3 records throws. The division rounds
    // down, so a record cut short is not counted here and is left for ReadRecord to meet.
    if (static_cast<std::int64_t>(count) < records)
      throw CFileFormatError(path + ": the style list holds " + std::to_string(records) +
                             " records, more than its count of " + std::to_string(count));
    while (file->Remaining() > 0) {
      CDesignStyle style(nullptr, true);
      style.ReadRecord(*file);
      if (style.Name[0]) read.push_back(style);
    }
  }
  out.swap(read);
}

bool WriteDesignStyleFile(const std::string& path, const std::vector<CDesignStyle>& styles) {
  const std::string temporary = path + ".tmp";
  {
    std::unique_ptr<CBinFile> file = CBinFile::Open(temporary, CBinFile::kOpenCreate);
    if (!file) return false;
    // The count stands before the records in the file, so the named styles are counted in a pass
    // of their own.
    DWORD named = 0;
    for (const CDesignStyle& style : styles)
      if (style.Name[0]) ++named;
    bool ok = file->WriteU16(kStyleFileVersion) && file->WriteU32(named);
    for (const CDesignStyle& style : styles)
      if (style.Name[0]) ok = ok && style.WriteRecord(*file);
    // Close stands first in the expression so that it runs even after a failed write; the file has
    // to be closed before it is removed or renamed.
    ok = CBinFile::Close(file) == 1 && ok;
    if (!ok) {
      std::error_code ec;
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // The sync comes before the replacement, so that the old file is given up only once the new data
  // has been written out.
  if (!PlatformSyncFile(temporary) || !PlatformReplaceFile(temporary, path)) {
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

bool LoadStyles(const std::string& path, std::string* error) {
  try {
    ReadDesignStyleFile(PathOr(path), GetDesignStyles());
  } catch (const CFileFormatError& e) {
    if (error) *error = e.what();
    return false;
  }
  return true;
}

bool SaveStyles(const std::string& path) {
  return WriteDesignStyleFile(PathOr(path), GetDesignStyles());
}

// With duplicate names the first one is found.
int FindStyle(const char* name) {
  if (!name) return -1;
  const std::vector<CDesignStyle>& styles = GetDesignStyles();
  for (std::size_t i = 0; i < styles.size(); ++i)
    if (std::strcmp(styles[i].Name, name) == 0) return static_cast<int>(i);
  return -1;
}

CDesignStyle* GetStyleByName(const char* name) {
  const int index = FindStyle(name);
  return index < 0 ? nullptr : &GetDesignStyles()[static_cast<std::size_t>(index)];
}

void ReplaceStyle(int index, const CDesignStyle& style, bool save) {
  std::vector<CDesignStyle>& styles = GetDesignStyles();
  if (index < 0 || index >= static_cast<int>(styles.size())) return;
  styles[static_cast<std::size_t>(index)] = style;
  if (save) SaveStyles();
}

void AppendStyle(const CDesignStyle& style, bool save) {
  GetDesignStyles().push_back(style);
  if (save) SaveStyles();
}

// Later styles move down by one: after removing index 1, the style at 2 is found at 1.
void RemoveStyle(int index, bool save) {
  std::vector<CDesignStyle>& styles = GetDesignStyles();
  if (index < 0 || index >= static_cast<int>(styles.size())) return;
  styles.erase(styles.begin() + index);
  if (save) SaveStyles();
}

// The answer is the combo box's own index, not that of the list. Without a match it stays -1,
// which CB_SETCURSEL takes as no selection.
int FillStyleCombo(HWND combo, const char* select) {
  if (!combo) return -1;
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  int selected = -1;
  for (const CDesignStyle& style : GetDesignStyles()) {
    const int at = static_cast<int>(
        ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(style.Name)));
    if (select && std::strcmp(style.Name, select) == 0) selected = at;
  }
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  return selected;
}
