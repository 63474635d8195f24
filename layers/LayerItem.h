// One row of the layers pane: a layer, a group, a graphic or one property
// of a graphic, with its indentation and whether the pane lists it. The
// layer list builds the rows and owns them and their property items; a row
// lives until the next build. Exactly one of layer, group, graphic and
// property is set; it gives the row's kind.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CLayer;
class GrProp;

struct LAYERITEM {
  // The line of the list box that shows the row; -1 while not shown.
  LONG listIndex = -1;
  // 0 for layer rows; otherwise 1 + the groups around the row's graphic.
  LONG nesting = 0;
  // Layer rows: the layer is open; group rows: 1; other rows: 0.
  BYTE expanded = 0;
  // The row is listed.
  BYTE shown = 0;
  CLayer* layer = nullptr;
  // Layer rows: the layer itself; other rows: the layer of their graphic.
  CLayer* parentLayer = nullptr;
  CBaseGraphic* group = nullptr;
  CGraphic* graphic = nullptr;
  GrProp* prop = nullptr;
  // Other rows: the layer of their graphic; null on layer rows.
  CLayer* ownerLayer = nullptr;

  bool IsLayer() const { return layer != nullptr; }
  bool IsGroup() const { return group != nullptr; }
  bool IsGraphic() const { return graphic != nullptr; }
  bool IsProp() const { return prop != nullptr; }
  // "Layer", "Selection" or "Group", "Graphic", "Property", "Unknown".
  const char* KindText() const;
  // The layer name, "Selection" or "Group", the graphic's name, the
  // property's name, "Unknown".
  std::string Text() const;
};
