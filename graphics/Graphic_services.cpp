// Small services of a graphic that other subsystems call: measures of its
// vectors, duplicate loops and closing a loop, rotation and editability
// tests, the name letter, rubber bands on the editor window, resampling
// the image and the text note setters.
#include <cmath>
#include <cstring>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "geometry/device/RealWnd.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "platform/gdi/GdiObjects.h"
#include "render/EditorPens.h"
#include "text/TextNote.h"

namespace {

constexpr double kAngleMatch = 0.01;
// Start points of repeated loops lie this close together.
constexpr double kDuplicateStart = 0.001;

bool Near(double a, double b) { return std::fabs(a - b) <= kAngleMatch; }

// The element's last eight bytes as a double (an arc's sweep).
double LastField(const VEC& v) {
  double d;
  std::memcpy(&d, v.last, sizeof d);
  return std::isfinite(d) ? d : 0.0;
}

LONG AddTrunc(LONG sum, double value) {
  const double t = std::trunc(value + sum);
  if (!(t > -2147483648.0 && t < 2147483648.0)) return sum;
  return static_cast<LONG>(t);
}

}  // namespace

float CGraphic::GetArea(bool useCache) {
  if (useCache && CachedArea != 0) return CachedArea;
  CachedArea = Vecs ? static_cast<float>(Vecs->CalcRunGapArea(scale, xScale)) : 0.0f;
  return CachedArea;
}

float CGraphic::MeasurePathLength() {
  if (!Vecs) return 0;
  VECLIST* copy = Vecs->Clone();
  copy->ChordCurves(1.0, 0, 0.0, 0.0, false);
  copy->ScaleXY(static_cast<double>(scale) * xScale, scale);
  double length = 0;
  const VEC* previous = nullptr;
  for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v)) {
    if ((v->flags & VT_LINE) && previous)
      length += std::hypot(v->end.x - previous->end.x, v->end.y - previous->end.y);
    previous = v;
  }
  VECLIST::Destroy(copy);
  return static_cast<float>(length);
}

LONG CGraphic::VectorChecksum() {
  LONG sum = 0;
  if (!Vecs) return 0;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    sum = AddTrunc(sum, v->end.x * 100.0);
    sum = AddTrunc(sum, v->end.y * 100.0);
    sum = AddTrunc(sum, v->aux.x * 100.0);
    sum = AddTrunc(sum, v->aux.y * 100.0);
    sum = AddTrunc(sum, LastField(*v));
  }
  return sum;
}

int CGraphic::RemoveDuplicateLoops(DWORD flags) {
  if (!Vecs) return 0;
  int deleted = 0;
  for (VEC* l = Vecs->FindLoopStart(Vecs->GetFirst()); l; l = Vecs->NextLoopStart(l)) {
    for (VEC* m = Vecs->NextLoopStart(l); m;) {
      VEC* next = Vecs->NextLoopStart(m);
      // The same start point, and the same loop element by element.
      if (std::fabs(m->end.x - l->end.x) <= kDuplicateStart &&
          std::fabs(m->end.y - l->end.y) <= kDuplicateStart &&
          CompareLoops(l, m, kDuplicateStart, true, nullptr)) {
        Vecs->DeleteLoop(m, true);
        ++deleted;
        next = Vecs->NextLoopStart(l);
      }
      m = next;
    }
  }
  if (!(flags & 0x800000)) ReorderLoops(0, 0);
  Regenerate(0.0f, false, true);
  return deleted;
}

void CGraphic::CloseLoopAt(VEC* last) {
  if (!Vecs || !last) return;
  VEC* start = Vecs->FindLoopStart(last);
  if (start && !(last->end == start->end)) {
    AddVector(VEC(VT_LINE | VT_END, start->end.x, start->end.y), true, true, true);
  } else {
    last->flags |= VT_END;
  }
}

bool CGraphic::IsUpright() const { return Near(Rotation, 0) || Near(Rotation, 6.283185308); }
bool CGraphic::IsRotated90() const { return Near(Rotation, 1.570796327); }
bool CGraphic::IsRotated180() const { return Near(Rotation, 3.141592654); }
bool CGraphic::IsRotated270() const { return Near(Rotation, 4.712388981); }
bool CGraphic::IsRotatedQuarter() const { return IsRotated90() || IsRotated270(); }
bool CGraphic::IsRightAngleRotation() const {
  return IsUpright() || IsRotated90() || IsRotated270() || IsRotated180();
}

FRECT CGraphic::GetUnrotatedBounds() const {
  const FRECT v = GetVectorBounds();
  FRECT r;
  const float left = v.left * scale + Org.x;
  const float right = v.right * scale + Org.x;
  r.InitLBRT(Org.x + (left - Org.x) * xScale, v.bottom * scale + Org.y,
             Org.x + (right - Org.x) * xScale, v.top * scale + Org.y);
  return r;
}

float CGraphic::GetUnrotatedHeight() const {
  const FRECT r = GetUnrotatedBounds();
  return r.top - r.bottom;
}

bool CGraphic::IsShownAndEditable(const CGraphic* graphic) {
  return graphic && !(graphic->Type & EO_NODRAW) && !(graphic->Type2 & EO2_NOEDIT);
}

bool CGraphic::CanEditOnLayer() {
  if (!IsShownAndEditable(this)) return false;
  return LayerHasFlag(LF_EDIT) && LayerHasFlag(LF_VIEW);
}

bool CGraphic::CanEdit() { return !IsLocked(this) && CanEditOnLayer(); }

char CGraphic::GetNameLetter(int index) const {
  int n = 0;
  for (const char* p = Name; *p && p < Name + sizeof Name; ++p) {
    if (*p == ' ') continue;
    if (n++ == index) return *p;
  }
  return 0;
}

void CGraphic::DrawVecRubberBand(const VEC& element, FPOINT& start) {
  CGraphicHost* host = Editor ? Editor : CGraphicHost::GetCurrent();
  const CRealWnd* mapping = host ? host->GetMappingWindow() : nullptr;
  if (!mapping || !mapping->GetDeviceContext()) return;
  CRealWnd window(*mapping);
  HDC dc = window.GetDeviceContext();
  HGDIOBJ old = SelectObject(dc, CEditorPens::Global().GetXorPen(kXorPenBlack));
  element.DrawWithROP(&window, start, this, 0, nullptr, R2_NOTXORPEN);
  SelectObject(dc, old);
}

void CGraphic::DrawRubberBands() {
  if (!Vecs) return;
  FPOINT start;
  bool first = true;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    if (first) start = v->end;
    first = false;
    DrawVecRubberBand(*v, start);
  }
}

bool CGraphic::ResampleImage(int width, int height) {
  CLeadBitmap* bitmap = Blender && Blender->HasBitmap() ? Blender->GetLeadBitmap() : nullptr;
  if (!bitmap || width <= 0 || height <= 0) return false;
  CBottomProgress meter("Resample", 100);
  const bool done = bitmap->Resample(width, height) == LEAD_SUCCESS;
  meter.SetPos(100);
  if (done) OnRasterChange(1, 0);
  return done;
}

CTextNote& CGraphic::EnsureTextNote() {
  if (!TextNote) {
    TextNote = new CTextNote("notedefs.dat");
    NoteValues.Values[0] = TextNoteSize(TextNote->SizeFactor);
  }
  return *TextNote;
}

FRECT CGraphic::SetNoteText(const char* text, bool regenerate) {
  EnsureTextNote();
  TextNote->Text = text ? text : "";
  if (regenerate) RegenNote();
  return TextNote->LayoutRect;
}

void CGraphic::SetNoteFontName(const char* name) {
  if (!name || !*name) return;
  EnsureTextNote();
  std::strncpy(TextNote->Font.lfFaceName, name, 31);
  TextNote->Font.lfFaceName[31] = 0;
}

bool CGraphic::RegenNote() {
  if (!TextNote) return false;
  // The note is laid out again before it is next drawn.
  TextNote->Flags |= TN_REGEN;
  FlagRegen(1, 0, 0, 0);
  return true;
}

void CGraphic::RegenNoteAndNeon() {
  if (TextNote) RegenNote();
  if (IsNeon()) {
    // The area as it was, then the tube drawn anew.
    Update(0, 0);
    RegenNeonTube(0, 0);
  }
}

void CBaseGraphic::AppendColorElement(VECLIST& list) {
  CGraphic* part = GetAsPart();
  if (!part || !part->HasColor(false)) return;
  VEC color(0, 0, 0);
  color.SetColor(part->GetFillRGB());
  list.AddVec(color);
}
