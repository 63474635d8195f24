#include "text/fonts/FontManager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "services/settings/GlobalSettings.h"
#include "document/dbfile.h"
#include "core/files/DataFiles.h"
#include "core/files/FileHelpers.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "platform/files/PlatformFiles.h"
#include "platform/files/PrivateProfile.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

// Entry names of FONTS.KVZ.
constexpr std::size_t kArchiveNameBytes = 30;
// A numbered duplicate name stays below this length.
constexpr std::size_t kNumberedNameLimit = 39;

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool SameTextNoCase(const char* a, const char* b) { return Lower(a) == Lower(b); }

void SetText(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::snprintf(field, size, "%s", text.c_str());
}

std::int32_t Le32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

bool IsNativeFontName(const std::string& name) {
  return name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".fnt";
}

// An archive entry name that stays inside the font folder: no folder part,
// no "..", no drive, not empty.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name.find_first_of("/\\:") == std::string::npos &&
         name.find("..") == std::string::npos;
}

bool IsTrueTypeProxyName(const char* fileName) {
  return fileName[0] == '_' && std::strstr(fileName, ".ptt") != nullptr;
}

}  // namespace

CFontManager& CFontManager::Instance() {
  // Never destroyed: fonts in use may hold drawing objects until the end.
  static CFontManager* manager = new CFontManager();
  return *manager;
}

CFontManager::CFontManager(std::string dataFolder, std::string fontFolder)
    : dataFolder_(std::move(dataFolder)), fontFolder_(std::move(fontFolder)), cache_(*this) {}

std::string CFontManager::GetFontFolder() const {
  return fontFolder_.empty() ? Globals.FontsPath : fontFolder_;
}

std::string CFontManager::GetDataPath(const char* name) const {
  return dataFolder_.empty() ? GetDataFilePath(name) : JoinPath(dataFolder_.c_str(), name);
}

bool CFontManager::UnpackFontArchive() {
  const std::string folder = GetFontFolder();
  const std::string archive = JoinPath(folder.c_str(), "FONTS.KVZ");
  std::vector<std::uint8_t> bytes;
  if (ReadFileToByteArray(bytes, archive.c_str()) == 0) return false;
  const std::uint8_t* p = bytes.data();
  const std::uint8_t* end = p + bytes.size();
  if (end - p < 4) return false;
  const std::int32_t count = Le32(p);
  p += 4;
  for (std::int32_t i = 0; i < count; ++i) {
    if (static_cast<std::size_t>(end - p) < 4 + kArchiveNameBytes) {
      std::fprintf(stderr, "%s: entry %d is cut short\n", archive.c_str(), static_cast<int>(i));
      return false;
    }
    const std::int32_t size = Le32(p);
    const std::string name(reinterpret_cast<const char*>(p + 4),
                           strnlen(reinterpret_cast<const char*>(p + 4), kArchiveNameBytes));
    p += 4 + kArchiveNameBytes;
    if (size < 0 || static_cast<std::size_t>(size) > static_cast<std::size_t>(end - p)) {
      std::fprintf(stderr, "%s: entry \"%s\" is cut short\n", archive.c_str(), name.c_str());
      return false;
    }
    const std::string path = JoinPath(folder.c_str(), name.c_str());
    if (!IsPlainFileName(name)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), "refused: the name leaves the font folder");
      return false;
    }
    std::FILE* out = std::fopen(NativePath(path).c_str(), "wb");
    if (!out) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
      return false;
    }
    const bool written =
        std::fwrite(p, 1, static_cast<std::size_t>(size), out) == static_cast<std::size_t>(size);
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), std::strerror(errno));
      return false;
    }
    p += size;
  }
  std::error_code ec;
  std::filesystem::remove(NativePath(archive), ec);
  return true;
}

int CFontManager::ScanNativeFonts() {
  const std::string folder = GetFontFolder();
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder), ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && IsNativeFontName(name) && name[0] != '_')
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  std::vector<std::uint8_t> index;
  int added = 0;
  for (const std::string& name : names) {
    const std::string title = ReadRecordFileTitle(JoinPath(folder.c_str(), name.c_str()));
    if (title.empty()) continue;
    auto same = std::find_if(entries_.begin(), entries_.end(),
                             [&](const FONTDESC& d) { return title == d.DisplayName; });
    if (same != entries_.end()) {
      if (Lower(name).find(".fnt") == std::string::npos ||
          std::strstr(same->FileName, ".ptt") == nullptr)
        continue;
      SetText(same->DisplayName, sizeof same->DisplayName,
              std::string(same->DisplayName) + " (TT)");
    }
    FONTDESC desc;
    SetText(desc.DisplayName, sizeof desc.DisplayName, title);
    SetText(desc.FileName, sizeof desc.FileName, name);
    entries_.push_back(desc);
    index.insert(index.end(), desc.DisplayName, desc.DisplayName + sizeof desc.DisplayName);
    index.insert(index.end(), desc.FileName, desc.FileName + sizeof desc.FileName);
    ++added;
  }
  const std::string path = GetDataPath("FNTDSC.DAT");
  if (!PlatformWriteFileAtomically(NativePath(path), index.data(), index.size())) {
    TraceMsg("[@Fonts] cannot write %s", path.c_str());
    return 0;
  }
  return added;
}

bool CFontManager::LoadIndex() {
  std::vector<std::uint8_t> bytes;
  const std::string path = GetDataPath("FNTDSC.DAT");
  if (ReadFileToByteArray(bytes, path.c_str()) == 0) return false;
  // Only whole entries: anything else is another file or a damaged one.
  if (bytes.size() % FONTDESC::kSize != 0) return false;
  for (std::size_t at = 0; at < bytes.size(); at += FONTDESC::kSize) {
    FONTDESC desc;
    std::memcpy(desc.DisplayName, &bytes[at], sizeof desc.DisplayName);
    std::memcpy(desc.FileName, &bytes[at + sizeof desc.DisplayName], sizeof desc.FileName);
    desc.DisplayName[sizeof desc.DisplayName - 1] = 0;
    desc.FileName[sizeof desc.FileName - 1] = 0;
    const std::string base = desc.DisplayName;
    std::string name = base;
    auto taken = [&](const std::string& n) {
      return std::any_of(entries_.begin(), entries_.end(),
                         [&](const FONTDESC& d) { return n == d.DisplayName; });
    };
    for (int number = 2; taken(name); ++number) {
      const std::string numbered = base + " #" + std::to_string(number);
      // A name that would grow too long stays a duplicate.
      if (numbered.size() >= kNumberedNameLimit) break;
      name = numbered;
    }
    SetText(desc.DisplayName, sizeof desc.DisplayName, name);
    entries_.push_back(desc);
  }
  return true;
}

void CFontManager::AppendTrueTypeEntries() {
  for (std::size_t i = 0; i < trueTypes_.Count(); ++i) {
    FONTDESC desc;
    std::memcpy(desc.DisplayName, trueTypes_[i].DisplayName, sizeof desc.DisplayName);
    std::memcpy(desc.FileName, trueTypes_[i].FileName, sizeof desc.FileName);
    entries_.push_back(desc);
  }
}

int CFontManager::Reload(int flags) {
  flags |= kRebuildIndex | kRescanTrueType | kRefreshLists;
  if (!loaded_) {
    flags |= kReadCaches;
    loaded_ = true;
  }
  const std::string folder = GetFontFolder();
  bool hasNativeFonts = false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder), ec)) {
    if (IsNativeFontName(entry.path().filename().string())) {
      hasNativeFonts = true;
      break;
    }
  }
  if (!hasNativeFonts) UnpackFontArchive();

  const bool readCaches = (flags & kReadCaches) != 0;
  if (readCaches) {
    const std::string snapshots = JoinPath(folder.c_str(), "FNS.DAT");
    snapshots_.SetFileName(snapshots.c_str());
    snapshots_.Load();
  }
  LoadRecentFonts();
  const std::string proxies = GetDataPath("PTT.DAT");
  trueTypes_.SetFileName(proxies.c_str());
  bool proxiesKnown = readCaches && trueTypes_.Load() && trueTypes_.Count() > 0;
  entries_.clear();
  if (readCaches && !Globals.RebuildFontIndexOnStartup) flags &= ~kRebuildIndex;
  if (!readCaches || Globals.ScanTrueTypesOnStartup) {
    trueTypes_.EnumerateFonts();
    proxiesKnown = true;
  }
  if (!proxiesKnown) trueTypes_.EnumerateFonts();
  AppendTrueTypeEntries();

  if (!FileExists(GetDataPath("FNTDSC.DAT").c_str()) || (flags & kRebuildIndex) || !LoadIndex())
    ScanNativeFonts();
  return static_cast<int>(entries_.size());
}

bool CFontManager::EnsureListLoaded() {
  if (loaded_) return false;
  Reload(kReadCaches);
  return true;
}

const FONTDESC* CFontManager::FindEntry(const char* displayName, const char* fileName) {
  EnsureListLoaded();
  for (const FONTDESC& d : entries_) {
    if (displayName && std::strcmp(d.DisplayName, displayName) == 0) return &d;
    if (fileName && SameTextNoCase(d.FileName, fileName)) return &d;
  }
  return nullptr;
}

const char* CFontManager::GetFileName(const char* displayName) {
  const FONTDESC* d = displayName ? FindEntry(displayName, nullptr) : nullptr;
  return d ? d->FileName : nullptr;
}

const FONTDESC* CFontManager::FindByFileName(const char* path) {
  if (!path) return nullptr;
  EnsureListLoaded();
  const std::string file = GetFileNameFromPath(path);
  for (const FONTDESC& d : entries_)
    if (SameTextNoCase(d.FileName, file.c_str())) return &d;
  return nullptr;
}

std::unique_ptr<CTrueTypeFont> CFontManager::GetTrueTypeFont(const char* path) {
  if (!path) return nullptr;
  EnsureListLoaded();
  const std::string file = GetFileNameFromPath(path);
  const CPTT* proxy = trueTypes_.FindByFileName(file.c_str());
  if (!proxy) return nullptr;
  return std::make_unique<CTrueTypeFont>(*proxy);
}

const FONTDESC* CFontManager::GetNextEntry(const FONTDESC* entry) {
  if (entries_.empty()) return nullptr;
  if (!entry) return &entries_.front();
  const std::size_t next = static_cast<std::size_t>(entry - entries_.data()) + 1;
  return next < entries_.size() ? &entries_[next] : nullptr;
}

const FONTDESC* CFontManager::GetNextInCategory(const FONTDESC* entry, const char* category) {
  EnsureListLoaded();
  const bool all = !category || !*category || std::strcmp(category, "(All Fonts)") == 0;
  const bool trueType = category && std::strcmp(category, "(TrueType)") == 0;
  for (const FONTDESC* d = GetNextEntry(entry); d; d = GetNextEntry(d)) {
    if (all || IsInCategory(d->FileName, category) ||
        (trueType && IsTrueTypeProxyName(d->FileName)))
      return d;
  }
  return nullptr;
}

bool CFontManager::IsInCategory(const char* fileName, const char* category) {
  if (!fileName || !category) return false;
  const std::string section = std::string("FontCat-") + category;
  const std::string file = GetDataPath("FONTCAT.INI");
  return GetPrivateProfileInt(section.c_str(), fileName, 0, file.c_str()) != 0;
}

void CFontManager::AddRecentFont(const char* fileName) {
  const FONTDESC* d = FindByFileName(fileName);
  if (!d) return;
  const std::string name = std::string(d->DisplayName).substr(0, 99);
  std::erase(recent_, name);
  recent_.push_back(name);
  while (recent_.size() > kRecentFonts) recent_.erase(recent_.begin());
  SaveRecentFonts();
}

void CFontManager::LoadRecentFonts() {
  const std::string path = GetDataPath("MRUFONTS.DAT");
  recentFile_.SetFileName(path.c_str());
  recentFile_.SetSaveWhenEmpty(true);
  recentFile_.SetStrictLoad(true);
  if (!recentFile_.Load()) {
    // A missing file keeps the list of this run; a foreign one empties it.
    if (!FileExists(path.c_str())) return;
  }
  recent_.clear();
  for (std::size_t i = 0; i < recentFile_.Count(); ++i) recent_.push_back(recentFile_[i].Name);
}

void CFontManager::SaveRecentFonts() {
  recentFile_.SetFileName(GetDataPath("MRUFONTS.DAT").c_str());
  recentFile_.SetSaveWhenEmpty(true);
  recentFile_.Clear();
  for (const std::string& name : recent_) {
    MRUFONT record;
    std::memcpy(record.Name, name.data(), std::min(name.size(), MRUFONT::kSize - 1));
    recentFile_.Add(record);
  }
  if (!recentFile_.Save()) TraceMsg("[@Fonts] cannot write %s", recentFile_.FileName().c_str());
}

bool CFontManager::ForgetSnapshot(const char* fileName) {
  if (!fileName) return false;
  return snapshots_.Remove(GetFileNameFromPath(fileName));
}
