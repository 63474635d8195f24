/*
 * Ties each quick rasterize command to a resolution through one table and registers the handler
 * with the layout's command chain. The registration repeats the table's ids, so a new command has
 * to be added to both.
 */
#include "editor/bitmap/QuickRasterizeCommand.h"

#include "editor/LayoutCommandChain.h"
#include "editor/LayoutEditor.h"
#include "graphics/Graphic.h"
#include "render/DrawFlags.h"

namespace {

struct QuickRasterizeRow {
  UINT id;
  float resolution;
};
constexpr QuickRasterizeRow kQuickRasterizeRows[] = {
    {24524, 75}, {24526, 100}, {24527, 150}, {24525, 200}, {24528, 300}};

// The commands OnQuickRasterizeCommand takes.
const bool kOnQuickRasterizeCommandListed = RegisterLayoutSwitchCommands(
    {"OnQuickRasterizeCommand",
     {24524, 24526, 24527, 24525, 24528},
     [](CLayoutEditor& e, UINT c) { return OnQuickRasterizeCommand(e, c); }});

}  // namespace

int OnQuickRasterizeCommand(CLayoutEditor& editor, UINT command) {
  for (const QuickRasterizeRow& row : kQuickRasterizeRows) {
    if (row.id != command) continue;
    // The hand-over of the result to the outside image editor is that
    // command's own.
    if (CGraphic* part = CBaseGraphic::GetAsPartSafe(editor.GetCurrentObject()))
      if (!CBaseGraphic::IsLocked(part)) editor.QuickRasterize(part, row.resolution, true, nullptr);
    // Reached even when there is no part or it is locked: the command still counts as handled and
    // returns 1.
    editor.DBUpdate(DE_DRAWSCROLLBARS, nullptr);
    return 1;
  }
  return -1;
}
