// The record of a graphic in binary layout files: the object header, the
// part data of the file's version and the vector run behind it.
//
// Version-4 part data: font name (128 bytes), character, word and line
// spacing (3 x f32), the alignment word (i16), then, when the graphic has
// flags, the flag word (i16), the neon values (with PF_NEON), the blend
// record (with PF_BLEND) and the second flag word (u32, with bit 0x8000).
// A negative alignment word tells the reader that the flag word follows:
// it is -10 + alignment, so that -10, -9 and -8 read back as left, centred
// and right (any other negative value reads as centred).
#include <cmath>
#include <cstring>
#include <string>

#include "app/dbfile.h"
#include "bitmaps/Blender.h"
#include "editor/ObjectHeader.h"
#include "exchange/BinFile.h"
#include "exchange/FileFormatError.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/PartIteration.h"
#include "ui/BottomProgress.h"
#include "ui/BusyCursor.h"

namespace {

// The flag-word bit that tells a version-4 reader that the second flag word
// follows; it stands for PF2_CUTONLY in files of that version.
constexpr WORD kFlagsHaveFlags2 = 0x8000;
// Encoded alignments of version-4 part data with flags: -10 + alignment.
constexpr SHORT kAlignBase = -10;
// The regeneration marks FlagRegen leaves in the second flag word: work
// state of the drawing engines, not part of the stored graphic.
constexpr DWORD kRegenMarks2 = 0x20000000 | PF2_REGENDEPS;

// The blend record is written by the imaging code's own record writer,
// which this build does not have yet: a graphic that needs one is refused
// rather than saved without it.
void RefuseBlend(const CGraphic& g, DBFILE& file) {
  throw CFileFormatError(file.GetPath() + ": the graphic '" + CBaseGraphic::GetNameString(&g) +
                         "' has a bitmap or transparency blend, which cannot be saved in this "
                         "layout format yet");
}

bool WriteNeon(CBinFile& out, const NEONPARAMS& n) {
  bool ok = out.WriteF32(n.nNeonTubeDiameter);
  ok &= out.WriteI16(static_cast<SHORT>(n.DiameterIndex));
  ok &= out.WriteF32(n.nClearance);
  ok &= out.WriteF32(n.Ecta);
  ok &= out.WriteF32(n.DoubleBackLength);
  // The stock tube length is a whole number of units in the file.
  const float stock = n.nStockTubeLength;
  ok &= out.WriteU32(stock > 0 && stock < 4294967295.0f ? static_cast<DWORD>(stock) : 0);
  return ok;
}

void ReadNeon(CBinFile& in, NEONPARAMS& n) {
  n.nNeonTubeDiameter = in.ReadF32();
  n.DiameterIndex = in.ReadI16();
  n.nClearance = in.ReadF32();
  n.Ecta = in.ReadF32();
  n.DoubleBackLength = in.ReadF32();
  n.nStockTubeLength = static_cast<float>(in.ReadU32());
}

}  // namespace

int CGraphic::Save(DBFILE* file) {
  if (!file || !file->GetFile()) return 0;
  CBinFile& out = *file->GetFile();
  const LONG count = GetVectorCount();
  Type &= ~EO_REGEN;

  if (IsNeonGraphic(this)) Flags |= PF_NEON;
  if (Blender && Blender->IsActive()) RefuseBlend(*this, *file);
  Flags &= ~PF_BLEND;
  if (Flags2 & PF2_CUTONLY) Flags |= kFlagsHaveFlags2;

  bool ok = WriteHeader4(*this, *file, count);
  ok &= WritePartData4(out);
  if (file->Progress) {
    file->Progress->Advance(99);
    file->Progress->Advance(1);
  }
  if (!ok) return 0;
  int written = Vecs ? Vecs->WritePackedVecs(out) : 0;
  return written >= 0 ? 1 : 0;
}

bool CGraphic::WritePartData4(CBinFile& out) {
  char font[sizeof FontFileName] = {};
  std::memcpy(font, FontFileName, strnlen(FontFileName, sizeof FontFileName - 1));
  bool ok = out.Write(font, sizeof font) == sizeof font;
  ok &= out.WriteF32(CharSpacing);
  ok &= out.WriteF32(WordSpacing);
  ok &= out.WriteF32(LineSpacing);
  const SHORT align = Align >= 0 && Align <= 2 ? Align : 0;
  ok &= out.WriteI16(Flags ? static_cast<SHORT>(kAlignBase + align) : align);
  if (Flags) {
    ok &= out.WriteU16(Flags);
    if (Flags & PF_NEON) ok &= WriteNeon(out, NeonParams);
    if (Flags & kFlagsHaveFlags2) ok &= out.WriteU32(Flags2 & ~kRegenMarks2);
  }
  return ok;
}

void CGraphic::ReadPartData4(CBinFile& in) {
  in.ReadExact(FontFileName, sizeof FontFileName);
  FontFileName[sizeof FontFileName - 1] = 0;
  CharSpacing = in.ReadF32();
  WordSpacing = in.ReadF32();
  LineSpacing = in.ReadF32();
  const SHORT word = in.ReadI16();
  Flags = 0;
  if (word >= 0) {
    Align = word <= 2 ? word : 0;
    return;
  }
  Align = word >= kAlignBase && word <= kAlignBase + 2 ? static_cast<SHORT>(word - kAlignBase) : 1;
  Flags = in.ReadU16();
  if (Flags & PF_NEON) ReadNeon(in, NeonParams);
  if (Flags & PF_BLEND) {
    in.Fail("the graphic '" + GetNameString(this) +
            "' has a bitmap or transparency blend, which this build cannot read yet");
  }
  if (Flags & kFlagsHaveFlags2) Flags2 = in.ReadU32();
}

LONG CGraphic::LoadPartData(LONG count, DBFILE& file) {
  CBinFile& in = file.GetOpenFile();
  if (FileVersion >= 5 && FileVersion <= 7) {
    in.Fail("graphic records of layout version " + std::to_string(FileVersion) +
            " cannot be read by this build yet");
  }
  FillColor.Clear();
  Stroke.Color.Clear();
  ReadPartData4(in);
  if (ObjType > 20) ObjType = 0;
  AnimateBusyCursor();
  if (!Vecs) Vecs = new VECLIST("VEC");
  return Vecs->ReadPackedVecs(in, count);
}

LONG CGraphic::LoadV4(DBFILE& file) {
  FileVersion = 4;
  const LONG count = LoadHeader(*this, file, 1);
  if (count < 0) return -1;
  return LoadPartData(count, file);
}
