#include "led/stats/TrueTypeStatsMode.h"

#include "document/LayoutFileEditor.h"
#include "graphics/host/EditorLink.h"

bool IsTrueTypeStatsMode() {
  auto* layout = dynamic_cast<CLayoutFileEditor*>(CEditorLink::GetCurrent());
  return layout && layout->GetLayoutPage().TrueTypeStatsMode;
}
