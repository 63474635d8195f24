// CPartEditor: graphics generated from a graphic: its sign blank (the
// outline pushed out by one or two blank widths) and its extruded block
// shadow. Each is one undo step.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/DeveloperMode.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "core/undo/ActionRecorder.h"
#include "editor/PartEditor.h"
#include "geometry/curves/Angles.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/windows/FocusCapture.h"

namespace {

constexpr const char* kSourceFile = "PartEditor_blank.cpp";
// The clone flags of a generated graphic.
constexpr DWORD kGeneratedCopy = 0x400000;
// Chord angle of the shadow's full regeneration: two degrees.
constexpr float kShadowChordAngle = 0.0349066f;
constexpr float kDefaultShadowOutline = 0.005f;

// The list's loops moved outwards by the distance (own units), as a new
// list owned by the caller; null when nothing comes of it.
VECLIST* Offset(VECLIST* vectors, double distance) {
  if (!vectors || vectors->GetCount() == 0) return nullptr;
  return vectors->OutlineVectors(distance, 0, nullptr, 0, nullptr, 1, 0, nullptr, 0);
}

void AppendAndFree(VECLIST& into, VECLIST* part) {
  if (!part) return;
  into.AppendList(part);
  delete part;
}

}  // namespace

DWORD CPartEditor::SignBlankSettings::ChangeKey() const {
  // FNV-1a over the four factors' bits.
  DWORD key = 2166136261u;
  const float values[4] = {width[0], extra[0], width[1], extra[1]};
  unsigned char bytes[sizeof values];
  std::memcpy(bytes, values, sizeof values);
  for (unsigned char b : bytes) key = (key ^ b) * 16777619u;
  return key;
}

CPartEditor::SignBlankSettings CPartEditor::GetSignBlankSettings(const CGraphic* graphic) const {
  auto it = signBlankSettings_.find(graphic);
  return it == signBlankSettings_.end() ? SignBlankSettings() : it->second;
}

CGraphic* CPartEditor::FindSignBlank(const CGraphic* graphic) const {
  if (!graphic || !graphic->LinkID.IsSet()) return nullptr;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g != graphic && (g->Flags3 & PF3_SIGNBLANK) && g->SourceID == graphic->LinkID) return g;
  return nullptr;
}

CGraphic* CPartEditor::BuildSignBlank(CGraphic* graphic, bool onlyWhenNeeded) {
  if (!graphic || !CGraphic::IsValidGraphic(graphic) || !graphic->Vecs) return nullptr;
  if (!graphic->LinkID.IsSet()) graphic->LinkID = LINKID::New();
  const SignBlankSettings settings = GetSignBlankSettings(graphic);
  const DWORD key = settings.ChangeKey();
  CGraphic* blank = FindSignBlank(graphic);
  CActionGroupScope step("Sign Blank", __LINE__, kSourceFile);
  step.DropIfEmpty();
  if (blank && onlyWhenNeeded && static_cast<DWORD>(blank->SignBlank.Values[0]) == key) {
    // Unchanged settings: the blank only follows the graphic's scale and
    // centre.
    auto action =
        std::make_unique<COVDeepAction>("Sign Blank", blank, false, 0, __LINE__, kSourceFile);
    blank->scale = graphic->scale;
    blank->MoveCenterTo(graphic->GetCenter(false), false);
    blank->FlagRegen(0, 0, 0, 0);
    action.release()->Commit();
    return blank;
  }
  std::unique_ptr<COVDeepAction> action;
  if (blank) {
    action = std::make_unique<COVDeepAction>("Sign Blank", blank, false, 0, __LINE__, kSourceFile);
    const CColor6 fill = blank->FillColor;
    const LINKID link = blank->LinkID;
    CGraphic::CloneInto(*graphic, *blank, kGeneratedCopy);
    blank->FillColor = fill;
    blank->LinkID = link;
  } else {
    CGraphic clone(*graphic, kGeneratedCopy);
    clone.LinkID = LINKID();
    blank = AddPartOnLayer(clone, true, false, 0);
    if (!blank) return nullptr;
    blank->LinkID = LINKID::New();
  }
  // The outlines are built at the graphic's height in its own units.
  const float height = graphic->GetHeight();
  auto vectors = std::make_unique<VECLIST>("VEC");
  float reached = 0;
  for (int i = 0; i < 2; ++i) {
    if (settings.width[i] == 0) continue;
    reached += height * settings.width[i];
    const double w = graphic->LayoutToLocalDistance(reached);
    AppendAndFree(*vectors, Offset(graphic->Vecs, w));
    if (settings.extra[i] != 0) {
      const double e = graphic->LayoutToLocalDistance(reached + height * settings.extra[i]);
      AppendAndFree(*vectors, Offset(graphic->Vecs, e));
    }
  }
  blank->SignBlank.Values[0] = key;
  blank->SignBlank.Values[1] = reached;
  // The record's name field is shorter than a graphic's name: the start
  // of the name is kept.
  std::snprintf(blank->SignBlank.Name, sizeof blank->SignBlank.Name, "%.*s",
                static_cast<int>(sizeof blank->SignBlank.Name - 1), graphic->Name);
  blank->SetVectors(vectors.release(), true, false, false);
  blank->Flags2 |= 0x1;
  blank->Flags3 |= PF3_SIGNBLANK;
  blank->SourceID = graphic->LinkID;
  blank->RefreshSignBlank();
  if (action) action.release()->Commit();
  return blank;
}

CGraphic* CPartEditor::CreateBlockShadow(CGraphic* graphic, const BlockShadowRequest& request) {
  if (!graphic || !CGraphic::IsValidGraphic(graphic) || !graphic->Vecs) return nullptr;
  if (!shadowTop_) shadowTop_ = std::make_unique<CGraphic>();
  if (!shadowBottom_) shadowBottom_ = std::make_unique<CGraphic>();
  CGraphic& top = *shadowTop_;
  CGraphic& bottom = *shadowBottom_;
  const int zIndex = GetZOrderIndex(graphic, false);
  CLayer* layer = graphic->GetLayer();
  ReleaseCapture();
  const float amount = request.outline == 0 ? kDefaultShadowOutline : request.outline;

  // The top: the graphic, outlined (or the custom vectors, cleaned and
  // welded), fully regenerated.
  if (!CGraphic::CloneInto(*graphic, top, 0)) return nullptr;
  top.OwnerGroup = nullptr;
  top.dwOwnerID = 0;
  if (request.customVectors) {
    VECLIST* custom = request.customVectors->Clone();
    custom->Cleanup(1.0, 0.0008, 0.5, 0, 0.5, 0.0);
    custom->WeldVectors(0, nullptr, 0, FALSE);
    top.SetVectors(custom, true, false, false);
  } else {
    TraceMsg("Outlining shadow by %s", FormatLength(amount, 0, -1));
    if (VECLIST* grown = Offset(top.Vecs, top.LayoutToLocalDistance(amount)))
      top.SetVectors(grown, false, false, false);
  }
  top.CalcAllLoopDirections();
  top.Regenerate_A(kShadowChordAngle, 0, 0, false);

  // The bottom: the top moved by the depth (or, angled, slanted to it).
  if (!CGraphic::CloneInto(top, bottom, 0)) return nullptr;
  bottom.OwnerGroup = nullptr;
  bottom.dwOwnerID = 0;
  if (!request.keepLoopDirection) {
    TraceMsg("Reversing all loops");
    top.ReverseAllLoops();
    top.Regenerate_A(kShadowChordAngle, 0, 0, false);
  }
  if (IsDeveloperMode()) {
    std::snprintf(top.Name, sizeof top.Name, "Old TopGraphic");
    std::snprintf(bottom.Name, sizeof bottom.Name, "Old BottomGraphic");
  }
  if (request.angled) {
    FPOINT frame[8];
    graphic->GetFramePoints(frame);
    const FPOINT lowerLeft = frame[0];
    const FPOINT upperLeft = frame[2];
    const double upright = std::atan2(upperLeft.y - lowerLeft.y, upperLeft.x - lowerLeft.x);
    const double leaning =
        std::atan2(upperLeft.y - lowerLeft.y, upperLeft.x + request.depthX - lowerLeft.x);
    bottom.Italic += static_cast<float>(AngleDifference(upright, leaning));
    bottom.SetSize(bottom.GetWidth(), graphic->GetHeight() + request.depthY);
  } else if (bottom.Vecs) {
    const FPOINT d = bottom.LayoutToLocalVector(request.depthX, request.depthY);
    bottom.Vecs->Offset(d.x, d.y);
  }

  // The shadow: the top joined with the bottom and welded, behind the
  // graphic on its layer.
  CActionGroupScope step("Block Shadow", __LINE__, kSourceFile);
  CGraphic joined(top, kGeneratedCopy);
  joined.CombineSelfWeld(&bottom);
  if (graphic->HasColor(true)) joined.FillColor = CColor6();
  joined.DeleteBlender();
  CGraphic* shadow = InsertPartAtZOrder(joined, zIndex > 0 ? zIndex - 1 : 0, layer, true, false);
  if (!shadow) return nullptr;
  PostCommand(200);
  shadow->ClearNoDraw(0);
  shadow->FlagRegen(0, 0, 0, 0);
  shadow->Update(0, 0);
  shadow->DeleteBlender();
  if (request.toBack) {
    void* position = nullptr;
    CGraphic* first = GetNextGraphic(position);
    if (first && first != shadow) MoveGraphicBefore(shadow, first);
  }
  if (request.fillColor) graphic->SetFillColorWithUndo(*request.fillColor, 0);
  graphic->ClearNoDraw(0);
  graphic->Update(0, 0);
  std::snprintf(shadow->Name, sizeof shadow->Name, "%.280s - Shadow", graphic->Name);
  top.ClearNoDraw(0);
  return shadow;
}
