// The data graphics of LED parts: the graphic on the layer "LED" that holds
// the outlines of a part's placed modules, made again at every regeneration
// of the part's LED data.
#include <cstdio>
#include <string>

#include "core/TextRing.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr const char* kLEDLayer = "LED";
// The colour of LED data without a colour of its own: the tube green.
constexpr COLORREF kLEDDataColor = RGB(0, 192, 0);

}  // namespace

FRECT CLayoutEditor::DeleteAllPartsOnLayer(CLayer* layer, CGraphic* source, bool withUndo) {
  FRECT area{};
  if (!layer) return area;
  if (source && !source->LinkID.IsSet()) return area;
  const auto doomed = [&](CGraphic* g) {
    if (g->LayerID != layer->GetId()) return false;
    return !source || (g != source && g->DependsOn(source->LinkID));
  };
  // The walk starts again after every deletion: deleting relinks the list.
  for (bool again = true; again;) {
    again = false;
    void* position = nullptr;
    while (CGraphic* g = GetNextGraphic(position)) {
      if (!doomed(g)) continue;
      area.Union(g->GetRotatedBounds());
      DeleteGraphic(g, false, withUndo, 0, false, false);
      again = true;
      break;
    }
  }
  return area;
}

CGraphic* CLayoutEditor::CreateNeonDataObj(CGraphic* source, const char* layerName,
                                           const CColor6& color, bool deleteOld, bool recordUndo) {
  TraceMsg("CPartEditor::CreateNeonDataObj");
  if (!source) return nullptr;
  CLayerList& layers = GetLayerList();
  CLayer* layer = layers.FindLayer(layerName, true);
  if (!layer) return nullptr;
  // Drawn over the letters: the data layer goes to the front.
  layers.MoveToFront(layer);
  if (deleteOld) DeleteAllPartsOnLayer(layer, source, recordUndo);

  CGraphic data;
  if (!CGraphic::CloneInto(*source, data, 0)) return nullptr;
  data.ClearVectors();
  // Not a member of the letter's group: the group would neither list nor
  // draw it.
  CBaseGraphic::SetOwnerLink(&data, nullptr);
  data.Flags2 = (data.Flags2 & ~(PF2_NEONCENTERLINE | PF2_NEWNEON)) | PF2_GENDFROMNEON;
  data.Flags3 &= ~(PF3_LED | PF3_LED_MODULES);
  data.LEDParams.Release();
  data.LEDParams.Reset();
  // The letter's own LED figures (counts, bounds, the link of its
  // statistics label) are not the data graphic's: a copy would come back
  // at every regeneration after the summary filled them in.
  data.LEDInfo.Reset();
  data.LinkedGraphic = nullptr;
  const std::string name = std::string(layerName) + " (" + source->Name + ")";
  CopyText(data.Name, sizeof data.Name, name.c_str());
  data.LinkID = LINKID::New();
  data.SourceID = source->LinkID;
  data.LayerID = layer->GetId();
  data.SetFillColor(color, 0);
  CGraphic* added = AddPart(data, recordUndo, false, 0);
  // The list's copy keeps the link id; the link to the source is set on it.
  if (added) added->SourceID = source->LinkID;
  return added;
}

int CLayoutEditor::CreateNeonData(CGraphic* graphic, bool force, bool recordUndo) {
  TraceMsg("CPartEditor::CreateNeonData");
  if (!graphic || !(graphic->Flags3 & PF3_LED)) return 0;
  if (!GetGraphicList() || !GetGraphicList()->ContainsPresent(graphic)) return -1;
  if (!force && !(graphic->Flags2 & PF2_REGENNEON)) return 0;
  // The data graphic links to the part by the part's link id.
  if (!graphic->LinkID.IsSet()) graphic->LinkID = LINKID::New();
  // Runs and modules are built in the part's own units: a scaled part is
  // normalised first, so that the module spacing is right on the layout.
  if (graphic->scale != 1) {
    graphic->NormalizePart(0, false);
    CGraphic::RecalcBoundsKeepPlace(graphic);
  }

  VECLIST* outlines = VECLIST::NewResultList();
  graphic->CreateLED(nullptr, outlines);
  graphic->Flags2 &= ~PF2_REGENNEON;
  for (VEC* v = outlines->GetFirst(); v; v = outlines->GetNext(v)) v->flags &= ~VT_NEONTUBE;

  CGraphic* data = nullptr;
  if (outlines->GetCount() > 0) {
    data = CreateNeonDataObj(graphic, kLEDLayer, CColor6("", "", kLEDDataColor), true, recordUndo);
    if (data) {
      data->SetVectors(outlines, false, true, false);
      CGraphic::RecalcBoundsKeepPlace(data);
      data->FlagRegen(0, 0, 0, 0);
    }
  } else if (CLayer* layer = GetLayerList().FindLayer(kLEDLayer, false)) {
    // Nothing to show: the old data graphic goes.
    DeleteAllPartsOnLayer(layer, graphic, recordUndo);
  }
  VECLIST::Destroy(outlines);
  if (CGroup* group = CBaseGraphic::GetOwnerGroup(graphic))
    group->RecalcBounds(true, true, false, true, false);
  RequestListRefresh();
  return 1;
}
