// Toolbar resources: for one resource id, the image size and the command
// ids of a toolbar (0 for a separator) with the bitmap strip that holds
// their images, one column of the image width per id. A language bundle
// may carry its own ("toolbars/<id>.txt" and "toolbars/<id>.png" below the
// bundle's folder); otherwise they come from the program's built-in copies
// of resources/toolbars.
//
// The text holds the image width and height and then the ids, separated by
// blanks or line ends. User-interface thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

// One file of resources/toolbars compiled into the program.
struct EmbeddedToolBarFile {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};
// The built-in files, ended by a row with a null name.
extern const EmbeddedToolBarFile kToolBarResourceFiles[];

struct ToolBarResource {
  int imageWidth = 0;
  int imageHeight = 0;
  std::vector<int> ids;
};

// Reads the text part of a resource; false (out unchanged) when it is not
// two positive sizes (at most 256) followed by ids of 0 to 65535.
bool ParseToolBarResource(const std::string& text, ToolBarResource& out);

// The resource's ids from the current resource module; false when it has
// no such toolbar.
bool LoadToolBarResourceIds(unsigned resourceId, ToolBarResource& out);
// The resource's strip as a new bitmap the caller deletes, with the
// standard system-colour mapping of toolbar bitmaps (black to the button
// text colour, 0x808080 to the shadow, 0xC0C0C0 to the face, white to the
// highlight); null when it has none.
HBITMAP LoadToolBarResourceBitmap(unsigned resourceId);
// The same for files (a test's or a bundle's).
bool LoadToolBarResourceFile(const char* path, ToolBarResource& out);
HBITMAP LoadToolBarBitmapFile(const char* path);
