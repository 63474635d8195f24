// CLayoutEditor: colour vectorizing of a bitmap graphic into outlines.
#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/ImageProcessor.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/BlenderChangeAction.h"
#include "bitmaps/vectorize/BitmapColors.h"
#include "bitmaps/vectorize/ColorVectorize.h"
#include "bitmaps/vectorize/CommonPoints.h"
#include "bitmaps/vectorize/ImageStyles.h"
#include "bitmaps/vectorize/VectorizeSettings.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/dialogs/ProcessDialog.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/actions/LayoutMoveOVAction.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Of the first two picked colours the one whose HSV value is lower (the
// second on a tie): the fill of a line-art result. Black with fewer.
COLORREF LineArtColour(const std::vector<COLORREF>& picked) {
  if (picked.size() < 2) return 0;
  CColor6 first, second;
  first.InitFromCOLORREF(picked[0]);
  second.InitFromCOLORREF(picked[1]);
  first.ConvertToHSV();
  second.ConvertToHSV();
  return second.GetComponent(2) > first.GetComponent(2) ? picked[0] : picked[1];
}

// The loops of the list one by one: [first, end) element ranges.
std::vector<std::pair<VEC*, VEC*>> LoopRanges(VECLIST& list) {
  std::vector<std::pair<VEC*, VEC*>> loops;
  for (VEC* v = list.GetFirst(); v;) {
    VEC* first = v;
    v = list.GetNext(v);
    while (v && !v->IsStart()) v = list.GetNext(v);
    loops.emplace_back(first, v);
  }
  return loops;
}

// Each section of the nesting (an outermost loop with the loops inside it,
// the last element of a section carrying VT_NEWPOLY and VT_END once the
// loops are reordered) keeps only the colour of its largest loop, the
// region around the others: the letter split fills a section with the
// last colour it meets, which would be that of a hole's region.
void KeepOuterColours(VECLIST& list) {
  VEC* keep = nullptr;  // the colour element of the section's largest loop
  double largest = -1;
  std::vector<VEC*> colours;
  FRECT box;
  VEC* loopStart = nullptr;
  auto endLoop = [&] {
    if (!loopStart || !loopStart->HasNewColor()) return;
    colours.push_back(loopStart);
    const double area = double(box.Width()) * box.Height();
    if (area > largest) {
      largest = area;
      keep = loopStart;
    }
  };
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) {
    if (v->IsStart()) {
      endLoop();
      loopStart = v;
      box.InitLBRT(v->end.x, v->end.y, v->end.x, v->end.y);
    } else {
      box.left = std::min(box.left, v->end.x);
      box.right = std::max(box.right, v->end.x);
      box.bottom = std::min(box.bottom, v->end.y);
      box.top = std::max(box.top, v->end.y);
    }
    if ((v->flags & VT_NEWPOLY) && (v->flags & VT_END)) {
      endLoop();
      for (VEC* c : colours)
        if (c != keep) c->flags &= ~VT_NEWCOLOR;
      colours.clear();
      keep = nullptr;
      largest = -1;
      loopStart = nullptr;
    }
  }
}

// The split of a one-graphic result into its letters: one part per
// outermost region with the regions inside it as its holes, as a sign's
// letters are cut, each filled with the colour of its own region. The
// first part; the result itself when it is a group or gives no part.
CBaseGraphic* SplitIntoLetters(CBaseGraphic* result) {
  auto* whole = dynamic_cast<CGraphic*>(result);
  if (!whole || whole->IsGroup() || !whole->Vecs) return result;
  whole->ReorderLoops(0, 0);
  KeepOuterColours(*whole->Vecs);
  int letters = 0;
  // The traced curves stay curves in the parts.
  CGraphic* first = CGraphic::BreakIntoLetters(whole, true, &letters, nullptr, kVectorizedShapeName,
                                               nullptr, NZ_KEEPBEZIERS);
  TraceMsg("ColorVectorizeBitmap: %d letter part(s)", letters);
  return first ? first : result;
}

}  // namespace

CBaseGraphic* CLayoutEditor::ColorVectorizeBitmap(bool smooth, bool removeBorder, bool lineArt,
                                                  bool automatic, bool recordInsert, bool linesOnly,
                                                  bool bezier, float bezierTolerance,
                                                  bool corners) {
  TraceMsg("> CLayoutEditor::Vectorize");
  CGraphic* source = m_pVectorizeSource;
  if (!source || !CGraphic::IsValidGraphic(source) || source->IsGroup() || !source->Blender ||
      !source->Blender->GetLeadBitmap())
    return nullptr;
  CLeadBitmap* bitmap = source->Blender->GetLeadBitmap();
  if (IsSurfaceMode()) bitmap->FlushSurface(false);
  if (bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return nullptr;
  if (static_cast<long long>(bitmap->GetWidth()) * bitmap->GetHeight() > kMaxVectorizePixels) {
    AppMessageBox(TranslateText("The bitmap is too large to vectorize."), nullptr,
                  MB_ICONEXCLAMATION);
    return nullptr;
  }
  std::vector<COLORREF> picked = m_VectorizeColors;
  if (picked.size() > 256) picked.resize(256);
  if (!automatic && picked.empty()) {
    AppMessageBox(TranslateText("Pick at least one colour on the bitmap to vectorize."), nullptr,
                  MB_ICONEXCLAMATION);
    return nullptr;
  }
  const FRECT covered = source->Blender->GetBitmapRect();
  const CPixelImage image = PixelImageOf(*bitmap);
  const bool groupResult = g_bGroupResult != 0 && !lineArt;
  const bool undo = !automatic || recordInsert;

  std::unique_ptr<CProcessDialog> dialog;
  if (!automatic) {
    dialog = std::make_unique<CProcessDialog>(GetWorkWindow(), "Vectorizing", "Analyzing Bitmap...",
                                              1000);
    dialog->SetRange(1000);
  }
  ColorVectorizeOptions options;
  options.smooth = smooth;
  options.removeBorder = removeBorder;
  options.lineArt = lineArt;
  options.linesOnly = linesOnly;
  options.sharedEdges = g_bSharedEdges != 0 && !lineArt;
  options.bezier = bezier;
  options.bezierTolerance = bezierTolerance > 0 ? bezierTolerance : 0.002f;
  options.corners = corners;
  if (!automatic) options.frameColor = m_VectorizeFrameColor;
  if (!automatic) options.palette.assign(picked.begin(), picked.end());
  options.progress = dialog.get();
  CImageStyle style;
  if (const CImageStyle* current = theImageStyles.GetStyle(GetCurrentStyleName().c_str()))
    style = *current;

  std::unique_ptr<VECLIST> traced;
  try {
    traced = ColorVectorizeImage(image, covered, style, options);
  } catch (const std::invalid_argument& e) {
    TraceMsg("ColorVectorizeBitmap(): %s", e.what());
    dialog.reset();
    AppMessageBox(TranslateText("An invalid argument was encountered."), nullptr,
                  MB_ICONEXCLAMATION);
    return nullptr;
  }
  // Cancel leaves the layout as it was.
  if (dialog && ProcessDialogIsCancelled()) return nullptr;
  if (!traced || traced->CountLoops() == 0) return nullptr;
  if (dialog) dialog->SetStage("Post Processing 1...");

  // One new part per loop of the grouped result, else one for all.
  auto addPart = [&](VECLIST& loops, COLORREF fill, bool keepColours) -> CGraphic* {
    CGraphic piece;
    piece.StartPiece(this);
    piece.SetName(kVectorizedShapeName);
    // The piece's own empty list gives way to the loops.
    VECLIST::Destroy(piece.Vecs);
    piece.Vecs = static_cast<VECLIST*>(loops.Clone());
    if (!keepColours) piece.Vecs->ClearFlags(VT_NEWCOLOR);
    CColor6 colour;
    colour.InitFromCOLORREF(fill);
    piece.SetFillColor(colour, 0);
    CGraphic* added = AddPartOnLayer(piece, undo, true, 0);
    piece.Delete();
    if (!added) return nullptr;
    CGraphic::RecalcBoundsKeepPlace(added);
    if (smooth && !bezier) added->SmoothVectors(false);
    added->Regenerate(0, false, true);
    return added;
  };

  CBaseGraphic* result = nullptr;
  if (lineArt) {
    if (dialog) dialog->SetStage("Post Processing...");
    result = addPart(*traced, automatic ? 0 : LineArtColour(picked), false);
  } else if (groupResult) {
    // Regions nest or lie apart: a loop around another has the larger
    // bounds and goes below it, so that the region filling a hole is drawn
    // over the region around it.
    struct Loop {
      std::unique_ptr<VECLIST> vecs;
      COLORREF colour;
      double area;
    };
    std::vector<Loop> loops;
    for (const auto& [first, end] : LoopRanges(*traced)) {
      auto one = std::make_unique<VECLIST>("VEC");
      for (VEC* v = first; v != end; v = traced->GetNext(v)) one->AddVec(*v);
      const FRECT box = one->GetBounds();
      const COLORREF colour = first->HasNewColor() ? first->GetColor() : 0;
      loops.push_back({std::move(one), colour, std::fabs(double(box.Width()) * box.Height())});
    }
    std::stable_sort(loops.begin(), loops.end(),
                     [](const Loop& a, const Loop& b) { return a.area > b.area; });
    std::vector<CGraphic*> members;
    for (Loop& loop : loops)
      if (CGraphic* member = addPart(*loop.vecs, loop.colour, false)) members.push_back(member);
    if (members.size() > 1) {
      if (CGroup* group = GroupGraphics(members, false)) result = group;
    } else if (!members.empty()) {
      result = members.front();
    }
  } else {
    CGraphic* whole = addPart(*traced, 0, true);
    // Common point editing moves the ends that the regions share together.
    if (whole && whole->Vecs && options.sharedEdges) MarkCommonPoints(*whole->Vecs);
    result = whole;
  }
  if (!result) return nullptr;
  // Outside line art the result is split into its letters; the automatic
  // clean-up runs keep their one graphic.
  if (!lineArt && !automatic) result = SplitIntoLetters(result);

  if (dialog) dialog->SetStage("Post Processing 2...");
  if (g_fVectorizeTrans > 0 && !automatic) {
    auto* action = new CBlenderChangeAction(source, "Transparency", __LINE__, __FILE__);
    if (source->Blender->Type == 0) source->Blender->Type = 1;
    source->Blender->SetTransparency(g_fVectorizeTrans / 100.0f);
    source->Blender->Invalidate();
    action->Commit();
    auto* top = new CLayoutMoveOVAction(source, "To Top");
    GetGraphicList()->MoveToTail(source);
    top->Commit();
  }
  if (lineArt && !automatic) {
    // The monochrome outline goes beside the bitmap.
    const FRECT bounds = source->GetRotatedBounds();
    const FRECT made = result->GetRotatedBounds();
    result->MoveTo(bounds.right + bounds.Width() * 0.05f, made.bottom);
    result->Update(0, 0);
  }
  TraceMsg("< CLayoutEditor::Vectorize");
  return result;
}
