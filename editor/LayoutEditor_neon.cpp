// The data graphics of LED parts and neon graphics: the graphic on the layer
// "LED" that holds the outlines of a part's placed modules, and the seven
// graphics of a neon graphic (tubes, blackouts, housings and their holes,
// tube supports, their holes and tiny drilling lines) on layers of those
// names, made again at every regeneration.
#include <cstdio>
#include <string>

#include "core/ProgressSink.h"
#include "core/TextRing.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/GraphicHost.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/actions/AddLayerAction.h"
#include "led/stats/LEDLetterQueries.h"
#include "neon/NeonOutputLists.h"
#include "neon/NeonTubeEnds.h"
#include "platform/gdi/GdiTypes.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kLEDLayer = "LED";
// The activity log's kind of an operation's step.
constexpr int kActivityStep = 3;
// The colour of LED data without a colour of its own: the tube green.
constexpr COLORREF kLEDDataColor = RGB(0, 192, 0);

// The neon data graphics in the order they are made, with their layer
// colour and the attribute changes after creation.
enum class NeonData { Supports, Tubes, Blackouts, Housings, HousingHoles, SupportHoles, TinyLines };
struct NeonDataKind {
  NeonData kind;
  const char* layer;
  COLORREF color;
};
constexpr NeonDataKind kNeonData[] = {
    {NeonData::Supports, "Tube Supports", RGB(0, 0, 0)},
    {NeonData::Tubes, "Neon Tubes", kLEDDataColor},
    {NeonData::Blackouts, "Blackouts", RGB(0, 0, 0)},
    {NeonData::Housings, "Housings", RGB(225, 0, 225)},
    {NeonData::HousingHoles, "Housing Holes", RGB(0, 0, 0)},
    {NeonData::SupportHoles, "Tube Support Holes", RGB(0, 0, 0)},
    {NeonData::TinyLines, "Tube Support Hole - Tiny Lines", RGB(0, 0, 0)},
};

VECLIST*& OutputOf(NeonOutputLists& lists, NeonData kind) {
  switch (kind) {
    case NeonData::Supports: return lists.TubeSupports;
    case NeonData::Tubes: return lists.Tubes;
    case NeonData::Blackouts: return lists.Blackouts;
    case NeonData::Housings: return lists.Housings;
    case NeonData::HousingHoles: return lists.HousingHoles;
    case NeonData::SupportHoles: return lists.TubeSupportHoles;
    case NeonData::TinyLines: break;
  }
  return lists.TinyLines;
}

// The attribute changes of a fresh data graphic by its kind.
void ApplyNeonDataAttributes(CGraphic& data, NeonData kind, bool sourceColor) {
  const auto set = [&data](DWORD bits, bool on) {
    data.Flags2 = on ? (data.Flags2 | bits) : (data.Flags2 & ~bits);
  };
  switch (kind) {
    case NeonData::Tubes:
      set(PF2_FILLWITHLAYERCOLOR, !sourceColor);
      data.Stroke.Color = CColor6();
      break;
    case NeonData::Blackouts:
      set(PF2_FILLWITHLAYERCOLOR, true);
      break;
    case NeonData::Housings:
      data.ClearFill();
      data.Stroke.Color = CColor6();
      set(PF2_NOXORDRAW, true);
      set(PF2_FILLWITHLAYERCOLOR, false);
      break;
    case NeonData::HousingHoles:
      set(PF2_FILLWITHLAYERCOLOR | PF2_NOOUTLINEDRAW | PF2_NOXORDRAW, true);
      data.ClearFill();
      break;
    case NeonData::SupportHoles:
    case NeonData::TinyLines:
      data.ClearFill();
      break;
    case NeonData::Supports:
      break;
  }
}

// The data graphic of the source on the named layer, or null.
CGraphic* FindNeonDataGraphic(CLayoutEditor& editor, const char* layerName, CGraphic* source) {
  CLayer* layer = editor.GetLayerList().FindLayer(layerName, false);
  if (!layer || !source->LinkID.IsSet()) return nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g != source && g->LayerID == layer->GetId() && g->DependsOn(source->LinkID)) return g;
  return nullptr;
}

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
      // Deleted without a redraw of its own: its place is painted again.
      InvalidateGraphicInEditor(g);
      DeleteGraphic(g, false, withUndo, 0, false, false);
      again = true;
      break;
    }
  }
  return area;
}

CGraphic* CLayoutEditor::CreateNeonDataObj(CGraphic* source, const char* layerName,
                                           const CColor6& color, bool deleteOld, bool recordUndo) {
  static constexpr const char* kName = "CPartEditor::CreateNeonDataObj";
  TraceMsg(kName);
  if (!source) return nullptr;
  CActivityLog& activity = CActivityLog::Global();
  activity.AddEntry(kActivityStep, kName, __LINE__, layerName);
  CLayerList& layers = GetLayerList();
  bool created = false;
  CLayer* layer = layers.FindLayer(layerName, true, &created);
  if (!layer) return nullptr;
  if (created) layer->SetColor(color);
  // Drawn over the letters: the data layer goes to the front.
  layers.MoveToFront(layer);
  // A layer made here belongs to the command's undo step, as the letters'
  // data drawn on it does.
  if (created && recordUndo) (new CAddLayerAction(layer, layers.IndexOf(layer), true))->Commit();
  if (deleteOld) {
    activity.AddEntry(kActivityStep, kName, __LINE__, "delete old");
    DeleteAllPartsOnLayer(layer, source, recordUndo);
  }

  CGraphic data;
  activity.AddEntry(kActivityStep, kName, __LINE__, "clone");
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
  activity.AddEntry(kActivityStep, kName, __LINE__, "add");
  CGraphic* added = AddPart(data, recordUndo, false, 0);
  // The list's copy keeps the link id; the link to the source is set on it.
  if (added) added->SourceID = source->LinkID;
  return added;
}

int CLayoutEditor::CreateNeonData(CGraphic* graphic, bool force, bool recordUndo) {
  TraceMsg("CPartEditor::CreateNeonData");
  if (!graphic) return 0;
  CBusyScope busy;
  const bool led = (graphic->Flags3 & PF3_LED) != 0;
  if (!led && !IsNeonGraphic(graphic) && !(graphic->Flags2 & PF2_NEWNEON)) return 0;
  if (!GetGraphicList() || !GetGraphicList()->ContainsPresent(graphic)) return -1;
  if (!force && !(graphic->Flags2 & PF2_REGENNEON)) return 0;
  // The data graphic links to the part by the part's link id.
  if (!graphic->LinkID.IsSet()) graphic->LinkID = LINKID::New();
  if (!led) return CreateNeonTubeData(graphic, recordUndo);
  // Runs and modules are built in the part's own units: a scaled part is
  // normalised first, so that the module spacing is right on the layout.
  if (graphic->scale != 1) {
    graphic->NormalizePart(0, false);
    CGraphic::RecalcBoundsKeepPlace(graphic);
  }

  // Modules placed by hand (no source path): the letter's area is kept for
  // the density figures, as the runs do not give it.
  const bool emptyRuns = HasEmptyLEDRuns(graphic);
  VECLIST* outlines = VECLIST::NewResultList();
  graphic->CreateLED(nullptr, outlines);
  if (emptyRuns && graphic->Vecs)
    graphic->CachedArea =
        static_cast<float>(graphic->Vecs->CalcRunGapArea(graphic->scale, graphic->xScale));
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

int CLayoutEditor::CreateNeonTubeData(CGraphic* graphic, bool recordUndo) {
  if (graphic->scale == 0 || graphic->xScale == 0) {
    TraceMsg("CreateNeonData(%s): a graphic of scale 0 gets no tube", CBaseGraphic::GetNameSafe(graphic));
    graphic->Flags2 &= ~PF2_REGENNEON;
    return 0;
  }
  // The generator fills fresh lists; each kind that got anything replaces
  // the source's old data graphic on its layer, the others lose theirs.
  NeonOutputLists& lists = graphic->NeonOutputs;
  lists.Reset();
  for (const NeonDataKind& k : kNeonData) {
    if (k.kind == NeonData::TinyLines && Globals.TinyLinesLayer == 0) continue;
    OutputOf(lists, k.kind) = VECLIST::NewResultList();
  }
  const int result = graphic->GenerateNeonData(nullptr);
  NeonOutputLists made = lists;
  lists.Reset();
  graphic->Flags2 &= ~PF2_REGENNEON;

  const bool sourceColor = Globals.AllowCustomTubeColors != 0 && graphic->FillColor.IsSet() &&
                           (graphic->FillColor.ToCOLORREF() & 0xFFFFFF) != 0;
  for (const NeonDataKind& k : kNeonData) {
    VECLIST*& vecs = OutputOf(made, k.kind);
    if (vecs && vecs->GetCount() > 0) {
      vecs->ClearFlags(VT_NEONTUBE);
      const bool tubes = k.kind == NeonData::Tubes;
      const CColor6 color =
          tubes && sourceColor ? graphic->FillColor : CColor6("", "", k.color);
      // Without undo the data graphic already made for the source is filled
      // again in place: a walk over the source's dependants may hold it.
      CGraphic* data = recordUndo ? nullptr : FindNeonDataGraphic(*this, k.layer, graphic);
      if (data) {
        InvalidateGraphicInEditor(data);  // its old place
        // It takes the source's placement, as a fresh copy would.
        data->Org = graphic->Org;
        data->Actual = graphic->Actual;
        data->scale = graphic->scale;
        data->xScale = graphic->xScale;
        data->Rotation = graphic->Rotation;
        data->Italic = graphic->Italic;
        data->Shear = graphic->Shear;
        const std::string name = std::string(k.layer) + " (" + graphic->Name + ")";
        CopyText(data->Name, sizeof data->Name, name.c_str());
        data->SetFillColor(color, 0);
      } else
        data = CreateNeonDataObj(graphic, k.layer, color, true, recordUndo);
      if (data) {
        // Unless every layer is to be editable, the neon layers are not:
        // a press on the glass then reaches the centre line below it.
        if (!(CLayerList::GetLayerOptions(GetGlobalLayerList(false)) & kLayerOptionEditAll))
          if (CLayer* layer = GetLayerList().FindLayer(k.layer, false)) layer->ClearFlag(LF_EDIT);
        ApplyNeonDataAttributes(*data, k.kind, tubes && sourceColor);
        data->SetVectors(vecs, false, true, false);
        CGraphic::RecalcBoundsKeepPlace(data);
        // Made for the source where it stands now.
        data->SourceBoundsAtRegen = graphic->GetRotatedBounds();
        data->FlagRegen(0, 0, 0, 0);
        InvalidateGraphicInEditor(data);
      }
    } else if (CLayer* layer = GetLayerList().FindLayer(k.layer, false)) {
      DeleteAllPartsOnLayer(layer, graphic, recordUndo);
    }
    if (vecs) vecs = VECLIST::Destroy(vecs);
  }
  if (CGroup* group = CBaseGraphic::GetOwnerGroup(graphic))
    group->RecalcBounds(true, true, false, true, false);
  RequestListRefresh();
  return result;
}
