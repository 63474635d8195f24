// The circle cursor: its radius setting, its polyline and its XOR drawing.
#include "tools/CircleCursor.h"

#include <algorithm>
#include <cstdlib>

#include "core/logs/Trace.h"
#include "geometry/curves/ArcDrawing.h"
#include "geometry/curves/arc.h"
#include "geometry/curves/circle.h"
#include "geometry/device/RealWnd.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiTypes.h"
#include "services/settings/SettingsStore2.h"
#include "tools/CircleCursorInternals.h"

float circle_cursor_internals::g_defaultCircleSize = 0.5f;

using circle_cursor_internals::g_defaultCircleSize;

namespace {

constexpr const char* kSizeKey = "nDefCircleSize";
constexpr const char* kSizeDefault = ".5";
constexpr double kFullTurn = 6.283185308;
// The chord step asked of the arc polyline: it takes its coarsest one.
constexpr double kCircleStep = 4.0;


// Reads the radius and copies it to the shared default as well, so both agree from the first
// cursor on. Without a settings store the same default text is parsed, giving 0.5.
float ReadSize() {
  const float size = CurrentSettingsStore ? CurrentSettingsStore->GetFloat(nullptr, kSizeKey, kSizeDefault)
                                          : static_cast<float>(std::atof(kSizeDefault));
  g_defaultCircleSize = size;
  return size;
}

}  // namespace

CCircleCursor::CCircleCursor() : m_Size(ReadSize()) {}

void CCircleCursor::SaveSize() {
  if (CurrentSettingsStore) CurrentSettingsStore->SetFloat(kSizeKey, m_Size);
  g_defaultCircleSize = m_Size;
  Hide();
}

// The old circle is hidden before the radius changes, because only the same points drawn a second
// time erase it. A hidden circle gets new points but stays hidden.
void CCircleCursor::SetSize(float size) {
  const bool shown = IsShown();
  Hide();
  m_Size = size;
  Rebuild();
  if (shown) Show();
}

void CCircleCursor::SetPos(const FPOINT& point) {
  Hide();
  Move(point);
  TraceMsg("CC::SetPos(%d,%d) %d,%d", static_cast<int>(m_LastDeviceCentre.x),
           static_cast<int>(m_LastDeviceCentre.y), m_PointCount ? static_cast<int>(m_Points[0].x) : 0,
           m_PointCount ? static_cast<int>(m_Points[0].y) : 0);
}

void CCircleCursor::Move(const FPOINT& point) {
  if (!m_pEditor) {
    m_Centre = point;
    return;
  }
  // Both centres are mapped with the present view. If the old centre still lands on the pixel
  // recorded last time, the view is taken as unchanged: a centre going from pixel (100,80) to
  // (110,85) shifts each point by (10,5). This has to run before m_Centre is overwritten.
  const POINT from = m_pEditor->RealToWindow(m_Centre);
  const POINT to = m_pEditor->RealToWindow(point);
  const bool sameView = m_PointCount > 0 && from.x == m_LastDeviceCentre.x &&
                        from.y == m_LastDeviceCentre.y;
  m_Centre = point;
  if (sameView) {
    // The view is as it was: the points shift with the centre.
    const LONG dx = to.x - from.x, dy = to.y - from.y;
    for (int i = 0; i < m_PointCount; ++i) {
      m_Points[i].x += dx;
      m_Points[i].y += dy;
    }
  } else {
    Rebuild();
  }
  m_LastDeviceCentre = to;
}

void CCircleCursor::Show() {
  if (m_Shown != 0) return;
  m_Shown = 1;
  Draw();
}

void CCircleCursor::Hide() {
  if (m_Shown <= 0) return;
  // The count drops first, then the second XOR pass takes the circle off the screen.
  --m_Shown;
  Draw();
}

void CCircleCursor::Draw() {
  if (!m_pEditor) return;
  HDC dc = m_pEditor->GetDeviceContext();
  if (!dc) return;
  // Points may be missing when the editor was set after the last rebuild, so they are built on
  // demand.
  if (m_PointCount == 0) Rebuild();
  if (m_PointCount < 2) return;
  const int old = SetROP2(dc, R2_NOTXORPEN);
  Polyline(dc, m_Points, m_PointCount);
  SetROP2(dc, old);
}

void CCircleCursor::Rebuild() {
  m_PointCount = 0;
  if (!m_pEditor) return;
  ARC circle;
  circle.InitFromCircle(CIRCLE(m_Centre, m_Size), 0, kFullTurn, kFullTurn);
  const POINT* points = nullptr;
  const int n = ArcDevicePolyline(m_pEditor, circle, kCircleStep, false, &points);
  // m_Points is a fixed array, so a longer polyline is cut at kMaxPoints.
  m_PointCount = std::min(n, kMaxPoints);
  if (points) std::copy(points, points + m_PointCount, m_Points);
  // Move compares against this pixel to tell whether the points can be shifted.
  m_LastDeviceCentre = m_pEditor->RealToWindow(m_Centre);
}
