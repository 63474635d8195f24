// The blend's cached rendering: the drawing engines keep it with the
// graphic and rebuild it when the record is marked; the record's own cache
// surface holds the fill at the window rectangle it was drawn for.
#include "bitmaps/blends/Blender.h"
#include "geometry/device/RealWnd.h"

bool CBlender::DeleteCache(const RECT* keep) {
  RebuildMark = 1;
  return m_Cache.Delete(keep);
}

int CBlender::CreateCache(LONG left, LONG top, LONG right, LONG bottom) {
  const CRealWnd* window = GetWindow();
  const RECT client = window ? window->GetClientRect() : RECT{0, 0, 0, 0};
  return m_Cache.Create(RECT{left, top, right, bottom}, client);
}
