// Small services of a graphic that other subsystems call: measures of its
// vectors, duplicate loops, editability tests, rubber bands on the editor
// window, resampling the image and the text note setters.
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

// Start points of repeated loops lie this close together.
constexpr double kDuplicateStart = 0.001;

}  // namespace

// A CachedArea of 0 means not measured, which is how FlagRegen discards the value. An area that
// really is 0 is therefore measured at each call. Passing false skips the kept value but still
// stores the new one.
float CGraphic::GetArea(bool useCache) {
  if (useCache && CachedArea != 0) return CachedArea;
  CachedArea = Vecs ? static_cast<float>(Vecs->CalcRunGapArea(scale, xScale)) : 0.0f;
  return CachedArea;
}

// Measures a clone, because chording and scaling change the elements and the graphic has to keep
// its own curves.
float CGraphic::MeasurePathLength() {
  if (!Vecs) return 0;
  VECLIST* copy = Vecs->Clone();
  copy->ChordCurves(1.0, 0, 0.0, 0.0, false);
  // Scaling comes before measuring since x and y may have different factors. A line from (0, 0) to
  // (3, 4) at scale 2 and xScale 1 becomes (6, 8) and adds 10.
  copy->ScaleXY(static_cast<double>(scale) * xScale, scale);
  double length = 0;
  const VEC* previous = nullptr;
  for (VEC* v = copy->GetFirst(); v; v = copy->GetNext(v)) {
    // An element holds only its end point, so a line is measured from the end of the element
    // before it. Elements without VT_LINE, such as loop starts, add nothing but still become the
    // next starting point.
    if ((v->flags & VT_LINE) && previous)
      length += std::hypot(v->end.x - previous->end.x, v->end.y - previous->end.y);
    previous = v;
  }
  VECLIST::Destroy(copy);
  return static_cast<float>(length);
}

// Compares each loop with the loops behind it and deletes the later copy, so the first of equal
// loops stays. Returns the number deleted; the graphic is regenerated even when that is 0.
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
        // The walk restarts behind `l` after a deletion, so no element pointer fetched before it
        // is followed. Loops already found different are merely compared again.
        next = Vecs->NextLoopStart(l);
      }
      m = next;
    }
  }
  // This bit in `flags` lets the caller keep the present loop order.
  if (!(flags & 0x800000)) ReorderLoops(0, 0);
  Regenerate(0.0f, false, true);
  return deleted;
}

bool CGraphic::IsShownAndEditable(const CGraphic* graphic) {
  return graphic && !(graphic->Type & EO_NODRAW) && !(graphic->Type2 & EO2_NOEDIT);
}

// The layer must be both editable and visible. CanEdit adds the test for a locked graphic on top
// of this.
bool CGraphic::CanEditOnLayer() {
  if (!IsShownAndEditable(this)) return false;
  return LayerHasFlag(LF_EDIT) && LayerHasFlag(LF_VIEW);
}

bool CGraphic::CanEdit() { return !IsLocked(this) && CanEditOnLayer(); }

void CGraphic::DrawVecRubberBand(const VEC& element, FPOINT& start) {
  CGraphicHost* host = Editor ? Editor : CGraphicHost::GetCurrent();
  const CRealWnd* mapping = host ? host->GetMappingWindow() : nullptr;
  if (!mapping || !mapping->GetDeviceContext()) return;
  CRealWnd window(*mapping);
  HDC dc = window.GetDeviceContext();
  HGDIOBJ old = SelectObject(dc, CEditorPens::Global().GetXorPen(kXorPenBlack));
  // R2_NOTXORPEN makes drawing reversible: the same band drawn a second time restores the pixels
  // beneath it.
  element.DrawWithROP(&window, start, this, 0, nullptr, R2_NOTXORPEN);
  // The device context gets its former pen back, as GDI expects of code that selects its own
  // object.
  SelectObject(dc, old);
}

void CGraphic::DrawRubberBands() {
  if (!Vecs) return;
  FPOINT start;
  bool first = true;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) {
    // The end of the first element seeds the start point. After that the same variable goes
    // through every call, so DrawVecRubberBand can carry the position along.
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
  // Raster change handling runs only after a successful resample; a failed one returns false
  // without it.
  if (done) OnRasterChange(1, 0);
  return done;
}

CTextNote& CGraphic::EnsureTextNote() {
  if (!TextNote) {
    TextNote = new CTextNote("notedefs.dat");
    // The size value is taken from the note's factor only when the note is made, so later calls do
    // not overwrite it.
    NoteValues.Values[0] = TextNoteSize(TextNote->SizeFactor);
  }
  return *TextNote;
}

// Null text is stored as an empty string. RegenNote only sets marks, so the rectangle returned is
// the one the note already holds, not a layout of the new text.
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
  // strncpy writes no terminator when the name fills all 31 characters, so it is set here.
  TextNote->Font.lfFaceName[31] = 0;
}

bool CGraphic::RegenNote() {
  if (!TextNote) return false;
  // The note is laid out again before it is next drawn.
  TextNote->Flags |= TN_REGEN;
  // The first argument asks for a pending draw instead of EO_REGEN, since the vectors have not
  // changed.
  FlagRegen(1, 0, 0, 0);
  return true;
}
