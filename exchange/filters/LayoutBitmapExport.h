// The export front end's entry of the bitmap rows (File | Export as TIFF,
// GIF, Windows Bitmap, JPEG or PNG): the layout's export area rendered into
// the file at the export dialog's resolution, depth and quality.
#pragma once

#include "platform/windows/WinTypes.h"

class CPartEditor;
class VECLIST;

// The export entry of the filter table (exchange/filters/FilterTable.h):
// the format is the current exporter row's, the area the one given (layout
// units, y up); the gathered vectors are not needed. 1 when the file was
// written, 0 otherwise (the reason shown).
int ExportLayoutBitmap(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                       float bottom, const char* path, const char* name, DWORD flags,
                       DWORD depthMask);
