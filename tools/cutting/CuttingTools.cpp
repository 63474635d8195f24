/*
 * Calls the install function of each cutting tool in turn, so one call at start-up makes their
 * commands available.
 */
#include "tools/cutting/CuttingTools.h"

#include "tools/cutting/ColorTrapTool.h"
#include "tools/cutting/ContourCutPathTool.h"
#include "tools/cutting/CookieCutterTool.h"
#include "tools/cutting/KnifeTool.h"
#include "tools/cutting/LinesToArcsTool.h"

void InstallCuttingTools() {
  InstallKnifeTool();
  InstallCookieCutterTool();
  InstallColorTrapTool();
  InstallContourCutPathTool();
  InstallLinesToArcsTool();
}
