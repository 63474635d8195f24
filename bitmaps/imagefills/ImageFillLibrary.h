// The image-fill library: tile images in folders (categories) below the
// folder that "Globals.ImageFillsPath" names, one CTiledImage per picture,
// kept in memory after one scan so that drawing never searches the disk.
// Small copies (working copies and thumbnails) live in the cache folder
// "TilesCache" of the data folder, one folder per category. Layout files
// name a tile by its folder and file name; the free helpers tell whether
// such names stay inside the library and compare tile bytes.
// User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CArchive;
class CBinFile;
class CTiledImage;

class CImageFillLibrary {
 public:
  CImageFillLibrary();
  ~CImageFillLibrary();
  CImageFillLibrary(const CImageFillLibrary&) = delete;
  CImageFillLibrary& operator=(const CImageFillLibrary&) = delete;

  // Scans the folder ("." the whole library: every non-embedded entry made
  // again, then every thumbnail brought up to date, with a progress dialog
  // when showProgress is set and one is needed); the list box, when given,
  // receives the categories. Answers the number of entries.
  int Scan(const std::string& folder, int count, HWND listBox, bool showProgress);
  // The first entry in category order named so (ignoring case), of the
  // category (ignoring case) unless it is empty or begins with "."; the
  // library is loaded first. Null when there is none or the names are not
  // plain names.
  CTiledImage* FindEntry(const std::string& fileName, const std::string& folder);
  int RebuildCategories();
  void SetCurrentCategory(const std::string& category);
  const std::string& GetCurrentCategory() const { return current_; }
  int RebuildFilteredList();
  int GetFilteredCount() const { return static_cast<int>(filtered_.size()); }
  CTiledImage* GetFilteredImage(int index);
  const std::vector<std::string>& GetCategories() const { return categories_; }
  const std::vector<std::unique_ptr<CTiledImage>>& GetEntries() const { return entries_; }
  bool IsLoaded() const { return loaded_; }
  // Every entry dropped and the library marked not loaded; the tests and
  // the embedded-tile fuzz target start from an empty library with it.
  // Only the tests, benchmarks and fuzz targets call it; defined in tests/support/harness.
  void Clear();

  // ---- Embedded tiles: a picture carried inside a layout as its 32-bit
  // length N and the picture file's bytes; N <= 0 carries none.

  // The tile's record; a tile the library no longer holds is written as
  // the length 0 (no picture), so that the layout stays readable. False
  // when the tile is missing or its bytes could not be written.
  bool WriteEmbeddedTile(const std::string& name, const std::string& folder, CBinFile& file);
  bool WriteEmbeddedTileToArchive(const std::string& name, const std::string& folder,
                                  CArchive& archive);
  // Reads a record and restores its picture into the library (see
  // RestoreEmbedded), which may give the tile another name and folder.
  // Answers N; a length past the carrier's end fails the read as a
  // damaged layout (CBinFile::Fail, CArchiveException).
  int ReadEmbeddedTile(std::string& name, std::string& folder, CBinFile& file);
  int ReadEmbeddedTileFromArchive(std::string& name, std::string& folder, CArchive& archive);
  // The picture kept on disk so that every drawing finds it by path: left
  // as it is when the library's tile of that name and folder holds the same
  // bytes; else written where the tile was named when no file is there;
  // else into "Embedded" under the first of "<base><ext>", "<base>1<ext>"
  // to "<base>99<ext>" that is free or holds these bytes, never over a
  // different file. A name or folder that is not a plain name inside the
  // library, or bytes that are no picture, are refused with a message.
  // True when the tile has a picture.
  bool RestoreEmbedded(std::string& name, std::string& folder, const std::string& bytes);
  static bool WriteBytesToFile(const std::string& path, const std::string& bytes);

  // The full path of the tile (FindEntry's source path); empty for none.
  static std::string FindImage(const std::string& fileName, const std::string& folder);
  // Rescans the library (see Scan), then tells the rescan observer.
  static void Load(const std::string& folder, int count, HWND listBox, bool showProgress);
  // Only the tests call it; defined in tests/support/probes.
  static void SetRescanHook(std::function<void(const std::string& folder)> hook);
  // True for the extensions .tif, .jpg, .png and .bmp, ignoring case.
  static bool IsImageFileType(const std::string& fileName);

 private:
  int ScanFolder(const std::string& folder, int count, std::set<std::string>& seen);
  void SortEntries();
  // Whether a scanned folder was changed (a file or folder put in or
  // taken out) since the scan.
  bool FoldersChanged() const;

  std::vector<std::unique_ptr<CTiledImage>> entries_;
  std::vector<CTiledImage*> filtered_;
  std::vector<std::string> categories_;
  std::string current_;
  std::string loadedRoot_;
  std::map<std::string, std::filesystem::file_time_type> folderTimes_;
  bool loaded_ = false;
  // Called with the folder of every rescan, when set.
  static std::function<void(const std::string&)>& RescanHook();
};

// The program's one library.
extern CImageFillLibrary theImageFillLibrary;

// The paths of the library and its cache (the cache folder "TilesCache" of
// the data folder): the library folder joined with the folder and file,
// the cache folder joined with the category and subfolder, and a picture's
// thumbnail and working copy ("<name>.png" in the category's "Thumbs" and
// "Working" folders).
std::string GetLibraryPath(const std::string& folder, const std::string& file = std::string());
std::string GetImageFillCacheFolder();
std::string GetCachePath(const std::string& category, const std::string& subfolder = std::string());
std::string GetThumbFilePath(const std::string& category, const std::string& name);
std::string GetWorkingFilePath(const std::string& category, const std::string& name);
// Makes (one level each, failures ignored) the cache folder, the library
// path of the folder, its cache path and that path's "Thumbs" and
// "Working" folders.
void CreateLibraryFolders(const std::string& folder);
// The category's cache folder with its "Thumbs" and "Working" folders.
void CreateCacheFolders(const std::string& category);

// The library folder ("Globals.ImageFillsPath"; a relative path lies in
// the data folder).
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
