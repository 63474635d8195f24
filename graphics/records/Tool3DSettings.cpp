#include "graphics/records/Tool3DSettings.h"

#include "led/live/view3d/3DPolygonList.h"

void InitTool3DDefaults(Tool3DSettings& settings) {
  settings = Tool3DSettings();
  settings.Link1 = new C3DPolygonList;
  settings.Link2 = new C3DPolygonList;
}
