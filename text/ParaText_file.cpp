// The paragraph text's record in binary layouts of versions 6 and 7.
#include <algorithm>
#include <cstdint>
#include <string>
#include <limits>

#include "core/files/BinFile.h"
#include "graphics/records/ArchiveElement.h"
#include "graphics/records/RecordArchive.h"
#include "platform/files/Archive.h"
#include "text/ParaText.h"

namespace {

// Carries a paragraph text through two separate storage forms: Write and Read handle the record
// with a 16-bit version, while Serialize handles the archive form in both directions. In both
// forms the letter count precedes the letters, and a loader checks it against the bytes left
// before reserving memory. Nothing in the data names a field, so reading must follow the order of
// writing, with later fields read under a version test. Both loaders end by clearing the
// selection.
constexpr WORD kVersion = 8;
constexpr BYTE kArchiveVersion = 3;
// The fewest bytes a letter's archive form takes: one without elements.
constexpr std::size_t kSmallestArchiveLetter = 1 + 3 + 11 * 8 + 8 + 8 + 128 + 1 + 224 + 16 +
                                                12 * 4 + 16 + 4 + 2 * 57 + 16 + 4 + 12;
// The fewest bytes a letter record takes: a version-1 record.
constexpr std::uint64_t kSmallestLetter = 2 + 3 + 6 * 8 + 4 + 9 * 4 + 2 * 4 + 4 + 128;

}  // namespace

// True means failure here, the opposite of Read. An error does not stop the writing, it just turns
// the final result to true.
bool CParaText::Write(CBinFile& out) const {
  // The length field has 16 bits: a longer text cannot be stored whole.
  const bool fits = Text.size() <= std::numeric_limits<WORD>::max();
  // A text of 70000 characters gets length 0 and a failed result; the rest of the record still
  // follows.
  const WORD length = fits ? static_cast<WORD>(Text.size()) : 0;
  bool ok = fits;
  ok &= out.WriteU16(kVersion);
  ok &= out.WriteU16(length);
  if (length > 0) ok &= out.Write(Text.data(), length) == length;
  ok &= out.WriteU32(static_cast<DWORD>(Letters.size()));
  for (const CNewLetter& letter : Letters) ok &= !letter.WriteRecord(out);
  ok &= out.WriteF32(TextHeight);
  ok &= out.WriteF32(LineSpacing);
  ok &= out.WriteU32(Flags);
  ok &= out.WriteU32(Reserved);
  ok &= out.WriteF32(BeforeSpacing);
  ok &= out.WriteF32(AfterSpacing);
  ok &= out.WriteF32(WrapWidth);
  ok &= out.WriteF32(WrapHeight);
  ok &= out.WriteU32(TextMapID.Id1);
  ok &= out.WriteU32(TextMapID.Id2);
  ok &= !Frame.Write(out);
  ok &= !TextMap.Write(out);
  return !ok;
}

bool CParaText::Read(CBinFile& in) {
  const WORD version = in.ReadU16();
  if (version < 1 || version > kVersion) return false;
  const WORD length = in.ReadU16();
  Text.assign(length, ' ');
  if (length > 0) in.ReadExact(Text.data(), length);
  const DWORD count = in.ReadU32();
  // The product is taken in 64 bits, so a huge count cannot wrap: 1000 letters need at least
  // 233000 bytes.
  if (count * kSmallestLetter > static_cast<std::uint64_t>(in.Remaining())) return false;
  Letters.clear();
  Letters.reserve(count);
  for (DWORD i = 0; i < count; ++i)
    if (!AddLetter()->ReadRecord(in)) return false;
  TextHeight = in.ReadF32();
  LineSpacing = in.ReadF32();
  Flags = in.ReadU32();
  // Read at this place because Write puts it right after the flags, ahead of fields that older
  // versions already have.
  if (version >= 8) Reserved = in.ReadU32();
  Flags &= ~(PT_DIRTY | PT_SEP_LETTER_DRAW);
  if (version >= 2) {
    BeforeSpacing = in.ReadF32();
    AfterSpacing = in.ReadF32();
  }
  if (version >= 3) WrapWidth = in.ReadF32();
  if (version >= 5) WrapHeight = in.ReadF32();
  if (version >= 6) {
    TextMapID.Id1 = in.ReadU32();
    TextMapID.Id2 = in.ReadU32();
  }
  // A field missing from an old record keeps its current value: version 4 has a frame but neither
  // wrap height nor map ID.
  if (version >= 4) Frame.Read(in);
  if (version >= 7) TextMap.Read(in);
  SelFirst = -1;
  SelEnd = -1;
  EndPosition = FPOINT(kParaNotSet, kParaNotSet);
  return true;
}

void CParaText::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kArchiveVersion << Text << static_cast<DWORD>(Letters.size());
    for (CNewLetter& letter : Letters) letter.Serialize(ar);
    ar << TextHeight << LineSpacing << BeforeSpacing << AfterSpacing << WrapWidth << WrapHeight;
    ar << Margins.left << Margins.top << Margins.right << Margins.bottom << Flags << Reserved;
    SerializeParaFrame(ar, Frame);
    // The clamped count is both written and used for the loop, so the loader finds as many
    // elements as announced.
    const LONG count = std::clamp<LONG>(TextMap.Count, 0, TEXTMAP::kElements);
    ar << TextMap.Options << count;
    for (LONG i = 0; i < count; ++i) WriteArchiveElement(ar, TextMap.Elements[i]);
    return;
  }
  BYTE version = 0;
  DWORD count = 0;
  ar >> version >> Text >> count;
  // A letter takes at least 691 bytes, so 10000 bytes left admit 14 letters and a count of 15
  // throws.
  if (count > ar.BytesLeft() / kSmallestArchiveLetter)
    throw CArchiveException(CArchiveException::endOfFile,
                            "a paragraph text announces " + std::to_string(count) +
                                " letters, more than the archive holds");
  Letters.clear();
  Letters.reserve(count);
  for (DWORD i = 0; i < count; ++i) AddLetter()->Serialize(ar);
  ar >> TextHeight >> LineSpacing >> BeforeSpacing >> AfterSpacing >> WrapWidth >> WrapHeight;
  ar >> Margins.left >> Margins.top >> Margins.right >> Margins.bottom >> Flags;
  // Archive version 1 ends after the frame, version 2 has the text map too, and version 3 also has
  // this field.
  if (version > 2) ar >> Reserved;
  SerializeParaFrame(ar, Frame);
  // Reset first, so an archive without a map leaves a default one instead of the map held before.
  TextMap = TEXTMAP();
  if (version > 1) {
    LONG elements = 0;
    ar >> TextMap.Options >> elements;
    if (elements < 0 || elements > TEXTMAP::kElements)
      throw CArchiveException(CArchiveException::endOfFile,
                              "a text map of " + std::to_string(elements) + " elements");
    TextMap.Count = elements;
    for (LONG i = 0; i < elements; ++i) TextMap.Elements[i] = ReadArchiveElement(ar);
  }
  SelFirst = -1;
  SelEnd = -1;
}
