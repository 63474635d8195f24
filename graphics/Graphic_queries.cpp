// The small answers and operations of a graphic that tools and commands
// ask for: the round-rectangle values through a scale change, scale and
// LED queries, rectangle mapping, new-part markers, sign blanks, stroke
// removal and LED runs on power supplies.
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

constexpr DWORD kRegMarks = PF4_CPREGMARK1 | PF4_CPREGMARK2 | PF4_CPREGMARK3 | PF4_CPREGMARK4;
// An LED graphic with runs may be scaled with this bit of `Flags7`.
constexpr DWORD kPF7ScaleLEDRuns = 0x80;
constexpr int kBigVectorCount = 50000;
// The text note is shown.
constexpr DWORD kTextNoteShown = 0x2;

bool IsRoundRectOrPolygon(const CGraphic& g) {
  return (g.Flags2 & (PF2_ROUNDEDRECT | PF2_POLYGON)) && !(g.Flags6 & PF6_SHAPE_CORNERS_SCALED);
}

bool IsLEDGraphic(const CGraphic& g) { return (g.Flags3 & PF3_LED) != 0; }

bool HasRuns(const CGraphic& g) { return g.LEDParams.Runs && g.LEDParams.Runs->GetCount() > 0; }

}  // namespace

void CGraphic::StoreRoundRectRadii() {
  if (!IsRoundRectOrPolygon(*this)) return;
  SavedShapeValues[0] = WordSpacing * scale;
  SavedShapeValues[1] = LineSpacing * scale;
  SavedShapeValues[2] = SecondInline * scale;
}

void CGraphic::RestoreRoundRectRadii() {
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

bool CGraphic::LacksLEDOption(DWORD bits, int) {
  return IsLEDGraphic(*this) && (LEDParams.Flags & bits) == 0;
}

bool CGraphic::CanScale() {
  if (Type2 & EO2_SCALE_LOCK) return false;
  if (IsDynamicDependant()) return false;
  if (Flags4 & kRegMarks) return false;
  if (HasRuns(*this) && !(Flags7 & kPF7ScaleLEDRuns)) return false;
  return true;
}

bool CGraphic::IsBig() { return GetVectorCount() > kBigVectorCount; }

std::string& CGraphic::GetLayerName(std::string& out) {
  const CLayer* layer = GetLayerById(this);
  if (layer) out = layer->GetName();
  return out;
}

FRECT CGraphic::MapRectToLayout(const CBaseGraphic* graphic, const FRECT& rect) {
  FPOINT corners[4];
  GetLayoutCorners(graphic, rect, corners);
  FRECT out;
  out.InitLBRT(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
  for (const FPOINT& p : corners) {
    out.left = std::min(out.left, p.x);
    out.right = std::max(out.right, p.x);
    out.bottom = std::min(out.bottom, p.y);
    out.top = std::max(out.top, p.y);
  }
  return out;
}

FRECT CGraphic::MapRectToLocal(const CBaseGraphic* graphic, const FRECT& rect) {
  FPOINT corners[4] = {FPOINT(rect.left, rect.top), FPOINT(rect.right, rect.top),
                       FPOINT(rect.right, rect.bottom), FPOINT(rect.left, rect.bottom)};
  FRECT out;
  for (int i = 0; i < 4; ++i) {
    if (graphic) graphic->MapLayoutToLocal(corners[i]);
    const FPOINT& p = corners[i];
    if (i == 0) {
      out.InitLBRT(p.x, p.y, p.x, p.y);
      continue;
    }
    out.left = std::min(out.left, p.x);
    out.right = std::max(out.right, p.x);
    out.bottom = std::min(out.bottom, p.y);
    out.top = std::max(out.top, p.y);
  }
  return out;
}

void CGraphic::GetLayoutCorners(const CBaseGraphic* graphic, const FRECT& rect, FPOINT corners[4]) {
  corners[0] = GetLayoutPoint(graphic, FPOINT(rect.left, rect.top));
  corners[1] = GetLayoutPoint(graphic, FPOINT(rect.right, rect.top));
  corners[2] = GetLayoutPoint(graphic, FPOINT(rect.right, rect.bottom));
  corners[3] = GetLayoutPoint(graphic, FPOINT(rect.left, rect.bottom));
}

void CGraphic::ClearVectorsAndCaches() {
  if (Vecs) Vecs->RemoveAll();
  OnVectorPathChanged(0);
  ClearGeneratedVectors();
  ClearPointList();
}

VEC* CGraphic::GetNewPartMarker(int n) {
  if (!Vecs || n < 0) return nullptr;
  for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v))
    if (v->flags == VT_NEWPART && n-- == 0) return v;
  return nullptr;
}

FRECT CGraphic::GetNewPartMarkerBox(int n) {
  FRECT box;
  const VEC* marker = GetNewPartMarker(n);
  if (!marker) return box;
  // The handle record: the point, two floats (the letter's bottom and top
  // offsets) and a double (its width).
  double width = 0;
  std::memcpy(&width, marker->last, sizeof width);
  box.InitLBRT(marker->end.x, marker->end.y + marker->aux.x,
               static_cast<float>(marker->end.x + width), marker->end.y + marker->aux.y);
  return box;
}

void CGraphic::SetLetterNameAndStart(const char* name) {
  if (Vecs) {
    for (VEC* v = Vecs->GetFirst(); v; v = Vecs->GetNext(v)) v->flags &= ~VT_NEWLETTER;
    if (VEC* first = Vecs->GetFirst()) first->flags |= VT_NEWLETTER;
  }
  SetName(name);
}

long CGraphic::GetMemorySize() {
  long bytes = static_cast<long>(sizeof(CGraphic));
  if (Vecs) bytes += Vecs->GetMemorySize();
  if (PLNodes) bytes += PLNodes->GetMemorySize();
  return bytes;
}

bool CGraphic::HasShownTextNote(bool checkSetting) {
  if (!TextNote || !(TextNote->Flags & kTextNoteShown)) return false;
  return !checkSetting || Globals.ParaTextNotes;
}

void CGraphic::TrimSignBlankAfterSharpTurn() {
  if (!(Flags3 & PF3_SIGNBLANK) || !Vecs) return;
  VEC* turn = Vecs->GetFirst();
  while (turn && !(turn->flags & VT_SHARP_TURN)) turn = Vecs->GetNext(turn);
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

void CGraphic::SetPowerSupply(CGraphic* powerSupply) {
  if (!LEDParams.Runs) return;
  for (int i = 0; i < LEDParams.Runs->GetCount(); ++i)
    if (CLEDRun* run = LEDParams.Runs->GetAt(i)) {
      run->PowerSupplyGraphic = powerSupply;
      if (!powerSupply) run->PowerSupply = CLEDPowerSupply();
    }
}

void CGraphic::DetachRunsFromPowerSupply(CGraphic* powerSupply, bool recordUndo) {
  if (!LEDParams.Runs) return;
  CLEDRuns& runs = *LEDParams.Runs;
  bool any = false;
  for (int i = 0; i < runs.GetCount(); ++i)
    if (const CLEDRun* run = runs.GetAt(i); run && run->PowerSupplyGraphic) any = true;
  if (!any) return;
  std::unique_ptr<COVDeepAction> action;
  if (recordUndo)
    action = std::make_unique<COVDeepAction>("Change Runs Power Supply", this, false, 0, __LINE__,
                                             __FILE__);
  for (int i = 0; i < runs.GetCount(); ++i)
    if (CLEDRun* run = runs.GetAt(i); run && run->PowerSupplyGraphic == powerSupply) {
      run->PowerSupplyGraphic = nullptr;
      run->PowerSupply = CLEDPowerSupply();
    }
  if (action) action.release()->Commit();
}
