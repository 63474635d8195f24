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
#include <string>

#include <vector>

#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "led/LINESEG.h"
#include "led/PowerSupply.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CLEDRun;
class CModuleDrawing;
class CXmlNodeWrapper;
class CXmlStream;
struct CLEDModuleItem;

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

// Size of the cached wire block, and its flag bytes.
constexpr int LEDMODULE_WIRE_SIZE = 185;
constexpr int LEDMODULE_WIRE_VALID = 180;         // the cache is valid
constexpr int LEDMODULE_WIRE_SECOND_CURVE = 181;  // a second curve is present

class CLEDModule {
 public:
  // An entry of the module's drawing, built at each draw.
  struct ITEM {
    FPOINT Point;
    DWORD Value = 0;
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

  // Copies every field of the other record, the vectors `Outline`, `Points`
  // and `Items` element by element, except: `PowerSupply` and `Cache` keep
  // this record's contents; `Run`, `SourceVecCount`, `SourceLoopCount` and
  // `Reference` become zero.
  CLEDModule& Assign(const CLEDModule& other);

  bool IsValid() const { return Magic == LEDMODULE_MAGIC; }
  // The identity of a module type: equal brand, part number and name,
  // byte by byte with case.
  bool IsSameModule(const CLEDModule& other) const;
  // `spacing_adjust`, or 1.0 where it is not positive.
  float GetScale() const { return spacing_adjust > 0 ? spacing_adjust : 1.0f; }
  // Appends an item holding a copy of this record unless an item of the
  // list is the same module. A new item's sort key is 0.
  void AddIfNew(std::vector<CLEDModuleItem>& list) const;

  // The record form of the module in archives (the graphic's own module):
  // `Length`, `Width`, `Depth`, the position (x, y; each written as 0 when
  // it lies farther than 1,000,000 from 0), `forward_angle` (8 bytes),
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

  // One module element of a module document, read into the defaults of a
  // fresh record: texts (cut to their buffers, never inside a UTF-8
  // character), numbers and lengths through GetNodeInches ("," as decimal
  // point, "mm" in a text divides by 25.4, missing gives 0), "Color", then
  // the derived gap and the millimetre conversion. "Mult" (default 1) is
  // read when readMult is set; the module database leaves it out.
  void ReadXML(const CXmlNodeWrapper& node, bool readMult = true);
  // One "module" element with the attributes "MM", "Brand", "Module_Name",
  // "Part_Number", "Series", "Length", "Width", "Depth", "LEDs", "Watts",
  // "Color", "Modules_Per_Foot", "Spread_Angle", "Output_Lumens",
  // "Max_Center_To_Center", "Gap", "Sort", "Codes", "Min_Center_To_Center",
  // "Edge_Gap", "End_Gap", "Mult", in that order. With `MM` set the lengths
  // are written in millimetres, the unit the mark says, so that reading the
  // element back gives this record again.
  void WriteXML(CXmlStream& xml) const;
  // With `Modules_Per_Foot` not 0, `Gap` becomes the centre-to-centre pitch
  // of that many modules in 12 inches of run, in single precision. Answers
  // `Gap`.
  float DeriveGap();
  // With `MM` not empty, divides the lengths the mark covers by 25.4:
  // `Length`, `Width`, `Depth`, both centre-to-centre limits, `Gap`,
  // `Edge_Gap`, `End_Gap`, `Pair_Gap` and `Middle_Gap`.
  void ConvertFromMM();
  bool IsMetric() const { return MM[0] != 0; }

  // "RGB:%d-%d-%d" (each the low byte of its number) or "YELLOW"; anything
  // else gives LEDMODULE_DEFAULT_COLOR.
  static DWORD ParseColor(const std::string& text);
  // "RGB:%d-%d-%d" of the three low bytes.
  static std::string FormatColor(DWORD color);

  // The cached wire data is rebuilt on its next use.
  void ClearWireCache() { Wire[LEDMODULE_WIRE_VALID] = 0; }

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
  char Sort[5] = {};
  char Codes[30] = {};
  LONG LEDs = 1;
  LONG CatalogueValue = 0;
  float Output_Lumens = 0;
  float Cost = 0;
  float CatalogueReals[2] = {0, 0};
  float FurtherReal = 0;
  LONG Mult = 1;
  DWORD LiveLight = 0;  // the module's light in the live view; a link
  BYTE Wire[LEDMODULE_WIRE_SIZE] = {};
  const CModuleDrawing* ModuleDrawing = nullptr;  // a link
  CPowerSupply PowerSupply;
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
  std::vector<FPOINT> Points;
  std::vector<FPOINT> Cache;  // never copied
  std::vector<ITEM> Items;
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
};
