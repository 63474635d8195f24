// A part made from a vector list in the shape notation
// (tests/support/ShapeNotation.h) and added to a part editor: its name, its
// origin at (0, 0), marked a part.
#pragma once

#include <string>

#include "editor/PartEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "tests/support/ShapeNotation.h"

inline CGraphic* AddShapePart(CPartEditor& editor, const char* name, const std::string& shape) {
  CGraphic g;
  g.Create(nullptr, nullptr, false);
  g.SetName(name);
  VECLIST list;
  AddShape(list, shape);
  g.SetVectors(&list, false, true, false);
  g.CalcBoundsFromVectors();
  g.Org = FPOINT(0, 0);
  CGraphic* part = editor.AddPart(g, false, false, 0);
  part->Type |= EO_PART;
  return part;
}
