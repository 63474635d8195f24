// The "Graphics", "Groups" and "Vectors" tables of the layout database.
#include <cstring>

#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "core/crypt/Base64.h"
#include "core/logs/Trace.h"
#include "document/database/LayoutFileSQL.h"
#include "document/sql/SqlException.h"
#include "document/sql/SqlTable.h"
#include "effects/DynEffectText.h"
#include "effects/EffectList.h"
#include "exchange/StrokeText.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/SoftShadow.h"

namespace {

constexpr int I = CSqlField::kInteger;
constexpr int R = CSqlField::kReal;
constexpr int T = CSqlField::kText;

// The columns of the main row. Outlines, paragraph text, notes and blend details live in other
// tables that refer to this row's id. GradType and TransType are kept here rather than in
// "Effects" because the reader needs them before it can read that table.
CSqlFieldSet GraphicsFields() {
  return LayoutTableFields(
      {{"_LayoutID", I},   {"Revision", I},     {"GraphicRevision", I}, {"Name", T},
       {"OrgX", R},        {"OrgY", R},         {"SizeW", R},           {"SizeH", R},
       {"ActualLeft", R},  {"ActualBottom", R}, {"ActualTop", R},       {"ActualRight", R},
       {"Scale", R},       {"xScale", R},       {"Italic", R},          {"Shear", R},
       {"Rotation", R},    {"Type", I},         {"Type2", I},           {"dwOwnerID", I},
       {"FillColor", T},   {"Stroke", T},       {"LayerID", I},         {"FontFileName", T},
       {"CharSpacing", R}, {"LineSpacing", R},  {"WordSpacing", R},     {"SecondInline", R},
       {"Align", I},       {"Dimension", T},    {"Flags", I},           {"Flags2", I},
       {"Flags3", I},      {"Flags4", I},       {"Flags5", I},          {"Flags6", I},
       {"Flags7", I},      {"SourceID_low", I}, {"SourceID_high", I},   {"LinkID_low", I},
       {"LinkID_high", I}, {"Neon", I},         {"SoftShadow", T},      {"DynOutline", T},
       {"DynShadow", T},   {"DynContour", T},   {"Bevel", T},           {"GradType", I},
       {"TransType", I},   {"EffectList", T}});
}

// "ID" is the group's own number, separate from the row's key. The dwOwnerID columns are shifted
// by the same amount as this number on loading, so the two must be treated alike.
CSqlFieldSet GroupsFields() {
  return LayoutTableFields({{"_LayoutID", I}, {"Revision", I},    {"Name", T},
                            {"OrgX", R},      {"OrgY", R},        {"SizeW", R},
                            {"SizeH", R},     {"ActualLeft", R},  {"ActualBottom", R},
                            {"ActualTop", R}, {"ActualRight", R}, {"Scale", R},
                            {"xScale", R},    {"Italic", R},      {"Shear", R},
                            {"Rotation", R},  {"Type", I},        {"Type2", I},
                            {"dwOwnerID", I}, {"Flags", I},       {"ID", I}});
}

// One row per outline element. The center columns hold the element's aux point, and "bits" holds
// eight raw bytes of its last field packed into one integer.
CSqlFieldSet VectorsFields() {
  return LayoutTableFields({{"Revision", I},
                            {"VectorsRevision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"type", I},
                            {"end_x", R},
                            {"end_y", R},
                            {"center_x", R},
                            {"center_y", R},
                            {"bits", I}});
}

// Copies up to the first zero byte or the end of the field, whichever comes first, so a name that
// fills its field without a terminator is still read within bounds.
std::string NameText(const char* name, std::size_t size) {
  return std::string(name, strnlen(name, size));
}

// The size must be at least 1, since the copy uses size - 1. Clearing the field first leaves the
// last byte zero, so text that is too long is cut and still terminated.
void CopyText(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::strncpy(field, text.c_str(), size - 1);
}

// The object-header columns that graphics and groups share.
void SetHeaderColumns(CSqlRecord& record, const CBaseGraphic& g) {
  // The write half of a pair with GetHeaderColumns. A column added here must also be added there
  // and in both GraphicsFields and GroupsFields, because the two tables share this code.
  record.SetString("Name", NameText(g.Name, sizeof g.Name));
  record.SetDouble("OrgX", g.Org.x);
  record.SetDouble("OrgY", g.Org.y);
  record.SetDouble("SizeW", g.Size.cx);
  record.SetDouble("SizeH", g.Size.cy);
  record.SetDouble("ActualLeft", g.Actual.left);
  record.SetDouble("ActualBottom", g.Actual.bottom);
  record.SetDouble("ActualTop", g.Actual.top);
  record.SetDouble("ActualRight", g.Actual.right);
  record.SetDouble("Scale", g.scale);
  record.SetDouble("xScale", g.xScale);
  record.SetDouble("Italic", g.Italic);
  record.SetDouble("Shear", g.Shear);
  record.SetDouble("Rotation", g.Rotation);
  record.SetInteger("Type", g.Type);
  record.SetInteger("Type2", g.Type2);
  record.SetInteger("dwOwnerID", g.dwOwnerID);
}

// Fills the shared header from a row. The owner id is returned exactly as stored; GraphicsIO and
// GroupsIO add GroupIdShift afterwards, so a new caller has to do the same.
void GetHeaderColumns(const CSqlRecord& row, CBaseGraphic& g) {
  g.SetName(row.GetString("Name").c_str());
  g.Org.x = static_cast<float>(row.GetDouble("OrgX"));
  g.Org.y = static_cast<float>(row.GetDouble("OrgY"));
  g.Size.cx = static_cast<float>(row.GetDouble("SizeW"));
  g.Size.cy = static_cast<float>(row.GetDouble("SizeH"));
  g.Actual.left = static_cast<float>(row.GetDouble("ActualLeft"));
  g.Actual.bottom = static_cast<float>(row.GetDouble("ActualBottom"));
  g.Actual.top = static_cast<float>(row.GetDouble("ActualTop"));
  g.Actual.right = static_cast<float>(row.GetDouble("ActualRight"));
  g.scale = static_cast<float>(row.GetDouble("Scale"));
  g.xScale = static_cast<float>(row.GetDouble("xScale"));
  g.Italic = static_cast<float>(row.GetDouble("Italic"));
  g.Shear = static_cast<float>(row.GetDouble("Shear"));
  g.Rotation = static_cast<float>(row.GetDouble("Rotation"));
  g.Type = static_cast<DWORD>(row.GetInteger("Type"));
  g.Type2 = static_cast<DWORD>(row.GetInteger("Type2"));
  g.dwOwnerID = static_cast<DWORD>(row.GetInteger("dwOwnerID"));
}

}  // namespace

// Writes or loads all graphics of the current layout and revision. Each Graphics row is the
// parent: its key is the id under which WriteIO, ParaTextIO, TextNotesIO, EffectsIO and LEDDataIO
// store or find their own rows, so the parent row is handled first in both directions.
int CLayoutFileSQL::GraphicsIO(bool write) {
  CGraphic::CreationSettingsScope creation;
  CEditorLink& parts = LayoutEditor->GetEditorLink();
  CSqlTable table(database_.GetHandle(), "Graphics", GraphicsFields());
  // In the order of the question marks in "Revision = ? AND _LayoutID = ?", which both the delete
  // and the read use.
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID)};
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ?", key), table);
      TraceMsg("[@KVQ] Deleted existing Graphics records for Revision %d, LayoutID %d",
               static_cast<int>(Revision), static_cast<int>(LayoutID));
    }
    // One row for every graphic: each graphic sets every column it stores
    // (the others stay null), and the insert binds again only the values
    // that changed since the last graphic.
    CSqlRecord row(&table.GetFields());
    // A null position starts the walk; GetNextGraphic advances it, and its null result ends the
    // loop.
    void* position = nullptr;
    while (CGraphic* g = parts.GetNextGraphic(position)) {
      TraceMsgUngated("[@KVQ] Writing '%s'", g->Name);
      row.SetInteger("_LayoutID", LayoutID);
      row.SetInteger("Revision", Revision);
      SetHeaderColumns(row, *g);
      row.SetString("FillColor", g->FillColor.ToText());
      row.SetString("Stroke", StrokeToText(g->Stroke));
      row.SetInteger("LayerID", g->LayerID);
      row.SetString("FontFileName", NameText(g->FontFileName, sizeof g->FontFileName));
      row.SetDouble("CharSpacing", g->CharSpacing);
      row.SetDouble("LineSpacing", g->LineSpacing);
      row.SetDouble("WordSpacing", g->WordSpacing);
      row.SetDouble("SecondInline", g->SecondInline);
      row.SetInteger("Align", g->Align);
      // Stored as a signed 16-bit number: flags of 0x8001 go in as -32767. The read casts to WORD,
      // which turns -32767 back into 0x8001.
      row.SetInteger("Flags", static_cast<SHORT>(g->Flags));
      row.SetInteger("Flags2", g->Flags2);
      row.SetInteger("Flags3", g->Flags3);
      row.SetInteger("Flags4", g->Flags4);
      row.SetInteger("Flags5", g->Flags5);
      row.SetInteger("Flags6", g->Flags6);
      row.SetInteger("Flags7", g->Flags7);
      // The two halves of the id go into separate columns, Id1 as low and Id2 as high; LinkID
      // below is split the same way.
      row.SetInteger("SourceID_low", g->SourceID.Id1);
      row.SetInteger("SourceID_high", g->SourceID.Id2);
      row.SetInteger("LinkID_low", g->LinkID.Id1);
      row.SetInteger("LinkID_high", g->LinkID.Id2);
      // The effect texts; an effect that is off writes the empty text.
      row.SetString("SoftShadow", SoftShadowToText(*g));
      const CBlender* blend = g->Blender;
      row.SetString("DynOutline", blend ? DynOutlineToText(*blend) : "");
      row.SetString("DynShadow", blend ? DynShadowToText(blend->DynShadow) : "");
      row.SetString("DynContour", blend ? DynContourToText(blend->DynContour) : "");
      row.SetString("Bevel", blend ? EasyBevelToText(blend->Bevel) : "");
      // Zero in both columns tells the reader that no blend is needed on their account. A nonzero
      // value makes it create one and choose the matching columns in EffectsIO.
      row.SetInteger("GradType", g->Blender ? static_cast<DWORD>(g->Blender->Kind) : 0);
      row.SetInteger("TransType", g->Blender ? static_cast<DWORD>(g->Blender->Type) : 0);
      // The effect list's layout-file record in Base64; empty without one.
      std::string effects;
      // Both the flag and the list are required, so a list left on a graphic whose flag is off
      // isn't stored.
      if ((g->Flags3 & PF3_EFFECTED) && g->EffectList) {
        const std::string record = g->EffectList->ToRecordBytes();
        // The record is binary and may contain zero bytes, which a text column can't be relied on
        // to keep; Base64 turns it into plain characters.
        effects = Base64Encode(std::vector<std::uint8_t>(record.begin(), record.end()));
      }
      row.SetString("EffectList", effects);
      std::int64_t id = 0;
      // The insert hands back the new row's id, and the calls below need it. Moving them above
      // this line would store their rows under id 0.
      CheckSql(table.AddRecord(&row, &id), table);
      WriteIO(true, *g, id);
      // Paragraph text, notes and blend are written just when the graphic has them. The reader
      // can't know this beforehand, so it calls ParaTextIO and TextNotesIO for each graphic.
      if (g->ParaText) ParaTextIO(true, *g, id);
      if (g->TextNote) TextNotesIO(true, *g, id);
      if (g->Blender) EffectsIO(true, *g, id);
      LEDDataIO(true, *g, id);
      StepProgress();
    }
    return 1;
  }

  table.SetMatchByName(true);
  table.OpenWhere("Revision = ? AND _LayoutID = ?", key);
  const int n = table.RecordCount();
  {
    // The elements of the whole layout are fetched with one query instead of one per graphic. They
    // are grouped by graphic id and, through "_ID", stay in drawing order: rows for graphics 7, 7
    // and 9 give two elements under 7 and one under 9.
    CSqlTable vectors(database_.GetHandle(), "Vectors", VectorsFields());
    vectors.SetMatchByName(true);
    vectors.OpenWhereOrdered("_LayoutID = ? AND Revision = ?", "_GraphicID, _ID",
                             {SqlInteger(LayoutID), SqlInteger(Revision)});
    vectorsByGraphic_.clear();
    for (int i = 0; i < vectors.RecordCount(); ++i)
      if (const CSqlRecord* row = vectors.GetRecord(i))
        vectorsByGraphic_[row->GetInteger("_GraphicID")].push_back(VectorOfRow(*row));
    // From here on WriteIO takes elements from the map and runs no query; a graphic without an
    // entry in the map simply gets no elements.
    vectorsRead_ = true;
  }
  // Empties the map and resets the flag when the method is left, by return or by exception.
  // Otherwise a later WriteIO for another layout or revision would still be served from this
  // layout's elements.
  struct ForgetVectors {
    CLayoutFileSQL& file;
    ~ForgetVectors() {
      file.vectorsByGraphic_.clear();
      file.vectorsRead_ = false;
    }
  } forget{*this};
  CBottomProgress meter("Loading SQL", n);
  meter.SetPos(0);
  for (int i = 0; i < n; ++i) {
    meter.SetPos(i);
    const CSqlRecord* row = table.GetRecord(i);
    // A row that can't be fetched is passed over and the loading goes on with the next one.
    if (!row) continue;
    // A valid graphic with its owned objects, for the editor that will
    // hold it, before the stored columns fill it in.
    CGraphic g;
    g.Create(nullptr, nullptr, false);
    GetHeaderColumns(*row, g);
    g.LinkID = LINKID();
    g.Align = static_cast<SHORT>(row->GetInteger("Align"));
    g.Flags = static_cast<WORD>(row->GetInteger("Flags"));
    g.Flags2 = static_cast<DWORD>(row->GetInteger("Flags2"));
    g.Flags3 = static_cast<DWORD>(row->GetInteger("Flags3"));
    g.Flags4 = static_cast<DWORD>(row->GetInteger("Flags4"));
    g.Flags5 = static_cast<DWORD>(row->GetInteger("Flags5"));
    g.Flags6 = static_cast<DWORD>(row->GetInteger("Flags6"));
    g.Flags7 = static_cast<DWORD>(row->GetInteger("Flags7"));
    g.Restore3DRecords();
    g.CharSpacing = static_cast<float>(row->GetDouble("CharSpacing"));
    g.LineSpacing = static_cast<float>(row->GetDouble("LineSpacing"));
    g.WordSpacing = static_cast<float>(row->GetDouble("WordSpacing"));
    g.SecondInline = static_cast<float>(row->GetDouble("SecondInline"));
    g.SourceID.Id1 = static_cast<DWORD>(row->GetInteger("SourceID_low"));
    g.SourceID.Id2 = static_cast<DWORD>(row->GetInteger("SourceID_high"));
    g.LinkID.Id1 = static_cast<DWORD>(row->GetInteger("LinkID_low"));
    g.LinkID.Id2 = static_cast<DWORD>(row->GetInteger("LinkID_high"));
    g.LayerID = MapMergedLayerId(static_cast<LONG>(row->GetInteger("LayerID")));
    g.FillColor.FromText(row->GetString("FillColor").c_str());
    StrokeFromText(g.Stroke, row->GetString("Stroke").c_str());
    // The font through the text engine (no undo step, no rebuild), which
    // also takes the font's character width.
    const std::string font = row->GetString("FontFileName");
    // The name is put in the field first, cut to its size, while SetFontName below receives the
    // full text.
    CopyText(g.FontFileName, sizeof g.FontFileName, font);
    g.SetFontName(font.c_str(), 0, 1);
    const auto gradType = static_cast<DWORD>(row->GetInteger("GradType"));
    const auto transType = static_cast<DWORD>(row->GetInteger("TransType"));
    // Kind and Type have to be in place before the EffectsIO call further down, which uses them to
    // decide what to read. Either one is enough to need a blend: gradType 0 with a nonzero
    // transType means transparency without a fill.
    if (gradType || transType) {
      if (!g.Blender) g.Blender = new CBlender;
      g.Blender->Kind = static_cast<decltype(g.Blender->Kind)>(gradType);
      g.Blender->Type = static_cast<decltype(g.Blender->Type)>(transType);
    }
    SoftShadowFromText(g.SoftShadow, row->GetString("SoftShadow").c_str());
    {
      const std::string outline = row->GetString("DynOutline"),
                        shadow = row->GetString("DynShadow");
      const std::string contour = row->GetString("DynContour"), bevel = row->GetString("Bevel");
      // The four effects live in the blend even when there is no fill and no transparency. If all
      // four texts are empty and no blend exists yet, none is made, so a plain graphic isn't given
      // one just by being loaded.
      if (!g.Blender && !(outline.empty() && shadow.empty() && contour.empty() && bevel.empty()))
        g.Blender = new CBlender;
      if (g.Blender) {
        DynOutlineFromText(*g.Blender, outline.c_str());
        DynShadowFromText(g.Blender->DynShadow, shadow.c_str());
        DynContourFromText(g.Blender->DynContour, contour.c_str());
        EasyBevelFromText(g.Blender->Bevel, bevel.c_str());
      }
    }
    // An empty text leaves the list from Create alone. Otherwise the old list is deleted before
    // its pointer is overwritten, as it would leak; deleting a null pointer does nothing.
    if (const std::string effects = row->GetString("EffectList"); !effects.empty()) {
      const std::vector<std::uint8_t> record = Base64Decode(effects);
      delete g.EffectList;
      g.EffectList = new CEffectList;
      g.EffectList->FromRecordBytes(std::string(record.begin(), record.end()));
    }
    // Moves the owner id by the same amount that GroupsIO adds to the group ids, so the link
    // holds: with a shift of 100, owner 3 becomes 103, as does group 3. Zero means no owner and
    // must stay zero.
    if (g.dwOwnerID) g.dwOwnerID += GroupIdShift;
    if (!g.Vecs) g.Vecs = new VECLIST("VEC");  // Create made it
    // The row's key is the id that the insert returned when the graphic was written, so the same
    // number finds the rows in the other tables.
    WriteIO(false, g, row->GetKeyInteger());
    ParaTextIO(false, g, row->GetKeyInteger());
    TextNotesIO(false, g, row->GetKeyInteger());
    if (g.Blender) EffectsIO(false, g, row->GetKeyInteger());
    LEDDataIO(false, g, row->GetKeyInteger());
    // The table keeps an arrow's outline but not its record: the record
    // is read back from the outline.
    if (g.Flags4 & PF4_ARROW) g.Arrow.FromOutline(g);
    // The local graphic ends with this pass of the loop, so it is the pointer returned by
    // AppendGraphic that is remembered in LoadedGraphics, not the address of g. A null result
    // drops this graphic and goes on with the next.
    CGraphic* stored = parts.AppendGraphic(g);
    if (!stored) continue;
    LoadedGraphics.push_back(stored);
    stored->v_SaveStateToAS();
  }
  return 1;
}

// Stores or loads the groups of the current layout and revision. Membership isn't listed here: it
// follows from the dwOwnerID of the graphics and groups, which is why ids and owner ids must be
// shifted together on loading.
int CLayoutFileSQL::GroupsIO(bool write) {
  CEditorLink& parts = LayoutEditor->GetEditorLink();
  CSqlTable table(database_.GetHandle(), "Groups", GroupsFields());
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID)};
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ?", key), table);
      TraceMsg("[@KVQ] Deleted existing Groups records for Revision %d, LayoutID %d",
               static_cast<int>(Revision), static_cast<int>(LayoutID));
    }
    void* position = nullptr;
    while (CGroup* group = parts.GetNextGroup(position)) {
      // A fresh record for each group, so no value can carry over from the one before.
      CSqlRecord row(&table.GetFields());
      row.SetInteger("_LayoutID", LayoutID);
      row.SetInteger("Revision", Revision);
      SetHeaderColumns(row, *group);
      row.SetInteger("Flags", group->Flags);
      row.SetInteger("ID", group->ID);
      CheckSql(table.AddRecord(&row), table);
      StepProgress();
    }
    return 1;
  }
  table.SetMatchByName(true);
  table.OpenWhere("Revision = ? AND _LayoutID = ?", key);
  for (int i = 0; i < table.RecordCount(); ++i) {
    const CSqlRecord* row = table.GetRecord(i);
    if (!row) continue;
    // Unlike a graphic, a group is created in the editor first and filled in afterwards. If none
    // can be created the loop stops; the groups loaded so far stay, and the method still returns
    // 1.
    CGroup* group = parts.AddNewGroup(false);
    if (!group) break;
    GetHeaderColumns(*row, *group);
    group->Flags = static_cast<DWORD>(row->GetInteger("Flags"));
    // The shift keeps loaded ids apart from the stored numbering: with a shift of 100, stored
    // group 3 becomes 103. A group inside another gets its owner id moved alike on the next line,
    // except for 0, which means no owner.
    group->ID = static_cast<DWORD>(row->GetInteger("ID")) + GroupIdShift;
    if (group->dwOwnerID) group->dwOwnerID += GroupIdShift;
    LoadedGroups.push_back(group);
  }
  return 1;
}

// Turns a row back into an element, the reverse of the column setting in WriteIO. Both ways of
// reading use it, the bulk read in GraphicsIO and the single query in WriteIO, so the mapping is
// kept in one place.
VEC CLayoutFileSQL::VectorOfRow(const CSqlRecord& row) {
  VEC v;
  v.flags = static_cast<DWORD>(row.GetInteger("type"));
  v.end.x = static_cast<float>(row.GetDouble("end_x"));
  v.end.y = static_cast<float>(row.GetDouble("end_y"));
  v.aux.x = static_cast<float>(row.GetDouble("center_x"));
  v.aux.y = static_cast<float>(row.GetDouble("center_y"));
  const std::int64_t bits = row.GetInteger("bits");
  // Copies the integer's eight bytes unchanged, as WriteIO packed them, without converting any
  // value. The last field must therefore be at least eight bytes long, and its layout is part of
  // the stored format.
  std::memcpy(v.last, &bits, sizeof bits);
  return v;
}

// Writes or reads the outline elements of one graphic. Writing goes in blocks of up to
// kVectorBlock rows; reading appends to the graphic's list, from the map when GraphicsIO has
// filled it and otherwise from a query of its own.
int CLayoutFileSQL::WriteIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  const int count = graphic.Vecs ? graphic.Vecs->GetCount() : 0;
  TraceMsg("[@KVQ] WriteIO(Write %d, LayoutID %d, GraphicID %lld, %d Vectors)", write ? 1 : 0,
           static_cast<int>(LayoutID), static_cast<long long>(graphicId), count);
  std::unique_ptr<CSqlTable> local;
  CSqlTable& table = TableFor(write, local, "Vectors", VectorsFields);
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId)};
  if (write) {
    // Comes before the null check below, so a graphic that has no element list still has its
    // earlier rows removed.
    if (PrepareTable(table))
      CheckSql(table.DeleteWhere("Revision = ? AND _LayoutID = ? AND _GraphicID = ?", key), table);
    if (!graphic.Vecs) return 1;
    // The rows of a block of elements, kept for the next block and graphic:
    // a row inserted again binds only the values changed since.
    const CSqlFieldSet& fields = table.GetFields();
    // The kept records point to the field set they were made for. They are reused while the table
    // still has that same set and rebuilt when it is another one, since their column positions and
    // pointer belong to the old set.
    if (vectorRows_.empty() || vectorRows_.front().GetFieldSet() != &fields)
      vectorRows_.assign(kVectorBlock, CSqlRecord(&fields));
    // The columns of each element by position, found once for all rows.
    const auto column = [&fields](const char* name) {
      for (int i = 0; i < fields.Count(); ++i)
        if (fields.GetByIndex(i)->GetName() == name) return i;
      return -1;
    };
    const int type = column("type"), endX = column("end_x"), endY = column("end_y");
    const int centreX = column("center_x"), centreY = column("center_y");
    const int bitsColumn = column("bits"), layout = column("_LayoutID");
    const int graphicColumn = column("_GraphicID"), revision = column("Revision");
    int k = 0;
    // No step in the loop's head, because the inner loop advances v. With blocks of 4, ten
    // elements go out as 4, 4 and 2, and first is 0, 4 and 8.
    for (VEC* v = graphic.Vecs->GetFirst(); v;) {
      const int first = k;
      int rows = 0;
      // When the block is full, v already points to the next element, so the following block
      // starts there without skipping or repeating one.
      for (; v && rows < kVectorBlock; v = graphic.Vecs->GetNext(v), ++rows, ++k) {
        CSqlRecord& row = vectorRows_[static_cast<std::size_t>(rows)];
        row.SetInteger(layout, LayoutID);
        row.SetInteger(graphicColumn, graphicId);
        row.SetInteger(revision, Revision);
        row.SetInteger(type, v->flags);
        row.SetDouble(endX, v->end.x);
        row.SetDouble(endY, v->end.y);
        row.SetDouble(centreX, v->aux.x);
        row.SetDouble(centreY, v->aux.y);
        std::int64_t bits = 0;
        // Packs eight bytes of the last field into an integer as they are; VectorOfRow unpacks
        // them the same way.
        std::memcpy(&bits, v->last, sizeof bits);
        row.SetInteger(bitsColumn, bits);
      }
      // Passes the number of rows filled in this pass, not the size of the vector: after a short
      // last block, the records beyond it still hold elements of an earlier block and must not be
      // inserted.
      if (!table.AddRecords(vectorRows_.data(), rows)) {
        TraceMsg("[@KVQ] Add record failed on vecs # %d to %d of %d", first, k - 1, count);
        CheckSql(false, table);
      }
    }
    TraceMsg("[@KVQ-Vec] WriteIO(): stop vector write");
    return 1;
  }
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  // During GraphicsIO's load the map holds the whole layout, so an id that isn't found means a
  // graphic without elements and no query is needed.
  if (vectorsRead_) {
    auto found = vectorsByGraphic_.find(graphicId);
    if (found != vectorsByGraphic_.end())
      for (const VEC& v : found->second) graphic.Vecs->AddVec(v);
  } else {
    table.SetMatchByName(true);
    // Sorted by "_ID" because the elements form a path: each must follow the one it was written
    // after, and no column stores its place.
    table.OpenWhereOrdered("_LayoutID = ? AND Revision = ? AND _GraphicID = ?", "_ID",
                           {SqlInteger(LayoutID), SqlInteger(Revision), SqlInteger(graphicId)});
    for (int i = 0; i < table.RecordCount(); ++i)
      if (const CSqlRecord* row = table.GetRecord(i)) graphic.Vecs->AddVec(VectorOfRow(*row));
  }
  TraceMsg("[@KVQ] WriteIO(): done");
  return 1;
}
