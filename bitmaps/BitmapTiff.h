// TIFF files of bitmap graphics: the writer of Save Image As and of the
// hand-over to an outside editor (8 bits per sample, RGB or RGBA with
// premultiplied colour, one row per strip), and the import of the
// "TIFF (Large/Multilayer)" filter, which reads any page libtiff decodes
// a strip at a time into a 32-bit surface. The libtiff calls are the
// platform's (platform/gdi/images/TiffFile.h). User-interface thread only.
#pragma once

class CGraphic;
class CLeadBitmap;
class CPartEditor;

// The TIFF compression of an imaging-library format code: 17 ("TIFF (LZW
// Compressed)") LZW (5), 87 ("TIFF (PackBits compressed)") PackBits
// (32773), any other none (1).
int TiffCompressionFor(int formatCode);

// Writes the bitmap at bitsPerPixel (24 or 32; a depth below 24 writes
// 24) with the compression of the format code: from its main surface
// while the raster engine draws, else from the library form; the
// bitmap itself is never changed. With showProgress the busy cursor and
// the editor's progress bar follow the rows. False when a row could not
// be written ("Error writing TIFF file: %s" shown); a path that cannot be
// created writes and shows nothing and answers false.
bool WriteTIFF(CLeadBitmap& bitmap, const char* path, int bitsPerPixel, bool showProgress,
               int formatCode);

// Page (0 the first) of the file into the bitmap graphic, a rectangle of
// the pixels' size at the file's resolution. 1 when read; 1 without change
// for a page of no pixels; 0 when the file cannot be opened or read (the
// reason shown) or the load was stopped, the graphic unchanged.
int ImportTIFFPage(CGraphic* graphic, const char* path, int page);
// The import routine of the filter: a file of several pages asks which
// one to read (Cancel reads none and answers 0). The editor has no effect.
int ImportTIFF(CPartEditor* editor, CGraphic* graphic, const char* path);
