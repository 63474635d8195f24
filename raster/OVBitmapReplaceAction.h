// COVBitmapReplaceAction: the undo step of a command that replaces a bitmap
// graphic's engine pixels (the rotation that bakes a turn into the image).
// It keeps the pixels, layout size and position before (taken when it is
// made) and after (taken at Commit); undo and redo give the graphic the
// kept pixels and make it a rectangle of the kept size at scale 1, without
// rotation or slant, and put the kept position back.
//
// Ownership: the action owns both copies; the graphic is not owned. The
// history deletes the action. User-interface thread only.
#pragma once

#include <cstddef>

#include "core/undo/Action.h"
#include "raster/blur/RotGr.h"

class CGraphic;

class COVBitmapReplaceAction : public CAction {
 public:
  COVBitmapReplaceAction(CGraphic* graphic, const char* name);
  ~COVBitmapReplaceAction() override;

  std::size_t GetSize() const override { return sizeof(COVBitmapReplaceAction); }
  // Takes the after copy and hands the action to the history.
  void Commit() override;
  int Redo() override;
  int Undo() override;

  const RotGr& GetBefore() const { return before_; }
  const RotGr& GetAfter() const { return after_; }

 private:
  int Restore(const RotGr& state);

  RotGr before_;
  RotGr after_;
  CGraphic* graphic_;
};

// The rotation command: turns the bitmap graphic's engine pixels by its own
// rotation plus the angle (radians, counter-clockwise) into a grown image
// with transparent corners, as one undo step "Rotate". The graphic keeps
// its centre, takes the turned image's size at its former pixels per inch,
// and ends at scale 1 without rotation or slant. False (nothing recorded)
// without an engine surface.
bool RotateBitmapGraphic(CGraphic& graphic, double angle);
