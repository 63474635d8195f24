// Tidying a graphic's vectors: small vectors counted and shown, tangent
// marks and loops compared element by element.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GeomConstants.h"
#include "core/logs/LogTab.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// The type bits compared, in order.
constexpr DWORD kComparedTypes[] = {VT_START, VT_LINE, VT_ARC, VT_BEZIER};

void Append(std::string* text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(std::string* text, const char* format, ...) {
  if (!text) return;
  char buffer[200];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  *text += buffer;
}

// A loop is closed when its end element comes at the third element or
// later, before the list ends or another loop starts; a shorter loop or a
// chain that runs into the next loop or off the list is malformed.
bool IsClosedLoop(VECLIST& list, VEC* start) {
  int elements = 0;
  for (VEC* v = start; v; v = list.GetNext(v)) {
    if (v != start && (v->flags & VT_START)) return false;
    ++elements;
    if (v->flags & VT_END) return elements >= 3;
  }
  return false;
}

}  // namespace

int CountSmallVectors(VECLIST* list, double scale, double limit, std::vector<int>* indices) {
  if (!list) return 0;
  int count = 0;
  int position = 0;
  const VEC* previous = nullptr;
  for (VEC* v = list->GetFirst(); v; v = list->GetNext(v), ++position) {
    if (!v->IsStart() && previous) {
      const double d = std::hypot(v->end.x - previous->end.x, v->end.y - previous->end.y);
      if (d * scale < limit) {
        ++count;
        if (indices) indices->push_back(position);
      }
    }
    previous = v;
  }
  return count;
}

void CGraphic::HighlightSmallVectors(double limit) {
  if (!Vecs) return;
  CGraphicHost* host = Editor ? Editor : CGraphicHost::GetCurrent();
  const CRealWnd* mapping = host ? host->GetMappingWindow() : nullptr;
  HDC dc = mapping ? mapping->GetDeviceContext() : nullptr;
  if (!dc) return;
  HBRUSH red = CreateSolidBrush(0x0000FF);
  HGDIOBJ old = SelectObject(dc, red);
  CRealWnd window(*mapping);
  const VEC* previous = nullptr;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (!v->IsStart() && previous) {
      const double d = std::hypot(v->end.x - previous->end.x, v->end.y - previous->end.y);
      if (d * scale < limit)
        window.PatBltSquare(LocalToLayoutPoint(v->end.x, v->end.y), 5, PATCOPY, false);
    }
    previous = v;
  }
  SelectObject(dc, old);
  DeleteObject(red);
}

void CGraphic::SetTangentFlags() {
  if (!Vecs) return;
  VEC* previous = nullptr;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    VEC* next = Vecs->GetNext(v);
    if (!v->IsStart() && previous && next) VEC_SetTangentFlag(v, previous, next);
    previous = v;
  }
}

bool CGraphic::CompareLoops(VEC* first, VEC* second, double tolerance, bool arcs,
                            std::string* text) {
  if (!Vecs || !first || !second) return false;
  // A malformed loop is never a repeat of a closed one, however well its
  // elements match.
  if (IsClosedLoop(*Vecs, first) != IsClosedLoop(*Vecs, second)) {
    Append(text, "malformed loop");
    return false;
  }
  VEC* a = first;
  VEC* b = second;
  for (int index = 0;; ++index) {
    for (DWORD bit : kComparedTypes) {
      if ((a->flags & bit) != (b->flags & bit)) {
        Append(text, "type difference at index %d", index);
        return false;
      }
    }
    const double dx = a->end.x - b->end.x;
    const double dy = a->end.y - b->end.y;
    if (std::fabs(dx) > tolerance || std::fabs(dy) > tolerance) {
      Append(text, "end difference at index %d (%f,%f)", index, dx, dy);
      return false;
    }
    if (arcs && (a->flags & VT_ARC)) {
      const double cx = b->aux.x - a->aux.x;
      const double cy = b->aux.y - a->aux.y;
      if (std::fabs(cx) > tolerance || std::fabs(cy) > tolerance) {
        Append(text, "arc center difference of %f,%f at index %d", cx, cy, index);
        return false;
      }
    }
    // Both loops must end together: a shorter loop that matches only the
    // beginning of a longer one is no repeat of it.
    if ((a->flags & VT_END) != (b->flags & VT_END)) {
      Append(text, "end flag difference at index %d", index);
      return false;
    }
    if (a->flags & VT_END) return true;
    a = Vecs->GetNext(a);
    b = Vecs->GetNext(b);
    // A list that ends before both loops have: they were not seen to end
    // together.
    if (!a || !b) {
      Append(text, "list end at index %d", index + 1);
      return false;
    }
  }
}
