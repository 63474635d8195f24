/*
 * Cleans up a graphic's outline by filling it into an image, tracing that image back into Bezier
 * loops and putting the traced graphic in the old one's place. Everything up to the insertion
 * works on local objects, so a null return leaves the source undeleted. Insertion and deletion
 * share one undo group.
 */
#include "editor/bitmap/RasterizeVectorize.h"

#include <memory>
#include <stdexcept>

#include "bitmaps/vectorize/ColorVectorize.h"
#include "bitmaps/vectorize/ImageStyle.h"
#include "bitmaps/vectorize/OutlineRaster.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "services/resources/ResourceStrings.h"

namespace {

// "Rasterize-Vectorize".
constexpr unsigned kStrRasterizeVectorize = 40212;
constexpr double kTargetPixelHeight = 750.0;
constexpr double kFrameMargin = 0.05;  // of the height, on every side
constexpr float kBezierTolerance = 0.002f;

}  // namespace

CGraphic* RasterizeVectorizeGraphic(CPartEditor* editor, CGraphic* graphic, bool corners) {
  if (!editor || !graphic || !graphic->Vecs || graphic->Vecs->GetCount() == 0) return nullptr;
  const FRECT rotated = graphic->GetRotatedBounds();
  const double height = rotated.Height();
  // Written as a negation so that a NaN height is refused along with zero and negative ones.
  if (!(height > 0)) return nullptr;
  // Pixels per layout unit: a height of 3 gives 250. The image itself comes out taller than 750
  // pixels, since the frame adds the margins.
  const double resolution = kTargetPixelHeight / height;
  FRECT frame;
  graphic->CalcTrueBounds(frame, 1, 1, 0, 0);
  const float margin = static_cast<float>(frame.Height() * kFrameMargin);
  frame.Inflate(margin, margin);

  // The outline in layout units, filled black into the image.
  VECLIST outline("VEC");
  graphic->CopyNormalizedVectors(outline, false);
  FRECT covered;
  const CPixelImage image = RasterizeLoops(outline, frame, resolution, &covered);
  std::unique_ptr<VECLIST> traced;
  try {
    ColorVectorizeOptions options;
    options.bezier = true;
    options.bezierTolerance = kBezierTolerance;
    options.corners = corners;
    traced = ColorVectorizeImage(image, covered, CImageStyle(kCleanupStyleText), options);
  } catch (const std::invalid_argument& e) {
    // The exception leaves traced null, so this case takes the same exit as an empty trace.
    TraceMsg("RasterizeVectorizeGraphic: nothing to vectorize (%s)", e.what());
  }
  if (!traced || traced->CountLoops() == 0) return nullptr;
  traced->ReorderLoops(nullptr, VECLIST::kReorderCornerMode, nullptr, nullptr);
  traced->ClearFlags(VT_NEWCOLOR);

  // The traced loops are in layout units: the result takes the plain
  // placement, its origin on the loops' lower-left corner.
  CGraphic result(*graphic, 0);
  result.SetName("Cleaned");
  // The source's own placement was already applied to the outline, so keeping its scale, rotation
  // or shear would apply them twice.
  result.Org = FPOINT(0, 0);
  result.scale = 1;
  result.xScale = 1;
  result.Rotation = 0;
  result.Italic = 0;
  result.Shear = 0;
  result.SetVectors(traced.get(), false, true, true);
  result.ClearGeneratedVectors();
  result.RecalcBoundsAndOrigin(2, 0, nullptr);
  result.FlagRegen(0, 0, 0, 0);

  CActionGroupScope scope(GetResString(kStrRasterizeVectorize), __LINE__, __FILE__);
  CGraphic* added = editor->AddPart(result, true, false, 0);
  if (!added) return nullptr;
  // The source goes only once its replacement is in the layout.
  editor->DeleteGraphic(graphic, true, true);
  return added;
}
