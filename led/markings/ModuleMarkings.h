// Module markings and holes: the placed modules of every LED letter turned
// into plain vector graphics for manufacturing. "Create Router Layer" puts
// one line per module, from its back point to its front point, on the layer
// "Module Markings"; "Create holes from the module drawings" puts one circle
// per mounting hole of each module's drawing on the layer "Module Holes".
// Each command empties its layer first (whatever is on it), so running it
// again leaves one set, and makes one new graphic per LED letter (also for
// a letter without modules), stroked RGB(200, 0, 200) and unfilled. Every
// insertion and deletion is recorded in the open undo group.
// Their work is in ledtools/commands/LEDCommands_markings.cpp, with the LED command
// table's other editor work. User-interface thread only.
#pragma once

class CLayoutEditor;

// The layers the two commands fill.
constexpr const char* kModuleMarkingsLayer = "Module Markings";
constexpr const char* kModuleHolesLayer = "Module Holes";

// The command 26031: a line per placed module, stroke width 0.1.
void CreateModuleMarkings(CLayoutEditor& editor);
// The command 26403: a circle of the hole's own radius (not scaled with
// the letter) about each mark point of each module's drawing, turned with
// the module; at most ten per drawing. Stroke width 0.001.
void CreateModuleHoles(CLayoutEditor& editor);
