// CVecEditTool, the node editing tool of the layout editor: it edits the
// vector list of one graphic at a time. A press picks a node, a line, an
// arc or a Bezier of the graphic under the cursor (SELVEC); Shift-clicks
// select runs; a drag past 2 pixels starts the modal operation of the pick
// (VECEDITOP); the arrow keys nudge the picked node; the pick shows its
// numbers in the info bar. Every change of the list is a CVecChangeAction.
//
// Ownership: the factory procedure VecEditToolProc makes the tool on
// message 1 and deletes it on WM_DESTROY; the tool owns its pick, its
// second pick and its running operation. The editor keeps the tool as its
// vector edit tool while it lives. User-interface thread only.
#pragma once

#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "geometry/vec.h"
#include "services/ToolKeyRouting.h"
#include "tools/CircleCursor.h"

class CGraphic;
class CPartEditor;
class CVecChangeAction;
class LIST;
class VECLIST;
struct SELVEC;
struct VEC;
struct VECEDITOP;

// Mode flags.
constexpr DWORD VEM_NEONDIG = 0x80;
constexpr DWORD VEM_EDITLOCK = 0x100;
constexpr DWORD VEM_NEON = 0x200;
constexpr DWORD VEM_CIRCLECSR = 0x400;
constexpr DWORD VEM_LED = 0x800;
constexpr DWORD VEM_DELETE = 0x1000;
constexpr DWORD VEM_JOINING = 0x2000;
constexpr DWORD VEM_ADD = 0x4000;
constexpr DWORD VEM_CHANGED = 0x8000;
constexpr DWORD VEM_MARKNODES = 0x10000;
constexpr DWORD VEM_SELONLY = 0x20000;
// The on-screen digitizing flag word: what is being digitized and which
// rubber band shows.
constexpr DWORD OSD_BEZIER = 0x1;
constexpr DWORD OSD_BANDSHOWN = 0x2;
constexpr DWORD OSD_MIDPTARC = 0x4;
constexpr DWORD OSD_CLOSING = 0x8;
constexpr DWORD OSD_CIRCLE = 0x10;
constexpr DWORD OSD_RECT = 0x20;
constexpr DWORD OSD_TANARC = 0x40;
constexpr DWORD OSD_SHAPESHOWN = 0x800;
constexpr DWORD OSD_LINE = 0x1000;
constexpr DWORD OSD_BEZIER_CP3 = 0x4000;
constexpr DWORD OSD_BEZIER_STARTHANDLE = 0x8000;
// The bits of an element still being digitized.
constexpr DWORD OSD_PENDING = OSD_BEZIER | OSD_BANDSHOWN | OSD_MIDPTARC | OSD_TANARC | OSD_LINE |
                              OSD_BEZIER_CP3 | OSD_CIRCLE | OSD_RECT | OSD_SHAPESHOWN |
                              OSD_BEZIER_STARTHANDLE | OSD_CLOSING;

// Tool ids and the commands of the tool family.
constexpr int kVecEditToolId = 8;
constexpr int kVecEditAddToolId = 5;
constexpr UINT kCmdNeonDig = 130;
constexpr UINT kCmdLoopEditTool = 160;
constexpr UINT kCmdVecEditTool = 161;
constexpr UINT kCmdOnScreenDig = 198;
constexpr UINT kCmdLEDDigitize = 15116;
constexpr UINT kCmdPopupOSDMenu = 24798;
constexpr UINT kCmdFreehandDraw = 25196;
constexpr UINT kCmdConnectMode = 1105;
constexpr UINT kCmdDeleteVec = 6511;
constexpr UINT kCmdMakeLine = 123;
constexpr UINT kCmdMakeArc = 124;
constexpr UINT kCmdMakeBezier = 281;
constexpr UINT kCmdInsertNow = 246;
constexpr UINT kCmdEditDelete = 11109;
constexpr UINT kCmdSetStartEnd = 252;
constexpr UINT kCmdBreakLoop = 253;
constexpr UINT kCmdAddArc = 1289;
constexpr UINT kCmdToggleCorner = 23887;
constexpr UINT kCmdJoinStartEnd = 297;
constexpr UINT kCmdMoveOpening = 171;
constexpr UINT kCmdConnector = 7853;
constexpr UINT kCmdSharpCorner = 23936;
constexpr UINT kCmdMirrorX = 1264;
constexpr UINT kCmdCircleCursor = 167;
constexpr UINT kCmdCircleSmaller = 1178;
constexpr UINT kCmdCircleLarger = 1179;
constexpr UINT kCmdMirrorY = 1265;
constexpr UINT kCmdSquareUpEnd = 26245;
// On-screen digitizing: the segment types (also the sticky command), the
// popup menu's cancel, closing with a line and the tablet switch.
constexpr UINT kCmdDigStartLoop = 271;
constexpr UINT kCmdDigLine = 272;
constexpr UINT kCmdDigTanArc = 273;
constexpr UINT kCmdDigArcMid = 274;
constexpr UINT kCmdDigBezier = 275;
constexpr UINT kCmdDigCircle = 276;
constexpr UINT kCmdDigRect = 277;
constexpr UINT kCmdDigCancel = 24240;
constexpr UINT kCmdDigCloseWithLine = 23605;
constexpr UINT kCmdOSDigAbsolute = 24120;
// The tube commands of the neon and LED modes.
constexpr UINT kCmdCreateDoubleback = 172;
constexpr UINT kCmdStartNeon = 1902;
constexpr UINT kCmdJoinTSection = 23056;
constexpr UINT kCmdReverseNeonLoop = 23683;
// Common point editing on or off, through the Vector bar.
constexpr UINT kCmdCommonPointEditing = 20096;
// The tube support mode: each click adds or removes a tube support.
constexpr UINT kCmdAddTubeSupports = 23837;
// The connect commands: a new segment from the picked loop end that the
// pointer drags onto another loop end.
constexpr UINT kCmdConnectNeonTubes = 23010;
constexpr UINT kCmdNeonConnect = 23055;
constexpr UINT kCmdConnectLEDStrokes = 23012;
constexpr UINT kCmdConnectLEDRunsWithWire = 25632;
constexpr UINT kCmdLEDCompInc = 24971;
constexpr UINT kCmdLEDCompDec = 24972;
constexpr UINT kCmdSetOMD4 = 304;
constexpr UINT kCmdSetOMD2 = 311;
// Sent to the editor after a graphic became a mirrored shape.
constexpr UINT kCmdAfterSetOMD = 308;
// The context menus of a pick, and in LED mode.
constexpr unsigned kMenuVecEdit = 18;
constexpr unsigned kMenuLEDVecEdit = 31015;

// Hints.
constexpr int kHintVecEdit = 7076;
constexpr int kHintModalDelete = 7119;
constexpr int kHintSmooth = 7121;
constexpr int kHintAddMode = 7134;
constexpr int kHintNeonLED = 7179;

class CVecEditTool : public CEditTool, public CToolKeyRouting {
 public:
  CVecEditTool() = default;
  ~CVecEditTool() override;

  // The creation steps with the editor and the mode flags.
  void Start(CPartEditor* editor, DWORD mode);

  void OnPaint() override;
  // The tool's end (WM_DESTROY): Destroy.
  void OnDestroy() override { Destroy(); }
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  const char* GetClassName() const override { return "CVecEditTool"; }
  int Query25() override { return 1; }
  bool IgnoresGuides() override { return true; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int GetPropBarId() override { return 164; }
  const std::string& GetHelpTopic() override { return m_HelpTopic; }
  int Query53() override { return 1; }
  void Hook54() override {}
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  void UpdateCmdUI() override;
  // The key table of the mode: 2324, or 31007 for neon and 31017 for LED
  // graphics, each loaded once per program run.
  HACCEL ToolAccelTableHandle() const override;
  // Whether the command would act on the pick now (its enabled state).
  bool CommandApplies(UINT id) const;
  // The context menu of the pick, its inapplicable entries greyed; the
  // choice runs as its command.
  LRESULT ShowPickMenu(UINT flags);
  bool IsToolId(int id) override { return id == static_cast<int>(GetCommandId()); }
  bool NeedsDeviceNodes() const override { return true; }
  // After an undo or redo: a graphic that went, or whose list another step
  // replaced, leaves the tool without a pick into the old list.
  void OnUndone() override { AfterHistoryStep(); }
  void OnRedone() override { AfterHistoryStep(); }
  void AfterHistoryStep();

  // Re-attaches the tool to the action's graphic and list item.
  void AttachToAction(CAction* action);
  // Clears VEM_NEON and VEM_LED and sets the kind.
  void SetToolType(DWORD kind);
  // A neon or LED graphic, or the tool in neon or LED mode: the mode taken
  // again (SetDigMode), the Beziers handled, a neon text line's text state
  // cleared; then the tool cursor chosen and set.
  void RefreshModeAndCursor();
  // Drops the pick (its highlight erased).
  void Deselect();
  // Selects the run from the pick to the element (Shift-click).
  void SelectRange(VEC* element);
  // The drag part of a move: starts the pick's operation past the
  // threshold, feeds a running one, or sets the hover cursor.
  LRESULT MouseMoveDrag(WPARAM keys, POINT point, bool threshold, bool mayChangeCursor);
  LRESULT ButtonUp(UINT message, WPARAM keys, LPARAM point);
  void RebuildHandleList();
  bool IsNearHandle(POINT point) const;
  void UpdateHints();
  void SetCsrHandle();
  // Flips the add mode (VEM_ADD), reloads the mode's cursor and shows it.
  void ToggleAddMode();
  // Makes the graphic the tool's graphic (list, mode) after a press on it.
  void SwitchGraphic(CGraphic* from, CGraphic* to);
  // Ends the running operation (its action committed by itself).
  void EndVecEditOp();
  UINT GetCommandId() const;

  // ---- Node commands. Each records one undo step when it changes the
  // list and none when it does not.
  // Toggles the bits on the picked element (clears them when any is set).
  void ToggleVecFlag(DWORD flags, const char* name);
  void SetVecFlag(DWORD flags, const char* name, bool set);
  // Toggles the first bits, then sets or clears the second and third.
  void SetVecFlags(DWORD toggle, const char* name, DWORD flag2, bool set2, DWORD flag3, bool set3);
  // After an edit: the list changed, the graphic told, the pick shown.
  void AfterVecEdit();
  // "Make Line", "Make Arc", "Make Bezier" on the picked element.
  void MakeLine();
  void MakeArc();
  void MakeBezier();
  // Splits the picked element at the point (projected onto it) as "Add
  // Vector" (undo -1: no step of its own); the inserted second half, or null.
  VEC* AddVector(const FPOINT& point, int undo, FPOINT* out, bool redraw);
  // Insert: a node at the near point, or in the element's middle when a
  // node pick lies at its end.
  void InsertNode();
  // "Delete Vector": the picked element goes; its successor starts at the
  // previous end, a deleted loop start hands the start to the next element.
  void DeleteVec();
  // "Toggle Corner" at a joint with a Bezier: a smooth joint becomes a
  // corner (the end control point turned 20 degrees) and back.
  void ToggleCorner();
  // "Delete Vectors": the selected elements in selection order; refused
  // with a beep, changing and recording nothing, when a loop start is
  // selected (false then).
  bool DeleteSelectedVecs();
  void Regenerate();
  // "Move Start/End": makes the picked node its closed loop's start with
  // the same points and list items; a start or end node changes nothing.
  // Answers the loop start; changed tells whether the list changed.
  VEC* MoveToStartEnd(bool undo, int* changed);
  // Opens the loop at the picked node by the gap (0: a tenth of the
  // distance to the next element's end).
  bool BreakAt(double gap, VEC** startOut, VEC** endOut);
  // A node at a segment pick first, then BreakAt; the new end node picked.
  VEC* BreakLoopCmd(double gap);
  // "Break Loop" (command 253).
  void BreakLoop();

  // ---- Runs, boxes and corners (VecEditTool_runs.cpp, _corners.cpp).
  // "Delete Vectors" of every element whose end (layout units) lies in the
  // box, neon tube elements kept; a loop start in the box refuses with a
  // beep, the unchanged step still recorded. Answers the element the last
  // deletion left (its re-fitted successor, or the element that now ends
  // the loop); null when nothing went.
  VEC* DeleteVecsInRect(const FPOINT& corner1, const FPOINT& corner2);
  // The Alt-click deletion: the nodes between the picked node and the
  // clicked one go (the shorter way round a closed loop), bridged by an arc
  // through the run's middle, or a line squared to the axes with straight
  // or a flat run. One step "Delete Vectors"; answers the element to pick.
  VEC* IsStartIn(VEC* picked, VEC* clicked, const FPOINT& point, bool straight);
  // Squares the point against the element's end: 2 when the direction from
  // the end lies within the tolerance (degrees) of vertical, 1 of
  // horizontal, else 0. With move the two meet half way in that coordinate.
  int SnapToAxis(FPOINT& point, VEC* element, double toleranceDegrees, bool move);
  // "Sharpen Corner": a picked corner arc between lines or arcs replaced by
  // the point where its neighbours meet; nothing changes when they do not
  // (false then).
  bool SharpenCorner();
  // "Square Up Rounded Stroke End" over the selection (more than two
  // elements), a deep-copy step; false when nothing changed.
  bool SquareUpRoundedStrokeEnd();
  // The nearest loop start or end of the graphic other than skip whose node
  // lies within the pick tolerance of the point (layout units), looked for
  // in the visible part of the view; null when none.
  VEC* FindNodeNear(CGraphic* graphic, const VEC* skip, const FPOINT& point) const;
  // Moves the picked loop's start onto its end's end point.
  void CloseLoopAtEnd();
  // Draws each element's rubber band with its predecessor (items: VEC*).
  void RedrawRubberBands(LIST* elements);
  // After the graphic's list was replaced: the digitizing elements and the
  // pick taken again at their positions in the new list. The old list is
  // read for the positions: call it before the old list is freed.
  void ChangeVecs();
  // Makes the graphic a mirrored shape drawn from one piece ending at the
  // pick (or the list's last element): kind 2 mirrored across, kind 4 a
  // border. No undo step; answers 1 when it acted.
  int SetOMD(int kind);
  // On a mirrored graphic with a pick: the mirror centre becomes the centre
  // of the picked loop's bounds and the mirror guides show there.
  void UpdateMirrorCentre();
  // Command 167: the circle cursor shown at the pointer with its bar, or
  // hidden and the bar detached.
  void ToggleCircleCursor();
  // ---- The Vector bar's edits (VecEditTool_bar.cpp), each one step
  // "Move Vector" on the single pick; false when nothing applies.
  // The picked node moved to the point (layout units), the next element's
  // start with it.
  bool MovePickedNodeTo(const FPOINT& layout);
  // The picked line or arc given the length (layout units): a line keeps
  // its direction, an arc its start, centre and turning direction.
  bool SetPickedLength(double layoutLength);
  // The picked arc given the radius (layout units) through the same two
  // ends, turning the same way, the centre on its side of the chord and a
  // major arc staying major; false for a radius shorter than half the chord
  // or outside 0 to 10,000,000.
  bool SetPickedRadius(double layoutRadius);
  // The picked line turned about its start to the direction (radians,
  // layout units, y up).
  bool SetPickedAngle(double angle);
  // "Add Tube Support" or "Remove Tube Support" at the pick: a node pick's
  // node, else a node inserted at the pick point and picked; its tube
  // support bit toggled as one step.
  void ToggleTubeSupport();
  // ---- Connecting loop ends (VecEditTool_connect.cpp).
  // The connect commands: in a group named for the command (left open for
  // the join's click to close), a deep step appends a line to the loop of
  // the last added element, growing from its end, and the join operation
  // drags it; option 0x1 (the wire) marks the joining element a blackout.
  void ConnectNeonTubes();
  void ConnectLEDStrokes();
  void ConnectLEDRunsWithWire();
  // The connect box of the LED connect mode (layout units): the first two
  // loop ends strictly inside it are joined by a line, one deep step
  // "Connect Tubes"; fewer than two show a message and change nothing.
  // Answers whether the loops were joined.
  bool ConnectTubes(const FPOINT& corner1, const FPOINT& corner2);
  // The current element: the end of the last added element's loop while
  // that element is still in the list, else the list's last element that
  // is not a tube element.
  VEC* RefreshCurrentVec();
  // Appends the element after the current element as its loop's new end
  // (appended to the list when there is no current element); it becomes
  // the last added element. Answers the inserted element.
  VEC* AppendDigVec(const VEC& element);
  // The flag and mode commands (VecEditTool_flags.cpp): true when taken.
  bool OnFlagCommand(UINT id);
  // The program-wide commands the tool acts on (VecEditTool_program.cpp):
  // true when taken; a new or opened layout and vectorizing go on.
  bool OnProgramCommand(UINT id);
  // Whether the command shows checked now (its mark, mode or switch).
  bool CommandChecked(UINT id) const;
  // Sets the enabled and checked states of the tool's context-menu
  // commands that the menu holds (the pick menu and WM_INITMENU).
  void ApplyMenuStates(HMENU menu) const;
  bool IsCommandChecked(UINT id) override { return CommandChecked(id); }

  // ---- Neon and LED state and the housings (VecEditTool_neon.cpp).
  // On: VEM_LED for an LED path (an LED graphic with vectors and runs),
  // VEM_NEON for a neon graphic, neither for another graphic; off: neither.
  // The key table follows the bits. Without a graphic nothing changes.
  void SetDigMode(bool on);
  // The bar of the mode (LED 33063, neon 33006 "Neon Tools", else the
  // Vector bar 33011) asked of the frame: always, or only once the tool has
  // shown a bar and the mode asks for another.
  void ShowModePropBar(bool always);
  // The graphic's tube regenerated and invalidated; its result kept as the
  // neon state, the list taken again.
  void RegenerateNeon(int flag);
  // "Show Neon Tubes" ("Globals.ShowNeonTubes") during node editing: while
  // it is off the edited neon graphic's tube data graphics are taken away
  // (no undo step: they are generated) and the tool's changes rebuild none;
  // turned on, and when the tool ends or goes to another graphic, the tube
  // is made again.
  void ToggleNeonTubes();
  // The tube data graphics of the neon graphic taken off the layout.
  void RemoveTubeData(CGraphic* graphic);
  // After the tool left the neon graphic: its tube made again while the
  // switch is off (while on it was kept up to date).
  void RestoreTubeData(CGraphic* graphic);
  // After a mark changed: a neon or LED graphic sets the digitizing mode; a
  // mirrored one rebuilds the picked loop's mirrored copies and drops the
  // pick. A graphic of more than one element is then flagged for
  // regeneration, its tube (neon or LED) rebuilt and the graphic updated.
  void RefreshNeonState();
  // Removes the housing attached at the loop start or end element (none
  // for another element); true when one went. No undo step.
  bool DeleteHousing(VEC* element);
  // The housing commands (kinds 186 to 10108, the styles 8000 + n, the
  // side 10110 and the deletion 11023): they apply to a single pick of a
  // loop start or end.
  bool HousingCommandApplies(UINT id) const;
  // A style command shows checked when the pick's housing has that style.
  bool HousingCommandChecked(UINT id) const;
  // The style commands of the housings library, 8000 + each housing's id.
  static std::vector<UINT> HousingStyleCommands();
  // The LED compression at the picked element's end point changed by the
  // amount (commands 24971 and 24972); no undo step. False without a
  // graphic or a pick element.
  bool ChangeLEDCompression(double change);
  // ---- On-screen digitizing (VecEditTool_osdig.cpp). Each answers 1
  // when digitizing does not take the event, 0 when it does.
  int OSDigLeftDown(WPARAM keys, POINT point);
  // cursorSet: in, whether a cursor was set already; out, raised when
  // digitizing set one.
  int OSDigMove(WPARAM keys, POINT point, bool& cursorSet);
  int OSDigLeftUp(WPARAM keys, POINT point);
  // The remembered control line of a loop's first Bezier, drawn again with
  // the arguments its drag draws and erases it with; nothing without a
  // graphic or without a remembered line.
  void OSDigRedrawControlLine(CGraphic* graphic) const;
  // The digitizing commands (271 to 277, 23605, 24120, the popup menu's
  // cancel): true when taken.
  bool OnDigitizeCommand(UINT id);
  // Enabled state of a digitizing command; false for other commands.
  bool DigitizeCommandApplies(UINT id) const;
  bool IsDigitizeCommand(UINT id) const;
  // Drops the element being digitized (its band erased); every finished
  // element stays. Esc and the tool's end call it.
  void CancelDigitizing();
  bool IsDigitizing() const { return (m_Mode & VEM_ADD) != 0; }
  bool IsLEDDigitizing() const { return (m_Mode & VEM_LED) != 0; }
  bool IsNeonOrLEDDigitizing() const { return (m_Mode & (VEM_NEON | VEM_LED)) != 0; }
  bool IsNormalKind() const { return !IsNeonOrLEDDigitizing(); }
  // The digitizing point of a window point: the absolute tablet point when
  // that switch is on, else the point in layout units.
  FPOINT DigitizingPoint(POINT point) const;
  // The element count of the tool's graphic (-1 without one), and the
  // layout redrawn when a digitizing event changed it.
  int DigitizedCount() const;
  void RedrawAfterDigitizing(int countBefore);
  // Whether a press is a Shift-click within the pick distance of the open
  // loop's start: it closes the loop rather than picking the start node.
  bool ShiftClosesAt(WPARAM keys, POINT point);
  // The hint of the idle state, by the sticky command.
  int IdleDigitizeHint() const;
  // The digitizing point (graphic units) of the raw point: pulled onto the
  // guides, squared by Auto Square, and with Shift onto the loop start
  // within the pick distance (OSD_CLOSING then).
  FPOINT TrackDigPoint(WPARAM keys, bool& cursorSet);
  // The current element's joint marker redrawn for the band that follows.
  void JointUpdate(const VEC& band);
  // The initial Bezier from the current element's end to the current point
  // (VT_TANGENT when it continues a smooth Bezier).
  VEC PendingBezier();
  // The initial Bezier from the current element's end to e; with the
  // predecessor its first control point follows the end tangent.
  static VEC InitialBezier(const VEC* current, const FPOINT& e, const VEC* predecessor);
  // The popup menu "On-Screen Digitize" with the current item under the
  // pointer; the choice runs as its command.
  void ShowDigitizeMenu(POINT point);

  // ---- Digitized elements (VecEditTool_digitize.cpp). Each finished
  // element is one undo step named for it; all do nothing without the
  // tool's graphic.
  void DigitizeStartLoop();
  void DigitizeLine(bool eraseBand);
  void FinishDigArc(const VEC& arc, bool tangent);
  void FinishDigBezier();
  void DigitizeCircle();
  void DigitizeRectangle();
  void DigitizeCloseLoop();
  // A new graphic on the current layer as the tool's graphic (LED flags and
  // the current module while LED digitizing).
  CGraphic* CreateDigitizeGraphic();
  // Loop start and current element from the list; the current element is
  // none when its loop is closed.
  VEC* RefreshLoopState();
  // The three-point arc from the current element's end through the anchor
  // to the point; a line when the anchor lies on the chord.
  VEC MidPointArc(const FPOINT& endPoint);
  // Whether the straight segment (graphic units) from the current
  // element's end to the point crosses a straight line of another graphic.
  bool LEDSegmentCrosses(const FPOINT& to);
  // A line or arc that ended on the loop start closes it: the loop's
  // direction is marked and no loop stays open.
  void CloseDigitizedLoop(VEC* closing);
  // Appends a whole loop (circle or rectangle) at the list's end, every
  // element flagged VT_CW; no loop stays open.
  void AddShapeLoop(std::vector<VEC>& loop);
  // After a digitized element in neon or LED mode: Beziers handled and the
  // tube regenerated.
  void DigitizeFollowUp();

  // ---- Tube commands of the neon and LED modes (VecEditTool_tubes.cpp).
  // Takes the mode; in neon or LED mode with the old Bezier handling the
  // graphic's Beziers become tangent arcs (deep step "Remove Beziers").
  void RemoveBeziers();
  // Joins the picked tube end into the tube it lies on (a T-section);
  // answers 1 when it joined, 0 when nothing applied (nothing recorded).
  int JoinTSection(bool record);
  // The T of a T-section: the shortest of the branch and the target's two
  // legs is doubled back blacked out to the T node, the whole T one loop.
  void BuildTSection(VEC* branchEnd, VEC* tNode);
  // "Move Opening": the picked closed tube opened at the pick instead.
  void MoveOpening();
  // Takes away the doublebacks from the pick's loop to the list's end.
  void RemoveDoublebacks();
  // "Create Doubleback" at the picked loop end.
  void CreateDoubleback();
  // "Reverse Loop" of the last added element's loop.
  void ReverseTube();
  // Runs a tube command: true when it is one.
  bool OnTubeCommand(UINT id);

  // Runs a housing or LED compression command: 1 when it is one (result: what the dispatcher
  // answers; a style command is also passed on), 0 otherwise.
  int OnHousingCommand(UINT id, LPARAM lParam, LRESULT* result);

  // Fields, in the order the tool keeps them.
  CPartEditor* m_pParts = nullptr;
  DWORD m_Mode = 0;
  SELVEC* m_pPick = nullptr;
  SELVEC* m_pSecondPick = nullptr;
  VECEDITOP* m_pOp = nullptr;
  CVecChangeAction* m_pLastAction = nullptr;
  VECLIST* m_pVecs = nullptr;
  // The digitizing state the tool keeps for on-screen digitizing: its
  // flag word, loop start, current and last added element, points, menu
  // mode and sticky command.
  DWORD m_OSDFlags = 0;
  VEC* m_pLoopStart = nullptr;
  VEC* m_pCurVec = nullptr;
  VEC* m_pLastAdded = nullptr;
  FPOINT m_CurPoint{10000000.0f, 10000000.0f};
  FPOINT m_RawPoint{0, 0};
  FPOINT m_AnchorPoint{0, 0};
  UINT m_MenuMode = 271;
  UINT m_StickyCommand = 271;
  int m_NeonConnectMode = 0;
  FPOINT m_MirrorCentre{0, 0};
  POINT m_MousePoint{0, 0};
  std::vector<POINT> m_Handles;
  HCURSOR m_hHoverCursor = nullptr;
  // The circle cursor of VEM_CIRCLECSR, drawn in XOR at the pointer.
  CCircleCursor m_CircleCursor;
  // Set while a nudge plays its drag: the editor's snapping is off then.
  bool m_NoSnap = false;
  // The result of the last tube regeneration.
  int m_NeonState = 0;
  // The last press, in window pixels: line and selection drags move by the
  // pointer's way from it.
  POINT m_PressPoint{0, 0};
  // The rest of the digitizing state: the guide snap of the raw point, the
  // tablet switch, the pick-free drag of a digitizing press, and the work
  // records of the element being digitized (pending Bezier, start handle,
  // tangent-arc and line bands).
  DWORD m_GuideSnapFlags = 0;
  FPOINT m_GuideSnapPoint{0, 0};
  bool m_AbsoluteDig = false;
  FPOINT m_AbsolutePoint{0, 0};
  bool m_DigPressTaken = false;
  struct DigitizeWork {
    VEC pendingBezier;
    VEC handleStart;
    VEC handleBezier;
    VEC tanArcBand;
    VEC lineBand;
  } m_Dig;

 private:
  CGraphic* Graphic() const { return m_pPart; }
  LRESULT Press(WPARAM keys, POINT point);
  void Destroy();
  void Nudge(UINT key);
  // The step of a node command, kept as the last action until committed.
  CVecChangeAction* BeginChange(const char* name);
  void CommitChange(CVecChangeAction* action, VEC* element);
  void DropChange(CVecChangeAction* action);
  void FinishElementEdit();
  bool PickedSegment(VEC*& element, FPOINT& start) const;
  // The picked element's end moved to the point (graphic units) as one
  // step, the neighbours kept attached.
  bool MovePickedEnd(const FPOINT& local, const VEC* reshaped);
  void StartConnect(const char* groupName, const char* stepName, UINT menuMode, int option);
};

// The housing style commands: 8000 + the style, up to 8100.
bool IsHousingStyleCommand(UINT id);
// The name a command of the tool writes to the activity log before it
// acts; null for a command without one.
const char* VecEditCommandName(UINT id);
// Writes the command's name to the activity log while that is enabled.
void LogVecEditCommand(UINT id);
// The factory procedure of the tool (creation value: the mode flags).
LRESULT VecEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam);
// The editor's vector edit tool, or null.
CVecEditTool* GetVecEditTool(CPartEditor* editor);
// Makes the vector edit tool current on the graphic (undo and redo of a
// vector change); answers the tool.
CVecEditTool* ActivateVecEditTool(CPartEditor* editor, CGraphic* graphic);
// Registers the tool's factory for the commands of the family and the
// family's starter in the layout command chain.
void InstallVecEditTool();
// The edited graphic's tube regenerated and invalidated
// (RegenNeonTubeAndInvalidate), except for a neon graphic while "Show Neon
// Tubes" is off; answers the regeneration's result (0 when skipped).
int RegenEditedTube(CGraphic* graphic, int recordUndo);
