// The "Effects", "Gradients" and "TransNodes" tables of the layout
// database: the fill of a graphic's blend (gradient, image fill or bitmap,
// as its kind says) and its transparency.
//
// A gradient is stored as the blend's colour nodes in use (position,
// colour, flags) from its first set of control points; the transparency
// points are the second set.
#include <algorithm>
#include <cstring>

#include "services/settings/GlobalSettings.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/EmbeddedBitmapFormat.h"
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/OVBitmap.h"
#include "core/logs/Trace.h"
#include "document/database/LayoutFileSQL.h"
#include "document/sql/SqlTable.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

// Column types under one-letter names, so that the field tables below read as plain name and type
// pairs.
constexpr int I = CSqlField::kInteger;
constexpr int R = CSqlField::kReal;
constexpr int T = CSqlField::kText;
constexpr int B = CSqlField::kBlob;

// Image-fill names are kept to this many characters when read.
constexpr std::size_t kTileNameChars = 258;

// EffectsIO sets and gets these columns by name, so the strings here and there must stay
// identical; renaming a column means changing both. A row uses just the Grad, Tiling or Bitmap
// group that fits the blend's kind, plus the Trans group when the blend has a transparency type.
CSqlFieldSet EffectsFields() {
  return LayoutTableFields({{"Revision", I},
                            {"EffecstRevision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"GradOptions", I},
                            {"GradNodeCount", I},
                            {"GradReflect", I},
                            {"GradRainbow", I},
                            {"TransNodeCount", I},
                            {"TransMin", R},
                            {"TransMax", R},
                            {"TransSwap", I},
                            {"TransTransparency", I},
                            {"TransOptions", I},
                            {"TilingFlags", I},
                            {"TilingScale", R},
                            {"TilingAdjust", R},
                            {"TilingShiftX", R},
                            {"TilingShiftY", R},
                            {"TilingLevelAdjust", R},
                            {"TilingLevelCont", R},
                            {"TilingLevelSat", R},
                            {"TilingLevelHue", R},
                            {"TilingImageFileName", T},
                            {"TilingFolder", T},
                            {"TilingEmbeddedBitmap", B},
                            {"BitmapID", I},
                            {"BitmapWidth", I},
                            {"BitmapHeight", I},
                            {"BitmapBitsPerPixel", I},
                            {"BitmapColorOrder", I},
                            {"BitmapContrast", I},
                            {"BitmapBrightness", I},
                            {"BitmapSaturation", I},
                            {"BitmapHue", R},
                            {"BitmapLevelsInputMin", R},
                            {"BitmapLevelsGamma", R},
                            {"BitmapLevelsInputMax", R},
                            {"BitmapLevelsOutputMin", R},
                            {"BitmapLevelsOutputMax", R}});
}

// One row per colour node. No column holds the node's index: the order of insertion is what tells
// the nodes apart, which is why OpenNodeRows sorts by "_ID".
CSqlFieldSet GradientsFields() {
  return LayoutTableFields({{"Revision", I},
                            {"_GraphicID", I},
                            {"_LayoutID", I},
                            {"NodeX", R},
                            {"NodeY", R},
                            {"Color", T},
                            {"Flags", I}});
}

// Like a gradient row but without colour and flags, because a transparency point is stored as a
// bare position. Here too the order of insertion stands in for an index.
CSqlFieldSet TransNodesFields() {
  return LayoutTableFields(
      {{"Revision", I}, {"_GraphicID", I}, {"_LayoutID", I}, {"NodeX", R}, {"NodeY", R}});
}

// The question marks are filled by position, so the key vectors passed with this clause must list
// Revision, then LayoutID, then the graphic's id. The read queries name the layout first and pass
// their own lists in that order; mixing the two would select other rows.
const char* const kGraphicRows = "Revision = ? AND _LayoutID = ? AND _GraphicID = ?";

// The colour of gradient node i: the colour slot stands for the first
// colour of kind 7.
CColor6& NodeColor(CBlender& blend, int i) {
  // Returns a reference because GradientsIO uses it both ways: ToText when writing, FromText when
  // reading. For the colour slot kind, node 0 is ColorSlot and node 1 is Colors[1], so Colors[0]
  // is neither stored nor overwritten.
  return (i == 0 && blend.Kind == BLEND_KIND_COLOR_SLOT) ? blend.ColorSlot : blend.Colors[i];
}

// Opens a graphic's node rows in the order they were written and answers how
// many there are (0 when none can be read), tracing the rows past what the
// blend keeps.
int OpenNodeRows(CSqlTable& table, const char* what, LONG layoutId, LONG revision,
                 std::int64_t graphicId) {
  table.SetMatchByName(true);
  // Sorting by "_ID" gives back the order in which the rows were inserted, and the callers take
  // the row's place as the node's index. Without it the points of a gradient could come back
  // shuffled. The values follow this clause's own order: layout, revision, graphic.
  if (!table.OpenWhereOrdered("_LayoutID = ? AND Revision = ? AND _GraphicID = ?", "_ID",
                              {SqlInteger(layoutId), SqlInteger(revision), SqlInteger(graphicId)}))
    return 0;
  const int count = table.RecordCount();
  // Too many rows are traced but not cut here. The count returned may exceed kControlPoints, so
  // each caller must bound its own loop before it indexes the blend's arrays.
  if (count > CBlender::kControlPoints)
    TraceMsg("[@KVQ] %s(): %d nodes for graphic %lld, the blend keeps %d", what, count,
             static_cast<long long>(graphicId), CBlender::kControlPoints);
  return count;
}

}  // namespace

// Looks for the last separator of either style: "tiles/wood/oak.png" gives "tiles/wood", and a
// bare "oak.png" gives an empty folder. Together with TileNameOfPath it splits a path into the two
// columns that SetTilePath joins again.
std::string TileFolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The part after the last separator: "tiles/wood/oak.png" gives "oak.png". Without a separator the
// whole text is the name, and a path that ends in a separator gives an empty name.
std::string TileNameOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Joins what the two functions above split. An empty name gives an empty path even when there is a
// folder, and an empty folder gives the name alone, without a leading slash. The joint is written
// as a forward slash, so "a\b\oak.png" comes back as "a\b/oak.png", which both split functions
// still accept.
void SetTilePath(CBlender& blend, const std::string& folder, const std::string& name) {
  const std::string path =
      name.empty() ? std::string() : (folder.empty() ? name : folder + "/" + name);
  // The copy below stops one byte short of the field, and strncpy adds no terminator when the text
  // fills that space. Clearing the field first keeps the last byte zero, so a path that is too
  // long is cut but still terminated.
  std::memset(blend.BitmapPath, 0, sizeof blend.BitmapPath);
  std::strncpy(blend.BitmapPath, path.c_str(), sizeof blend.BitmapPath - 1);
}

// Handles one graphic's blend in both directions and returns 1 on each path. The graphic must have
// a Blender, since it is dereferenced at once. When reading, Kind and Type must already be set:
// they come from the Graphics row, and they decide which columns are read here and whether the
// node tables are opened.
int CLayoutFileSQL::EffectsIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  CBlender& blend = *graphic.Blender;
  BLENDFILESETTINGS& more = blend.FileSettings;
  std::unique_ptr<CSqlTable> local;
  CSqlTable& table = TableFor(write, local, "Effects", EffectsFields);
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId)};
  if (write) {
    TraceMsgUngated("[@KVQ] Writing effects...");
    // Earlier rows of the graphic are deleted just when PrepareTable answers true; the insert
    // further down does not depend on that answer.
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere(kGraphicRows, key), table);
      TraceMsg("[@KVQ] Deleted existing Effect records for Revision %d, LayoutID %d, GraphicID %d",
               static_cast<int>(Revision), static_cast<int>(LayoutID), static_cast<int>(graphicId));
    }
    CSqlRecord row(&table.GetFields());
    row.SetInteger("_LayoutID", LayoutID);
    row.SetInteger("_GraphicID", graphicId);
    row.SetInteger("Revision", Revision);
    // Set by each branch that has something to store. A bitmap blend without allocated pixels and
    // with Type 0 leaves it false, so no row is written, and a later read finds none and leaves
    // the blend's settings as they were.
    bool store = false;
    if (blend.Kind == BLEND_KIND_IMAGE_FILL) {
      TraceMsgUngated("[@KVQ] Writing image fill...");
      // The length is bounded by the field's size, so a path that fills the field without a
      // terminator isn't read past its end.
      const std::string path(blend.BitmapPath, strnlen(blend.BitmapPath, sizeof blend.BitmapPath));
      row.SetInteger("TilingFlags", more.TilingFlags);
      row.SetDouble("TilingScale", blend.ImageScale);
      row.SetDouble("TilingAdjust", more.TilingAdjust);
      row.SetDouble("TilingShiftX", blend.ImageOffset.x);
      row.SetDouble("TilingShiftY", blend.ImageOffset.y);
      row.SetDouble("TilingLevelAdjust", more.TilingLevelAdjust);
      row.SetDouble("TilingLevelCont", more.TilingLevelContrast);
      row.SetDouble("TilingLevelSat", more.TilingLevelSaturation);
      // The hue keeps its fraction (a whole number reads the same).
      row.SetDouble("TilingLevelHue", more.TilingLevelHue);
      row.SetString("TilingImageFileName", TileNameOfPath(path));
      row.SetString("TilingFolder", TileFolderOfPath(path));
      // Bit 0 of the tiling flags says that the tile image itself is stored too. The read branch
      // tests the same bit, so the two tests must change together.
      if (more.TilingFlags & 1) EmbeddedTileIO(graphic, true);
      store = true;
    } else if (blend.Kind == BLEND_KIND_BITMAP) {
      TraceMsgUngated("[@KVQ] Writing bitmap...");
      if (blend.Bitmap && blend.Bitmap->IsAllocated()) {
        CLeadBitmap& bitmap = *blend.Bitmap;
        // In the render-surface mode the pixels are the surface's: its
        // transparency flag is brought up to date first, since it decides
        // the depth and so the file format.
        if (Globals.DrawingMode == kNextGenerationDrawingMode && bitmap.GetSurface())
          bitmap.GetSurface()->UpdateHasAlpha();
        // Taken after the transparency update above, which can change the depth. The same value
        // then serves the format choice, the pixel storage and the BitmapBitsPerPixel column, so
        // the three agree.
        const int bits = bitmap.GetBitsPerPixel();
        // The format depends on the depth, on the graphic's own lossless flag and on the global
        // setting.
        const int format =
            ChooseEmbeddedBitmapFormat(bits, (graphic.Flags4 & PF4_LOSSLESSBITMAP) != 0,
                                       Globals.EmbeddedBitmapFormat)
                .Format;
        // The pixels are stored by BitmapIO, and the id it returns is the row's link to them.
        // Reading hands the same id to ReadBitmapPixels.
        row.SetInteger("BitmapID", BitmapIO(graphic, &bitmap, bits, format, graphicId));
        row.SetInteger("BitmapColorOrder", bitmap.GetColorOrder());
        // Width, height and depth are recorded with the row, but the read branch below takes just
        // the id and the colour order from it.
        row.SetInteger("BitmapWidth", bitmap.GetWidth());
        row.SetInteger("BitmapHeight", bitmap.GetHeight());
        row.SetInteger("BitmapBitsPerPixel", bits);
        // The adjustments keep their fractions; whole numbers read the same.
        row.SetDouble("BitmapContrast", more.BitmapContrast);
        row.SetDouble("BitmapBrightness", more.BitmapBrightness);
        row.SetDouble("BitmapSaturation", more.BitmapSaturation);
        row.SetDouble("BitmapHue", more.BitmapHue);
        row.SetDouble("BitmapLevelsInputMin", more.LevelsInputMin);
        row.SetDouble("BitmapLevelsGamma", more.LevelsGamma);
        row.SetDouble("BitmapLevelsInputMax", more.LevelsInputMax);
        row.SetDouble("BitmapLevelsOutputMin", more.LevelsOutputMin);
        row.SetDouble("BitmapLevelsOutputMax", more.LevelsOutputMax);
        store = true;
        TraceMsgUngated("[@KVQ] Writing bitmap...done");
      }
    } else if (blend.Kind != BLEND_KIND_NONE) {
      TraceMsgUngated("[@KVQ] Writing gradient...");
      row.SetInteger("GradOptions", more.GradientOptions);
      // The number of nodes to restore isn't taken from this column: GradientsIO counts the rows
      // of its own table.
      row.SetInteger("GradNodeCount", 2);
      row.SetInteger("GradReflect", more.GradientReflect);
      row.SetInteger("GradRainbow", more.GradientRainbow);
      GradientsIO(true, graphic, graphicId);
      store = true;
    }
    // Transparency is independent of the fill. A blend of kind none with a nonzero Type still gets
    // a row, with just the Trans columns and the keys filled in.
    if (blend.Type != 0) {
      TraceMsgUngated("[@KVQ] Writing trans...");
      row.SetInteger("TransNodeCount", blend.GetTransparencyPointCount());
      row.SetInteger("TransOptions", blend.TransparencyFlags);
      // The column names differ from the fields: TransMin holds Transparency and TransMax holds
      // TransparencyStrength. The read below uses the same pairing.
      row.SetDouble("TransMin", blend.Transparency);
      row.SetDouble("TransMax", blend.TransparencyStrength);
      row.SetInteger("TransSwap", blend.TransparencyReverse);
      row.SetInteger("TransTransparency", blend.TransparencyByte);
      TransNodesIO(true, graphic, graphicId);
      store = true;
    }
    // A single insert carries the fill and the transparency together, so it has to wait until both
    // parts have set their columns.
    if (store) CheckSql(table.AddRecord(&row), table);
    TraceMsgUngated("[@KVQ] Writing effects...done");
    return 1;
  }

  table.SetMatchByName(true);
  // A failed open and a missing row both end the read with 1, and the blend keeps the Kind and
  // Type it came with. If there were several rows, the first would be used.
  if (!table.OpenWhere("_LayoutID = ? AND Revision = ? AND _GraphicID = ?",
                       {SqlInteger(LayoutID), SqlInteger(Revision), SqlInteger(graphicId)}))
    return 1;
  const CSqlRecord* row = table.GetRecord(0);
  if (!row) return 1;
  if (blend.Kind == BLEND_KIND_IMAGE_FILL) {
    // Must be read before the test of bit 0 at the end of this branch, which decides whether the
    // embedded tile is loaded.
    more.TilingFlags = static_cast<SHORT>(row->GetInteger("TilingFlags"));
    blend.ImageScale = static_cast<float>(row->GetDouble("TilingScale"));
    more.TilingAdjust = static_cast<float>(row->GetDouble("TilingAdjust"));
    blend.ImageOffset = FPOINT(static_cast<float>(row->GetDouble("TilingShiftX")),
                               static_cast<float>(row->GetDouble("TilingShiftY")));
    // These three levels are whole numbers in memory though their columns are real; the hue beside
    // them is read as a double so that a value such as 12.5 survives.
    more.TilingLevelAdjust = static_cast<LONG>(row->GetInteger("TilingLevelAdjust"));
    more.TilingLevelContrast = static_cast<LONG>(row->GetInteger("TilingLevelCont"));
    more.TilingLevelSaturation = static_cast<LONG>(row->GetInteger("TilingLevelSat"));
    more.TilingLevelHue = row->GetDouble("TilingLevelHue");
    // Folder and name are each cut to the limit first; SetTilePath then cuts the joined path once
    // more to the size of the blend's field.
    SetTilePath(blend, row->GetString("TilingFolder").substr(0, kTileNameChars),
                row->GetString("TilingImageFileName").substr(0, kTileNameChars));
    if (more.TilingFlags & 1) EmbeddedTileIO(graphic, false);
  } else if (blend.Kind == BLEND_KIND_BITMAP) {
    const std::int64_t bitmapId = row->GetInteger("BitmapID");
    const int colorOrder = static_cast<int>(row->GetInteger("BitmapColorOrder"));
    more.BitmapContrast = static_cast<float>(row->GetDouble("BitmapContrast"));
    more.BitmapBrightness = static_cast<float>(row->GetDouble("BitmapBrightness"));
    more.BitmapSaturation = static_cast<float>(row->GetDouble("BitmapSaturation"));
    more.BitmapHue = static_cast<float>(row->GetDouble("BitmapHue"));
    more.LevelsInputMin = static_cast<float>(row->GetDouble("BitmapLevelsInputMin"));
    more.LevelsGamma = static_cast<float>(row->GetDouble("BitmapLevelsGamma"));
    more.LevelsInputMax = static_cast<float>(row->GetDouble("BitmapLevelsInputMax"));
    more.LevelsOutputMin = static_cast<float>(row->GetDouble("BitmapLevelsOutputMin"));
    more.LevelsOutputMax = static_cast<float>(row->GetDouble("BitmapLevelsOutputMax"));
    // Called last in the branch, when the adjustments are already in the blend.
    ReadBitmapPixels(graphic, bitmapId, colorOrder);
  } else if (blend.Kind != BLEND_KIND_NONE) {
    more.GradientOptions = static_cast<DWORD>(row->GetInteger("GradOptions"));
    more.GradientReflect = static_cast<LONG>(row->GetInteger("GradReflect"));
    more.GradientRainbow = static_cast<LONG>(row->GetInteger("GradRainbow"));
    GradientsIO(false, graphic, graphicId);
  }
  if (blend.Type != 0) {
    blend.TransparencyFlags = static_cast<DWORD>(row->GetInteger("TransOptions"));
    blend.Transparency = static_cast<float>(row->GetDouble("TransMin"));
    blend.TransparencyStrength = static_cast<float>(row->GetDouble("TransMax"));
    blend.TransparencyReverse = static_cast<LONG>(row->GetInteger("TransSwap"));
    // Keeps the low eight bits of the stored integer: 255 stays 255, while 300 would become 44.
    blend.TransparencyByte = static_cast<BYTE>(row->GetInteger("TransTransparency") & 0xFF);
    TransNodesIO(false, graphic, graphicId);
  }
  return 1;
}

// Stores or restores the colour nodes of a gradient. EffectsIO calls it for gradient kinds, in the
// write direction before its own row is inserted; the two tables are tied by the graphic's id, not
// by the Effects row.
int CLayoutFileSQL::GradientsIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  CBlender& blend = *graphic.Blender;
  CSqlTable table(database_.GetHandle(), "Gradients", GradientsFields());
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId)};
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere(kGraphicRows, key), table);
      TraceMsg(
          "[@KVQ] Deleted existing Gradient records for Revision %d, LayoutID %d, GraphicID %d",
          static_cast<int>(Revision), static_cast<int>(LayoutID), static_cast<int>(graphicId));
    }
    // One record serves all nodes: the three keys are set once, and each pass of the loop
    // overwrites position, colour and flags before inserting it again.
    CSqlRecord row(&table.GetFields());
    row.SetInteger("_LayoutID", LayoutID);
    row.SetInteger("_GraphicID", graphicId);
    row.SetInteger("Revision", Revision);
    // A gradient needs two ends, so a count of 0 or 1 still writes two rows; the upper bound keeps
    // the index inside the control point, colour and flag arrays.
    const int nodes = std::clamp(blend.m_nGradNodeCount, 2, CBlender::kControlPoints);
    for (int i = 0; i < nodes; ++i) {
      row.SetDouble("NodeX", blend.ControlPoints[0][i].x);
      row.SetDouble("NodeY", blend.ControlPoints[0][i].y);
      row.SetString("Color", NodeColor(blend, i).ToText());
      row.SetInteger("Flags", blend.FileSettings.GradientNodeFlags[i]);
      CheckSql(table.AddRecord(&row), table);
    }
    return 1;
  }
  const int count = OpenNodeRows(table, "GradientsIO", LayoutID, Revision, graphicId);
  // Both limits matter: count may be larger than the arrays, as OpenNodeRows only traces the
  // surplus.
  for (int i = 0; i < count && i < CBlender::kControlPoints; ++i) {
    const CSqlRecord* node = table.GetRecord(i);
    // A row that can't be fetched is skipped without moving the others: if node 1 is missing, node
    // 2 is still stored at index 2 and node 1 keeps its earlier values.
    if (!node) continue;
    blend.ControlPoints[0][i] = FPOINT(static_cast<float>(node->GetDouble("NodeX")),
                                       static_cast<float>(node->GetDouble("NodeY")));
    NodeColor(blend, i).FromText(node->GetString("Color").c_str());
    blend.FileSettings.GradientNodeFlags[i] = static_cast<WORD>(node->GetInteger("Flags"));
  }
  // With fewer than two rows the node count stays as it was, though a single row has already
  // replaced node 0. Above the limit the count is capped, so it matches what the loop filled in.
  if (count >= 2) blend.m_nGradNodeCount = std::min(count, CBlender::kControlPoints);
  return 1;
}

// The counterpart of GradientsIO for the second set of control points. EffectsIO calls it when
// Type is nonzero, whatever the fill, so a graphic may have rows in both node tables.
int CLayoutFileSQL::TransNodesIO(bool write, CGraphic& graphic, std::int64_t graphicId) {
  CBlender& blend = *graphic.Blender;
  CSqlTable table(database_.GetHandle(), "TransNodes", TransNodesFields());
  const std::vector<CSqlValue> key = {SqlInteger(Revision), SqlInteger(LayoutID),
                                      SqlInteger(graphicId)};
  if (write) {
    if (PrepareTable(table)) {
      CheckSql(table.DeleteWhere(kGraphicRows, key), table);
      TraceMsg("[@KVQ] Deleted existing Trans records for Revision %d, LayoutID %d, GraphicID %d",
               static_cast<int>(Revision), static_cast<int>(LayoutID), static_cast<int>(graphicId));
    }
    CSqlRecord row(&table.GetFields());
    row.SetInteger("_LayoutID", LayoutID);
    row.SetInteger("_GraphicID", graphicId);
    row.SetInteger("Revision", Revision);
    // At least the first two places, never past the blend's.
    const int n =
        std::min(std::max(blend.GetTransparencyPointCount(), 2), CBlender::kControlPoints);
    for (int i = 0; i < n; ++i) {
      row.SetDouble("NodeX", blend.ControlPoints[1][i].x);
      row.SetDouble("NodeY", blend.ControlPoints[1][i].y);
      CheckSql(table.AddRecord(&row), table);
    }
    return 1;
  }
  // Reading replaces just the points for which a row exists; the others keep their values, and no
  // point count is set on the blend.
  const int count = OpenNodeRows(table, "TransNodesIO", LayoutID, Revision, graphicId);
  for (int i = 0; i < count && i < CBlender::kControlPoints; ++i)
    if (const CSqlRecord* node = table.GetRecord(i))
      blend.ControlPoints[1][i] = FPOINT(static_cast<float>(node->GetDouble("NodeX")),
                                         static_cast<float>(node->GetDouble("NodeY")));
  return 1;
}
