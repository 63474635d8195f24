// The outline of a graphic as 3D data for other programs: a Wavefront OBJ
// file whose faces are the outline's loops in the plane z = 0, and a
// POV-Ray scene with the outline as a polygon in the fill colour, dark side
// walls extruded behind it, a camera and a row of lights. Each part of a
// group is flattened from a normalised copy (layout units, chords of one
// degree). Numbers are written with a full stop whatever the locale.
//
// The files are written whole to a temporary file beside the target and
// renamed over it, so a failed export leaves an older file as it was.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CBaseGraphic;

// The texts of the two files (empty for no graphic or an empty group).
std::string Build3DObjText(CBaseGraphic* graphic);
std::string BuildPOVSceneText(CBaseGraphic* graphic);

// Write the file; false when it cannot be written.
bool Write3DObjFile(CBaseGraphic* graphic, const std::string& path);
bool WritePOVScene(CBaseGraphic* graphic, const std::string& path);

// The commands "IDM_EXPORT_TO_3D_OBJ_FILE" (24871) and "IDM_EXPORTTOPOV"
// (24875): the save dialog asks for the file ("3d.obj", "3d.pov" in the
// current folder to start with), then the file is written; a file that
// cannot be written is said in a message box. False when nothing was
// written.
constexpr UINT kCmdExport3DObj = 24871;
constexpr UINT kCmdExportPOV = 24875;
bool Export3DObjCommand(HWND owner, CBaseGraphic* graphic);
bool ExportPOVSceneCommand(HWND owner, CBaseGraphic* graphic);
