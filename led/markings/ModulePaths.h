// Vector paths from placed modules, for a router or cutter: every LED
// letter of the current object whose modules were placed without source
// points gets a new graphic "Module Path for '<name>'" on the layer "Vector
// Module Path", holding one open path per run from module to module; with
// notches each module gets a mark on the path: a straight piece along the
// module with a V-shaped notch to the right of the direction of travel.
// Their work is in ledtools/commands/LEDCommands_markings.cpp, with the LED command
// table's other editor work. User-interface thread only.
#pragma once

#include <vector>

class CGraphic;
class CLayoutEditor;
class CLEDModule;
struct BEZ;

constexpr const char* kModulePathLayer = "Vector Module Path";

// The commands 26439 and 26456: the notch dialog, then
// CreateVectorPathsFromModules. Cancel changes nothing.
void CreateVectorPathFromModulesCommand(CLayoutEditor& editor);
// The paths of every qualifying letter of the current object, with the
// notch settings of "Globals.AddNotches", "Globals.NotchLength" and
// "Globals.NotchModuleMarkLength"; each new graphic's insertion is recorded
// in the open undo group. Answers the number of graphics made.
int CreateVectorPathsFromModules(CLayoutEditor& editor);

// Appends the elements of module mark i (and, unless it is the first mark
// of a run, the Bezier that leads to it from the previous mark) to the
// graphic, and rewrites the segment's control points for that Bezier. The
// mark sits at the segment's start (first) or end, moved to the module's
// centre; last says the segment is the run's last.
void AddNotchedModuleMark(CGraphic& graphic, const std::vector<double>& angles, int i, bool last,
                          const CLEDModule& model, float notchLength, BEZ& segment, bool first);

// Sets how the commands ask for the notch options (tests); null restores
// the dialog. The runner answers IDOK or IDCANCEL.
// Only the tests call it; defined in tests/support/probes.
void SetPathFromModulesDialogRunner(int (*runner)(CLayoutEditor& editor));
