// The whole-font preload into the character records, and the outlines that
// letters get from the records.
#include <chrono>
#include <cstring>
#include <vector>

#include "core/files/BinFile.h"
#include "core/files/FileFormatError.h"
#include "core/logs/Trace.h"
#include "geometry/forms/FontRun.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/files/ByteOrder.h"
#include "services/settings/GlobalSettings.h"
#include "text/NewLetter.h"
#include "text/fonts/KestrovaFont.h"

namespace {

// Handle records (the whole flag word VT_NEWPART) mark places in a
// character's outline and draw nothing: a copy for a letter drops them and
// clears the bit on every other element.
void AppendWithoutHandles(VECLIST& source, VECLIST& target, VEC** first) {
  for (VEC* v = source.GetFirst(); v; v = source.GetNext(v)) {
    if (v->flags == VT_NEWPART) continue;
    VEC copy = *v;
    copy.flags &= ~VT_NEWPART;
    VEC* added = target.AddVec(copy);
    // The first copy added is handed back as a pointer into the target, so that a caller can flag
    // that element afterwards. It stays null when the source is empty or holds handle records
    // alone.
    if (first && !*first) *first = added;
  }
}

VECARRAY ArrayWithoutHandles(VECLIST& source) {
  VECARRAY array;
  for (VEC* v = source.GetFirst(); v; v = source.GetNext(v)) {
    if (v->flags == VT_NEWPART) continue;
    VEC copy = *v;
    copy.flags &= ~VT_NEWPART;
    array.Add(copy);
  }
  return array;
}

// The letter's vectors emptied, made when it has none.
VECLIST& EmptyVectorsOf(CGraphic& letter) {
  if (!letter.Vecs) letter.Vecs = new VECLIST("VEC");
  letter.Vecs->RemoveAll();
  return *letter.Vecs;
}

bool SharedGlyphs() { return Globals.SharedPTGlyphs != 0; }

// The most bytes one element of a run takes: a variable run's Bezier, its
// flag byte and six floats. A run of n elements with n times this many
// bytes left cannot be cut short.
constexpr std::size_t kLongestRunRecord = 25;
static_assert(kFixedFontRecordSize <= kLongestRunRecord);

using Clock = std::chrono::steady_clock;

int MillisecondsSince(Clock::time_point start) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

}  // namespace

// Besides A to Z these are the four capitals in the 0x80 to 0x9F block and the accented range 0xC0
// to 0xDE. 0xD7 is left out because it is the multiplication sign. LoadMasterSpacingTable averages
// the widths of these codes.
bool IsUpperCaseCode(int code) {
  if (code >= 'A' && code <= 'Z') return true;
  if (code == 0x8A || code == 0x8C || code == 0x8E || code == 0x9F) return true;
  return code >= 0xC0 && code <= 0xDE && code != 0xD7;
}

// Both caches are made together from one handle-free copy, so a caller may test either to know
// whether both exist. The path has to be built before the points are moved into the record.
void CKestrovaFont::BuildCaches(FONTCHARREC& record) {
  if (!record.Outline) return;
  auto points = std::make_shared<VECARRAY>(ArrayWithoutHandles(*record.Outline));
  record.PathCache = std::make_shared<GLYPHPATH>(BuildGlyphPath(*points));
  record.PointCache = std::move(points);
}

int CKestrovaFont::LoadMasterSpacingTable(bool preloaded) {
  const Clock::time_point start = Clock::now();
  TraceMsg("[@Fonts] >> CKestrovaFont::LoadMasterSpacingTable");
  if (!File) return 0;
  // The records go first because their OutlineAt values are offsets into HeldBytes, which is
  // released next.
  for (FONTCHARREC& record : Records) record.Clear();

  // One read of the whole file; every part is parsed from memory.
  HeldBytes.reset();
  const std::int64_t length = File->GetLength();
  auto bytes = std::make_shared<std::vector<BYTE>>(static_cast<std::size_t>(length > 0 ? length : 0));
  std::vector<BYTE>& buffer = *bytes;
  File->Seek(0, CBinFile::begin);
  // The buffer shrinks to what was really read, so every bound below is measured against real
  // bytes even after a short read.
  buffer.resize(File->Read(buffer.data(), buffer.size()));
  const std::size_t size = buffer.size();
  bool held = false;

  const int version = VersionWord;
  // Every part is parsed with this one table size; a wrong size would shift the start of each
  // outline run.
  const int tableBytes = FontTableBytes(PartCount);
  VECLIST::SetFontRunVersion(version);
  double capitalWidths = 0;
  int capitals = 0;
  int longestIndex = -1;
  int longestMs = -1;

  LONG offset = FirstPart;
  for (LONG index = 0; index < PartCount && offset != 0; ++index) {
    const Clock::time_point partStart = Clock::now();
    // With a positive header size the first test also stops negative offsets before the cast could
    // turn them into huge values. The four bytes are the link: in a file of 2000 bytes, 1996 is
    // the last offset that passes.
    if (offset < HeaderSize || static_cast<std::size_t>(offset) + 4 > size) {
      TraceMsg(
          "[@Fonts] LoadMasterSpacingTable: part %d at offset %d lies outside '%s'; %d "
          "parts read",
          static_cast<int>(index), static_cast<int>(offset), FontPath.c_str(),
          static_cast<int>(index));
      break;
    }
    const LONG next = static_cast<LONG>(GetLE32(&buffer[static_cast<std::size_t>(offset)]));
    const std::size_t fields = static_cast<std::size_t>(offset) + 4;
    FONTPART part;
    if (!ParseFontPart(&buffer[fields], size - fields, version, tableBytes, part)) {
      TraceMsg("[@Fonts] LoadMasterSpacingTable: part %d at offset %d of '%s' is cut short",
               static_cast<int>(index), static_cast<int>(offset), FontPath.c_str());
      break;
    }
    // A part without elements leaves its record untouched and the chain goes on, while a negative
    // or too large count ends the preload.
    if (part.Count != 0) {
      if (part.Count < 0 || part.Count > kMaxElements) {
        TraceMsg("[@Fonts] LoadMasterSpacingTable: part %d of '%s' gives %d elements",
                 static_cast<int>(index), FontPath.c_str(), static_cast<int>(part.Count));
        break;
      }
      FONTCHARREC& record = *RecordOf(FoldRecordCode(part.Code));
      record.Code = part.Code;
      record.Code2 = part.Code2;
      record.Width = part.Width;
      record.Height = part.Height;
      record.Bounds = part.Bounds;
      record.Count = part.Count;
      std::memcpy(record.Table, part.Table, sizeof record.Table);
      // The outline run starts directly behind the parsed fields, whose length in the file is
      // part.Size.
      const std::size_t runAt = fields + part.Size;
      // A run of 40 elements is put off only when at least 40 x 25 = 1000 bytes follow it. A
      // shorter remainder may still hold a valid run, as near the end of the file, so that one is
      // parsed at once in the branch below. A record that already has an outline, parsed or put
      // off, keeps it.
      if (!record.Outline && !record.OutlineAt &&
          static_cast<std::uint64_t>(part.Count) * kLongestRunRecord <= size - runAt) {
        // A run that cannot be cut short is parsed when first asked for:
        // a font opened for a few letters parses no more.
        record.OutlineAt = runAt;
        record.OutlineCount = part.Count;
        // The run version is a static setting of VECLIST that may have changed by the time the
        // outline is parsed, so the record remembers its own.
        record.OutlineVersion = version;
        held = true;
      } else if (!record.Outline && !record.OutlineAt) {
        const BYTE* position = &buffer[runAt];
        auto outline = std::make_unique<VECLIST>("VEC");
        try {
          outline->ReadFontRunFromMemory(&position, size - fields - part.Size, part.Count);
        } catch (const CFileFormatError& error) {
          TraceMsg("[@Fonts] LoadMasterSpacingTable: part %d of '%s': %s", static_cast<int>(index),
                   FontPath.c_str(), error.what());
          // The metrics were already stored, so clearing keeps a record from having them without
          // an outline. The break then leaves the part loop.
          record.Clear();
          break;
        }
        // The shared point and path caches are built when a letter first
        // asks for them (CopyOutlineToRecord): a font opened for a few
        // letters does not flatten every character.
        record.Outline = std::move(outline);
      }
      // The part's own code decides here, not the folded one, and parts without elements do not
      // count. Capitals 6 and 8 wide give an average of 7.0; a font without any gets 6.0.
      if (IsUpperCaseCode(part.Code)) {
        capitalWidths += part.Bounds.right - part.Bounds.left;
        ++capitals;
      }
    }
    const int partMs = MillisecondsSince(partStart);
    if (partMs > longestMs) longestMs = partMs, longestIndex = static_cast<int>(index);
    // Parts are appended behind each other: a link that does not point
    // forward comes from a damaged file and could walk in a circle.
    if (next != 0 && next <= offset) {
      TraceMsg("[@Fonts] LoadMasterSpacingTable: part %d of '%s' links back to offset %d",
               static_cast<int>(index), FontPath.c_str(), static_cast<int>(next));
      break;
    }
    offset = next;
  }

  // The bytes are kept only when some record still points into them; otherwise they are freed on
  // return.
  if (held) HeldBytes = std::move(bytes);
  AvgCapWidth = capitals ? static_cast<float>(capitalWidths / capitals) : 6.0f;
  Preloaded = preloaded;
  TraceMsg(
      "[@Fonts] << CKestrovaFont::LoadMasterSpacingTable: longest = %i at %d ms (total %d "
      "ms)",
      longestIndex, longestMs < 0 ? 0 : longestMs, MillisecondsSince(start));
  return 1;
}

bool CKestrovaFont::ReadHeldOutline(FONTCHARREC& record) {
  if (record.Outline) return true;
  if (!record.OutlineAt || !HeldBytes || record.OutlineAt > HeldBytes->size()) return false;
  const std::size_t at = record.OutlineAt;
  // Cleared before parsing, so a run that fails is not tried again from memory; EnsureOutline can
  // then still turn to the file.
  record.OutlineAt = 0;
  const BYTE* position = HeldBytes->data() + at;
  // The static run version is put back on both ways out, so parsing one outline late does not
  // disturb another read that relies on it.
  const int before = VECLIST::GetFontRunVersion();
  VECLIST::SetFontRunVersion(record.OutlineVersion);
  auto outline = std::make_unique<VECLIST>("VEC");
  try {
    outline->ReadFontRunFromMemory(&position, HeldBytes->size() - at, record.OutlineCount);
  } catch (const CFileFormatError& error) {
    VECLIST::SetFontRunVersion(before);
    TraceMsg("[@Fonts] the outline of %d in '%s': %s", static_cast<int>(record.Code),
             FontPath.c_str(), error.what());
    return false;
  }
  VECLIST::SetFontRunVersion(before);
  record.Outline = std::move(outline);
  return true;
}

// The file must stand just behind the part's fields. When the outline is already in memory the
// file position does not move past the run. A read that throws leaves the record without an
// outline, since it is assigned last.
void CKestrovaFont::ReadOutlineHere(FONTCHARREC& record, LONG count) {
  if (ReadHeldOutline(record)) return;
  VECLIST::SetFontRunVersion(VersionWord);
  auto outline = std::make_unique<VECLIST>("VEC");
  outline->ReadFontRun(GetOpenFile(), count);
  record.Outline = std::move(outline);
}

// Memory is tried first, then the file. The folded code picks both the record and the part: in a
// font without "a", the outline of "A" is loaded and serves both.
bool CKestrovaFont::EnsureOutline(int code) {
  const int folded = FoldRecordCode(code);
  FONTCHARREC* record = RecordOf(folded);
  if (!record) return false;
  if (ReadHeldOutline(*record)) return true;
  const LONG part = folded >= 0 && folded < kTableEntries ? PartTable[folded] : 0;
  if (!part || !File) return false;
  try {
    // The order matters: the seek, then the fields, whose reading leaves the file at the run that
    // ReadOutlineHere expects.
    SeekPart(part);
    FONTPART fields;
    ReadPartFields(fields);
    if (fields.Count <= 0 || fields.Count > kMaxElements) return false;
    ReadOutlineHere(*record, fields.Count);
    return true;
  } catch (const CFileFormatError& error) {
    TraceMsg("[@Fonts] %s", error.what());
    return false;
  }
}

int CKestrovaFont::LoadGraphicOutline(CGraphic& letter, bool fromFile) {
  try {
    if (fromFile) {
      const LONG count = ReadCharPart(letter);
      if (count <= 0 || count > kMaxElements) return 0;
      // The code is taken from the letter only after its part was read. The cast to BYTE keeps
      // codes above 127 from becoming negative where char is signed: 0xC4 would be -60 and have no
      // record.
      ReadOutlineHere(*RecordOf(FoldRecordCode(static_cast<BYTE>(letter.Name[0]))), count);
    } else if (!EnsureOutline(static_cast<BYTE>(letter.Name[0]))) {
      return 0;
    }
  } catch (const CFileFormatError& error) {
    TraceMsg("[@Fonts] %s", error.what());
    return 0;
  }
  FONTCHARREC* record = RecordOf(FoldRecordCode(static_cast<BYTE>(letter.Name[0])));
  VECLIST& vectors = EmptyVectorsOf(letter);
  AppendWithoutHandles(*record->Outline, vectors, nullptr);
  // This can be less than the count given in the part, because handle records were dropped.
  letter.LetterVecCount = vectors.GetCount();
  return letter.LetterVecCount;
}

// Works from memory alone and never reads the file, which is why BuildCharOutline calls
// EnsureOutline first. The letter's old points are gone even when 0 is answered.
int CKestrovaFont::CopyOutlineToRecord(CNewLetter& letter, int code) {
  letter.ClearPoints();
  FONTCHARREC* record = RecordOf(FoldRecordCode(code));
  if (!record || !ReadHeldOutline(*record)) return 0;
  if (SharedGlyphs()) {
    // Built at the first request and then shared by later letters of this character; without
    // sharing, each letter gets its own copy of the points.
    if (!record->PointCache) BuildCaches(*record);
    letter.SharedPoints = record->PointCache;
    letter.SharedPath = record->PathCache;
  } else {
    letter.Points = ArrayWithoutHandles(*record->Outline);
  }
  return letter.GetPointCount();
}

int CKestrovaFont::BuildCharOutline(CNewLetter& letter, int code) {
  if (!EnsureOutline(code)) return 0;
  return CopyOutlineToRecord(letter, code);
}

int CKestrovaFont::BuildCharGraphic(CGraphic* text, int code, int record, CGraphic& letter) {
  // The record argument is only checked for the range 1 to 99999; the outline is found through the
  // code.
  if (!text || record < 1 || record > kMaxElements) return 0;
  if (!EnsureOutline(code)) return 0;
  FONTCHARREC* held = RecordOf(FoldRecordCode(code));
  if (!text->Vecs) text->Vecs = new VECLIST("VEC");
  const int before = text->Vecs->GetCount();
  VEC* first = nullptr;
  AppendWithoutHandles(*held->Outline, *text->Vecs, &first);
  // The first element of each letter of a text line marks the letter.
  if (first && (text->Type & EO_TEXTLINE)) first->flags |= VT_NEWPART;
  return text->Vecs->GetCount() - before;
}

// May parse a held outline but does not go to the file, so a character whose outline would first
// have to be read from there answers false.
bool CKestrovaFont::HasCharOutline(int code) {
  FONTCHARREC* record = RecordOf(FoldRecordCode(code));
  return record && ReadHeldOutline(*record);
}

void CKestrovaFont::ApplyCharMetrics(CGraphic& letter, int code) {
  // Only letter case is folded here, unlike in the outline lookups: 0x92 takes the metrics of its
  // own record, not those of "'".
  const FONTCHARREC* record = RecordOf(FoldCase(code));
  if (record) ApplyCharRecord(letter, *record);
}

