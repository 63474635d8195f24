// The vector pictures of commands: the desktop theme's icon for the common
// actions (New, Open, Save, Print, Undo, Redo, Cut, Copy, Paste, zoom,
// help), by their freedesktop names, and otherwise the command's SVG icon
// of the built-in toolbar resources ("6.svgs": "<id> <length>" lines each
// followed by that many bytes of SVG). The toolbar strips keep the
// pixel copies for bars that take a strip.
#pragma once

#include <map>
#include <string>

#include "platform/gdi/GdiTypes.h"

struct IconImage;

// The freedesktop icon name of a common action; null for other commands.
const char* CommandThemeIconName(int command);
// The command's built-in SVG text; null when it has none.
const std::string* CommandSvg(int command);
// Reads a bundle of SVG pictures by command id; false when the text is not
// such a bundle (a length past its end, a line that is no id and length).
bool ParseCommandSvgBundle(const std::string& bundle, std::map<int, std::string>& out);
// The command's own SVG picture rendered at size logical pixels and the
// ratio (what the stored icon sets are made of); false (out empty) when it
// has none.
bool RenderCommandSvg(int command, int size, double ratio, IconImage& out);
// The picture a button shows: the theme's icon for a common action, else
// the command's SVG; false (out empty) for a command with neither.
bool RenderCommandIcon(int command, int size, double ratio, IconImage& out);
