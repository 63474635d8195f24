/*
 * Finds tile images below the library root and compares their bytes. SplitFolder breaks a folder
 * name into parts, which both the path builder and the name check use. FindImage runs that check
 * before it touches a directory, then compares directory entries by name without regard to case.
 * Scanning is left to a hook that the library's owner installs.
 */
#include "bitmaps/ImageFillLibrary.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "services/settings/GlobalSettings.h"

namespace fs = std::filesystem;

namespace {

// The hook is a function-local static, built on first use, so it can be set during start-up
// whatever the order in which other globals are constructed.
std::function<void(const std::string&)>& RescanHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// The folder's parts, "\" taken as a separator too; false for a part that
// is "." or "..", an absolute folder or a NUL.
bool SplitFolder(const std::string& folder, std::vector<std::string>& parts) {
  if (folder.find('\0') != std::string::npos) return false;
  if (!folder.empty() && (folder[0] == '/' || folder[0] == '\\')) return false;
  if (folder.size() > 1 && folder[1] == ':') return false;  // a drive letter
  std::string part;
  // The loop runs one step past the last character so that the final part is checked and stored
  // like the others. Empty parts are dropped: "Wood//Oak/" gives "Wood" and "Oak".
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

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string GetImageFillRoot() { return Globals.ImageFillsPath; }

// SplitFolder's verdict is not used here, so names from a layout file must pass
// IsPlainImageFillName first, as FindImage does.
std::string GetImageFillFilePath(const std::string& fileName, const std::string& folder) {
  fs::path path(GetImageFillRoot());
  std::vector<std::string> parts;
  SplitFolder(folder, parts);
  for (const std::string& part : parts) path /= part;
  if (!fileName.empty()) path /= fileName;
  return path.string();
}

// The original extension stays in the name, which keeps "Oak.jpg" (Oak.jpg.png) apart from
// "Oak.bmp" (Oak.bmp.png). The source folder plays no part in the result.
std::string GetImageFillWorkingPath(const std::string& fullsizePath) {
  return (fs::path(GetImageFillRoot()) / "Working" /
          (fs::path(fullsizePath).filename().string() + ".png"))
      .string();
}

bool IsPlainImageFillName(const std::string& fileName, const std::string& folder) {
  std::vector<std::string> parts;
  if (!SplitFolder(folder, parts)) return false;
  // The explicit length 3 keeps the NUL in the set of forbidden characters; built from the bare
  // literal, the string would end before it.
  if (fileName.empty() || fileName == "." || fileName == ".." ||
      fileName.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
    return false;
  parts.push_back(fileName);
  fs::path path(GetImageFillRoot());
  for (const std::string& part : parts) {
    path /= part;
    std::error_code error;
    // symlink_status looks at the link itself. A plain status call would follow it and report the
    // target, and the test below would not see a link.
    const fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) break;  // nothing further exists
    if (fs::is_symlink(status)) return false;
  }
  return true;
}

std::string CImageFillLibrary::FindImage(const std::string& fileName, const std::string& folder) {
  const bool anyFolder = folder.empty() || folder == ".";
  if (!IsPlainImageFillName(fileName, anyFolder ? std::string() : folder)) return std::string();
  std::error_code error;
  if (!anyFolder) {
    // The entries are compared one by one because opening the path directly would miss "oak.JPG"
    // for "Oak.jpg" where the file system distinguishes case.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(GetImageFillFilePath(std::string(), folder), error))
      if (entry.is_regular_file() &&
          SameNameIgnoringCase(entry.path().filename().string(), fileName))
        return entry.path().string();
    return std::string();
  }
  // The first match ends the search. When several folders hold the same name, the directory order
  // decides which one is returned.
  for (auto it = fs::recursive_directory_iterator(GetImageFillRoot(), error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->is_regular_file() && SameNameIgnoringCase(it->path().filename().string(), fileName))
      return it->path().string();
  return std::string();
}

void CImageFillLibrary::Load(const std::string& folder, int a, int b, int c) {
  (void)a, (void)b, (void)c;
  if (RescanHook()) RescanHook()(folder);
}

void CImageFillLibrary::SetRescanHook(std::function<void(const std::string&)> hook) {
  RescanHook() = std::move(hook);
}

// Order does not affect the sum: bytes 1, 2 and 2, 1 both give 3. Different sums prove different
// data, but equal sums do not prove equal data.
std::uint32_t TileByteSum(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < size; ++i) sum += bytes[i];
  return sum;
}

// An empty file also gives 0, so that result alone does not tell an unreadable file from an empty
// one.
std::uint32_t FileByteSum(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return TileByteSum(bytes.data(), bytes.size());
}
