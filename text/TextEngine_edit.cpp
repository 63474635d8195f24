// Editing a built text in place: turning a letter for vertical text,
// standing the letters on one line, recentring, scaling to a height, the
// width without letter spacing and turning a text into plain vectors.
#include <cmath>
#include <memory>
#include <string>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/devicedata/PointList.h"
#include "text/TextEngine.h"
#include "text/TextEngineInternals.h"

using namespace textengine;

namespace {

// A quarter turn counter-clockwise.
constexpr double kQuarterTurn = 1.570796327;

// The bounds of the elements after the marker up to the next marker (or
// the end); false when the letter has no drawn element.
bool LetterElementBounds(VECLIST& list, VEC* marker, FRECT& bounds) {
  bool any = false;
  FPOINT start(0, 0);
  for (VEC* v = list.GetNext(marker); v && !v->IsNewPart(); v = list.GetNext(v)) {
    if (!v->IsDrawable()) continue;
    if (!any) {
      bounds.InitLBRT(v->end.x, v->end.y, v->end.x, v->end.y);
      any = true;
    } else {
      v->AddToBounds(bounds, start);
    }
    start = v->end;
  }
  return any;
}

// Moves the elements after the marker, up to the next marker, by dy.
void ShiftLetterVertically(VECLIST& list, VEC* marker, float dy) {
  for (VEC* v = list.GetNext(marker); v && !v->IsNewPart(); v = list.GetNext(v))
    OffsetElement(*v, 0, dy);
}

}  // namespace

void CTextEngine::RotateChar(CGraphic* graphic, VEC* marker, float distance, FRECT& bounds) {
  if (!graphic) return;
  VECLIST& list = VectorsOf(*graphic);
  const FPOINT centre = marker ? marker->end : FPOINT(0, 0);
  const FPOINT by(distance, 0);
  int turned = 0;
  if (marker) {
    marker->Rotate(kQuarterTurn, centre);
    OffsetElement(*marker, by.x, by.y);
  }
  for (VEC* v = marker ? list.GetNext(marker) : list.GetFirst(); v; v = list.GetNext(v)) {
    const FPOINT before = v->end;
    v->Rotate(kQuarterTurn, centre);
    OffsetElement(*v, by.x, by.y);
    if (GetAllowDebugOutput()) TraceMsg("%s,%s = %s", before.Format(), centre.Format(), v->end.Format());
    ++turned;
  }
  FPOINT first(bounds.left, bounds.top);
  FPOINT second(bounds.right, bounds.bottom);
  first.RotateAround(centre, kQuarterTurn);
  second.RotateAround(centre, kQuarterTurn);
  first.x += by.x;
  second.x += by.x;
  bounds.left = first.x;
  bounds.bottom = first.y;
  bounds.right = second.x;
  bounds.top = second.y;
  if (marker && marker->IsNewPart()) {
    marker->aux = FPOINT(bounds.bottom, bounds.top);
    marker->SetWidth(bounds.right - bounds.left);
  }
  TraceMsg("RotateChar() = %d", turned);
}

void CTextEngine::CenterLettersVertically(CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return;
  VECLIST& list = *graphic->Vecs;
  const int align = CBaseGraphic::GetAlignment(graphic);
  const int count = GetLetterCount(graphic);
  for (int k = 1; k <= count; ++k) {
    VEC* marker = GetLetter(graphic, k, nullptr);
    FRECT box;
    if (!marker || !LetterElementBounds(list, marker, box)) continue;
    float dy = 0;
    if (align == 1)
      dy = 5 - (box.top + box.bottom) / 2;
    else if (align == 2)
      dy = 10 - box.top;
    else
      dy = -box.bottom;
    if (dy != 0) ShiftLetterVertically(list, marker, dy);
  }
}

void CTextEngine::RecenterLetters(CGraphic* graphic, const FPOINT* centre) {
  if (!graphic) return;
  const FPOINT target = centre ? *centre : graphic->GetCenterPoint();
  graphic->Update(0, 0);
  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  CenterLettersVertically(graphic);
  graphic->RecalcBoundsAndOrigin(0, 0, nullptr);
  graphic->MoveCenterTo(target);
  graphic->Update(0, 0);
}

void CTextEngine::ScaleTextTo(CGraphic* graphic, float height) {
  if (!graphic || height <= 0) return;
  const float current = GetTextHeight(graphic);
  if (!(current > 0)) return;
  const float a = height / current;
  const float inverse = 1.0f / a;
  if (graphic->Vecs) {
    for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) {
      if (!v->IsNewPart()) {
        v->Scale(inverse);
        continue;
      }
      // A letter marker: its origin, bottom, top and width.
      v->end = FPOINT(v->end.x * inverse, v->end.y * inverse);
      v->aux = FPOINT(v->aux.x * inverse, v->aux.y * inverse);
      v->SetWidth(v->GetWidth() * inverse);
    }
  }
  // The bounds are in the same units as the elements: the text keeps its
  // size and place on the layout.
  graphic->Actual.left *= inverse;
  graphic->Actual.top *= inverse;
  graphic->Actual.right *= inverse;
  graphic->Actual.bottom *= inverse;
  graphic->Size.cx *= inverse;
  graphic->TextRight *= inverse;
  graphic->scale *= a;
  RebuildLetterPositions(graphic);
}

float CTextEngine::CalcUnspacedWidth(CGraphic* graphic, float a, float b) {
  if (!graphic) return 0;
  const int characters = GetTextLen(graphic);
  const float spaced = characters > 1 ? static_cast<float>(characters - 1) : 0;
  const float width = graphic->Size.cx - spaced * graphic->FontAvgCharWidth * (a + b);
  TraceMsg("//////// Size.w %s  niATA %s  ret %s", std::to_string(graphic->Size.cx).c_str(),
           std::to_string(a + b).c_str(), std::to_string(width).c_str());
  return width;
}

int CTextEngine::RemoveLetterMarkers(CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return 0;
  VECLIST& list = *graphic->Vecs;
  int removed = 0;
  for (VEC* v = list.GetFirst(); v;) {
    VEC* next = list.GetNext(v);
    if (v->IsNewPart()) {
      list.Remove(v);
      ++removed;
    }
    v = next;
  }
  return removed;
}

void CTextEngine::ClearTextFlag(CGraphic* graphic, int undo) {
  if (!graphic) return;
  // The whole graphic is kept: the paragraph text goes with the flag.
  std::unique_ptr<COVDeepAction> action(
      undo ? new COVDeepAction("Clear Text Flag", graphic, false, 0, __LINE__, "TextEngine.cpp")
           : nullptr);
  graphic->RemoveParaText(0);
  if (graphic->PointList) graphic->PointList->Clear();
  if (action) action.release()->Commit();
}

int CTextEngine::MakeNonText(CGraphic* graphic) {
  if (!graphic) return 0;
  auto* action = new COVDeepAction("Make Non-text", graphic, false, 0, __LINE__, "TextEngine.cpp");
  graphic->RemoveParaText(0);
  if (graphic->PointList) graphic->PointList->Clear();
  const int removed = RemoveLetterMarkers(graphic);
  graphic->FlagRegen(0, 0, 0, 0);
  action->Commit();
  return removed;
}
