// CRadarLEDTool: the interactive radar LED placement on one channel
// letter. On start the letter is rendered 300 pixels high into a cell grid
// whose edges, narrow-stroke centres and inline band are found, and an
// inset outline of the letter at the module clearance is shown. Keys place
// modules by radar steps (M one, Ctrl+M all), by coverage (O inline cells,
// I every cell) or walk the current module toward a stroke centre (X); a
// click drops a module disc on the inline cell under the pointer (W mode,
// or with Alt), a Shift-click or drag walks the current module from the
// pointer; L turns the placed modules into the LED graphic "RadarLED".
// The tool adds no undo steps but the one of L. User-interface thread only.
#pragma once

#include <vector>

#include "editor/tools/EditTool.h"
#include "graphics/Graphic.h"
#include "ledtools/freehand/RadarLEDProcessor.h"
#include "services/ToolKeyRouting.h"

class CLayoutEditor;

class CRadarLEDTool : public CEditTool, public CToolKeyRouting {
 public:
  // The commands of the tool's key table.
  static constexpr UINT kMoreNodes = 25711;
  static constexpr UINT kFewerNodes = 25712;
  static constexpr UINT kStep = 25713;
  static constexpr UINT kAllSteps = 25715;
  static constexpr UINT kToggleRadar = 25716;
  static constexpr UINT kMakeLED = 25717;
  static constexpr UINT kProcessorFlag = 25721;
  static constexpr UINT kCrossingLines = 25723;
  static constexpr UINT kStepModule = 25725;
  static constexpr UINT kFillInline = 25745;
  static constexpr UINT kToggleW = 25751;
  static constexpr UINT kToggleCells = 25752;
  static constexpr UINT kFillAll = 25753;
  static constexpr UINT kNothing = 25750;
  static constexpr UINT kNothing2 = 25681;

  CRadarLEDTool() = default;
  ~CRadarLEDTool() override;

  // Sets the tool up on the letter (see the file's heading).
  void Init(CLayoutEditor* editor, CGraphic* letter);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CRadarLEDTool"; }
  // After an undo step the processor is set up again on the letter; the
  // grid stays.
  void OnUndone() override;
  HACCEL ToolAccelTableHandle() const override;

  CRadarLEDProcessor processor;
  CGraphic* letter = nullptr;
  CGraphic rendered;  // the letter rendered to a bitmap: the grid's source
  CGraphic inset;     // the letter offset inward by the clearance
  bool hasInset = false;
  float clearance = 0;
  FPOINT lastMouse;
  std::vector<FPOINT> dragPath;
  std::vector<CLEDModule> handPlaced;
  bool wMode = true;
  bool showCells = false;
  bool showRadar = true;
  bool showDebug = true;

 private:
  void Redraw();
  // The processor set up on the letter, its nodes turned into the letter.
  void InitProcessor();
  FPOINT PointOf(LPARAM point) const;
  // The step of the Shift walks: 0.05 of the letter's height.
  float WalkStep() const;
  CLayoutEditor* layout_ = nullptr;
};

// Ends the editor's tool and starts the radar LED tool on the letter.
bool StartRadarLEDTool(CLayoutEditor& editor, CGraphic* letter);
// The LED menu's command: the tool on the current object (a letter).
void StartRadarLEDToolCommand(CLayoutEditor& editor);
constexpr UINT IDM_RADAR_LED_TOOL = 26346;
