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
//
// Version-5 part data: tag 50006 (50004 to 50006 read), font name, the
// three spacings, alignment, layer id, link and source ids, the four text
// layout values, the stroke colour as a screen colour and the stroke style,
// the fill colour as a screen colour with its palette text (30 bytes) and
// name (50 bytes), the dimension record (tags above 50004; its source ids
// above 50005), the flag word, the neon values (with PF_NEON), the blend
// record (with PF_BLEND), the second and third flag words. The second flag
// word is stored with PF2_USECOLORREF, which tells the reader to rebuild
// the fill colour from its screen colour, palette text and name.
//
// Versions 6 and 7 write their part data through the layout classes of
// those versions (document/binary/LayoutV6, document/binary/LayoutV7).
#include <cmath>
#include <cstring>
#include <string>

#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "core/ProgressSink.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/binary/LayoutV6.h"
#include "document/binary/LayoutV7.h"
#include "document/dbfile.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/PartIteration.h"
#include "graphics/records/ObjectHeader.h"

namespace {

// The flag-word bit that tells a version-4 reader that the second flag word
// follows; it stands for PF2_CUTONLY in files of that version.
constexpr WORD kFlagsHaveFlags2 = 0x8000;
// Encoded alignments of version-4 part data with flags: -10 + alignment.
constexpr SHORT kAlignBase = -10;
// The regeneration marks FlagRegen leaves in the second flag word: work
// state of the drawing engines, not part of the stored graphic.
constexpr DWORD kRegenMarks2 = 0x20000000 | PF2_REGENDEPS;
// The same marks in the type word (a regeneration, a pending draw) and in
// the third flag word (a full regeneration).
constexpr DWORD kRegenMarksType = EO_REGEN | 0x8;
constexpr DWORD kRegenMarks3 = 0x40;

// Tags of version-5 part data: written, and the oldest one read.
constexpr DWORD kTag5 = 50006;
constexpr DWORD kOldestTag5 = 50004;
// The highest palette index a version-5 record keeps.
constexpr BYTE kMaxObjType5 = 200;
// A stroke style that older records stored and the readers take as 0.
constexpr LONG kOldStrokeStyle = 2;
// Text fields of the version-5 fill colour: palette text and name.
constexpr std::size_t kLegacyPalette = 30;
constexpr std::size_t kLegacyName = 50;

bool WriteNeon(CBinFile& out, const NEONPARAMS& n) {
  bool ok = out.WriteF32(n.nNeonTubeDiameter);
  ok &= out.WriteI16(static_cast<SHORT>(n.DiameterIndex));
  ok &= out.WriteF32(n.nClearance);
  ok &= out.WriteF32(n.nElevationChangeThreshold);
  ok &= out.WriteF32(n.nDoubleBackLength);
  // The stock tube length is a whole number of units in the file.
  const float stock = n.nStockTubeLength;
  ok &= out.WriteU32(stock > 0 && stock < 4294967295.0f ? static_cast<DWORD>(stock) : 0);
  return ok;
}

void ReadNeon(CBinFile& in, NEONPARAMS& n) {
  n.nNeonTubeDiameter = in.ReadF32();
  n.DiameterIndex = in.ReadI16();
  n.nClearance = in.ReadF32();
  n.nElevationChangeThreshold = in.ReadF32();
  n.nDoubleBackLength = in.ReadF32();
  n.nStockTubeLength = static_cast<float>(in.ReadU32());
}

}  // namespace

int CGraphic::Save(DBFILE* file) {
  if (!file || !file->GetFile()) return 0;
  CBinFile& out = *file->GetFile();
  const LONG count = GetVectorCount();
  Type &= ~EO_REGEN;

  PrepareFlagsForSave(*file, 4);
  if (Flags2 & PF2_CUTONLY) Flags |= kFlagsHaveFlags2;

  bool ok = WriteHeader4(*this, *file, count);
  ok &= WritePartData4(out, file->Progress);
  if (file->Progress) {
    if (!(Flags & PF_BLEND)) file->Progress->Advance(99);
    file->Progress->Advance(1);
  }
  if (!ok) return 0;
  int written = Vecs ? Vecs->WritePackedVecs(out) : 0;
  return written >= 0 ? 1 : 0;
}

bool CGraphic::WritePartData4(CBinFile& out, CBottomProgress* progress) {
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
    if (Flags & PF_NEON) ok &= WriteNeonData(out);
    ok &= WriteBlendData(out, 4, progress);
    if (Flags & kFlagsHaveFlags2) ok &= out.WriteU32(StoredFlags2());
  }
  return ok;
}

void CGraphic::ReadPartData4(CBinFile& in, CBottomProgress* progress) {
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
  if (Flags & PF_NEON) ReadNeonData(in);
  if (Flags & PF_BLEND) ReadBlendData(in, progress);
  if (Flags & kFlagsHaveFlags2) Flags2 = in.ReadU32();
}

LONG CGraphic::LoadPartData(LONG count, DBFILE& file) {
  CBinFile& in = file.GetOpenFile();
  switch (FileVersion) {
    case 5: {
      if (!ReadPartData5(in, file.Progress)) return 0;
      ProgramProgress().AnimateBusy();
      if (!Vecs) Vecs = new VECLIST("VEC");
      const LONG read = Vecs->ReadVecs(in, count);
      VecChecksum = CalcVecChecksum(Vecs);
      Type &= ~EO_REGEN;
      return read;
    }
    case 6:
      return CLayoutV6::Instance().LoadData(*this, count, file);
    case 7:
      return CLayoutV7::Instance().LoadData(*this, count, file);
    default:
      break;
  }
  FillColor.Clear();
  Stroke.Color.Clear();
  ReadPartData4(in, file.Progress);
  if (ObjType > 20) ObjType = 0;
  ProgramProgress().AnimateBusy();
  if (!Vecs) Vecs = new VECLIST("VEC");
  return Vecs->ReadPackedVecs(in, count);
}

const char* const CGraphic::kBlendRecord = "a bitmap or transparency blend";

DWORD CGraphic::StoredFlags2() const { return Flags2 & ~kRegenMarks2; }

DWORD CGraphic::StoredType() const { return Type & ~kRegenMarksType; }

DWORD CGraphic::StoredFlags3() const { return Flags3 & ~kRegenMarks3; }

bool CGraphic::WriteNeonData(CBinFile& out) const { return WriteNeon(out, NeonParams); }

void CGraphic::ReadNeonData(CBinFile& in) { ReadNeon(in, NeonParams); }

void CGraphic::PrepareFlagsForSave(const DBFILE& file, int version) {
  (void)file;
  if (IsNeonGraphic(this)) Flags |= PF_NEON;
  // The blend record is stored when it is active; version 7 also keeps
  // switched-on dynamic effects and a dynamic-contour dependant.
  bool blend = Blender && Blender->IsActive();
  if (version == 7)
    blend = blend || (Blender && Blender->HasAnyDynamicEffect()) || (Flags5 & PF5_DYNCONTOUR_DEP);
  if (blend)
    Flags |= PF_BLEND;
  else
    Flags &= ~PF_BLEND;
}

bool CGraphic::WriteBlendData(CBinFile& out, int version, CBottomProgress* progress) {
  if (!(Flags & PF_BLEND)) return true;
  if (!Blender) MakeBlendRecords();
  return Blender->Write(out, version, progress) == 0;
}

void CGraphic::ReadBlendData(CBinFile& in, CBottomProgress* progress) {
  if (!Blender) Blender = new CBlender;
  Blender->SetOwner(this);
  // A record of an unknown version has only its version read: nothing
  // after it can be found, so the graphic cannot be read.
  if (Blender->Read(in, progress) != 0 &&
      !CBlender::IsKnownRecordVersion(Blender->m_wRecordVersion))
    in.Fail("the graphic '" + GetNameString(this) + "' has a blend record of unknown version " +
            std::to_string(Blender->m_wRecordVersion));
}

int CGraphic::Save5(DBFILE* file) {
  if (!file || !file->GetFile()) return 0;
  CBinFile& out = *file->GetFile();
  const LONG count = GetVectorCount();
  Type &= ~EO_REGEN;
  PrepareFlagsForSave(*file, 5);

  bool ok = WriteHeader5(*this, *file, count);
  ok &= WritePartData5(out, file->Progress);
  if (file->Progress) {
    if (!(Flags & PF_BLEND)) file->Progress->Advance(99);
    file->Progress->Advance(1);
  }
  if (!ok) return 0;
  return Vecs && Vecs->WriteVecsL(out) < 0 ? 0 : 1;
}

int CGraphic::Save6(DBFILE* file) { return SaveExtended(file, 6); }

int CGraphic::Save7(DBFILE* file) { return SaveExtended(file, 7); }

int CGraphic::SaveExtended(DBFILE* file, int version) {
  if (!file || !file->GetFile()) return 0;
  CBinFile& out = *file->GetFile();
  CLayoutV6& layout = version == 7 ? CLayoutV7::Instance() : CLayoutV6::Instance();
  const LONG count = GetVectorCount();
  Type &= ~EO_REGEN;
  PrepareFlagsForSave(*file, version);
  // Everything that could refuse the graphic is settled before its first
  // byte is written.
  layout.PrepareGraphic(*this, *file);
  if (version == 6) TraceMsg("Saving part '%s'", Name);

  bool ok = WriteHeader6(*this, *file, count);
  if (layout.WriteExPartData(*this, *file) != 0) {
    if (version == 6) {
      LogHistoryText("LayoutV6::WriteExPartData() returned 1, disk full indicator");
      LogHistoryText(
          "CGraphic::Save6() is returning 0, disk full indicator (no vectors being written)");
    }
    return 0;
  }
  if (!ok) return 0;
  return Vecs && Vecs->WriteVecsL(out) < 0 ? 0 : 1;
}

bool CGraphic::WritePartData5(CBinFile& out, CBottomProgress* progress) {
  bool ok = out.WriteU32(kTag5);
  ok &= out.WriteTextField(FontFileName, sizeof FontFileName, sizeof FontFileName);
  ok &= out.WriteF32(CharSpacing);
  ok &= out.WriteF32(WordSpacing);
  ok &= out.WriteF32(LineSpacing);
  ok &= out.WriteI16(Align >= 0 && Align <= 2 ? Align : 1);
  ok &= out.WriteI32(LayerID);
  for (const LINKID& id : {LinkID, SourceID}) {
    ok &= out.WriteU32(id.Id1);
    ok &= out.WriteU32(id.Id2);
  }
  for (LONG v : TextLayout) ok &= out.WriteI32(v);
  ok &= out.WriteU32(Stroke.Color.ToCOLORREF());
  ok &= out.WriteI32(Stroke.Style);
  // The fill colour in the screen-colour form of this version.
  ok &= out.WriteU32(FillColor.ToCOLORREF());
  ok &= out.WriteTextField(FillColor.palette, sizeof FillColor.palette, kLegacyPalette);
  ok &= out.WriteTextField(FillColor.name, sizeof FillColor.name, kLegacyName);
  ok &= WriteDimensionRecord(out, Dimension);
  ok &= out.WriteU16(Flags);
  if (Flags & PF_NEON) ok &= WriteNeonData(out);
  ok &= WriteBlendData(out, 5, progress);
  // The fill colour is to be rebuilt from its screen colour; the bit is a
  // note to the reader, not kept in the graphic.
  ok &= out.WriteU32(StoredFlags2() | PF2_USECOLORREF);
  ok &= out.WriteU32(StoredFlags3());
  return ok;
}

bool CGraphic::ReadPartData5(CBinFile& in, CBottomProgress* progress) {
  const DWORD tag = in.ReadU32();
  if (tag < kOldestTag5 || tag > kTag5) return false;
  in.ReadTextField(FontFileName, sizeof FontFileName);
  CharSpacing = in.ReadF32();
  WordSpacing = in.ReadF32();
  LineSpacing = in.ReadF32();
  Align = in.ReadI16();
  LayerID = in.ReadI32();
  for (LINKID* id : {&LinkID, &SourceID}) {
    id->Id1 = in.ReadU32();
    id->Id2 = in.ReadU32();
  }
  for (LONG& v : TextLayout) v = in.ReadI32();
  const COLORREF stroke = in.ReadU32();
  Stroke.Style = in.ReadI32();
  if (Stroke.Style == kOldStrokeStyle) Stroke.Style = 0;
  const COLORREF fill = in.ReadU32();
  char palette[kLegacyPalette];
  char name[kLegacyName];
  in.ReadTextField(palette, sizeof palette);
  in.ReadTextField(name, sizeof name);
  if (tag > kOldestTag5) ReadDimensionRecord(in, Dimension, tag > kOldestTag5 + 1);
  Flags = in.ReadU16();
  if (Flags & PF_NEON) ReadNeonData(in);
  if (Flags & PF_BLEND) ReadBlendData(in, progress);
  Flags2 = in.ReadU32();
  Flags3 = in.ReadU32();

  Stroke.Color.InitFromCOLORREF(stroke);
  if (Flags2 & PF2_USECOLORREF) {
    if (fill == NO_COLORREF)
      FillColor = CColor6();
    else
      FillColor = CColor6(name, palette, fill);
    Flags2 &= ~PF2_USECOLORREF;
  }
  if (ObjType > kMaxObjType5) ObjType = 0;
  return true;
}
