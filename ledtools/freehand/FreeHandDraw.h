// The freehand LED tool: the interactive tool of the layout editor with
// which the user fills one channel letter at a time with LED modules, by
// hand and by the population strategies. Its property bar reaches it
// through NotifyTool codes (FreehandLEDBarValues.h for what the tool reads
// back); its undo marker ends the tool when the user undoes past its start;
// its idle handler and 500 ms timer run its idle step and its autosave.
//
// Ownership and lifetime: the tool's message procedure (RudevUvedToolProc)
// makes the tool on the heap on the create message and deletes it on
// WM_DESTROY, which only DestroyEditTool sends; one tool exists at a time,
// named by the program-wide current freehand tool, which the tool clears
// in OnDestroy so that the idle handler never reads a destroyed tool. The
// tool holds pointers into the layout (its letter, the letter's modules and
// runs) only while it is the editor's tool; the module clipboard owns its
// module copies. The idle handler is made once per run and stays
// registered. User-interface thread only.
//
// The tool is split over files: FreeHandDraw.cpp (life cycle, the base
// tool's operations, queries and operations), FreeHandDraw_notify.cpp (the
// notification codes), FreeHandDraw_autosave.cpp (the autosave) and
// FreeHandDraw_population.cpp (the population half's entries: mouse
// handling, idle step, refresh, cancel, clearing the modules).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/undo/Action.h"
#include "editor/tools/EditTool.h"
#include "geometry/curves/bez.h"
#include "geometry/curves/fpolar.h"
#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "led/KnifeLine.h"
#include "led/density/DensityDisplay.h"
#include "led/freehand/MagNode.h"
#include "led/freehand/force/ForceTerm.h"
#include "led/freehand/thin/PolyRadar.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LINESEG.h"
#include "led/runs/LEDRuns.h"
#include "led/runs/LEDWire.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "render/LightPreview.h"
#include "services/IdleHandler.h"
#include "services/ToolKeyRouting.h"

class CLEDRun;
class CBottomProgress;
class CLEDRuns;
class CFreehandLEDBarValues;
struct FaceMaterial;
struct PopStroke;
class CPartEditor;
class CRealWnd;
struct SingleLEDPathParams;
class NGPlaceState;

// The mark of the letter the tool is editing (`Flags7`); its live LED
// preview is PF5_LIVE_LED_PREVIEW of `Flags5` (led/live/LiveLEDGraphic.h).
constexpr DWORD PF7_FREEHAND_CHANNEL = 0x10000000;

// The tool's type, its command ("RudevUved LED tool (F2)") and resources.
constexpr int kFreehandToolType = 93;
constexpr UINT kCmdFreehandLEDTool = 25646;
constexpr unsigned kFreehandAccelTable = 538;
constexpr unsigned kFreehandCursor = 475;
constexpr unsigned kFreehandSnapCursor = 31023;
constexpr UINT kFreehandTimerPeriod = 500;
// "Show Density Segments (Shift+L)".
constexpr UINT kCmdShowDensitySegments = 25983;
// Texts of the tool.
constexpr unsigned kStrFreehandStarted = 50098;  // "RudevUved Started"
constexpr unsigned kStrContinueUndoBeforeStart = 16061;
constexpr unsigned kStrClearExistingModules = 50160;  // the question of code 15
constexpr unsigned kStrRemoveAllModules = 16074;      // ClearModules' question by default
constexpr unsigned kStrClearModulesStep = 50141;      // the undo step of ClearModules
constexpr unsigned kStrSetUpGroup = 40035;            // "Set up group"
constexpr unsigned kStrCleaningVectorPath = 50176;    // "Cleaning Vector Path..."
constexpr unsigned kStrCreatingCenterNodes = 50177;   // "Creating Center Guide Nodes..."
constexpr unsigned kStrFilteringGuideNodes = 50178;   // "Filtering Guide Nodes..."
// The kinds of the object and value queries.
constexpr int kFreehandObjectRun = 1;
constexpr int kFreehandObjectModule = 2;
constexpr int kFreehandValueLetterModulesPerFoot = 1;
constexpr int kFreehandValueSelectionModulesPerFoot = 2;

// The signature of a letter's module layout at the last autosave.
struct FreehandAutoSaveSignature {
  BYTE valid = 0;
  CGraphic* letter = nullptr;
  std::uint64_t sum = 0;  // the layout's hash (MakeAutoSaveSignature)
};

class CRudevUvedTool : public CEditTool, public CToolKeyRouting {
 public:
  // The undo marker the tool's start records: undoing it asks whether to
  // go on to before the start (and ends the tool on Yes), redoing it starts
  // the tool again.
  class CPFToolStartedAction : public CAction {
   public:
    // Named "RudevUved Started".
    CPFToolStartedAction();
    // Makes the marker and records it in the history at once; null when
    // nothing can be recorded (the marker is then gone).
    static CPFToolStartedAction* Record();
    // Sends the tool's command 25646 to the layout editor's window; 1.
    int Redo() override;
    // Asks string 16061 (Yes/No). Not Yes: 8, the history keeps its
    // position. Yes: sends command 1117 (end the tool) and answers 2.
    int Undo() override;
  };

  CRudevUvedTool();
  ~CRudevUvedTool() override;

  // ---- The start.
  // The base's fields, the editor, type 93, the help page and topic, the
  // accelerator table 538, the 500 ms timer (idle interval 3000 ms), the
  // LED layers; on a selected group every member gets no fill, a black
  // stroke and "Globals.LEDObjectStrokeWidth", and the first member is the
  // candidate, else the current part; the candidate becomes the channel
  // (InitChannel), all in one undo group "Set up group"; the stroke width,
  // runs and actual run gap; the idle handler; the marker "RudevUved
  // Started"; the cursors. Each step is stamped in "rudevuved-init.log".
  // Answers 0.
  int Init(CGraphicsEditor* editor) override;

  // ---- The channel (FreeHandDraw_channel.cpp).
  // Makes the graphic the tool's letter: an LED letter with runs, or a
  // closed graphic with an empty runs object, as it is; the LED letter of
  // an LED channel outline; plain artwork broken into letters (the source
  // deleted, pieces lying inside each other or one above the other
  // combined), of which the first (or, with pickAtCursor, the one under
  // m_CursorPoint) is the letter and which join m_Letters from left to
  // right; without a graphic a new empty design "Add Freehand Design".
  // A plain letter is set up as an LED letter (no fill, black stroke of
  // "Globals.LEDObjectStrokeWidth", mode 4, the database's current module,
  // normalised, LEDF_FREEHAND_FILLED, PF4_USE_NEW_FLOW without the corner
  // options, PF2 0x800000, PF3_LED and PF3_LED_MODULES) as one recorded
  // change. converted tells whether the graphic had to be converted.
  // Answers whether a graphic was given.
  bool InitChannel(CGraphic* graphic, bool* converted, bool pickAtCursor, float spacingFactor,
                   int doublebackOption, bool repair, bool keepLock = false);
  // PF3_LED, vectors and at least one run.
  static bool IsLEDLetter(const CGraphic* graphic);
  // Whether letter j is combined into letter i when artwork is broken
  // into letters: one box holds the other strictly, or the two lie one
  // above the other (the dot of an "i"); ranges that touch overlap.
  static bool CombinesWith(const FRECT& i, const FRECT& j);
  // The letter's LED mode becomes 4 (manual).
  static void SetChannelMode(CGraphic* letter);
  // A letter named "Vector Graphic" or "(Untitled)" loses its name.
  void ClearDefaultLetterName();
  // The bar's Clearance, Run Gap and Runs take the letter's values.
  void LetterSettingsToBar();
  // m_StrokeWidth: the average stroke width of the first six letters of
  // the source (or of the letter); the bar's letter bounds; then the run
  // count and actual run gap with the runs written.
  void FindStrokeWidth();

  // ---- Operations of the base tool.
  HACCEL ToolAccelTableHandle() const override;
  void OnPaint() override { DrawHandles(); }
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam) override;
  // The low word goes to OnCommandId; what it does not take (non-zero) the
  // base handles; 0 when taken.
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // The tool's command handler; answers 1 (not taken) for the commands it
  // does not have.
  LRESULT OnCommandId(UINT id) override;
  // The teardown (FreeHandDraw_helpers.cpp): the timer killed, the
  // autosave, the runs renumbered, the bar's pending notification stopped,
  // the tool's menus disabled; with a letter, the placement values and the
  // bar's Clearance, Run Gap, Runs and Can Depth stored in it, the channel
  // mark cleared on every graphic, the selection and clipboard released,
  // no current power supply, no freehand channel open; the side-bar tab
  // idle; the letter handed to the editor's last-graphic slot and the
  // layout redrawn; no letter any more.
  void OnDestroy() override;
  // The letter's module becomes the database's last used one, so that the
  // bar, which the frame is then asked to show, selects it.
  void OnToolCreated() override;
  // True while no batch operation runs.
  bool CanReplace() override { return m_BatchFlag == 0; }
  const char* GetClassName() const override { return "CRudevUvedTool"; }
  int NotifyTool(int code) override;
  // Whether the letter keeps the clearance, run gap and runs it was filled
  // with (the answer to the bar's query 41): true for a letter this tool
  // filled, which holds runs and its stored run count; a letter without
  // runs, or one LED Channel or LEDize filled, takes the density guide's.
  bool KeepsLetterSettings() const;
  bool IgnoresGuides() override { return true; }
  // A click on a guide never selects it while the tool runs.
  bool Query36() override { return true; }
  CGraphic* GetCurPart() override { return m_pLetter; }
  bool Query60() override { return false; }
  int Hook62() override { return 0; }
  LRESULT OnMouseActivate(WPARAM, LPARAM) override { return 1; }
  LRESULT OnActivateApp(WPARAM, LPARAM) override { return 0; }
  bool IsToolId(int id) override { return id == static_cast<int>(kCmdFreehandLEDTool); }
  // The bar's refresh when there is a bar.
  void UpdatePropBar() override;
  // Gives the editor's window the keyboard focus; 0.
  int Process(UINT flags) override;
  // The timer hook: the autosave, never in the middle of a population.
  void OnIntervalElapsed() override {
    if (m_BusyCount <= 0) AutoSave();
  }
  void DrawHandles() override;
  // Kind 1 the current run, kind 2 the current module, else null.
  void* GetObjectOfKind(int kind) override;
  // Kind 1: modules per foot of the letter's runs; kind 2: of the
  // selection, when it or the module clipboard is not empty; else 0.
  double GetValueOfKind(int kind) override;
  // 25983: whether the density segments are shown.
  bool IsCommandChecked(UINT id) override;
  // With a start group its parts (true), else the tool's letters (true
  // when there are any).
  bool GetWorkingSet(CGraphics& out) override;
  CBaseGraphic* GetStartGroup() override { return m_pStartGroup; }
  // With a letter: the letter normalised and updated; both guide node
  // lists move by (dx, dy). Nothing without a letter.
  void MoveBy(float dx, float dy) override;
  // "InchesPerRow" and "RowCountJumpPct" set their parameter and redraw
  // the tool (true); other names false and no redraw.
  bool SetNamedValue(const char* name, double value) override;
  // Knows "NewGPConvertToVectors" and does nothing with it.
  bool OnNamedQuery(const char* name) override;
  // The tool forgets the modules it points to after undo and redo steps:
  // the steps replace the letter's runs.
  void OnHistoryAction(CAction* marker) override;

  // ---- Values.
  // Modules per foot of the modules in run order (per metre with
  // "Globals.Metric" on); 0 when no module is followed by one of its run.
  static double ModulesPerFoot(const std::vector<CLEDModule*>& modules);
  // x rounded half away from zero.
  static double RoundToInt(double x);
  // The module takes the record, keeping its position and its two
  // placement angles.
  static void TakeModuleKeepingPlacement(CLEDModule& module, const CLEDModule& record);

  // ---- Selection and display operations.
  // ReleaseSelection with the clipboard, then m_SelectionAux emptied.
  void ClearSelection();
  void ReleaseSelection(bool withClipboard) { DeselectAll(withClipboard); }
  // Clears the selected mark of every module of the letter's runs and
  // empties m_Selection; with the flag the module clipboard is emptied
  // too (its copies freed).
  void DeselectAll(bool withClipboard);
  // The snap cursor while "Globals.PFCtrlSnaps" is on, else the tool's.
  void SetToolCursor();
  // The status text of the RudevUved side-bar tab unless m_NoStatusText
  // is set; the last text is kept in m_StatusText.
  void SetStatusText(const char* text);
  // Shows or hides the progress controls of the RudevUved tab.
  // Also the side tab's progress bar, its text and Cancel.
  void ShowProgressControls(bool show);
  bool IsParallelActive() const { return m_ParallelMode != 0; }
  bool IsGridActive() const { return m_ParallelMode == 1 && m_GridMode; }

  // ---- The channel.
  // Clears the selected mark of every module of the letter's runs and the
  // letter's channel mark (PF7_FREEHAND_CHANNEL).
  void ReleaseChannel();
  // ParallelLines, m_GuideLine and the parallel flag from the letter's
  // runs; then m_ParallelMode: 0 without rows, 2 when the guide line's
  // ends differ in y, else 1.
  void ReadParallelMode();
  // Renumbers the letter's runs that hold modules; the open LED summary
  // rebuilds its list; the letter's LED tube is rebuilt for a tube module
  // or a letter that has tube data.
  void UpdateLetterRuns();
  // "Globals.PFCtrlSnaps" is on.
  static bool CtrlSnaps();
  // Writes the text as one line to one of the tool's logs: a feature log
  // always (with its banner when the log has one), a diagnostic log only
  // in the diagnostic mode. False for a name the tool has no log of.
  static bool WriteLog(const char* name, const char* text);

  // ---- Steps of the tool that the notification codes run. The guide
  // paths, run counts, power-supply and luminance steps are built by the
  // tool's guide-path and command code; until they are, they change
  // nothing.
  // Builds the guide paths for the run count: parallel rows in a parallel
  // mode (cdm2Summary and realPop as CreateParallelGuidePaths takes them),
  // else one inline ring per pair of runs at the clearance and then the
  // actual run gap, and a centre path for an odd count. keepGuideNodes:
  // the letter only takes the bar's values. Nothing while the bar is
  // locked.
  virtual void CreateInlines(int runs, bool keepGuideNodes, bool cdm2Summary = false,
                             bool realPop = false);
  // The bar's Stroke becomes m_StrokeWidth; with a run gap g and clearance
  // c, n = (Stroke - 2c) / g + 1 runs (truncated); when n is above 1 the
  // actual run gap becomes (Stroke - 2c) / (n - 1), with writeRuns the
  // bar's Runs n, and the bar is refreshed.
  virtual void CalcRunCountAndActualRunGap(bool writeRuns);
  virtual void AddRunToSelectedPS(CLEDRun* run, CLEDModule* module);
  // For every letter of m_Letters: with a side-light module ("SIDELIGHT;"
  // in its codes) the face material, when given, is copied into the letter
  // and its cd/m2 value is computed by the bar; otherwise it becomes 0.
  // Each letter is updated (FreeHandDraw_helpers.cpp).
  virtual void RecalcLetterCDM2(const FaceMaterial* face = nullptr);
  // The densities recounted, the tool's area redrawn unless m_NoStatusText
  // is set, and the letter handed to the editor's last-graphic slot
  // (FreeHandDraw_helpers.cpp).
  virtual void Redraw();
  // Saves the letter's state to the active store when its module layout
  // changed since the last autosave.
  virtual void AutoSave();
  // The signature of the letter's module layout: a 64-bit hash of every
  // module's position, placement angles and supply watts and every stored
  // row's ends and angle, in order, so that any move changes it (a sum
  // misses moves that cancel out).
  static std::uint64_t MakeAutoSaveSignature(const CGraphic* letter);

  // ---- The population half's entries (FreeHandDraw_population.cpp).
  // The idle step, the refresh, the cancel step, whether a populate is
  // possible and the statistics refresh; each answers 0 until the
  // population strategies fill it.
  virtual int IdleStep();
  virtual int Refresh();
  virtual int CancelStep();
  virtual int CanPopulate();
  virtual int RefreshStatistics();
  // Removes every module of the letter's runs as one undo step. Nothing
  // (true) when the runs hold no module; with ask, the question (string
  // 16074 when none is given) must be answered Yes (else false); with
  // record the change is recorded. The used mark of every guide node is
  // cleared and the tool forgets the removed modules.
  bool ClearModules(bool ask, bool record, const char* question);
  // |AngleDifference(angle, target)| is below the tolerance (radians).
  static bool AnglesNearlyEqual(double angle, double target, double tolerance);

  // The letter's true bounds and its outline, chorded and in nesting
  // order, in m_LetterBounds and m_OutlineElements.
  void TakeLetterOutline();
  // InitChannel's breaking of plain artwork into letters; with repair the
  // artwork first loses its duplicate loops ("Globals.PFAutoFixDupLoops")
  // and its doubling-back Bezier handles ("Globals.PFAutoFixDoubleBackBeziers",
  // recorded with the doubleback option), stray start flags and zero-length
  // lines.
  void BreakIntoChannelLetters(CGraphic* graphic, bool repair, bool pickAtCursor,
                               int doublebackOption);
  // Only with "Globals.AutoRecreateWithBeziers" on, under the status text
  // "Cleaning Vector Path...": each graphic with more than 50 segments
  // shorter than 0.3 (at its scale) or more than 1000 elements is rebuilt
  // with Beziers at 0.001 of its height, each its own undo step.
  void RecreateHeavyLetters(const std::vector<CGraphic*>& graphics);
  // The same for the parts of the graphic.
  void RecreateHeavyParts(CGraphic* graphic);

  // ---- Members. Channel.
  CGraphic* m_pLetter = nullptr;
  CGraphic* m_pSourceGraphic = nullptr;
  CGraphic m_WorkGraphic;
  FRECT m_LetterBounds;
  VECARRAY m_OutlineElements;
  CLEDModule m_Module;
  float m_StrokeWidth = 0;
  // Letters and selection.
  CGraphics m_Letters;
  CBaseGraphic* m_pStartGroup = nullptr;
  CGraphics m_LEDGraphics;
  std::vector<CLEDModule*> m_Selection;
  std::vector<CLEDModule*> m_SelectionAux;
  std::vector<std::unique_ptr<CLEDModule>> m_ModuleClipboard;
  CLEDModule* m_pCurModule = nullptr;
  CLEDRun* m_pCurRun = nullptr;
  FPOINT m_CursorPoint{0, 0};
  // The radar of the placement, initialised on the work graphic at the start.
  CRadarLEDProcessor m_Radar;
  // Guide paths.
  CMagNodeArray ClearanceInline;
  CMagNodeArray OrigClearanceInline;
  std::vector<LINESEG> ParallelLines;
  LINESEG m_GuideLine;
  bool m_StoredParallel = false;  // the letter's stored parallel flag
  int m_ParallelMode = 0;         // 0 none, 1 horizontal rows, 2 rows at an angle
  BYTE m_GridMode = 0;
  BYTE m_FullCoverage = 0;
  int m_InlineCount = 0;
  float m_GuideFilterDistance = 0;
  float m_NodeResolution = 0;
  // Density, placement and display.
  BYTE m_ShowDensitySegments = 0;
  float m_InchesPerRow = 6.0f;
  float m_RowCountJumpPct = 1.5f;
  HCURSOR m_Cursor = nullptr;
  HCURSOR m_SnapCursor = nullptr;
  BYTE m_NoStatusText = 0;
  int m_BatchFlag = 0;
  BYTE m_ShowStrokeCircle = 0;   // code 18
  BYTE m_ShowSecondDisplay = 0;  // code 19
  BYTE m_ProgressShown = 0;
  BYTE m_CancelFlag = 0;
  BYTE m_AddRunToPSPending = 0;  // code 22: a run was marked for the selected supply
  CGraphic* m_pPowerSupply = nullptr;
  std::string m_StatusText;
  std::string m_HelpPage;
  // Undo and autosave.
  CPFToolStartedAction* m_pStartedAction = nullptr;
  FreehandAutoSaveSignature m_AutoSaveSignature;
  int m_AutoSaveCount = 0;  // the letter states saved by AutoSave

  // ==== Density segments, teardown helpers, disk-based undo of module
  // changes, selection and the new channel (FreeHandDraw_density.cpp,
  // FreeHandDraw_helpers.cpp, FreeHandDraw_selection.cpp,
  // FreeHandDraw_newchannel.cpp; the undo step in
  // ReplaceModulesActionPF_DiskBased.h).
 public:
  class CReplaceModulesActionPF_DiskBased;

  // ---- Density segments.
  // The display takes the source (the letter when there is none) and the
  // letter, its area, the slices of the letter's runs; m_ShowDensitySegments
  // is set when there is a slice; then CalcSegments.
  void InitDensityDisplay();
  // The display's segments cut afresh from the source at its slices, the
  // slices stored in the letter's runs, the densities counted; under the
  // busy cursor.
  void CalcSegments(CDensityDisplay& display);
  // Nothing without a letter or source. The letter stores the source's
  // area and outline length (and the bar's face material when it has a
  // list); then each segment's modules per square foot (square metre with
  // "Globals.Metric").
  void CalcDensities(CDensityDisplay& display);
  static void DeleteDensitySegments(std::vector<std::unique_ptr<VECLIST>>& segments);
  // CalcDensities of m_DensityDisplay.
  void RefreshDensityDisplay();

  // ---- Small helpers.
  // The progress bar of the RudevUved side-bar tab, unless m_NoStatusText.
  void SetProgressPos(int position);
  void SetProgressRange(int n);
  // The point snapped to the layout grid on each axis that has a spacing.
  FPOINT SnapToGrid(float x, float y);
  // Deletes the first element of the list until none is left.
  static void ClearVectorList(VECLIST& list);
  // While set, the tool's overlay paint hook draws nothing.
  void SetOverlaySuppressed(bool on) { m_OverlaySuppressed = on ? 1 : 0; }
  bool IsOverlaySuppressed() const { return m_OverlaySuppressed != 0; }
  // The next paint draws the light preview, once.
  void RequestLightPreview() { m_LightPreviewRequest = 1; }
  // The axis-run population for 0/180 and 90/270 degrees, then the
  // per-inline step for every inline ordinal of OrigClearanceInline.
  void CollectAxisModulesPerInline();
  // The straight stretches of OrigClearanceInline whose segments head
  // along angle a or b (degrees, within the tolerance) and whose nodes no
  // module covers yet, each laid as a run of its own (axis/).
  void PopulateAxisRuns(double angleA, double angleB, double toleranceDegrees);
  // The uncovered stretches of the inline ring of the ordinal, each laid
  // as a run of its own.
  void ProcessInline(int ordinal);
  // A new run of the letter along the points (at least half a module
  // spacing long); false, and no run left, when no module fits.
  bool LayGuideStretch(const std::vector<FPOINT>& points);

  // ---- Selection (FreeHandDraw_selection.cpp).
  // Selects the straight section of the module's run around it (turns of
  // at most 70 degrees); answers the index just past the section's last
  // module, or -1.
  int SelectRunSection(CLEDModule* module, bool markSelected);
  void MarkSelectionSelected();
  // After the current module changed: it becomes the letter's only marked
  // module; with setRun its run becomes the current run.
  void OnSelectedModuleChanged(bool setRun);
  // The selection rebuilt from the marks in run order; one marked module
  // becomes the current module instead. True for more than one.
  bool RebuildSelection();
  // The run clipboard becomes a copy of all the letter's runs relative to
  // its lower-left bounds corner, and every module is marked.
  void SelectAllRuns();
  void SelectAllModules();
  // The current run's modules join the marks already set.
  void AddRunToSelection();
  // Only the current run's modules are marked.
  void SelectAll_In_CurrentRun(bool repaint);
  // The letter's module list (all runs, in order), the position of the
  // module in it (-1 when absent) and the module at a position (null out
  // of range).
  CLEDModule* ModuleOfLetterAt(int index) const;
  // Runs whose record has watts go back to the placed supply of the
  // layout with the same link.
  void ReconnectRunsToPowerSupplies();

  // ---- The new channel (FreeHandDraw_newchannel.cpp).
  // Makes the letter the tool's channel (see the file for the steps);
  // quiet skips the autosave, repairs, the stroke-width search, the
  // snapshot and the repaint.
  void SetNewChannel(CGraphic* letter, bool keepGuideLine, bool initFlag, BYTE unused1,
                     bool notify, bool quiet, bool initFlag2, BYTE unused2 = 0);
  // Puts the modules of a centre-line letter back on its source graphic.
  void RemoveCenterline();
  void FreeRunClipboard() { m_pRunClipboard.reset(); }
  // The placement state of the next-generation population; none until the
  // population strategies bring it.
  void* GetNGPlacementState(const CLEDModule* module) {
    (void)module;
    return nullptr;
  }
  // The teardown's steps with a letter: the placement values and the bar's
  // values stored in it, the channel mark cleared on every graphic of the
  // layout, the selection and clipboard released, no current supply.
  void StoreLetterStateAtEnd();
  // The side-bar tab's tool button enabled, its population controls
  // disabled.
  static void ResetSideTabToIdle();
  // A new snapshot of the layout when the layout view's title is not
  // empty; true when one was saved.
  virtual bool SaveChannelSnapshot();
  // Repaints the layout unless the batch flag is set (counted for tests).
  virtual void Repaint();

  // ---- Members of this block.
  CDensityDisplay m_DensityDisplay;
  std::unique_ptr<CLEDRuns> m_pRunClipboard;
  std::vector<MagNode> m_HighlightedNodes;
  BYTE m_OverlaySuppressed = 0;
  // The light preview: asked for, the previews drawn, and its surfaces.
  BYTE m_LightPreviewRequest = 0;
  int m_LightPreviewCount = 0;
  CLightPreview m_LightPreview;
  int m_RepaintCount = 0;
  int m_ProgressPos = 0;
  int m_ProgressRange = 0;
  // ---- Guide paths: inline rings, parallel rows, centre paths and the
  // final filtering (FreeHandDraw_inlines.cpp, FreeHandDraw_rows.cpp,
  // FreeHandDraw_center.cpp, FreeHandDraw_filter.cpp).
  // Fills the channel with parallel rows of nodes in the direction
  // (radians): from the stored rows when there are any (not in grid
  // layout), else vertical (pi/2), horizontal or rotated rows spaced at the
  // ideal run gap, which goes to the bar's Actual Run Gap; in grid layout
  // also the crossings in m_GridPoints. cdm2Summary and realPop add
  // diagnostic lines.
  void CreateParallelGuidePaths(double direction, bool cdm2Summary, bool realPop);
  // The node of the list nearest to the point. onlyOrd (non-zero) keeps
  // only nodes of that inlineOrd, excludeOrd (non-zero) passes over nodes
  // of that one, maxDistance (non-zero) keeps only nodes strictly closer.
  // The position in the list, the VT_START nodes up to the node and its
  // position since the last VT_START go to the out-parameters given. An
  // empty node when nothing matches.
  static MagNode FindNearestNode(CMagNodeArray& list, const FPOINT& point, int* position = nullptr,
                                 int* starts = nullptr, int* sinceStart = nullptr, int onlyOrd = 0,
                                 double maxDistance = 0, int excludeOrd = 0);
  // The same among the nodes whose normal is opposite to the direction
  // within the tolerance (radians); only excludeOrd filters.
  static MagNode FindNearestOpposedNode(CMagNodeArray& list, const FPOINT& point, double direction,
                                        double tolerance, double maxDistance, int excludeOrd);
  // m_NodeResolution when it is set and recompute is false; else 0.003 of
  // the larger side of the letter's rotated bounds (not stored).
  float GetNodeResolution(bool recompute);
  // Drops from the list every node that another node nearer than the
  // distance faces from the opposite side (or at a right angle, with
  // "Globals.PFOpt_RightAngleGuidePathFiltering"); with a mask, every node
  // nearer than the distance to a node carrying one of its flags. NF_KEEP
  // nodes stay. The list is then sorted by placeOrder or index.
  void FilterFinalGuidePath(CMagNodeArray& list, float distance, DWORD mask);
  // The centre lines of the letter as guide paths: appended to the copy of
  // OrigClearanceInline (append) or to ClearanceInline as it is, extended
  // at their ends and marked NF_CENTER; extraOffset adds to the clearance.
  void CreateCenterGuidePath(bool append, float extraOffset);
  // The centre lines of the letter as the single LED path traces them
  // (neon/SingleLEDPath.h); answers how many.
  virtual int TraceCentreLines(const SingleLEDPathParams& params,
                               std::vector<std::unique_ptr<CGraphic>>& out);
  // The centre lines of the letter as free graphics (owned by the list).
  void CreateCenterGuidePathVectors(float extraOffset,
                                    std::vector<std::unique_ptr<CGraphic>>& out);
  // Splits the centre nodes into paths, numbers them from firstOrd + 1 and
  // appends each extended path to the result; more than 5000 nodes give
  // nothing.
  void ExtendCenterNodes(CMagNodeArray& result, CMagNodeArray& centre, CMagNodeArray& reference,
                         float stopDistance, int firstOrd);
  // The path, lengthened at both ends step by step until a reference node
  // is nearer than the stop distance or the point leaves the outline.
  void ExtendCenterPath(CMagNodeArray& result, CMagNodeArray& path, CMagNodeArray& reference,
                        float stopDistance);
  // Cuts a short end section off the path where it turns by more than
  // lower and less than upper (radians).
  static void RemoveSpurs(CMagNodeArray& path, double lower, double upper);
  // The letter's signature record with its sum; whether it differs from
  // m_AutoSaveSignature.
  bool AutoSaveSignatureChanged(FreehandAutoSaveSignature& signature);

  FRECT m_ChannelBounds;         // the letter's bounds grown by 2% on each side
  LINESEG m_ChannelSides[4];     // their sides, clockwise from the left one
  VECARRAY m_ClearanceElements;  // the clearance inset of the rows
  std::vector<FPOINT> m_GridPoints;
  std::vector<FPOINT> m_OutOfChannelPoints;
  BYTE m_ParallelHybridMode = 0;
  BYTE m_EssentialsLog = 0;
  int m_PopulationRun = 0;  // the run number of the population state

  // ==== Population of letters: the wire reach tests, runs from guide
  // nodes and drawn points, the round strategy, the letter commands and
  // populate-all with its busy scope (FreeHandDraw_wires.cpp,
  // FreeHandDraw_points.cpp, FreeHandDraw_round.cpp,
  // FreeHandDraw_populate.cpp; the scope in PopulateBusyScope.h).
 public:
  // The commands of the letter population (table 538: Shift+Q, F4, F5).
  static constexpr UINT kCmdPopulateAllRound = 2008;
  static constexpr UINT kCmdPopulateLetterSymm = 2010;  // F4
  static constexpr UINT kCmdPopulateAllSymm = 2011;     // F5
  static constexpr UINT kCmdPopulateLetterRound = 2012;  // Shift+Q
  static constexpr UINT kCmdPopulateStroke = 25901;
  static constexpr UINT kCmdDeleteAllInLetter = 25797;
  // Ctrl+Shift+Del and the side tab's button (also the Spanish of the
  // language menu, which the tool leaves to the layout).
  static constexpr UINT kCmdDeleteModulesInAllLetters = 25798;
  static constexpr UINT kCmdFindTarget = 6274;  // the bar's "Find Target"
  // Populate-all variants: serifs, repopulate, open centre paths (with
  // serifs, or set up from the library tab) and the next-generation round
  // and symmetrical population over centre paths.
  static constexpr UINT kCmdPopulateAllSerifs = 2013;
  static constexpr UINT kCmdRepopulateAll = 26053;
  static constexpr UINT kCmdOpenCentrePathAll = 26328;
  static constexpr UINT kCmdOpenCentrePathSerifAll = 26343;
  static constexpr UINT kCmdCentrePathSetupAll = 27010;
  static constexpr UINT kCmdNGPopulateRound = 26437;
  static constexpr UINT kCmdNGPopulateSymm = 26441;
  // The editor's Undo command, posted when a cancel follows filtering.
  static constexpr UINT kCmdEditorUndo = 23694;
  // Population flag word bits.
  static constexpr DWORD kPopSerifs = 0x1;
  static constexpr DWORD kPopAutoJoin = 0x2;
  static constexpr DWORD kPopFiltering = 0x4;
  static constexpr DWORD kPopFilterOption = 0x8;
  static constexpr DWORD kPopOpenCentrePath = 0x80000;
  static constexpr DWORD kPopDepthChecked = 0x100000;

  // ---- Wire reach (FreeHandDraw_wires.cpp). The allowed wire length after
  // module a, in the letter's own units: (S x factor - a's length) /
  // the letter's scale, S a's centre-to-centre limit (GetMaxCenterToCenter
  // with centreToCentre, else GetMaxSpacing, never below kMinSpacingFactor
  // of GetMaxCenterToCenter).
  float AllowedWireLength(const CLEDModule& a, float factor, bool centreToCentre) const;
  // The routed wire from a's exit to b's entry within the allowed length
  // (GetMaxCenterToCenter) fits: neither of its flags is set. The wire's
  // length, its excess over the allowed length and the whole record go to
  // the out-values given.
  bool CanWireModules(CLEDModule* a, CLEDModule* b, float factor, double* length = nullptr,
                      double* excess = nullptr, LEDWIRE* wire = nullptr);
  // Without turn: the routed test (GetMaxSpacing; tolerant runs the
  // calculation in its test-only mode). With turn: copies of a and b tried
  // as they are, a turned (mask bit 0), b turned (bit 1) and, with both
  // bits, a unturned with b turned; true when one fits. angleA and angleB
  // receive the forward angles of the fitting orientation with the
  // shortest exit-to-entry gap (the first of equals). Adds its time to
  // m_WireTestTicks.
  bool CanWireModulesFlipped(CLEDModule* a, CLEDModule* b, float factor, bool turn, int mask,
                             double* angleA = nullptr, double* angleB = nullptr,
                             bool tolerant = false);
  // The straight test: a and b apart, a's exit to b's entry strictly
  // nearer than 0.95 of the allowed length (GetMaxSpacing), and the
  // second conductors' points no farther when both have them; with turn
  // the same orientations as CanWireModulesFlipped.
  bool ModulesWithinReach(CLEDModule* a, CLEDModule* b, float factor, bool turn, int mask);
  // Whether the wire a-b fits with the factor; with store
  // m_PreviewWireFails takes whether it fails without the factor; when it
  // fails with the factor or force is set, the wire without the factor is
  // drawn over the letter (second style with style) and
  // m_pWirePreviewModule becomes a.
  bool ShowWireToModule(CLEDModule* a, CLEDModule* b, bool store, bool force, float factor,
                        bool style);

  // ---- Runs from guide nodes and points (FreeHandDraw_points.cpp).
  // The chain of the guide path holding startNode (equal in every field):
  // back to its VT_START node, on to the node before the next one. False
  // when the node is not in the list.
  static bool ExtractNodeChain(const CMagNodeArray& nodes, CMagNodeArray& out,
                               const MagNode& startNode);
  // The chain rotated to begin at its node nearest to the point (the
  // first of equals).
  static void RotateChainToNearest(CMagNodeArray& chain, const FPOINT& point);
  static double PolylineLength(const std::vector<FPOINT>& points);
  // Every segment longer than step cut into equal pieces no longer than
  // step (the segment's start point left out), a shorter one kept by its
  // start point; then the last input point. trimStart and trimEnd (not 0)
  // skip segments at the ends while the running sums of their squared
  // lengths stay within the squared trim.
  static void ResamplePolyline(std::vector<FPOINT>& out, const std::vector<FPOINT>& points,
                               float step, float trimStart, float trimEnd);
  // Lays runs along the guide path of nodes that holds startNode, leaving
  // the last half module spacing out: kind 1 cuts the chain at turns above
  // 45 degrees and at gaps longer than the module's largest spacing (parts
  // shorter than half of it are dropped), other kinds make one run. With
  // rotateToCursor a closed inline path starts at its node nearest the
  // cursor. showMessage: "No nodes found under cursor." when nothing is
  // found.
  void AddModulesFromMouseDroppings2(const CMagNodeArray& nodes, const MagNode& startNode,
                                     bool showMessage, int kind, bool rotateToCursor);
  // Places modules on m_pCurRun along m_CenterPoints, resampled at 0.03 of
  // the module length: method 3 with corners (CreateModuleRun3), else the
  // end-to-end placement (CreateModuleRun2) at the bar's spacing factor
  // (at least 0.6). With withUndo inside the undo group "Add Modules".
  // Empties m_CenterPoints; answers 0.
  int CreateRunFromPoints(bool withUndo, int stroke, float gapFactor, DWORD moduleFlags, int flag,
                          int method);
  // Of a letter made from an LED channel, moves every module whose body
  // leaves the channel (its sides may touch the walls by the channel
  // clearance) a little along, across or turned to where it fits clear of
  // the others, and takes out those that fit nowhere near; of a letter
  // without one, takes out every module whose centre line, less half the
  // module's width at each end, leaves the letter (a module across a
  // tight curve or on a stroke too short for it). Drops runs left empty
  // and marks the runs' first modules again; answers the number taken out.
  int DropModulesOutsideLetter();
  // How many modules the letter's guide paths hold room for, one at the
  // spacing the fill lays them at along each path.
  int GuidePathRoomForModules() const;
  // m_StepLength when set, else 0.003 x the larger side of the letter's
  // bounds.
  float GetStepLength() const;

  // ---- The round strategy (FreeHandDraw_round.cpp).
  // Lays the letter's guide paths one after the other from the start node
  // (the first guide node for an empty one), then the nearest path not
  // yet used; parallel rows in node order. One undo step "Populate Letter
  // Round" unless cancelled. Exceptions end it quietly.
  virtual void PopulateLetter_Round(MagNode startNode, int mode, DWORD flags);
  // passes x: every guide path re-seated (ReseatClosedPathStart) and
  // relaxed (RelaxCloseNodes); the result copied to OrigClearanceInline.
  void SmoothGuideNodes(int passes);
  // A closed path (ends within 9 u^2 and headings more than 30 degrees
  // apart) starts again at the first node 10, 20, ... whose turn is under
  // 10 degrees. Paths of two nodes or fewer are left alone.
  void ReseatClosedPathStart(CMagNodeArray& path) const;
  // Nodes crowded within 3u of both neighbours move to their midpoint.
  void RelaxCloseNodes(CMagNodeArray& path) const;

  // ---- Populate-all, the letter commands and the busy state
  // (FreeHandDraw_populate.cpp).
  bool PopulateAllLetters(bool repopulate, bool symmetrical, bool autoJoin, bool serifs,
                          bool openCentrePath, bool centrePathSetup);
  // The populate-all of the open centre paths (26328, 26343, 27010) inside
  // its own undo group.
  void ConvertAllToOpenCentrePaths(bool serifs, bool centrePathSetup);
  // Populate-all over those centre paths: one undo group "Populate All", no
  // can-depth or run-count check, letters with modules kept unless
  // repopulate, Cancel between letters.
  void NGPopulateAllLetters(bool repopulate, bool symmetrical, bool autoJoin, bool serifs,
                            bool openCentrePath);

  // ---- Diagnostic commands (diagnostics/). Outside the diagnostic mode
  // they are taken and do nothing.
  static constexpr UINT kCmdSegmentOutline = 26477;
  static constexpr UINT kCmdDiagnosticNone = 26481;
  // One element of the outline with the point it starts from.
  struct OutlinePiece {
    FPOINT start;
    VEC element;
  };
  // A run of the outline between corners and its flattened polyline.
  struct OutlineSegment {
    std::vector<OutlinePiece> pieces;
    std::vector<FPOINT> points;
  };
  // The letter's outline cut at loop starts and at turns above 40 degrees
  // into m_OutlineSegments, each flattened (Beziers in 20 chords, arcs at
  // 5 degrees); m_OutlineSegmentsReady set after.
  void SegmentOutline();
  // 26477 and 26481: 0 when taken, 1 for other ids.
  LRESULT OnDiagnosticCommand(UINT id);
  std::vector<OutlineSegment> m_OutlineSegments;
  bool m_OutlineSegmentsReady = false;
  // The bar's module fits the bar's can depth, or the user goes on.
  bool CheckCanDepth();
  void PrepareCentrePathLetter(int runCount);
  void PopulateLetterRoundCmd(bool user);
  void PopulateLetterSymmCmd(bool user);
  void PopulateStrokeCmd();
  void DeleteAllCmd();
  // DeleteAllCmd before a letter command populates: when the letter held
  // modules, the info bar names the step that removed them.
  void DeleteAllBeforePopulating();
  // The command handler's share of the population commands (2008, 2010,
  // 2011, 2012, 2013, 25901, 25797, the populate-all variants above): 1
  // for other ids. While busy every command
  // of the tool is refused (0, nothing done).
  LRESULT OnPopulationCommand(UINT id);
  // Removes the modules of every letter of m_Letters, as one undo step "Delete All
  // Modules In All Letters".
  void DeleteAllModulesInAllLetters();
  // Dispatches up to ten pending messages; true when a cancel was asked.
  virtual bool PollCancel();
  bool IsBusy() const { return m_BusyCount > 0; }
  void RefreshLetterStats();
  // No redraw while busy.
  void RedrawUnlessBusy();
  FPOINT LetterToLayout(const FPOINT& point) const;
  // "[date] Memory used: %.2f MB: label" to "memory-pf.log" while
  // "Globals.LogPFMemoryUsage" is on (the resident set).
  static void LogMemoryUsage(const char* label);
  // Steps of later parts that the population calls; each does nothing
  // (true where it answers) until its part exists.
  // ---- The luminance set-up around a population
  // (FreeHandDraw_luminance.cpp). True when the bar's can depth lies
  // within 0.01 mm of the module's range in the PT ratio table, the module
  // is a side-light module, it has no PT entry, or the table's file is
  // missing (said once per session on the info bar); else the range
  // message is shown and the population is refused.
  virtual bool CheckModuleSpecs();
  // Before a letter population: clears m_EssentialsLog; with user and a
  // target luminance, sets it, takes run gap, clearance and run count
  // from the PT ratio (CalcSettingsFromPT), sets the spacing to the
  // module's maximum centre-to-centre distance, empties ParallelLines,
  // takes the bar's edit boxes (ApplyBarValues) and rebuilds the guide
  // paths for the run count.
  virtual void OnPopLetterSymm(bool user);
  // Run gap, actual run gap, run count and can depth, then clearance and
  // spacing take their edit boxes' values; the letter keeps the depth.
  void ApplyBarValues();
  // After a round or symmetrical population: the letter's luminance
  // (0 and the "Candelas / sq meter" item disabled and blank for a
  // side-light module); with a luminance, a target and a face chosen the
  // target search runs; the layout's statistics texts are refreshed.
  virtual void UpdateLetterLuminance();
  // ---- The target luminance search (FreeHandDraw_autofind.cpp).
  // Searches spacing, run gap, clearance and run count so that the
  // letter's luminance comes near the bar's target; every trial
  // repopulates the letter (NoRedraw set meanwhile). 1 when skipped
  // because a search already ran since the last populate command.
  virtual int AutoFindCMD2();
  // The bar's "Find Target" (6274): the search anew, then the letters
  // regenerated.
  void FindTargetCmd();
  // With "Globals.UseLEDCaching" on and the letter without modules, the
  // cached population of its outline (one undo step); true when applied.
  bool ApplyCachedLetter();
  // Populates the letter again with its last strategy (round or
  // symmetrical), without the set-up of the letter commands.
  virtual void RepopulateLetter();
  // The strategy of the letter's last population: 2 round, 1
  // symmetrical.
  int m_LastStrategy = 2;
  BYTE m_NoRedraw = 0;
  // Trials of the last target search (for the benchmark's figures).
  int m_AutoFindTrials = 0;
  // While set (a trial of the target search), PollCancel answers false
  // and a cancel asked meanwhile waits in m_CancelDuringTrial, so the
  // trial's population ends complete.
  BYTE m_DeferCancel = 0;
  BYTE m_CancelDuringTrial = 0;
  // The button-down step that OnLButtonDown runs inside its exception
  // guard.
  virtual LRESULT LButtonDownStep(WPARAM wParam, LPARAM lParam);
  // Fills the strokes too thin for the guide paths with one run each
  // (ledtools/freehand/thin/FreeHandDraw_thin.cpp).
  virtual void FindThinStrokes(bool autoJoin, bool joinFlag = false);
  virtual void ApplyFiltering(float f1, float f2, bool option) {
    (void)f1;
    (void)f2;
    (void)option;
  }
  // Flags the guide nodes that stand inside a placed module.
  virtual void MarkCoveredGuideNodes();
  // The grid strategy (FreeHandDraw_grid.cpp): one module on every grid
  // point, the points chained into runs row by row; a row's run breaks
  // where two points lie more than twice the module's largest spacing
  // apart. The arguments are those of the round strategy and are not
  // used. One undo step "Populate Letter Grid", also for no grid points.
  virtual void PopulateLetter_Grid(const MagNode& start, int mode, DWORD flags);

  // ---- Members of this block.
  float m_WireReachFactor = 1.5f;
  BYTE m_PreviewWireFails = 0;
  CLEDModule* m_pWirePreviewModule = nullptr;
  DWORD m_WireTestTicks = 0;
  std::vector<FPOINT> m_CenterPoints;
  // The spacing factor the run laid from m_CenterPoints takes instead of
  // the bar's: a closed ring's, whose modules stand evenly all round it;
  // 0 for none.
  float m_RingSpacingFactor = 0;
  std::vector<FPOINT> m_ThinStrokePoints;
  MagNode m_CurrentNode;
  BYTE m_CurrentNodeValid = 0;
  BYTE m_PreviewConnectedToSelected = 0;
  BYTE m_ClickAddArmed = 0;
  FPOINT m_BoxStart{0, 0};
  int m_CurrentStroke = 0;
  float m_StepLength = 0;
  int m_GuideSmoothings = 0;
  int m_BusyCount = 0;
  BYTE m_CancelRequested = 0;
  BYTE m_PopulatingAll = 0;
  int m_AutoFindCount = 0;
  CBottomProgress* m_pBusyProgress = nullptr;  // the busy scope's meter

  // ==== Runs within the wire limits: run creation and run-end clearance
  // (FreeHandDraw_poprun.cpp), modules along a stroke and the path helpers
  // (FreeHandDraw_stroke.cpp), joining runs and inserting modules
  // (FreeHandDraw_joins.cpp), the run structure commands
  // (FreeHandDraw_runcmds.cpp) and the letter-wide operations
  // (FreeHandDraw_letter.cpp).
 public:
  // Run structure commands of the tool.
  static constexpr UINT kCmdMoveOpening = 26116;          // M
  static constexpr UINT kCmdReconnectRuns = 26164;        // Shift+R
  static constexpr UINT kCmdBreakAllUnreachable = 26171;
  static constexpr UINT kCmdPopHorzStrokes = 26012;
  static constexpr UINT kCmdPopVertStrokes = 26013;
  static constexpr UINT kCmdEnsureReachability = 26064;  // Alt+Shift+R
  // The modules of a letter's runs get this run flag once Reconnect Runs
  // took their run.
  static constexpr DWORD kRunReconnected = LR_FREEHAND_TAKEN;

  // ---- Run creation (FreeHandDraw_poprun.cpp). Lengths in layout units,
  // densities in modules per foot.
  // Fills the run with copies of m_Module at the density, spread over its
  // whole path: n is the smallest count with n x 0.9 spacing + length >=
  // the path's length; then CreatePopRun.
  void CenterPopRun(CLEDRun* run, float targetMPF, const char* label);
  // Makes n copies of the module, spreads them, and while fewer than 80 %
  // of the pairs (a running total over the passes) are wired within the
  // limit trims blocked run ends (seven times at most), then restores the
  // path and adds one module per pass. A pass that cannot improve (fewer
  // than two modules, nothing trimmed and nothing reachable after the
  // trims) ends the loop. The modules go to the run; answers its module
  // count, 0 when no module was asked for.
  int CreatePopRun(CLEDRun* run, const CLEDModule& module, int count, float length, float spacing);
  // Places the modules evenly along the run's path: the first module's
  // centre half a length from the start, the last's half a length before
  // the end; a single module centred.
  void DistributeModules(const std::vector<CLEDModule*>& modules, float length, CLEDRun* run);
  // Whether the end module of the run (tail with tail set) has a module of
  // another run of the set beyond that end (strictly inside the 176/184
  // degree arc) whose wire points lie closer than the clearance to its
  // own.
  bool IsModuleTooClose(const CLEDModule* module, const CLEDRun* run, const CLEDRuns* runs,
                        float clearance, bool tail);
  // Trims the head, then the tail, by a tenth of the clearance while its
  // end module is too close, re-populating after each trim; maxAdjust 0
  // is no limit. Answers the adjustments made.
  int AdjustRunIfTooClose(CLEDRun* run, const CLEDRuns* runs, float targetMPF, float clearance,
                          int maxAdjust);
  // Whether the path ahead of the run's end (tail with tail set) is
  // blocked: the nearest radar source node within 10 degrees of the end's
  // outward direction is nearer than the limit, or the segment to it
  // crosses another run's path. An extended end is never blocked.
  bool IsRunEndBlocked(const CLEDRun* run, const std::vector<CLEDModule*>& modules, double limit,
                       bool tail);
  // The run's path trimmed at its start (or end) by the length, its point
  // flags kept in step.
  static void TrimRunStart(CLEDRun* run, float length);
  static void TrimRunEnd(CLEDRun* run, float length);

  // ---- Modules along a stroke and the path helpers
  // (FreeHandDraw_stroke.cpp). Strokes are the strokeOrd of guide nodes.
  // Fills the stroke (0: the stroke under m_CurrentNode) with runs: the
  // points thinned by the placed modules, cut where two points lie more
  // than two node steps apart, each piece a run, small runs spread over
  // their piece, close run ends joined. With withUndo one step "Populate
  // Stroke". Answers the points used.
  int AddModulesAlongStroke(bool withUndo, bool filterNearModules, int stroke,
                            std::vector<CLEDModule*>* nearModules, DWORD runFlags, int groupNumber,
                            DWORD placementFlags);
  // The pieces of the points cut where the squared distance between two
  // consecutive points exceeds maxGap2; the point before a cut and the
  // last point are left out, as the stroke filling walks them.
  static std::vector<std::vector<FPOINT>> SplitAtGaps(const std::vector<FPOINT>& points,
                                                      double maxGap2);
  // The stroke around m_CurrentNode, bounded by turns above 50 degrees,
  // path ends and other segments: its node positions into points, the
  // indexes of its first and last node into outFirst and outLast. Answers
  // m_CurrentStroke.
  int FindStroke(int* outFirst, int* outLast, std::vector<FPOINT>* points);
  // The turn at node index of the guide path first..last taken as a loop;
  // 0 outside.
  double TurnAngleAt(int first, int last, int index) const;
  // A new run of the letter along m_CenterPoints (the current run); its
  // modules take the group number (SOrdinal), the stroke (inline_ordinal)
  // and the run flags. Answers the run.
  CLEDRun* CreateRunForStroke(float gapFactor, int stroke, DWORD runFlags, bool fromCommand,
                              int groupNumber, const std::vector<FPOINT>* points,
                              DWORD placementFlags, bool filterFirst);
  // Spreads a run of one, two or three modules over the points when its
  // ends meet the first modules of other runs.
  void RespaceSmallRun(CLEDRun* run, const std::vector<FPOINT>& points);
  // First modules of the letter's other runs that a wire from the module
  // reaches at the factor.
  int CountNearRunStarts(CLEDModule* module, float factor);
  bool HasNearRunStart(CLEDModule* module, bool onlyStarts);
  // Removes the points inside a placed module's body scaled by the
  // factors along and across (the fast form with
  // "Globals.PFOpt_FastFilterByModules", thin/FreeHandDraw_thin.cpp);
  // answers how many went.
  int FilterByModules(std::vector<FPOINT>& points, float lengthFactor, float widthFactor);
  // The path's length, segments longer than maxSegment (not 0) left out.
  static float PathLength(const std::vector<FPOINT>& points, float maxSegment);
  // The midpoint of the segment where the running length first exceeds
  // the length; the first point when it never does (nothing: (0, 0)).
  static FPOINT PointAtLength(const std::vector<FPOINT>& points, float length);
  // Cut the length off the start (answers the points erased) or the end
  // (answers the points erased); at least two points stay.
  static int TrimPathStart(std::vector<FPOINT>& points, float length);
  static int TrimPathEnd(std::vector<FPOINT>& points, float length);
  // The same trims, then the points near the ends of the letter's modules
  // at the start (or end) are cut off.
  void TrimStartNearModules(std::vector<FPOINT>& points, float length, float factor);
  void TrimEndNearModules(std::vector<FPOINT>& points, float length, float factor);
  // Removes the points near the wire ends of the letter's modules (of the
  // stroke when not 0); answers the points removed.
  int FilterPointsNearModules(std::vector<FPOINT>& points, int stroke, float factor,
                              std::vector<CLEDModule*>* nearModules);
  // A module's wire entry or exit point lies closer than factor x the
  // largest spacing of m_Module; the near modules are appended.
  bool IsNearModuleEnds(const FPOINT& point, const std::vector<CLEDModule*>& modules,
                        float factor, std::vector<CLEDModule*>* nearModules);

  // ---- Joining runs and inserting modules (FreeHandDraw_joins.cpp).
  // Connects the run of fromModule to the run of toModule (a module inside
  // its run splits it first, away from fromModule). With withUndo one step
  // "Connect Runs". Nothing is joined when either module carries
  // LED_MOD_DONT_JOIN (a serif run). Answers the joined run or null.
  CLEDRun* AutoJoinRuns(CLEDModule* fromModule, CLEDModule* toModule, bool withUndo, bool respace);
  // A copy of m_Module goes into module's run before nextModule, turned
  // to suit the module before it; one step "Insert Module".
  void InsertModuleBetween(CLEDModule* module, CLEDModule* nextModule);
  void OrientToPreviousOf(CLEDModule* module);
  CLEDModule* FindJoinCandidate(CLEDRun* run, CLEDModule* module, float maxDistance,
                                bool nearestAny);
  CLEDModule* NearestModuleInOtherRun(CLEDRun* run, CLEDModule* module, float maxDistance,
                                      bool skipDontJoin);
  CLEDModule* LastModuleInReach(CLEDRun* run, CLEDModule* module, float maxDistance,
                                bool skipDontJoin);
  CLEDModule* FirstModuleInReach(CLEDRun* run, CLEDModule* module, float maxDistance,
                                 bool skipDontJoin);
  // The last (or first) module of another run than run within the distance
  // of the module, passing over LED_MOD_DONT_JOIN modules when asked.
  CLEDModule* RunEndInReach(CLEDRun* run, CLEDModule* module, float maxDistance,
                            bool skipDontJoin, bool last);
  // The forward angle, a half turn more for a run's first module; 0
  // without a module or run.
  static double OutwardAngle(const CLEDModule* module);
  // Joins run ends of the stroke within 1.3 largest spacings whose outward
  // directions differ by more than 45 degrees.
  void JoinCloseRunEnds(int stroke);
  // Joins the runs of the two modules (from ends its run, to starts the
  // other); null for modules of one run ("You cannot connect the two ends
  // of the same run." with warn).
  CLEDRun* JoinRuns(CLEDModule* from, CLEDModule* to, bool warn);
  // The module starts a new run; the runs are renumbered. With record one
  // step "Break Run".
  void BreakRunAt(CLEDModule* module, bool record);

  // ---- Run structure (FreeHandDraw_runcmds.cpp).
  // A closed run (its ends nearer than close, 0: two largest spacings)
  // starts at the module. Answers the module's run or null.
  CLEDRun* MoveOpening(CLEDModule* module, float close, bool withUndo);
  // Chains the letter's runs into one from the cursor, nearest first.
  void ReconnectRuns();
  // Breaks every run where no wire reaches from a module to the next;
  // without force only with "Globals.PFOpt_BreakUnreachables" on. With
  // record one group "Break All Unreachable" of steps "Break Run"; a
  // strategy whose own step records the letter passes no record.
  virtual void BreakAllUnreachable(bool force, bool record = true);
  // The command handler's share of 26116, 26164, 26171, 26012, 26013 and
  // 26064: 1 for other ids; refused while busy.
  LRESULT OnRunStructureCommand(UINT id);
  // The module of the letter's runs nearest to the point within the
  // radius, passing over runs with the flag; null when none.
  CLEDModule* FindNearestModule(const FPOINT& point, float radius, DWORD skipRunFlag);

  // ---- Letter-wide operations (FreeHandDraw_letter.cpp).
  // Removes every module and run of the letter (question and undo step
  // "Clear Modules" as asked); false when the question was refused.
  bool DeleteAllModules(bool ask, bool withUndo, const char* question);
  void ResetSelection();
  // Modules inserted until every section of every run can be wired; one
  // step "Ensure Reachability".
  void EnsureReachability(bool withUndo);
  void EnsureRunReachable(CLEDRun* run);
  // A module inserted into the middle of the largest gap of the selection;
  // false when none could go in (also when it would overlap a neighbour).
  bool InsertModuleIntoSelection();
  void PopulateAngleBands(double angle1, double angle2, double toleranceDegrees);
  int CollectNodesInBand(std::vector<FPOINT>& points, int& stroke, int& index, double angle,
                         double tolerance);
  int CollectNodeGroup(std::vector<FPOINT>& points, DWORD& flags, int& stroke, int& index,
                       double maxTurn, bool& special, int group);
  void PopulateFromNode(const MagNode& node);
  void HideProgress();
  // What the Escape key check of EnsureReachability asks; overridden by
  // tests.
  virtual bool EscapePressed();
  // The answer of the "Change Module" question: kChangeModuleChange,
  // kChangeModuleClear or IDCANCEL.
  virtual int AskChangeModule();
  // Sets or clears the covered mark of every node of the list.
  void MarkCoveredNodes(CMagNodeArray& nodes);
  // The guide-node group of each node, kept by CollectNodeGroup.
  std::vector<int> m_NodeGroups;

  // ==== Runs through points, the symmetrical and serif population
  // (FreeHandDraw_frompoints.cpp, FreeHandDraw_symmetrical.cpp,
  // FreeHandDraw_serifs.cpp; the stroke record in PopStroke.h).
 public:
  // Bits of the option word of AddModulesFromPoints.
  static constexpr DWORD kPtsCentredStart = 0x800;   // start half a length less half a width in
  static constexpr DWORD kPtsFitEnds = 0x1000;       // fit the run's ends to existing modules
  static constexpr DWORD kPtsRotatable = 0x2000;     // CreateModuleRun_Rotatable
  static constexpr DWORD kPtsCentredModules = 0x4000;  // the modules get LED_MOD_CENTERED
  static constexpr DWORD kPtsRecordUndo = 0x8000;
  static constexpr DWORD kPtsNoEndModules = 0x10000;  // with kPtsFitEnds: no end modules
  static constexpr DWORD kPtsAsTheyAre = 0x20000;     // no resampling
  static constexpr DWORD kPtsNoReachStep = 0x40000;   // no final selection and reach step
  static constexpr DWORD kPtsOpenPath = 0x80000;      // an open vector path, no modules
  // Path point flag of a corner of the rotatable placement.
  static constexpr DWORD kPathCorner = 0x4000;
  // Run flag of a run laid in fewest-modules mode.
  static constexpr DWORD kRunFewestModules = 0x20000;
  // The serif mark of the guide nodes of a serif centre path.
  static constexpr DWORD kNodeSerif = NF_KEEP;
  // "Populate Single Horziontal Serif" (Shift+B).
  static constexpr UINT kCmdAddSerifRun = 26080;

  // ---- Runs from points (FreeHandDraw_frompoints.cpp).
  // m_CenterPoints become the path of m_pCurRun (owned by the letter) and
  // modules are laid along it as the option word says (kPts* bits). With
  // startGroup and kPtsRecordUndo one undo group "Add Modules". Answers the
  // run, null when refused (and for the open path). extra may be null.
  CLEDRun* AddModulesFromPoints(bool startGroup, int runValue, float minDistance,
                                DWORD moduleFlags, DWORD options,
                                const std::vector<FPOINT>* extra);
  // Walks the run's path placing copies of the template one spacing apart,
  // each moved back (0.6 % of the spacing a try) while the wire from the
  // previous module is too short and on while it is slack; corners (turns
  // above 45 degrees) get no module; with minDistance a candidate
  // overlapping another module is skipped. fillEnd adds a module at the
  // path's end when it fits. Answers the modules added (0 for a path of
  // three points or fewer).
  int CreateModuleRun_Rotatable(CLEDRun* run, CGraphic* letter, const CLEDModule& templ,
                                float minDistance, bool fillEnd, bool recordUndo);
  // Replaces the points by flattened Bezier curves fitted to them (more
  // than 4 points); tolerance 0 is three module widths. Answers the count.
  int FitBezierToPoints(std::vector<FPOINT>& points, float tolerance);
  // Cut the list where a copy of the module walked along it can no longer
  // be reached from it (start: from the third point on; end: backwards).
  void TrimStartToModule(std::vector<FPOINT>& points, const CLEDModule& module, float reach);
  void TrimEndToModule(std::vector<FPOINT>& points, const CLEDModule& module, float reach);
  // Whether two neighbours of the list cannot be joined by a wire, turned
  // or not ("unreachable.log" in the diagnostic mode).
  bool HasUnreachableLink(const std::vector<CLEDModule*>& modules);
  // The last four modules of the run alternate their flip; their last
  // rotation and average gap go out.
  bool IsAlternating(const CLEDRun* run, double& lastRotation, float& avgGap) const;
  // Alternates the rotations of the run's modules from the index on; the
  // rotation commands bring it, until then it changes nothing.
  // (modcmds/FreeHandDraw_linefill.cpp: the run's modules from the index,
  // without undo.)
  virtual void AltRotations(CLEDRun* run, int from);
  // After an editor undo or redo: no stale pointer into the letter's runs,
  // the selection rebuilt, a run selected, the runs renumbered.
  void OnUndoRedo();
  // A new run of the letter through m_CenterPoints (AddModulesFromPoints
  // with kPtsFitEnds added); the module flags are set on its modules.
  CLEDRun* CreateRunFromCenterPoints(DWORD options, DWORD moduleFlags);

  // ---- The symmetrical strategy (FreeHandDraw_symmetrical.cpp).
  // The letter cut into strokes at bends above bendAngle, the strokes laid
  // one run each (largest first, or bottom up / left to right in the
  // parallel modes), serifs first with kPopSerifs; then runs joined along
  // each inline path, filtered, made reachable. One undo step "Populate
  // Letter Symmetrical".
  virtual void PopulateLetter_Symmetrical(double bendAngle, DWORD flags, DWORD alongOption,
                                          bool warnNoRuns);
  // One stroke of the symmetrical strategy (index its place in the order):
  // a straight run through its points for serif strokes and parallel rows,
  // else modules along the stroke.
  virtual void PopulateSymmetricalStroke(const PopStroke& stroke, int index, DWORD flags,
                                         DWORD alongOption);
  // Each group of centre nodes (NF_CENTER, a group ending before the next
  // NF_CENTER_START) extended toward the stroke ends; the list's centre
  // nodes are replaced by the extended ones.
  void ExtendCenterNodes2(CMagNodeArray& list);
  // The next group of centre nodes from position on into out; answers its
  // size.
  static int ExtractCenterNodes(CMagNodeArray& out, const CMagNodeArray& source, int& position);
  // FixRunFlips on every run; answers the run count.
  int FixFlippedModules(CLEDRuns* runs);
  // Turns each module of the run against the one before it as that one
  // stands after its own turn (AutoFlipModule); the first is never turned
  // (nextgen/FreeHandDraw_sweep.cpp).
  virtual void FixRunFlips(CLEDRun* run);
  // The part of a strategy a Cancel may end: the letter goes back to the
  // state the action recorded, in place, and the action is dropped.
  void RollBackLetter(std::unique_ptr<CReplaceModulesActionPF_DiskBased>& action);

  // ---- Serifs (FreeHandDraw_serifs.cpp). Nodes are those of
  // m_Radar.m_WorkNodes, the letter's outline.
  // The serif at the start point: the outline edge there traced sideways
  // (horizontal within 30 degrees, vertical within 20), its thickness
  // measured against the facing edge, the trace moved in by half of it.
  // With createRun a run through its centre (answers 1), else the path
  // goes to m_SerifPaths.
  int PopulateSerif(const FPOINT& start, bool longRun, bool quiet, float heightFactor,
                    double maxTurn, bool checkInside, bool createRun);
  // Every top and bottom line of a clockwise loop searched for a serif;
  // answers the runs made.
  int PopulateSerifs(bool longRun, bool createRuns);
  void AddSerifPath(CMagNodeArray& path, double tolerance);
  void TraceOutline(CMagNodeArray& path, float dx, float dy, const MagNode& start,
                    double maxTurn);
  bool FindFacingNode(const MagNode& node, MagNode& facing);
  // The hits of a ray from the origin: of the count (1000) nodes nearest
  // to it, those within the tolerance (30 degrees) of the ray whose normal
  // points back within it; nearest first.
  static CMagNodeArray RayCastNodes(const CMagNodeArray& nodes, const FPOINT& origin,
                                    double direction, double tolerance = 0.5235987756666667,
                                    std::size_t count = 1000);
  MagNode NearestOutlineNode(const FPOINT& point) const;
  // The smallest thickness found at every tenth node (10,000,000 when
  // none faces), and the facing node.
  double MinThickness(const CMagNodeArray& path, MagNode* facing, bool* found);
  static double NodePathLength(const CMagNodeArray& path);
  // The command Shift+B at the cursor.
  void AddSerifRunCmd();

  // ---- Members of this block.
  std::vector<CMagNodeArray> m_SerifPaths;
  FPOINT m_PressPoint{0, 0};
  CLEDModule m_ModuleTemplate;
  BYTE m_DrawDragStarted = 0;
  double m_StartHeading = 0;
  int m_LastFitIndex = 0;

  // ==== The tool by hand: the stroke measured at a point, the three mouse
  // handlers, the parallel guide lines and knife lines under the mouse,
  // and the tool's drawing (led/freehand/tool/). m_Module is the preview
  // module (the module the tool would place next), m_pCurModule the
  // selected module, m_pCurRun the run clicks add to, m_Selection the
  // multi-selection and m_ModuleClipboard the free copies a Ctrl drag
  // makes of it.
 public:
  // Key flags of the mouse messages.
  static constexpr WPARAM kKeyLeftButton = 0x1;
  static constexpr WPARAM kKeyShift = 0x4;
  static constexpr WPARAM kKeyCtrl = 0x8;
  // HitTestModule's codes for a press on a module's back and front end.
  static constexpr int kHitBackEnd = -10;
  static constexpr int kHitFrontEnd = -11;
  static constexpr int kHitNone = -1;
  // The x of a preview module that has no position.
  static constexpr float kNoPosition = 10000000.0f;
  // The share of a module's largest centre-to-centre distance at which a
  // module that gives no smallest distance is laid at the closest, and
  // below which no laid module's wire reach falls.
  static constexpr float kMinSpacingFactor = 0.6f;
  // Texts of the hand work.
  static constexpr unsigned kStrMoveKnifeLine = 50097;
  static constexpr unsigned kStrMeasureLabel = 50252;  // "%s\r\nPress A to End"
  static constexpr unsigned kStrMeasureClickDrag = 50253;
  static constexpr unsigned kHintCreateEditLED = 7987;

  // ---- Stroke measurement (tool/FreeHandDraw_measure.cpp).
  // Measures the stroke at m_CursorPoint among the radar's outline nodes:
  // its two edges, width, centre, the direction along it and the point
  // where the preview stands (m_SnapPoint). heading chooses m_StrokeAngle
  // from the modules beside the hit edge; retry searches again one module
  // width in from the nearest outline node when no opposite edge faces the
  // point (giveUp fails instead); corrected receives the moved point.
  // opposite is in radians, facing in degrees. True when both edges were
  // found.
  bool FindCenterPathPoint(bool heading, FPOINT* corrected, bool retry, int nodeCount, bool giveUp,
                           double opposite, double facing);
  // Each inner point moves to its foot on the line through the midpoints
  // of its two segments, in order; fewer than 3 points stay.
  static void SmoothPointsByMidpoints(std::vector<FPOINT>& points);

  // ---- Pressing the button (tool/FreeHandDraw_press.cpp).
  // The module under the layout point (sets m_HitCode, the modules before
  // and after a hit edge and the green module).
  CLEDModule* HitTestModule(CGraphic* letter, const FPOINT& point, WPARAM flags);
  void BeginModuleDrag(const FPOINT& localPoint);
  void SelectModuleRange(CLEDModule* module);
  void SelectModule(CLEDModule* module);
  bool IsInSelection(const CLEDModule* module) const;
  void DeselectAllLEDGraphics();
  // The hover and range pointers dropped (their modules may be gone).
  void ForgetHoverModules();
  // Selected modules, or modules copied for pasting.
  bool HasSelection() const { return !m_Selection.empty() || !m_ModuleClipboard.empty(); }
  // The preview module stands somewhere.
  bool HasPreviewPosition() const { return m_Module.x != kNoPosition; }
  // The point lies within the rotated bounds of the selected supply.
  bool IsPointOnSelectedPS(const FPOINT& point);
  // The tool's rows, guide line and parallel flag into the letter's runs,
  // the bar's clearance, run gap, runs and can depth into the letter
  // (when the tool ends and before a press moves to another letter).
  void StoreChannelSettings();
  // The LED graphics of the layout into m_LEDGraphics.
  void CollectLEDGraphics();
  // Screen pixels in layout units at the editor's zoom (the pixels as they
  // are without an editor).
  float PixelsToLayout(float pixels) const;
  // Layout and letter-local points.
  FPOINT LayoutToLetter(const FPOINT& point) const;
  float LetterScale() const;

  // ---- Moving the mouse (tool/FreeHandDraw_move.cpp).
  virtual LRESULT MouseMoveStep(WPARAM flags, LPARAM lParam);
  void DragModules(WPARAM flags, const FPOINT& point);
  bool SnapToGuideNode(const FPOINT& point, bool drawing, bool dragging);
  bool IsFreePlacementKey(WPARAM flags) const;
  bool IsAutoPlacementKey(WPARAM flags) const { return !IsFreePlacementKey(flags); }
  bool IsAltOnly(WPARAM flags) const;
  CLEDRun* FindNearestRun(float x, float y, float maxDistance) const;
  void UpdatePSBox(float x, float y);
  bool SelectInPSBox(WPARAM flags);
  void RedrawPreview();
  // Up to count guide nodes nearest to the point (of the stroke when
  // stroke is not 0, not of notStroke when that is not 0).
  CMagNodeArray NearestGuideNodes(const FPOINT& point, int count, int stroke, int notStroke) const;
  // Places the preview module at the layout point with the heading.
  void PlacePreview(const FPOINT& point, double heading);
  // Alt held: the key state of the platform; tests override it.
  virtual bool IsAltDown() const;

  // ---- Releasing the button (tool/FreeHandDraw_release.cpp).
  virtual LRESULT ButtonUpStep(WPARAM flags, LPARAM lParam);
  void AddDragRun();
  CLEDRun* AddModuleAtPoint(const CLEDModule& module, float x, float y, CLEDRun* run, bool orient,
                            bool forceRun, bool log, CLEDModule** outModule);
  static void OrderPointsByNearest(std::vector<FPOINT>& points);
  void CommitSelectionCopy();
  // The undo step of one moved or turned module, from its old record.
  void RecordModuleChange(CLEDModule* module, const CLEDModule& before);

  // ---- Parallel guide lines and knife lines (tool/FreeHandDraw_parallel.cpp).
  bool ClickParallelLines(bool shift, bool ctrl);
  bool PickParallelLine(const FPOINT& point, bool toggle, bool selectIfUnselected,
                        bool clearOthers);
  void MoveParallelLines(float dx, float dy, bool ctrl);
  void ClipToParallelFrame(LINESEG& line) const;
  int CountSelectedParallelLines() const;
  void DeselectParallelLines();
  bool IsParallelSelected(int index) const;
  void SetParallelSelected(int index, bool on);
  // The letter's knife lines (null when it has none).
  std::vector<KNIFELINE>* KnifeLinesOfLetter() const;
  // The knife lines written back: their lengths, the density regions and
  // a redraw.
  void RebuildKnifeLines();
  // Grabs the knife-line end within 5 pixels of the point; true when one
  // was grabbed.
  bool GrabKnifeLineEnd(const FPOINT& point);
  // Puts the two outline points across the stroke at (x, y) into a and b;
  // true when both faced the point.
  bool FindStrokeNodes(FPOINT& a, FPOINT& b, float x, float y, double factor);
  // The grabbed knife line's move recorded as one step "Move Knife Line".
  void RecordKnifeLineMove();
  class CMoveKnifeLineAction;

  // ---- The drawing (tool/FreeHandDraw_handles.cpp).
  // The guide nodes, parallel lines and grid points.
  virtual void DrawGuideMarks();
  // The glows of the letter's modules on its face, over the screen.
  void DrawLightPreview();
  // The developer's marker file of the grid marks is looked for once, at
  // the tool's start, and only in the developer mode.
  void ReadDeveloperMarker();
  void DrawStrokeCircle();
  void DrawPreviewModule(CLEDModule& module, COLORREF colour);
  void DrawRegionDensities(CRealWnd& view, double target, double tolerance, float width);
  // A region's outline colour: blue below target - tolerance, red above
  // target + tolerance, green between (the limits included).
  static COLORREF RegionColour(double density, double target, double tolerance);
  void DrawMeasureLabel();
  // The statistics text of the letter (empty for a letter of no area).
  std::string MakeStatisticsText();
  // The letter's luminance, computed again only when its module layout
  // changed (the autosave signature).
  double LetterLuminance();
  // "Globals." settings of the hand tool; on when not 0.
  static bool IsSettingOn(const char* key, const char* fallback);

  // ---- Members: the measurement.
  FPOINT m_RadarOrigin{0, 0};
  CMagNodeArray m_StrokeHits;
  CMagNodeArray m_StrokeEdgeHits;
  FPOINT m_StrokeCenter{0, 0};
  LINESEG m_StrokeCrossLine;
  FPOINT m_StrokeAxisA{0, 0};
  FPOINT m_StrokeAxisB{0, 0};
  FPOINT m_PreviewAxisA{0, 0};
  FPOINT m_PreviewAxisB{0, 0};
  double m_StrokeAngle = 0;
  BYTE m_PreviewOnNode = 0;
  FPOINT m_SnapPoint{0, 0};
  std::vector<FPOINT> m_CenterTrail;
  std::deque<FPOINT> m_SnapTrail;
  CMagNodeArray m_DiagRadarHits;
  FPOINT m_DiagRadarOrigin{0, 0};
  BYTE m_ShowCenters = 0;        // IDM_RUDEVUVED_SHOW_CENTERS
  BYTE m_ShowDragPts = 0;        // IDPB_RUDEVUVED_SHOW_DRAG_PTS
  BYTE m_ShowInfo = 0;           // IDPB_RUDEVUVED_SHOW_INFO
  BYTE m_ShowRadars = 0;         // IDM_RUDEVUVED_SHOW_RADARS
  BYTE m_ShowClosestRadars = 0;  // IDM_RUDEVUVED_SHOW_CLOSEST_RADARS
  CLEDModule* m_pModuleBeforeHit = nullptr;
  CLEDModule* m_pModuleAfterHit = nullptr;
  // ---- Members: the mouse.
  DWORD m_LastMouseTick = 0;
  BYTE m_DraggingSelection = 0;
  BYTE m_ShiftAtPress = 0;
  FPOINT m_DragOrigin{0, 0};
  FPOINT m_GrabOffset{0, 0};
  FPOINT m_CursorCopy{0, 0};
  int m_MoveCount = 0;
  double m_AppliedHeading = 0;
  double m_PressHeading = 0;
  std::vector<CLEDModule*> m_RangePreview;
  std::vector<FPOINT> m_DragStartPositions;
  CLEDModule m_DragStartModule;
  int m_HitCode = kHitNone;
  CLEDModule* m_pGreenModule = nullptr;
  CLEDModule* m_pHoverModule = nullptr;
  CLEDModule* m_pRangeTarget = nullptr;
  CLEDModule* m_pRangeAnchor = nullptr;
  std::vector<FPOINT> m_MouseTrail;
  CMagNodeArray m_NodeTrail;
  std::vector<CLEDModule> m_RotationCopies;
  CLEDModule m_RotationStartModule;
  CLEDModule* m_pRotationPivot = nullptr;
  BYTE m_Rotating = 0;
  int m_RotationHitCode = kHitNone;
  CGraphic* m_pPSDragGraphic = nullptr;
  POINT m_PSDragPixel{0, 0};
  BYTE m_DraggingPS = 0;
  BYTE m_PSBoxSelecting = 0;
  BYTE m_PSBoxWithCtrl = 0;
  FPOINT m_PSBoxStart{0, 0};
  FRECT m_PSBox;
  CGraphics m_PSGraphics;
  BYTE m_BoxSelecting = 0;
  FRECT m_SelectionBox;
  BYTE m_CopyPending = 0;
  FPOINT m_CopyOffset{0, 0};
  int m_MeasureState = 0;
  FPOINT m_MeasureStart{0, 0};
  FPOINT m_MeasureEnd{0, 0};
  int m_SnapFlags = 0;
  int m_GrabbedKnifeLine = -1;
  int m_KnifeLineGrab = 0;
  KNIFELINE m_GrabbedKnifeOld;
  BYTE m_SwallowRelease = 0;
  WPARAM m_LastMoveFlags = 0;
  POINT m_LastMovePixel{-1, -1};
  BYTE m_FarFromMeasure = 0;
  // ---- Members: the parallel lines.
  LINESEG m_GrabbedParallelLine;
  int m_GrabbedParallelIndex = -1;
  FPOINT m_ParallelGrabPoint{0, 0};
  BYTE m_ParallelGrabPending = 0;
  BYTE m_ShiftingParallel = 0;
  double m_ParallelOffsetX = 0;
  std::vector<BYTE> m_ParallelSelected;
  // ---- Members: the drawing.
  BYTE m_DeveloperMarker = 0;  // the developer's marker file at the tool's start
  std::string m_StatisticsText;
  std::uint64_t m_LuminanceSignature = 0;
  const CGraphic* m_pLuminanceLetter = nullptr;
  double m_Luminance = 0;
  int m_DrawCount = 0;
  // The step of a drag that reversed its run at the press: the letter's
  // runs before the press, committed at the release.
  std::unique_ptr<CReplaceModulesActionPF_DiskBased> m_pDragAction;
  BYTE m_DragReversed = 0;

  // ==== Editing the placed modules (led/freehand/edit/): inserting,
  // deleting and breaking (FreeHandDraw_insert.cpp, FreeHandDraw_delete.cpp),
  // density and spacing of the selection (FreeHandDraw_spacing.cpp), nudging,
  // centring and guide-path extension (FreeHandDraw_nudge.cpp), runs on power
  // supplies and overlap filtering (FreeHandDraw_supplies.cpp) and their
  // commands (FreeHandDraw_editcmds.cpp). Each is one named undo step.
 public:
  // The 45 degree rotation value of alternating modules.
  static constexpr double kRot45 = 0.7853981635;
  // The value CalcBezierPathFromModules writes when the rotations differ.
  static constexpr double kMixedRotations = 10000000.0;
  // Undo codes that mark the start and the end of a one-click run.
  static constexpr std::intptr_t kOneClickRunStart = 500;
  static constexpr std::intptr_t kOneClickRunEnd = 501;
  static constexpr unsigned kStrNeedParallelMode = 16063;
  static constexpr unsigned kStrCursorInsideLetter = 16062;
  static constexpr unsigned kStrRemoveAllModulesAsk = 16064;
  static constexpr unsigned kStrNoValidPowerSupply = 16065;
  static constexpr unsigned kStrFiltering = 50179;
  static constexpr const char* kNotInAnyRun = "Internal error: module in selection not in any run";

  // ---- Inserting (edit/FreeHandDraw_insert.cpp).
  // A module at the cursor: next to module j of the pair of modules whose
  // nearest guide nodes enclose the cursor's node most tightly (the pair
  // ending at a run's last module not considered), else next to the
  // current module.
  void InsertModule2();
  // A copy of m_Module into the module's run beside it, on the side of the
  // nearer neighbour; it becomes current and is turned to follow the module
  // before it. One disk-based step "Insert Module".
  void InsertModule(CLEDModule* module);
  // Reverses the module when its exit lies nearer to the previous module's
  // exit than its entry does (by 1.5 for turns of 90 to 150 degrees).
  bool AutoFlipModule(CLEDModule* module, const CLEDModule* previous);

  // ---- Deleting and breaking (edit/FreeHandDraw_delete.cpp).
  // One disk-based step "Remove Module": the module leaves its run; answers
  // the module before it there, or null.
  CLEDModule* RemoveModuleWithUndo(CLEDModule* module);
  // The current module removed (group "Delete Module"); with breakRun the
  // run splits where it stood.
  void DeleteModule(bool breakRun);
  // The selected modules removed (group "Delete Modules"); with breakRun
  // the module after the last one starts a run.
  void DeleteSelectedModules(bool breakRun);
  // Every run of the letter deleted under one step "Delete All Modules",
  // the slices and their guide nodes too; with ask only after Yes to
  // string 16064.
  void DeleteAllModulesInLetter(bool ask);
  // The module itself or the one after it starts a run, by the end of the
  // module the cursor (layout units) is nearer. One step "Break Run".
  void BreakRunAtCursor(CLEDModule* module, const FPOINT& cursor);
  // The common end of the deletions: guide nodes marked, the live preview
  // and the letter's runs brought up to date (not in a batch).
  void AfterModulesChanged();
  // The tool forgets every module of the letter: no current run or module,
  // no selection, its companion list or module clipboard.
  void ForgetLetterModules();
  // The module starts a run, recorded as a change of its record (the step
  // named), and the runs are renumbered, which splits its run there.
  void MarkRunStartWithUndo(CLEDModule* module, const char* name);
  // The slices of the letter and the guide nodes they added (NF_KEEP)
  // removed; the guide paths built again.
  void RemoveSlices();

  // ---- Density and spacing (edit/FreeHandDraw_spacing.cpp).
  // One module more in the selection, the modules evenly along its path.
  void InsertModuleIntoSelection(bool withUndo);
  // One module less (the second), the rest evenly along the path.
  void ShrinkSelection();
  // The inner selected modules evenly along the path.
  void MakeUniformSelection(bool withUndo);
  // Every pair of consecutive modules of the list within reach.
  bool AreNeighboursInReach(const std::vector<CLEDModule*>& modules, float factor);
  // The polyline of the selection's path: 200 steps a segment, every point
  // (dedupe: those equal to the one before left out) or the first 200 of
  // each segment. Answers the path length.
  double SelectionPolyline(std::vector<FPOINT>& points, bool dedupe);
  // The module at the distance along the polyline: position, forward
  // angle, default rotation, the 45 degree alternation and its outline.
  // onGuide: a module of a guide path moves only onto a node of its own
  // path nearer than the module's width (its angles follow in any case).
  void PlaceAtDistance(CLEDModule* module, const std::vector<FPOINT>& points, double distance,
                       double& alt, bool onGuide = false);
  // The alternation check of the density commands: more than 40% of the
  // selection flipped gives the alternating rotations again (no step).
  void CheckAlternation();

  // ---- Moving (edit/FreeHandDraw_nudge.cpp).
  // The current module, else the selection, moved by dx, dy steps of a
  // twentieth of the bar module's width times the factor (group "Nudge").
  void Nudge(int dx, int dy, int factor);
  // Each selected module onto the centre of its stroke (group "Center").
  void CenterModulesInStroke(bool withClearing);
  // The bezier path through the modules; rotation becomes 10000000 when
  // the modules' rotation angles differ from it. Answers the segments.
  int CalcBezierPathFromModules(std::vector<BEZ>& segments, const std::vector<CLEDModule*>& modules,
                                double& rotation, bool cornerMode);
  // The first polyline point whose summed distance from the start exceeds
  // the distance and the direction to it; false beyond the end.
  static bool FindPointAtDistance(const std::vector<FPOINT>& points, double distance, FPOINT& point,
                                  double& direction);
  // Each open guide path of the list grown by count nodes at both ends
  // along the stroke centre; the end marks renewed on every path.
  void ExtendGuidePaths(CMagNodeArray& nodes, int count);
  // A parallel guide line through the cursor across the letter's box.
  void InsertParallelGuideLine();

  // ---- Runs and power supplies (edit/FreeHandDraw_supplies.cpp).
  void AddPowerSupply();
  // Every run holding a selected module attached to the supply (group
  // "Remove Modules from PS"); nothing without a supply.
  void AssignSelectedRunsToPS(CGraphic* powerSupply, bool withUndo);
  void RemoveRunFromPS(CLEDRun* run);
  // More than one run of the letter holds a selected module.
  bool IsSeveralRunsSelected() const;
  void AddSelectionRectangleModulesToPowerSupply();
  void DeleteRun(CLEDRun* run);
  void UndoOneClickRun();
  // The current supply taken off every LED letter's runs and deleted
  // (group "Delete PS").
  void RemoveCurrentPowerSupply();
  // Every run of the letter attached to the current supply, or detached
  // from its supply (groups "Add Letter to PS", "Remove Letter from PS").
  void ConnectLetterToPS();
  void RemoveLetterFromPS();
  // Every run of the letter on the supply (none: off its supply), one step
  // each inside the named group.
  void SetLetterPowerSupply(CGraphic* supply, const char* groupName);
  // The LED letters of the layout, the tool's letter among them.
  std::vector<CGraphic*> LEDLettersOfLayout();
  // Removes overlapping modules of the given list (or of the whole letter,
  // shorter runs first) under one step "Remove Overlapping Modules".
  void ApplyFiltering(bool withUndo, bool order, float scaleX, float scaleY,
                      const std::vector<CLEDModule*>* modules, bool outerOnly, bool keepLongRuns,
                      bool skipScaled, bool always);
  // The first module of the letter whose outline scaled by the factors
  // crosses the module's (both ends of runs skipped with skipEndPairs).
  bool FindOverlappingModule(CLEDModule* module, float scaleX, float scaleY, bool skipEndPairs,
                             CLEDModule** other);
  // Every module of every graphic of m_LEDGraphics unmarked.
  void ClearSelectionMarksInAllLetters();
  // The current power supply (null without a part editor or supply);
  // tests override it.
  virtual CGraphic* CurrentPowerSupply();
  // UpdateAllPowerSupplies of the editor.
  void UpdateSupplies(bool statistics);
  // The current power supply marked in the editor.
  void SelectCurrentPowerSupply();

  // ---- Services of the population half these use
  // (FreeHandDraw_population.cpp).
  // The wire from a reaches b with the factor.
  bool IsModulePairInReach(CLEDModule* a, CLEDModule* b, float factor);
  // The stroke through m_CursorPoint measured: true with its centre in
  // m_StrokeCenter and its direction in m_StrokeAngle; tests override it.
  virtual bool FindStrokeCenterAtProbe(int limit, double angle, double facing);

  // ---- The commands (edit/FreeHandDraw_editcmds.cpp): 1 for other ids.
  LRESULT OnEditCommand(UINT id);
  // ---- The live LED preview (edit/FreeHandDraw_live.cpp). 26333 runs the
  // live LED settings dialog (OK with the preview on: a forced update);
  // 26337 switches the letter's preview off, or on with an update; the
  // tool redraws after either. 1 for other ids.
  LRESULT OnLiveLEDCommand(UINT id);
  // The letter's preview brought up to date while it is on (no force).
  void UpdateLivePreview();
  // Fluorescent mode's W (step 1) and R (step -1): the tool's module
  // becomes the next or previous database row of its brand, keeping its
  // placement, and the bar and the letter take it; nothing at the brand's
  // end.
  void StepModuleInDatabase(int step);
  // The density commands' shared body: with a selection the operation and
  // the alternation check, else on the section of the current module.
  void OnSectionOrSelection(const std::function<void()>& op, bool needRun);
  // The loop over the sections of the current module's run under the
  // group; the current module is restored afterwards.
  void ForEachRunSection(const char* group, const std::function<void()>& op);

  // ---- Members of this block.
  // The bezier path of the last CalcBezierPathFromModules with corners,
  // drawn by the overlay.
  std::vector<BEZ> m_CornerFeedback;
  // The stop request of the filtering walk.
  BYTE m_StopRequested = 0;
  // Set while the filtering walk dispatches messages: the edit commands
  // then do nothing to the letter.
  BYTE m_FilteringWalk = 0;

  // ==== The command handler (led/freehand/commands/): OnCommandId hands
  // a command to the groups of rows above and carries out the tool's own
  // rows: modes and displays, the parallel guide line, selection, rotation
  // and flipping, the clipboard and the symmetrical variants.
 public:
  // The tool's own rows; 1 for ids it does not have. Ids the tool takes
  // without effect answer 0, and so do developer commands outside the
  // diagnostic mode.
  LRESULT OnToolCommand(UINT id);
  // The parallel guide lines emptied, the guide line laid across the
  // letter's grown bounds (left to right, or bottom to top for the
  // vertical rows), the bar's rotation, the modules cleared (one step) and
  // the tool notified of the new parallel settings.
  void SetUpParallelGuideLine(UINT id);
  // Each selected module gets the rotation angle (alternating in sign in
  // selection order when asked) and loses its flipped mark, in the group;
  // nothing without a selection.
  void SetSelectionRotation(double first, bool alternate, const char* group);
  // The selection, else the current module, reversed (primary) or turned
  // by a half turn of its rotation, in one group.
  void FlipModules(bool primary);
  // Rotate Left and Right: the selection turned by the step (modules
  // inserted, at most ten, to keep neighbours in reach), else the preview,
  // else the current module snapped to 5 degrees.
  void RotateByFiveDegrees(double step);
  // V: the selected modules copied to the module clipboard for the mouse
  // to place.
  void PasteModules();
  // Shift+V: the run clipboard's runs into the letter at its lower-left
  // corner, one step "Paste Runs"; the clipboard is kept.
  void PasteRuns();
  // A: the guide path of the cursor's guide node populated (from its path
  // start in the parallel modes, else as runs along its node chain) and
  // overlapping modules removed unless overlaps are allowed, in the group
  // "Populate Inline"; nothing off the guide paths.
  void PopulateGuideUnderCursor();
  // The letter populated symmetrically with the option bits of the command
  // under its named group.
  void PopulateSymmetricalVariant(UINT id);

  // 1 after the last single-letter population used the round strategy.
  int m_RoundPopulation = 0;
  // The tick of the last command the handler took.
  DWORD m_LastCommandTick = 0;
  // ==== Thin strokes, automatic joins, slices, run conversion and
  // appending, and the poly radars (led/freehand/thin/).
 public:
  static constexpr UINT kCmdAddSlice = 25981;              // L
  static constexpr UINT kCmdClearDensitySegments = 25998;  // Ctrl+Shift+L
  static constexpr UINT kCmdPopulateThinStrokes = 25943;   // Shift+U
  static constexpr UINT kCmdConvertToCenteredRun = 25985;
  static constexpr UINT kCmdAppendModule = 26040;    // G
  static constexpr UINT kCmdTogglePolyRadar = 2120;  // developer
  static constexpr UINT kCmdPolyRadarOn = 2121;      // developer
  static constexpr unsigned kStrOverloadAskNewPS = 16066;
  static constexpr unsigned kStrNoCenterPath = 16068;
  static constexpr unsigned kStrConvertToSingleRun = 40044;
  static constexpr unsigned kStrConnectRuns = 50171;
  static constexpr unsigned kStrConvertToCenteredRun = 50175;
  static constexpr unsigned kStrFindingThinStrokes = 50180;
  static constexpr unsigned kStrPopulatingThinStrokes = 50181;
  // The sentinel of FindStrokeNodes that limits the search to twice the
  // letter's height.
  static constexpr double kStrokeNodesLimited = -2.2;

  // ---- The commands of this block (thin/FreeHandDraw_thincmds.cpp): 1 for
  // other ids.
  LRESULT OnThinStrokeCommand(UINT id);

  // ---- Thin strokes (thin/FreeHandDraw_thin.cpp).
  // Removes the points lying within distance of any node of the list (an
  // empty list removes nothing); the order of the rest is kept.
  static void FilterByGuideNodes(std::vector<FPOINT>& points, const CMagNodeArray& nodes,
                                 double distance);
  // Where the points turn back on themselves (a turn above 170 degrees at
  // the sharpest inner point k), only the part on the longer side of k
  // stays: from k on when k lies in the first half, else the points before
  // it.
  static void CutAtReversal(std::vector<FPOINT>& points);
  // Removes the points covered by a module's body enlarged to fa x its
  // length and fb x its width. The fast form tests only the modules whose
  // bounding box lies on the point's side of a split at the median left
  // edge; both remove the same points. Answers the points removed.
  static int FilterPointsByModules(std::vector<FPOINT>& points,
                                   const std::vector<CLEDModule*>& modules, float fa, float fb,
                                   bool fast);
  // The two walls of the stroke at (x, y): near the nearest outline node
  // facing the point, far the nearest facing node on the opposite side
  // (bearing more than 150 degrees off; an empty node when there is none).
  // limit kStrokeNodesLimited searches within twice the letter's height,
  // any other value everywhere. False when no node faces the point.
  bool FindStrokeNodes(MagNode& near, MagNode& far, float x, float y, double limit);
  // The start and end trims of a thin stroke's points (no length, the
  // points near module ends within factor x the largest spacing cut).
  void TrimPointsStart(std::vector<FPOINT>& points, float length, float factor) {
    TrimStartNearModules(points, length, factor);
  }
  void TrimPointsEnd(std::vector<FPOINT>& points, float length, float factor) {
    TrimEndNearModules(points, length, factor);
  }

  // ---- Automatic joins (thin/FreeHandDraw_autojoin.cpp).
  // Joins the run's free ends to neighbouring runs of the letter: each end
  // at most twice, to partners within 1.3 largest spacings that do not
  // overlap it and can be wired. withUndo records each join as "Connect
  // Runs". Nothing for a null run.
  void AutoJoin(CLEDRun* run, bool withUndo);
  // The letter's runs brought up to date and their start modules marked.
  void RenumberAfterJoin();
  // The join partner of a run end (FindJoinCandidate's search).
  CLEDModule* FindJoinPartner(CLEDRun* run, CLEDModule* end, float reach, bool anyModule) {
    return FindJoinCandidate(run, end, reach, anyModule);
  }

  // ---- Slices (thin/FreeHandDraw_slices.cpp).
  // At m_CursorPoint: removes the slice the cursor lies on (within 50
  // pixels of its line, between its ends), else adds a slice across the
  // stroke; one undo step either way. Nothing outside the letter or where
  // the stroke has no opposite wall.
  void AddSlice();
  // Layout units of 50 pixels at the editor's zoom; tests override it.
  virtual float SliceTolerance();
  class CAddRemoveSliceAction;

  // ---- Run operations (thin/FreeHandDraw_runops.cpp).
  // An out-and-back run kept as its longest leg between its corners (turns
  // above 85 degrees; one or two corners), then centred in the stroke.
  // "No center path detected." for other runs. One group "Convert to
  // Single Run".
  void ConvertCenteredDoubleRunToSingle(CLEDRun* run);
  // One module after the last of m_pCurRun, along the run or its guide
  // path (towards the guide node nearest the cursor for a one-module run);
  // one step "Append Module to Run".
  void AppendModuleToRun();
  // Appends to the run the other run that starts nearest its end (or ends
  // nearest its start) within the distance; that run leaves the letter.
  bool MergeNeighbourRun(CLEDRuns& runs, CLEDRun* run, float distance);
  CLEDRun* FindRunStartingNear(CLEDRuns& runs, CLEDRun* run, const FPOINT& point, float distance);
  CLEDRun* FindRunEndingNear(CLEDRuns& runs, CLEDRun* run, const FPOINT& point, float distance);
  // Every pair of consecutive modules of the run passes the spacing test.
  bool RunHasNoTightJoins(CLEDRun* run);
  // Guide nodes of the module's ordinal per module step over the run's
  // last count modules; 0 when it cannot tell.
  double EstimateNodesPerModule(CLEDRun* run, CLEDModule* module, int count);
  // The power-supply list's add button; tests override it.
  virtual void CreateNewPowerSupply();

  // ---- Poly radars (thin/FreeHandDraw_polyradar.cpp).
  // Rebuilds the projections of the module's radar, or of every module's.
  void UpdatePolyRadars(CLEDModule* module);

  // ---- Members of this block.
  std::vector<FPOINT> m_ThinPoints;
  std::vector<FPOINT> m_PlacementPoints;
  CMagNodeArray m_StrokeNodes;
  FPOINT m_QueryPoint{0, 0};
  std::vector<CPolyRadar> m_PolyRadars;
  BYTE m_PolyRadarOn = 0;
  // ==== The next-generation placement (led/freehand/nextgen/): radars
  // around a point and the placement state (NGPlaceState.h), the radar and
  // ring placement of a run's next module, the centre path of a letter
  // from its outline, the outline sweep and the stroke detector. The
  // developer commands run only in the diagnostic mode.
 public:
  class CNGPopDB;
  static constexpr UINT kCmdNGRadarProbe = 26427;          // Shift+Alt+D
  static constexpr UINT kCmdNGPopulationTest = 26428;      // Shift+Alt+W
  static constexpr UINT kCmdNGStep = 26429;                // Alt+Shift+V
  static constexpr UINT kCmdNGStepRestart = 26430;         // Ctrl+Shift+V
  static constexpr UINT kCmdNGStepRepeat = 26431;          // Ctrl+Alt+V
  static constexpr UINT kCmdNGNoEffect = 26426;            // Ctrl+Shift+M
  static constexpr UINT kCmdRingPlace = 26419;             // Alt+Shift+M
  static constexpr UINT kCmdRingPlaceRepeat = 26425;       // Ctrl+Alt+M
  static constexpr UINT kCmdNGCenterPath = 26434;          // Ctrl+Alt+S
  static constexpr UINT kCmdShowClearancePoints = 26433;   // Alt+Shift+P
  static constexpr UINT kCmdShowGuideNodeOrder = 26455;    // Ctrl+Alt+Shift+S
  static constexpr UINT kCmdSweepCenterPoints = 26463;     // "New Pop 2"
  static constexpr UINT kCmdCalcCenterPathNodes = 26487;   // "Calc Center Path - Nodes"
  static constexpr UINT kCmdNewStrokeDetector = 26534;     // "New Stroke Detector"
  static constexpr UINT kCmdCalcVectorCenterPath = 26488;  // "Calc Vector Center Path"

  // The command handler's share of the commands above: 1 for other ids;
  // the diagnostic ones do nothing (0) outside the diagnostic mode.
  LRESULT OnNextGenCommand(UINT id);

  // ---- Radars (nextgen/FreeHandDraw_ngplace.cpp).
  // The placement state, made on first use for the module (the preview
  // module when null), the letter and the radar processor.
  NGPlaceState* GetNGPlaceState(CLEDModule* module);
  // The state's pop DB, made (for the state and the module) when missing;
  // pNGPopDB takes its pointer.
  CNGPopDB* EnsureNGPopDB(NGPlaceState* state, CLEDModule* module);
  // Radars at the point for the module (its largest spacing, 6.0 without
  // one), leaving the current module out of the obstacles; redraws.
  void ProbeRadarsAt(CLEDModule* module, const FPOINT& point);
  // Command 26427: the probe on (wire obstacles rebuilt, radars at the
  // cursor) or off (the radars emptied, the state kept).
  void ToggleRadarProbe();

  // ---- Radar placement (nextgen/FreeHandDraw_ngplace.cpp).
  // One step of the walk from the module (the current module): the preview
  // moves along the stroke, and a copy of the preview as it stood before
  // the step is committed when the step would leave the wire's reach.
  // True when the caller may step again; false at the stroke's end, on
  // Escape and without a module ("Select a module first.").
  bool NGPlaceNextModule(CLEDModule* module, bool restart);
  // A copy of the module appended to the current run as one undo step
  // "Append Module to Run"; the copy becomes the current module. With
  // selectRun the run's modules are also spread uniformly.
  void CommitNGModule(CLEDModule* module, bool selectRun);
  // Whether the next key message waiting is Escape; only then is it taken
  // off the queue, any other key stays for its window. Tests override it.
  virtual bool EscapeWaiting();

  // ---- Walks of whole letters (nextgen/FreeHandDraw_ngwalk.cpp).
  // One letter's radar walk, stepped by its own tool (on that letter, with
  // its run and current module set) until the walk ends. What the walks of
  // several letters would otherwise share stays the letter's own: the
  // modules' undo actions, the log lines and activity-log entries, handed over in letter order
  // once every walk has ended; Escape is one cancel flag all walks read.
  // A module the walk appended to a run, as its undo action records it.
  struct NGAddition {
    CGraphic* graphic;
    CLEDRun* run;
    CLEDModule module;
  };
  // An activity-log entry of the walk: the trace of the function, then
  // the command line.
  struct NGActivityEntry {
    const char* name;
    int line;
    std::string command;
  };
  struct NGLetterWalk {
    CRudevUvedTool* tool = nullptr;
    bool restart = false;            // the first step starts the walk afresh
    int maxSteps = -1;               // steps after the first; -1: no limit
    const char* stepLine = nullptr;  // logged to "NGPlace.log" after each step that may go on
    std::vector<NGAddition> additions;
    std::vector<std::string> logLines;
    std::vector<NGActivityEntry> activity;
    bool cancelled = false;  // Escape stopped this walk
    bool pollEscape = false;
    std::atomic<bool>* cancel = nullptr;
    CLEDModule* startModule = nullptr;
    CLEDRun* startRun = nullptr;
  };
  // Walks every letter. Letters whose tools draw nowhere (no editor, no
  // window showing the letter) are walked on oneTBB, a group at a time,
  // and this thread looks for Escape between the groups; otherwise one
  // after another here, looking for Escape at every step. Then, letter by
  // letter, the additions go to the undo record and the log lines to
  // "NGPlace.log". After an Escape the letters before the first stopped
  // one keep their whole walks, that one what it placed before the stop,
  // and the later ones none of theirs. True when Escape stopped a walk.
  static bool NGWalkLetters(std::vector<NGLetterWalk>& walks);
  // The walk's Escape check: the cancel flag during NGWalkLetters (set
  // from the queue where the walk looks there), else the queue.
  bool NGWalkCancelled();
  // A line of "NGPlace.log", formatted printf-style: the walk's own during
  // NGWalkLetters, else written at once.
  void NGLog(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // ---- Ring placement (nextgen/FreeHandDraw_ring.cpp).
  // The next module of the run from a ring of stroke centres around the
  // current module; with repeat until no position is found.
  void RingPlaceNextModule(bool repeat);
  // Turns the new module so that its wire entry faces the run's last
  // module (and with a point and the flag that last module first towards
  // the point).
  static void OrientNewModuleToRun(CRudevUvedTool* tool, CLEDModule* module, CLEDRun* run,
                                   const FPOINT* point, bool flag);

  // ---- Centre paths (nextgen/FreeHandDraw_ngcenter.cpp).
  // The guide nodes from the stroke centres across every outline node,
  // chained by nearest neighbours; a gap above 6 % of the letter's height
  // starts a new path in OrigClearanceInline only.
  void BuildNGCenterPath();
  void ShowClearancePoints();
  void ShowGuideNodeOrder();
  // Reorders the nodes by nearest neighbours from the first one.
  static void OrderNodesByNearest(CMagNodeArray& nodes, bool draw);
  // Whether the steps of the centre-path build are drawn and paced: the
  // diagnostic mode with a view, never inside populate-all.
  bool ShowsNGSteps() const;

  // ---- The outline sweep (nextgen/FreeHandDraw_sweep.cpp).
  void SweepCenterPoints();

  // ---- The drawing (nextgen/FreeHandDraw_ngdraw.cpp): the stroke lines
  // while shown; in the diagnostic mode the radars and centre points of
  // the pop DB, the ring of the last ring search, the state's centre
  // points and clearance points.
  void DrawNextGenMarks(CRealWnd& view, bool diagnostic);

  // ---- The stroke detector (nextgen/FreeHandDraw_strokes.cpp).
  // The centre lines of the letter's strokes from facing stretches of its
  // outline become the guide paths; tolerance in degrees.
  void DetectStrokes(double toleranceDegrees);
  // DetectStrokes with 30 degrees, then the centre lines, each carried on
  // to the outline within half the bar's stroke width at both ends and
  // smoothed into Beziers, added to the letter as open vector paths.
  void CalcVectorCenterPath();
  // A path of at least six nodes carried on from its first (last) node
  // along its own direction to the outline node a ray meets within the
  // distance: a node there becomes its new first (last). False when none.
  bool ExtendPathStart(CMagNodeArray& path, float maxDistance);
  bool ExtendPathEnd(CMagNodeArray& path, float maxDistance);

  // ---- Members of this block.
  std::unique_ptr<NGPlaceState> pNGPlaceState;
  CNGPopDB* pNGPopDB = nullptr;  // the state's pop DB
  BYTE RadarProbe = 0;
  int NGPlaceCount = 0;
  FPOINT NGLastPlace{0, 0};
  NGLetterWalk* m_pNGWalk = nullptr;  // the walk under way in NGWalkLetters
  FPOINT RingCenter{0, 0};
  std::vector<FPOINT> RingPoints;
  std::vector<LINESEG> StrokeLines;
  BYTE ShowStrokeLines = 0;
  // ==== Commands on selected modules (led/freehand/modcmds/): line, fill
  // and rotation, sliding along the guide path, orientation and alignment,
  // mirroring. Each change is one undo step.
 public:
  static constexpr UINT kCmdPolyPolarOptimize = 2122;     // developer
  static constexpr UINT kCmdPolyPolarOptimizeAll = 2123;  // developer
  static constexpr UINT kCmdFillToCursor = 26072;         // J
  static constexpr UINT kCmdConvertToLine = 26056;        // [
  static constexpr UINT kCmdShiftForward = 26232;         // >
  static constexpr UINT kCmdShiftBackward = 26233;        // <
  static constexpr UINT kCmdRealign = 26242;              // backslash
  static constexpr UINT kCmdSlideToMaxSpacing = 26385;    // _
  static constexpr UINT kCmdForceMaxSpacing = 26367;
  static constexpr UINT kCmdPerpendicularAlternate = 26108;  // Ctrl+U
  static constexpr UINT kCmdShiftInward = 26092;             // Ctrl+,
  static constexpr UINT kCmdShiftOutward = 26093;            // Ctrl+.
  static constexpr UINT kCmdMirrorHorizontal = 26504;
  static constexpr UINT kCmdMirrorVertical = 26505;
  static constexpr UINT kCmdPaddingPass = 26227;           // Alt+Shift+F12
  static constexpr UINT kCmdPaddingPassAll = 26230;        // Alt+Ctrl+F12
  static constexpr UINT kCmdResetPrimaryRotation = 26106;  // Ctrl+Shift+0
  static constexpr UINT kCmdRotate90 = 25885;              // T
  static constexpr UINT kCmdRotate90CW = 26111;            // Ctrl+-
  static constexpr UINT kCmdRotate90CCW = 26113;           // Ctrl+=
  static constexpr UINT kCmdAlternateRotations = 26046;    // U
  static constexpr UINT kCmdSelectStroke = 26076;          // Alt+Shift+A
  static constexpr UINT kCmdGTTest = 26370;
  static constexpr UINT kCmdPipTest = 26150;  // |
  // The program's right angle and half turn as its commands use them.
  static constexpr double kRightAngle = 1.570796327;
  static constexpr double kHalfTurn = 3.141592654;

  // The command handler's share of the commands above: 1 for other ids.
  LRESULT OnModuleCommand(UINT id);

  // ---- Line, fill and rotation (modcmds/FreeHandDraw_linefill.cpp).
  // The selection (or the straight section of the current module) laid on
  // the line from its first to its last module; fewer than 3 do nothing.
  void ConvertToLine();
  // Modules from the current module's front to the cursor, appended to the
  // current run, in one group "Add Line"; snapAngle snaps a line within 7
  // degrees of an axis onto it.
  void FillToCursor(bool snapAngle);
  // The current module's run section selected and marked.
  void SelectStroke();
  // Flipped and unflipped in turn from the index on, continuing the module
  // before it; with recordUndo one group "Alt Rotation".
  void AltRotations(const std::vector<CLEDModule*>& modules, int first, bool recordUndo);
  // More than 0.4 of the modules carry LED_MOD_FLIPPED.
  static bool IsMostlyFlipped(const std::vector<CLEDModule*>& modules);
  // The ends of a turned selection moved along their heading by the share
  // of a quarter turn they were turned, so its length stays.
  void ShiftEndsAfterRotation(const std::vector<CLEDModule*>& selection,
                              const std::vector<double>& oldRotations);
  // The module continues the alternation of the (up to four) modules
  // before it; false when none of them is flipped.
  bool ContinueAlternation(CLEDModule* module);
  // The guide node nearest to the point: its index in OrigClearanceInline
  // (-1 when none); ord (non-zero) keeps that inline ordinal only,
  // maxDistance (non-zero) nodes strictly closer.
  int FindNearestGuideNode(const FPOINT& point, int ord = 0, double maxDistance = 0) const;

  // ---- Sliding along the guide path (modcmds/FreeHandDraw_slide.cpp).
  // Every selected module a step along its guide path; one group "Shift
  // Forward" or "Shift Backward".
  void ShiftSelection(bool forward);
  void OnSlideToMaxSpacing();
  // The module moved along a curve from its predecessor in m_pCurRun to
  // the farthest place the wire still reaches (or back until it reaches);
  // one step "Slide to Max Spacing".
  void SlideToMaxSpacing(CLEDModule* module);
  // The same move without an undo step: the fewest-modules step of a
  // module just placed in m_pCurRun.
  void ApplyFewestModules(CLEDModule* module);
  // The rotation step of a module just appended to its run: it continues
  // the alternation of the modules before it (ContinueAlternation).
  void AdjustAppendedRotation(CLEDModule* module) { ContinueAlternation(module); }
  // The same along the guide path.
  void SlideToMaxSpacingAlongPath(CLEDModule* module);
  int SlideSelectionToMaxSpacing(const std::vector<CLEDModule*>& selection);
  // The forward angle the heading, or the heading + pi when it is more
  // than 120 degrees off, so modules keep their running sense.
  static void AlignModuleHeading(CLEDModule* module, double heading);
  // Path helpers over a guide node list; the node index of the result
  // goes to outIndex.
  static FPOINT PathPointAhead(const CMagNodeArray& nodes, int index, int count, double step,
                               int* outIndex);
  static FPOINT PathPointBack(const CMagNodeArray& nodes, int index, int count, double step,
                              int* outIndex);
  static double PathLengthBetween(const CMagNodeArray& nodes, int from, int to);
  static FPOINT PointAlongPathForward(const CMagNodeArray& nodes, int from, int to, double t);
  static FPOINT PointAlongPathBackward(const CMagNodeArray& nodes, int from, int to, double t);

  // ---- Orientation and alignment (modcmds/FreeHandDraw_orient.cpp).
  // The selection across its guide path by a fifth of the module width
  // (s = -1 inward, +1 outward); one step "Shift Modules".
  void ShiftAcross(int s);
  // The direction of the module's guide path in its running sense; false
  // when there is none.
  bool GetPathDirection(CLEDModule* module, double& direction);
  // Each selected module's forward angle set to its path direction, the
  // flip cleared; group "Reset Primary Rotation".
  void ResetPrimaryRotation();
  void ConvertToPerpendicularAlternate();
  // Modules inserted into the selection until every wire reaches (99
  // rounds at most); false when they still do not.
  bool InsertUntilReachable(bool redraw, bool uniform, bool fixFlips);
  void SetRotationAcross(bool undo);
  void RotateModules(const std::vector<CLEDModule*>& modules, double angle, bool undo);
  // The 90 degree commands: the selection, else the current module.
  void RotateSelection90(double angle, const char* group);
  // The selection laid on the ray towards the point (layout units).
  void Realign(const FPOINT& cursor);
  void ForceMaximumSpacing();
  // The grid moved by dx and the letter populated again.
  void NudgeGridOffset(double dx);
  void StartMeasure();

  // ---- Mirroring (modcmds/FreeHandDraw_mirror.cpp).
  void MirrorHorizontal();
  void MirrorVertical();
  void MirrorSelection(bool horizontal);

  // ---- The padding pass (modcmds/FreeHandDraw_padding.cpp). One side of
  // a module as measured: its segment, the squared clearance in front of
  // it, the point it was measured from and whether a wall was nearest.
  struct PaddingSide {
    LINESEG side{};
    float clearance = 0;
    FPOINT point{0, 0};
    BYTE wall = 0;
  };
  // Each module (only the current one with selectedOnly, one pass then)
  // turned to its guide path and moved in tenths of its size until the
  // clearances ahead and behind, left and right balance (a wall counting
  // twice); measure only without adjust. No undo step.
  void PaddingAdjustmentPass(bool selectedOnly, bool adjust, int passes, bool feedback);
  float MeasureSideClearance(PaddingSide& side, double toleranceDegrees, bool feedback);
  static float SideClearance(const PaddingSide& side) {
    return side.wall ? side.clearance * 2 : side.clearance;
  }

  // ---- The polar radar optimisation (modcmds/FreeHandDraw_polaropt.cpp).
  // The module slid over the guide nodes within range of its nearest one
  // (every step-th) to where its radar's variation is smallest.
  void OptimizePolyRadar(CLEDModule* module, int range, int step);
  // The radar records of all modules rebuilt.
  void BuildModuleRadars() { UpdatePolyRadars(nullptr); }
  // Draws each record's rays and its figures in diagnostic mode.
  void DrawPolyRadars();
  // 2122 (the current module) and 2123 (every module): one step "Poly
  // Polar Optimize".
  void PolyPolarOptimizeCmd(bool all);
  BYTE m_ShowPolyRadars = 0;
  // ==== Single-line population, open centre paths, the force-directed
  // placement and the magnetic adjustment (led/freehand/force/). The
  // force commands run only in the diagnostic mode.
 public:
  static constexpr UINT kCmdOpenPathPop = 26326;         // "Pop Round on Open Paths"
  static constexpr UINT kCmdOpenPathPopAll = 26327;      // "... - All Letters"
  static constexpr UINT kCmdOpenPathPopSizes = 27023;    // from the scale-to-sizes dialog
  static constexpr UINT kCmdOpenPathPopManager = 29000;  // from the LED library manager
  // The end of 27023, which the view forwards to the scale-to-sizes dialog.
  static constexpr UINT kCmdScaleSizesNextStep = 19045;
  static constexpr UINT kCmdConvertToOpenCenterPath = 26324;
  static constexpr UINT kCmdSingleRunPop = 26485;
  static constexpr UINT kCmdSingleRunPopNoFreeze = 26489;
  static constexpr UINT kCmdForceDialog = 26465;      // "Force"
  static constexpr UINT kCmdMagPop = 26466;           // Ctrl+Alt+Shift+P, "Apply"
  static constexpr UINT kCmdAllModuleForces = 26468;  // "All Mods"
  static constexpr UINT kCmdMagAdjust = 26640;

  // The command handler's share of the commands above: 1 for other ids.
  LRESULT OnForceCommand(UINT id);

  // ---- Single-line population (force/FreeHandDraw_singleline.cpp).
  // One run per stroke of the letter's centre path at SlpTargetMPF modules
  // per foot (the module's own density for 0); with freezing, run ends
  // meeting at a corner are lengthened first. Replaces the letter's runs.
  void SingleLinePop(int unused, bool freezing, int unused2);
  // The centre-to-centre spacing of the density for the module length.
  static float SingleLineSpacing(float length, float targetMPF);

  // ---- Open centre paths (force/FreeHandDraw_openpaths.cpp).
  // The guide nodes of the letter's open vector paths, split where they
  // turn by more than 60 degrees; empty without an open path.
  CMagNodeArray& CalcVectorCenterPaths(CMagNodeArray& out);
  // Whether the path turns by more than limit between element b - 1 and
  // element b (neither starting a loop, b at least 2).
  static bool IsSharpTurn(const std::vector<VEC>& elements, int b, double limit, double& inAngle,
                          double& outAngle);
  // The guide nodes along the vector list, every factor x the larger side
  // of the bounds.
  static void BuildGuideNodesFromVectors(CMagNodeArray& out, VECLIST& list, const FRECT& bounds,
                                         float factor);
  // The letter populated symmetrically along its open paths.
  void PopulateOpenPaths();
  // Every letter without modules populated along its open paths, each its
  // own step "Populate Open Paths" inside the group "Pop Open Paths".
  void PopulateOpenPathsAllLetters(UINT id);
  // The letter's runs become open centre paths of the letter and its
  // modules are removed; one step "Convert to Centered Run".
  void ConvertToCenteredRun();

  // ---- The force-directed placement (force/FreeHandDraw_magpop.cpp).
  void MagPop(int iterations, float moveFactor, bool useEdges);
  // Per angular sector around the point, the nearest outline node.
  void CollectForceNodes(CMagNodeArray& out, const FPOINT& point, double sector);
  // The repulsion at the point of the outline nodes (every edgeStep-th)
  // and of the modules the module sees. A charge at zero distance adds
  // nothing and is kept as a skipped term.
  FPOLAR ComputeForce(const CMagNodeArray& nodes, CLEDModule* module, const FPOINT& point,
                      double scale, float edgeCharge, float constantK,
                      std::vector<ForceTerm>* termsOut, int edgeStep, float moduleCharge,
                      float unused, bool useEdges, bool storeTerms);
  // The modules of the letter (the module too) whose centres the module's
  // centre sees without crossing the outline; answers their count.
  int FindVisibleModules(std::vector<CLEDModule*>& out, CLEDModule* module);
  void ComputeAllModuleForces();
  FPOINT GetForceOrigin() const;
  // The forces on screen (tool/FreeHandDraw_handles.cpp): the last force
  // from the preview module ("Globals.F_SLF"), the force nodes around the
  // force origin ("Globals.F_SFL") and the terms of the last force.
  void DrawForceMarks(CRealWnd& view);

  // ---- The magnetic adjustment (force/FreeHandDraw_magadjust.cpp).
  void MagAdjust();

  // ---- Members of this block.
  double ForceScale = 100.0;
  FPOLAR LastForce;
  CMagNodeArray ForceNodes;
  BYTE ForceDisplay = 0;
  std::vector<ForceTerm> ModuleForces;
  std::vector<ForceTerm> LastForceTerms;
};

// The idle handler of the freehand tool: its idle step runs the current
// freehand tool's idle step when there is one; it never asks for more idle
// time.
class CFreehandLEDIdleHandler : public CIdleHandler {
 public:
  bool OnIdle() override;
};

// The current freehand tool; null when none exists.
CRudevUvedTool* GetCurrentFreehandTool();
// The tool object still exists (undo steps that outlive it check this).
bool IsFreehandToolAlive(const CRudevUvedTool* tool);
// The idle handler, made and appended to the application's idle handlers
// on the first call; later calls answer the same handler.
CFreehandLEDIdleHandler& RegisterFreehandIdleHandler();
// The tool's message procedure: the create message makes the tool and
// starts it, WM_DESTROY ends and deletes it, the rest goes to the tool.
LRESULT RudevUvedToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
// Registers the tool with the layout editor: command 25646 (the LED menu,
// F2 and the tool buttons) starts it.
void InstallFreehandLEDTool();
