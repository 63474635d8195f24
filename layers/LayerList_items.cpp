// The rows of the layers pane: for each layer in list order its row, then
// its graphics from the topmost down, each under the rows of the groups
// that hold it, and under each graphic its property rows. Rows of a closed
// layer are built but not shown.
#include <algorithm>
#include <set>
#include <vector>

#include "core/logs/Trace.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "layers/GrProp.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/StrokeProp.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The generated graphics of dynamic effects, listed only on request.
constexpr DWORD kPF5EffectGenerated = 0x2000000;
constexpr DWORD kPF5DynamicKind = 0x10000000;

bool IsEffectGenerated(CGraphic* graphic) {
  return CBaseGraphic::HasPF5Flags(graphic, kPF5EffectGenerated | kPF5DynamicKind) ||
         graphic->IsDynamicDependant();
}

// The groups around a graphic, from its owner group outwards.
std::vector<CGroup*> GroupChain(const CBaseGraphic* graphic) {
  // Innermost group first: for a graphic in group A, itself inside group B, the chain is A, B, so
  // index 0 is the owner and the last entry the outermost.
  std::vector<CGroup*> chain;
  for (CGroup* group = CBaseGraphic::GetOwnerGroup(graphic); group;
       group = CBaseGraphic::GetOwnerGroup(group)) {
    if (std::find(chain.begin(), chain.end(), group) != chain.end()) break;  // a loop
    chain.push_back(group);
  }
  return chain;
}

// Every group of the chain from index on outwards is expanded: the group
// at the index is, and so is every group above it.
bool ChainExpanded(const std::vector<CGroup*>& chain, std::size_t from) {
  // Past the end there is no group left that could fold the row away, so it counts as expanded.
  return from >= chain.size() || chain[from]->IsExpandedToTop();
}

}  // namespace

// The first pointer set decides, in this order; parentLayer and ownerLayer play no part, since
// rows of other kinds carry them too.
const char* LAYERITEM::KindText() const {
  if (layer) return "Layer";
  if (group) return (group->Type2 & EO2_SELECTION) ? "Selection" : "Group";
  if (graphic) return "Graphic";
  if (prop) return "Property";
  return "Unknown";
}

std::string LAYERITEM::Text() const {
  if (layer) return CLayer::GetName(layer);
  if (group) return KindText();
  if (graphic) return CBaseGraphic::GetNameSafe(graphic);
  if (prop) return prop->GetName();
  return "Unknown";
}

int CLayerList::CountProperties(CGraphic* graphic) {
  if (!graphic) return 0;
  int count = 0;
  if (graphic->Type2 & EO2_CLIPPATH) ++count;
  if (graphic->IsStroked()) ++count;
  return count;
}

// Rows go before the property items they point to, so no row is left with a dead prop pointer.
void CLayerList::FreeItems() {
  Items.clear();
  Props.clear();
}

void CLayerList::MarkItemsDirty() {
  ItemsDirty = true;
  ++ChangeCount;
}

// Frees the old rows first, so addresses from GetItemPtr and the old property items are dead after
// a call. It also writes to the layers: each gets its list index and, with the collapse option,
// its LF_CLOSED flag.
int CLayerList::BuildItems() {
  FreeItems();
  ItemsDirty = false;
  ++ChangeCount;
  const CEditorLink* editor = CEditorLink::GetCurrent();
  const bool collapse = (LayerOptions & kLayerOptionCollapse) != 0;
  const bool showGroups = Globals.ShowGroupsInLayerList != 0;
  const bool showEffects = Globals.ShowDynamicEffectsInLayers != 0;
  CBaseGraphic* selection = editor ? editor->GetCurrentObject() : nullptr;
  CLayer* selectionLayer = selection ? selection->GetLayer() : nullptr;

  // The graphics topmost first.
  std::vector<CGraphic*> graphics;
  if (editor) {
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position)) graphics.push_back(g);
    // The editor's list runs from the bottom up, while the pane shows the topmost graphic first.
    std::reverse(graphics.begin(), graphics.end());
  }

  auto append = [this](LAYERITEM item) {
    TraceMsg("[@LayerList] AddItem(%s: %s)", item.KindText(), item.Text().c_str());
    Items.push_back(item);
  };

  for (int i = 0; i < GetCount(); ++i) {
    CLayer* layer = Layers[i];
    layer->SetListIndex(i);
    if (collapse) {
      // With nothing selected selectionLayer is null, so every layer closes.
      const bool open = layer == selectionLayer;
      layer->SetFlag(LF_CLOSED, !open);
      TraceMsg("[@LayerList] %s layer '%s'", open ? "Open" : "Close", layer->GetName());
    }
    LAYERITEM row;
    row.layer = layer;
    row.parentLayer = layer;
    row.expanded = CLayer::IsOpen(layer) ? 1 : 0;
    row.shown = 1;
    append(row);
    // An index, not a pointer: later appends may reallocate Items.
    const std::size_t layerRow = Items.size() - 1;

    std::set<const CGroup*> groupsWithRows;
    const CGroup* lastGroup = nullptr;
    for (CGraphic* graphic : graphics) {
      if (CGraphic::GetLayerById(graphic) != layer) continue;
      const std::vector<CGroup*> chain = GroupChain(graphic);
      // When the selection is a group, the test above may not have matched this layer; a direct
      // member found here opens it, and the layer row already appended is corrected.
      if (collapse && !chain.empty() && chain.front() == selection && !CLayer::IsOpen(layer)) {
        layer->Open();
        Items[layerRow].expanded = 1;
        TraceMsg("[@LayerList] Force Open layer '%s'", layer->GetName());
      }
      const bool open = CLayer::IsOpen(layer);
      const bool grouped = showGroups && !chain.empty();
      // Group rows are made only while the layer is open; lastGroup spares the walk when
      // neighbouring graphics share their owner group.
      if (grouped && chain.front() != lastGroup && open && chain.front()->GetLayer()) {
        // From the outermost group inwards, a row for each group not yet
        // listed in this layer.
        for (std::size_t k = chain.size(); k-- > 0;) {
          CGroup* group = chain[k];
          // A group already listed in this layer is skipped, so members that lie apart in z-order
          // still share one row.
          if (!groupsWithRows.insert(group).second) continue;
          LAYERITEM g;
          g.group = group;
          g.parentLayer = layer;
          g.ownerLayer = layer;
          // Depth counts from the outside: in a chain of two, k = 1 (the outermost) gives 1 + (2 -
          // 1 - 1) = 1 and k = 0 gives 2; the graphic below them gets 1 + 2 = 3.
          g.nesting = 1 + static_cast<LONG>(chain.size() - 1 - k);
          g.expanded = 1;
          // A group's own folding does not hide its row, only that of a group around it, hence k +
          // 1.
          g.shown = open && ChainExpanded(chain, k + 1) ? 1 : 0;
          append(g);
        }
      }
      if (grouped) lastGroup = chain.front();
      // Tested only after the group rows, so a group that holds nothing but generated graphics can
      // still get its row.
      if (!showEffects && IsEffectGenerated(graphic)) continue;

      LAYERITEM g;
      g.graphic = graphic;
      g.parentLayer = layer;
      g.ownerLayer = layer;
      if (grouped) {
        g.nesting = 1 + static_cast<LONG>(chain.size());
        g.shown = open && ChainExpanded(chain, 0) ? 1 : 0;
      } else {
        g.nesting = 1;
        g.shown = open ? 1 : 0;
      }
      append(g);

      if (collapse && graphic != selection) continue;
      if (CBaseGraphic::HasPF6Flags(graphic, PF6_HIDE_PROPS)) continue;
      std::vector<std::unique_ptr<GrProp>> props;
      if (graphic->IsStroked()) props.push_back(std::make_unique<CStrokeProp>(graphic));
      for (auto& prop : props) {
        // The copy takes over nesting, visibility and layers; graphic is cleared so that KindText
        // and the first pass of FindGraphicItem do not take this for the graphic's own row.
        LAYERITEM p = g;
        p.graphic = nullptr;
        p.prop = prop.get();
        append(p);
        // Moving the unique_ptr leaves the object where it is, so the prop pointer in the row
        // stays valid.
        Props.push_back(std::move(prop));
      }
    }
  }
  return GetVisibleItemCount();
}

void CLayerList::EnsureItems(bool force) {
  if (force || ItemsDirty || Items.empty()) BuildItems();
}

int CLayerList::GetItemCount(bool force) {
  EnsureItems(force);
  return static_cast<int>(Items.size());
}

int CLayerList::GetVisibleItemCount() const {
  return static_cast<int>(
      std::count_if(Items.begin(), Items.end(), [](const LAYERITEM& i) { return i.shown != 0; }));
}

int CLayerList::CountVisibleItems(bool ensure) {
  if (ensure) EnsureItems(false);
  return GetVisibleItemCount();
}

LAYERITEM* CLayerList::GetItemPtr(int index) {
  // This may rebuild the rows, and the address answered holds only until the next rebuild or
  // FreeItems.
  EnsureItems(false);
  if (index < 0 || index >= static_cast<int>(Items.size())) return nullptr;
  return &Items[static_cast<std::size_t>(index)];
}

int CLayerList::FindGraphicItem(CBaseGraphic* graphic, bool open, bool* opened) {
  if (opened) *opened = false;
  if (!graphic) return -1;
  EnsureItems(false);
  if (open) {
    CLayer* layer = graphic->GetLayer();
    if (layer && !CLayer::IsOpen(layer)) {
      OpenLayer(layer);
      // Opening alone is not enough: a layer that was closed when the rows were built has no group
      // rows yet.
      BuildItems();
      if (opened) *opened = true;
    }
  }
  int n = 0;
  for (const LAYERITEM& item : Items) {
    if (!item.shown) continue;
    if (item.graphic == graphic) return n;
    ++n;
  }
  // The graphic has no shown row of its own, so the count starts again at 0 for its property rows.
  n = 0;
  for (const LAYERITEM& item : Items) {
    if (!item.shown) continue;
    if (item.prop && item.prop->GetGraphic() == graphic) return n;
    ++n;
  }
  return -1;
}

int CLayerList::FindGroupItem(CBaseGraphic* group, bool open) {
  if (!group || !CBaseGraphic::IsValid(group)) return -1;
  EnsureItems(false);
  if (open) {
    CGroup* asGroup = CBaseGraphic::GetAsGroupSafe(group);
    CLayer* layer = asGroup ? asGroup->GetFirstMemberLayer() : nullptr;
    if (layer && !CLayer::IsOpen(layer)) {
      OpenLayer(layer);
      BuildItems();
    }
  }
  int n = 0;
  for (const LAYERITEM& item : Items) {
    if (!item.shown) continue;
    if (item.group == group) return n;
    ++n;
  }
  return -1;
}

void CLayerList::OpenLayer(CLayer* layer) {
  if (!layer) return;
  layer->Open();
  RefreshItemVisibility();
}

void CLayerList::ToggleLayerOpen(CLayer* layer) {
  if (!layer) return;
  // The bit takes the present open state: an open layer gets LF_CLOSED, a closed one loses it.
  layer->SetFlag(LF_CLOSED, CLayer::IsOpen(layer));
  RefreshItemVisibility();
}

int CLayerList::RefreshItemVisibility() {
  for (LAYERITEM& item : Items) {
    if (item.layer) {
      item.expanded = CLayer::IsOpen(item.layer) ? 1 : 0;
      item.shown = 1;
    } else {
      // Looks at the layer alone; folded groups are taken into account only by BuildItems, so a
      // rebuild has to follow.
      item.shown = CLayer::IsOpen(item.parentLayer) ? 1 : 0;
    }
  }
  ++ChangeCount;
  return static_cast<int>(Items.size());
}
