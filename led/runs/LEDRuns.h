// The LED runs of a graphic: the source path taken from the letter's
// outline (points, the node flags and the loop of each point) and the runs
// cut from it. The collection owns its runs; operations that take a run or
// a module out without deleting it hand the owning pointer to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "led/runs/LEDRun.h"

class CArchive;
class CBinFile;
class CGraphic;
class CRealWnd;
class VECLIST;

class CLEDRuns {
 public:
  CLEDRuns() = default;
  // Copies every run (invalid ones too) and every value of the collection;
  // the copied modules link to no run until SetModuleRuns.
  CLEDRuns(const CLEDRuns& other);
  CLEDRuns& operator=(const CLEDRuns&) = delete;
  ~CLEDRuns();

  // A new collection with default values holding a copy of every run that
  // is valid and has a point or a module; null when no run is taken,
  // unless keepEmpty is set.
  std::unique_ptr<CLEDRuns> Clone(bool keepEmpty) const;
  // The same with only the runs whose modules are all selected; never an
  // empty collection.
  std::unique_ptr<CLEDRuns> CloneSelectedRuns() const;
  // Takes over the run (a new empty run for null).
  CLEDRun& AddRun(std::unique_ptr<CLEDRun> run);
  // Takes over a valid run that has a point or a module and answers true;
  // any other run stays with the caller.
  bool AppendValidRun(std::unique_ptr<CLEDRun>& run);
  // Traces "Clearing runs" when there are runs, then deletes them.
  void Clear();
  void DeleteAll() { runs_.clear(); }

  int GetCount() const { return static_cast<int>(runs_.size()); }
  // Null outside 0 .. count - 1.
  CLEDRun* GetAt(int i) const;
  CLEDRun* GetLastRun() const { return runs_.empty() ? nullptr : runs_.back().get(); }
  // -1 for a run that is not in the collection.
  int IndexOf(const CLEDRun* run) const;
  bool ContainsRun(const CLEDRun* run) const { return IndexOf(run) >= 0; }
  bool LacksRun(const CLEDRun* run) const { return !ContainsRun(run); }
  bool ContainsModule(const CLEDModule* module) const { return FindRunOf(module) != nullptr; }
  bool LacksModule(const CLEDModule* module) const { return !ContainsModule(module); }
  // The first run that holds the module; null when none does.
  CLEDRun* FindRunOf(const CLEDModule* module) const;
  // Deletes the run when it is in the collection.
  void DeleteRun(const CLEDRun* run);
  // Takes the run out and hands it over; null when it is not here.
  [[nodiscard]] std::unique_ptr<CLEDRun> RemoveRun(const CLEDRun* run);
  // Takes the module out of the first run that holds it and hands it over
  // (null when no run does); previous, when given, receives the module
  // before it unless it was its run's first.
  [[nodiscard]] std::unique_ptr<CLEDModule> RemoveModule(const CLEDModule* module,
                                                         CLEDModule** previous = nullptr);
  // Moves the other's runs, shifted by (dx, dy), to the end of these; the
  // other is left without runs.
  void TakeRunsFrom(CLEDRuns& other, float dx, float dy);
  // The same for runs taken into the graphic: each run's first module is
  // marked as its start (other marks kept), its owner becomes the graphic,
  // and only a valid run with a point or a module is kept (others are
  // deleted). The other is left without runs (LEDRuns_operations.cpp).
  void TakeRunsFrom(CLEDRuns& other, float dx, float dy, CGraphic* graphic);

  // ---- Building the runs from a letter's outline and filling them
  // (LEDRuns_build.cpp).

  // A collection with default values and the limit of modules per run,
  // then MakeSrc of the line list, the sharp-turn threshold (degrees) and
  // BreakIntoRuns.
  static std::unique_ptr<CLEDRuns> CLEDRunsFor(CGraphic* graphic, VECLIST* lines,
                                               const char* letters, double threshold,
                                               LONG maxModulesPerRun);
  // The same on this collection after its runs are cleared; the limit of
  // modules per run stays.
  void Rebuild(CGraphic* graphic, VECLIST* lines, const char* letters, double threshold);
  // The source path: every element's end point, its flags and the 1-based
  // number of its loop. Part markers give no point; the element after one
  // carries VT_NEWPOLY unless it marks a new letter itself.
  void MakeSrc(VECLIST* lines);
  // Cuts the source path into runs at loop ends, connector sections, sharp
  // turns and letter starts; the letters are given out from the text, one
  // non-blank character per letter. A source path of fewer than two points
  // gives no runs.
  void BreakIntoRuns(const char* letters, CGraphic* graphic);
  // With two or more runs, the first run may have a module at its start
  // and the last one at its end.
  void ClearRunEndFlags();
  // Places the modules of every run (the runs of two equal points go
  // first); gap is the spacing to carry between runs. Answers the sum of
  // the placement results.
  int CreateModules(float& gap, CGraphic* graphic, const CLEDModule& module);
  // Splits a run between two of its modules where no wire can be laid
  // between them inside the letter: the next module lies beyond the reach
  // of a wire of 1.5 maximum spacings, or the run turns sharply between them
  // (by more than the sharp-turn limit that cuts the outline into runs) and
  // the wire drawn round the turn strays from the run's path by more than
  // 1.2 module widths. The modules after the cut form a new run right after
  // it, with its path, letter and flags; the new flow without corner
  // modules is never cut. Answers the cuts.
  int SplitWhereWiresStray(CGraphic* graphic);
  // Refreshes every placed module's outline at the graphic's scale; answers
  // the module count.
  int RecreateModules(CGraphic* graphic);
  // Numbers the usable runs with modules 1, 2, 3 ... (split at every
  // further start module, the split-off runs numbered in turn), clears their
  // start marks and module caches, and removes every other run; answers the
  // run count.
  int RenumberRuns();
  // Appends every placed module's outline to the list; answers the module
  // count.
  int AppendModuleOutlines(VECLIST& list);

  // ---- Modules over all runs.

  int GetModuleCount() const;
  // The sum of CLEDRun::GetTotalWatts over the runs.
  float GetTotalWatts() const;
  // Only the tests call it; defined in tests/support/probes.
  float GetTotalLumens() const;

  // ---- The load of a placed power supply (LEDRun_psload.cpp).

  // Each run's record gets PSF_SELECTED exactly when it belongs to the
  // supply (a blank record marks none).
  void MarkRunsOfPowerSupply(const CLEDPowerSupply& supply);
  // The sum over the runs of CLEDRun::GetWattsForPowerSupply.
  float GetWattsForPowerSupply(const CLEDPowerSupply& supply, bool includeSelected) const;
  // A run of the supply brings its total module watts, another run the
  // watts CLEDRun::GetWattsForPowerSupply finds.
  float GetLoadForPowerSupply(const CLEDPowerSupply& supply, bool includeSelected) const;
  // A run of the supply brings its module count, each module once, another
  // run the count CLEDRun::GetWattsForPowerSupply finds.
  int CountModulesForPowerSupply(const CLEDPowerSupply& supply, bool includeSelected) const;
  // Every module, run by run, in order; the links are not touched.
  CLEDModulePtrList GetModuleList() const;
  // CLEDRun::CollectModules on every run; answers the run count.
  int CollectModules(CLEDModulePtrList& out, bool clearStart);
  // The power-supply wires of every run into the graphic's output driver
  // (LEDRuns_ps.cpp): straight segments with "Globals.StraightPSWires",
  // else a curve, 0.01 inch wide in 0x787878; runs without wire geometry
  // give nothing.
  void PSDrawWires(CGraphic* graphic);
  // Both straight segments of every run that gives them, appended to the
  // list; answers the number of those runs.
  int CollectPSWireSegments(const CGraphic* graphic, std::vector<LINESEG>& out) const;
  // These answer the run count.
  int SetModulesSelected(bool on);
  // Sets or clears LED_MOD_SELECTED on every module of every run.
  void SetAllModulesSelected(bool on) { SetModulesSelected(on); }
  // Marks the module selected and clears the mark of every other module;
  // a module of none of the runs is left alone (the others lose theirs).
  void SelectOnly(CLEDModule* module);
  int ClearModuleSelection();
  int ChangeModuleFlags(DWORD mask, bool on);
  int MarkStartModules(bool clearOthers);
  // Links every module to the run that holds it.
  int SetModuleRuns();
  int SetGraphic(CGraphic* graphic);
  // Moves every run (not the source path).
  int Offset(float dx, float dy);
  // The same for a collection that may be missing; 0 without one.
  static int Offset(CLEDRuns* runs, float dx, float dy);
  // Numbers the runs that have modules 1, 2, 3 ... (CLEDRun::SetNumber).
  int NumberRuns();
  // Assigns the first module of the first run that has one; false when no
  // run has modules.
  bool GetFirstModuleRecord(CLEDModule& out) const;
  // Assigns the type of the first module in run order (out untouched
  // without modules); always true.
  bool GetLeadModuleType(CLEDModule& out) const;

  // ---- Geometry over all runs (LEDRuns_geometry.cpp): runs in order, the
  // first hit ends the search.
  bool AnyModuleOverlaps(const CLEDModule& m, const CLEDModule* exclude, CLEDModule* out) const;
  bool AnyModuleNearer(const CLEDModule& m, float distance, const CLEDModule* exclude,
                       CLEDModule* out) const;
  bool AnyRunCrossesSegment(const RunSegmentQuery& query) const;
  // A wire of (factor x a's maximum centre-to-centre spacing x
  // GetLEDSpacingFactor(1) - a's length) / the graphic's scale fits
  // between a and b.
  static bool ModulesWireable(const CGraphic* graphic, CLEDModule* a, CLEDModule* b, float factor);
  // CLEDModule::UpdateGeometry on every module; answers the run count.
  int UpdateModuleGeometry(float scale);

  // ---- Stored forms (LEDRuns_file.cpp).

  // The first binary form: the run count, each run's first form, the
  // source points (count, then x, y as floats) and the source flags
  // (count, then 32-bit words). Answers whether every byte was written.
  bool Write(CBinFile& file) const;
  // The second form: the byte 0 for no collection, else the byte 1 and the
  // first form with runs of the second form.
  static bool WriteV2(const CLEDRuns* runs, CBinFile& file);
  // Read into a fresh collection: each run that reads whole and has a
  // point or a module is appended when valid, its modules linked to it.
  // Corrupt data (a stamp, a count the record cannot hold, a record that
  // ends early) throws CLEDRunDataError with the runs read before it kept.
  // ReadV2 answers the file position after the record.
  void Read(CBinFile& file);
  std::int64_t ReadV2(CBinFile& file);
  // The archive form: the runs (archive count, each run's form), `SrcPts`,
  // `Flags`, `SourceLoopNums`, `LoopRuns` (each an archive count and its
  // entries) and `aSharpThreshold`. Loading replaces the runs; a count the
  // archive cannot hold throws CArchiveException.
  void Serialize(CArchive& ar);

  std::vector<FPOINT> SrcPts;        // the end point of every element of the letter's path
  std::vector<DWORD> Flags;          // the element flags of each source point
  std::vector<LONG> SourceLoopNums;  // the loop of each source point
  std::vector<std::pair<LONG, LONG>> LoopRuns;  // kept, copied and stored only
  double aSharpThreshold = 0;  // turn in degrees above which the source path splits
  DWORD Magic = LEDRUN_MAGIC;
  LONG MaxModulesPerRun = 0;
  // The parallel rows the freehand LED tool laid in the letter: the row
  // segments, the reference line of the rows and whether the letter is
  // filled in rows. Copied with the runs; not part of the stored forms.
  std::vector<LINESEG> ParallelLines;
  LINESEG GuideLine;
  bool Parallel = false;
  // Stores the freehand tool's rows, guide line and parallel flag.
  void SetChannelData(const std::vector<LINESEG>& lines, const LINESEG& guide, bool parallel) {
    ParallelLines = lines;
    GuideLine = guide;
    Parallel = parallel;
  }
  // The density slices of the letter (lines across its strokes that cut it
  // into density segments). Copied with the runs; not part of the stored
  // forms.
  std::vector<LINESEG> Slices;

  // ---- Run operations and module maintenance (LEDRuns_operations.cpp).

  // Moves the selected modules of every run there is now into new runs:
  // each split-off run starts with a start mark, and a module that no wire
  // of 1.5 maximum spacings reaches from the one before starts a run, in
  // the new run and in the run left; the new runs get the supply when one
  // is given. Then RenumberRuns splits the runs at their start modules.
  void SplitOffSelectedModules(CGraphic* graphic, const CLEDPowerSupply* supply);
  // Every module becomes a new record of the given type that keeps the
  // old one's Flags, position, forward and rotation angles, spacing
  // adjustment and user spacing; its drawing is looked up again and its
  // caches are stale; the new modules link to no run. Answers the run
  // count.
  int ReplaceModuleType(const CLEDModule& type);
  // Every placed module whose type the module database has takes the
  // row's Length, Width, Max_Center_To_Center, Watts, Gap and LEDs (and
  // stale caches); other modules keep all their values.
  void RefreshModulesFromDatabase();
  // For every run fed by the power-supply graphic: the graphic and the
  // record go, and its modules' wire caches. Answers the run count.
  int DetachPowerSupply(const CGraphic* supplyGraphic);
  // Every run whose record has the record's link is attached to no supply
  // and every module whose record has it loses its assignment
  // (CLEDPowerSupply::ClearAssignment), also on runs of other supplies.
  // Answers the runs and modules detached.
  int DetachPowerSupply(const CLEDPowerSupply& supply);
  // Shows where the graphic's loop ends could be joined: for each loop end
  // (a VT_START element numbers a new loop, a VT_END one ends the current
  // loop), the nearest later end of another loop strictly nearer than 1.2
  // times the graphic's run gap (RunGapUsed), the first of equal
  // distances; a line between the two is drawn on the window when one is
  // given. Changes no data; answers the lines found.
  static int AutoJoinRuns(CGraphic* graphic, CRealWnd* window);
  // Every placed module of every run becomes a copy of the record,
  // keeping its flag word, its position, both placement angles, its place
  // on the run and its size factor; its caches are reset and its outline
  // rebuilt at the scale. Answers the modules replaced.
  int ReplaceAllModules(const CLEDModule& record, float scale);

 private:
  bool WriteSource(CBinFile& file) const;
  void ReadRecord(CBinFile& file, bool secondForm);
  std::unique_ptr<CLEDRuns> CloneRuns(bool keepEmpty, bool selectedOnly) const;

  std::vector<std::unique_ptr<CLEDRun>> runs_;
};
