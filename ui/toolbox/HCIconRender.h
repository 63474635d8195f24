// Rendering of high-colour icons from the icon source layout: the graphics
// whose parts carry a command's icon number (CommandID) are drawn, centred
// with a margin, into a square 32-bit picture of the icon size, on a
// transparent background, greyed when asked; the pressed and hover
// backgrounds (commands 1 and 2) with a margin of 0.02. User-interface
// thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/frect.h"

class CBaseGraphic;
class CHCIcons;
class CMenuCommands;
class CLayoutEditor;

// The world rectangle a picture of width x height pixels shows of
// graphics with the bounds: the bounds grown to the picture's proportions
// about their centre, then by the margin (a fraction of the longer side)
// on every side.
FRECT IconWorldRect(const FRECT& bounds, int width, int height, float margin);

// The graphics of the editor's layout whose part carries the command (the
// whole top-level group when all its parts do, else the parts alone).
std::vector<CBaseGraphic*> FindIconGraphics(CLayoutEditor& editor, unsigned command);

// Every command of the list that has graphics becomes an icon of size x
// size pixels appended to the table; answers the number made.
int RenderIcons(CLayoutEditor& editor, const std::vector<unsigned>& commands, int size,
                float margin, bool grayscale, CHCIcons& table);

// The diagnostic copies of a rendering: each icon of the table as a 32-bit
// PNG in the folder (made when missing), named after its command's name in
// the list with ">" and "/" as "_" (the command number when the list has
// no name). Stops at the first that cannot be written, with the imaging
// library's reason in error. Answers the number written.
int SaveRenderedIconCopies(const CHCIcons& table, const CMenuCommands& names,
                           const std::string& folder, std::string* error);
