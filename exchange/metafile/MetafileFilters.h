// The metafile rows of the filter table: "Enhanced Metafile" ("*.emf")
// imports and exports, "Windows Metafile" ("*.wmf") imports only. The
// imports read into a new group of the layout, placed with the mouse like
// the other group imports; the export draws the layout (or its selection)
// through the EMF output driver (EMFOut.h).
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;
class VECLIST;

// Import entries: kImportGroup when the group is being placed (or left in
// pImportedGroup with FLT_NOPLACE), kImportIntoTarget for a preview read
// into the target, kImportNothing when the file gave nothing.
int ImportEMFFile(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);
int ImportWMFFile(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);
// Export entry: 1 when the file was written, 0 when the user declined the
// transparency question or the export failed (the user was told).
int ExportEMFFile(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                  float bottom, const char* path, const char* name, DWORD flags, DWORD depthMask);
