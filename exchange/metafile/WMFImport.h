// The Windows-metafile readers. The import filter reads a WMF file, with or
// without the 22-byte placeable header, into graphics of a new group: one
// graphic for each run of shapes drawn with one pen or brush (polygons
// filled with the brush, polylines stroked with the pen and not filled).
// The outline reader turns a metafile into plain elements of one vector
// list, without colours. Both read the outline records (move, line,
// polygon, polyline, poly-polygon) and the extents, and scale the result
// so that its larger side measures 10 layout units; a negative window or
// viewport extent mirrors x (a negative y extent keeps y as read).
//
// Every record's size is checked against what is left of the file, every
// count of points against its record; a poly-polygon takes as many polygons
// as its record holds. Before the first selection the pen is black of width
// 0 and there is no brush; what the object table still holds is released
// when the reading ends. User-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry/frect.h"
#include "platform/gdi/Metafile.h"

class CGraphic;
class CMetafileImportGroup;
class CWMFObjectTable;
class VECLIST;

// The flip flags of the extents: x mirrored, y kept as read.
struct WMFFLIP {
  int x = 0;
  int y = 0;
};

// Reads the file's records into graphics, scaled and placed, into the
// group; 1 when graphics were read, else 0.
int ReadWMFFile(CMetafileImportGroup& group, const char* path);
// Reads the records of the metafile into finished graphics (in metafile
// units), growing the bounds and setting the flip flags; 1.
int ReadWMFRecords(HMETAFILE metafile, std::vector<std::unique_ptr<CGraphic>>& graphics,
                   FRECT& bounds, WMFFLIP& flip);
// The outlines of the metafile (or, without one, of the file at path) into
// the vector list, scaled like the file reader's; 0 when the path gives no
// metafile, else 1.
int MetaFileToVectors(HDC dc, HMETAFILE metafile, VECLIST* vectors, const char* path);
// The object table of the file reader (one for the program).
CWMFObjectTable& WMFObjects();
