// Revectorizing a graphic's outline through a rendering of it: the outline
// is filled into a black-on-white image at 400 pixels per unit and traced
// again with the clean-up image style, and the traced loops replace the
// graphic's vectors in layout units.
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "bitmaps/vectorize/ColorVectorize.h"
#include "bitmaps/vectorize/ImageStyle.h"
#include "bitmaps/vectorize/NewBezierFilter.h"
#include "bitmaps/vectorize/OutlineRaster.h"
#include "core/FormatText.h"
#include "core/ProgressSink.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/FuncTrace.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "geometry/smooth/ForceTangency.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"

namespace {

// "VectorizeCleanup".
constexpr unsigned kStrVectorizeCleanup = 40211;
// An outline whose error-to-length ratio is not above this is left alone.
constexpr double kRoughOutline = 1000.0;
// Above this ratio Simplify Vectors revectorizes.
constexpr double kSimplifyRatio = 300.0;
constexpr double kResolution = 400.0;  // pixels per layout unit
constexpr double kFrameMargin = 0.05;  // of the height, on every side
constexpr double kDegreesPerRadian = 57.29577950560105;

}  // namespace

bool CGraphic::VectorizeCleanup(bool undo, bool onlyIfNeeded) {
  CFuncTrace scope("CGraphic::VectorizeCleanup", Name);
  if (!Vecs || Vecs->GetCount() == 0) return false;
  if (onlyIfNeeded && Vecs->CalcErrorRatio(true) <= kRoughOutline) return false;
  if (undo) StartActionGroup(GetResString(kStrVectorizeCleanup), __LINE__, __FILE__);

  // The working copy: open loops whose ends meet joined, nearly closed ones
  // closed, its outline in layout units.
  auto work = std::make_unique<CGraphic>(*this, 0);
  work->SetName("VC Dup");
  work->Connect(false);
  if (work->Vecs) work->Vecs->CloseNearlyClosedLoops();
  VECLIST outline("VEC");
  work->CopyNormalizedVectors(outline, false);
  FRECT frame;
  work->CalcTrueBounds(frame, 1, 1, 0, 0);
  const float margin = static_cast<float>(frame.Height() * kFrameMargin);
  frame.Inflate(margin, margin);

  FRECT covered;
  const CPixelImage image = RasterizeLoops(outline, frame, kResolution, &covered);
  work.reset();

  std::unique_ptr<VECLIST> traced;
  try {
    const CImageStyle style(kCleanupStyleText);
    traced = ColorVectorizeImage(image, covered, style, ColorVectorizeOptions());
  } catch (const std::invalid_argument& e) {
    // Nothing was left to trace: the graphic keeps its outline.
    TraceMsg("VectorizeCleanup: nothing to vectorize (%s)", e.what());
  }
  if (!traced || traced->CountLoops() == 0) {
    if (undo) StopActionGroup(__LINE__, __FILE__);
    return false;
  }
  traced->ReorderLoops(nullptr, VECLIST::kReorderCornerMode, nullptr, nullptr);
  traced->ClearFlags(VT_NEWCOLOR);
  traced->RemoveDupFinalLine();

  COVDeepAction* action =
      undo ? new COVDeepAction("Vectorize Cleanup Done", this, false, 0, __LINE__, __FILE__)
           : nullptr;
  // The traced loops are in layout units: the graphic takes the plain
  // placement and its origin moves onto the loops' lower-left corner.
  Org = FPOINT(0, 0);
  scale = 1;
  xScale = 1;
  Rotation = 0;
  Italic = 0;
  Shear = 0;
  SetVectors(traced.get(), false, true, true);
  ClearGeneratedVectors();
  RecalcBoundsAndOrigin(2, 0, nullptr);
  FlagRegen(0, 0, 0, 0);
  if (action) action->Commit();
  if (undo) StopActionGroup(__LINE__, __FILE__);
  return true;
}

void CGraphic::SimplifyVectors(double maxAngle, bool recordUndo) {
  COVDeepAction* action =
      recordUndo ? new COVDeepAction("Simplify Vectors", this, false, 0, __LINE__, __FILE__)
                 : nullptr;
  const double allowed = maxAngle / kDegreesPerRadian;
  SetTangencyLimitsInMemory(allowed, 1.5 * allowed);
  if (Vecs && Vecs->CalcErrorRatio(true) > kSimplifyRatio) VectorizeCleanup(false, false);
  if (action) action->Commit();
}

void CGraphic::NewNewBezierFilter(CGraphic* graphic, bool recordUndo, float maxDeviation, int lines,
                                  int cornerStep, int corners, int tangents, int progress, int log,
                                  const FRECT& region) {
  TraceMsg("CGraphic::NewNewBezierFilter");
  if (!graphic || !graphic->Vecs) return;
  const FRECT bounds = graphic->Vecs->GetBounds();
  double height = bounds.IsInverted() ? 0.0 : bounds.Height();
  // A flat outline measures its deviation against its width.
  if (!(height > 0) && !bounds.IsInverted()) height = bounds.Width();
  if (!(height > 0) || !(maxDeviation > 0)) return;
  COVDeepAction* action =
      recordUndo ? new COVDeepAction("Bezier Filter", graphic, false, 0, __LINE__, __FILE__)
                 : nullptr;
  BezierFilterOptions options;
  options.lines = lines != 0;
  options.cornerStep = cornerStep;
  options.corners = corners != 0;
  options.tangents = tangents != 0;
  options.progress = progress != 0;
  options.log = log != 0;
  VECLIST filtered;
  CNewBezierFilter::BezierFilter(*graphic->Vecs, filtered, maxDeviation * height, options, region,
                                 &ProgramProgress());
  graphic->SetVectors(&filtered, false, true, false);
  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic->CalcAllLoopDirections();
  graphic->Regenerate(0, false, false);
  if (action) action->Commit();
}

int CGraphic::SmoothVectors(bool showProgress) {
  double tangency = 2;
  if (CurrentSettingsStore) CurrentSettingsStore->GetDouble(&tangency, "nCleanUpTan", "2");
  const long before = Vecs ? Vecs->GetCount() : 0;
  std::unique_ptr<CProcessDialog> dialog;
  if (showProgress)
    dialog = std::make_unique<CProcessDialog>(nullptr, TranslateText("Smooth Vectors"), "", 0);
  int pass = 0;
  for (;;) {
    ++pass;
    if (dialog) {
      char text[96];
      std::snprintf(text, sizeof text, TranslateText("Pass %d - %ld vectors removed"), pass,
                    before - (Vecs ? Vecs->GetCount() : 0));
      if (dialog->SetStage(text)) break;
    }
    ForceTangency(nullptr, 2, 0);
    if (dialog) dialog->SetStage(TranslateText("Filtering Vectors..."));
    if (!Vecs || Vecs->Cleanup(1.0, 0.0008, tangency, 0, 0, 0.5) <= 0) break;
  }
  dialog.reset();
  FlagRegen(0, 0, 0, 0);
  Update(0, 0);
  return pass;
}
