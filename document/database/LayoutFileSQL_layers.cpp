// The "Layers" and "Guides" tables of the layout database.
#include <memory>

#include "core/logs/Trace.h"
#include "document/LayoutFileEditor.h"
#include "document/database/LayoutFileSQL.h"
#include "document/sql/SqlTable.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"

namespace {

// Saves and loads the guides and the layers of one layout, with Revision and LayoutID as the pair
// that selects its rows. GuidesIO and LayersIO work alike: a write replaces the rows of that pair
// with what the editor holds, a read turns the matching rows into objects of the editor. Reading
// layers also leaves LayerIdOffset and MergedLayerIds behind, which tell how layer ids of the file
// map to ids of the layout.
constexpr int I = CSqlField::kInteger;
constexpr int R = CSqlField::kReal;
constexpr int T = CSqlField::kText;

CSqlFieldSet GuidesFields() {
  return LayoutTableFields(
      {{"Revision", I}, {"_LayoutID", I}, {"Type", I}, {"Pos_x", R}, {"Pos_y", R}, {"Angle", R}});
}

// The key columns come last in this table.
CSqlFieldSet LayersFields() {
  return LayoutTableFields({{"Name", T},
                            {"Flags", I},
                            {"LayerID", I},
                            {"Color", T},
                            {"OwnerID", I},
                            {"PenStyle", I},
                            {"Revision", I},
                            {"_LayoutID", I}});
}

}  // namespace

// The value travels as decimal text with an integer type, so 42 becomes "42" and a 64-bit id loses
// no digits.
CSqlValue SqlInteger(std::int64_t value) {
  return CSqlValue(std::to_string(value), CSqlField::kInteger);
}

int CLayoutFileSQL::GuidesIO(bool write) {
  LAYOUTPAGE& page = LayoutEditor->GetLayoutPage();
  CSqlTable table(database_.GetHandle(), "Guides", GuidesFields());
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID)};
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ?", key), table);
      TraceMsg("[@KVQ] Deleted existing Guidelins records for Revision %d, LayoutID %d",
               static_cast<int>(Revision), static_cast<int>(LayoutID));
    }
    for (const LAYOUTGUIDE& guide : page.Guides) {
      CSqlRecord row(&table.GetFields());
      row.SetInteger("_LayoutID", LayoutID);
      row.SetInteger("Revision", Revision);
      row.SetInteger("Type", guide.Flags);
      row.SetDouble("Pos_x", guide.x);
      row.SetDouble("Pos_y", guide.y);
      row.SetDouble("Angle", guide.Angle);
      CheckSql(table.AddRecord(&row), table);
    }
    return 1;
  }
  table.SetMatchByName(true);
  // Without an opened result the page keeps the guides it has; rows that are read are appended
  // behind them.
  if (!table.OpenWhere("Revision = ? AND _LayoutID = ?", key)) return 1;
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* row = table.GetRecord(i);
    if (!row) continue;
    LAYOUTGUIDE guide;
    // The cast keeps the low 16 bits of the column.
    guide.Flags = static_cast<WORD>(row->GetInteger("Type"));
    guide.x = static_cast<float>(row->GetDouble("Pos_x"));
    guide.y = static_cast<float>(row->GetDouble("Pos_y"));
    guide.Angle = row->GetDouble("Angle");
    page.Guides.push_back(guide);
  }
  return 1;
}

int CLayoutFileSQL::LayersIO(bool write) {
  CLayerList& list = LayoutEditor->GetLayerList();
  CSqlTable table(database_.GetHandle(), "Layers", LayersFields());
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID)};
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ?", key), table);
      TraceMsg("[@KVQ] Deleted existing Layer records for Revision %d, LayoutID %d",
               static_cast<int>(Revision), static_cast<int>(LayoutID));
    }
    for (int i = 0; i < list.GetCount(); ++i) {
      const CLayer* layer = list.GetAt(i);
      if (!layer) continue;
      CSqlRecord row(&table.GetFields());
      row.SetInteger("_LayoutID", LayoutID);
      row.SetInteger("Revision", Revision);
      row.SetString("Name", layer->GetName());
      row.SetInteger("Flags", layer->Flags);
      row.SetInteger("LayerID", layer->Id);
      row.SetString("Color", layer->Color.ToText());
      // A layer keeps no owner id.
      row.SetInteger("OwnerID", 0);
      row.SetInteger("PenStyle", layer->PenStyle);
      CheckSql(table.AddRecord(&row), table);
    }
    return 1;
  }
  // Both describe a single read and are reset before the open, so a failed open leaves no mapping
  // from an earlier file.
  LayerIdOffset = 0;
  MergedLayerIds.clear();
  table.SetMatchByName(true);
  // The result is tested after the list is prepared: without merging the old layers go even if the
  // open fails.
  const bool read = table.OpenWhere("Revision = ? AND _LayoutID = ?", key);
  const bool merging = LayoutEditor->GetLayoutFormat().Merging || MergeGroup;
  // The offset is fixed before the first layer is added, so all new layers shift alike. With a
  // highest id of 7 it is 17, and layer 3 of the file becomes 20.
  if (merging)
    LayerIdOffset = list.GetMaxLayerID() + 10;
  else
    list.RemoveAll();
  if (!read) return 1;
  CLayer* stored = nullptr;  // the layer the file kept active
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* row = table.GetRecord(i);
    if (!row) continue;
    // Owned here until list.Add takes it over, so a row skipped as a duplicate frees its layer.
    auto layer = std::make_unique<CLayer>("Default", false);
    layer->SetName(row->GetString("Name").c_str());
    layer->Flags = static_cast<DWORD>(row->GetInteger("Flags"));
    layer->Id = static_cast<LONG>(row->GetInteger("LayerID"));
    layer->PenStyle = static_cast<LONG>(row->GetInteger("PenStyle"));
    CColor6 color;
    color.FromText(row->GetString("Color").c_str());
    layer->Color = color;
    // The search uses the bare name and the map the unshifted id: layer 3 of the file meeting a
    // layout layer 5 of the same name gives MergedLayerIds[3] = 5.
    if (CLayer* existing = list.FindLayer(layer->GetName(), false)) {
      // The second row of a name adds nothing; while merging, the graphics
      // of the file's layer join the layout's layer of that name.
      if (merging) MergedLayerIds[layer->Id] = existing->Id;
      continue;
    }
    // The prefix must wait until after the search, which would otherwise look for the prefixed
    // name.
    layer->SetName((MergedLayerPrefix + layer->GetName()).c_str());
    layer->Id += LayerIdOffset;
    // Taken before SetActiveLayer runs on the new layer, so it reflects the mark in the file. If
    // several rows carry the mark, the last one wins.
    const bool active = (layer->Flags & LF_ACTIVE) != 0;
    CLayer* added = list.Add(layer.release());
    list.SetActiveLayer(added);
    if (active) stored = added;
  }
  // A layout keeps its active layer; the last layer added is active when
  // the file marks none.
  if (stored) list.SetActiveLayer(stored);
  return 1;
}
