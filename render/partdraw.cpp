// The GDI drawing of a part, which the standard drawing engine calls. Until
// the device nodes, pens and paths of a part are generated, a part has no
// device data to draw from: drawing and refreshing answer 0 (nothing
// drawn) and regeneration has nothing to rebuild.
#include "graphics/Graphic.h"
#include "render/DrawRequest.h"

int CGraphic::DrawGDI(HDC, const DRAWREQUEST&, DWORD) { return 0; }

// The refresh of the GDI drawing, not an override of Refresh.
int CGraphic::RefreshA(DWORD) { return 0; }  // NOLINT(bugprone-virtual-near-miss)

void CGraphic::Regenerate_A(float, bool) {}

void CGraphic::RecalcDeviceData() {}

int CGraphic::DrawOutlinedEx(HDC, DWORD, int) { return 0; }
