// One LED run: the modules placed along it in wiring order, its path
// points, its flags, the letter it belongs to and the power supply that
// feeds it. The run owns its modules, each a heap record of its own whose
// address does not change while the run grows; operations that take a
// module out without deleting it hand the owning pointer to the caller.
// The operations that put a module into the run link it back to the run
// (`Run`); a copied run's modules have no link until the collection sets
// them (CLEDRuns::SetModuleRuns).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "geometry/fpoint.h"
#include "led/modules/LEDModule.h"
#include "led/powersupplies/LEDPowerSupply.h"
#include "platform/windows/WinTypes.h"

class CArchive;
class CBinFile;
class CGraphic;
class CLEDRuns;
class CXmlNodeWrapper;
class CXmlStream;
class VECLIST;
struct BEZ;

// Validity stamp of a live run and run collection.
constexpr DWORD LEDRUN_MAGIC = LEDMODULE_MAGIC;

// Bits of a run's `Flags`.
constexpr DWORD LR_NO_MOD_START = 0x1;
constexpr DWORD LR_NO_MOD_END = 0x2;
constexpr DWORD LR_START_RUN = 0x4;
constexpr DWORD LR_END_RUN = 0x8;
constexpr DWORD LR_NEW_LETTER = 0x10;
constexpr DWORD LR_CONNECTOR = 0x20;
constexpr DWORD LR_HASLETTER = 0x40;
constexpr DWORD LR_NUMBERED = 0x80;
constexpr DWORD LR_SHORT_RUN = 0x100;
constexpr DWORD LR_END_MODULE_NODE = 0x200;
constexpr DWORD LR_FREEHAND_TAKEN = 0x400;
constexpr DWORD LR_FREEHAND_MARKED = 0x800;
constexpr DWORD LR_EXTENDED_START = 0x1000;
constexpr DWORD LR_EXTENDED_END = 0x2000;
// The names the freehand population gives the two extension marks.
constexpr DWORD LR_HEAD_EXTENDED = LR_EXTENDED_START;
constexpr DWORD LR_TAIL_EXTENDED = LR_EXTENDED_END;

using CLEDModulePtrList = std::vector<CLEDModule*>;
using CLEDModuleOwners = std::vector<std::unique_ptr<CLEDModule>>;

// What the point-at-distance walk along a run keeps from one call to the
// next: the connector marks of the previous and of this call, and a point.
struct RunWalkState {
  BYTE PreviousConnector = 0;
  BYTE Connector = 0;
  FPOINT Point;
};

// A segment to test against a run's path: the path's segments that end on
// either ignored point exactly are left out; the crossing point found goes
// to `Crossing` when it is given.
struct RunSegmentQuery {
  LINESEG Segment;
  FPOINT IgnoreA;
  FPOINT IgnoreB;
  FPOINT* Crossing = nullptr;
};

// The side a power-supply lead arrives from, by the direction (0..2pi) from
// its start to its end: 1 for pi/4 <= a < 3pi/4, 2 up to 5pi/4, 3 up to
// 7pi/4, else 0.
int WireQuadrant(double angle);

class CLEDRun {
 public:
  CLEDRun();
  // A run that starts at the point (point flags 0), owned by the graphic.
  CLEDRun(const FPOINT& first, CGraphic* graphic);
  // Copies the path, the values and a record of every module; the copy is
  // valid whatever the source's stamp, and its modules link to no run.
  CLEDRun(const CLEDRun& other);
  CLEDRun& operator=(const CLEDRun&) = delete;
  ~CLEDRun() = default;

  // The values of a new run; the path, the modules, `Letter` and
  // `PowerSupply` are left as they are.
  void Init();
  // The same, handing the modules to the caller instead of deleting them.
  // Only the tests call it; defined in tests/support/probes.
  [[nodiscard]] CLEDModuleOwners ClearKeepingModules();
  // The run's stamp and every module's are intact.
  bool IsValid() const;

  // ---- Flags and identity.

  bool TestFlag(DWORD mask) const { return (Flags & mask) != 0; }
  bool IsStartRun() const { return TestFlag(LR_START_RUN); }
  bool IsEndRun() const { return TestFlag(LR_END_RUN); }
  bool HasNoModStart() const { return TestFlag(LR_NO_MOD_START); }
  bool HasNoModEnd() const { return TestFlag(LR_NO_MOD_END); }
  bool IsExtendedStart() const { return TestFlag(LR_EXTENDED_START); }
  bool IsExtendedEnd() const { return TestFlag(LR_EXTENDED_END); }
  // Set or clear bits and trace the flags after the change.
  void SetFlag(DWORD bits);
  void ClearFlag(DWORD bits);
  // `SourceLoopNum` becomes the number; sets LR_NUMBERED.
  void SetNumber(LONG number);
  // `Letter` becomes the one character; sets LR_HASLETTER.
  void SetLetter(char letter);
  // The run's letter (at most 9 characters) when it has one.
  // Only the tests call it; defined in tests/support/probes.
  bool GetLetter(char* buffer) const;
  // The names of the set flags with a text (LR_NO_MOD_START to
  // LR_HASLETTER and LR_SHORT_RUN), each followed by a blank.
  std::string GetFlagText() const;
  bool HasPowerSupply() const { return PowerSupply.IsSet(); }
  bool PowerSupplyHasFlags(DWORD mask) const { return PowerSupply.HasFlags(mask); }

  // ---- The path.

  void AddPoint(const FPOINT& p, DWORD flags);
  int GetPointCount() const { return static_cast<int>(RunPts.size()); }
  // 0 for an index without flags.
  DWORD GetPointFlags(int index) const;
  float GetLength() const;
  // The length from point max(first, 1) - 1 to point last, the last index
  // lowered to the last point; 0 when nothing lies between.
  float GetLengthBetween(int first, int last) const;
  // From point 0 to point n (n lowered to the last point).
  double GetStartDirection(int n) const;
  // From point count - 1 - n (n lowered to the last point) to the last.
  double GetEndDirection(int n) const;
  // The end point and direction of the last segment that has a length;
  // false when there is none (the angle is then left as it is).
  bool GetLastSegment(FPOINT& end, double& angle) const;
  // Lengthen the path by d before its start or after its end (along the
  // direction to the first, from the last point) and mark the run; the
  // point flags are not changed.
  void ExtendStart(float d);
  void ExtendEnd(float d);
  // Some segment of the path crosses the segment a-b.
  bool PathCrosses(const FPOINT& a, const FPOINT& b) const;
  // The nearest foot of a perpendicular from the point that falls inside a
  // segment of the path, with that segment's direction and, when asked,
  // the distance to it; the first segment wins a tie. False (and nothing
  // written) when no foot falls inside a segment.
  bool MapPointToRun(FPOINT& nearest, double& direction, const FPOINT& p,
                     float* distance = nullptr) const;

  // The point at distance d along the path, on the first segment whose end
  // lies beyond d - 0.001 (so up to 0.001 past a segment's end stays on that
  // segment, beyond its end point), with that segment's direction. With
  // checkEnd a distance beyond length - 0.7 x endAllowance + 0.05 is
  // refused. The walk state (when given) keeps the connector marks and the
  // point the module's width into the segment; rotation receives the node's
  // quarter-turn mark (left as it is without one) and nodeFlags the node's
  // flags. False when no segment reaches d.
  bool GetPointAtDistance(FPOINT& point, double& direction, float d, float runLength,
                          float endAllowance, RunWalkState* walk = nullptr,
                          double* rotation = nullptr, DWORD* nodeFlags = nullptr,
                          bool checkEnd = false) const;
  // The same walk under the name the freehand population uses.
  bool PointAlongPath(FPOINT& point, double& direction, float d, float runLength,
                      float endAllowance, RunWalkState* walk = nullptr, double* rotation = nullptr,
                      DWORD* nodeFlags = nullptr, bool checkEnd = false) const {
    return GetPointAtDistance(point, direction, d, runLength, endAllowance, walk, rotation,
                              nodeFlags, checkEnd);
  }

  // ---- Module placement (LEDRun_placement.cpp).

  // Places the modules of the run: one near each end, the stretch between
  // filled at the module's spacing and evened out, with the rules for runs
  // of one or two modules, runs continuing the previous run's spacing
  // (endsWithModule in: the previous run ended with a module at its end;
  // out: the same for this run) and modules overlapping those placed
  // already. Answers 1 when the run ended with one module or lost its first
  // of two, 2 when it ended with two, else 0.
  int CreateModuleRun2(float& ideal, CGraphic* graphic, const CLEDModule& module, int index,
                       CLEDRuns* runs, BYTE& endsWithModule, float gap, DWORD* nextRunFlags,
                       bool isLast, bool pfMode, bool checkOverlaps, bool recordUndo,
                       bool useGivenSpacing, float headGap);
  // The end-to-end placement of the new flow with modules at corners: as
  // CreateModuleRun2 at 0.98 of the spacing, the first module of a run
  // start marked as such, every second fill module turned the other way,
  // the modules always evened out. In pfMode with a near distance, fill
  // modules nearer than it to another module are left out. Answers as
  // CreateModuleRun2 (LEDRun_placement.cpp).
  int CreateModuleRun3(float& ideal, CGraphic* graphic, const CLEDModule& module, CLEDRuns* runs,
                       BYTE& endsWithModule, float gap, DWORD* nextRunFlags, bool isLast,
                       bool pfMode, float nearDistance);
  // The new flow without corners: one walk from the run's start at 0.99 of
  // the spacing, each position moved back or on until the wire from the
  // previous module fits, none on connector sections, groups of the runs'
  // MaxModulesPerRun closed by LED_END_OF_MAX, and a module at the end
  // when the run or "Globals.AlwaysLEDAtEndofRun" asks for one. Answers
  // the modules of the walk (LEDRun_newflow.cpp).
  int CreateModuleRun3_NoCorners(float& ideal, CGraphic* graphic, const CLEDModule& module,
                                 int index, CLEDRuns* runs, BYTE& endsWithModule, float gap,
                                 DWORD* nextRunFlags, bool isLast);
  // The unit-count placement: the module count from the modules-per-foot
  // rating (and the maximum spacing), one walk at the increment it gives,
  // an end module and the gaps evened out. gap receives the increment;
  // carried holds the tail gap left for the next run (0 after an end
  // module). Answers the positions walked plus one (LEDRun_unitcount.cpp).
  int CreateModuleRun(float& gap, CGraphic* graphic, const CLEDModule& module, int index,
                      CLEDRuns* runs, float& carried, float gapValue);
  // The graphic asks that a lone module at the end of a stroke be left out
  // (LEDF_OMIT_SINGLE_END_MODULE); false for no graphic.
  static bool NoFillModuleAtEndOfStroke(const CGraphic* graphic);
  // CLEDModule::UpdateGeometry with the graphic's scale on every module;
  // answers the module count.
  int UpdateModules(const CGraphic* graphic);
  // CLEDModule::AppendOutlineTo on every module; answers the module count.
  int AppendModuleOutlines(VECLIST& list);
  // The smallest squared distance from the point to a module's position;
  // 10,000,000 without modules.
  double GetNearestModuleDistanceSq(const FPOINT& point) const;
  // From the second module marked as a run start on, each marked module
  // begins a new run appended to the collection (no path, letter, flags or
  // power supply), taking the modules up to the next mark.
  void SplitAtStartModules(CLEDRuns& runs);

  // ---- The modules.

  int GetModuleCount() const { return static_cast<int>(Modules.size()); }
  static int GetModuleCount(const CLEDRun* run) { return run ? run->GetModuleCount() : 0; }
  // Null outside 0 .. count - 1.
  CLEDModule* GetModule(int index) const;
  CLEDModule* GetFirstModule() const { return GetModule(0); }
  // The sum of the modules' Watts.
  float GetTotalWatts() const;
  // Attaches the run to the placed supply graphic when it differs from the
  // run's, is null, or force is set: with a graphic, the run's record and
  // every module's are cleared and then take the supply's record (the
  // run's other fields stay); without one the run's record is cleared.
  // With resetModules every module's wire cache is dropped and null is
  // answered; otherwise the run (LEDRun_psload.cpp).
  CLEDRun* SetPowerSupply(CGraphic* supply, bool resetModules, bool force);
  // The run's record names the placed supply (both in use, same link).
  bool BelongsToPowerSupply(const CLEDPowerSupply& supply) const;
  // The modules of the run the supply feeds, added to watts; answers their
  // count (LEDRun_psload.cpp). A run of the supply brings all its modules
  // at the first module's watts each; another run those modules whose own
  // record names the supply and, with includeSelected while the supply is
  // the current one, every selected module as well. 0 without modules.
  int GetWattsForPowerSupply(const CLEDPowerSupply& supply, float& watts,
                             bool includeSelected) const;
  // Brand, Part_Number and Module_Name of the first module; empty texts
  // for a run without modules.
  std::string GetModuleBrand() const;
  std::string GetModulePartNumber() const;
  std::string GetModuleName() const;
  CLEDModule* GetLastModule() const { return GetModule(GetModuleCount() - 1); }
  // -1 for a module that is not in the run.
  int IndexOfModule(const CLEDModule* module) const;
  int FindModuleIndex(const CLEDModule* module) const { return IndexOfModule(module); }
  bool ContainsModule(const CLEDModule* module) const { return IndexOfModule(module) >= 0; }
  // The module before; null for the first and for a module not in the run.
  CLEDModule* GetPrevModule(const CLEDModule* module) const;
  // The module after; null for the last. A module not in the run gives the
  // first module, which callers walking from "no module" rely on.
  CLEDModule* GetNextModule(const CLEDModule* module) const;
  // The module after; null for the last and for a module not in the run.
  CLEDModule* GetModuleAfter(const CLEDModule* module) const;
  bool IsFirstModule(const CLEDModule* module) const;
  bool IsLastModule(const CLEDModule* module) const;

  // Takes the module, links it to the run and appends it.
  CLEDModule& AddModule(std::unique_ptr<CLEDModule> module);
  // Appends a copy of the record, its power supply included.
  CLEDModule& AddModule(const CLEDModule& module);
  // The names the placement uses for the two appends.
  CLEDModule& AddModuleCopy(const CLEDModule& module) { return AddModule(module); }
  CLEDModule& AppendModule(std::unique_ptr<CLEDModule> module) {
    return AddModule(std::move(module));
  }
  // Takes the module, links it and inserts it before the index; null, the
  // module left with the caller, when the index lies outside 0 .. count - 1.
  CLEDModule* InsertModule(int index, std::unique_ptr<CLEDModule>& module);
  // The same with a copy of the record.
  CLEDModule* InsertModuleCopy(int index, const CLEDModule& module);
  // Takes the module at the index out of the run and hands it over; null
  // outside 0 .. count - 1.
  [[nodiscard]] std::unique_ptr<CLEDModule> RemoveModuleAt(int index);
  // The run holds the given modules instead; the ones it held are handed
  // back, not deleted.
  [[nodiscard]] CLEDModuleOwners SetModules(CLEDModuleOwners modules);
  void DeleteModules() { Modules.clear(); }
  // Assigns the first module's record; false for a run without modules.
  bool GetFirstModuleRecord(CLEDModule& out) const;
  // The Bezier path from module to module (LEDRun_bezierpath.cpp): from
  // the first module's wire entry to each later module's centre, the last
  // segment ending at the last module's wire exit; each segment's handles
  // leave along the previous module's forward angle and arrive along the
  // next one's, a segment's length over the tension long. angles (when
  // given) receives the first module's angle, then each later one's
  // (CLEDModule::GetAngle). useDrawing takes the wire points from the
  // module drawings. Answers the segments appended: none for fewer than
  // two modules.
  int GetModuleBezierPath(std::vector<BEZ>& segments, float tension, std::vector<double>* angles,
                          bool useDrawing) const;
  // The path made again through the modules: the points (flags emptied)
  // become the curves of GetModuleBezierPath with the tension, each cut
  // into 32 chords, every point but a curve's last appended, the very first
  // with VT_START (1). Answers the summed length of the chords between
  // points appended from the same curve.
  float RebuildPathFromModules(float tension);
  int CountModulesWithFlags(DWORD mask) const;
  bool HasModuleWithFlags(DWORD mask) const;
  // True for a run without modules.
  bool AreAllModulesSelected() const;
  // These answer the module count.
  int ChangeModuleFlags(DWORD mask, bool on);
  int SetModulesSelected(bool on);
  void SetModulesSOrdinal(LONG number);
  int ClearModulePowerSupplies();
  // Marks the first module as the run start (clearing the mark on the
  // others first with clearOthers); answers its flags, 0 without modules.
  DWORD MarkStartModule(bool clearOthers);
  // Appends every module, linked to this run, to the list; the first is
  // marked as the run start, and with clearStart no module keeps the mark.
  // Answers the list size.
  int CollectModules(CLEDModulePtrList& out, bool clearStart);
  // The lead from the run to its power supply (LEDRun_pswires.cpp), in
  // layout units through the owning graphic's mapping. It leaves the end
  // module nearer the target (the first on a tie: its wire entry, heading
  // turned by pi; the last: its wire exit with its heading) and ends at
  // the centre of the supply's data box, or at the substitute point when
  // the run has no placed supply. The curve: start, start moved 0.3 x the
  // distance along the heading, the end moved as far along
  // WireQuadrant(direction start to end) x pi/2, end. The square form:
  // start to (start x, end y), then to the end. Both grow the supply's
  // WireBounds by their points (from its rotated bounds when empty). False
  // and nothing produced for a run without modules, or without both a
  // supply and a substitute.
  bool GetCurvedWireToPowerSupply(const CGraphic* graphic, FPOINT points[4],
                                  const FPOINT* substitute) const;
  bool GetSquareWireToPowerSupply(const CGraphic* graphic, LINESEG& first, LINESEG& second,
                                  const FPOINT* substitute) const;
  // The same without start marks.
  int AppendModulesTo(CLEDModulePtrList& out);
  // Reverses the wiring order: modules last to first, each turned by pi,
  // the start mark on the new first module only. The path keeps its order.
  void Reverse();
  // Turns the module around when its exit lies much nearer (1.5 times) to
  // the reference module's exit than its entry does.
  static void OrientModule(CLEDModule* module, const CLEDModule* reference);
  // The modules after the last one that ends a maximum-length stretch; all
  // when none does.
  int CountTrailingModules() const;
  // The run has modules and the first names its type.
  bool IsUsable() const;
  // Moves every module and path point by (dx, dy).
  void Offset(float dx, float dy);

  // ---- Geometry over the modules and the path (LEDRun_geometry.cpp).
  // The first module, in run order and not exclude, that m overlaps or
  // that overlaps m (scaled by the factors); copied into out when given.
  bool AnyModuleOverlaps(const CLEDModule& m, const CLEDModule* exclude, CLEDModule* out, float fx,
                         float fy) const;
  // The same, answering the run's own module.
  bool FindOverlappingModule(const CLEDModule& m, const CLEDModule* exclude, CLEDModule** out,
                             float fx, float fy) const;
  // The first module, not exclude, whose centre lies strictly nearer to m's
  // than the distance; copied into out when given.
  bool AnyModuleNearer(const CLEDModule& m, float distance, const CLEDModule* exclude,
                       CLEDModule* out) const;
  // The query's segment crosses a segment of the path; a segment to a
  // point that starts a loop (point flag 0x1) is a jump and is left out.
  bool CrossesSegment(const RunSegmentQuery& query) const;
  // Every module's wire and drawing caches are stale.
  void ResetModuleCaches();

  // ---- Stored forms (LEDRun_file.cpp).

  // The first binary form: the point count and points (x, y as floats),
  // `Flags`, the stamp, `Letter` (10 bytes, with LR_HASLETTER),
  // `SourceLoopNum` (with LR_NUMBERED), the module count and each module's
  // record of version 15. The second form puts the byte 2 before it and
  // the power supply's binary record after it. Answer whether every byte
  // was written.
  bool Write(CBinFile& file) const;
  bool WriteV2(CBinFile& file) const;
  // Read into a fresh run: true when every module announced was read (a
  // module record of a version below 2 ends the modules). A stamp that is
  // not LEDRUN_MAGIC, a count the record cannot hold and a record that
  // ends early throw CLEDRunDataError; the second form reads the power
  // supply also after the modules ended early.
  bool Read(CBinFile& file);
  bool ReadV2(CBinFile& file);
  // The archive form: version byte (3), `Flags`, `SourceLoopNum`, the power
  // supply (version 2), `RunNumber` and `RunExtra` (version 3), `Letter`
  // (10 bytes), the points (archive count, then x, y) and the modules
  // (archive count, then each module's full form). Loading makes every
  // module new, linked to this run, and corrects its brand; a count the
  // archive cannot hold throws CArchiveException.
  void Serialize(CArchive& ar);
  // The attributes and children of a "run" element the caller has
  // started: "flags", "source-loop-num", "letter"; "power-supply"; with
  // modules, "modules" naming the first module's type ("brand",
  // "part-number", "name", and the type's own attributes) with one "module"
  // per module.
  void WriteXML(CXmlStream& xml) const;
  // The attributes of a "module" element the caller has started: "x", "y",
  // "forward-angle", "rotation-angle", "pos-on-run", "flags" (without
  // LED_MOD_SELECTED), "space", "spacing-adjust", "user-cc-spacing",
  // "inline-ordinal", "mult". Lengths and angles carry the digits that
  // read back the same value.
  static void WriteModuleXML(CXmlStream& xml, const CLEDModule& module);
  // Builds the run from a "run" element (no path). Its modules are copies
  // of the database row of the type "modules" names, with the placed
  // values of each "module"; a type the database lacks is resolved by
  // CModuleSubstitutions and reported through the pointer. False when the
  // run gets no modules for want of a type.
  bool ReadXML(const CXmlNodeWrapper& node, const CLEDModule** reported);

  std::vector<FPOINT> RunPts;
  DWORD Flags = 0;
  DWORD Magic = LEDRUN_MAGIC;
  std::vector<DWORD> PTFlags;              // the node flags of each path point
  LONG SourceLoopNum = 0;                  // meaningful while LR_NUMBERED is set
  char Letter[10] = {};                    // meaningful while LR_HASLETTER is set
  CGraphic* Graphic = nullptr;             // the owner; a link
  CGraphic* PowerSupplyGraphic = nullptr;  // a link
  CLEDPowerSupply PowerSupply;
  CLEDModuleOwners Modules;  // in wiring order; no null entries
  LONG RunNumber = 0;        // given by the freehand population
  DWORD RunExtra = 0;        // kept, copied and stored with the run
  float PathLength = 0;      // stored by the freehand population; not in files

  // ---- Moving modules between runs and the wire path (LEDRun_joins.cpp).
  // A module moved by these is owned by the run that takes it and linked
  // to it; the run it left no longer holds it.

  // A new run (the caller's) with this run's path, flags, letter, owner,
  // power-supply graphic and record, holding this run's selected modules
  // in order; the others stay here in order. Also when none is selected.
  [[nodiscard]] std::unique_ptr<CLEDRun> SplitOffSelected();
  // A new run (the caller's) with this run's flags, letter, owner,
  // power-supply graphic and record, holding this run's modules from the
  // index on, in order; the first of them marked as its run's start. The
  // path is cut where it passes nearest the point halfway between the two
  // modules either side of the split: this run keeps the part before the
  // cut, the new run the part after it. Null for an index that leaves
  // either run empty.
  [[nodiscard]] std::unique_ptr<CLEDRun> SplitOffFrom(int index);

 private:
  // A copy of the record with its power supply.
  static std::unique_ptr<CLEDModule> CopyModule(const CLEDModule& module);
  // A run with this run's path, flags, letter, owner and supply, holding no
  // modules.
  std::unique_ptr<CLEDRun> CopyWithoutModules() const;
  // The end-to-end placement shared by CreateModuleRun2 and
  // CreateModuleRun3.
  struct EndToEndScheme;
  int PlaceEndToEnd(const EndToEndScheme& scheme, float& ideal, CGraphic* graphic,
                    const CLEDModule& module, CLEDRuns* runs, BYTE& endsWithModule, float gap,
                    DWORD* nextRunFlags, bool pfMode);
};
