// CCircleCursor: a circle of adjustable radius drawn in XOR around the
// pointer on an editor window, showing the reach of an operation (the
// vector edit tool's neon mode). Its radius, in layout units, is kept in
// the setting "nDefCircleSize" (".5"). The circle is held as a polyline of
// window points: a move while the view is unchanged shifts the points, a
// move after a scroll or zoom builds them again. Drawing twice erases.
//
// A plain record embedded in the tool that uses it; the editor window is
// not owned. User-interface thread only.
#pragma once

#include <cstdint>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;

class CCircleCursor {
 public:
  static constexpr int kMaxPoints = 360;

  // Centre (0, 0), no editor, hidden; the radius from the setting.
  CCircleCursor();

  void SetEditor(CRealWnd* editor) { m_pEditor = editor; }
  CRealWnd* GetEditor() const { return m_pEditor; }
  float GetSize() const { return m_Size; }
  FPOINT GetCentre() const { return m_Centre; }
  bool IsShown() const { return m_Shown > 0; }
  int GetPointCount() const { return m_PointCount; }
  const POINT* GetPoints() const { return m_Points; }

  // Stores the radius as "nDefCircleSize"; hides a shown circle.
  void SaveSize();
  void Grow(float amount) { SetSize(m_Size + amount); }
  // By a percentage of the radius (-1: one percent smaller).
  void GrowPercent(float percent) { SetSize(m_Size + percent / 100 * m_Size); }
  // A new radius; a shown circle is drawn again at it.
  void SetSize(float size);
  // Moves the centre (layout units), leaving the circle hidden; the caller
  // shows it again.
  void SetPos(const FPOINT& point);
  void Show();
  void Hide();
  // The polyline in R2_NOTXORPEN.
  void Draw();
  // The polyline of the circle at the centre and radius, in window points.
  void Rebuild();

 private:
  void Move(const FPOINT& point);

  std::int32_t m_Shown = 0;
  CRealWnd* m_pEditor = nullptr;
  FPOINT m_Centre{0, 0};
  POINT m_LastDeviceCentre{0, 0};
  float m_Size = 0.5f;
  std::int32_t m_PointCount = 0;
  POINT m_Points[kMaxPoints] = {};
};

// The program's copy of "nDefCircleSize", kept with the setting.
// Only the tests call it; defined in tests/support/probes.
float GetDefaultCircleSize();
