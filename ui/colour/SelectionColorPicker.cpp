/*
 * Opens the colour picker without a visible control: a one-pixel well is created, hidden, given
 * the colour and asked to show its picker. The well is a local and lasts until the picker returns.
 */
#include "ui/colour/SelectionColorPicker.h"

#include "bitmaps/Color6.h"
#include "editor/LayoutEditor.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/windows/WindowPosition.h"
#include "ui/colour/ColorPickCtrl.h"

INT_PTR RunSelectionColorPicker(CLayoutEditor& editor, bool fill) {
  HWND window = editor.GetWorkWindow();
  if (!window) return 0;
  const int kind = fill ? 1 : 2;
  CColor6 color;
  // Without a current object the well gets a default-constructed colour.
  if (CBaseGraphic* object = editor.GetCurrentObject()) object->GetColor(color, fill ? 0 : 1);
  CColorPickCtrl well(nullptr, kind, 2);
  if (!well.CreateWell(RECT{0, 0, 1, 1}, window, 0, fill ? "Fill Color" : "Stroke Color")) return 0;
  well.ShowWindow(SW_HIDE);
  well.SetColor(color);
  return well.ShowPicker(fill ? "Fill Color" : "Stroke Color");
}
