// Opening a document (the PDF manual, a report) with the program the
// desktop associates with it, explaining failures in a warning box. Each
// attempt is logged to "exec-open-file.log" as "<path>, err <result>".
#pragma once

#include "platform/windows/WinTypes.h"

// True when the document was handed to its program. Otherwise a box names
// the path and the reason ("File not found", "Path not found", no program
// associated, or the error number); for no program associated it offers,
// on OK, to show the document's folder instead.
bool ShellOpenDocument(HWND window, const char* path);
