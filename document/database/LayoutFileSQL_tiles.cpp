// The "EmbeddedTiles" table of the layout database: the image files of
// image-fill tiles, so that a layout restores its tiles on another
// computer. A tile is one row per folder and file name, shared by every
// graphic that uses it; "ImageFileData" keeps the file's bytes unchanged.
#include <filesystem>
#include <system_error>

#include "bitmaps/blends/Blender.h"
#include "bitmaps/imagefills/ImageFillLibrary.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/files/FileHelpers.h"
#include "core/logs/Trace.h"
#include "document/database/LayoutFileSQL.h"
#include "document/sql/SqlTable.h"
#include "graphics/Graphic.h"
#include "platform/dialogs/MessageBox.h"

namespace fs = std::filesystem;

namespace {

constexpr int T = CSqlField::kText;
constexpr int B = CSqlField::kBlob;

// Folder that takes a restored tile when its own folder already has a different file under the
// same name.
constexpr const char* kEmbeddedFolder = "Embedded";

CSqlFieldSet EmbeddedTilesFields() {
  return LayoutTableFields({{"ImageFolder", T}, {"ImageFilename", T}, {"ImageFileData", B}});
}

CSqlValue TextValue(const std::string& text) { return CSqlValue(text, T); }

// "name (n).ext" for n = 2, 3, ...
std::string NumberedName(const std::string& name, int n) {
  // Just the last extension is split off, so "brick.bmp" with n = 2 gives "brick (2).bmp" and
  // "a.b.png" gives "a.b (2).png".
  const fs::path path(name);
  return path.stem().string() + " (" + std::to_string(n) + ")" + path.extension().string();
}

// Whether the file at the path holds exactly the bytes.
bool HoldsBytes(const std::string& path, const std::string& bytes) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) return false;
  // Comparing sizes first spares reading a file of another length. A size that cannot be read
  // counts as a mismatch.
  if (fs::file_size(path, error) != bytes.size() || error) return false;
  return ReadFileToString(path.c_str()) == bytes;
}

}  // namespace

// Saves or restores the one tile that the graphic's blender names. BitmapPath, split into folder
// and name, is the key in both directions. Writing adds a row if the table has none for that key;
// reading puts the stored bytes on disk where needed and may point the blender at another folder
// or name. The graphic must have a blender, since it is dereferenced unchecked.
void CLayoutFileSQL::EmbeddedTileIO(CGraphic& graphic, bool write) {
  CBlender& blend = *graphic.Blender;
  // strnlen bounds the copy, because a path that fills the array has no terminator.
  const std::string path(blend.BitmapPath, strnlen(blend.BitmapPath, sizeof blend.BitmapPath));
  const std::string name = TileNameOfPath(path);
  const std::string folder = TileFolderOfPath(path);
  TraceMsg("[@SQL] EmbeddedTileIO(%s, %s, Write %d)", name.c_str(), folder.c_str(), write ? 1 : 0);
  if (name.empty()) return;
  CSqlTable table(database_.GetHandle(), "EmbeddedTiles", EmbeddedTilesFields());
  const std::vector<CSqlValue> match = {TextValue(folder), TextValue(name)};
  const char* const condition = "ImageFolder = ? AND ImageFilename = ?";

  if (write) {
    PrepareTable(table);
    // The first graphic that uses a tile stores it; later ones find the row and stop here. An
    // existing row is not refreshed, even if the file on disk has changed since.
    if (table.OpenWhere(condition, match) && table.RecordCount() > 0) return;
    // The look-up comes before the insert, so a tile without a source file leaves no row behind.
    const std::string source = CImageFillLibrary::FindImage(name, folder);
    std::error_code error;
    if (source.empty() || !fs::is_regular_file(source, error)) {
      TraceMsgUngated("[@SQL] Writing embedded tile : %s\\%s is not in the image-fill library",
                      folder.c_str(), name.c_str());
      return;
    }
    CSqlRecord row(&table.GetFields());
    row.SetString("ImageFolder", folder);
    row.SetString("ImageFilename", name);
    TraceMsgUngated("[@SQL] Writing embedded tile to %s\\%s", folder.c_str(), name.c_str());
    std::int64_t id = 0;
    // The row goes in without its image bytes, because the blob copy below needs the new row's _ID
    // to find the cell.
    CheckSql(table.AddRecord(&row, &id), table);
    if (!WriteFileToBlob("EmbeddedTiles", "ImageFileData", id, source)) {
      // The file went away between the look-up and the copy: no row.
      CheckSql(table.DeleteWhere("_ID = ?", {SqlInteger(id)}), table);
      TraceMsgUngated("[@SQL] Writing embedded tile : %s could not be read", source.c_str());
      return;
    }
    TraceMsgUngated("[@SQL] Writing embedded tile : %lld bytes written",
                    static_cast<long long>(fs::file_size(source, error)));
    return;
  }

  table.SetMatchByName(true);
  if (!table.OpenWhere(condition, match)) return;
  const CSqlRecord* row = table.GetRecord(0);
  if (!row) return;
  TraceMsg("[@SQL] Reading embedded tile");
  // The names come from the layout, so they are tested before any path is built from them.
  // "Embedded" is tested as well, because a name conflict further down may switch to it.
  if (!IsPlainImageFillName(name, folder) || !IsPlainImageFillName(name, kEmbeddedFolder)) {
    const std::string text =
        FormatTemp511(TranslateText("The layout's image-fill tile \"%s\" in \"%s\" is not a plain "
                                    "name inside the image-fill folder; it was not restored."),
                      name.c_str(), folder.c_str());
    AppMessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
    TraceMsgUngated("[@SQL] Reading embedded tile : refused %s\\%s", folder.c_str(), name.c_str());
    return;
  }
  const std::string bytes = ReadBlob("EmbeddedTiles", "ImageFileData", row->GetKeyInteger());
  // Without bytes there is nothing to restore: no file is made and the graphic keeps its path.
  if (bytes.empty()) return;

  std::string target = GetImageFillFilePath(name, folder);
  std::string targetFolder = folder;
  std::string targetName = name;
  std::error_code error;
  // symlink_status looks at a link itself, not its target, so a link that leads nowhere still
  // counts as a taken name and is not written through.
  if (fs::exists(fs::symlink_status(target, error))) {
    // The whole contents are compared, not checksums. On a match the graphic's path already names
    // the right file, so nothing is set.
    if (HoldsBytes(target, bytes)) {
      TraceMsg(
          "[@SQL] Reading embedded tile : existing tile is present, CRCs match, not reading "
          "embedded image");
      return;
    }
    TraceMsg(
        "[@SQL] Reading embedded tile : existing tile is present, CRCs do not match, switching "
        "to Embedded folder");
    // A different file of this name stays: the tile takes the first name
    // in "Embedded" that is free or already holds these bytes.
    targetFolder = kEmbeddedFolder;
    // If "Embedded" holds other images as "brick.bmp" and "brick (2).bmp", the tile becomes "brick
    // (3).bmp". Accepting a file with equal bytes lets a layout that is opened again reuse its
    // earlier copy instead of adding one each time.
    for (int n = 1;; ++n) {
      targetName = n == 1 ? name : NumberedName(name, n);
      target = GetImageFillFilePath(targetName, targetFolder);
      if (!fs::exists(fs::symlink_status(target, error))) break;
      if (HoldsBytes(target, bytes)) {
        SetTilePath(blend, targetFolder, targetName);
        return;
      }
    }
    // The number may have made a name that the test above did not see, so the final one is tested
    // before it is written.
    if (!IsPlainImageFillName(targetName, targetFolder)) return;
  }
  // The error is not looked at here; if the folder is missing, the write below fails and is
  // traced.
  fs::create_directories(GetImageFillFilePath(std::string(), targetFolder), error);
  TraceMsgUngated("[@SQL] writing embedded tile to '%s'", target.c_str());
  if (!WriteStringToFile(target.c_str(), bytes)) {
    TraceMsgUngated("[@SQL] Reading embedded tile : '%s' could not be written", target.c_str());
    return;
  }
  // Set after the write has succeeded, so a failed restore leaves the graphic with its former
  // path.
  SetTilePath(blend, targetFolder, targetName);
  CImageFillLibrary::Load(".", 0, 0, 0);
}
