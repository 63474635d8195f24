/*
 * Builds the in-memory list of tile pictures from the library folder and answers lookups by name
 * and category from it. A scan walks the folders, makes one entry per picture, sorts by category,
 * brings the small copies up to date and then rebuilds the filtered list and the categories.
 * Lookups start that scan themselves when the library is not loaded. The entries own the pictures
 * while the filtered list holds bare pointers to them, so a change of the entries has to be
 * followed by a rebuild of the filter. The path helpers map folder and file names to places in the
 * library and its cache.
 */
#include "bitmaps/imagefills/ImageFillLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "bitmaps/imagefills/TiledImage.h"
#include "core/StringHelpers.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/DialogControls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/AppProfile.h"
#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

// The folder's parts, "\" taken as a separator too; false for a part that
// is "." or "..", an absolute folder or a NUL.
bool SplitFolder(const std::string& folder, std::vector<std::string>& parts) {
  if (folder.find('\0') != std::string::npos) return false;
  if (!folder.empty() && (folder[0] == '/' || folder[0] == '\\')) return false;
  if (folder.size() > 1 && folder[1] == ':') return false;  // a drive letter
  std::string part;
  // The loop runs one step past the last character so that the final part is closed as well. Empty
  // parts are dropped: "Stone\\Old/" with a doubled separator gives "Stone" and "Old".
  for (std::size_t i = 0; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/' || folder[i] == '\\') {
      if (part == "." || part == "..") return false;
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += folder[i];
    }
  }
  return true;
}

std::string ReplaceBackslashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

constexpr int kTraceTagTiles = 14;  // "TIL"

}  // namespace

// The hook lives in a function-local static and is empty until one is set, so callers test it
// before the call.
std::function<void(const std::string&)>& CImageFillLibrary::RescanHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

std::string GetImageFillRoot() {
  const std::string path = Globals.ImageFillsPath;
  // An empty setting is answered as it is and not turned into the data folder.
  if (path.empty() || fs::path(path).is_absolute()) return path;
  return GetDataFilePath(path.c_str());
}

std::string GetImageFillFilePath(const std::string& fileName, const std::string& folder) {
  fs::path path(GetImageFillRoot());
  std::vector<std::string> parts;
  // Splitting first makes "Stone\Old" two folders even where the file system treats only "/" as a
  // separator.
  SplitFolder(folder, parts);
  for (const std::string& part : parts) path /= part;
  if (!fileName.empty()) path /= fileName;
  return path.string();
}

std::string GetImageFillWorkingPath(const std::string& fullsizePath) {
  // The picture's own extension is kept, "Brick.jpg" becoming "Brick.jpg.png", so that "Brick.jpg"
  // and "Brick.bmp" do not share one working image.
  return (fs::path(GetImageFillRoot()) / "Working" /
          (fs::path(fullsizePath).filename().string() + ".png"))
      .string();
}

bool IsPlainImageFillName(const std::string& fileName, const std::string& folder) {
  std::vector<std::string> parts;
  if (!SplitFolder(folder, parts)) return false;
  // The length 3 is given because the set holds a NUL, at which a plain C string would end.
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return false;
  parts.push_back(fileName);
  // The path grows by one part per step and each prefix is looked at, so a link in the middle is
  // found too. symlink_status reports the link itself, where status would follow it. The root is
  // not tested, so it may be a link.
  fs::path path(GetImageFillRoot());
  for (const std::string& part : parts) {
    path /= part;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) break;  // nothing further exists
    if (fs::is_symlink(status)) return false;
  }
  return true;
}

// ---- The library object.

CImageFillLibrary theImageFillLibrary;

// Both are defined here, where CTiledImage is complete; the header only declares it, and the
// unique_ptr members need the full type to delete their entries.
CImageFillLibrary::CImageFillLibrary() = default;
CImageFillLibrary::~CImageFillLibrary() = default;

bool CImageFillLibrary::IsImageFileType(const std::string& fileName) {
  const std::string ext = fs::path(fileName).extension().string();
  // The extension includes its dot and has to match whole, so "a.JPG" is taken and "a.jpeg" is
  // not.
  for (const char* taken : {".tif", ".jpg", ".png", ".bmp"})
    if (EqualsNoCase(ext, taken)) return true;
  return false;
}

void CImageFillLibrary::SortEntries() {
  // Only the category is compared, with regard to letter case, and std::sort is not stable: the
  // order inside one category is unspecified. Scan relies on equal categories lying side by side.
  std::sort(entries_.begin(), entries_.end(),
            [](const std::unique_ptr<CTiledImage>& a, const std::unique_ptr<CTiledImage>& b) {
              return a->GetCategory() < b->GetCategory();
            });
}

// Walks the folder depth first and appends to the entries unsorted. The count rises by one for
// each subfolder met, not for each picture, and the sum is handed back through the recursion.
int CImageFillLibrary::ScanFolder(const std::string& folder, int count,
                                  std::set<std::string>& seen) {
  // A folder reached twice (through a link, or a link chain that leads
  // back) is scanned once.
  std::error_code error;
  const std::string canonical = fs::weakly_canonical(folder, error).string();
  if (!seen.insert(error ? folder : canonical).second) return count;
  // The time is taken before the folder is listed, so a file added during the listing still shows
  // as a change in FoldersChanged.
  folderTimes_[folder] = fs::last_write_time(folder, error);
  // The listing is completed first, so no directory handle stays open while subfolders are
  // scanned.
  std::vector<fs::directory_entry> items;
  for (const fs::directory_entry& item : fs::directory_iterator(folder, error))
    items.push_back(item);
  for (const fs::directory_entry& item : items) {
    const std::string name = item.path().filename().string();
    std::error_code itemError;
    if (item.is_directory(itemError)) {
      // These names are used for folders of generated copies, which would otherwise enter the
      // library as pictures of their own.
      if (name == "Thumbs" || name == "Working") continue;
      count = ScanFolder(item.path().string(), count + 1, seen);
      continue;
    }
    if (!item.is_regular_file(itemError) || !IsImageFileType(name)) continue;
    DebugTrace(kTraceTagTiles, "Adding image at %s", item.path().string().c_str());
    const auto size = static_cast<std::uint32_t>(item.file_size(itemError));
    entries_.push_back(std::make_unique<CTiledImage>(item.path().string(), static_cast<int>(size)));
  }
  return count;
}

int CImageFillLibrary::Scan(const std::string& folder, int count, HWND listBox, bool showProgress) {
  const bool whole = folder == ".";
  std::error_code error;
  fs::create_directory(GetImageFillRoot(), error);
  CreateLibraryFolders(whole ? std::string() : folder);
  DebugTrace(kTraceTagTiles, "Load(%s, found %d)", folder.c_str(), count);
  // Read before the rebuild and handed to SetCurrentCategory at the end, which stores it again and
  // filters by it.
  const std::string current = AppGetProfileString("Settings", "CurrentTICategory", "\".\"");
  const std::string scanned = whole ? GetImageFillRoot() : GetLibraryPath(folder);
  if (whole) {
    // Embedded entries are moved over with their addresses unchanged; the others are destroyed
    // when the old vector is replaced. The filtered list has to be emptied with them, as it points
    // at the destroyed ones.
    std::vector<std::unique_ptr<CTiledImage>> kept;
    for (std::unique_ptr<CTiledImage>& entry : entries_)
      if (entry->IsEmbedded()) kept.push_back(std::move(entry));
    entries_ = std::move(kept);
    filtered_.clear();
    folderTimes_.clear();
    if (listBox) SendMessage(listBox, LB_RESETCONTENT, 0, 0);
  } else {
    // The entries of the folder scanned again are made anew.
    const std::string prefix = fs::path(scanned).lexically_normal().string();
    entries_.erase(
        std::remove_if(
            entries_.begin(), entries_.end(),
            [&](const std::unique_ptr<CTiledImage>& e) {
              return !e->IsEmbedded() &&
                     fs::path(e->GetSourcePath()).parent_path().lexically_normal().string() ==
                         prefix;
            }),
        entries_.end());
    filtered_.clear();
  }
  std::set<std::string> seen;
  count = ScanFolder(scanned, count, seen);
  SortEntries();
  if (whole) {
    HWND dialog = nullptr;
    std::string previous;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      CTiledImage& entry = *entries_[i];
      // Comparing with the previous entry is enough to list a category once, because the entries
      // were sorted just before.
      if (listBox && entry.GetCategory() != previous) {
        SendMessage(listBox, LB_ADDSTRING, 0,
                    reinterpret_cast<LPARAM>(entry.GetCategory().c_str()));
        UpdateWindow(listBox);
      }
      previous = entry.GetCategory();
      // The dialog appears only at the first entry on disk whose thumbnail is out of date, so a
      // scan with nothing to make shows none. Its range is the count of all entries, matching the
      // index passed below.
      if (!dialog && showProgress && !entry.IsEmbedded() && !entry.IsThumbUpToDate())
        dialog = CreateProcessDialog(nullptr, "Processing Image Fill Library",
                                     "Creating Working Images and Thumbnails",
                                     static_cast<int>(entries_.size()));
      DebugTrace(kTraceTagTiles, "Create small images: %s", entry.GetSourcePath().c_str());
      entry.CreateSmallImages(dialog, static_cast<int>(i), false);
      // Cancelling ends only the making of small copies. The entries are complete by then, so the
      // library still counts as loaded.
      if (dialog && ProcessDialogIsCancelled()) break;
    }
    if (dialog) CloseProcessDialog(dialog);
    loaded_ = true;
    // Remembered so that FindEntry notices when the setting names another root.
    loadedRoot_ = GetImageFillRoot();
    SetCurrentCategory(current);
    RebuildCategories();
  } else {
    RebuildFilteredList();
  }
  return static_cast<int>(entries_.size());
}

// May scan the whole library, which destroys every entry that is not embedded; a CTiledImage
// pointer from an earlier call must not be used after this one.
CTiledImage* CImageFillLibrary::FindEntry(const std::string& fileName, const std::string& folder) {
  // A library folder set anew (another user setting) is scanned anew.
  if (!loaded_ || loadedRoot_ != GetImageFillRoot()) Scan(".", 0, nullptr, true);
  // Only the last part of the name counts: "C:\Tiles\Brick.jpg" is looked up as "Brick.jpg".
  const std::string name = fs::path(ReplaceBackslashes(fileName)).filename().string();
  const bool anyFolder = folder.empty() || folder[0] == '.';
  if (name.empty() || !IsPlainImageFillName(name, anyFolder ? std::string() : folder))
    return nullptr;
  // A folder given as a path names its last part as the category.
  const std::string category =
      anyFolder ? std::string()
                : fs::path(ReplaceBackslashes(folder)).lexically_normal().filename().string();
  // At most two passes: a miss in the first may lead to one rescan, and a miss in the second ends
  // the search.
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::unique_ptr<CTiledImage>& entry : entries_)
      if (EqualsNoCase(entry->GetName(), name) &&
          (anyFolder || EqualsNoCase(entry->GetCategory(), category)))
        return entry.get();
    // A miss looks again only after a folder that could hold the picture
    // has changed since the scan (a file put there meanwhile).
    if (pass == 1 || !FoldersChanged()) break;
    Scan(".", 0, nullptr, false);
  }
  return nullptr;
}

// Costs one time query per scanned folder instead of a new listing. Rewriting an existing file in
// place does not normally alter its folder's time and so goes unnoticed; a folder that can no
// longer be read counts as changed.
bool CImageFillLibrary::FoldersChanged() const {
  std::error_code error;
  for (const auto& [folder, time] : folderTimes_)
    if (fs::last_write_time(folder, error) != time || error) return true;
  return false;
}

int CImageFillLibrary::RebuildCategories() {
  categories_.assign(1, "(All)");
  for (const std::unique_ptr<CTiledImage>& entry : entries_) {
    // Names are cut to 99 characters before the comparison, so two categories that differ only
    // after that share one line.
    const std::string category = entry->GetCategory().substr(0, 99);
    if (std::find(categories_.begin(), categories_.end(), category) == categories_.end())
      categories_.push_back(category);
  }
  return static_cast<int>(categories_.size());
}

void CImageFillLibrary::SetCurrentCategory(const std::string& category) {
  // Has to be set before the rebuild, which filters by it.
  current_ = category;
  AppWriteProfileString("Settings", "CurrentTICategory", category.c_str());
  RebuildFilteredList();
}

int CImageFillLibrary::RebuildFilteredList() {
  filtered_.clear();
  // Keeps the category order of the entries. "(All)" has to match exactly, while real categories
  // match in any letter case.
  for (const std::unique_ptr<CTiledImage>& entry : entries_)
    if (current_ == "(All)" || EqualsNoCase(entry->GetCategory(), current_))
      filtered_.push_back(entry.get());
  return GetFilteredCount();
}

CTiledImage* CImageFillLibrary::GetFilteredImage(int index) {
  // The scan has to come before the range test, since it fills the list that the index refers to.
  if (!loaded_) Scan(".", 0, nullptr, true);
  if (index < 0 || index >= GetFilteredCount()) return nullptr;
  return filtered_[index];
}

std::string CImageFillLibrary::FindImage(const std::string& fileName, const std::string& folder) {
  // Being static, it searches the program's one library. An embedded tile is answered like a
  // missing one, with an empty path.
  CTiledImage* entry = theImageFillLibrary.FindEntry(fileName, folder);
  return entry && !entry->IsEmbedded() ? entry->GetSourcePath() : std::string();
}

void CImageFillLibrary::Load(const std::string& folder, int count, HWND listBox,
                             bool showProgress) {
  theImageFillLibrary.Scan(folder, count, listBox, showProgress);
  // Told after the scan, so the observer already sees the new entries.
  if (RescanHook()) RescanHook()(folder);
}

// ---- Paths of the library and its cache.

std::string GetLibraryPath(const std::string& folder, const std::string& file) {
  fs::path path(GetImageFillRoot());
  if (!folder.empty() && folder != ".") path /= ReplaceBackslashes(folder);
  if (!file.empty()) path /= file;
  return path.string();
}

std::string GetImageFillCacheFolder() { return GetDataFilePath("TilesCache"); }

std::string GetCachePath(const std::string& category, const std::string& subfolder) {
  fs::path path(GetImageFillCacheFolder());
  // The category "." stands for the cache folder itself.
  if (category != ".") path /= category;
  if (!subfolder.empty()) path /= subfolder;
  return path.string();
}

std::string GetThumbFilePath(const std::string& category, const std::string& name) {
  // For "Stone" and "Brick.jpg" this is "Stone/Thumbs/Brick.jpg.png" in the cache folder.
  return (fs::path(GetCachePath(category, "Thumbs")) / (name + ".png")).string();
}

std::string GetWorkingFilePath(const std::string& category, const std::string& name) {
  return (fs::path(GetCachePath(category, "Working")) / (name + ".png")).string();
}

// Parents come first, because create_directory makes a single level and fails when the one above
// is absent.
void CreateCacheFolders(const std::string& category) {
  std::error_code error;
  fs::create_directory(GetImageFillCacheFolder(), error);
  fs::create_directory(GetCachePath(category), error);
  fs::create_directory(GetCachePath(category, "Thumbs"), error);
  fs::create_directory(GetCachePath(category, "Working"), error);
}

void CreateLibraryFolders(const std::string& folder) {
  std::error_code error;
  fs::create_directory(GetImageFillCacheFolder(), error);
  fs::create_directory(GetLibraryPath(folder), error);
  // The cache is keyed by the last folder name alone: "Stone\Old" gets the cache folder "Old", and
  // the root gets one under its own folder name.
  const std::string category = folder.empty() || folder == "."
                                   ? fs::path(GetImageFillRoot()).filename().string()
                                   : fs::path(ReplaceBackslashes(folder)).filename().string();
  if (!category.empty()) CreateCacheFolders(category);
}

std::uint32_t TileByteSum(const void* data, std::size_t size) {
  // Unsigned bytes make 0xFF count as 255 and not as -1. The sum ignores order, 1 then 2 giving 3
  // just as 2 then 1, so equal sums do not prove equal bytes.
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += bytes[i];
  return sum;
}

std::uint32_t FileByteSum(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An empty file also sums to 0, so the result alone does not tell it from an unreadable one.
  if (!in) return 0;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return TileByteSum(bytes.data(), bytes.size());
}
