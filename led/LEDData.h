// The LED data of a graphic ("led-data"): its LED information, mode and
// channel values, the power supply of its runs, and the links to its LED
// module record, its LED runs and its density knife lines.
//
// The record itself is a plain value that graphic copies take whole. The
// module record and the runs it links to belong to the graphic that holds
// the record: the graphic frees them, and its copies give themselves their
// own (AssignModule, SetRuns), never the source's.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/base/LINKID.h"
#include "led/FaceMaterial.h"
#include "led/KnifeLine.h"
#include "led/LEDCompression.h"
#include "led/LEDInfo.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "led/LEDTube.h"
#include "platform/windows/WinTypes.h"

class CAlphaLED;
class CGraphic;
class CArchive;
class CBinFile;
class CLEDModule;
class CLEDRun;
class CLEDRuns;
class LEDCellArray;
class LEDLightArray;

// The low three bits of the flag word: the LED mode.
constexpr DWORD LED_DATA_MODE_MASK = 0x7;

// Bits of the flag word.
constexpr DWORD LEDF_FULLAUTO = 0x1;  // runs and modules follow the path
constexpr DWORD LEDF_SEMIAUTO = 0x2;  // placed modules stay; only their outlines follow
constexpr DWORD LEDF_MANUAL = 0x4;    // as LEDF_SEMIAUTO
constexpr DWORD LEDF_NO_REGEN = 0x8;  // the next rebuild keeps the modules, once
constexpr DWORD LEDF_OMIT_SINGLE_END_MODULE = 0x10;  // no lone module at a stroke's end
constexpr DWORD LEDF_MOD_END_OF_RUN = 0x20;          // every run wants a module at its end
constexpr DWORD LEDF_SINGLE_RUN = 0x800;             // a single run drawn over a letter
constexpr DWORD LEDF_FREEHAND_FILLED = 0x1000;       // set up as a channel of the freehand tool

struct CLEDData {
  // Three texts with a value and a level kept within 0 to 1.
  struct TextRecord {
    char Texts[3][100];
    LONG Value;
    float Level;

    void SetLevel(float level) { Level = level < 0 ? 0 : (level > 1 ? 1 : level); }
  };

  CLEDData() { Reset(); }

  // Empties the record: every value 0, a fresh LED information and power
  // supply, no module record and no runs. What the links held is not
  // freed: the holder frees its objects before it resets.
  void Reset();
  // Takes the values of the other record; the module record, the runs, the
  // knife lines, the tube outlines and the compressions are not taken (the holder copies them into objects of
  // its own).
  void CopyValues(const CLEDData& other);
  // Replaces the module record by a heap copy of the given one (nothing
  // when it is the same record or null) and frees the one held before;
  // the glow of the old module is released.
  void AssignModule(const CLEDModule* module);
  // Replaces the runs by a whole copy of the given ones (none for null),
  // its modules linked to their runs, and frees the ones held before.
  void SetRuns(const CLEDRuns* runs);
  // The block lets go of its runs (it has none afterwards) and hands them
  // to the caller.
  // Only the tests call it; defined in tests/support/probes.
  [[nodiscard]] std::unique_ptr<CLEDRuns> DetachRuns();
  // Replaces the knife lines by a copy of the given ones (none for null or
  // an empty list) and frees the ones held before.
  void SetKnifeLines(const std::vector<KNIFELINE>* lines);
  int GetKnifeLineCount() const { return KnifeLines ? static_cast<int>(KnifeLines->size()) : 0; }
  // Replaces the compression entries by a copy of the given ones (none for
  // null or an empty list) and frees the ones held before.
  void SetCompressions(const std::vector<LEDCOMPRESSION>* entries);
  int GetCompressionCount() const {
    return Compressions ? static_cast<int>(Compressions->size()) : 0;
  }
  // Adds the change to the factor of the entry at exactly the point, or
  // appends an entry there with the factor 1 plus the change; answers the
  // entry's factor now.
  double ChangeCompressionAt(const FPOINT& point, double change);
  // Replaces the tube outlines by a copy of the given ones (none for null)
  // and frees the ones held before.
  void SetTubeOutlines(const LEDTUBEOUTLINES* outlines);
  // True when both tube outlines exist and neither is empty.
  bool HasTube() const {
    return TubeOutlines && !TubeOutlines->Inner.empty() && !TubeOutlines->Outer.empty();
  }
  // Frees the module record, the runs, the knife lines, the tube outlines,
  // the compressions and the live LED cell grid, and drops the glow
  // reference.
  void Release();
  // Takes the cached glow of the module's colour (size 200, the colour
  // with red and blue exchanged; led/modules/AlphaLED.h), made when none is
  // cached. Without a module record, none.
  void AttachAlphaLED();
  // Drops the block's glow reference (the cached glow stays for others).
  void ReleaseAlphaLED() { AlphaLED = nullptr; }
  int GetRunCount() const;
  // The placed modules over every run, and the sum of their Output_Lumens;
  // 0 without runs.
  int GetModuleCount() const;
  // Only the tests call it; defined in tests/support/probes.
  float GetTotalLumens() const;

  // The archive form, by the archive's direction: a version byte (2),
  // `Flags`, the module record (CLEDModule::Serialize; a default record
  // when there is none), `ChannelEdgeLength`, `ChannelArea`, `RunGapUsed`
  // (8 bytes each), `MaxModulesPerRun`, `GroupTag`, `CanDepth`,
  // `ChannelLetterID` (low, high), `Clearance`, `RunGap`, `RunCount`,
  // `SpacingPct`, the power supply (WritePowerSupply), the run count and,
  // when it is not 0, the runs (CLEDRuns::Serialize). A version-1 form
  // holds only the version, `Flags`, the module and the runs. Loading
  // gives the block a new module record, and new runs when the count is
  // not 0 (else the runs stay as they were).
  void Serialize(CArchive& ar);

  // ---- The file hooks of binary layouts (LEDData_file.cpp).

  // The runs in the first and second binary forms. A block without runs
  // writes the first form of an empty collection (so that the reader,
  // which always reads a runs record there, stays in step) and the second
  // form's single byte 0.
  bool WriteRuns(CBinFile& file) const;
  bool WriteRunsV2(CBinFile& file) const;
  // A new empty collection becomes the runs, then it is read
  // (CLEDRuns::Read, ReadV2); CLEDRunDataError passes, with the runs read
  // before it kept.
  void ReadRuns(CBinFile& file);
  void ReadRunsV2(CBinFile& file);
  // A new empty collection becomes the runs (the old ones are freed).
  void ResetRuns();
  // Copies the other block's values, a copy of its module record, of its
  // runs, of its knife lines and of its compressions into this one; with forgetRuns this
  // block's runs are freed first.
  // Only the tests call it; defined in tests/support/probes.
  void CopyFrom(const CLEDData& other, bool forgetRuns);
  // CopyFrom when another block is given.
  // Only the tests call it; defined in tests/support/probes.
  void CopyFromIfAny(const CLEDData* other, bool forgetRuns);

  // ---- Module maintenance over the runs (LEDData_maintenance.cpp).

  // Removes and deletes every placed module whose position lies outside
  // the graphic's outline (even-odd over its vectors flattened exactly).
  // With recordUndo, one "Remove Stray Modules" step (a replaced-modules
  // step without regeneration) is made before the first removal and
  // committed after the last; no stray module, no step. The caller opens
  // the action group and regenerates. Answers the modules removed.
  int RemoveStrayModules(CGraphic* graphic, bool recordUndo);
  // The graphic moved by (dx, dy): the runs' parallel rows, density slices
  // and guide line (kept in layout units) move with it, and so do the
  // graphic's entries of the global GraphicPointList. Nothing unless the
  // graphic's scale is exactly 1.
  // Only the tests call it; defined in tests/support/probes.
  void TranslateItems(const CGraphic* graphic, float dx, float dy);
  // The sum of the price-list prices of every placed module; 0 without
  // runs.
  float GetModulesCost() const;
  // The record becomes the block's own power supply (the one a power-supply
  // graphic carries).
  void AssignPowerSupplyRecord(const CLEDPowerSupply& record) { PowerSupply = record; }
  // CLEDRuns::RefreshModulesFromDatabase when the block has runs.
  void RefreshModulesFromDatabase();
  // Every placed module's Mult becomes n.
  // Only the tests call it; defined in tests/support/probes.
  void SetModuleMult(LONG n);
  // Every run attached to the placed supply graphic (its record copied into
  // the run and each of its modules, wire caches dropped); nothing without
  // runs.
  void AttachRunsToPowerSupply(CGraphic* supply);
  // Some bit of the mask is set in `Flags`.
  bool HasFlags(DWORD mask) const { return (Flags & mask) != 0; }
  // The lead of every run with a power supply to its supply on the device
  // context (the graphic's drawing window, its device context replaced by
  // the given one): with "Globals.StraightPSWires" two segments in
  // RGB(80,80,80) with the copy mix mode, else one curve in
  // RGB(180,180,180); solid, 1 pixel wide (2 with "Globals.ThickerPSWires").
  // Nothing without runs or without a drawing window (LEDData_draw.cpp).
  void DrawPowerSupplyWires(CGraphic* graphic, HDC dc) const;
  // Appends every run's modules, each linked to its run (CLEDRun::
  // AppendModulesTo); answers how many were appended, 0 without runs.
  int CollectModulesWithOwner(std::vector<CLEDModule*>& out) const;

  LEDINFO Info;
  DWORD Flags;
  FaceMaterial Face;  // "face-make" … "face-transmittance"
  // The vinyl film over the face: its transmission in percent, 0 for none.
  FaceMaterial VinylFace;
  double ChannelEdgeLength;  // "channel-edge-length"
  double ChannelArea;        // "channel-area"
  double RunGapUsed;         // "run-gap-used"
  float FontCapHeight;       // "font-cap-height"
  float CanDepthRangeStart;  // "can-depth-range-start"
  float CanDepthRangeStop;   // "can-depth-range-stop"
  LONG MaxModulesPerRun;
  float RunGap;  // "run-gap"
  float CanDepth;
  LONG GroupTag;
  float Clearance;   // "clearance"
  float RunCount;    // "run-count"
  float SpacingPct;  // "spacing-pct"
  LINKID ChannelLetterID;
  float Luminance[2];  // cd/m2: computed ("cdm2") and target ("target-cdm2")
  float Oat;           // "oat"
  LEDTUBE TubeLook;    // "led-tube"
  TextRecord TextRecords[2];
  CLEDPowerSupply PowerSupply;
  DWORD Words[12];
  FPOINT Anchor;
  LINKID Linked;
  CLEDModule* Module;                  // owned by the holder
  CLEDRuns* Runs;                      // owned by the holder
  std::vector<KNIFELINE>* KnifeLines;  // owned by the holder
  LEDTUBEOUTLINES* TubeOutlines;       // owned by the holder
  // The compression entries of the path, kept in memory only (no layout
  // format stores them).
  std::vector<LEDCOMPRESSION>* Compressions;  // owned by the holder
  // The glow of the module's colour: the program's glow cache owns it and
  // keeps it until the program ends; the block, and each copy of it, only
  // refers to it, so every block whose module has that colour shares it.
  CAlphaLED* AlphaLED;
  // The face's cell grid of the live LED preview (led/live/LEDCellArray.h):
  // made by its first SetGraphicCells, never stored in a file and never
  // taken by a copy of the block (a copy rebuilds its own).
  LEDCellArray* LiveCells;  // owned by the holder
  // The letter's light list of the live LED tool (led/live/LEDLight.h),
  // made by the tool's start; the holder deletes the list and its lights
  // (through the light cache) and a copy of the block does not take it.
  LEDLightArray* LiveLights;  // owned by the holder
};
