/*
 * Manages the two heap-allocated polygon lists a Tool3DSettings record points to. Plain assignment
 * copies just the pointers, so a record's old lists are freed before it is overwritten and it then
 * gets lists of its own.
 */
#include "graphics/records/Tool3DSettings.h"

#include "led/live/view3d/3DPolygonList.h"

void InitTool3DDefaults(Tool3DSettings& settings) {
  FreeTool3DLinks(settings);
  settings = Tool3DSettings();
  settings.Link1 = new C3DPolygonList;
  settings.Link2 = new C3DPolygonList;
}

void FreeTool3DLinks(Tool3DSettings& settings) {
  delete settings.Link1;
  delete settings.Link2;
  settings.Link1 = settings.Link2 = nullptr;
}

void CopyTool3D(Tool3DSettings& target, const Tool3DSettings& source) {
  if (&target == &source) return;
  FreeTool3DLinks(target);
  C3DPolygonList* link1 = source.Link1 ? new C3DPolygonList(*source.Link1) : nullptr;
  C3DPolygonList* link2 = source.Link2 ? new C3DPolygonList(*source.Link2) : nullptr;
  // This brings the source's pointers along, so the next two lines must replace them with the
  // copies.
  target = source;
  target.Link1 = link1;
  target.Link2 = link2;
}
