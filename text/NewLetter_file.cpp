// The binary letter record of layout files.
#include <memory>

#include "exchange/BinFile.h"
#include "geometry/veclist.h"
#include "text/NewLetter.h"

namespace {

constexpr WORD kVersionWithOutline = 4;
constexpr WORD kVersionShared = 2;

}  // namespace

bool CNewLetter::WriteRecord(CBinFile& out) const {
  // A letter that draws its font's shared outline stores none of its own.
  const bool ownOutline = !SharedPoints && Points.GetCount() > 0;
  const WORD version = ownOutline ? kVersionWithOutline : kVersionShared;
  bool ok = out.WriteU16(version);
  ok &= out.Write(Name, sizeof Name) == sizeof Name;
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
  if (version >= 3) {
    ok &= out.WriteI32(Points.GetCount());
    if (Points.GetCount() > 0) {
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
  if (version >= 3) {
    const LONG count = in.ReadI32();
    if (count < 0) return false;
    VECLIST list("VEC");
    if (count > 0) list.ReadVecs(in, count);
    Points.Fill(list);
    SharedPoints.reset();
    SharedPath.reset();
    Ascent = in.ReadF32();
    Descent = in.ReadF32();
  }
  if (version >= 4) ManualLineKerning = in.ReadF32();
  return true;
}
