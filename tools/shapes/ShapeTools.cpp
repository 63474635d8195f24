// InstallShapeTools: the shape tools' factories in the tool table.
#include "tools/shapes/ShapeTools.h"

#include "editor/LayoutCommandChain.h"
#include "tools/shapes/MakeArrowTool.h"
#include "tools/shapes/MakeCircleTool.h"
#include "tools/shapes/MakeEllipseTool.h"
#include "tools/shapes/MakeRectTool.h"
#include "tools/shapes/MakeRoundedRectTool.h"
#include "tools/shapes/MakeSquareTool.h"
#include "tools/shapes/RadiusCornersTool.h"
#include "tools/shapes/ShapeStrings.h"

// Pairs each of the eight commands with the procedure of its tool, passed as a plain function
// address, so no tool object is made here. A further shape tool needs its own line, since a
// command left out gets no factory from this function.
void InstallShapeTools() {
  SetLayoutToolFactory(kCmdMakeRect, &MakeRectToolProc);
  SetLayoutToolFactory(kCmdMakeSquare, &MakeSquareToolProc);
  SetLayoutToolFactory(kCmdMakeEllipse, &MakeEllipseToolProc);
  SetLayoutToolFactory(kCmdMakeCircle, &MakeCircleToolProc);
  SetLayoutToolFactory(kCmdMakeRoundedRect, &MakeRoundedRectToolProc);
  SetLayoutToolFactory(kCmdMakePolygon, &MakePolygonToolProc);
  SetLayoutToolFactory(kCmdMakeArrow, &MakeArrowToolProc);
  SetLayoutToolFactory(kCmdRadiusCorners, &RadiusCornersToolProc);
}
