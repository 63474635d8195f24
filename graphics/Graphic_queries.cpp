// The small answers and operations of a graphic that tools and commands
// ask for: the round-rectangle values through a scale change, scale and
// LED queries, sign blanks and stroke removal.
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextNote.h"

namespace {

// One of these four bits in `Flags4` is enough for CanScale to refuse the graphic.
constexpr DWORD kRegMarks = PF4_CPREGMARK1 | PF4_CPREGMARK2 | PF4_CPREGMARK3 | PF4_CPREGMARK4;
// An LED graphic with runs may be scaled with this bit of `Flags7`.
constexpr DWORD kPF7ScaleLEDRuns = 0x80;
// The test in IsBig is strict: 50000 vectors are not big yet, 50001 are.
constexpr int kBigVectorCount = 50000;
// The text note is shown.
constexpr DWORD kTextNoteShown = 0x2;

// Gate of the store, restore and log methods below. PF6_SHAPE_CORNERS_SCALED closes it, so the
// shape values of such a graphic are left alone.
bool IsRoundRectOrPolygon(const CGraphic& g) {
  return (g.Flags2 & (PF2_ROUNDEDRECT | PF2_POLYGON)) && !(g.Flags6 & PF6_SHAPE_CORNERS_SCALED);
}

bool IsLEDGraphic(const CGraphic& g) { return (g.Flags3 & PF3_LED) != 0; }

bool HasRuns(const CGraphic& g) { return g.LEDParams.Runs && g.LEDParams.Runs->GetCount() > 0; }

}  // namespace

// Keeps the three values multiplied by the scale, so RestoreRoundRectRadii can divide them by a
// new one. Call this before the scale changes and the restore after it. With WordSpacing 0.5 at
// scale 2 the saved value is 1; at scale 4 it comes back as 0.25, and the product is still 1.
void CGraphic::StoreRoundRectRadii() {
  if (!IsRoundRectOrPolygon(*this)) return;
  SavedShapeValues[0] = WordSpacing * scale;
  SavedShapeValues[1] = LineSpacing * scale;
  SavedShapeValues[2] = SecondInline * scale;
}

void CGraphic::RestoreRoundRectRadii() {
  // A zero scale would divide by zero; the fields then keep their present values.
  if (!IsRoundRectOrPolygon(*this) || scale == 0) return;
  WordSpacing = SavedShapeValues[0] / scale;
  LineSpacing = SavedShapeValues[1] / scale;
  SecondInline = SavedShapeValues[2] / scale;
}

void CGraphic::LogRoundRectThickness(int yScale, int) {
  if (!IsRoundRectOrPolygon(*this)) return;
  TraceMsg("[@RR] Thickness = %f (y scale %f)", LineSpacing * scale, static_cast<double>(yScale));
}

void CGraphic::NotifyOwnerEditor(int code) {
  if (code != 1 || !OwnerEditor) return;
  OwnerEditor->SetToolGraphic(this);
}

bool CGraphic::HasLEDOption(DWORD bits, int) {
  return IsLEDGraphic(*this) && (LEDParams.Flags & bits) != 0;
}

// Not the negation of HasLEDOption: a graphic without PF3_LED gets false from both. With several
// bits in the mask, HasLEDOption asks for at least one of them and this method for none.
bool CGraphic::LacksLEDOption(DWORD bits, int) {
  return IsLEDGraphic(*this) && (LEDParams.Flags & bits) == 0;
}

bool CGraphic::CanScale() {
  if (Type2 & EO2_SCALE_LOCK) return false;
  if (IsDynamicDependant()) return false;
  if (Flags4 & kRegMarks) return false;
  // Runs block scaling only when there is at least one, and the bit in `Flags7` lifts that block.
  // The earlier refusals cannot be lifted by it.
  if (HasRuns(*this) && !(Flags7 & kPF7ScaleLEDRuns)) return false;
  return true;
}

bool CGraphic::IsBig() { return GetVectorCount() > kBigVectorCount; }

// Without a layer `out` is not touched, so the caller can put a fallback name in it beforehand.
std::string& CGraphic::GetLayerName(std::string& out) {
  const CLayer* layer = GetLayerById(this);
  if (layer) out = layer->GetName();
  return out;
}

void CGraphic::ClearVectorsAndCaches() {
  if (Vecs) Vecs->RemoveAll();
  // The list is emptied first so that the path change is handled on the empty path. The 0 leaves
  // out the update of dynamic and dependant effects.
  OnVectorPathChanged(0);
  ClearGeneratedVectors();
  ClearPointList();
}

void CGraphic::SetLetterNameAndStart(const char* name) {
  if (Vecs) {
    // Old marks are cleared from the whole list first, which leaves the first element as the only
    // one marked.
    for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) v->flags &= ~VT_NEWLETTER;
    if (VEC* first = Vecs->GetFirst()) first->flags |= VT_NEWLETTER;
  }
  SetName(name);
}

bool CGraphic::HasShownTextNote(bool checkSetting) {
  if (!TextNote || !(TextNote->Flags & kTextNoteShown)) return false;
  return !checkSetting || Globals.ParaTextNotes;
}

// Keeps the path up to and including its first sharp turn and removes the rest. RebuildShape sets
// that mark on the last outline element before the inner outlines are appended.
void CGraphic::TrimSignBlankAfterSharpTurn() {
  if (!(Flags3 & PF3_SIGNBLANK) || !Vecs) return;
  VEC* turn = Vecs->GetFirst();
  while (turn && !(turn->flags & VT_SHARP_TURN)) turn = Vecs->GetNext(turn);
  // Without a sharp turn there is no cutting point: nothing is removed and no regeneration is
  // flagged.
  if (!turn) return;
  while (VEC* after = Vecs->GetNext(turn)) Vecs->Remove(after);
  FlagRegen(0, 0, 0, 0);
}

void CGraphic::RefreshSignBlank() {
  RecalcBoundsKeepPlace(this);
  FlagRegen(0, 0, 0, 0);
}

void CGraphic::ClearStrokeColor() {
  GetActiveStrokeRecord().Color = CColor6();
  FlagRegen(0, 0, 0, 0);
}
