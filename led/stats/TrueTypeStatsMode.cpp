/*
 * Reads and writes one flag on the current layout editor's page; the cast gives null for another
 * kind of editor as well as for none, and then a read answers false and a write does nothing.
 */
#include "led/stats/TrueTypeStatsMode.h"

#include "document/LayoutFileEditor.h"
#include "graphics/host/EditorLink.h"

bool IsTrueTypeStatsMode() {
  auto* layout = dynamic_cast<CLayoutFileEditor*>(CEditorLink::GetCurrent());
  return layout && layout->GetLayoutPage().TrueTypeStatsMode;
}

void SetTrueTypeStatsMode(bool on) {
  if (auto* layout = dynamic_cast<CLayoutFileEditor*>(CEditorLink::GetCurrent()))
    layout->GetLayoutPage().TrueTypeStatsMode = on;
}
