// Small queries and helpers around the global settings record.
#pragma once

// Makes sure a folder exists, creating it and its missing parents. An empty
// path and network paths (beginning with two separators) are left alone.
// True when the folder exists afterwards (or is left alone).
bool EnsureFolderExists(const char* path);

// The Save page's list entry of a PDF bitmap encoding (0 hexadecimal, 1
// ASCII85, 2 Flate, 4 JPEG are entries 0 to 3; other values show as 3), and
// back (entries outside 0 to 2 give 4).
int GetPDFEncodingIndex(int encoding);
int GetPDFEncodingFromIndex(int index);

// The PDF writer's JPEG level from Globals.PDF_JPEGComp100 (quality 100
// gives 2, quality 0 gives 255; always within 2 to 255).
int GetPDFJPEGQualityLevel();
