// The enhanced-metafile reader: the records of an EMF replayed one by one
// through the platform's enumeration (platform/gdi/Metafile.h). Points,
// lines, polygons and Bezier curves are appended to a template graphic,
// pens and brushes give its stroke and fill, and each finished shape is
// copied into the import group; embedded device-independent bitmaps become
// bitmap graphics, and the group comments of our own writer nest groups.
//
// Logical coordinates map to inches with y up: one factor, the horizontal
// ratio of viewport to window extent, serves both axes (the vertical
// extents are not used), times the header's frame width in inches over its
// device width; y is then taken from the frame's height. Origins, world
// transforms, the map mode and saved states do not enter the mapping.
//
// A metafile whose window extent or device width is 0 has no size: it is
// refused with a message instead of dividing by zero, and so is a negative
// device width. Every record's fields are read within the record's size,
// and a bitmap whose header or bits lie outside its record is passed over
// (traced). One importer at a time, user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/gdi/Metafile.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CMetafileImportGroup;
struct VEC;

// The standard name of an EMF record type ("EMR_HEADER" to
// "EMR_CREATECOLORSPACEW"), "<unknown metacmd>" for any other.
const char* EMFRecordName(std::uint32_t type);

class CEMFImporter {
 public:
  CEMFImporter();
  ~CEMFImporter();
  CEMFImporter(const CEMFImporter&) = delete;
  CEMFImporter& operator=(const CEMFImporter&) = delete;

  // Resets the state for a new import.
  void Init(HDC dc);
  // Reads the metafile (or, without one, the file at path) into the group.
  // False when it cannot be read, or has no size or a negative device width
  // (the user was told; what was finished stays in the group).
  bool Import(HENHMETAFILE metafile, CMetafileImportGroup& group, const char* path);
  // Handles one record; always 1, so the enumeration never stops early.
  int OnRecord(const ENHMETARECORD& record, HANDLETABLE& table);
  // A logical point in layout units (inches, y up).
  FPOINT MapPoint(std::int32_t x, std::int32_t y) const;
  // Appends a copy of the element to the template.
  void AddVec(const VEC& element);
  // The template becomes a graphic of the group, and starts again empty.
  void FinishGraphic();

  double GetScale() const { return scale_; }
  const FRECT& GetFrame() const { return frame_; }
  CGraphic& Template() { return *template_; }
  // The text of the last refusal ("EMF Import: ..."), empty when none.
  const std::string& GetError() const { return error_; }

 private:
  void ResetTemplate();
  void PointRun(const ENHMETARECORD& record, bool small);
  void BezierRun(const ENHMETARECORD& record, bool small, bool to);
  void PolyPolygon(const ENHMETARECORD& record, bool small);
  void Select(const ENHMETARECORD& record, HANDLETABLE& table);
  void CloseFigure();
  void ApplyFill();
  void ApplyStroke();
  void GroupComment(const ENHMETARECORD& record);
  void Bitmap(const ENHMETARECORD& record);
  VEC* Last();
  // The record's count of points from the offset of its count, when they
  // fit into the record.
  bool Points(const ENHMETARECORD& record, std::size_t countAt, bool small,
              std::vector<POINT>& points);

  FPOINT current_;
  POINT windowOrg_{0, 0};
  POINT viewportOrg_{0, 0};
  SIZE windowExt_{1, 1};
  SIZE viewportExt_{1, 1};
  VEC* loopStart_ = nullptr;  // the element that began the subpath
  CMetafileImportGroup* group_ = nullptr;
  CGraphic* template_;
  bool noStroke_ = false;
  bool noFill_ = false;
  COLORREF brushColor_ = 0x00FFFFFF;
  LOGPEN pen_{PS_SOLID, POINT{0, 0}, 0};
  ENHMETAHEADER header_{};
  double scale_ = 1.0;
  FRECT frame_;
  int polyFillMode_ = 1;
  int mapMode_ = 1;
  std::vector<int> saved_;
  bool noSize_ = false;
  std::string error_;
  int recordCount_ = 0;
};

// The reader over one importer: Init, then Import.
bool ImportEMF(HDC dc, HENHMETAFILE metafile, CMetafileImportGroup& group, const char* path);
