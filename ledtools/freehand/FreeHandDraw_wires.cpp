// The wire reach tests of the freehand LED tool: whether a wire can join
// one module's exit to the next module's entry within the length of wire a
// module string has between its modules. The routed tests fit the real
// wire (LEDWIRE::CalcModuleWire); the straight test only compares the
// straight gap with 95 % of the allowed length. Both can try the modules
// turned, so that the caller learns which orientation connects.
#include <algorithm>
#include <cmath>

#include "editor/BasePartEditor.h"
#include "graphics/Graphic.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/gdi/WindowDC.h"
#include "platform/windows/Timers.h"

namespace {

// The wire calculation's upper and lower length tolerances.
constexpr float kWireGrow = 1.01f;
constexpr float kWireShrink = 0.99f;
// The straight test accepts gaps below this share of the allowed length.
constexpr float kStraightReachShare = 0.95f;
constexpr double kNoGap = 10000000.0;

double SquaredDistance(const FPOINT& a, const FPOINT& b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

// The routed wire from a to b within the length fits.
bool RoutedWireFits(CLEDModule& a, CLEDModule& b, float allowed, bool tolerant, LEDWIRE* out) {
  LEDWIRE wire;
  wire.CalcModuleWire(&a, &b, allowed, kWireGrow, kWireShrink, tolerant);
  if (out) *out = wire;
  return !wire.IsFailed();
}

// The straight test at the limit.
bool StraightReach(const CLEDModule& a, const CLEDModule& b, float limit) {
  if (a.x == b.x && a.y == b.y) return false;
  const double limit2 = static_cast<double>(limit) * limit;
  if (!(limit2 > SquaredDistance(a.GetWireExitPoint(true), b.GetWireEntryPoint(true))))
    return false;
  if (a.HasSecondWire() && b.HasSecondWire() &&
      limit2 < SquaredDistance(a.GetWireExitPoint2(), b.GetWireEntryPoint2()))
    return false;
  return true;
}

// Runs the test on copies of a and b turned as the mask allows: as they
// are, a turned, b turned, and with both bits a unturned with b turned.
template <typename Test>
bool AnyOrientation(const CLEDModule& a, const CLEDModule& b, int mask, Test test) {
  CLEDModule ca(a), cb(b);
  bool any = test(ca, cb);
  if (mask & 1) {
    ca.Reverse();
    any = test(ca, cb) || any;
  }
  if (mask & 2) {
    cb.Reverse();
    any = test(ca, cb) || any;
  }
  if ((mask & 3) == 3) {
    ca.Reverse();
    any = test(ca, cb) || any;
  }
  return any;
}

}  // namespace

float CRudevUvedTool::AllowedWireLength(const CLEDModule& a, float factor,
                                        bool centreToCentre) const {
  // A module laid closer than the tool's smallest spacing factor still has
  // the wire its string holds at that factor: laying modules closer leaves
  // slack, it never shortens the wire between them.
  const float spacing = centreToCentre
                            ? a.GetMaxCenterToCenter()
                            : std::max(a.GetMaxSpacing(), kMinSpacingFactor * a.GetMaxCenterToCenter());
  const float scale = m_pLetter && m_pLetter->scale != 0 ? m_pLetter->scale : 1.0f;
  return (spacing * factor - a.Length) / scale;
}

bool CRudevUvedTool::CanWireModules(CLEDModule* a, CLEDModule* b, float factor, double* length,
                                    double* excess, LEDWIRE* wire) {
  if (!a || !b) return false;
  const float allowed = AllowedWireLength(*a, factor, true);
  LEDWIRE fitted;
  const bool fits = RoutedWireFits(*a, *b, allowed, false, &fitted);
  if (length) *length = fitted.GetLength();
  if (excess) *excess = fitted.GetLength() - allowed;
  if (wire) *wire = fitted;
  return fits;
}

bool CRudevUvedTool::CanWireModulesFlipped(CLEDModule* a, CLEDModule* b, float factor, bool turn,
                                           int mask, double* angleA, double* angleB,
                                           bool tolerant) {
  if (!a || !b) return false;
  const DWORD start = GetTickCount();
  const float allowed = AllowedWireLength(*a, factor, false);
  bool result;
  if (!turn) {
    result = RoutedWireFits(*a, *b, allowed, tolerant, nullptr);
  } else {
    // The squared gaps are compared with each other, so the shortest gap
    // wins whatever its size.
    double bestGap = kNoGap;
    result = AnyOrientation(*a, *b, mask, [&](CLEDModule& ca, CLEDModule& cb) {
      if (!RoutedWireFits(ca, cb, allowed, false, nullptr)) return false;
      const double gap = SquaredDistance(ca.GetWireExitPoint(true), cb.GetWireEntryPoint(true));
      if (gap < bestGap) {
        bestGap = gap;
        if (angleA) *angleA = ca.GetForwardAngle();
        if (angleB) *angleB = cb.GetForwardAngle();
      }
      return true;
    });
  }
  m_WireTestTicks += GetTickCount() - start;
  return result;
}

bool CRudevUvedTool::ModulesWithinReach(CLEDModule* a, CLEDModule* b, float factor, bool turn,
                                        int mask) {
  if (!a || !b) return false;
  const DWORD start = GetTickCount();
  const float limit = kStraightReachShare * AllowedWireLength(*a, factor, false);
  const bool result =
      turn ? AnyOrientation(*a, *b, mask,
                            [&](CLEDModule& ca, CLEDModule& cb) {
                              return StraightReach(ca, cb, limit);
                            })
           : StraightReach(*a, *b, limit);
  m_WireTestTicks += GetTickCount() - start;
  return result;
}

bool CRudevUvedTool::ShowWireToModule(CLEDModule* a, CLEDModule* b, bool store, bool force,
                                      float factor, bool style) {
  if (!a || !b) return false;
  LEDWIRE plain;
  const bool plainFits = RoutedWireFits(*a, *b, AllowedWireLength(*a, 1.0f, true), false, &plain);
  const bool fits = RoutedWireFits(*a, *b, AllowedWireLength(*a, factor, true), false, nullptr);
  if (store) m_PreviewWireFails = plainFits ? 0 : 1;
  if (!fits || force) {
    m_pWirePreviewModule = a;
    HWND window = m_pEditor ? m_pEditor->GetWorkWindow() : nullptr;
    if (window && m_pLetter) {
      HDC dc = GetDC(window);
      if (dc) {
        if (style)
          plain.DrawFeedbackCopy(dc, m_pLetter);
        else
          plain.DrawFeedback(dc, m_pLetter, false);
        ReleaseDC(window, dc);
      }
    }
  }
  return fits;
}
