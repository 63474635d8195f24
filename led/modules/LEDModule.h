// The record of one LED module. It serves as an entry of the module
// database (the catalogue data of a module type) and as a module placed on
// an LED run (the catalogue data plus its placement, its run, its outline
// and side segments, and what the drawing code keeps between two draws).
// It is a self-contained value: its vectors are deep-copied, and the links
// that tie a placed module to one run or object are dropped by a copy.
//
// Field names used elsewhere for the same fields:
//
//   elsewhere                          here
//   `Optimal_Middle_Gap`, `MiddleGap`  `Middle_Gap`
//   `AuxInt`                           `CatalogueValue`
//   `AuxValue3`, `AuxValue4`           `CatalogueReals[0]`, `CatalogueReals[1]`
//   `PosX`, `PosY`                     `x`, `y`
//   `ForwardAngle`                     `forward_angle`
//
// The module document: the XML file of one supplier's modules, root
// "modules" with one element per module, every value an attribute
// (ReadXML, WriteXML).
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

#include <vector>

#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "led/modules/LINESEG.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBinFile;
class CGraphic;
class CLEDModuleDrawing;
class CLEDRun;
class VECLIST;
class CXmlNodeWrapper;
class CXmlStream;
struct CLEDModuleItem;
struct LEDWIRE;
namespace Gdiplus {
class Graphics;
}

// Validity stamp of a live module record.
constexpr DWORD LEDMODULE_MAGIC = 0xFEEE9223;

// Bits of `flags`.
constexpr DWORD LED_MOD_CIR = 0x4;
constexpr DWORD LED_MOD_RECT = 0x8;
constexpr DWORD LED_GAP_VARIABLE = 0x10;
constexpr DWORD LED_FITMODE = 0x20;
constexpr DWORD LED_MOD_START = 0x40;
constexpr DWORD LED_END_OF_MAX = 0x80;
constexpr DWORD LED_MOD_SELECTED = 0x100;
constexpr DWORD LED_MOD_CENTERED = 0x200;
constexpr DWORD LED_MOD_FLIPPED = 0x400;
constexpr DWORD LED_MOD_THIN = 0x800;
constexpr DWORD LED_MOD_DONT_FILTER = 0x1000;
constexpr DWORD LED_MOD_DONT_JOIN = 0x2000;
constexpr DWORD LED_MOD_SERIF = 0x4000;
// The database's own bits: loaded from a user's own module file; matched to
// database rows by brand and part number alone.
constexpr DWORD LED_MOD_CUSTOM = 0x8000;
constexpr DWORD LED_MOD_MATCH_PART = 0x10000;

// Colour of a module whose document gives no usable colour, and of the
// document's word "YELLOW".
constexpr DWORD LEDMODULE_DEFAULT_COLOR = 0xFFFFFF;
constexpr DWORD LEDMODULE_YELLOW = 0x00FFFF;

// Bytes of the whole-record form (SerializeRecord).
constexpr std::size_t LEDMODULE_RECORD_SIZE = 1459;
// The version the layout files' writers give the placed module record
// (WriteBinary), its size in bytes at that version, and the size of the
// short record of files older than 6.5 (WriteShortBinary).
constexpr int LEDMODULE_BINARY_VERSION = 15;
constexpr std::size_t LEDMODULE_BINARY_SIZE = 277;
constexpr std::size_t LEDMODULE_SHORT_RECORD_SIZE = 122;

// Kinds of CLEDModule::ApplyTransform.
constexpr DWORD LEDMOD_ALONG_RUN = 0x2;
constexpr DWORD LEDMOD_MOVE = 0x4;

// Size of the cached wire block, and its flag bytes.
constexpr int LEDMODULE_WIRE_SIZE = 185;
constexpr int LEDMODULE_WIRE_VALID = 180;         // the cache is valid
constexpr int LEDMODULE_WIRE_SECOND_CURVE = 181;  // a second curve is present

// A wire between two such modules runs between their nominal ends and is
// not fitted to its length (the freehand LED tool places them).
constexpr DWORD LED_MOD_FIXED_WIRE = 0x20000;

// The drawn forward angle that no module has: the drawing caches of a
// module carrying it are rebuilt at the next draw.
constexpr double LEDMODULE_STALE_ANGLE = 10000000.0;
// The drawn window x (and layout x) of a module not drawn yet.
constexpr LONG LEDMODULE_NOT_DRAWN = -10000;

class CLEDModule {
 public:
  // An entry of the module's drawing, built at each draw.
  struct ITEM {
    FPOINT Point;
    DWORD Value = 0;
  };
  // One figure of the drawn module drawing: its first point and point
  // count in the drawn points, and its colour (-1: outlined in the pen
  // colour only).
  struct DRAWFIGURE {
    LONG First = 0;
    LONG Count = 0;
    DWORD Colour = 0xFFFFFFFF;
  };

  // The defaults of a new record; the power supply is empty.
  CLEDModule();
  // The defaults, then Assign from the other record (so the power supply is
  // empty and `Cache` is empty).
  CLEDModule(const CLEDModule& other);
  // Moving relocates the record whole (its power supply, cache and links
  // included), as arrays of records do when they grow.
  CLEDModule(CLEDModule&& other) noexcept = default;
  CLEDModule& operator=(CLEDModule&& other) noexcept = default;
  // Copying keeps this record's power supply; use Assign to say so.
  CLEDModule& operator=(const CLEDModule&) = delete;
  ~CLEDModule() = default;

  // Copies every field of the other record, the vectors `Outline`,
  // `Points`, `DrawPoints`, `DrawFigures` and `Items` element by element,
  // except: `PowerSupply` and `Cache` keep
  // this record's contents; `Run`, `SourceVecCount`, `SourceLoopCount` and
  // `Reference` become zero.
  CLEDModule& Assign(const CLEDModule& other);

  bool IsValid() const { return Magic == LEDMODULE_MAGIC; }
  // The identity of a module type: equal brand, part number and name,
  // byte by byte with case.
  bool IsSameModule(const CLEDModule& other) const;
  // Brand, Part_Number and Module_Name are all non-empty.
  bool HasIdentity() const { return Brand[0] && Part_Number[0] && Module_Name[0]; }
  // `spacing_adjust`, or 1.0 where it is not positive.
  float GetScale() const { return spacing_adjust > 0 ? spacing_adjust : 1.0f; }
  // Appends an item holding a copy of this record unless an item of the
  // list is the same module. A new item's sort key is 0.
  void AddIfNew(std::vector<CLEDModuleItem>& list) const;

  // The record form of the module in archives (the graphic's own module):
  // `Length`, `Width`, `Depth`, the position (x, y; GetStoredPosition),
  // `forward_angle` (8 bytes),
  // `flags`, `Color`, fifteen floats (`space`, `Modules_Per_Foot`, the
  // two centre-to-centre limits, `spacing_adjust`, `user_cc_spacing`,
  // `Gap`, `Spread_Angle`, `Watts`, `End_Gap`, `Pair_Gap`, `Middle_Gap`,
  // `Middle_Gap_Margin`, `Edge_Gap`, `Edge_Gap_Margin`), `Brand`,
  // `Part_Number` and `Module_Name` (51 bytes each) and `Magic`: 253
  // bytes. Reading clears the wire cache and the drawing link; a short
  // archive throws CArchiveException with the record unchanged.
  void Serialize(CArchive& ar);
  // The whole record in LEDMODULE_RECORD_SIZE bytes, for the module
  // database's archive: every value field in the order of the fields below,
  // packed, little-endian (texts as their whole buffers, the power supply's
  // fields in its own order), then zeros up to the size. Links, handles and
  // vectors are not values: they are written as zeros and read back empty,
  // so a loaded record never points anywhere. Reading takes the whole
  // record first; a short archive throws CArchiveException with the record
  // unchanged.
  void SerializeRecord(CArchive& ar);

  // ---- Layout-file records, the full archive form and the text dump
  // (LEDModule_binary.cpp).

  // The placed module record up to the version (the writers pass 15),
  // every field little-endian in its own width: version, `Length`, `Width`,
  // `Depth`, `flags`, the heading (8 bytes; `forward_angle` alone when
  // `rotation_angle` is 0), `Modules_Per_Foot`, `Gap`, `Spread_Angle`,
  // the three 51-byte texts; then by version: 3 `space`, `Color`; 4
  // `Watts`; 5 `Middle_Gap`, `Edge_Gap`; 6 their margins; 7 `End_Gap`; 8
  // the position; 9 `Spread_Angle` again; 10 `Pair_Gap`; 11 the
  // centre-to-centre limits; 12 `spacing_adjust`, `user_cc_spacing`; 13
  // `LEDs`, `Output_Lumens`; 14 `CatalogueReals`; 15 `CatalogueValue`.
  // Answers whether every byte was written.
  bool WriteBinary(CBinFile& file, int version = LEDMODULE_BINARY_VERSION) const;
  // Reads one record into this one: false, with only the version read,
  // for a version below 2. The heading goes to `forward_angle`; the brand
  // "Lumination" becomes "GE Lighting Solutions"; `LEDs` below 1 becomes
  // 1; the wire cache and the drawing link are cleared. A record that ends
  // early throws CFileFormatError.
  bool ReadBinary(CBinFile& file);
  // The short record of files older than 6.5: version, `Length`, `Width`,
  // `flags`, `Gap`, `Brand`, `Module_Name` (122 bytes). The reader ignores
  // the version and reads the whole record first.
  bool WriteShortBinary(CBinFile& file, int version) const;
  bool WriteShortBinary(CBinFile& file) const;
  void ReadShortBinary(CBinFile& file);
  // The full archive form of a placed module: `Length`, `Width`, `Depth`,
  // the position, `forward_angle`, `rotation_angle`, the power supply
  // (WritePowerSupply), `flags`, `Color`, the fifteen floats of Serialize,
  // the three texts and `Magic`. Reading clears the wire cache and the
  // drawing link.
  void WriteArchive(CArchive& ar) const;
  void ReadArchive(CArchive& ar);
  // A stored position: the value itself when it is finite, else 0 with a
  // trace line naming the module's graphic.
  float GetStoredPosition(float v) const;
  // "Lumination", the old name of a brand, becomes "GE Lighting Solutions".
  void CorrectBrand();

  // One module element of a module document, read into the defaults of a
  // fresh record: texts (cut to their buffers, never inside a UTF-8
  // character), numbers and lengths through GetNodeInches ("," as decimal
  // point, "mm" in a text divides by 25.4, missing gives 0), "Color", then
  // the derived gap and the millimetre conversion. "Mult" (default 1) is
  // read when readMult is set; the module database leaves it out.
  void ReadXML(const CXmlNodeWrapper& node, bool readMult = true);
  // The texts of a module element's attributes that ReadXML reads, taken in
  // one walk over them ("" for a missing one; of two of one name the first
  // counts, as a search by name finds it). They live as long as the
  // document.
  struct XMLAttributes {
    static constexpr std::size_t kCount = 25;
    const char* text[kCount];
    const char* Sort() const;
  };
  static void GetXMLAttributes(const CXmlNodeWrapper& node, XMLAttributes& texts);
  // ReadXML of the texts, for a record as the default constructor makes it
  // (a record just made needs no reset).
  void ReadXMLAttributes(const XMLAttributes& texts, bool readMult);
  // One line of a legacy module file of the version (LEDModule_dat.cpp):
  // at most 999 characters, fields split at "|" (empty fields dropped), in
  // the order Brand, Module_Name, Part_Number, Width, Length, Depth,
  // Modules_Per_Foot, Gap, flags (from version 2), Color (3), Watts (4),
  // Middle_Gap, Edge_Gap (5), their margins (6), End_Gap (7),
  // Spread_Angle (9), Pair_Gap (10), Min_ and Max_Center_To_Center (11),
  // LEDs, Output_Lumens (13), CatalogueReals (14), CatalogueValue (15). A
  // field of the version that the line lacks reads as 0; fields after the
  // version keep their defaults. "_" in the texts reads as a blank, the
  // texts trimmed. False (the record unchanged) for a version below 2 or
  // no Module_Name; else the record is made from the fields as the
  // field-wise constructor makes it, with LEDs at least 1.
  bool ReadDATRecord(std::istream& in, int version);
  // The record as one line of version 15: a leading "|", the three texts
  // each followed by "_" ("|", line ends in them written as blanks), then
  // the numbers in C format, and a line feed.
  void WriteDATRecord(std::ostream& out) const;
  // The `Sort` field as ReadXML makes it of the attribute's text.
  static void SortFromText(const char* text, char (&sort)[5]);
  // One "module" element with the attributes "MM", "Brand", "Module_Name",
  // "Part_Number", "Series", "Length", "Width", "Depth", "LEDs", "Watts",
  // "Color", "Modules_Per_Foot", "Spread_Angle", "Output_Lumens",
  // "Max_Center_To_Center", "Gap", "Sort", "Codes", "Min_Center_To_Center",
  // "Edge_Gap", "End_Gap", "Mult", in that order, then "Row_Step",
  // "Row_Tolerance" and "First_Row_Tolerance" when any of the three is set.
  // With `MM` set the lengths
  // are written in millimetres, the unit the mark says, so that reading the
  // element back gives this record again.
  void WriteXML(CXmlStream& xml) const;
  // The attributes of that element only, into an element the caller has
  // started (a run's "modules" element carries its module type this way).
  void WriteXMLAttributes(CXmlStream& xml) const;
  // With `Modules_Per_Foot` not 0, `Gap` becomes the centre-to-centre pitch
  // of that many modules in 12 inches of run, in single precision. Answers
  // `Gap`.
  float DeriveGap();
  // With `MM` not empty, divides the lengths the mark covers by 25.4:
  // `Length`, `Width`, `Depth`, both centre-to-centre limits, `Gap`,
  // `Edge_Gap`, `End_Gap`, `Pair_Gap`, `Middle_Gap` and the three row values.
  void ConvertFromMM();
  bool IsMetric() const { return MM[0] != 0; }

  // "RGB:%d-%d-%d" (each the low byte of its number) or "YELLOW"; anything
  // else gives LEDMODULE_DEFAULT_COLOR.
  static DWORD ParseColor(const std::string& text);
  // "RGB:%d-%d-%d" of the three low bytes.
  static std::string FormatColor(DWORD color);

  // Sets every byte of the wire cache to zero, so that the wire is
  // rebuilt on its next use.
  void ClearWireCache();

  // ---- The placed module.

  // A placed-module record from its values, in this order; the other
  // fields have their defaults, the texts are cut to 50 characters, and a
  // square module (`Length` equal to `Width`) is made 0.0001 longer so that
  // its direction stays defined.
  CLEDModule(float width, float length, float depth, float modulesPerFoot, float gap, float watts,
             float spreadAngle, const char* brand, const char* name, const char* partNumber,
             DWORD color, DWORD flags, float middleGap, float edgeGap, float middleGapMargin,
             float edgeGapMargin, float endGap, float pairGap, float minCenterToCenter,
             float maxCenterToCenter, LONG leds, float outputLumens, CLEDRun* run);

  // The heading: `forward_angle` plus `rotation_angle`, within 0..2pi.
  double GetAngle() const;
  double GetHeading() const { return GetAngle(); }
  // Turns `forward_angle` so that the heading becomes the given one;
  // `rotation_angle` stays.
  void SetAngle(double heading);
  double GetForwardAngle() const { return forward_angle; }
  // Turns `forward_angle` by pi; the wire and drawing caches are stale.
  void Reverse();
  // Turns `rotation_angle` by pi; with mark sets LED_MOD_FLIPPED and
  // answers this module, else answers null.
  CLEDModule* FlipRotation(bool mark);
  void ClearFlipped() { flags &= ~LED_MOD_FLIPPED; }
  // The absolute difference of the two headings, 0..pi.
  double HeadingDifference(const CLEDModule& other) const;
  // Modules coded "ROT45" stand at 45 degrees to the given heading: sets
  // `rotation_angle` to it plus pi/4 and answers true; any other module is
  // left as it is (false). The diagnostic mode logs each change to
  // "default-rotation.log".
  bool ApplyDefaultRotation(double heading);

  FPOINT GetCenter() const { return FPOINT(x, y); }
  // The centre moved by half the length along the heading, and against it:
  // also the module's nominal wire exit and entry points.
  FPOINT GetFrontPoint() const;
  FPOINT GetBackPoint() const;
  // Distance between the two centres.
  float DistanceTo(const CLEDModule& other) const;
  float GetLength() const { return Length; }
  float GetWidth() const { return Width; }
  float GetWatts() const { return Watts; }

  // The larger of `Max_Center_To_Center` and `Gap`.
  float GetMaxCenterToCenter() const;
  // That times GetScale.
  float GetMaxSpacing() const;
  // The same for a module that may be missing: 6.0 without one.
  static float GetMaxCenterToCenter(const CLEDModule* module);
  static float GetMaxSpacing(const CLEDModule* module);
  // GetMaxCenterToCenter times `spacing_adjust` as it stands.
  float GetScaledMaxCenterToCenter() const;

  bool IsRunStart() const { return (flags & LED_MOD_START) != 0; }
  // The names of the set bits among LED_MOD_START, LED_MOD_CIR ...
  // LED_MOD_SERIF, each followed by a blank; empty when none is set.
  std::string FormatFlags() const;
  bool IsSelected() const { return (flags & LED_MOD_SELECTED) != 0; }
  CLEDModule& SetSelected(bool on) {
    ChangeFlags(LED_MOD_SELECTED, on);
    return *this;
  }
  void ClearFlags(DWORD mask) { flags &= ~mask; }
  void ChangeFlags(DWORD mask, bool on) { flags = on ? (flags | mask) : (flags & ~mask); }
  bool HasFlags(DWORD mask) const { return (flags & mask) != 0; }
  bool IsSerifOrUnfiltered() const { return HasFlags(LED_MOD_SERIF | LED_MOD_DONT_FILTER); }
  CLEDRun* GetRun() const { return Run; }
  static CLEDRun* GetRun(const CLEDModule* module) { return module ? module->Run : nullptr; }
  // The angles differ from those the drawing caches were built for.
  bool AnglesChanged() const {
    return forward_angle != DrawnForwardAngle || rotation_angle != DrawnRotationAngle;
  }
  bool IsDifferentType(const CLEDModule& other) const { return !IsSameModule(other); }
  // The sort key compares below the other's, byte by byte.
  bool SortsBefore(const CLEDModule& other) const;
  // "Brand Name (Part)" and "Name (Part)".
  std::string GetDisplayName() const;
  std::string GetNameAndPartNumber() const;

  FRECT GetOutlineBounds() const { return Outline.GetBounds(); }
  // Moves the module towards its centre plus (a, b): along its run with
  // LEDMOD_ALONG_RUN (SemiAutoTranslate), else by (a, b) with LEDMOD_MOVE;
  // then the bounds are taken again from the outline (which does not move)
  // and the wire cache is stale.
  void ApplyTransform(float a, float b, DWORD kind);
  // Maps the centre plus delta onto the run's path: out becomes the nearest
  // point of the path and `forward_angle` the direction of its segment.
  // False, with nothing changed, without a run or when no point of the path
  // lies beside the target.
  bool SemiAutoTranslate(const FPOINT& delta, FPOINT& out);
  // `DrawnBounds` from the outline; the wire cache is stale.
  void UpdateBounds();

  // ---- Placed geometry (LEDModule_geometry.cpp). Positions are in the
  // graphic's own units, y up; a scale divides the body's size.

  // Centre, forward angle (plus *addAngle when given, wrapped), position
  // on the run; then the round outline (LED_MOD_CIR), else the rectangular
  // one (LED_MOD_RECT), else the outline as it was; then the bounds.
  void SetPlacement(FPOINT pos, float scale, double forwardAngle, float posOnRun,
                    const double* addAngle);
  // Remembers where its elements start in the list (the element count) and
  // the list's part count, then appends the outline's elements.
  void AppendOutlineTo(VECLIST& list);
  // The rectangular outline at the current position and heading, the
  // bounds, and every cache marked stale.
  void UpdateGeometry(float scale);
  // A start at (x + r, y) and three arcs of 120 degrees, r = Length / 2 /
  // scale. The sides are not touched.
  void BuildRoundOutline(FPOINT centre, float scale);
  // The four sides (back, left, front, right) into `Sides`; with
  // withOutline also the closed outline C0, C1, C2, C3, C0 behind its
  // coloured start element. A module of no length or width gets an empty
  // outline and cleared sides.
  void BuildRectOutline(FPOINT pos, float scale, double angle, bool withOutline);
  // The corners C0 (back right), C1 (back left), C2 (front left), C3
  // (front right) of a body of the length and width about the centre.
  static void BuildCorners(FPOINT centre, double angle, float length, float width,
                           FPOINT corners[4]);
  // The sides of the body scaled by fx along and fy across (sizes divided
  // by scale), back, left, front, right; nothing is stored.
  void GetScaledEdges(float scale, float fx, float fy, LINESEG out[4]) const;
  // Some side of one body crosses a side of the other (shared end points
  // and parallel sides do not count). With factors of 1 the placed bodies
  // (the last rectangle of each outline, in the module's own coordinates,
  // whatever was drawn last) are tested after their bounds; else sides
  // scaled by the factors.
  bool Overlaps(const CLEDModule& other, float fx, float fy) const;
  // The point lies in the body scaled by fx along and fy across (even-odd
  // rule: on a lower edge inside, on an upper edge outside).
  bool ContainsPoint(float px, float py, float fx, float fy) const;
  // The corners of the body scaled by fx and fy, as BuildCorners gives them;
  // false for a body of no size (its corners are not set).
  bool GetScaledCorners(float fx, float fy, FPOINT corners[4]) const;
  // The point lies in the four-cornered body (the rule of ContainsPoint).
  static bool QuadContainsPoint(const FPOINT corners[4], float px, float py);
  // The rectangle the drawn extents (`DrawnMargins`) give around the
  // centre mapped to layout units through the graphic.
  FRECT GetLayoutExtent(const CGraphic* graphic) const;
  // The wire cache is stale and the drawing caches are rebuilt at the next
  // draw.
  void InvalidateCaches();
  // The module's drawing defines where its wire enters and leaves.
  bool GetDrawing() const;
  // The module's marks on the graphic's editor window: with a drawing two
  // 8-pixel black squares at its back and front points, else its outline
  // in exclusive-or, so that drawing it again erases it.
  void DrawMarks(CGraphic* graphic);
  // The outline element nearest to the point among those within the
  // tolerance of it and nearer than the limit (each element from the end of
  // the one before; ties keep the earlier): its index and distance, true.
  // False, with index -1, when none is. An empty outline is built first at
  // scale 1.
  bool HitTestOutline(const FPOINT& p, int* index, float tolerance, float* distance, float limit);
  // Does nothing: the placement calls it before an overlap test.
  void EmptyScaleHook(float) {}
  bool HasLayoutPosMoved(const CGraphic* graphic) const;
  // The wire exit and entry points (the drawing's when it has them) in
  // layout units; false when the outline has fewer than four elements.
  bool GetWirePointsInLayout(const CGraphic* graphic, FPOINT out[2]);
  // A 1-pixel pen of the style and colour along the outline's points, on
  // the window.
  void DrawOutline(CRealWnd* window, COLORREF colour, int penStyle);
  // The body filled on the graphic's editor window in the module's colour
  // while the editor draws in colour (view flag 0x2), else white; the
  // sides in layout units go to `Sides`.
  void FillBody(const CGraphic* graphic, float scale);
  // The marks of DrawMarks for a module with a drawing; else the outline
  // drawn over with a pen of the style, width and colour (pure red, 255,
  // for a module fed by a power supply when markPowered is set), the
  // element option passed to the element drawing as its handle mode.
  void DrawOutlinePen(CGraphic* graphic, COLORREF colour, int penStyle, int penWidth,
                      int elementOption, bool markPowered);
  // The body (length and width times the factor, over the graphic's
  // scale) filled in the module's colour on the graphic's window.
  void DrawBody(const CGraphic* graphic, float factor);
  // A line from the centre along the forward angle, factor x Length long,
  // on the graphic's window.
  void DrawDirectionLine(const CGraphic* graphic, float factor);

  // ---- The module drawing on a device context (LEDModule_drawing.cpp),
  // through the mapping of the graphic's editor window. The drawn points
  // are kept between draws (`Points` in layout units, `DrawPoints` in
  // window pixels, `DrawFigures`): an unchanged module is drawn from them,
  // one that only moved has them shifted, one that turned or changed its
  // selection has them built again.

  // The anti-aliased drawing of the module's drawing (nothing without
  // one): smaller than 5 pixels a 2-pixel black square; else the figures,
  // those without colour outlined with the pen (penColour, else 0x969696
  // selected or 0x1E1E1E), the others filled in their colour (the mark
  // colour 0x646464 in the module's `Color`) and outlined when light.
  // While the editor paints (bitmap rendering mode 0) a module whose
  // window rectangle misses the update rectangle is skipped unless
  // drawRegardless is set. With a caller's graphics object the figures
  // without colour come first, then the others by descending colour.
  // False when the module was skipped.
  bool DrawDrawingAA(HDC dc, CGraphic* graphic, bool selected, const COLORREF* penColour,
                     float penWidth, bool drawRegardless, Gdiplus::Graphics* graphics);
  // The plain drawing of the drawing's display outline (its chorded
  // outline when emulating PolyDraw over a drawing with arcs): figures
  // without colour stroked with a solid pen, the others filled in a path
  // with no pen. The points are built at every call.
  void DrawDrawingGDI(HDC dc, CGraphic* graphic, bool selected, const COLORREF* penColour,
                      bool emulatePolyDraw, float penWidth);
  // A figure start is known, the element ends its loop and the current
  // point is the figure's start: the point closes the figure.
  static bool IsFigureClosed(bool haveStart, const FPOINT& current, const FPOINT& start,
                             bool endOfLoop);
  // The four stubs of a module alone on its run, each the module's width
  // long: backwards from both entry points, forwards from both exit
  // points. Anti-aliased on the screen, with a GDI pen of whole pixels on
  // a device.
  void DrawSingleRunStubs(HDC dc, CGraphic* graphic, float width, COLORREF colour, bool device);
  // Module_Name, " - " and Part_Number: how the drawing file is named.
  std::string GetDrawingLabel() const;

  // ---- Wire points and the wire cache (LEDModule_wire.cpp). A is the
  // heading; drawing offsets run along it and across it to the left.

  // With useDrawing and a drawing: centre + WireOut; else half the length
  // ahead of the centre.
  FPOINT GetWireExitPoint(bool useDrawing) const;
  // With useDrawing and a drawing: centre + WireIn; else half the length
  // behind the centre.
  FPOINT GetWireEntryPoint(bool useDrawing) const;
  FPOINT GetWireExitPoint2() const;
  FPOINT GetWireEntryPoint2() const;
  // The module's drawing gives it a second wire.
  bool HasSecondWire() const;
  // The wire toward next with this module's exit points and next's entry
  // points as they are now.
  void StoreWireInCache(const LEDWIRE& wire, const CLEDModule* next);
  // The cache is valid, for next, and the four points computed now equal
  // the cached ones exactly.
  bool IsWireCacheValid(const CLEDModule* next) const;
  // The cached wire failed to fit (its first or second wire).
  // Only the tests call it; defined in tests/support/probes.
  bool WireCacheFailed() const;
  void LoadWireFromCache(LEDWIRE& wire) const;

  float Length = 0;  // along the run
  float Width = 0;   // across the run
  float x = 0;       // placed centre
  float y = 0;
  char Brand[51] = {};
  char Part_Number[51] = {};
  char Module_Name[51] = {};
  char Series[51] = {};
  float Depth = 0;
  double forward_angle = 0;   // direction of the run at the module
  double rotation_angle = 0;  // extra turn of the module against it
  float pos_on_run = 0;
  DWORD flags = LED_MOD_RECT;
  DWORD Color = 0xFFFFFF;
  float space = 0;
  float Modules_Per_Foot = 0;
  float Min_Center_To_Center = 0;
  float Max_Center_To_Center = 0;
  float spacing_adjust = 1.0f;
  float user_cc_spacing = 0;
  float Gap = 0;
  float Spread_Angle = 0;
  float Watts = 0;
  float End_Gap = 3.0f;
  float Pair_Gap = 0;
  float Middle_Gap = 2.0f;
  float Middle_Gap_Margin = 0.5f;
  float Edge_Gap = 2.5f;
  float Edge_Gap_Margin = 0.5f;
  // The turbo channel fill's rows: the step from one row of modules to the
  // next, and how far off a row line (the first row, at Edge_Gap, its own)
  // a point may lie and still count as on it. 0 where the module document
  // has none; kept by Assign, not part of the binary forms.
  float Row_Step = 0;
  float Row_Tolerance = 0;
  float First_Row_Tolerance = 0;
  char Sort[5] = {};
  char Codes[30] = {};
  LONG LEDs = 1;
  LONG CatalogueValue = 0;
  float Output_Lumens = 0;
  float Cost = 0;
  float CatalogueReals[2] = {0, 0};
  float FurtherReal = 0;
  LONG Mult = 1;
  // The identity of the module's light in the live LED preview
  // (led/live/LightCache.h); 0 for none. Not taken by Assign or a copy.
  DWORD LiveLight = 0;
  BYTE Wire[LEDMODULE_WIRE_SIZE] = {};
  const CLEDModuleDrawing* ModuleDrawing = nullptr;  // a link
  CLEDPowerSupply PowerSupply;
  char MM[3] = {};  // lengths of the database entry are in millimetres
  DWORD Magic = LEDMODULE_MAGIC;
  VECARRAY Outline;
  float FurtherReals[4] = {0, 0, 0, 0};
  CLEDRun* Run = nullptr;  // the run holding the placed module; a link
  LINESEG Sides[4];
  FRECT DrawnBounds;
  float DrawnMargins[4] = {0, 0, 0, 0};  // left, top, right, bottom
  LINESEG Sides2[4];
  LONG SourceVecCount = 0;
  LONG SourceLoopCount = 0;
  std::vector<FPOINT> Points;  // the drawn drawing's points, layout units
  std::vector<FPOINT> Cache;   // never copied
  std::vector<ITEM> Items;
  std::vector<POINT> DrawPoints;  // the same points in window pixels
  std::vector<DRAWFIGURE> DrawFigures;
  double DrawnForwardAngle = 0;
  double DrawnRotationAngle = 0;
  POINT DrawnWindowPos{0, 0};
  FPOINT DrawnPoint;
  RECT DrawnRect{0, 0, 0, 0};
  BYTE DrawnMode = 0;
  BYTE WireMark = 0;
  LONG inline_ordinal = 0;
  LONG Index = -1;
  LONG SOrdinal = 0;
  const void* Reference = nullptr;  // a further link; never copied
  // The module the cached wire leads to; a link, never copied.
  const CLEDModule* WirePartner = nullptr;
};

// The full archive form (CLEDModule::WriteArchive, ReadArchive).
CArchive& operator<<(CArchive& ar, const CLEDModule& module);
CArchive& operator>>(CArchive& ar, CLEDModule& module);

// "Brand Name (Part)", or "(undefined)" when the brand is empty.
std::string FormatModuleName(const char* brand, const char* name, const char* partNumber);
// The angle cut to whole degrees and rounded to a multiple of the step
// (whole degrees; a remainder of exactly half a step rounds down), in
// radians. A step below 1 leaves the angle as it is.
double SnapAngle(double angle, int step);
// Modules per unit length along a chain: every module whose successor does
// not start a run counts once, over the length of the module and of its
// wire to the successor (between nominal wire ends). The length is counted
// in the given unit length, times 0.3048 with metric display units. 0 when
// no pair counts.
double GetModuleDensity(const std::vector<CLEDModule*>& modules, double unitLength);

