#include "ui/browsers/BrowserFileType.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "bitmaps/ThumbnailCache.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "graphics/host/UserInterrupt.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"

namespace {

namespace fs = std::filesystem;

bool g_scanCancelled = false;

struct FileKind {
  const char* found;
  const char* handedOn;
  int type;
};
constexpr FileKind kFileKinds[] = {
    {".LGO", ".LGO", 1}, {".LYT", ".LSS", 4},   {".LM", ".LM", 6},   {".EPS", ".EPS", 2},
    {".JPG", ".JPG", 5}, {".JPEG", ".JPEG", 3}, {".BMP", ".BMP", 5}, {".PCX", ".PCX", 5},
    {".TGA", ".TGA", 5}, {".PSD", ".PSD", 5},   {".TIF", ".TIF", 5},
};

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The folder's entries in the order the file system gives them; none for a
// folder that cannot be read.
std::vector<fs::directory_entry> Entries(const std::string& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code ec;
  fs::directory_iterator it(NativePath(folder), ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) entries.push_back(*it);
  return entries;
}

bool EscapeWaiting() { return CheckUserInterrupt(VK_ESCAPE, PM_NOREMOVE, WM_KEYDOWN, false); }

}  // namespace

CBrowserFileType::CBrowserFileType() { theThumbnailCache.Open(); }

CBrowserFileType::~CBrowserFileType() {
  StopScan();
  RemoveAll();
  theThumbnailCache.Close();
}

UINT CBrowserFileType::AddFileMessage() {
  static const UINT message = RegisterWindowMessage(kBrowserAddFileMessageName);
  return message;
}

void CBrowserFileType::StopScan() { g_scanCancelled = true; }

int CBrowserFileType::TypeOfFile(const std::string& name, const char** handedOn) {
  const std::string upper = Upper(name);
  for (const FileKind& kind : kFileKinds) {
    const std::size_t n = std::char_traits<char>::length(kind.found);
    if (upper.size() > n && upper.compare(upper.size() - n, n, kind.found) == 0) {
      if (handedOn) *handedOn = kind.handedOn;
      return kind.type;
    }
  }
  if (handedOn) *handedOn = nullptr;
  return 0;
}

CBrowserFileThumbnailData* CBrowserFileType::GetItem(int index) const {
  if (index < 0 || index >= static_cast<int>(items_.size())) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

CBrowserFileThumbnailData* CBrowserFileType::Loaded(int index) {
  CBrowserFileThumbnailData* item = GetItem(index);
  if (item && !item->IsLoaded()) item->Load();
  return item;
}

HBITMAP CBrowserFileType::GetThumbnailBitmap(HDC dc, int index) {
  CBrowserFileThumbnailData* item = Loaded(index);
  return item ? item->GetBitmap(dc) : nullptr;
}

int CBrowserFileType::SetThumbnailSize(int size) {
  thumbnailSize_ = size;
  for (const auto& item : items_) {
    item->SetThumbnailSize(size);
    item->Unload();
  }
  return GetCount();
}

void CBrowserFileType::DrawThumbnail(int index, HDC dc, int x, int y) {
  if (CBrowserFileThumbnailData* item = Loaded(index)) item->Draw(dc, x, y);
}

void CBrowserFileType::DrawThumbnailScaled(int index, HDC dc, int x, int y, int w, int h) {
  if (CBrowserFileThumbnailData* item = Loaded(index)) item->DrawScaled(dc, x, y, w, h);
}

void CBrowserFileType::RemoveAll() { items_.clear(); }

std::string CBrowserFileType::GetItemPath(int index) const {
  CBrowserFileThumbnailData* item = GetItem(index);
  return item ? item->GetPath() : std::string();
}

int CBrowserFileType::AddItem(std::unique_ptr<CBrowserFileThumbnailData> item) {
  if (item) items_.push_back(std::move(item));
  return 0;
}

int CBrowserFileType::ScanFolder(const std::string& folder, bool recurse, HWND window) {
  theThumbnailCache.Open();
  RemoveAll();
  g_scanCancelled = false;
  Scan(folder, recurse, window, 0);
  if (window) SendMessage(window, AddFileMessage(), 0, 0);
  return -1;
}

int CBrowserFileType::Scan(const std::string& folder, bool recurse, HWND window, int depth) {
  if (g_scanCancelled) return 0;
  int count = 0;
  const std::vector<fs::directory_entry> entries = Entries(folder);
  if (recurse) {
    for (const fs::directory_entry& entry : entries) {
      if (EscapeWaiting()) g_scanCancelled = true;
      if (g_scanCancelled) return count;
      std::error_code ec;
      if (!entry.is_directory(ec)) continue;
      count += Scan(JoinPath(folder.c_str(), entry.path().filename().string().c_str()), recurse,
                    window, depth + 1);
    }
  }
  for (const fs::directory_entry& entry : entries) {
    if (EscapeWaiting()) g_scanCancelled = true;
    if (g_scanCancelled) return count;
    std::error_code ec;
    if (entry.is_directory(ec)) continue;
    const std::string name = entry.path().filename().string();
    const char* handedOn = nullptr;
    const int type = TypeOfFile(name, &handedOn);
    if (type == 0) continue;
    const std::string path = JoinPath(folder.c_str(), name.c_str());
    TraceMsg("(sending) Adding file: type %d, file %s", type, path.c_str());
    // The path goes out in a buffer of 260 characters, as receivers expect.
    char buffer[260] = {};
    // Only a changed extension is written: the found one keeps its letter
    // case, which names the file on disk.
    const bool same = HasFileExtension(path.c_str(), handedOn);
    std::snprintf(buffer, sizeof buffer, "%s",
                  same ? path.c_str() : ChangeFileExtension(path.c_str(), handedOn));
    if (window)
      SendMessage(window, AddFileMessage(), static_cast<WPARAM>(type),
                  reinterpret_cast<LPARAM>(buffer));
    ++count;
  }
  return count;
}

int CBrowserFileType::CollectFiles(const std::string& folder, bool recurse,
                                   std::vector<std::string>& paths) {
  g_scanCancelled = false;
  RemoveAll();
  return Collect(folder, recurse, paths);
}

int CBrowserFileType::Collect(const std::string& folder, bool recurse,
                              std::vector<std::string>& paths) {
  int count = 0;
  const std::vector<fs::directory_entry> entries = Entries(folder);
  if (recurse) {
    for (const fs::directory_entry& entry : entries) {
      if (EscapeWaiting()) g_scanCancelled = true;
      if (g_scanCancelled) return count;
      std::error_code ec;
      if (entry.is_directory(ec))
        count += Collect(JoinPath(folder.c_str(), entry.path().filename().string().c_str()),
                         recurse, paths);
    }
  }
  for (const fs::directory_entry& entry : entries) {
    if (EscapeWaiting()) g_scanCancelled = true;
    if (g_scanCancelled) return count;
    std::error_code ec;
    if (entry.is_directory(ec)) continue;
    paths.emplace_back(JoinPath(folder.c_str(), entry.path().filename().string().c_str()));
    TraceMsg("Adding file: file %s", paths.back().c_str());
    ++count;
  }
  return count;
}
