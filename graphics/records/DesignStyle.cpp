/*
 * Moves a style's fields between memory and three byte forms: a layout record, a style list record
 * and a clipboard block. The two file records share one writer and one reader, which must keep the
 * same field order. The clipboard form goes through Serialize, where the archive decides the
 * direction. ReadRecord and Serialize replace the object only once a whole local style is read,
 * while ReadLayoutRecord fills it in place.
 */
#include "graphics/records/DesignStyle.h"

#include <cstring>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "graphics/records/FixedText.h"
#include "platform/files/Archive.h"
#include "platform/files/ArchiveException.h"

CDesignStyle::CDesignStyle(const char* styleName, bool empty)
    : Mask(empty ? 0 : DESIGN_STYLE_ALL),
      TextHeight(0),
      HSlant(0),
      VSlant(0),
      XScale(0),
      Rotation(0),
      Spacing(0),
      WordSpacing(0),
      LineSpacing(0),
      Alignment(0) {
  // Serialize stores both text fields at full size, so the bytes after the terminator must have a
  // defined value too.
  std::memset(Name, 0, sizeof Name);
  std::memset(Font, 0, sizeof Font);
  SetName(styleName);
}

void CDesignStyle::SetName(const char* text) { CopyStr50(Name, text); }

namespace {

// The two stored records share their head and their colours (stroke
// first); the layout record has a zero u32 between them.
bool WriteStored(const CDesignStyle& s, CBinFile& file, bool layout) {
  // The results are joined with &=, which does not short-circuit: later fields are still attempted
  // after a failure, and one failure makes the answer false.
  bool ok = file.WriteU32(s.Mask);
  ok &= file.WriteTextField(s.Name, sizeof s.Name, sizeof s.Name);
  ok &= file.WriteTextField(s.Font, sizeof s.Font, sizeof s.Font);
  for (float v : {s.TextHeight, s.HSlant, s.VSlant, s.XScale, s.Rotation, s.Spacing, s.WordSpacing,
                  s.LineSpacing})
    ok &= file.WriteF32(v);
  ok &= file.WriteU16(s.Alignment);
  // 4 + 50 + 128 + 8 * 4 + 2 + 2 * 57 bytes make 330; this field brings the layout record to 334.
  if (layout) ok &= file.WriteU32(0);
  ok &= s.StrokeColor.WriteFile(file);
  ok &= s.FillColor.WriteFile(file);
  return ok;
}

void ReadStored(CDesignStyle& s, CBinFile& file, bool layout) {
  s.Mask = file.ReadU32();
  file.ReadTextField(s.Name, sizeof s.Name);
  file.ReadTextField(s.Font, sizeof s.Font);
  for (float* v : {&s.TextHeight, &s.HSlant, &s.VSlant, &s.XScale, &s.Rotation, &s.Spacing,
                   &s.WordSpacing, &s.LineSpacing})
    *v = file.ReadF32();
  s.Alignment = file.ReadU16();
  if (layout) file.ReadU32();
  s.StrokeColor.ReadFile(file);
  s.FillColor.ReadFile(file);
}

}  // namespace

bool CDesignStyle::WriteLayoutRecord(CBinFile& file) const {
  return WriteStored(*this, file, true);
}

void CDesignStyle::ReadLayoutRecord(CBinFile& file) { ReadStored(*this, file, true); }

bool CDesignStyle::WriteRecord(CBinFile& file) const { return WriteStored(*this, file, false); }

void CDesignStyle::ReadRecord(CBinFile& file) {
  // With 329 bytes left this throws before a field is read; with exactly 330 the read goes ahead.
  if (file.Remaining() < static_cast<std::int64_t>(kRecordSize))
    throw CFileFormatError(file.GetPath() + ": the style record at offset " +
                           std::to_string(file.Tell()) + " is cut short");
  CDesignStyle read(nullptr, true);
  ReadStored(read, file, false);
  // A stored name that fills all 50 bytes has no terminator, and GetName would hand out a text
  // running past the field.
  read.Name[sizeof read.Name - 1] = '\0';
  read.Font[sizeof read.Font - 1] = '\0';
  *this = read;
}

void CDesignStyle::Serialize(CArchive& archive) {
  if (archive.IsStoring()) {
    archive << Mask;
    archive.Write(Name, sizeof Name);
    archive.Write(Font, sizeof Font);
    for (float v : {TextHeight, HSlant, VSlant, XScale, Rotation, Spacing, WordSpacing, LineSpacing})
      archive << v;
    archive << Alignment;
    // The fill colour comes first here, the reverse of the file records; the loading half below
    // must keep this order.
    FillColor.WriteArchive(archive);
    StrokeColor.WriteArchive(archive);
    return;
  }
  // Read into a copy first: a short block leaves the style as it was.
  CDesignStyle read(nullptr, true);
  archive >> read.Mask;
  archive.Read(read.Name, sizeof read.Name);
  archive.Read(read.Font, sizeof read.Font);
  for (float* v : {&read.TextHeight, &read.HSlant, &read.VSlant, &read.XScale, &read.Rotation,
                   &read.Spacing, &read.WordSpacing, &read.LineSpacing})
    archive >> *v;
  archive >> read.Alignment;
  read.FillColor.ReadArchive(archive);
  read.StrokeColor.ReadArchive(archive);
  // The texts always end inside their fields.
  read.Name[sizeof read.Name - 1] = '\0';
  read.Font[sizeof read.Font - 1] = '\0';
  *this = read;
}

HGLOBAL CDesignStyle::ToClipboardData() const {
  CArchive archive(CArchive::store);
  // The cast is needed because Serialize also loads; the storing branch assigns none of the
  // fields.
  const_cast<CDesignStyle*>(this)->Serialize(archive);
  const std::vector<BYTE>& bytes = archive.Bytes();
  HGLOBAL block = GlobalAlloc(GHND, bytes.size());
  if (!block) return nullptr;
  if (void* data = GlobalLock(block)) {
    std::memcpy(data, bytes.data(), bytes.size());
    GlobalUnlock(block);
  }
  return block;
}

bool CDesignStyle::ReadClipboardBytes(const void* data, std::size_t size) {
  if (!data || size == 0) return false;
  try {
    CArchive archive(data, size);
    // Bytes after the last field are left unread, which matters because GlobalSize can report more
    // than was allocated for.
    Serialize(archive);
  } catch (const CArchiveException&) {
    return false;
  }
  return true;
}

bool CDesignStyle::FromClipboardData(HGLOBAL block) {
  if (!block) return false;
  const void* data = GlobalLock(block);
  // A failed lock passes a size of 0, which ReadClipboardBytes answers with false.
  const bool read = ReadClipboardBytes(data, data ? GlobalSize(block) : 0);
  GlobalUnlock(block);
  return read;
}
