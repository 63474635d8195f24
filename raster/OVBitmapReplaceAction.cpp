/*
 * Replaces a bitmap graphic's pixels with a turned image as one undoable step. RotateBitmapGraphic
 * makes the action before it touches the surface, then renders, assigns the result, resizes and
 * recentres the graphic, and commits. Undo and Redo share Restore and differ only in the captured
 * state they pass.
 */
#include "raster/OVBitmapReplaceAction.h"

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/actions/SafeSaveStateToAS.h"
#include "raster/fills/PixGenBitmapRotate.h"

COVBitmapReplaceAction::COVBitmapReplaceAction(CGraphic* graphic, const char* name)
    : CAction(name, 0, nullptr), graphic_(graphic) {
  if (graphic_) before_.CaptureFrom(*graphic_);
  SetPending(true);
}

COVBitmapReplaceAction::~COVBitmapReplaceAction() = default;

void COVBitmapReplaceAction::Commit() {
  if (graphic_) after_.CaptureFrom(*graphic_);
  AddAction(this, 0, nullptr);
}

int COVBitmapReplaceAction::Restore(const RotGr& state) {
  // The graphic is not owned and may be gone when the step is replayed, so the pointer is checked
  // before use; the step still answers done.
  if (!graphic_ || !CGraphic::IsValidGraphic(graphic_)) return ACTION_DONE;
  ResetEditToolIfNeeded();
  if (state.RestoreTo(*graphic_)) {
    // The kept origin puts the graphic back where it was.
    graphic_->Translate(state.PositionX - graphic_->Org.x, state.PositionY - graphic_->Org.y, 0);
    graphic_->Update(0, 0);
    SafeSaveStateToAS(graphic_);
  }
  return ACTION_DONE;
}

int COVBitmapReplaceAction::Undo() { return Restore(before_); }

int COVBitmapReplaceAction::Redo() { return Restore(after_); }

bool RotateBitmapGraphic(CGraphic& graphic, double angle) {
  CLeadBitmap* bitmap = graphic.Blender ? graphic.Blender->GetLeadBitmap() : nullptr;
  COVBitmap* surface = bitmap ? bitmap->GetSurface() : nullptr;
  if (!surface || !surface->IsAllocated() || surface->GetWidth() <= 0) return false;
  const int oldWidth = surface->GetWidth();
  const int oldHeight = surface->GetHeight();
  const float layoutWidth = graphic.GetWidth();
  const float layoutHeight = graphic.GetHeight();
  const FPOINT centre = graphic.GetCenter(true);
  auto* action = new COVBitmapReplaceAction(&graphic, "Rotate");
  PixGenBitmapRotate generator;
  generator.Init(graphic, nullptr, AddAngles(graphic.Rotation, angle));
  if (!generator.Render()) {
    // Not yet committed, so the action is still this function's to delete; the surface has not
    // been assigned to.
    delete action;
    return false;
  }
  TraceMsg("Rotate bitmap: %d x %d to %d x %d", oldWidth, oldHeight,
           generator.m_destination.GetWidth(), generator.m_destination.GetHeight());
  // Held across Assign and written back, so the surface keeps its earlier resolution value.
  const std::int32_t resolution = surface->m_nResolution;
  surface->Assign(generator.m_destination);
  surface->m_nResolution = resolution;
  // Each new pixel covers what an old one covered.
  const float width = layoutWidth * generator.m_destination.GetWidth() / oldWidth;
  // A layout height of 200 over 100 rows that grow to 150 becomes 300. Only the height needs a
  // zero test here, the width having been checked at the top.
  const float height =
      oldHeight > 0 ? layoutHeight * generator.m_destination.GetHeight() / oldHeight : layoutHeight;
  ResetToBitmapRectangle(graphic, width, height, 0);
  graphic.MoveCenterTo(centre, true);
  graphic.MarkRasterChanged(1);
  graphic.Update(0, 0);
  // Commit captures the after state, so it has to follow every change above.
  action->Commit();
  return true;
}
