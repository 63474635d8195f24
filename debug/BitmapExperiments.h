// The developers' bitmap experiments: a test export of the current object
// (or the view) as a PNG or JPEG file in the data folder, opened when
// written; text drawn by the high-resolution text engine onto the editor's
// window; the rasterize test; the erosion of an image part's pixels.
// User-interface thread.
#pragma once

#include <string>

#include "platform/windows/WinTypes.h"

class CLayoutEditor;

// The data folder's "export-test.png" or "export-test.jpg".
std::string ExportTestPath(bool jpeg);
// The current object's rotated bounds, else the editor's view, exported at
// 50 dots per inch: PNG at 32 bits, or JPEG at 24 bits and quality 99 (the
// export settings keep these values). When the file is there afterwards it
// is opened with the desktop's program. Answers whether it was written.
bool RunBitmapExportTest(CLayoutEditor& editor, bool jpeg);
// Ten lines of "High Res Raster Text Engine" drawn at 1440 units per inch,
// two inches apart, onto the window. Answers the lines drawn.
int RunHighResTextTest(HWND window);
// With the raster engine current (in surface mode): the current part
// rendered into a bitmap 1000 pixels high (undo step "Render To Bitmap");
// else "Switch to LFE" is shown. The current group instead: its members
// flagged for it rasterized. Answers the graphics rasterized.
int RunRasterizeTest(CLayoutEditor& editor);
// The current image part's pixels eroded once (see ErodeSurface), one
// undo step "Erode". False without an image part with pixels.
bool ErodeCurrentImage(CLayoutEditor& editor);
