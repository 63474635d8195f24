// The "Bitmaps" table of the layout database: a graphic's bitmap fill as a
// complete image file in "Pixels".
#include <filesystem>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/BitmapPool.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/EmbeddedOVBitmapLoader.h"
#include "bitmaps/LeadBitmap.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/database/LayoutFileSQL.h"
#include "document/sql/SqlTable.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr int I = CSqlField::kInteger;
constexpr int B = CSqlField::kBlob;

// BitmapIO sets these columns by name, so a renamed column must change in both places. "Pixels" is
// the one column it leaves out of the inserted row; WriteFileToBlob fills it afterwards.
CSqlFieldSet BitmapsFields() {
  return LayoutTableFields({{"Revision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"Format", I},
                            {"Width", I},
                            {"Height", I},
                            {"BitsPerPixel", I},
                            {"ColorOrder", I},
                            {"Pixels", B}});
}

}  // namespace

std::int64_t CLayoutFileSQL::BitmapIO(CGraphic& graphic, CLeadBitmap* bitmap, int bitsPerPixel,
                                      int format, std::int64_t graphicId) {
  // Leaving before the table is prepared means a graphic without a bitmap fill adds neither a
  // table nor a row.
  if (!graphic.Blender || graphic.Blender->Kind != BLEND_KIND_BITMAP || !bitmap) return 0;
  CSqlTable table(database_.GetHandle(), "Bitmaps", BitmapsFields());
  PrepareTable(table);
  // Only the quality is taken from this choice. The encoding and the "Format" column both follow
  // the format argument, so the two agree with each other.
  const EMBEDDEDBITMAPFORMAT chosen = ChooseEmbeddedBitmapFormat(
      bitmap->GetBitsPerPixel(), (graphic.Flags4 & PF4_LOSSLESSBITMAP) != 0,
      Globals.EmbeddedBitmapFormat);
  CSqlRecord row(&table.GetFields());
  row.SetInteger("Revision", Revision);
  row.SetInteger("_LayoutID", LayoutID);
  row.SetInteger("_GraphicID", graphicId);
  row.SetInteger("Format", format);
  row.SetInteger("Width", bitmap->GetWidth());
  row.SetInteger("Height", bitmap->GetHeight());
  // Keeps the low byte: 24 stays 24, and 280 (0x118) would also be stored as 24.
  row.SetInteger("BitsPerPixel", bitsPerPixel & 0xFF);
  row.SetInteger("ColorOrder", bitmap->GetColorOrder());
  std::int64_t id = 0;
  // The row has to exist before its pixels, because the blob is written to a row id. A failed
  // insert throws here, before a temporary file has been created.
  CheckSql(table.AddRecord(&row, &id), table);

  const std::string temp =
      PlatformCreateUniqueFile(std::filesystem::temp_directory_path().string(), "bm");
  std::string error;
  const int quality = format == IMAGE_FORMAT_JPEG ? JpegQualityOfFactor(chosen.Quality) : 100;
  // With the raster engine the surface holds the pixels the user sees: a
  // turn, a flip or an inversion changes the surface alone, and a turn lets
  // the library copy go, so the picture is written from the surface.
  const bool fromSurface = IsSurfaceMode() && bitmap->GetSurface();
  const auto save = [&] {
    // A surface is written with 32 bits only when 32 are asked for; any other depth, such as 8,
    // becomes 24. This call does not fill the error text, so its failure shows the general message
    // below.
    if (fromSurface)
      return bitmap->SaveFile(temp, format, bitsPerPixel == 32 ? 32 : 24, quality, false);
    return bitmap->SaveFile(temp, format, quality, &error);
  };
  // The empty path is tested first, so nothing is saved when no temporary file could be made.
  if (temp.empty() || save() != LEAD_SUCCESS) {
    if (!temp.empty()) std::filesystem::remove(temp);
    AppMessageBox(TranslateText(error.empty() ? "The bitmap could not be saved." : error.c_str()),
                  nullptr, MB_OK | MB_ICONWARNING);
    LogHistoryText("Blender::Write() fails writing bitmap, returning 1, disk full indicator");
    return 0;
  }
  // Deletes the temporary file on each way out from here, including an exception from a failed
  // blob chunk. The error_code form keeps a failed delete from throwing out of the destructor. The
  // path is held by reference, so temp must be declared before this object.
  struct RemoveTemp {
    const std::string& path;
    ~RemoveTemp() {
      std::error_code ignored;
      std::filesystem::remove(path, ignored);
    }
  } removeTemp{temp};
  if (!WriteFileToBlob("Bitmaps", "Pixels", id, temp)) return 0;
  TraceMsg("-- END -- Bitmap save: %s ", graphic.Name);
  return id;
}

int CLayoutFileSQL::ReadBitmapPixels(CGraphic& graphic, std::int64_t bitmapId, int colorOrder) {
  const std::string bytes = ReadBlob("Bitmaps", "Pixels", bitmapId);
  if (!graphic.Blender) graphic.Blender = new CBlender;
  // The previous bitmap is let go before its pointer is overwritten below.
  graphic.Blender->FreeBitmap();
  CLeadBitmap* placeholder = CBitmapPool::Get().NewBitmap();
  placeholder->Create(1, 1, 1);
  graphic.Blender->Bitmap = placeholder;
  // Without bytes the blend keeps the 1-by-1 placeholder and no message appears. A failed decode
  // leaves the same placeholder, so the blend has a bitmap in either case.
  if (!bytes.empty())
    DecodeBlobToBitmap(
        *placeholder, bytes, colorOrder, false,
        FormatTemp511("The bitmap of graphic \"%s\"", CBaseGraphic::GetNameSafe(&graphic)));
  return 0;
}

int CLayoutFileSQL::DecodeBlobToBitmap(CLeadBitmap& bitmap, const std::string& bytes,
                                       int colorOrder, bool libraryLoader,
                                       const std::string& subject) {
  // The image file carries its own channel order, so the colour order
  // changes nothing in the decode.
  (void)colorOrder;
  if (bytes.empty()) return 1;
  std::string error;
  const int result =
      libraryLoader ? bitmap.LoadMemory(bytes, &error) : DecodeEmbeddedImage(bitmap, bytes, &error);
  if (result != LEAD_SUCCESS)
    AppMessageBox(FormatTemp511(TranslateText("%s in %s could not be read: %s"), subject.c_str(),
                                path_.c_str(), TranslateText(error.c_str())),
                  nullptr, MB_OK | MB_ICONWARNING);
  // The result is 1 after a failed decode too, so a caller cannot tell success from failure by it.
  return 1;
}
