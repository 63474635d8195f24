// The image-fill library: tile images in folders (categories) below the
// folder that "Globals.ImageFillsPath" names. Layout files name a tile by
// its folder and file name; these helpers find its file, tell whether such
// names stay inside the library, and compare tile bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class CImageFillLibrary {
 public:
  // The full path of the tile file named so (ignoring case) in the folder,
  // or in any folder for "" or "."; empty when there is none or the names
  // are not plain names inside the library.
  static std::string FindImage(const std::string& fileName, const std::string& folder);
  // Rescans the library: with the folder "." every folder. The scan is the
  // hook the library's owner sets (nothing without one).
  static void Load(const std::string& folder, int a, int b, int c);
  static void SetRescanHook(std::function<void(const std::string& folder)> hook);
};

// The library folder ("Globals.ImageFillsPath").
std::string GetImageFillRoot();
// The tile's path in the library: root/folder/name (root/folder without a
// name). The names are not checked here.
std::string GetImageFillFilePath(const std::string& fileName, const std::string& folder);
// The working image of a library image: its file name with ".png"
// appended, in the library folder's "Working" subfolder.
std::string GetImageFillWorkingPath(const std::string& fullsizePath);
// True when the folder is a relative path of plain names (separators "/"
// or "\", no "." or ".." part, no NUL, not absolute; empty is the root)
// and the file name a plain name (no separator, not "." or "..", no NUL),
// and no existing part of root/folder/name is a symbolic link.
bool IsPlainImageFillName(const std::string& fileName, const std::string& folder);
// The sum of the bytes, each 0 to 255, wrapping in 32 bits.
std::uint32_t TileByteSum(const void* data, std::size_t size);
// TileByteSum of a whole file; 0 when it cannot be read.
std::uint32_t FileByteSum(const std::string& path);
