/*
 * Draws the radars straight from the placement state's own list, so each drawing shows the latest
 * build without a copy. The centre points are held here instead, and Clear leaves them in place.
 */
#include "ledtools/freehand/nextgen/NGPopDB.h"

#include "geometry/device/RealWnd.h"
#include "ledtools/freehand/nextgen/NGPlaceState.h"
#include "platform/windows/WinTypes.h"

namespace {

constexpr COLORREF kWireCut = 0x0000FF;
constexpr COLORREF kBalanced = 0x969600;
constexpr COLORREF kChosen = 0xC800C8;
constexpr DWORD kInvert = 0x550009;
constexpr int kCopyPen = 13;

}  // namespace

CRudevUvedTool::CNGPopDB::CNGPopDB(NGPlaceState* state, CLEDModule* module) : pState(state) {
  if (pState) pState->module = module;
}

void CRudevUvedTool::CNGPopDB::Clear() {
  if (pState) pState->Radars.clear();
}

void CRudevUvedTool::CNGPopDB::Draw(CRealWnd* view) {
  if (!view || !pState) return;
  for (const NGRadar& radar : pState->Radars) {
    if (radar.flags & NGR_HIDDEN) continue;
    COLORREF colour = radar.colour;
    // The first matching flag wins: a radar both cut and balanced is drawn in the wire-cut colour,
    // and one with none of the three keeps its own colour.
    if (radar.flags & NGR_WIRE_CUT)
      colour = kWireCut;
    else if (radar.flags & NGR_BALANCED)
      colour = kBalanced;
    else if (radar.flags & NGR_CHOSEN)
      colour = kChosen;
    view->DrawLinePen(radar.origin, radar.end, colour, PS_SOLID, 1, kCopyPen);
    if (radar.flags & NGR_END_MARK) view->PatBltSquare(radar.end, 8, kInvert, false);
  }
  for (const FPOINT& p : CenterPoints) view->PatBltSquare(p, 6, kInvert, false);
  if (pState->Accepted) view->PatBltSquare(pState->RadarOrigin, 20, kInvert, false);
}
