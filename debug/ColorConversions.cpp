#include "debug/ColorConversions.h"

#include <cctype>
#include <cstdio>

#include "bitmaps/Color6.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "platform/dialogs/MessageBox.h"

namespace {

enum class Target { RGB, CMYK };

// A colour without a name of its own: none, or the automatic name of its
// components (digits, commas and blanks), which every change rewrites.
bool HasNoOwnName(const CColor6& colour) {
  for (const char* c = colour.name; *c; ++c)
    if (!std::isdigit(static_cast<unsigned char>(*c)) && *c != ',' && *c != ' ' && *c != '.')
      return false;
  return true;
}

// Converts the colour; one made Process that had no name of its own gets
// the numbered name.
void ConvertColour(CColor6& colour, Target target, const char* namePrefix, int number) {
  if (target == Target::RGB) {
    colour.ConvertToRGB();
    return;
  }
  const bool unnamed = HasNoOwnName(colour);
  colour.ConvertToProcess();
  if (unnamed) std::snprintf(colour.name, sizeof(colour.name), "%s-%d", namePrefix, number);
}

// Only the colours that change are written back: the colours read are the
// effective ones (a layer colour, the outline view's grey), which must not
// become the graphic's own.
ColorConversionCounts Convert(CLayoutEditor& editor, Target target, const char* undoName) {
  ColorConversionCounts counts;
  CActionGroupScope undo(undoName, __LINE__, __FILE__);
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    CColor6 fill = g->GetFillColor();
    CColor6 stroke = g->GetStrokeColor();
    bool fillChanges, strokeChanges;
    if (target == Target::RGB) {
      fillChanges = fill.IsProcessOrSpot();
      strokeChanges = stroke.IsProcessOrSpot();
    } else {
      fillChanges = g->IsFilledInView() && fill.IsRGB();
      strokeChanges = g->HasStrokeColor() && stroke.IsRGB();
    }
    if (!fillChanges && !strokeChanges) continue;
    auto* action = new COVDeepAction(undoName, g, false, 0, __LINE__, __FILE__);
    if (fillChanges) {
      ConvertColour(fill, target, "CMYK-Fill", counts.fills++);
      g->SetFillColor(fill, 0);
    }
    if (strokeChanges) {
      ConvertColour(stroke, target, "CMYK-Stroke", counts.strokes++);
      g->SetStroke(stroke, false, -1);
    }
    action->Commit();
    g->FlagRegen(0, 0, 0, 0);
  }
  return counts;
}

}  // namespace

ColorConversionCounts ConvertAllColorsToRGB(CLayoutEditor& editor) {
  const ColorConversionCounts counts = Convert(editor, Target::RGB, "Convert Colors to RGB");
  AppMessageBox(FormatTemp(TranslateText("Fills converted to RGB: %d\nStrokes converted to RGB: %d"),
                           counts.fills, counts.strokes),
                nullptr, MB_OK | MB_ICONWARNING);
  return counts;
}

ColorConversionCounts ConvertAllColorsToCMYK(CLayoutEditor& editor) {
  const ColorConversionCounts counts = Convert(editor, Target::CMYK, "Convert Colors to CMYK");
  AppMessageBox(
      FormatTemp(TranslateText("Fills converted to CMYK: %d\nStrokes converted to CMYK: %d"),
                 counts.fills, counts.strokes),
      nullptr, MB_OK | MB_ICONWARNING);
  return counts;
}
