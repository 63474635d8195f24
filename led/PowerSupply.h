// The record of one power supply: catalogue texts and values, the
// assignment it carries in the layout and where the power supply is drawn.
// LED data, runs and placed modules carry copies of the record of the power
// supply assigned to them. A plain value.
//
// Archive form (WritePowerSupply, ReadPowerSupply), every text an archive
// string and every number 4 bytes little-endian: `MM`, `Brand`, `Maker`,
// `Name`; `Watts`, `Margin`, `Short_Dimension`, `Long_Dimension`, `Height`,
// `Voltage`; `Sort`; `Flags`, `Instance`; `ModuleWatts`, `ModuleCount`;
// `id` (low, high), `SupplyColor`. `Part_Number`, `SupplyNumber`,
// `Reserved` and the drawing fields are not in the form and keep what they
// held before a read.
#pragma once

#include <string>

#include "geometry/frect.h"
#include "graphics/LINKID.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBinFile;
class CGraphic;
class CXmlNodeWrapper;
class CXmlStream;

// Default colour of a power-supply symbol.
constexpr COLORREF POWERSUPPLY_COLOR = 0xC8C8C8;
// Bit of `Flags`: the supply is selected.
constexpr DWORD PSF_SELECTED = 0x8;

struct CPowerSupply {
  char MM[3] = {};  // database code
  char Brand[30] = {};
  char Maker[30] = {};
  char Name[20] = {};
  char Part_Number[30] = {};
  char Sort[5] = {};
  // The rated power; a record is in use (and its graphic a power supply)
  // when it is not 0.
  float Watts = 0;
  float Margin = 0;
  float Short_Dimension = 0;
  float Long_Dimension = 0;
  float Height = 0;
  float Reserved = 0;
  float Voltage = 0;
  // The power-supply graphic the record was taken from.
  LINKID id;
  DWORD Flags = 0;
  LONG Instance = 0;
  LONG SupplyNumber = 0;
  float ModuleWatts = 0;
  LONG ModuleCount = 0;
  COLORREF SupplyColor = POWERSUPPLY_COLOR;
  float Cost = 0;
  FRECT Rect;
  CGraphic* Graphic = nullptr;  // the power-supply graphic; a link

  bool IsSet() const { return Watts != 0; }
  bool IsSelected() const { return (Flags & PSF_SELECTED) != 0; }
  bool HasFlags(DWORD mask) const { return (Flags & mask) != 0; }
  // Drops the assignment: `id` (0, 0), `Watts`, `ModuleWatts`,
  // `ModuleCount`, `Flags` and `Instance` 0. The texts, sizes,
  // `SupplyNumber` and `SupplyColor` stay, so the record is no longer in
  // use but still names its supply.
  void ClearAssignment();
  // Both records are in use and have different colours: the two are fed by
  // different supplies (no wire is drawn between their modules).
  bool FedByOther(const CPowerSupply& other) const {
    return IsSet() && other.IsSet() && SupplyColor != other.SupplyColor;
  }

  LINKID GetId() const { return id; }
  // The text fields themselves (always zero-terminated by the readers).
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
  std::string SortText() const;

  // ---- Layout files (PowerSupply_file.cpp).

  // The binary record at the end of a run of the second form, every field
  // little-endian in its own width, 139 bytes: version (16 bits, 4),
  // marker 0x4332EFD0, `id` (low, high), `Voltage`, `Sort` (5), `Brand`
  // (30), `Maker` (30), `Name` (20), `Watts`, `Margin`,
  // `Short_Dimension`, `Long_Dimension`, `Height`, `Flags`, `Instance`,
  // `ModuleWatts`, `ModuleCount`. The reader takes the fields the version
  // carries (marker from 2, `id` from 3, `Voltage` and `Sort` from 4),
  // ignores the marker and clears PSF_SELECTED; `MM`, `Part_Number`,
  // `SupplyNumber` and `SupplyColor` keep their values. A record that ends
  // early throws CFileFormatError with this record unchanged.
  bool WriteBinary(CBinFile& file) const;
  void ReadBinary(CBinFile& file);
  // The attributes of a "power-supply" element the caller has started:
  // "mm", "supplier", "maker", "name", "part-num", "watts", "margin",
  // "short-dim", "long-dim", "height", "flags", "instance",
  // "module-watts", "module-count", "id-low", "id-high".
  void WriteXML(CXmlStream& xml) const;
  // Reads the first "power-supply" child of the node into the record
  // (empty texts and zeros when there is none): numbers with "mm" and
  // comma decimals read as everywhere in the file.
  void ReadXML(const CXmlNodeWrapper& node);
  // A fresh record, then ReadXML.
  void ConstructFromXML(const CXmlNodeWrapper& node);
};

// Bytes of the binary record of version 4.
constexpr std::size_t POWERSUPPLY_BINARY_SIZE = 139;

// The archive form above. Reading cuts each text to its field; a short
// archive throws CArchiveException with the record left as it was.
void WritePowerSupply(CArchive& ar, const CPowerSupply& supply);
void ReadPowerSupply(CArchive& ar, CPowerSupply& supply);

// ---- The placed supply's box and load (PowerSupply_box.cpp).
// The data box of a placed supply in layout units: Long_Dimension wide and
// Short_Dimension high; with "Globals.ShowPowerSupplyDataBoxes" on its
// lower-left corner is the graphic's upper-left corner raised by 0.05 x
// the graphic's bounds height, else it is centred 0.5 x the bounds height
// + 0.7 x the box height above the graphic's centre. Without a graphic the
// box is centred on the origin.
FRECT& GetPowerSupplyBoxRect(const CPowerSupply& supply, FRECT& out, const CGraphic* graphic);
// The load (`ModuleWatts`) over the usable watts (Watts - Margin) is above
// 1.0; a supply without usable watts is overloaded by any load.
bool IsPowerSupplyOverloaded(const CPowerSupply& supply);
