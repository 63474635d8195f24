// CLayoutEditor: colours chosen in the user interface (the palette strips,
// the colour-picked message) reaching the layout as undo steps.
#include <vector>

#include "bitmaps/DefaultColors.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/actions/SetFillColorAction.h"
#include "graphics/actions/SetStrokeColorAction.h"
#include "graphics/actions/SetStrokeWidthAction.h"

namespace {

constexpr DWORD kColorFill = 0x1;
constexpr DWORD kColorStroke = 0x2;
constexpr DWORD kColorBackground = 0x1000;
// The width a stroke colour gives a part that had no stroke width.
constexpr float kNewStrokeWidth = 0.05f;

}  // namespace

void CLayoutEditor::SetColor(const CColor6* color, DWORD flags, CBaseGraphic* graphic) {
  CBaseGraphic* target = graphic ? graphic : GetCurrentObject();
  const bool stroke = (flags & kColorStroke) != 0;
  if (target && (flags & (kColorFill | kColorStroke))) {
    if (CGraphic* part = target->GetAsPart(); part && (part->Flags & PF_REGMARK)) return;
    const CColor6 chosen = color ? *color : CColor6();
    TraceMsg("\nSetColor: %s", chosen.Format(false).c_str());
    const bool set = chosen.IsSet();
    StartActionGroup(stroke ? (set ? "Stroke" : "Clear Stroke") : (set ? "Fill" : "Clear Fill"),
                     __LINE__, __FILE__);
    std::vector<CBaseGraphic*> parts;
    target->ForEachPart([&parts](CBaseGraphic* p) { parts.push_back(p); });
    for (CBaseGraphic* each : parts) {
      TraceMsg("Coloring '%s' (%s)", each->Name,
               each->GetEffectSourceOrSelf() ? each->GetEffectSourceOrSelf()->Name : "");
      if (stroke) {
        if (set) SetDefaultStrokeColor(chosen);
        CGraphic* p = each->GetAsPart();
        // Clearing a stroke drops its width too; the width is its own
        // action so that undo brings the stroke back as it was.
        auto* width = p && !set ? new CSetStrokeWidthAction(p) : nullptr;
        auto* action = new CSetStrokeColorAction(each);
        if (p)
          p->SetStroke(chosen, true, -1);
        else
          each->SetStrokeColor(chosen);
        action->Commit();
        if (width) width->Commit();
        if (p && set && p->GetActiveStrokeRecord().Width == 0.0f) {
          auto* widen = new CSetStrokeWidthAction(p);
          p->SetStrokeWidth(kNewStrokeWidth, false, true);
          widen->Commit();
        }
      } else {
        if (set) SetDefaultFillColor(chosen);
        auto* action = new CSetFillColorAction(each);
        each->SetFillColor(chosen, SFC_REFRESH_PALETTE);
        if (CGraphic* p = each->GetAsPart()) p->Flags5 |= PF5_OVERRIDE_LED_COLOR;
        action->Commit();
      }
      each->RegenAndUpdate(0);
    }
    StopActionGroup(__LINE__, __FILE__);
    target->RegenAndUpdate(0);
  } else if (flags & kColorBackground) {
    // The layout keeps no background colour of its own yet.
  } else if ((flags & kColorFill) && color && color->IsSet()) {
    SetDefaultFillColor(*color);
  }
  UpdateNow();
}
