/*
 * Finds the graphics whose fill or stroke carries the cutter's spot colour and merges them into
 * one named path. The collecting routine runs twice, first without a buffer to count and then to
 * fill a vector of exactly that size. The question to the user stands between the two, so
 * declining changes nothing.
 */
#include "debug/CutContourPaths.h"

#include <strings.h>

#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "platform/dialogs/MessageBox.h"
#include "services/settings/GlobalSettings.h"

namespace {

// Both conditions count: the name is compared without regard to case, but a colour of the same
// name that is not a spot colour does not match.
bool IsCutContourColour(const CColor6& colour) {
  return colour.IsSpot() && strcasecmp(colour.name, Globals.ContourCutName.c_str()) == 0;
}

// Climbs the whole chain of owners, so a graphic in a nested group counts as well.
bool IsWithin(const CBaseGraphic* graphic, const CBaseGraphic* group) {
  for (const CBaseGraphic* owner = graphic->OwnerGroup; owner; owner = owner->OwnerGroup)
    if (owner == group) return true;
  return false;
}

}  // namespace

int CollectCutContourGraphics(CLayoutEditor& editor, const CBaseGraphic* group, CGraphic** out,
                              int capacity) {
  int count = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (group && !IsWithin(g, group)) continue;
    if (!IsCutContourColour(g->GetFillColor()) && !IsCutContourColour(g->GetStrokeColor()))
      continue;
    // Graphics beyond the capacity are still counted but not stored, which makes a null buffer
    // with capacity 0 a valid counting call.
    if (count < capacity) out[count] = g;
    ++count;
  }
  return count;
}

int ProcessCutContourPaths(CBaseGraphic* group, bool ask) {
  if (!ask || !g_LayoutEditor) return 0;
  CLayoutEditor& editor = *g_LayoutEditor;
  const int count = CollectCutContourGraphics(editor, group, nullptr, 0);
  if (count == 0) return 0;
  if (AppMessageBox(TranslateText("This file contains cut contour paths. \n\nDo you want to "
                                  "import this file as a print/cut file?"),
                    nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return 0;
  std::vector<CGraphic*> paths(static_cast<std::size_t>(count));
  CollectCutContourGraphics(editor, group, paths.data(), count);
  {
    CActionGroupScope undo("Process CutContour", __LINE__, __FILE__);
    CGraphic* target = paths.front();
    auto* change = new CVGAction("Process CutContour", target, false, false);
    for (std::size_t i = 1; i < paths.size(); ++i) target->Combine(paths[i], 0, 0, 0, nullptr, 0);
    target->SetName("Cut Contour Path");
    change->CommitAt(__LINE__, __FILE__);
    // The merged sources go only after the target's change is committed, and inside the same undo
    // scope.
    for (std::size_t i = 1; i < paths.size(); ++i) editor.DeleteGraphic(paths[i], false, true);
  }
  editor.RegenLayout(false);
  return count;
}
