/*
 * Keeps graphics in a binary file as a chain of linked parts that is entered through the header.
 * After OpenRecordFile, a new file needs InitNew before parts are appended, and an existing one
 * needs DBF_ReadHeader, which checks the stored offsets and count before they are followed. Append
 * links a new part behind the last and lets the graphic write its record there; SeekPart and
 * NextPart follow the same links when reading. These methods share one file position, CurPart and
 * NextPartOffset, so the order of seeks and writes matters. The chain's ends and count live in
 * memory until Close writes the header.
 */
#include "document/dbfile.h"

#include <cstdint>
#include <cstring>
#include <limits>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "document/RecordFileEditor.h"
#include "graphics/base/BaseGraphic.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kIdObjectVersionUnsupported = 7014;
constexpr unsigned kIdHeaderCorrupt = 7015;

// A plain record file without its own header fields begins its parts here.
constexpr SHORT kPlainHeaderSize = 76;
// Offset of the title inside the header, and its size.
constexpr int kTitleOffset = 18;
constexpr int kTitleBytes = 40;

// Fills the whole field, so no bytes of a former title remain: "Untitled" gives 8 characters and
// 32 zeros. Longer text is cut at 40 bytes and then has no terminator.
void CopyTitle(char (&title)[kTitleBytes], const char* text) {
  std::memset(title, 0, sizeof title);
  const void* end = std::memchr(text, 0, sizeof title);
  std::size_t n =
      end ? static_cast<std::size_t>(static_cast<const char*>(end) - text) : sizeof title;
  std::memcpy(title, text, n);
}

// The graphic writes its record through its message handler, which selects
// the save operation of the persistence code; a graphic without a handler is
// asked through its virtual operations directly.
int SaveThroughHandler(CBaseGraphic* graphic, UINT code, DBFILE* file) {
  if (graphic->Handler) return graphic->Handler(graphic, code, file, 0);
  switch (code) {
    case 3:
      return graphic->Save5(file);
    case 4:
      return graphic->Save6(file);
    case 5:
      return graphic->Save7(file);
    // Code 0, which Append uses for versions other than 5, 6 and 7, ends here.
    default:
      return graphic->Save(file);
  }
}

}  // namespace

DBFILE::DBFILE() = default;

DBFILE::DBFILE(const std::string& path, int mode, CRecordFileEditor* editor) {
  Progress = nullptr;
  OpenRecordFile(path, mode, editor);
  // Until a header is read, this is the highest version word DBF_ReadHeader accepts.
  VersionWord = kPlainVersionWord;
}

DBFILE::~DBFILE() = default;

void DBFILE::OpenRecordFile(const std::string& path, int mode, CRecordFileEditor* editor) {
  File.reset();
  Editor = editor;
  HeaderSize = kPlainHeaderSize;
  DataStart = 0;
  Path = path;
  if (mode != create) {
    // The mode's number itself serves as the open flags.
    File = CBinFile::Open(path, static_cast<DWORD>(mode));
    if (File) {
      // A placeholder: DBF_ReadHeader takes a count of 0 for a freshly created file and would skip
      // reading.
      PartCount = 1;
      return;
    }
  }
  // Mode openOrCreate also arrives here when the open above failed; readExisting never creates a
  // file.
  if (mode != readExisting) {
    File = CBinFile::Open(path, CBinFile::kOpenCreate | CBinFile::kOpenWrite);
    // The commas make these assignments one statement, so the if guards them all.
    if (File) FirstPart = LastPart = CurPart = 0, FreeBlock = 0, PartCount = 0;
  }
}

void DBFILE::InitNew() {
  PartCount = DataStart = FirstPart = LastPart = CurPart = 0;
  NextPartOffset = HeaderSize;
  FreeBlock = 0;
  CopyTitle(Title, "Untitled");
  DBF_WriteHeader();
  // Relies on the position the header writer leaves. In a plain file this fills bytes 74 to 77, so
  // the first part begins at 78, above the HeaderSize of 76 that NextPart demands.
  if (File) File->WriteI32(CurPart);
}

void DBFILE::ReportHeaderProblem(const std::string& text) {
  if (!QuietHeader) {
    AppMessageBox(text.c_str(), GetProductCaption(), MB_OK);
    return;
  }
  if (HeaderProblem.empty()) HeaderProblem = text;
}

void DBFILE::ShowCorruptHeader() { ReportHeaderProblem(GetResString(kIdHeaderCorrupt)); }

// The sum is taken in 64 bits so that it cannot overflow. With a length of 100 and DataStart 0,
// offset 96 fits and 97 does not. The file must be open.
bool DBFILE::PartFits(LONG offset) const {
  return offset >= 0 && static_cast<std::int64_t>(DataStart) + offset + 4 <= File->GetLength();
}

int DBFILE::DBF_ReadHeader() {
  if (!File) {
    TraceMsg("DBF_ReadHeader() - fh < 0");
    return 0;
  }
  // A file just created has no stored header to read.
  if (PartCount == 0) return 1;
  FreeBlock = 0;
  LastPart = FirstPart = PartCount = CurPart = 0;

  const std::int64_t length = File->GetLength();
  // As an unsigned number a negative DataStart becomes huge (-1 turns into 4294967295), so it
  // normally takes the fallback as well.
  if (static_cast<std::uint64_t>(length) < static_cast<DWORD>(DataStart))
    DataStart = FallbackDataStart;
  // The fallback may not fit either; at least the 2 bytes of the version word must be there.
  if (DataStart < 0 || DataStart > length - 2) {
    ShowCorruptHeader();
    return 0;
  }

  File->Seek(DataStart, CBinFile::begin);
  SHORT word = File->ReadI16();
  if (word < 0 || word > VersionWord) {
    ReportHeaderProblem(FormatResStringInt(kIdObjectVersionUnsupported, word));
    CBinFile::Close(File);
    return 0;
  }
  // From here on VersionWord is the stored word, which DBF_WriteHeader writes back unchanged.
  VersionWord = word;
  if (File->Remaining() < kHeaderBytes - 2) {
    ShowCorruptHeader();
    return 0;
  }
  PartCount = File->ReadI32();
  FirstPart = File->ReadI32();
  LastPart = File->ReadI32();
  FreeBlock = File->ReadU32();
  File->ReadExact(Title, sizeof Title);

  // Every part begins behind the header with its 4-byte link, so neither the
  // ends of the chain nor the count may point past what the file holds.
  const std::int64_t room = length - DataStart - kHeaderBytes;
  // An offset of 0 means there is no part, so it is not tested against the file.
  const bool endsFit =
      (FirstPart == 0 || PartFits(FirstPart)) && (LastPart == 0 || PartFits(LastPart));
  // Each part needs at least its 4-byte link: a 274-byte file with DataStart 0 has room for 200
  // bytes behind the header, so a count above 50 is refused.
  if (!endsFit || PartCount < 0 || PartCount > room / 4) {
    ShowCorruptHeader();
    return 0;
  }

  if (Editor) {
    float width = File->ReadF32();
    float height = File->ReadF32();
    float gridX = File->ReadF32();
    float gridY = File->ReadF32();
    Editor->SetLayoutSizeAndGrid(width, height, gridX, gridY);
    // Title may use all 40 bytes without a terminator; the zeroed buffer supplies one for the
    // editor.
    char title[CRecordFileEditor::kTitleSize] = {};
    std::memcpy(title, Title, sizeof Title);
    Editor->SetRecordTitle(title);
  } else {
    // Skips the four floats, so the position ends behind the header with or without an editor.
    File->Seek(16, CBinFile::current);
  }
  // Makes the first call of NextPart visit the first part.
  NextPartOffset = FirstPart;
  return 1;
}

int DBFILE::DBF_WriteHeader() {
  if (!File) {
    TraceMsg("DBF_WriteHeader(fh < 0)");
    return 0;
  }
  File->Seek(0, CBinFile::begin);
  bool ok = File->WriteI16(VersionWord);
  ok &= File->WriteI32(PartCount);
  ok &= File->WriteI32(FirstPart);
  ok &= File->WriteI32(LastPart);
  ok &= File->WriteU32(FreeBlock);
  // An editor without a title leaves the present one, such as "Untitled", in place.
  if (Editor && Editor->GetRecordTitle() && Editor->GetRecordTitle()[0])
    CopyTitle(Title, Editor->GetRecordTitle());
  ok &= File->Write(Title, sizeof Title) == sizeof Title;
  float width = 0, height = 0, gridX = 0, gridY = 0;
  if (Editor) Editor->GetLayoutSizeAndGrid(width, height, gridX, gridY);
  ok &= File->WriteF32(width);
  ok &= File->WriteF32(height);
  ok &= File->WriteF32(gridX);
  ok &= File->WriteF32(gridY);
  return ok ? 1 : 0;
}

int DBFILE::Close() {
  if (!File) return 0;
  int header = DBF_WriteHeader();
  // The file is closed even when the header could not be written; the result reports either
  // failure.
  int closed = CBinFile::Close(File);
  return header && closed ? 1 : 0;
}

int DBFILE::CloseNoWrite() { return CBinFile::Close(File); }

float DBFILE::GetVersion(int fromFile, int allow65) { return 4.0f; }

void DBFILE::SeekPart(LONG offset) {
  if (!File) return;
  if (!PartFits(offset)) {
    File->Fail("the part chain is damaged: a part at offset " + std::to_string(offset) +
               " lies outside the file");
  }
  // State changes only once the offset has passed the test. The position then stands behind the
  // link, at the start of the part's record.
  CurPart = offset;
  File->Seek(static_cast<std::int64_t>(DataStart) + offset, CBinFile::begin);
  NextPartOffset = File->ReadI32();
}

// With a single part at 78, the first call returns 78 and reads its link 0; the second finds no
// link, moves nothing and returns 78 again.
LONG DBFILE::NextPart() {
  // A link of 0 ends the chain even where the header size is 0.
  if (File && NextPartOffset >= HeaderSize && NextPartOffset != 0) {
    // Parts are appended behind each other, so every link points forward;
    // one that does not, or that leaves the file, comes from a damaged file
    // and following it could walk in a circle.
    if (NextPartOffset <= CurPart || !PartFits(NextPartOffset)) {
      File->Fail("the part chain is damaged: the part at offset " + std::to_string(CurPart) +
                 " links to offset " + std::to_string(NextPartOffset));
    }
    File->Seek(static_cast<std::int64_t>(DataStart) + NextPartOffset, CBinFile::begin);
    CurPart = NextPartOffset;
    NextPartOffset = File->ReadI32();
  }
  return CurPart;
}

// The position counts from the start of the file, whereas the value is a part offset relative to
// DataStart. The file position is left right behind the 4 bytes written, which Append depends on.
void DBFILE::SetPtr(LONG position, LONG value) {
  if (!File) return;
  File->Seek(position, CBinFile::begin);
  File->WriteI32(value);
  LogHistoryText(FormatTemp("DBFile::SetPtr(%u, %u)", static_cast<unsigned>(position),
                            static_cast<unsigned>(value)));
  if (position == value) {
    AppMessageBox("Internal Error! Circular object linking when writing file.", GetProductCaption(),
                  MB_OK | MB_ICONWARNING);
  }
}

int DBFILE::Append(CBaseGraphic* graphic) {
  if (!File) {
    TraceMsg("AppendPart(fh < 0)");
    return 0;
  }
  // The free block is reserved and never written; a file that has one cannot
  // take parts, and the graphic was not saved.
  if (FreeBlock != 0) {
    TraceMsg("FreeBlock != 0");
    return 0;
  }
  std::int64_t end = File->Seek(0, CBinFile::end);
  LogHistoryText(FormatTemp("DBFILE::Append('%s', Last %u, CurPart %u)",
                            CBaseGraphic::GetNameSafe(graphic), static_cast<unsigned>(LastPart),
                            static_cast<unsigned>(CurPart)));
  std::int64_t offset = end - DataStart;
  // Leaves room for the link within a LONG, so the highest offset allowed is 2147483643.
  if (end < 0 || offset > std::numeric_limits<LONG>::max() - 4)
    File->Fail("the file is too large for the 32-bit part offsets of its format");
  // Kept for the rollback below. PartCount needs no copy, as it is raised only after the writer
  // has returned.
  const LONG formerFirst = FirstPart;
  const LONG formerLast = LastPart;
  const LONG formerCurrent = CurPart;
  CurPart = static_cast<LONG>(offset);
  if (LastPart) SetPtr(DataStart + LastPart, CurPart);
  if (!FirstPart) FirstPart = CurPart;
  LastPart = CurPart;
  // Must be the last write before the graphic's own: it ends the chain here and leaves the
  // position where the record begins.
  SetPtr(DataStart + CurPart, 0);

  int version = static_cast<int>(GetVersion(0, 0));
  // Versions 7, 6 and 5 give the codes 5, 4 and 3. The 4.0 of a plain record file gives 0, the
  // basic Save.
  UINT code = version == 7 ? 5 : version == 6 ? 4 : version == 5 ? 3 : 0;
  int result = 0;
  try {
    result = graphic ? SaveThroughHandler(graphic, code, this) : 0;
  } catch (...) {
    // A writer that throws leaves no part behind: the chain ends at the
    // last part as before (its bytes stay unlinked after it), so that the
    // next part or the closing header never counts a part without its record.
    if (formerLast) SetPtr(DataStart + formerLast, 0);
    FirstPart = formerFirst;
    LastPart = formerLast;
    CurPart = formerCurrent;
    LogHistoryText("DBFILE::Append(): the writer failed; the part was taken out of the chain");
    throw;
  }
  LogHistoryText(FormatTemp("DBFILE::Append(): Save(v %d) = %d", version, result));
  // Counted even when the writer returned 0 or the graphic was null, because the part is already
  // linked and the count must agree with the chain.
  ++PartCount;
  return result != 0 ? 1 : 0;
}

int DBFILE::AltSaveLayoutData(const std::string& fileName, const std::string& thumbnailPath,
                              std::string& errorText) {
  return 0;
}

bool DBFILE::SupportsTemplateText() { return false; }

// Reads the chain fields afresh, so the values in memory are replaced by those in the file.
// VersionWord stays as it is and serves as the upper limit.
bool DBFILE::CheckIntegrity() {
  if (!File) return false;
  const std::int64_t length = File->GetLength();
  File->Seek(DataStart, CBinFile::begin);
  // 14 bytes hold the fields read below: the version word (2) and three 32-bit values (12).
  if (File->Remaining() < 14) {
    File->Seek(DataStart, CBinFile::begin);
    return false;
  }
  SHORT word = File->ReadI16();
  bool versionValid = word >= 1 && word <= VersionWord;
  PartCount = File->ReadI32();
  FirstPart = File->ReadI32();
  LastPart = File->ReadI32();
  const std::int64_t room = length - DataStart;
  // A coarse test of the two ends; NextPart applies the exact one, with room for the link, to each
  // part it visits.
  bool offsetsValid = FirstPart >= 0 && LastPart >= 0 && FirstPart <= room && LastPart <= room;

  // The walk stops where the chain ends; a damaged link fails the test.
  bool chainValid = true;
  CurPart = 0;
  NextPartOffset = FirstPart;
  try {
    for (LONG i = 0; i < PartCount; ++i) {
      LONG before = CurPart;
      // An unchanged offset means the chain has ended, so a chain shorter than PartCount still
      // passes.
      if (NextPart() == before) break;
    }
  } catch (const CFileFormatError&) {
    chainValid = false;
  }
  File->Seek(DataStart, CBinFile::begin);
  return versionValid && offsetsValid && chainValid;
}

bool DBFILE::IsOpen() const { return File != nullptr; }

CBinFile& DBFILE::GetOpenFile() const {
  if (!File) throw CFileFormatError(Path + ": the file is not open");
  return *File;
}

const char* ReadRecordFileTitle(const std::string& path) {
  static char title[CRecordFileEditor::kTitleSize];
  std::memset(title, 0, sizeof title);
  DBFILE file(path, DBFILE::readExisting, nullptr);
  if (!file.IsOpen()) return title;
  // 58 bytes reach to the end of the title: 18 for the version word and four 32-bit fields, then
  // 40 for the title itself.
  unsigned char header[kTitleOffset + kTitleBytes];
  if (file.GetFile()->Read(header, sizeof header) == sizeof header)
    std::memcpy(title, header + kTitleOffset, kTitleBytes);
  // Close would try to write a header into a file that was opened just for reading its title.
  file.CloseNoWrite();
  return title;
}
