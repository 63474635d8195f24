// The summary of the current layout: every graphic of its part editor.
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/host/EditorLink.h"
#include "led/stats/LEDSummary.h"

void CLEDSummary::BuildLEDSummary(bool toExcel) {
  CGraphics graphics;
  if (CEditorLink* editor = CEditorLink::GetCurrent()) {
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position)) graphics.Add(g);
  }
  BuildLEDSummary(graphics, toExcel);
}
