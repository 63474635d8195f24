/*
 * Builds the list of TrueType proxies from the installed fonts and converts its records to and
 * from their file form. EnumerateFonts starts a GDI enumeration per character set; FamilyProc
 * receives the families and starts a second enumeration for each suitable one, whose StyleProc
 * adds the proxies. An Enumeration passed through the callbacks' LPARAM carries the list and the
 * device context. The record's Write and Read must agree on field order and widths.
 */
#include "text/fonts/PTTCache.h"

#include <cstring>
#include <string>

#include "services/AppSwitches.h"
#include "core/logs/Trace.h"
#include "platform/files/TextEncoding.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/text/GdiText.h"
#include "text/fonts/TrueTypeFont.h"

namespace {

// Writes exactly the given number of bytes: the text cut to leave room for a terminator, then
// zeros.
void PutText(std::vector<std::uint8_t>& out, const char* text, std::size_t bytes) {
  const std::size_t n = strnlen(text, bytes - 1);
  out.insert(out.end(), text, text + n);
  out.insert(out.end(), bytes - n, 0);
}

void GetText(char* out, const std::uint8_t* in, std::size_t bytes) {
  std::memcpy(out, in, bytes);
  out[bytes - 1] = 0;
}

// Lowest byte first, whatever the machine's own order. A negative height survives the trip: -12
// goes out as F4 FF FF FF and GetLE makes it -12 again.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::int32_t GetLE(const std::uint8_t* p) {
  return static_cast<std::int32_t>(
      static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
      (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24));
}

// strncpy adds no terminator when the text fills the room, so the last byte is set here.
void CopyCut(char* out, std::size_t size, const std::string& text) {
  std::strncpy(out, text.c_str(), size - 1);
  out[size - 1] = 0;
}

struct Enumeration {
  CPTTCache* cache;
  HDC dc;
};

// Answers 1 even for a style it skips, because 0 would end the enumeration.
int StyleProc(const ENUMLOGFONTEX* font, const NEWTEXTMETRICEX*, DWORD, LPARAM data) {
  auto* e = reinterpret_cast<Enumeration*>(data);
  if (!FontHasLetterA(font->elfLogFont)) return 1;
  std::string fullName;
  Utf8ToCp1252(font->elfFullName, fullName);
  const std::string file = MakeProxyFileName(fullName.c_str());
  e->cache->AddProxy(CPTT(file.c_str(), fullName.c_str(), font->elfLogFont));
  return 1;
}

int FamilyProc(const ENUMLOGFONTEX* font, const NEWTEXTMETRICEX*, DWORD type, LPARAM data) {
  auto* e = reinterpret_cast<Enumeration*>(data);
  const BYTE charset = font->elfLogFont.lfCharSet;
  DebugTrace(16, "[%u,%d] %s (%s)", static_cast<unsigned>(type), charset, font->elfFullName,
             font->elfLogFont.lfFaceName);
  if ((type & TRUETYPE_FONTTYPE) && (charset == ANSI_CHARSET || charset == SYMBOL_CHARSET)) {
    // The copy keeps the family's face name and character set, which narrows the inner enumeration
    // to that family's styles.
    LOGFONT styles = font->elfLogFont;
    EnumFontFamiliesEx(e->dc, &styles, StyleProc, data, 0);
  }
  return 1;
}

}  // namespace

CPTT::CPTT(const char* fileName, const char* displayName, const LOGFONT& logFont)
    : LogFont(logFont) {
  CopyCut(FileName, sizeof FileName, fileName ? fileName : "");
  CopyCut(DisplayName, sizeof DisplayName, displayName ? displayName : "");
}

// The layout is 41 + 128 bytes of names, five 4-byte numbers, eight single bytes and a 32-byte
// face name, 229 in all.
void FixedRecordTraits<CPTT>::Write(const CPTT& record, std::vector<std::uint8_t>& out) {
  PutText(out, record.DisplayName, CPTT::kDisplayNameBytes);
  PutText(out, record.FileName, CPTT::kFileNameBytes);
  const LOGFONT& lf = record.LogFont;
  for (LONG v : {lf.lfHeight, lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight})
    PutLE(out, static_cast<std::uint32_t>(v), 4);
  for (BYTE b : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision,
                 lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily})
    out.push_back(b);
  std::string face;
  Utf8ToCp1252(std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE)), face);
  PutText(out, face.c_str(), LF_FACESIZE);
}

void FixedRecordTraits<CPTT>::Read(CPTT& record, const std::uint8_t* in) {
  GetText(record.DisplayName, in, CPTT::kDisplayNameBytes);
  in += CPTT::kDisplayNameBytes;
  GetText(record.FileName, in, CPTT::kFileNameBytes);
  in += CPTT::kFileNameBytes;
  LOGFONT& lf = record.LogFont;
  lf.lfHeight = GetLE(in);
  lf.lfWidth = GetLE(in + 4);
  lf.lfEscapement = GetLE(in + 8);
  lf.lfOrientation = GetLE(in + 12);
  lf.lfWeight = GetLE(in + 16);
  in += 20;
  lf.lfItalic = in[0];
  lf.lfUnderline = in[1];
  lf.lfStrikeOut = in[2];
  lf.lfCharSet = in[3];
  lf.lfOutPrecision = in[4];
  lf.lfClipPrecision = in[5];
  lf.lfQuality = in[6];
  lf.lfPitchAndFamily = in[7];
  in += 8;
  const std::string face(reinterpret_cast<const char*>(in),
                         strnlen(reinterpret_cast<const char*>(in), LF_FACESIZE));
  // One Windows-1252 byte can become two or three in UTF-8, so a face name that fitted on file may
  // need cutting in memory.
  CopyCut(lf.lfFaceName, sizeof lf.lfFaceName, Utf8Prefix(Cp1252ToUtf8(face), LF_FACESIZE - 1));
}

// A linear search by the file name, which keeps more of a long style name than the 40 characters
// of DisplayName.
const CPTT* CPTTCache::FindByFileName(const char* fileName) const {
  if (!fileName) return nullptr;
  for (std::size_t i = 0; i < Count(); ++i)
    if (std::strcmp((*this)[i].FileName, fileName) == 0) return &(*this)[i];
  return nullptr;
}

int CPTTCache::EnumerateFonts() {
  // Leaves before Clear, so the list and its file stay as they are.
  if (IsQDMode()) return 0;
  HDC dc = CreateCompatibleDC(nullptr);
  Clear();
  Enumeration e{this, dc};
  for (BYTE charset : {ANSI_CHARSET, SYMBOL_CHARSET}) {
    LOGFONT lf{};
    lf.lfCharSet = charset;
    EnumFontFamiliesEx(dc, &lf, FamilyProc, reinterpret_cast<LPARAM>(&e), 0);
  }
  DeleteDC(dc);
  Save();
  return static_cast<int>(Count());
}

// The longest result is 1 + 99 + 4 = 104 characters, within the 127 the field holds. A null name
// gives "_.ptt".
std::string MakeProxyFileName(const char* fullName) {
  std::string name = "_";
  name += std::string(fullName ? fullName : "").substr(0, 99);
  name += ".ptt";
  if (name.size() > CPTT::kFileNameBytes - 1) name.resize(CPTT::kFileNameBytes - 1);
  return name;
}
