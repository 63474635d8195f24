// MOVER, the direct-edit operator that moves a graphic with the mouse:
// the graphic moves live with its dynamic dependants, snaps to guides or
// the grid, with Alt aligns with the edges and centres of the other
// graphics, with Shift keeps to one axis, with Ctrl (at the press) moves a
// copy, carries what lies on a sign blank, and is recorded as one undo
// step "Move '<name>'" (CMoveAction).
//
// Ownership: made by CreateMover and kept as the editor's direct-edit
// operation until EndDirectEditOp deletes it after the release.
// User-interface thread only.
#pragma once

#include <vector>

#include "editor/modes/DirectEditOp.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "graphics/groups/Graphics.h"

class CMoveAction;
class CPartEditor;

struct MOVER : DIREDITOP {
  MOVER();
  ~MOVER() override;

  // The final draw of a move leaves the graphic's raster alone.
  void OnFullUpdate(int) override {}

  // Prepares the move from the press point (layout units).
  void Create(CPartEditor* editor, CBaseGraphic* graphic, WPARAM keys, const FPOINT& press);
  // Moves the graphic to the pointer (window pixels in lParam).
  void Drag(WPARAM keys, LPARAM lParam);
  // Finishes the move: the undo step, the sign blank's contents.
  void End(WPARAM keys, LPARAM lParam);
  // Adjusts the working origin for the move delta; true when it snapped.
  bool SnapMove(FPOINT& origin, const FPOINT& delta, bool alt);
  // The snap points of the moved graphic for the working origin.
  int GetSnapPoints(const FPOINT& origin, FPOINT points[20]) const;

  // Fields after the base, in order.
  FPOINT start;
  FPOINT grab;
  BYTE copy = 0;
  FPOINT snapMarker;
  bool snapMarkerShown = false;
  FPOINT startOrigin;
  BYTE groupOpen = 0;
  POINT lastPixel{0, 0};
  std::vector<FRECT> otherBounds;
  FPOINT guideStart;
  FPOINT guideEnd;
  bool guideShown = false;
  CGraphics dependants;
  CMoveAction* action = nullptr;
  FPOINT newOrigin;  // the working origin

 private:
  // With layer buffering: every layer above the last one that holds the
  // graphic or a dependant is marked as not affected by the move.
  void MarkLayersAboveMove(CPartEditor* parts);
  void ToggleSnapMarker();
  bool ended_ = false;
  void SetGuide(const FPOINT& a, const FPOINT& b);
  void ClearGuide();
};

// Starts a move of the graphic from the press point as the editor's
// direct-edit operation; logs "INTERNAL ERROR: Create mover, object is
// NULL" and answers null without a graphic.
DIREDITOP* CreateMover(CPartEditor* editor, CBaseGraphic* graphic, WPARAM keys, float x, float y);
