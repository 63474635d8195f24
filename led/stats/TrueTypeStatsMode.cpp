#include "led/stats/TrueTypeStatsMode.h"

#include "document/LayoutFileEditor.h"
#include "editor/PartEditor.h"

bool IsTrueTypeStatsMode() {
  auto* layout = dynamic_cast<CLayoutFileEditor*>(CPartEditor::GetCurrent());
  return layout && layout->GetLayoutPage().TrueTypeStatsMode;
}
