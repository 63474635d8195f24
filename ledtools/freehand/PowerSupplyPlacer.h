// The "LED PS Placer" mode: a placed power supply follows the mouse as the
// exclusive-or frame of its bounds, its centre on the pointer, and the left
// button drops it there; then every supply is brought up to date, the
// dropped one made current and the editor's tool told (code 22). The
// supply's own drawing is off while it is dragged. The mode also installs
// the editor side of the placed supplies (PowerSupplyEditorHooks: redraw
// and this placer). User-interface thread only.
#pragma once

#include <cstdint>

#include "editor/modes/EditorMode.h"
#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;

constexpr const char* kPowerSupplyPlacerName = "LED PS Placer";

struct CPowerSupplyPlacer : CEditorMode {
  CPartEditor* editor = nullptr;
  CGraphic* graphic = nullptr;
  bool drawn = false;

  // The supply's centre to the cursor, its drawing off, the mouse captured
  // on the editor's window, the placing cursor, a redraw.
  void Start();
  // The previous frame erased, the centre to the point, the frame drawn.
  void MouseMove(const FPOINT& point);
  // Drops the supply (see above); answers 1, which ends the mode.
  std::intptr_t LeftButtonDown();
  void DrawFrame();
};

// The mode procedure: 1031 takes the supply graphic as a CGraphic* in
// lParam; 1041 answers "LED PS Placer"; WM_DESTROY lets the mouse go.
std::intptr_t PowerSupplyPlacerProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam);
// Ends the editor's mode and starts the placer on the supply, stored as
// the editor's mode; false when none could be made.
bool StartPowerSupplyPlacer(CPartEditor& editor, CGraphic* supply);
// Fills PowerSupplyEditorHooks with the current part editor's redraw and
// this placer.
void InstallPowerSupplyEditorHooks();
