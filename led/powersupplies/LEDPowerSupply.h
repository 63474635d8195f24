// The record of one power supply: an entry of a brand's power-supply list,
// the data block of a placed power-supply graphic, and the copy that every
// LED run and placed module fed by that supply carries. A plain value.
//
// Earlier names of some fields: `PlacementIndex` was `Instance`, `Load`
// `ModuleWatts`, `Link` `id`, `Number` `SupplyNumber` and `Color`
// `SupplyColor`. A graphic is a power-supply graphic when its PF2 flag word
// has kPowerSupplyGraphicFlag and its record's `Watts` is not 0
// (IsPowerSupplyObject, led/stats/LEDLetterQueries.h).
//
// Texts are fixed-size, NUL-terminated arrays; the setters cut a longer
// text to the field's width less one.
//
// Archive form (WritePowerSupply, ReadPowerSupply), every text an archive
// string and every number 4 bytes little-endian: `MM`, `Brand`, `Maker`,
// `Name`; `Watts`, `Margin`, `Short_Dimension`, `Long_Dimension`, `Height`,
// `Voltage`; `Sort`; `Flags`, `PlacementIndex`; `Load`, `ModuleCount`;
// `Link` (first, second), `Color`. `Part_Number`, `Price`, `Number` and
// `WireBounds` are not in the form and keep what they held before a read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/frect.h"
#include "graphics/base/LINKID.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBinFile;
class CGraphic;
class CXmlNodeWrapper;
class CXmlStream;

// Default colour of a power-supply symbol, RGB(200,200,200).
constexpr COLORREF POWERSUPPLY_COLOR = 0xC8C8C8;
// Bits of `Flags`.
// In a run's copy: the wires need the run's first module (else its last).
constexpr DWORD PSF_FIRST_MODULE = 0x2;
// The placed supply is the current one; in a run's copy, the run belongs to
// the current supply. Cleared by every copy and by the binary reader.
constexpr DWORD PSF_SELECTED = 0x8;
// A placed supply with a label while the data boxes are hidden.
constexpr DWORD PSF_LABEL_HIDDEN = 0x10;
// `Load` and `ModuleCount` were set by automatic assignment.
constexpr DWORD PSF_FIXED_LOAD = 0x80;

struct CLEDPowerSupply {
  char MM[3] = {};  // not empty: the three dimensions came in millimetres
  char Brand[30] = {};
  char Maker[30] = {};
  char Name[20] = {};  // the key of look-ups, prices and list texts
  char Part_Number[30] = {};
  char Sort[5] = {};
  // The rated power; a record with 0 stands for no power supply.
  float Watts = 0;
  float Margin = 0;  // kept in reserve: usable watts are Watts - Margin
  float Short_Dimension = 0;
  float Long_Dimension = 0;
  float Height = 0;
  float Price = 0;
  float Voltage = 0;
  // The placed supply: runs and modules belong to it when their copy has
  // the same link.
  LINKID Link;
  DWORD Flags = 0;
  LONG PlacementIndex = 0;
  LONG Number = 0;  // given by automatic assignment
  float Load = 0;   // the watts drawn by the attached modules
  LONG ModuleCount = 0;
  COLORREF Color = POWERSUPPLY_COLOR;
  // The supply graphic with its wires; emptied by every copy.
  FRECT WireBounds;

  // A new record: every text empty, then Clear.
  void Init();
  // Link, PlacementIndex, Number, Load, ModuleCount, Flags and the eight
  // floats 0, Color the default, WireBounds empty; the texts stay.
  void Clear();
  // Every field of the other record, then WireBounds emptied and
  // PSF_SELECTED cleared.
  void CopyPowerSupplyRecord(const CLEDPowerSupply& other);
  // With MM not empty, the three dimensions divided by 25.4; MM stays.
  void ConvertMillimetres();

  // Load over the usable watts is above 1.0 (equal is not overloaded). A
  // supply with no usable watts (Watts - Margin 0 or less) is overloaded.
  bool IsOverloaded() const;
  // Watts - Margin.
  float GetUsableWatts() const { return Watts - Margin; }
  // Load over the usable watts. Without usable watts (0 or less) 0 for no
  // load and +infinity for any load: callers test GetUsableWatts first.
  float GetLoadFraction() const;
  // The same with the extra watts added to the load.
  bool WouldOverload(float extraWatts) const;
  // Brand, Maker, Part_Number and Sort equal texts, and Watts, Margin, the
  // three dimensions and Voltage equal numbers.
  // Only the tests call it; defined in tests/support/probes.
  bool SameSpecification(const CLEDPowerSupply& other) const;

  // The setters cut the text to the field.
  void SetMM(const std::string& text);
  void SetBrand(const std::string& text);
  void SetMaker(const std::string& text);
  void SetName(const std::string& text);
  void SetPartNumber(const std::string& text);
  void SetSort(const std::string& text);
  float GetPrice() const { return Price; }

  // The list texts: the label "%s, %.0fw" (Name, Watts), "%s, %.0fw (%s)" (Name,
  // Watts, Brand: the entry of the available-supply list), "%s: %s, %.0fw"
  // (Brand, Name, Watts) and "%s (%s, %d, i %d)" (Name, "LINKID{%d,%d}",
  // Number, PlacementIndex).
  std::string LabelText() const;
  std::string ListText() const;
  std::string BrandNameText() const;

  bool IsSet() const { return Watts != 0; }
  bool IsSelected() const { return (Flags & PSF_SELECTED) != 0; }
  bool HasFlags(DWORD mask) const { return (Flags & mask) != 0; }
  // Drops the assignment: `Link` (0, 0), `Watts`, `Load`, `ModuleCount`,
  // `Flags` and `PlacementIndex` 0. The texts, sizes, `Number` and `Color`
  // stay, so the record is no longer in use but still names its supply.
  void ClearAssignment();
  // Both records are in use and have different colours: the two are fed by
  // different supplies (no wire is drawn between their modules).
  bool FedByOther(const CLEDPowerSupply& other) const {
    return IsSet() && other.IsSet() && Color != other.Color;
  }

  LINKID GetId() const { return Link; }
  const char* GetMM() const { return MM; }
  const char* GetBrand() const { return Brand; }
  const char* GetMaker() const { return Maker; }
  const char* GetPartNumber() const { return Part_Number; }
  float GetShortDimension() const { return Short_Dimension; }
  float GetLongDimension() const { return Long_Dimension; }
  float GetHeight() const { return Height; }
  float GetVoltage() const { return Voltage; }
  // Copies of the text fields, never longer than the field.
  std::string MMText() const;
  std::string NameText() const;
  std::string MakerText() const;
  std::string BrandText() const;
  std::string PartNumberText() const;
  std::string SortText() const;

  // ---- Layout files (LEDPowerSupply_file.cpp).

  // The binary record, little-endian, every field in its own width, 139
  // bytes: version (16 bits, 4), marker 0x4332EFD0, `Link` (first,
  // second), `Voltage`, `Sort` (5), `Brand` (30), `Maker` (30), `Name`
  // (20), `Watts`, `Margin`, `Short_Dimension`, `Long_Dimension`,
  // `Height`, `Flags`, `PlacementIndex`, `Load`, `ModuleCount`. The reader
  // takes the fields the version carries (marker from 2, unchecked; `Link`
  // from 3; `Voltage` and `Sort` from 4) and clears PSF_SELECTED; `MM`,
  // `Part_Number`, `Price`, `Number`, `Color` and `WireBounds` keep their
  // values. A record that ends early throws CFileFormatError with this
  // record unchanged.
  bool WriteBinary(CBinFile& file) const;
  void ReadBinary(CBinFile& file);
  // Read and Write are the binary record.
  void Read(CBinFile& file) { ReadBinary(file); }
  bool Write(CBinFile& file) const { return WriteBinary(file); }
  // The attributes of a "power-supply" element of an XML layout that the
  // caller has started: "mm", "supplier", "maker", "name", "part-num",
  // "watts", "margin", "short-dim", "long-dim", "height", "flags",
  // "instance", "module-watts", "module-count", "id-low", "id-high",
  // "voltage", "sort".
  void WriteXML(CXmlStream& xml) const;
  // Reads the first "power-supply" child of the node into the record
  // (empty texts and zeros when there is none): numbers with "mm" and
  // comma decimals read as everywhere in the file. An element without
  // "voltage" or "sort" (an older file) takes the missing one from the
  // power-supply database's record of the supply (by brand and part
  // number, else by name); with no such record it stays 0 or empty and a
  // trace line says so.
  void ReadXML(const CXmlNodeWrapper& node);
  // A fresh record, then ReadXML.
  void ConstructFromXML(const CXmlNodeWrapper& node);
};

// The name the power-supply lists use for the record.
using LEDPowerSupply = CLEDPowerSupply;

// Bytes of the binary record of version 4.
constexpr std::size_t POWERSUPPLY_BINARY_SIZE = 139;

// The archive form above. Reading cuts each text to its field; a short
// archive throws CArchiveException with the record left as it was.
void WritePowerSupply(CArchive& ar, const CLEDPowerSupply& supply);
void ReadPowerSupply(CArchive& ar, CLEDPowerSupply& supply);

// ---- The brand and pricing files (LEDPowerSupply_xml.cpp).

// The brand file, root "power_supplies": one "power_supply" element a
// line with MM, Name, Part_Number, Brand, Maker, Watts, Margin,
// Short_Dimension, Long_Dimension, Height, Voltage ("%f") and Sort. A
// record marked MM has its dimensions written in millimetres, so that it
// reads back as it was; texts are escaped.
std::string PowerSupplyBrandFileText(const std::vector<CLEDPowerSupply>& list);
// Appends the records of every child of "//power_supplies/*": missing
// texts empty, numbers as lengths (comma decimals, "mm" in the text
// divides by 25.4, missing 0), then ConvertMillimetres. Text that does not
// parse adds nothing. Answers the number appended.
int ReadPowerSupplyBrandFile(const std::string& text, std::vector<CLEDPowerSupply>& list);
// The pricing file, root "power_supply_pricing": one "power_supply_price"
// element with Name and Price ("%f") a record.
std::string PowerSupplyPricingFileText(const std::vector<CLEDPowerSupply>& list);
// Every child of "//power_supply_pricing/*" prices the first record whose
// Name equals its Name exactly; names of no record are ignored. Answers
// the number of prices set.
int ReadPowerSupplyPricingFile(const std::string& text, std::vector<CLEDPowerSupply>& list);

// ---- The placed supply's box and load (LEDPowerSupply_box.cpp).
// The data box of a placed supply in layout units: Long_Dimension wide and
// Short_Dimension high; with "Globals.ShowPowerSupplyDataBoxes" on its
// lower-left corner is the graphic's upper-left corner raised by 0.05 x
// the graphic's bounds height, else it is centred 0.5 x the bounds height
// + 0.7 x the box height above the graphic's centre. Without a graphic the
// box is centred on the origin.
FRECT& GetPowerSupplyBoxRect(const CLEDPowerSupply& supply, FRECT& out, const CGraphic* graphic);
// The record's IsOverloaded.
bool IsPowerSupplyOverloaded(const CLEDPowerSupply& supply);
