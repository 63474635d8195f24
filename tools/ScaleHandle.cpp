/*
 * Turns a handle code into a fixed anchor, an opposite handle and a scale request, and later turns
 * pointer positions into scale factors. Init has to run first: ScaleTo relies on the graphic,
 * anchor and request it stores. The anchor is read once, while the dragged handle is measured
 * afresh at each step, so successive factors multiply up over a drag.
 */
#include "tools/ScaleHandle.h"

#include <cmath>

#include "graphics/Graphic.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"

namespace {

struct HandleRow {
  int opposite;
  int anchor;  // the handle point numbering of GetHandlePoint
  unsigned cursor;
  BYTE side;
};

// Indexed by handle code - 1.
constexpr HandleRow kRows[12] = {
    {3, 3, 23236, 0}, {4, 4, 23237, 0}, {1, 1, 23236, 0}, {2, 2, 23237, 0},
    {6, 6, 23235, 1}, {5, 5, 23235, 1}, {8, 8, 232, 1},   {7, 7, 232, 1},
    {11, 11, 232, 1}, {12, 12, 232, 1}, {9, 9, 232, 1},   {10, 10, 232, 1},
};

// The anchor point for a handle numbering: corners and edge middles after
// slant and rotation; the lower corners of a text line are the ends of
// its base line.
FPOINT AnchorPoint(CBaseGraphic* g, int code) {
  const bool text = (g->Type & EO_TEXTLINE) != 0;
  switch (code) {
    case 1:
    case 9:
      return g->GetAnchorUL();
    case 2:
    case 10:
      return g->GetAnchorUR();
    case 3:
      return text ? g->GetTextAnchorLR() : g->GetAnchorLR();
    case 12:
      return g->GetAnchorLR();
    case 4:
      return text ? g->GetTextAnchorLL() : g->GetAnchorLL();
    case 11:
      return g->GetAnchorLL();
    case 5:
      return g->GetAnchorML();
    case 6:
      return g->GetAnchorMR();
    case 7:
      return g->GetAnchorLM();
    case 8:
      return g->GetAnchorUM();
    default:
      return g->Org;
  }
}

}  // namespace

void SCALEHANDLE::Init(CBaseGraphic* target, int handleCode, bool centredText, int keys,
                       bool free) {
  *this = SCALEHANDLE();
  graphic = target;
  // Keeps the index handleCode - 1 below within the 12 rows.
  if (handleCode < 2 || handleCode > 12) handleCode = 1;
  handle = handleCode;
  keyState = keys;
  freeMode = free ? 1 : 0;
  centred = (keys & MK_CONTROL) ? 1 : 0;
  middleAnchor = centredText && !free ? 1 : 0;
  const HandleRow& row = kRows[handleCode - 1];
  opposite = row.opposite;
  side = row.side;
  int anchorCode = row.anchor;
  // An upper corner is anchored at the lower middle (7), a lower one at the upper middle (8): code
  // 2 would take 4 from its row and gets 7 here.
  if (middleAnchor && handleCode <= 4) {
    opposite = anchorCode = handleCode <= 2 ? 7 : 8;
  }
  cursor = LoadResCursor(row.cursor);
  // The anchor must be known before the request copies it into RefPoint.
  if (target) anchor = AnchorPoint(target, anchorCode);
  request = ScaleRequest();
  request.Kind = handle;
  request.RefPoint = anchor;
  request.HandleType = opposite;
  request.Constrain = middleAnchor;
  request.KeepCenter = centred;
  request.Proportional = freeMode;
  if (target) big = target->IsBig() ? 1 : 0;
}

bool SCALEHANDLE::ScaleTo(float x, float y) {
  if (!graphic) return false;
  FPOINT at;
  graphic->GetHandlePoint(at, handle);
  float sx, sy;
  // Each axis gets its own ratio: with the anchor at (0, 0), the handle at (4, 2) and the pointer
  // at (6, 2), sx is 1.5 and sy is 1. The absolute values keep the factors positive when the
  // pointer passes the anchor.
  if (freeMode && handle <= 4) {
    const float dx = std::fabs(anchor.x - at.x), dy = std::fabs(anchor.y - at.y);
    if (dx == 0 || dy == 0) return false;
    sx = std::fabs(anchor.x - x) / dx;
    sy = std::fabs(anchor.y - y) / dy;
  } else {
    // One ratio of distances serves both axes: a handle at (3, 4) from the anchor and a pointer at
    // (6, 8) give 10 / 5 = 2.
    const float d = std::hypot(anchor.x - at.x, anchor.y - at.y);
    if (d == 0) return false;
    sx = sy = std::hypot(anchor.x - x, anchor.y - y) / d;
  }
  // A pointer exactly on the anchor gives 0, which would collapse the graphic beyond what a later
  // ratio could restore.
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return false;
  graphic->StoreRoundRectRadii();
  graphic->Scale(sx, sy, request);
  graphic->RestoreRoundRectRadii();
  return true;
}
