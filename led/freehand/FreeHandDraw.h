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

#include <memory>
#include <vector>

#include "services/IdleHandler.h"
#include "services/ToolKeyRouting.h"
#include "core/undo/Action.h"
#include "editor/tools/EditTool.h"
#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "led/modules/LEDModule.h"
#include "led/modules/LINESEG.h"
#include "led/freehand/MagNode.h"
#include "led/freehand/RadarLEDProcessor.h"

class CLEDRun;
class CFreehandLEDBarValues;
class CPartEditor;
struct SingleLEDPathParams;

// The mark of the letter the tool is editing (`Flags7`) and the letter's
// live LED preview being shown (`Flags5`).
constexpr DWORD PF7_FREEHAND_CHANNEL = 0x10000000;
constexpr DWORD PF5_LIVE_LED = 0x20000;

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
  double sum = 0.0;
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
  // Appends "LED Modules", "LED Module Drawings", "LED Wires" and "Power
  // Supply Wires" to the layout's layers where they are missing.
  static void CreateLEDLayers(CPartEditor& editor);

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
  // Kills the timer, autosaves, renumbers the runs, releases the letter
  // and clears the current freehand tool.
  void OnDestroy() override;
  // The letter's module becomes the database's last used one, so that the
  // bar, which the frame is then asked to show, selects it.
  void OnToolCreated() override;
  // True while no batch operation runs.
  bool CanReplace() override { return m_BatchFlag == 0; }
  const char* GetClassName() const override { return "CRudevUvedTool"; }
  int NotifyTool(int code) override;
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
  // The timer hook: the autosave.
  void OnIntervalElapsed() override { AutoSave(); }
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
  // "InchesPerRow" and "RowCountJumpPct" set their parameter and run the
  // idle step (true); other names false.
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
  void ShowProgressControls(bool show) { m_ProgressShown = show ? 1 : 0; }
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
  // The letters' cd/m2 values with the bar's face material.
  virtual void RecalcLetterCDM2();
  // Redraws the handles and the letter.
  virtual void Redraw();
  // Saves the letter's state to the active store when its module layout
  // changed since the last autosave.
  virtual void AutoSave();
  // The signature of the letter's module layout: every module's position,
  // placement angles and supply watts and every stored row's ends and
  // angle, each weighted by its place in the runs so that moves that
  // cancel out in a plain sum still change it.
  static double MakeAutoSaveSignature(const CGraphic* letter);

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
// The idle handler, made and appended to the application's idle handlers
// on the first call; later calls answer the same handler.
CFreehandLEDIdleHandler& RegisterFreehandIdleHandler();
// The same handler installed (RegisterFreehandIdleHandler), and taken out
// of the application's idle handlers again.
CFreehandLEDIdleHandler& InstallFreehandIdleHandler();
void RemoveFreehandIdleHandler();
// The tool's message procedure: the create message makes the tool and
// starts it, WM_DESTROY ends and deletes it, the rest goes to the tool.
LRESULT RudevUvedToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
// Registers the tool with the layout editor: command 25646 (the LED menu,
// F2 and the tool buttons) starts it.
void InstallFreehandLEDTool();
