// CMagNodesTool, the magnetic nodes tool of the diagnostics (command
// IDM_MAGNODES): a drag over the current graphic lets its sampled outline
// nodes travel inward by the drag's length and builds their chain into an
// LED graphic (tools/MagNodes.h), with Ctrl without PreserveHoles, with
// Shift without the raw source graphic. Its keys (table 31117) travel (N),
// step back (B), chain one node (V), toggle PreserveHoles (H), build (Ctrl+A),
// smooth spikes (S), change the nearby-node count (numpad + and -, never
// below 1) and show or hide the rays (E). The tool draws the working nodes
// and the chained path.
//
// Radar mode (R) walks the outline's source nodes placing LED modules of
// the database's current module a clearance inside the outline, or in the
// middle of a stroke narrower than three clearances, at the module's
// spacing (M or A one module, Ctrl+M the whole outline); L makes the chain
// of placed modules into the LED graphic "RadarLED". A drag in radar mode
// probes the nodes around the pointer.
//
// Ownership: the factory makes the tool on message 1 for the current
// graphic; the graphics it builds are the editor's. User-interface thread
// only.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/fpoint.h"
#include "services/ToolKeyRouting.h"
#include "tools/MagNodes.h"

class CGraphic;
class CPartEditor;

constexpr UINT kCmdMagNodes = 25651;

class CMagNodesTool : public CEditTool, public CToolKeyRouting {
 public:
  static constexpr UINT kTravel = 25648;
  static constexpr UINT kBack = 25652;
  static constexpr UINT kChain = 25679;
  static constexpr UINT kHoles = 25693;
  static constexpr UINT kBuild = 25694;
  static constexpr UINT kSmooth = 25695;
  static constexpr UINT kMoreNearby = 25711;
  static constexpr UINT kFewerNearby = 25712;
  static constexpr UINT kRays = 25716;
  static constexpr UINT kRadar = 25710;
  static constexpr UINT kRadarStep = 25713;
  static constexpr UINT kRadarStep2 = 25743;
  static constexpr UINT kRadarAll = 25715;
  static constexpr UINT kRadarLED = 25717;
  static constexpr UINT kNothing = 25745;
  static constexpr UINT kNothing2 = 25681;

  void Start(CPartEditor* editor, CGraphic* graphic);
  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  const char* GetClassName() const override { return "CMagNodesTool"; }
  HACCEL ToolAccelTableHandle() const override;
  // After an undo: the processor prepared again from its graphic.
  void OnUndone() override;

  CMagNodes processor;
  FPOINT pressPoint;
  FPOINT currentPoint;
  CGraphic* plainBuilt = nullptr;
  CGraphic* ctrlBuilt = nullptr;
  int nearbyCount = 150;
  bool showRays = true;
  bool showProbes = true;
  bool radarMode = false;

  // ---- Radar mode (MagNodesTool_radar.cpp).
  // The database's current module into the tool's module (its default
  // module when no current one is found); false when there is neither.
  bool ChooseModule();
  // Places one module further along the walk; false, with nothing placed,
  // when the walk has no source node left. With draw the probes or the
  // module are drawn.
  bool RadarStep(bool draw);
  // Radar mode on, the module chosen and modules placed along the whole
  // outline; answers how many were placed.
  int PlaceAlongOutline();
  // The placed modules chained into the LED graphic "RadarLED", added to
  // the editor; the editor then returns to its default tool. Null when no
  // module is placed.
  CGraphic* MakeRadarLED();

  FPOINT radarPoint;  // the graphic's units
  std::vector<SRCNODE> radarHits;
  std::vector<SRCNODE> nearbyEdgeNodes;
  CLEDModule toolModule;
  std::vector<CLEDModule> placed;
  double nodeDirection = 0;

 private:
  void Redraw();
  void PaintRadar();
  // The module's outline in black on the editor window.
  void DrawModule(const CLEDModule& module);
  // The module placed o along the node's direction, facing along the
  // outline.
  void PlaceAt(CLEDModule& module, const SRCNODE& node, double offset);
  void InvertAt(const FPOINT& local);
  // A length of so many screen pixels in the graphic's units.
  double PixelsToLocal(int pixels) const;
  CPartEditor* m_pParts = nullptr;
};

// Starts the tool on the editor's current graphic; false without one.
bool StartMagNodesTool(CPartEditor* editor);
LRESULT MagNodesToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);
// Registers the tool's factory for IDM_MAGNODES.
void InstallMagNodesTool();
