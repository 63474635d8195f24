// The binary letter record of layout files.
#include <memory>

#include <cmath>
#include <cstring>

#include "core/files/BinFile.h"
#include "geometry/forms/ArchiveForms.h"
#include "geometry/veclist.h"
#include "graphics/records/ArchiveElement.h"
#include "graphics/records/RecordArchive.h"
#include "platform/files/Archive.h"
#include "text/NewLetter.h"

namespace {

// WriteRecord produces only versions 4 and 2; 1 and 3 occur only when reading.
constexpr WORD kVersionWithOutline = 4;
constexpr WORD kVersionShared = 2;
constexpr BYTE kArchiveVersion = 1;

}  // namespace

bool CNewLetter::WriteRecord(CBinFile& out) const {
  // A letter that draws its font's shared outline stores none of its own.
  const bool ownOutline = !SharedPoints && Points.GetCount() > 0;
  const WORD version = ownOutline ? kVersionWithOutline : kVersionShared;
  bool ok = out.WriteU16(version);
  // The &= operator does not short-circuit, so a failed write is remembered while the later fields
  // are still written; && would skip them.
  ok &= out.Write(Name, sizeof Name) == sizeof Name;
  // The fields carry no names, so their order is the format and must match ReadRecord. Slant comes
  // before Rotation here, while Serialize has them the other way round.
  for (double v : {ScaleX, ScaleY, MoveX, MoveY, Slant, Rotation}) ok &= out.WriteF64(v);
  ok &= out.WriteF32(ManualKerning);
  ok &= out.WriteU32(TypeCode);
  for (float v : {OrgX, OrgY, SizeW, SizeH, Actual.left, Actual.top, Actual.right, Actual.bottom})
    ok &= out.WriteF32(v);
  ok &= out.WriteF32(PlacementX);
  ok &= out.WriteF32(PlacementY);
  ok &= out.WriteU32(ExtraValue);
  ok &= out.Write(FontFileName, sizeof FontFileName) == sizeof FontFileName;
  ok &= FillColor.WriteFile(out);
  // Tested by version, not by ownOutline, to mirror the tests in ReadRecord. A letter with a
  // shared outline or no points has version 2 and ends after the fill colour.
  if (version >= 3) {
    ok &= out.WriteI32(Points.GetCount());
    if (Points.GetCount() > 0) {
      // The list made by ToVecList is owned here and freed at the end of the block.
      std::unique_ptr<VECLIST> list(Points.ToVecList());
      ok &= list->WriteVecsL(out) == Points.GetCount();
    }
    ok &= out.WriteF32(Ascent);
    ok &= out.WriteF32(Descent);
  }
  if (version >= 4) ok &= out.WriteF32(ManualLineKerning);
  return !ok;
}

bool CNewLetter::ReadRecord(CBinFile& in) {
  const WORD version = in.ReadU16();
  // An unknown version is turned down before any field of the letter is changed.
  if (version < 1 || version > kVersionWithOutline) return false;
  in.ReadExact(Name, sizeof Name);
  for (double* v : {&ScaleX, &ScaleY, &MoveX, &MoveY, &Slant, &Rotation}) *v = in.ReadF64();
  ManualKerning = in.ReadF32();
  TypeCode = in.ReadU32();
  for (float* v :
       {&OrgX, &OrgY, &SizeW, &SizeH, &Actual.left, &Actual.top, &Actual.right, &Actual.bottom})
    *v = in.ReadF32();
  PlacementX = in.ReadF32();
  PlacementY = in.ReadF32();
  ExtraValue = in.ReadU32();
  in.ReadTextField(FontFileName, sizeof FontFileName);
  if (version >= 2) FillColor.ReadFile(in);
  // A version 1 or 2 record carries no outline, so the letter's points, shared caches, ascent and
  // descent stay as they were.
  if (version >= 3) {
    const LONG count = in.ReadI32();
    if (count < 0) return false;
    VECLIST list("VEC");
    if (count > 0) list.ReadVecs(in, count);
    Points.Fill(list);
    // GetPoints prefers the shared outline, so leaving it in place would hide the points just
    // read.
    SharedPoints.reset();
    SharedPath.reset();
    Ascent = in.ReadF32();
    Descent = in.ReadF32();
  }
  if (version >= 4) ManualLineKerning = in.ReadF32();
  return true;
}

void CNewLetter::Serialize(CArchive& ar) {
  // Both branches must keep the same fields in the same order and widths: the archive holds no
  // names, and one value too many or too few would shift everything after it.
  if (ar.IsStoring()) {
    ar << kArchiveVersion;
    ar.Write(Name, sizeof Name);
    // The cosine, sine and tangents are derived from the angles, in radians: a rotation of 0
    // stores 1 and 0. Loading reads them past and keeps only the angles.
    ar << ScaleX << ScaleY << MoveX << MoveY << Rotation << std::cos(Rotation)
       << std::sin(Rotation) << Slant << std::tan(Slant) << Shear << std::tan(Shear)
       << static_cast<LONG>(0) << static_cast<DWORD>(0);
    ar << PlacementX << PlacementY;
    ar.Write(FontFileName, sizeof FontFileName);
    ar << SpacingTableIndex;
    ar.Write(SpacingTable, sizeof SpacingTable);
    ar << SpacingDelta << static_cast<LONG>(0) << ManualKerning << TypeCode;
    for (float v : {OrgX, OrgY, SizeW, SizeH, Actual.left, Actual.top, Actual.right,
                    Actual.bottom})
      ar << v;
    // The layout bounds take the rectangle's archive form: left, bottom,
    // right, top.
    ArchiveWriteRect(ar, Actual);
    ar << PlacementX << PlacementY << PlacementX << PlacementY << ExtraValue;
    FillColor.WriteArchive(ar);
    // SerializeStroke serves both directions and takes a stroke it can change, so storing hands it
    // a copy.
    STROKE stroke = Stroke;
    SerializeStroke(ar, stroke);
    // Unlike WriteRecord, this stores the shared outline as well, so the loaded letter does not
    // need the font's cache.
    const VECARRAY& points = GetPoints();
    ar << static_cast<LONG>(points.GetCount());
    for (int i = 0; i < points.GetCount(); ++i) WriteArchiveElement(ar, points[i]);
    ar << Ascent << Descent << ManualLineKerning;
    return;
  }
  BYTE version = 0;
  ar >> version;
  ar.Read(Name, sizeof Name);
  double cosine = 0, sine = 0, tangent = 0;
  LONG inverted = 0, line = 0;
  DWORD trailing = 0;
  // Here tangent takes the slant's value and then the shear's; like the other locals it only moves
  // the reading position along.
  ar >> ScaleX >> ScaleY >> MoveX >> MoveY >> Rotation >> cosine >> sine >> Slant >> tangent >>
      Shear >> tangent >> inverted >> trailing;
  float drawnX = 0, drawnY = 0;
  ar >> drawnX >> drawnY;
  ar.Read(FontFileName, sizeof FontFileName);
  // The name arrives as raw bytes that may lack a terminator, so the last byte is forced to zero.
  FontFileName[sizeof FontFileName - 1] = '\0';
  ar >> SpacingTableIndex;
  ar.Read(SpacingTable, sizeof SpacingTable);
  ar >> SpacingDelta >> line >> ManualKerning >> TypeCode;
  FRECT layout;
  for (float* v : {&OrgX, &OrgY, &SizeW, &SizeH, &Actual.left, &Actual.top, &Actual.right,
                   &Actual.bottom})
    ar >> *v;
  // The bounds were already read field by field into Actual; this second copy is read only to
  // reach the placement.
  ArchiveReadRect(ar, layout);
  float savedX = 0, savedY = 0;
  ar >> PlacementX >> PlacementY >> savedX >> savedY >> ExtraValue;
  FillColor.ReadArchive(ar);
  SerializeStroke(ar, Stroke);
  LONG count = 0;
  ar >> count;
  // Checked before any element is read or the old outline replaced. Dividing the bytes left avoids
  // the overflow that multiplying a huge count could cause: with room for 3 elements, a count of 3
  // passes and 4 throws.
  if (count < 0 || static_cast<std::size_t>(count) > ar.BytesLeft() / VEC::kStoredSize)
    throw CArchiveException(CArchiveException::endOfFile,
                            "a paragraph letter announces " + std::to_string(count) +
                                " elements, more than the archive holds");
  VECLIST list("VEC");
  for (LONG i = 0; i < count; ++i) list.AddVec(ReadArchiveElement(ar));
  Points.Fill(list);
  // The loaded elements are the letter's own outline now, even if they were stored from a shared
  // one.
  SharedPoints.reset();
  SharedPath.reset();
  ar >> Ascent >> Descent >> ManualLineKerning;
}
