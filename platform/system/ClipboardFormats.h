// Clipboard formats registered by name. The program names its own kinds of
// clipboard and drag-and-drop data ("Kestrova 7 Object" ...); each name gets
// a number, as the program's clipboard code keeps them, and a MIME type,
// under which the data travels through the desktop's clipboard.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

// The number of a format name, the same for the same name (ASCII case
// ignored) during the whole process; numbers lie between 0xC000 and 0xFFFF
// and come from the table that registered window messages use. 0 for a
// null or empty name. Safe from any thread.
UINT RegisterClipboardFormat(const char* name);

// Copies the name of a registered format (at most size - 1 bytes, always
// terminated) and returns its length; 0 for a number that was never
// registered.
// Only the tests call it; defined in tests/support/probes.
int GetClipboardFormatName(UINT format, char* buffer, int size);

// The MIME type of a registered format: "text/html" for "HTML Format",
// "application/pdf" for "Portable Document Format", and otherwise
// "application/x-lumaform-" followed by the name in lower case with every
// run of other characters than letters and digits turned into one "-".
// Empty for a number that was never registered.
std::string ClipboardFormatMimeType(UINT format);

// The registered format whose MIME type this is; 0 when none is.
UINT ClipboardFormatFromMimeType(const std::string& mimeType);
