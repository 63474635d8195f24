// CObjectLibraryItem: one reusable graphic of the object library, kept as
// the XML layout "<name>.lmobj" in the data folder "ObjectLibrary" with a
// thumbnail of its graphics. The item knows its name, reads the thumbnail
// of its file when it is made, draws it scaled (keeping one resized copy
// per height asked for), writes a selection as its file and deletes the
// file. An item whose file cannot be read keeps no thumbnail and says why
// (GetReadError). Owned by the library (CObjectLibrary). User-interface
// thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CLayoutEditor;
class CLeadBitmap;

// The folder of the object files, and their extension.
constexpr const char* kObjectLibraryFolder = "ObjectLibrary";
constexpr const char* kObjectFileExtension = ".lmobj";

class CObjectLibraryItem {
 public:
  static constexpr std::uint32_t kValidMagic = 0x23566365;

  // The item of that name (empty: named by GetPath later); its thumbnail is
  // read from its file at once.
  explicit CObjectLibraryItem(const std::string& name);
  ~CObjectLibraryItem();
  CObjectLibraryItem(const CObjectLibraryItem&) = delete;
  CObjectLibraryItem& operator=(const CObjectLibraryItem&) = delete;

  // Items whose magic differs are drawn as invalid.
  bool IsValid() const { return magic_ == kValidMagic; }
  const std::string& GetName() const { return name_; }

  // The folder of the object files (created when asked), with a trailing
  // separator.
  static std::string GetFolder(bool createFolder);
  // The item's file: folder + name + ".lmobj". An item without a name
  // first takes the next free one (CObjectLibrary::GetNextFreeName).
  std::string GetPath(bool createFolder);
  // Reads the thumbnail of the item's file: false, with no thumbnail, when
  // the file holds none or cannot be read (GetReadError then says why).
  bool LoadThumbnail();
  bool HasThumbnail() const { return thumbnail_ != nullptr; }
  // Empty, or why the file gave no thumbnail.
  const std::string& GetReadError() const { return readError_; }

  // Draws the thumbnail into the rectangle (x, y, width, height) keeping
  // its proportions, centred when asked; with the cache the picture is
  // resized once per height and painted unscaled. Without a thumbnail the
  // name is drawn at (x, y).
  void Draw(HDC dc, int x, int y, int width, int height, bool centre, bool useCache);

  // Writes the graphics with a thumbnail of them as the XML layout at the
  // path: a graphic that is neither stroked nor filled is stored with a
  // black stroke 0.05 wide, a thinner stroke of an unfilled graphic as
  // 0.05 wide, so that each shows in the thumbnail; the layout's graphics
  // keep their own strokes. False when the file could not be written (the
  // user was told).
  bool Store(CLayoutEditor& editor, const std::vector<CGraphic*>& graphics,
             const std::string& path);

  // The scaled copies kept for drawing (for tests).
  std::size_t GetScaledCopyCount() const { return scaled_.size(); }

 private:
  std::uint32_t magic_ = kValidMagic;
  std::string name_;
  std::string readError_;
  std::unique_ptr<CLeadBitmap> thumbnail_;
  std::map<int, std::unique_ptr<CLeadBitmap>> scaled_;
};
