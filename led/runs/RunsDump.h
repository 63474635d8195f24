// The run data text of a letter, shown on the side bar's "Mod" tab while
// the freehand LED tool changes runs: per run "Run %d with %d Modules:"
// and a line per module with its place, its directions in degrees (the
// resulting one, forward and rotation), its flag names, its order and its
// sort order; a blank line after each run. The tab registers where the
// text goes; without it nothing is built. User-interface thread only.
#pragma once

#include <string>

class CGraphic;

std::string BuildRunsDumpText(const CGraphic& graphic);
// The text of the graphic's runs to the registered target; nothing for no
// graphic or no target.
void FormatRunsDump(const CGraphic* graphic);
// The target that takes the text (null: none).
void SetRunsDumpTarget(void (*target)(const std::string& text));
