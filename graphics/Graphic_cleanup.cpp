// Tidying a graphic's vectors: small vectors counted and shown, tangent
// marks, loops compared element by element, repeated loops and collinear
// three-segment loops removed.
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
// The tolerance of repeated loops.
constexpr double kRepeatTolerance = 0.002;
// Turns below this, or this close to a half turn, are straight (4 degrees).
constexpr double kCollinearTurn = 0.06981317008888889;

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

double Direction(const FPOINT& from, const FPOINT& to) {
  double a = std::atan2(static_cast<double>(to.y - from.y), static_cast<double>(to.x - from.x));
  if (a < 0) a += kTwoPi;
  return a;
}

double Wrap(double a) {
  if (a < -kPi) a += kTwoPi;
  if (a >= kPi) a -= kTwoPi;
  return a;
}

bool Straight(double turn) {
  const double m = std::fabs(turn);
  return m < kCollinearTurn || std::fabs(m - kPi) < kCollinearTurn;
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

int CGraphic::RemoveRepeatedLoops() {
  if (!Vecs) return 0;
  int removed = 0;
  for (bool again = true; again;) {
    again = false;
    for (VEC* l = Vecs->FindLoopStart(Vecs->GetFirst()); l && !again; l = Vecs->NextLoopStart(l)) {
      for (VEC* m = Vecs->NextLoopStart(l); m; m = Vecs->NextLoopStart(m)) {
        if (CompareLoops(l, m, kRepeatTolerance, false, nullptr)) {
          LogTabPrintf("Removing duplicate loop\r\n");
          Vecs->DeleteLoop(m, true);
          ++removed;
          again = true;
          break;
        }
      }
    }
  }
  return removed;
}

int CGraphic::RemoveCollinearTriangles() {
  if (!Vecs) return 0;
  int removed = 0;
  for (bool again = true; again;) {
    again = false;
    for (VEC* p = Vecs->GetFirst(); p; p = Vecs->GetNext(p)) {
      if (!p->IsStart() || p->IsEnd()) continue;
      VEC* q = Vecs->GetNext(p);
      VEC* r = q ? Vecs->GetNext(q) : nullptr;
      VEC* s = r ? Vecs->GetNext(r) : nullptr;
      if (!s || !(q->flags & VT_LINE) || !(r->flags & VT_LINE) || !(s->flags & VT_END) ||
          (q->flags & VT_END) || (r->flags & VT_END))
        continue;
      const double d1 = Direction(p->end, q->end);
      const double d2 = Direction(q->end, r->end);
      const double d3 = Direction(r->end, s->end);
      if (!Straight(Wrap(d2 - d1)) || !Straight(Wrap(d3 - d2))) continue;
      // Screen feedback: the start marked, the loop's drawing erased.
      DrawPointXOR(p->end);
      DrawLoopXOR(p, nullptr, 0);
      Vecs->DeleteLoop(p, false);
      ++removed;
      again = true;
      break;
    }
  }
  FlagRegen(0, 0, 0, 0);
  return removed;
}
