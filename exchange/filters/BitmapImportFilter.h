// The import entries of the bitmap rows of the filter table: the image
// file becomes a bitmap graphic in the target, at its pixel size over its
// resolution, which the import front end then places; "TIFF
// (Large/Multilayer)" reads the page the user chooses, a strip at a time
// (ImportTIFF).
#pragma once

#include <cstdint>

class CGraphic;
class CPartEditor;

// The bitmap rows' entry. With FLT_PREVIEW the image's stored preview
// stamp, when it has one, goes into the target's bitmap marked as no real
// picture (PF3_NOTREALPREVIEW): kImportPreviewOnly. Otherwise the file is
// loaded into the library form of the target's blend with the file's
// colour profile (CBlender::LoadImageFile, the message naming the file);
// the bitmap is
// turned top row first and the target becomes the rectangle of its pixels
// at the file's resolution: kImportIntoTarget. A load that fails has told
// the user why (nothing when the user stopped it) and answers
// kImportNothing, the target unchanged. A format that no image reader of
// this installation reads (PCX, PSD, WPG without a plugin) is refused with
// message 6054 under the format's name.
int BitmapImportFilter(CPartEditor* editor, CGraphic* target, const char* path,
                       std::uint64_t flags);
int ImportTiffPagesFilter(CPartEditor* editor, CGraphic* target, const char* path,
                          std::uint64_t flags);
