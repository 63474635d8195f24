/*
 * Stores and loads the characters of a native font file. The header carries two tables indexed by
 * character code, part offsets and map bytes, and LoadChar uses the offsets to reach a part, or
 * takes a preloaded record from memory. A new font goes to a temporary file: Close moves it over
 * the target, while CloseNoWrite throws it away. WriteCharPart writes one part at the current
 * position and refuses a part whose layout would differ from those already in the file.
 * StoredVersion, WrittenTableBytes and ExpectedChars carry the state for that check.
 */
#include "text/fonts/KestrovaFont.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/files/PathHelpers.h"
#include "core/logs/Trace.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/ByteOrder.h"
#include "platform/files/PlatformFiles.h"
#include "services/settings/GlobalSettings.h"
#include "text/NewLetter.h"

namespace {

constexpr int kTitleChars = 39;
// The version a font is written in without and with double-byte
// characters.
constexpr SHORT kPlainFontVersion = 12;

// The code a letter's first two name bytes give: a second byte marks a
// double-byte character.
int LetterCode(const char* name) {
  // The casts keep bytes above 127 from turning negative. The bytes 0x41, 0 give 65, and 0x82,
  // 0xA0 give 130 * 256 + 160 = 33440.
  const int first = static_cast<BYTE>(name[0]);
  const int second = static_cast<BYTE>(name[1]);
  return second ? first * 256 + second : first;
}

// A damaged part's count outside 1 to 99999 makes the character empty.
int UsableCount(LONG count) {
  return count > 0 && count <= CKestrovaFont::kMaxElements ? static_cast<int>(count) : 0;
}

bool HasFolderPart(const std::string& path) {
  return path.find_first_of("/\\") != std::string::npos;
}

}  // namespace

CKestrovaFont::CKestrovaFont() { HeaderSize = kFontHeaderSize; }

// A font dropped without Close is discarded: its temporary file is removed and the target stays as
// it was.
CKestrovaFont::~CKestrovaFont() { CloseNoWrite(); }

void CKestrovaFont::Reset() {
  // Closing comes first, while TempPath still names the file to remove.
  CloseNoWrite();
  FirstPart = LastPart = CurPart = NextPartOffset = 0;
  FreeBlock = 0;
  std::memset(Title, 0, sizeof Title);
  PartCount = 0;
  VersionWord = 0;
  HeaderSize = kFontHeaderSize;
  Editor = nullptr;
  DataStart = IntVersion = FallbackDataStart = 0;
  Version = 0;
  Path.clear();
  FontPath.clear();
  AvgCapWidth = 7.0f;
  std::memset(PartTable, 0, sizeof PartTable);
  std::memset(CharMap, 0, sizeof CharMap);
  for (FONTCHARREC& record : Records) record.Clear();
  HeldBytes.reset();
  MarkWord = 0;
  ReadOnly = Preloaded = false;
  SpacingTablePos = -1;
  // Minus 1 means that no header with stored parts has been read, so the checks for older layouts
  // do not apply.
  StoredVersion = -1;
  ExpectedChars = WrittenTableBytes = 0;
}

// ---- Opening and closing.

bool CKestrovaFont::Open(const std::string& path, int mode) {
  OpenFontFile(path, mode, nullptr);
  ReadOnly = false;
  return IsOpen();
}

bool CKestrovaFont::OpenReadOnly(const std::string& path) {
  OpenFontFile(path, readExisting, nullptr);
  // Set after the call because OpenFontFile starts with Reset, which clears the flag. Close relies
  // on it to write nothing.
  ReadOnly = true;
  return IsOpen();
}

bool CKestrovaFont::OpenFontFile(const std::string& path, int mode, CRecordFileEditor* editor) {
  Reset();
  // A bare file name is looked up in the fonts folder; a name with a slash or backslash is used as
  // given.
  const std::string full =
      HasFolderPart(path) ? path : std::string(JoinPath(Globals.FontsPath.c_str(), path.c_str()));
  if (mode == create) {
    // A new font is written beside its target and moved over it when it is
    // complete, so that a failed write never costs the old font.
    std::string folder = GetFileFolderTrimmed(full.c_str());
    if (folder.empty()) folder = ".";
    const std::string temp = PlatformCreateUniqueFile(
        folder, std::string(".") + GetFileNameFromPath(full.c_str()) + ".");
    if (temp.empty()) {
      TraceMsg("[@Fonts] CKestrovaFont: cannot create a file beside '%s'", full.c_str());
      Path = FontPath = full;
      return false;
    }
    OpenRecordFile(temp, create, editor);
    if (File) {
      // TempPath is set only once the file is open. From then on a nonempty TempPath tells Close
      // to replace the target and CloseNoWrite to remove the temporary file. When opening fails,
      // the file is removed here instead.
      TempPath = temp;
      TargetPath = full;
    } else {
      std::remove(temp.c_str());
    }
  } else {
    OpenRecordFile(full, mode, editor);
  }
  const bool created = File && PartCount == 0;
  VersionWord = kFontExtendedVersion;
  if (created) VECLIST::SetFontRunVersion(kFontExtendedVersion);
  HeaderSize = kFontHeaderSize;
  Path = FontPath = full;
  MarkWord = 0;
  Preloaded = false;
  AvgCapWidth = 7.0f;
  return IsOpen();
}

int CKestrovaFont::ReadHeaderAndRecord() {
  const int result = ReadHeader();
  // The run version is set through a static call, not per font object, and it depends on the
  // header, so it follows the header read.
  VECLIST::SetFontRunVersion(VersionWord);
  return result;
}

void CKestrovaFont::InitNew() {
  PartCount = DataStart = FirstPart = LastPart = CurPart = 0;
  // The first part will be placed directly after the header.
  NextPartOffset = HeaderSize;
  FreeBlock = 0;
  std::memset(Title, 0, sizeof Title);
  std::strcpy(Title, "Untitled");
  std::memset(PartTable, 0, sizeof PartTable);
  std::memset(CharMap, 0, sizeof CharMap);
  StoredVersion = -1;
  WrittenTableBytes = 0;
  WriteHeader();
  if (File) File->WriteI32(0);
}

int CKestrovaFont::ReadHeader() {
  // A file just created has no header to read yet.
  const bool existing = File && PartCount != 0;
  const int read = DBFILE::DBF_ReadHeader();
  if (existing && read && File) {
    // Five bytes per entry: all the part offsets as little-endian int32 values, then one map byte
    // each. WriteHeader uses the same order.
    BYTE tables[4 * kTableEntries + kTableEntries];
    File->ReadExact(tables, sizeof tables);
    for (int i = 0; i < kTableEntries; ++i)
      PartTable[i] = static_cast<LONG>(GetLE32(tables + 4 * i));
    std::memcpy(CharMap, tables + 4 * kTableEntries, sizeof CharMap);
    // Remembers how the parts already in the file were laid out, so that WriteCharPart can refuse
    // to mix layouts.
    StoredVersion = VersionWord;
    WrittenTableBytes = PartCount > 0 ? FontTableBytes(PartCount) : 0;
  }
  MarkWord = VersionWord == kFontExtendedVersion ? kExtendedMark : 0;
  return 1;
}

int CKestrovaFont::WriteHeader() {
  // A font whose parts were stored in a layout before flags bytes keeps its
  // version, which is what tells the reader that layout.
  const bool olderParts = StoredVersion >= 0 && StoredVersion < kFontFlagsVersion && PartCount > 0;
  // Has to be settled before the base class writes the header. A version 11 font with parts goes
  // out as 12, which reads the same because ParseFontPart treats both alike.
  if (!olderParts) VersionWord = HasExtendedVersion() ? kFontExtendedVersion : kPlainFontVersion;
  if (!DBFILE::DBF_WriteHeader()) return 0;
  BYTE tables[4 * kTableEntries + kTableEntries];
  for (int i = 0; i < kTableEntries; ++i) PutLE32(tables + 4 * i, static_cast<DWORD>(PartTable[i]));
  std::memcpy(tables + 4 * kTableEntries, CharMap, sizeof CharMap);
  return File->Write(tables, sizeof tables) == sizeof tables ? 1 : 0;
}

int CKestrovaFont::Close() {
  if (!File) return 0;
  // A read-only font must not have its header rewritten.
  if (ReadOnly) return CloseNoWrite();
  // Every part must carry the table size the final part count tells the
  // reader; a font that ended with another count is not finished.
  if (WrittenTableBytes != 0 && PartCount > 0 && WrittenTableBytes != FontTableBytes(PartCount)) {
    TraceMsg(
        "[@Fonts] CKestrovaFont::Close: %d characters written with %d-byte tables, '%s' left "
        "as it was",
        static_cast<int>(PartCount), WrittenTableBytes, FontPath.c_str());
    CloseNoWrite();
    return 0;
  }
  int ok = DBFILE::Close();
  // ReplaceTarget stands first in the condition so that it runs even after a failed close, when it
  // only removes the temporary file and clears the paths.
  if (!TempPath.empty()) ok = ReplaceTarget(ok != 0) && ok;
  return ok;
}

int CKestrovaFont::CloseNoWrite() {
  // The file is closed before it is removed, since Windows can refuse to delete an open file. A
  // second call finds no file and no TempPath and does nothing.
  const int closed = File ? DBFILE::CloseNoWrite() : 0;
  if (!TempPath.empty()) {
    // The new font was not finished: the target keeps its old content.
    std::remove(TempPath.c_str());
    TempPath.clear();
    TargetPath.clear();
  }
  return closed;
}

bool CKestrovaFont::ReplaceTarget(bool written) {
  bool ok = written;
  if (ok) {
    std::ifstream in(TempPath, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = !in.bad() && PlatformWriteFileAtomically(TargetPath, bytes.data(), bytes.size());
  }
  if (!ok) TraceMsg("[@Fonts] CKestrovaFont: '%s' not written, left as it was", TargetPath.c_str());
  // The temporary file goes whether or not the target was written, and the empty paths keep a
  // later CloseNoWrite from trying again.
  std::remove(TempPath.c_str());
  TempPath.clear();
  TargetPath.clear();
  return ok;
}

// ---- Characters and lookups.

bool CKestrovaFont::HasChar(int code) {
  // Tab, newline and space count as present even when the font has no part for them.
  if (code == '\t' || code == '\n' || code == ' ') return true;
  return GetCharPart(code) != 0;
}

LONG CKestrovaFont::GetCharPart(int code) const {
  if (code < 0 || code >= kTableEntries) return 0;
  // Zero means no part. A lower-case letter without its own part gives the offset of the capital.
  return PartTable[FoldCase(code)];
}

void CKestrovaFont::SetCharPart(int code, LONG offset) {
  // No case folding here, so 'a' and 'A' keep separate entries. Codes outside the table, such as
  // double-byte ones, are ignored.
  if (code >= 0 && code < kTableEntries) PartTable[code] = offset;
}

BYTE CKestrovaFont::GetCharMapEntry(int code) const {
  return code >= 0 && code < kTableEntries ? CharMap[code] : 0;
}

void CKestrovaFont::SetCharMapEntry(int code, BYTE entry) {
  if (code >= 0 && code < kTableEntries) CharMap[code] = entry;
}

int CKestrovaFont::FoldCase(int code) const {
  // The range test comes first, so any code may be passed. Without a part for 'g', 103 becomes 71,
  // 'G'.
  if (code >= 'a' && code <= 'z' && PartTable[code] == 0) return code - 'a' + 'A';
  return code;
}

int CKestrovaFont::FoldRecordCode(int code) const {
  // A character with a part of its own is not replaced, and a code outside the table comes back
  // unchanged.
  if (code < 0 || code >= kTableEntries || PartTable[code] != 0) return code;
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  // One substitution is made and not followed further: 0x93 gives '<' even if the font lacks '<'
  // too. Only the preloaded path in LoadChar uses these; reading from the file folds letter case
  // alone.
  switch (code) {
    case 0x92:
      return '\'';
    case 0x93:
      return '<';
    case 0x94:
      return '>';
    case '<':
    case '>':
      return '"';
    default:
      return code;
  }
}

int CKestrovaFont::GetCharMapIndex(int& code) {
  if (code < 0 || code >= kTableEntries) return -1;
  // The caller's code is changed to the folded one, so it matches the index returned.
  code = FoldCase(code);
  // Map bytes count from 1, so an entry of 0 gives -1, the same answer as a code out of range.
  return static_cast<int>(CharMap[code]) - 1;
}

void CKestrovaFont::SetTitle(const std::string& title) {
  std::memset(Title, 0, sizeof Title);
  // A longer title is cut at 39 bytes.
  std::memcpy(Title, title.data(), std::min<std::size_t>(title.size(), kTitleChars));
}

void CKestrovaFont::SetExtendedVersion() {
  // The mark is needed as well as the version, because WriteHeader works out VersionWord again
  // from HasExtendedVersion.
  MarkWord |= kExtendedMark;
  VersionWord = kFontExtendedVersion;
}

const FONTCHARREC* CKestrovaFont::GetCharRecord(int code) const {
  return code >= 0 && code < kTableEntries ? &Records[static_cast<std::size_t>(code)] : nullptr;
}

FONTCHARREC* CKestrovaFont::RecordOf(int code) {
  return code >= 0 && code < kTableEntries ? &Records[static_cast<std::size_t>(code)] : nullptr;
}

// ---- Reading characters.

bool CKestrovaFont::ReadPartFields(FONTPART& part) {
  if (!File) return false;
  const std::int64_t start = File->Tell();
  BYTE bytes[kFontPartFieldsMax];
  // Reads as many bytes as the largest set of fields could take, or what is left of the file,
  // since the true length is known only after parsing.
  const std::size_t got =
      File->Read(bytes, static_cast<std::size_t>(std::min<std::int64_t>(
                            File->Remaining(), static_cast<std::int64_t>(sizeof bytes))));
  if (!ParseFontPart(bytes, got, VersionWord, FontTableBytes(PartCount), part)) {
    File->Fail("the character part at offset " + std::to_string(CurPart) +
               " is cut short by the end of the file");
  }
  // Goes back to the first outline byte. A version 12 part with 100 columns uses 138 of the up to
  // 263 bytes read.
  File->Seek(start + static_cast<std::int64_t>(part.Size), CBinFile::begin);
  // The table's position in the file, or -1 for a part that has none.
  SpacingTablePos = part.HasTable ? start + static_cast<std::int64_t>(part.TableOffset) : -1;
  return true;
}

namespace {

// What a letter takes from a font part or a character record.
struct LETTERFIELDS {
  BYTE Code;
  BYTE Code2;
  FPOINT Position;
  float Width;
  float Height;
  FRECT Bounds;
  LONG Count;
  // Borrowed from the part or record, which must outlive this struct.
  const BYTE* Table;
};

LETTERFIELDS FieldsOf(const FONTPART& part) {
  return {part.Code,  part.Code2, FPOINT(part.X, part.Y), part.Width, part.Height, part.Bounds,
          part.Count, part.Table};
}

LETTERFIELDS FieldsOf(const FONTCHARREC& record) {
  // Character records hold no position, so the letter is placed at the origin.
  return {record.Code,   record.Code2,  FPOINT(0, 0), record.Width,
          record.Height, record.Bounds, record.Count, record.Table};
}

// The code bytes (the third 0), metrics, count and spacing table; a letter
// graphic also gets scale and x scale 1 and no slants.
void SetLetterFields(CGraphic& letter, const LETTERFIELDS& fields) {
  letter.scale = letter.xScale = 1;
  letter.Italic = letter.Shear = 0;
  letter.Name[0] = static_cast<char>(fields.Code);
  letter.Name[1] = static_cast<char>(fields.Code2);
  letter.Name[2] = 0;
  letter.Org = fields.Position;
  letter.Size.cx = fields.Width;
  letter.Size.cy = fields.Height;
  letter.Actual = fields.Bounds;
  letter.LetterVecCount = fields.Count;
  // Copies the letter's full table size, not the font's column count. For a part with 100 columns,
  // the rest are the zeros FONTPART started with.
  std::memcpy(letter.CharTable, fields.Table, sizeof letter.CharTable);
}

void SetLetterFields(CNewLetter& letter, const LETTERFIELDS& fields) {
  letter.Name[0] = static_cast<char>(fields.Code);
  letter.Name[1] = static_cast<char>(fields.Code2);
  letter.Name[2] = 0;
  letter.OrgX = fields.Position.x;
  letter.OrgY = fields.Position.y;
  letter.SizeW = fields.Width;
  letter.SizeH = fields.Height;
  letter.Actual = fields.Bounds;
  letter.ElementCount = fields.Count;
  std::memcpy(letter.SpacingTable, fields.Table, sizeof letter.SpacingTable);
}

// These two overloads let the LoadChar template choose the right copy by the letter's type.
void ApplyRecord(CGraphic& letter, const FONTCHARREC& record) {
  CKestrovaFont::ApplyCharRecord(letter, record);
}

void ApplyRecord(CNewLetter& letter, const FONTCHARREC& record) {
  CKestrovaFont::ApplyCharRecordToLetterRecord(letter, record);
}

}  // namespace

int CKestrovaFont::ReadCharPart(CGraphic& letter) {
  FONTPART part;
  // The file must stand just after the part's link, where SeekPart is expected to put it. On
  // return it stands at the outline, ready for the elements to be read.
  if (!ReadPartFields(part)) return 0;
  SetLetterFields(letter, FieldsOf(part));
  letter.Rotation = 0;
  // The flags byte replaces the flag word; parts without one are
  // character parts.
  letter.Type = part.HasFlags ? part.Flags : (letter.Type | EO_PART | EO_CHAR);
  // The count is returned as stored; LoadChar passes it through UsableCount.
  return part.Count;
}

int CKestrovaFont::ReadCharPart(CNewLetter& letter) {
  FONTPART part;
  if (!ReadPartFields(part)) return 0;
  letter.ResetScale();
  SetLetterFields(letter, FieldsOf(part));
  return part.Count;
}

void CKestrovaFont::ApplyCharRecord(CGraphic& letter, const FONTCHARREC& record) {
  // An empty record leaves the letter as it was.
  if (!record.IsEmpty()) SetLetterFields(letter, FieldsOf(record));
}

void CKestrovaFont::ApplyCharRecordToLetterRecord(CNewLetter& letter, const FONTCHARREC& record) {
  if (!record.IsEmpty()) SetLetterFields(letter, FieldsOf(record));
}

// Shared by both letter types. The result is the element count, so 0 can mean a missing character,
// a damaged part or a character with no outline.
template <class Letter>
int CKestrovaFont::LoadChar(int code, Letter& letter, int fromMemory) {
  if (code < 0 || code >= kTableEntries) return 0;
  // Asking for memory has an effect only once the font is preloaded; otherwise the file is read.
  if (Preloaded && fromMemory) {
    const FONTCHARREC* record = RecordOf(FoldRecordCode(code));
    // A character missing from memory is not looked for in the file.
    if (!record || record->IsEmpty()) return 0;
    ApplyRecord(letter, *record);
    return record->Count;
  }
  const LONG part = GetCharPart(code);
  if (!part || !File) return 0;
  try {
    SeekPart(part);
    return UsableCount(ReadCharPart(letter));
  } catch (const CFileFormatError& error) {
    // A damaged part is traced and treated as an empty character, so one bad part does not stop
    // the caller.
    TraceMsg("[@Fonts] %s", error.what());
    return 0;
  }
}

int CKestrovaFont::LoadCharGraphic(int code, CGraphic& letter, int fromMemory) {
  return LoadChar(code, letter, fromMemory);
}

int CKestrovaFont::LoadCharRecord(int code, CNewLetter& letter, int fromMemory) {
  return LoadChar(code, letter, fromMemory);
}

// ---- Writing characters.

int CKestrovaFont::WriteTableBytes() const {
  // Append counts the part after it is written, so the part being written
  // is number PartCount + 1.
  return FontTableBytes(std::max<LONG>(PartCount + 1, ExpectedChars));
}

int CKestrovaFont::WriteCharPart(CGraphic& letter) {
  if (!File) return 0;
  // The version is stored once for the whole file, so parts with a flags byte cannot be added to a
  // font whose parts lack one.
  if (StoredVersion >= 0 && StoredVersion < kFontFlagsVersion && PartCount > 0) {
    TraceMsg("[@Fonts] WriteCharPart: '%s' stores version %d parts, no character added",
             FontPath.c_str(), StoredVersion);
    return 0;
  }
  const int tableBytes = WriteTableBytes();
  // The 101st character of a font with 100-byte tables would need 224 and is refused. Setting
  // ExpectedChars beforehand gives the larger tables from the first part on.
  if (WrittenTableBytes != 0 && WrittenTableBytes != tableBytes) {
    TraceMsg(
        "[@Fonts] WriteCharPart: character %d of '%s' would need %d-byte tables over "
        "parts of %d",
        static_cast<int>(PartCount) + 1, FontPath.c_str(), tableBytes, WrittenTableBytes);
    return 0;
  }
  // A part has no fields for scale, slant or rotation, so they are worked into the outline first.
  // Org is zero during that step and put back afterwards, because the position is stored as a
  // field of its own.
  if (letter.xScale != 1 || letter.Rotation != 0 || letter.Italic != 0 || letter.scale != 1) {
    const FPOINT position = letter.Org;
    letter.Org = FPOINT(0, 0);
    letter.NormalizePart(NZ_KEEPBEZIERS, false);
    letter.Org = position;
  }
  const LONG count = letter.Vecs ? letter.Vecs->GetCount() : 0;
  if (count > kMaxElements) {
    TraceMsg("[@Fonts] WriteCharPart: %d elements are more than a part holds",
             static_cast<int>(count));
    return 0;
  }
  const int code = LetterCode(letter.Name);
  // A double-byte character has no entry in the 256-entry tables; it is
  // reached through the part chain only.
  SetCharPart(code, CurPart);
  const bool extended = HasExtendedVersion();
  BYTE flags = static_cast<BYTE>(letter.Type & 0xFF);
  // The bit must agree with the bytes that follow, as the reader takes it to mean a second code
  // and no table. Clearing it in plain parts keeps them readable if the font later becomes version
  // 13.
  if (extended)
    flags |= FP_SECONDCODE;
  else
    flags &= static_cast<BYTE>(~FP_SECONDCODE);

  // The order of these writes is the one ParseFontPart reads. A failed write does not stop the
  // later ones, but it makes the result 0.
  bool ok = File->WriteU8(flags);
  // This depends on the font, not the letter: in an extended font a single-byte character gets a
  // second code of 0.
  if (extended) ok &= File->WriteU8(static_cast<BYTE>(letter.Name[1]));
  ok &= File->WriteI32(count);
  ok &= File->WriteU8(static_cast<BYTE>(letter.Name[0]));
  for (float value :
       {letter.Org.x, letter.Org.y, letter.Size.cx, letter.Size.cy, letter.Actual.left,
        letter.Actual.top, letter.Actual.right, letter.Actual.bottom}) {
    ok &= File->WriteF32(value);
  }
  // Parts of an extended font carry no spacing, so their tables come back filled with kNoSpacing
  // when read.
  if (!extended) {
    ok &= File->Write(letter.CharTable, static_cast<std::size_t>(tableBytes)) ==
          static_cast<std::size_t>(tableBytes);
  }
  if (count > 0) {
    // Set again here because reading another font's header may have left a different run version.
    VECLIST::SetFontRunVersion(kFontExtendedVersion);
    try {
      ok &= letter.Vecs->WriteFontRun(*File) >= 0;
    } catch (const CFileFormatError& error) {
      TraceMsg("[@Fonts] WriteCharPart: %s", error.what());
      ok = false;
    }
  }
  // Recorded only after a complete write, so a failed first part does not fix the table size.
  if (ok) WrittenTableBytes = tableBytes;
  return ok ? 1 : 0;
}

// ---- The table values of letters.

int CKestrovaFont::GetCharTableValue(const CGraphic& letter, int column) {
  // A column outside the table reads as 0, which is not the neutral value kNoSpacing.
  return column >= 0 && column < kLargeTableBytes ? letter.CharTable[column] : 0;
}

void CKestrovaFont::SetCharTableValue(CGraphic& letter, int column, int value) {
  // Only the low byte is kept, so 256 is stored as 0.
  if (column >= 0 && column < kLargeTableBytes) letter.CharTable[column] = static_cast<BYTE>(value);
}

int CKestrovaFont::GetCharExtraByte(const CNewLetter& letter, int column) {
  return column >= 0 && column < kLargeTableBytes ? letter.SpacingTable[column] : 0;
}

// ---- Copies.

void CKestrovaFont::AssignFrom(const CKestrovaFont& other) {
  // Reset would wipe the source if a font were assigned to itself.
  if (this == &other) return;
  // The open file, TempPath and TargetPath are not copied: the source alone finishes its file. The
  // copy can load characters only from preloaded records until it is opened.
  Reset();
  FirstPart = other.FirstPart;
  LastPart = other.LastPart;
  CurPart = other.CurPart;
  NextPartOffset = other.NextPartOffset;
  FreeBlock = other.FreeBlock;
  std::memcpy(Title, other.Title, sizeof Title);
  PartCount = other.PartCount;
  VersionWord = other.VersionWord;
  HeaderSize = other.HeaderSize;
  Editor = other.Editor;
  DataStart = other.DataStart;
  IntVersion = other.IntVersion;
  Version = other.Version;
  Progress = other.Progress;
  FallbackDataStart = other.FallbackDataStart;
  Path = other.Path;
  FontPath = other.FontPath;
  AvgCapWidth = other.AvgCapWidth;
  std::memcpy(PartTable, other.PartTable, sizeof PartTable);
  std::memcpy(CharMap, other.CharMap, sizeof CharMap);
  Records = other.Records;
  HeldBytes = other.HeldBytes;
  MarkWord = other.MarkWord;
  ReadOnly = other.ReadOnly;
  Preloaded = other.Preloaded;
  SpacingTablePos = other.SpacingTablePos;
  StoredVersion = other.StoredVersion;
  ExpectedChars = other.ExpectedChars;
  WrittenTableBytes = other.WrittenTableBytes;
}

// ---- Letters as font characters.

LONG FontCharacterSaveHook(CBaseGraphic* letter, UINT form, void* font, LPARAM extra) {
  // These three forms write the letter as a font part; the rest go to the ordinary graphic
  // handler.
  if (form == 0 || form == 3 || form == 4) {
    // The pointer must have been passed as a DBFILE, since a void pointer may only be cast back to
    // the type it came from. The dynamic cast then finds out whether it is a font, and 0 is
    // returned if not.
    auto* file = static_cast<DBFILE*>(font);
    auto* target = dynamic_cast<CKestrovaFont*>(file);
    CGraphic* graphic = letter ? letter->GetAsGraphic() : nullptr;
    if (!target || !graphic) return 0;
    return target->WriteCharPart(*graphic);
  }
  return CGraphic::MessageHandler(letter, form, font, extra);
}

void SetFontCharacterHook(CGraphic& letter, bool resetTable) {
  letter.Type |= EO_CHAR;
  // From here on, saving the letter goes through FontCharacterSaveHook.
  letter.Handler = FontCharacterSaveHook;
  if (resetTable) std::memset(letter.CharTable, kNoSpacing, sizeof letter.CharTable);
}

void MakeFontCharacter(CGraphic& letter, const CGraphic& source) {
  // The clone comes first; the character flag, the handler and a neutral table are then put on the
  // letter whatever the source had.
  CGraphic::CloneInto(source, letter, 0);
  SetFontCharacterHook(letter, true);
}

void MakeFontCharacterSpaced(CGraphic& letter, const CGraphic& source) {
  MakeFontCharacter(letter, source);
  // Replaces the neutral table just set. The byte 200 is 50 above kNoSpacing, one design unit of
  // adjustment in each column.
  std::memset(letter.CharTable, kNoSpacing + 50, sizeof letter.CharTable);
}
