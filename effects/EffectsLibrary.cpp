#include "effects/EffectsLibrary.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/FileFormatError.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/Archive.h"

namespace {

constexpr const char* kFileName = "EFFECTS.DAT";
constexpr const char* kBackupSuffix = ".BAK";
constexpr const char* kDefaultName = "NEFFECTS.DAT";
constexpr const char* kOutdatedText =
    "The existing effects library is an older and \nincompatible version and cannot be loaded.";
constexpr const char* kInstalledText = "An updated default effects library has been installed.";

// The category text of a graphic, up to its terminator or its end.
std::string CategoryOf(const CGraphic& graphic) {
  return std::string(graphic.EffectsCategory,
                     strnlen(graphic.EffectsCategory, sizeof graphic.EffectsCategory));
}

void SetCategory(CGraphic& graphic, const char* text) {
  std::memset(graphic.EffectsCategory, 0, sizeof graphic.EffectsCategory);
  if (text)
    std::memcpy(graphic.EffectsCategory, text,
                std::min(std::strlen(text), sizeof graphic.EffectsCategory - 1));
}

}  // namespace

CEffectsLibrary::CEffectsLibrary(std::string path) : path_(std::move(path)) {}

CEffectsLibrary::~CEffectsLibrary() { Clear(); }

std::string CEffectsLibrary::GetPath() const {
  return path_.empty() ? std::string(GetDataFilePath(kFileName)) : path_;
}

std::string CEffectsLibrary::GetBackupPath() const { return GetPath() + kBackupSuffix; }

std::string CEffectsLibrary::GetDefaultPath() const {
  return (std::filesystem::path(GetPath()).parent_path() / kDefaultName).string();
}

CGraphic* CEffectsLibrary::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return entries_[static_cast<std::size_t>(index)];
}

std::vector<std::string> CEffectsLibrary::GetCategories() const {
  std::vector<std::string> categories;
  for (const CGraphic* entry : entries_) {
    std::string category = CategoryOf(*entry);
    if (std::find(categories.begin(), categories.end(), category) == categories.end())
      categories.push_back(std::move(category));
  }
  return categories;
}

void CEffectsLibrary::FreeEntry(CGraphic* entry) {
  if (!entry) return;
  entry->Delete();
  delete entry;
}

void CEffectsLibrary::Clear() {
  for (CGraphic* entry : entries_) FreeEntry(entry);
  entries_.clear();
}

bool CEffectsLibrary::ReadEntries(const std::string& path, int& loaded) {
  CArchive ar(path, CArchive::load);
  DWORD version = 0;
  ar >> version;
  if (version <= kEffectsLibraryLastOutdatedVersion) return false;
  DWORD count = 0;
  ar >> count;
  // Each record takes more than one byte: a count above what is left
  // cannot be whole, and the entries that are whole are kept.
  if (count > ar.BytesLeft())
    TraceMsg("%s: %u entries announced, the file holds at most %zu", path.c_str(),
             static_cast<unsigned>(count), ar.BytesLeft());
  for (DWORD i = 0; i < count; ++i) {
    auto* entry = new CGraphic;
    try {
      entry->Serialize7(ar, true);
    } catch (...) {
      FreeEntry(entry);
      throw;
    }
    TraceMsg("Effect '%s' loaded", entry->Name);
    entries_.push_back(entry);
    ++loaded;
  }
  return true;
}

int CEffectsLibrary::Load() {
  Clear();
  const std::string path = GetPath();
  bool installed = false;
  int loaded = 0;
  for (;;) {
    if (!FileExists(path.c_str())) return loaded;
    try {
      if (ReadEntries(path, loaded)) return loaded;
    } catch (const CArchiveException& e) {
      // A file that cannot be opened answers 0 like a missing one; a damaged
      // one keeps the entries read before the damage, and stays as it is.
      if (e.m_cause != CArchiveException::genericException || loaded > 0)
        TraceMsg("%s is damaged; %d entries read before it: %s", path.c_str(), loaded, e.what());
      return loaded;
    } catch (const CFileFormatError& e) {
      TraceMsg("%s is damaged; %d entries read before it: %s", path.c_str(), loaded, e.what());
      return loaded;
    }
    AppMessageBox(kOutdatedText, nullptr, MB_OK | MB_ICONINFORMATION);
    // An installed default that is outdated itself stays where it is: the
    // backup keeps the user's own file.
    if (installed) return loaded;
    // The outdated file becomes the backup in one step: when that fails,
    // the library file stays as it was and no default is installed.
    if (!MoveFileTo(path.c_str(), GetBackupPath().c_str(), true)) {
      TraceMsg("%s could not be kept as %s", path.c_str(), GetBackupPath().c_str());
      return loaded;
    }
    const std::string fallback = GetDefaultPath();
    if (installed || !FileExists(fallback.c_str())) return loaded;
    if (!MoveFileTo(fallback.c_str(), path.c_str(), false)) return loaded;
    installed = true;
    AppMessageBox(kInstalledText, nullptr, MB_OK | MB_ICONINFORMATION);
  }
}

int CEffectsLibrary::Save() {
  const std::string path = GetPath();
  const CGraphic* current = nullptr;
  try {
    CArchive ar(path, CArchive::store);
    ar << static_cast<DWORD>(kEffectsLibraryVersion) << static_cast<DWORD>(entries_.size());
    for (CGraphic* entry : entries_) {
      current = entry;
      entry->Serialize7(ar, true);
      TraceMsg("[%p] Effect '%s' written", static_cast<const void*>(entry), entry->Name);
    }
    current = nullptr;
    ar.Close();
  } catch (const CFileFormatError& e) {
    // The archive was not closed: its temporary file goes, the old library
    // file stays.
    const std::string text =
        FormatTemp("The effect '%s' cannot be saved in the effects library: %s",
                   current ? current->Name : "", e.what());
    TraceMsg("%s", text.c_str());
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  } catch (const CArchiveException& e) {
    TraceMsg("%s could not be written: %s", path.c_str(), e.what());
    ShowFileWriteError(path.c_str(), 0, MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  return GetCount();
}

CGraphic* CEffectsLibrary::CopyEntry(const CGraphic& graphic) {
  auto* copy = new CGraphic;
  if (!CGraphic::CloneInto(graphic, *copy, 0)) {
    FreeEntry(copy);
    return nullptr;
  }
  copy->RegenerateSoftShadow();
  return copy;
}

void CEffectsLibrary::Add(const CGraphic& graphic) { Insert(graphic, -1); }

void CEffectsLibrary::Insert(const CGraphic& graphic, int index) {
  CGraphic* copy = CopyEntry(graphic);
  if (!copy) return;
  // After the entry at the index: a negative index is the front.
  const std::size_t at =
      index < 0 ? 0 : std::min(entries_.size(), static_cast<std::size_t>(index) + 1);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), copy);
}

void CEffectsLibrary::Replace(int index, const CGraphic& graphic) {
  CGraphic* old = GetAt(index);
  if (!old) return;
  CGraphic* copy = CopyEntry(graphic);
  if (!copy) return;
  const std::string name = CBaseGraphic::GetNameString(old);
  const std::string category = CategoryOf(*old);
  FreeEntry(old);
  copy->SetName(name.c_str());
  SetCategory(*copy, category.c_str());
  entries_[static_cast<std::size_t>(index)] = copy;
}

int CEffectsLibrary::RenameCategory(const char* oldCategory, const char* newCategory) {
  const std::string old = oldCategory ? oldCategory : "";
  for (CGraphic* entry : entries_)
    if (CategoryOf(*entry) == old) SetCategory(*entry, newCategory);
  return GetCount();
}

void CEffectsLibrary::SortByCategory(const std::vector<std::string>& categories) {
  const auto position = [&](const CGraphic* entry) {
    const std::string category = CategoryOf(*entry);
    const auto found = std::find(categories.begin(), categories.end(), category);
    return found == categories.end() ? -1 : static_cast<int>(found - categories.begin());
  };
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&](const CGraphic* a, const CGraphic* b) { return position(a) < position(b); });
}

CEffectsLibrary& GetEffectsLibrary() {
  static CEffectsLibrary library;
  static const bool loaded = (library.Load(), true);
  (void)loaded;
  return library;
}
