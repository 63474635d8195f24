// What the layout editor asks of parts of the program it may not call: the
// main frame's palette bars, rulers and LED side panels, and the paragraph
// text engine. Each part installs its function when it is made; a function
// left empty means that part does not exist yet, and the editor goes on
// without it.
#pragma once

#include <functional>
#include <string>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CLayoutEditor;

struct LayoutEditorHooks {
  // The frame's two palette bars take their palettes: the first the
  // editor's working palette (emptied and refilled), the second the
  // designer palette of the file named; both are repainted.
  std::function<void(CLayoutEditor& editor, const std::string& designerPalette)> initPaletteBars;
  // The two palette bars repainted (their colours are shown with or
  // without colour management).
  std::function<void()> repaintPaletteBars;
  // The ruler windows made (true) or removed (false).
  std::function<void(CLayoutEditor& editor, bool shown)> showRulers;
  // The LED library tab's letter font and depth controls refreshed.
  std::function<void()> resetLEDLibraryTab;
  // The power-supply list view emptied.
  std::function<void()> resetPowerSupplyList;
  // A graphic's paragraph text after a load: its frame relinked, checked,
  // reflowed into the frame or regenerated.
  std::function<void(CLayoutEditor& editor, CGraphic* graphic)> regenParaText;
  // The text engine's refresh of one graphic.
  std::function<void(CLayoutEditor& editor, CGraphic* graphic)> refreshText;
  // A wheel message of the layout window (wParam, the cursor's screen
  // point) offered to the standard palette bar; true when the bar took it.
  std::function<bool(WPARAM wParam, POINT screen)> routePaletteWheel;
  // The border tool's corner list read again from the graphics folder,
  // after a corner file was added there.
  std::function<void()> reloadBorderCorners;
};

// The installed functions (all empty until something installs them).
LayoutEditorHooks& GetLayoutEditorHooks();
