// The import entries of the bitmap rows of the filter table: the image
// file becomes a bitmap graphic in the target (CGraphic::MakeBitmapGraphic:
// progress, size checks, the embedded profile), which the import front end
// then places with the mouse; "TIFF (Large/Multilayer)" reads the page the
// user chooses, a strip at a time (ImportTIFF).
#pragma once

#include <cstdint>

class CGraphic;
class CPartEditor;

// kImportIntoTarget when the file loaded; kImportNothing after the
// reader's reason in a warning box (none when the user stopped the load),
// the target unchanged.
int ImportBitmapFilter(CPartEditor* editor, CGraphic* target, const char* path,
                       std::uint64_t flags);
int ImportTiffPagesFilter(CPartEditor* editor, CGraphic* target, const char* path,
                          std::uint64_t flags);
