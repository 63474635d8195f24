// The text note's record in binary layouts of versions 6 and 7.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/files/BinFile.h"
#include "core/logs/Trace.h"
#include "platform/files/Archive.h"
#include "services/settings/GlobalSettings.h"
#include "text/TextNote.h"

namespace {

// The layout numbers rise as fields are added, so the code tests them with >= and a newer record
// passes the older tests too. The lowest one also marks the border in Read: a first value below it
// is no version at all.
constexpr DWORD kVersionPlain = 20000;
constexpr DWORD kVersionFullFieldColor = 20002;
constexpr DWORD kVersionFontName = 20003;
constexpr DWORD kVersionSizePercent = 20004;
constexpr std::size_t kFontNameField = 128;
// The bytes of a colour record before its palette name: the name.
constexpr std::size_t kColorNameBytes = 28;

// Picks the newest layout that a file version can hold. For example, 6.9 gives 20002, a record
// with the full field colour but neither font name nor size percent. The layout 20003 is not
// written here, yet both readers accept it.
DWORD RecordVersion(float fileVersion) {
  if (fileVersion >= 7.0f) return kVersionSizePercent;
  if (fileVersion >= 6.5f) return kVersionFullFieldColor;
  return kVersionPlain;
}

// Writes five 32-bit values, eight single bytes and the face name, in the order
// ReadTextNoteFontAfterHeight takes them back. A change of order here needs the same change there.
bool WriteFont(CBinFile& out, const LOGFONT& f) {
  bool ok = out.WriteI32(f.lfHeight);
  ok &= out.WriteI32(f.lfWidth);
  ok &= out.WriteI32(f.lfEscapement);
  ok &= out.WriteI32(f.lfOrientation);
  ok &= out.WriteI32(f.lfWeight);
  for (BYTE b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                 f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily})
    ok &= out.WriteU8(b);
  ok &= out.WriteTextField(f.lfFaceName, sizeof f.lfFaceName, LF_FACESIZE);
  return ok;
}

// The archive counterpart of WriteFont; LoadFont must read the same order and widths.
void StoreFont(CArchive& ar, const LOGFONT& f) {
  ar << static_cast<LONG>(f.lfHeight) << static_cast<LONG>(f.lfWidth)
     << static_cast<LONG>(f.lfEscapement) << static_cast<LONG>(f.lfOrientation)
     << static_cast<LONG>(f.lfWeight);
  for (BYTE b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                 f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily})
    ar << b;
  // The face goes through a zeroed buffer, so at most 31 characters are stored, a NUL follows them
  // and the bytes after it are zeros instead of leftovers.
  char face[LF_FACESIZE] = {};
  std::memcpy(face, f.lfFaceName, strnlen(f.lfFaceName, LF_FACESIZE - 1));
  ar.Write(face, sizeof face);
}

void LoadFont(CArchive& ar, LOGFONT& f) {
  LONG values[5] = {};
  for (LONG& v : values) ar >> v;
  f.lfHeight = values[0];
  f.lfWidth = values[1];
  f.lfEscapement = values[2];
  f.lfOrientation = values[3];
  f.lfWeight = values[4];
  for (BYTE* b : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet, &f.lfOutPrecision,
                  &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily})
    ar >> *b;
  ar.Read(f.lfFaceName, LF_FACESIZE);
  // The archive may deliver 32 bytes without a NUL, and the name is later used as a C string.
  f.lfFaceName[LF_FACESIZE - 1] = '\0';
}

}  // namespace

// Storing uses the newest layout whatever the file version, while loading also takes older ones by
// testing the version before each later field. The text size is not a member, so it travels
// through the caller's reference in both directions.
void CTextNote::Serialize(CArchive& ar, float& size) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(kVersionSizePercent) << std::string(Text.c_str());
    StoreFont(ar, Font);
    char name[kFontNameField] = {};
    std::memcpy(name, FontName.data(), std::min(FontName.size(), kFontNameField - 1));
    ar.Write(name, sizeof name);
    ar << size << Percent << BorderPixWidth << Flags;
    BackgroundColor.WriteArchive(ar);
    Color.WriteArchive(ar);
    FieldColor.WriteArchive(ar);
    ar << Extra;
    return;
  }
  DWORD version = 0;
  ar >> version >> Text;
  LoadFont(ar, Font);
  // Emptied first so that a record older than the font name field ends up with the face name
  // below, not with the name the note had before.
  FontName.clear();
  if (version >= kVersionFontName) {
    char name[kFontNameField];
    ar.Read(name, sizeof name);
    name[kFontNameField - 1] = '\0';
    FontName = name;
  }
  ar >> size;
  // Older records hold no percent. The global default is in whole percent and Percent is a
  // fraction, so 5 becomes 0.05; with a default of 0 the note keeps the Percent it had.
  if (version >= kVersionSizePercent)
    ar >> Percent;
  else if (Globals.PTNSizePctDefault != 0)
    Percent = Globals.PTNSizePctDefault / 100.0f;
  ar >> BorderPixWidth >> Flags;
  BackgroundColor.ReadArchive(ar);
  Color.ReadArchive(ar);
  // An archive below 20002 carries no field colour, and the current one stays. Read differs here:
  // its older versioned records hold a part of that colour.
  if (version >= kVersionFullFieldColor) FieldColor.ReadArchive(ar);
  ar >> Extra;
  if (FontName.empty()) FontName = Font.lfFaceName;
  if (size <= 0) size = 1;
}

// Takes the height as an argument because in a record without a version Read has already consumed
// it as the first value.
void ReadTextNoteFontAfterHeight(CBinFile& in, LOGFONT& f, LONG height) {
  f.lfHeight = height;
  f.lfWidth = in.ReadI32();
  f.lfEscapement = in.ReadI32();
  f.lfOrientation = in.ReadI32();
  f.lfWeight = in.ReadI32();
  for (BYTE* b : {&f.lfItalic, &f.lfUnderline, &f.lfStrikeOut, &f.lfCharSet, &f.lfOutPrecision,
                  &f.lfClipPrecision, &f.lfQuality, &f.lfPitchAndFamily})
    *b = in.ReadU8();
  in.ReadTextField(f.lfFaceName, LF_FACESIZE);
}

// Returns 0 on success and 1 when a write failed. The field order and the version tests must stay
// in step with Read.
int CTextNote::Write(CBinFile& out, float fileVersion, float size) const {
  const DWORD version = RecordVersion(fileVersion);
  bool ok = out.WriteU32(version);
  const std::string text = Text.c_str();  // up to the first NUL
  // The length counts the closing NUL, so an empty text is stored with length 1, and Read can
  // treat 0 as an error.
  ok &= out.WriteU32(static_cast<DWORD>(text.size() + 1));
  ok &= out.WriteTextField(text.c_str(), text.size(), text.size() + 1);
  ok &= WriteFont(out, Font);
  if (version >= kVersionFontName)
    ok &= out.WriteTextField(FontName.c_str(), FontName.size(), kFontNameField);
  ok &= out.WriteF32(size);
  if (version >= kVersionSizePercent) ok &= out.WriteF32(Percent);
  ok &= out.WriteF32(BorderPixWidth);
  ok &= out.WriteU32(Flags);
  ok &= BackgroundColor.WriteFile(out);
  ok &= Color.WriteFile(out);
  if (version >= kVersionFullFieldColor) {
    ok &= FieldColor.WriteFile(out);
  } else {
    // The older record holds the field-name colour from its palette name on.
    std::vector<BYTE> whole;
    FieldColor.Write(whole);
    // Leaves out the first 28 bytes; Read puts the rest back at that same offset of a zeroed
    // record.
    const std::size_t tail = whole.size() - kColorNameBytes;
    ok &= out.Write(whole.data() + kColorNameBytes, tail) == tail;
  }
  ok &= out.WriteF32(Extra);
  // A failed write does not stop the ones after it; ok gathers the results with &= and is judged
  // once here.
  if (ok) return 0;
  TraceMsg("CTextNote::Write() returning 1, disk full indicator");
  return 1;
}

void CTextNote::Read(CBinFile& in, float& size) {
  // The first value is either the version or, in the oldest layout, the font height. So 20002
  // starts a versioned record, while 40 is a height and sets version to 0, which fails each later
  // version test.
  const DWORD first = in.ReadU32();
  const bool versioned = first >= kVersionPlain;
  const DWORD version = versioned ? first : 0;
  Text.clear();
  if (versioned) {
    const DWORD length = in.ReadU32();
    // Checked ahead of the allocation, since a damaged length could otherwise ask for up to 4 GB.
    if (length == 0 || length > static_cast<std::uint64_t>(in.Remaining()))
      in.Fail("text note text of " + std::to_string(length) + " bytes");
    std::string text(length, '\0');
    in.ReadTextField(text.data(), length);
    // Assigning through c_str() drops the NUL that the stored length includes.
    Text = text.c_str();
    ReadTextNoteFontAfterHeight(in, Font, static_cast<LONG>(in.ReadU32()));
  } else {
    ReadTextNoteFontAfterHeight(in, Font, static_cast<LONG>(first));
  }
  FontName.clear();
  if (version >= kVersionFontName) {
    char name[kFontNameField];
    in.ReadTextField(name, sizeof name);
    FontName = name;
  }
  size = in.ReadF32();
  if (version >= kVersionSizePercent)
    Percent = in.ReadF32();
  else if (Globals.PTNSizePctDefault != 0)
    Percent = Globals.PTNSizePctDefault / 100.0f;
  BorderPixWidth = in.ReadF32();
  Flags = in.ReadU32();
  // A record without a version ends after the flags: the colours and Extra keep their values, and
  // the text stays empty.
  if (versioned) {
    BackgroundColor.ReadFile(in);
    Color.ReadFile(in);
    if (version >= kVersionFullFieldColor) {
      FieldColor.ReadFile(in);
    } else {
      // The name is not stored: the record's bytes from the palette name on.
      BYTE whole[COLOR6_RECORD_SIZE] = {};
      in.ReadExact(whole + kColorNameBytes, sizeof whole - kColorNameBytes);
      FieldColor.Read(whole, sizeof whole);
    }
    Extra = in.ReadF32();
  }
  if (FontName.empty()) FontName = Font.lfFaceName;
  if (size <= 0) size = 1;
}
