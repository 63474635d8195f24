/*
 * Turns the alpha of a graphic's bitmap into a black and white image and has it traced into an
 * outline graphic. AlphaRows reads the mask for both public functions; when it comes back empty
 * they answer false or null. CreateBitmapContour traces the mask over the bounds of the graphic's
 * vectors, then gives the trace to a copy of the graphic and strips the copy of its bitmap traits.
 */
#include "bitmaps/vectorize/BitmapContour.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/vectorize/ColorVectorize.h"
#include "bitmaps/vectorize/ImageStyle.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

// A pixel at least this opaque lies inside the contour.
constexpr unsigned char kContourAlpha = 128;
// With no palette given, ColorVectorizeImage reduces to white and black, so these two values pass
// through unchanged. Outside pixels at the image's edge join the white line-art frame as one
// region, whose loop is removed as the border.
constexpr std::uint32_t kInside = 0x000000;
constexpr std::uint32_t kOutside = 0xFFFFFF;

// The alpha plane of a 32-bit bitmap, top row first; empty for other
// depths or an unreadable row.
std::vector<std::vector<unsigned char>> AlphaRows(const CLeadBitmap& bitmap) {
  std::vector<std::vector<unsigned char>> rows;
  if (bitmap.GetBitsPerPixel() != 32 || bitmap.GetWidth() <= 0) return rows;
  const std::size_t width = static_cast<std::size_t>(bitmap.GetWidth());
  std::vector<unsigned char> row(width * 4);
  for (int y = 0; y < bitmap.GetHeight(); ++y) {
    // One failed row also drops the rows already read, so no caller works on a partial mask.
    if (bitmap.GetRow(y, row.data(), row.size()) < 0) return {};
    std::vector<unsigned char> alpha(width);
    for (std::size_t x = 0; x < width; ++x) alpha[x] = row[x * 4 + 3];
    rows.push_back(std::move(alpha));
  }
  return rows;
}

}  // namespace

bool HasNonRectangularBitmap(const CGraphic& graphic) {
  const CLeadBitmap* bitmap = graphic.GetLeadBitmap();
  if (!bitmap) return false;
  for (const auto& row : AlphaRows(*bitmap))
    for (unsigned char a : row)
      if (a != 255) return true;
  return false;
}

std::unique_ptr<CGraphic> CreateBitmapContour(const CGraphic& graphic) {
  const CLeadBitmap* bitmap = graphic.GetLeadBitmap();
  if (!bitmap || !graphic.Vecs) return nullptr;
  const auto rows = AlphaRows(*bitmap);
  if (rows.empty()) return nullptr;
  bool clear = false;
  CPixelImage image(bitmap->GetWidth(), bitmap->GetHeight(), kOutside);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char a = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      // Alpha 200 sets clear but still counts as inside: a bitmap of 200 throughout is traced as a
      // full rectangle, while one of 255 throughout gives null below.
      clear |= a != 255;
      if (a >= kContourAlpha) image.Set(x, y, kInside);
    }
  if (!clear) return nullptr;
  // The bitmap fills the graphic's own rectangle.
  const FRECT covered = graphic.Vecs->GetBounds();
  std::unique_ptr<VECLIST> traced;
  try {
    const CImageStyle style(kCleanupStyleText);
    traced = ColorVectorizeImage(image, covered, style, ColorVectorizeOptions());
  } catch (const std::invalid_argument& e) {
    TraceMsg("CreateBitmapContour: nothing to trace (%s)", e.what());
  }
  // After a caught exception traced is still null, so that case ends here too.
  if (!traced || traced->CountLoops() == 0) return nullptr;
  traced->ReorderLoops(nullptr, VECLIST::kReorderCornerMode, nullptr, nullptr);
  traced->ClearFlags(VT_NEWCOLOR);
  traced->RemoveDupFinalLine();

  // The graphic's placement, its outline the trace.
  auto contour = std::make_unique<CGraphic>(graphic, 0);
  contour->GraphicID = LINKID::New();
  contour->LinkID = LINKID();
  contour->SourceID = LINKID();
  contour->DeleteBlender();
  contour->SetVectors(traced.get(), false, true, true);
  contour->ClearGeneratedVectors();
  // The silhouette may fill only part of the old rectangle, so the bounds are taken anew after the
  // vectors are replaced.
  contour->CalcBoundsFromVectors();
  contour->SetFillColor(CColor6(), 0);
  contour->ClearStroke();
  contour->Flags4 &= ~(PF4_PHOTOMASK | PF4_TRANSBITMAP);
  contour->Type2 &= ~EO2_ADOBECLIP;
  contour->Flags6 |= PF6_HIDE_IN_CONTOUR_GROUP;
  contour->Flags6 &= ~PF6_EXCLUDE_FROM_CONTOUR_GROUP;
  contour->SetName("Bitmap Contour");
  return contour;
}
