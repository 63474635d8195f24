// AutoCAD DXF drawings: the reader of ASCII DXF files ("AutoCAD DXF",
// "*.dxf") and the writer of the three DXF rows of the filter table.
//
// The reader takes the file as group-code/value pairs and recognises an
// entity by the whole value of its code-0 pair, so that a layer called
// "LINES" is never a LINE. It reads LINE, ARC, CIRCLE, POLYLINE with its
// VERTEX records (bulges become arcs), LWPOLYLINE (bulges too), ELLIPSE and
// SPLINE (as Béziers), solid HATCH, SOLID and TRACE (filled loops, in blocks
// too), TEXT and MTEXT, the BLOCK definitions of the BLOCKS section and
// their INSERTs, scaled, rotated and arrayed (nested ones too: a block that
// inserts itself, directly or through others, refuses the file) with the
// visible texts of their attributes (ATTRIB), and "$MEASUREMENT"
// of the HEADER section: a millimetre drawing is divided by 25.4, its texts
// with it. Entities drawn in an object coordinate system (an extrusion
// direction, codes 210 to 230, other than +z) are placed as seen from above. Geometry goes into the target graphic's vector list in inches;
// texts become template-text graphics of the layout. A file that holds no
// polyline asks whether its open segments are to be joined into loops.
//
// The writer puts the vectors the export front end gathered out as
// polylines with bulges (mode 1), polylines of chords (mode 2) or separate
// LINE and ARC entities (mode 0), on the layers the front end names, then
// the power-supply wires, the layout's template texts and the power-supply
// boxes. Numbers are written with "." whatever the locale; texts in
// Windows-1252. The optional header comes from the template "KVDXF.DAT" of
// the data folder, whose placeholders take the extents and the measurement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "exchange/dxf/DXFCurves.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CBinFile;
class CGraphic;
class CLogFile;
class CPartEditor;
class DXFPairReader;
class VECLIST;
struct VEC;

// Export flag: only show the options dialog.
constexpr DWORD DXF_EXPORT_OPTIONS_ONLY = 0x400000;
// Import flag: read into a new group (the row's group flag).
constexpr std::uint64_t DXF_GROUP_MODE = 0x200000;

// Limits of what one file may make, so that a damaged or hostile file ends
// with a message instead of exhausting memory: elements appended (inserted
// copies included), nesting of block insertions.
constexpr std::size_t kDXFMaxElements = 4'000'000;
constexpr int kDXFMaxInsertDepth = 32;
constexpr std::size_t kDXFMaxInsertions = 1'000'000;

// The name of the header template in the data folder.
constexpr const char* kDXFHeaderTemplate = "KVDXF.DAT";

// A text of a block definition, or of the drawing: the string, its
// position and height in inches.
struct DXFBLOCKTEXT {
  std::string text;
  float x = 0;
  float y = 0;
  float height = 0;
};

// Where a part of a group import ends: the count of the target's elements
// then, and the name of the part (a top-level INSERT's block; none for the
// outlines before a filled entity). A solid HATCH, SOLID or TRACE makes a
// part of its own, filled with its colour.
struct DXFPARTEND {
  int count = 0;
  std::string name;
  bool filled = false;
  COLORREF color = 0;
};

// An INSERT inside a block definition: the block it names and its
// placement in the definition (one for every cell of an array).
struct DXFBLOCKREF {
  std::string name;
  DXFTRANSFORM place;
};

// The pairs of one entity, without its code-0 pair.
struct DXFPAIR {
  int code;
  std::string_view value;
};

// A filled entity of a block definition: the range of the definition's
// elements it made, and its colour.
struct DXFBLOCKFILL {
  int from = 0;
  int to = 0;
  COLORREF color = 0;
};

// One block definition of the BLOCKS section.
struct DXFBLOCK {
  std::string name;  // at most 99 characters kept
  std::unique_ptr<VECLIST> elements;
  FPOINT base;
  std::vector<DXFBLOCKTEXT> texts;
  std::vector<DXFBLOCKREF> inserts;
  std::vector<DXFBLOCKFILL> fills;

  DXFBLOCK();
  ~DXFBLOCK();
};

// The filter state of one import or export.
class CDXFFilter {
 public:
  // Export defaults: polyline mode 1, arc resolution 3 degrees, no header.
  CDXFFilter();
  ~CDXFFilter();
  CDXFFilter(const CDXFFilter&) = delete;
  CDXFFilter& operator=(const CDXFFilter&) = delete;

  // ---- Import. Every import starts from a fresh state.
  // Reads the whole text of a DXF file into the list. Throws
  // CFileFormatError for a file that cannot be read as DXF (a group code
  // that is no number, a count beyond the limits, a block that inserts
  // itself); the list then holds what was read before. progress reports
  // the position read to the import progress.
  void ReadDXFFile(std::string_view text, VECLIST& target, bool progress);
  // Whether a POLYLINE, LWPOLYLINE or closed outline was read; the loops
  // counted; elements that filled entities made; the texts
  // of the drawing (and of its inserted blocks) in inches.
  bool PolylineSeen() const { return polylineSeen; }
  int LoopCount() const { return loops_; }
  // Whether the text ended inside a section or block, without the EOF
  // entity: the file was cut short.
  bool CutShort() const { return cutShort_; }
  // The pattern hatches passed over (shading, not outline).
  int SkippedHatches() const { return skippedHatches_; }
  std::size_t FilledElements() const { return filledElements_; }
  const std::vector<DXFBLOCKTEXT>& Texts() const { return texts_; }
  // The top-level INSERTs of the last import, in file order: a group
  // import makes each one end a part named after its block.
  const std::vector<DXFPARTEND>& PartEnds() const { return partEnds_; }

  // The index of the entity or section name in the keyword table, -1 for
  // none: the whole value is compared (blanks around it ignored).
  static int MatchDXFKeyword(std::string_view value);
  // The arc element from previous to the element's end point with the
  // sweep of the bulge angle (radians, positive counter-clockwise).
  static void MakeBulgeArc(const FPOINT& previous, VEC& element, double angle);

  // ---- Export.
  // Reads the export settings ("dxf.fDXFUnitsMM", "dxf.fPolylines",
  // "dxf.nPolylineArcRes", "dxf.fIncludeHeader", "s_bCleanupVectors").
  void LoadExportSettings();
  // Writes the file; false when a write failed.
  bool WriteDXFFile(CBinFile& out, const std::string& headerTemplate, VECLIST& vectors,
                    float left, float top, float right, float bottom,
                    const std::vector<std::string>& layerNames);
  // The template with its placeholders ("{extmin-x}", "{extmin-y}",
  // "{extmax-x}", "{extmax-y}", "{measurement}") filled, each once.
  std::string FillHeaderPlaceholders(std::string text, float left, float bottom, float right,
                                     float top) const;
  // A coordinate in the export unit: 7 decimals at most, "." as separator.
  std::string FormatCoord(double inches) const;
  // Overwrites the placeholder at position with the value cut to 10
  // characters (blanks over the rest), or with the whole number.
  void PutValue(std::string& text, std::size_t position, std::size_t length, double inches) const;
  static void PutBoolValue(std::string& text, std::size_t position, std::size_t length,
                           int value);

  // Export fields.
  int exportUnits = 0;  // 0 inches, 1 millimetres, 2 centimetres
  int polylineMode = 1;  // 0 exploded, 1 polylines with bulges, 2 polylines of chords
  float arcResolution = 3.0f;  // degrees per chord in mode 2
  int includeHeader = 0;
  int cleanupVectors = 0;

  // Import fields.
  int importUnits = 0;  // 0 inches, 1 millimetres, 2 centimetres
  bool polylineSeen = false;

 private:
  friend class DXFImportTestAccess;

  void ResetImport();
  float ReadDXFLength(std::string_view value) const;
  VEC* Append(const VEC& v);
  void EndPrevious();
  // False when the text ended before the header's ENDSEC.
  bool ReadDXFHeader();
  void ReadDXFBlock();
  void EndBlock();
  void ImportDXF();
  bool ReadDXFVertex(FPOINT& point, double& bulge);
  void ReadDXFLWPolyline();
  void AddPolylineVertex(bool first, const FPOINT& point, const FPOINT& from, double bulge);
  void ClosePolyline(const FPOINT& start, const FPOINT& last, double bulge);
  template <typename Take>
  bool ReadEntityPairs(Take take);
  void GetLine();
  void GetArc();
  void GetCircle();
  bool ReadDXFText(DXFBLOCKTEXT& text);
  std::vector<DXFPAIR> ReadEntity();
  void AddCurve(std::vector<VEC>& elements, bool closed);
  void GetEllipse();
  void GetSpline();
  void GetHatch();
  void GetSolid();
  void ReadDXFMText();
  void BeginFilled();
  void EndFilled(COLORREF color);
  // The elements appended after mark (from the list's start when null),
  // read in an entity's object coordinate system, placed in the drawing's
  // by the transform; the entity then starts a loop of its own.
  void PlaceAppended(VEC* mark, const DXFTRANSFORM& ocs);
  // The texts of the INSERT's attributes that follow it, up to its SEQEND.
  void ReadDXFAttributes();
  void ReadDXFInsert();
  DXFBLOCK* FindDXFBlock(std::string_view name);
  void InsertDXFBlock(DXFBLOCK& block, const DXFTRANSFORM& place, int depth,
                      std::vector<const DXFBLOCK*>& path);
  void SkipEntity();

  // Export helpers.
  std::string Layer(const std::vector<std::string>& names, int counter) const;

  DXFPairReader* in_ = nullptr;
  VECLIST* target_ = nullptr;
  VECLIST* list_ = nullptr;  // the target's list or the current block's
  DXFBLOCK* block_ = nullptr;
  VEC* previous_ = nullptr;
  FPOINT loopStart_;
  std::vector<std::unique_ptr<DXFBLOCK>> blocks_;
  // The blocks by their names in capitals (the first of a name counts).
  std::unordered_map<std::string, DXFBLOCK*> blockNames_;
  std::size_t insertions_ = 0;
  std::vector<DXFBLOCKTEXT> texts_;
  std::vector<DXFPARTEND> partEnds_;
  // Where the filled entity being read began in its block's elements.
  int blockFillFrom_ = 0;
  std::size_t appended_ = 0;
  std::size_t filledElements_ = 0;
  int loops_ = 0;
  bool cutShort_ = false;
  int skippedHatches_ = 0;
  float unitScale_ = 1.0f;
  bool progress_ = false;
};

// The import entry of row "AutoCAD DXF": 1 when the file was read into the
// target (its texts into the layout), 0 when it did not open or is damaged
// (the user was told).
int DXFImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);

// The export entries: "AutoCAD DXF" with the stored polyline mode, and the
// two rows that store mode 2 (no arcs) or 1 (with arcs) first. 1 when
// written (or after the options dialog), 0 when the file cannot be created
// or the header template is missing (the user was told).
int DXFExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                    float bottom, const char* path, const char* name, DWORD flags, DWORD depthMask);
int DXFExportNoArcs(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                    float bottom, const char* path, const char* name, DWORD flags, DWORD depthMask);
int DXFExportWithArcs(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                      float bottom, const char* path, const char* name, DWORD flags,
                      DWORD depthMask);
