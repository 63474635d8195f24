#include "geometry/vecarray.h"

#include "geometry/curves/DevicePolylines.h"
#include "geometry/device/PolylineGdiPlus.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"

int VECARRAY::Fill(VECLIST& list) {
  elements_.clear();
  elements_.reserve(static_cast<std::size_t>(list.GetCount()));
  for (VEC* v = list.GetFirst(); v; v = list.GetNext(v)) elements_.push_back(*v);
  return GetCount();
}

int VECARRAY::Assign(const VECARRAY& other) {
  elements_ = other.elements_;
  return GetCount();
}

VECLIST* VECARRAY::ToVecList() const {
  VECLIST* list = VECLIST::NewResultList();
  for (const VEC& v : elements_) list->AddVec(v);
  return list;
}

void VECARRAY::DrawWithGdiPlus(CRealWnd* view, COLORREF colour, float width) const {
  if (!view) return;
  Gdiplus::Graphics graphics(view->GetDeviceContext());
  ArrayDevicePolylines(*this, view, [&](const std::vector<POINT>& points) {
    DrawPolylineGdiPlus(&graphics, points.data(), static_cast<int>(points.size()), width, colour);
  });
}

int VECARRAY::NextEndIndex(int index) const {
  if (index < 0) return -1;
  for (int i = index + 1; i < GetCount(); ++i)
    if ((*this)[i].IsEnd()) return i;
  return -1;
}

bool VECARRAY::IsLoopClosedAt(int start, int* endIndex) const {
  if (start < 0 || start >= GetCount()) return false;
  int end = start;
  while (end < GetCount() - 1 && !(*this)[end].IsEnd()) ++end;
  if (endIndex) *endIndex = end;
  return (*this)[end].end == (*this)[start].end;
}
