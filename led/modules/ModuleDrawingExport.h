// The export of graphics as the drawing file of a module type, and the
// links that remember on a graphic which modules it was exported for
// (brand, module name and part number, at most 49 a graphic, kept with the
// graphic in the layout file).
#pragma once

#include <string>
#include <vector>

#include "led/modules/LEDModule.h"

class CGraphic;
class CLEDModuleDrawing;

struct ExportedModuleLink {
  char Brand[50] = {};
  char Module_Name[50] = {};
  char Part_Number[50] = {};
};

// The most links a graphic keeps.
constexpr int kMaxExportedModuleLinks = 49;

ExportedModuleLink MakeExportedModuleLink(const CLEDModule& module);
// The graphic holds the link (all three texts equal).
bool HasExportedModuleLink(const CGraphic& graphic, const ExportedModuleLink& link);
// Adds the link; false when the graphic holds it already or holds 49.
bool AddExportedModuleLink(CGraphic& graphic, const ExportedModuleLink& link);

// Writes copies of the graphics as the drawing file of the drawing's
// module (explicitPath instead when given): a line feed, then "graphics"
// with one element per graphic in the layout file's form, each copy with
// its arcs made Bezier curves, normalised and its short straight turns
// removed. The graphics themselves stay as they are. The path written goes
// to outPath. False, after the message, when the file cannot be written (a
// name with characters a file name cannot hold says which).
bool ExportModuleDrawing(const CLEDModuleDrawing& drawing, const std::vector<CGraphic*>& graphics,
                         std::string& outPath, const char* explicitPath);
