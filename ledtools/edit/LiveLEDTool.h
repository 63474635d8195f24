// CLiveLEDTool: the tool with which a sign maker places LED modules into a
// letter as lights while a live simulation shows how the lit face looks.
// It edits the letter through its light list (the graphic's LEDLightArray,
// which belongs to the graphic and outlives the tool), keeps a cell grid
// over the face that receives the light of every light (its own copy; the
// graphic's cell copy is what the preview draws), and finds its way inside
// the letter by casting radars at the outline. Started on an LED letter it
// turns the letter's placed modules into lights of the letter's face.
//
// The mouse, keyboard and placement come from the tool's events; this
// class holds the state, the set-up, the light-list queries, the light
// accumulation, the drawing of its handles, the radar sweeps and stroke
// queries, and the orientation, centring and wire pulls of one light.
// User-interface thread only.
#pragma once

#include <array>
#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "led/live/GridCells.h"
#include "led/live/LEDCellArray.h"
#include "led/live/LEDLight.h"
#include "led/live/LetterOutline.h"
#include "led/live/LetterStroke.h"
#include "led/live/StrokeEdge.h"
#include "led/live/StrokeLine.h"
#include "platform/windows/Accelerators.h"
#include "services/ToolKeyRouting.h"

class CLayoutEditor;
class CLiveLightsAction;
class CRealWnd;

// The grid bar's readout of a value (item id, value); the bar installs it.
using LiveLEDReadout = void (*)(int item, float value);
void SetLiveLEDReadout(LiveLEDReadout readout);
// The value to the bar's item, when a bar installed its read-out.
void ShowLiveLEDReadout(int item, float value);
// The bar's items the accumulation writes: the automatic white point, the
// variation after colouring and the peak light.
constexpr int kLiveLEDItemWhitePoint = 7295;
constexpr int kLiveLEDItemVariation = 7870;
constexpr int kLiveLEDItemPeak = 6109;

// The tool's identifier, accelerator table, cursor and start hint.
constexpr int kLiveLEDToolId = 82;
constexpr unsigned kLiveLEDAccelTable = 459;
constexpr int kLiveLEDCursor = 404;
constexpr int kLiveLEDHint = 25363;
// The text shown when a letter has no cell inside its outline.
constexpr int kLiveLEDNoCellsText = 25364;
// The show command of the tool's bar, the LED 3D grid bar.
constexpr int kLiveLEDBarCommand = 33175;

// Angles of the sweeps, radians.
constexpr double kRadar1Degree = 0.017453292522222223;
constexpr double kRadar2Degrees = 0.034906585044444445;
constexpr double kRadar4Degrees = 0.06981317008888889;

// What FindNearestStroke found.
struct NearestStroke {
  CLetterStroke* stroke = nullptr;  // none when no stroke answers
  int radarCount = 0;
  double shortest = kStrokeUnset;
  StrokeEdge* firstEdge = nullptr;  // the edge hit by the first radar
  FPOINT firstEnd{0, 0};
  StrokeEdge* secondEdge = nullptr;  // by the second, when there is one
  FPOINT secondEnd{0, 0};
};

// What CheckForwardClear measured ahead of a light.
struct ForwardCheck {
  bool clear = false;
  double forwardLength = 0;
  double strokeRatio = 1;
  double leftSum = 0;
  double rightSum = 0;
  double lastLength = 0;
  double firstLength = 0;
};

class CLiveLEDTool : public CEditTool, public CToolKeyRouting {
 public:
  CLiveLEDTool();
  ~CLiveLEDTool() override;

  using CEditTool::Init;
  // Sets the tool up on the graphic (see the light list and cells below);
  // 0 when it runs, -1 when it refuses (no graphic, a group, or a letter
  // without any cell inside its outline, which is said in a message).
  int Init(CGraphic* graphic);

  // ---- Overrides.
  // A click places, inserts, selects or starts the probe; a double click
  // lays a chain of lights toward the point; moves drag lights, the probe
  // and the current light's end handles; the release ends the drag's undo
  // step.
  LRESULT OnLButtonDown(WPARAM flags, LPARAM point) override;
  LRESULT OnLButtonDblClk(WPARAM flags, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM flags, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM flags, LPARAM point) override;
  // The tool's keys (Q, W, E, D, A, R, F, Shift+D, O, C, M, K, I); 0 for
  // its own, else the base's answer.
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // The picked colour becomes the face's fill.
  LRESULT OnColorPicked(WPARAM flags, const TOOLCOLORRECORD* record) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CLiveLEDTool"; }
  void DrawHandles() override;
  // The tool's keys (table 459), loaded by Init.
  HACCEL ToolAccelTableHandle() const override { return m_hAccel; }
  // Relights every light, accumulates them with re-orientation and
  // redraws; 1.
  int UpdateFromBar(int code);

  // The button and move handlers at a layout point (the window handlers
  // map their point and call these, alt telling whether Alt is down).
  LRESULT ClickAt(WPARAM flags, const FPOINT& layout, bool alt = false);
  LRESULT DoubleClickAt(WPARAM flags, const FPOINT& layout, bool alt = false);
  LRESULT MoveAt(WPARAM flags, const FPOINT& layout);

  // ---- Placement.
  // The probe to the point; at the wire limit it is fixed and a new one
  // starts.
  void DragProbe(const FPOINT& point);
  // One automatic step from the last light; angle is read and written.
  bool PlaceNextLight(const FPOINT& start, double& angle, const LetterOutline& outline, bool draw);
  void AutoFillOnce();
  // Steps until one fails, at most AutoFillLimit lights.
  void AutoFill();
  int AutoFillLimit() const;
  bool PlaceNextLightOnStroke(const std::vector<StrokeLine>& lines, FPOINT& start, double angle,
                              bool draw);
  void FillStrokes();
  // The commands on lights (each inside one undo step of OnCommand).
  void DeleteLights();
  void InsertLight();
  void AddToEnd();
  void RotateWithHandle(const FPOINT& cursor);
  // The tool takes the undo steps' rebuilt lights from now on (the layout
  // editor's start calls it); Deactivate at the end.
  void Activate();
  void Deactivate();
  // The face cells made anew for the current cell size (the graphic's
  // cell copy refreshed and its lights attached again); the handles drawn.
  void RebuildCells();

  // ---- Light list queries: null, false or 0 for an empty list or a
  // current light out of range, unless said otherwise.
  bool IsCurrentLast() const;
  bool IsCurrentRunStart() const;
  LEDLight* GetPrevInRun() const;
  LEDLight* GetNextInRun() const;
  LEDLight* GetNextInRunAfter(int index) const;
  int FindRunStart(int index) const;
  // The first light within 1.1 times its hit radius (its size in window
  // pixels, at least 10) of the point.
  LEDLight* HitTestLight(const FPOINT& point, int& index) const;
  // The current light when one of its wire ends is within the pick
  // distance (end 0 the exit, 1 the entry).
  LEDLight* HitTestCurrentEnds(const FPOINT& point, int& end) const;
  double GetDistanceFromSecondLast(const FPOINT& point, double& angle, FPOINT& position) const;

  // ---- The whole letter.
  // Adds the light of light index (all for -1) onto the grid and colours
  // it; with reorient the lights not yet oriented follow their runs first.
  void MergeLights(int index, bool reorient);
  void RelightAll();
  void ResetGridCellValues();
  // The first count radars (all for 0) in not-XOR, while m_bShowRadars.
  void DrawRadars(const std::vector<StrokeLine>& radars, int count);
  FRECT ClipRadars(std::vector<StrokeLine> radars, int first, int last, double maxLength);
  void PullBackToFitWire(LEDLight* light, LEDLight* previous);
  double FindDarkestCellAhead(const FPOINT& point, double radius, double direction) const;
  double FindCellInSector(const FPOINT& point, double inner, double outer, double direction,
                          double width) const;
  // The handles onto a device context through a mapping: the strokes (while
  // LEDShowStrokes), the cells and lights, the diagnostic radars and the
  // cell map (while LEDShowCellMap).
  void DrawHandlesOn(HDC dc, const CRealWnd& window);

  // ---- Radar sweeps over a line list from (x, y).
  bool CastRadars(std::vector<StrokeLine>& radars, const std::vector<StrokeLine>& lines, float x,
                  float y, double step, bool draw);
  bool CastNormalRadars(std::vector<StrokeLine>& radars, const std::vector<StrokeLine>& lines,
                        float x, float y, double step, double window, bool draw);
  double CastRadarFan(std::vector<StrokeLine>& radars, const std::vector<StrokeLine>& lines,
                      float x, float y, double start, double end, double maxLength, bool sort,
                      bool draw);
  bool CastPerpendicularRadars(std::vector<StrokeLine>& radars,
                               const std::vector<StrokeLine>& lines, float x, float y, bool draw);
  bool SweepRadarsFromLine(std::vector<StrokeLine>& radars, const LetterOutline& outline,
                           double minLength, const StrokeLine& source, double stopLength, bool draw,
                           double windowAngle, double opposition);

  // ---- Strokes.
  void AnalyseStrokes(bool draw);
  NearestStroke FindNearestStroke(const FPOINT& point);
  bool FindStrokeCenter(CLetterStroke& stroke, const StrokeEdge& edge, const FPOINT& start,
                        FPOINT& centre, double& halfWidth);
  FPOINT LocateStrokeCenter(const FPOINT& point);
  void AnalyseAndLocate(const FPOINT& point);
  void ShowStrokeRadars();

  // ---- One light.
  void SetForwardAngleFromRadars(LEDLight* light, const LetterOutline& outline);
  double CheckForwardClear(std::vector<StrokeLine>& radars, LEDLight* light,
                           const LetterOutline& outline, ForwardCheck& out, bool draw);
  void MoveToEdgeDistance(FPOINT& point, const LetterOutline& outline, double distance);
  bool GetCellRadars(std::vector<StrokeLine>& radars, LEDCell& cellCopy, int cellIndex,
                     LEDLight* light);
  void AutoCenterLight(LEDLight* light);
  bool ForceWireLengthFrom(int index);
  bool ForceWireLengthFrom2(int index, bool prev, bool next, bool enable);

  // The letter's outline as the light caches it (built on first use).
  const LetterOutline& LightOutline(LEDLight* light);
  // The graphic the lights are made on (the source graphic).
  CGraphic* GetSourceGraphic() const { return m_pPart; }
  // The LED letter whose modules became lights; null when none.
  CGraphic* GetConversionSource() const { return m_pConverted; }

  // Fields, in the order the tool keeps them.
  BYTE m_bDragging = 0;
  BYTE m_bProbing = 0;
  LEDCellArray m_Cells;
  GridCells m_GridCells;
  LEDLightArray* m_pLights = nullptr;
  int m_nCurLight = -1;
  int m_nHoverHandle = -1;
  LEDLight* m_pHandleLight = nullptr;
  LEDLight* m_pHitLight = nullptr;
  LEDLight* m_pProbeLight = nullptr;
  FPOINT m_ptMouse{0, 0};
  std::vector<LEDLight*> m_Selection;
  int m_nSelFirst = -1;
  std::vector<StrokeLine> m_ProbeRadars;
  std::vector<StrokeLine> m_DragRadars;
  double m_dHalfWidth = 0;
  float m_fFootReach = 1.0f;
  BYTE m_bJustPlaced = 0;
  BYTE m_bFinishing = 0;
  std::vector<StrokeLine> m_DebugRadars;
  std::vector<StrokeEdge> m_Edges;
  std::vector<CLetterStroke> m_Strokes;
  BYTE m_bShowRadars = 0;
  int m_nStrokeCursor = 0;

 private:
  const CLEDModule* PlacementModule() const;
  double MaxSpacingOf(const LEDLight* light) const;
  // A new light at the point: half a cell in size, the placement module,
  // attached to the graphic and the tool's cells.
  LEDLight* MakeLight(const FPOINT& at);
  void LightUp(LEDLight* light);
  void MergeAndRedraw(bool reorient);
  FPOINT PointOf(LPARAM point) const;
  bool CentringWalk(std::vector<StrokeLine>& fan, const std::vector<StrokeLine>& lines, bool draw,
                    FPOINT& accepted);
  bool FinishPlacement(const FPOINT& at, bool draw);
  void DragCurrent(const FPOINT& at, WPARAM flags);
  // The undo step of a change of lights: opened before it, recorded after
  // it when the lights changed.
  void BeginLightChange();
  void EndLightChange();
  static void LightsRestored(CGraphic* graphic);
  // The cells over the face for the settings' cell size and can depth, the
  // graphic's cell copy and its lights attached; false (with the message)
  // when no cell lies inside the outline.
  bool BuildCells();

  CLiveLightsAction* m_pPendingAction = nullptr;
  // The radars cached per cell of m_Cells (the cell's radarCount says how
  // many hold); kept beside the cells so that the grids every light copies
  // stay small.
  std::vector<std::array<StrokeLine, 4>> m_CellRadars;
  CGraphic* m_pConverted = nullptr;
  HACCEL m_hAccel = nullptr;

  // Light i of the list, null out of range.
  LEDLight* LightAt(int i) const;
  int LightCount() const;
  // Wire pull of mover toward anchor, limit of the earlier light p; at most
  // maxMoves moves. True when the mover moved.
  bool PullPair(LEDLight* p, LEDLight* n, LEDLight* mover, LEDLight* anchor, int maxMoves);
  // The live mark squares and lines, only with a window that draws.
  void InvertSquare(const FPOINT& p, int size);
  void TurnLight(LEDLight* light, double angle, bool rebuild);
  void ConvertModules(CGraphic& letter);
};

// The face of an LED letter: the first graphic of the current editor that
// is no LED letter and whose outline holds every module of the letter (the
// first such graphic for a letter without modules); null when none.
CGraphic* FindFaceGraphic(CGraphic* letter);

// The tool that is running (Activate), null when none.
CLiveLEDTool* GetActiveLiveLEDTool();

// The live LED tool on the graphic as the layout editor's tool; false when
// it refused (no cell inside the letter) and the part edit tool took over.
bool StartLiveLEDTool(CLayoutEditor& editor, CGraphic* graphic);
// "Live LED Tool" (24905): the tool on the current graphic.
constexpr UINT IDM_LIVE_LED_TOOL = 24905;
void StartLiveLEDToolCommand(CLayoutEditor& editor);
// The graphic the command starts the tool on: the current part, or of a
// selection of several graphics its first LED letter, else its first part;
// null without a current object.
CGraphic* LiveLEDToolGraphic(CBaseGraphic* current);
