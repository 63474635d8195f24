/*
 * Turns a letter into a cache entry, compares entries and writes them as XML files. FillFromLetter
 * gathers the texts, sizes and runs and calls ComputeChecksum for the outline; Complete then needs
 * the area and runs it left behind. Outline and runs are both kept relative to a lower-left
 * corner, so an entry does not depend on where its letter stood. File paths are built from the
 * entry's own texts, which are either escaped or refused before use.
 */
#include "led/layoutcache/LEDLayoutCacheEntry.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/FormatText.h"
#include "core/files/DataFiles.h"
#include "core/files/PlainFileName.h"
#include "core/logs/LogTab.h"
#include "core/logs/Trace.h"
#include "document/xml/XmlStream.h"
#include "document/xmllayout/LayoutFile7XML.h"
#include "graphics/Graphic.h"
#include "led/LEDData.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "platform/files/PlatformFiles.h"

namespace fs = std::filesystem;

namespace {

// One square foot is 144 square inches, so an area of 288 comes out as 2.
constexpr double kSquareInchesToSquareFeet = 0.00694444444;

std::string FieldText(const char* field, std::size_t size) {
  // The length is capped at the field size, so a field filled to its last byte without a
  // terminator is not read past its end.
  return std::string(field, strnlen(field, size));
}

// At most two bytes of whole characters.
std::string LetterText(const std::string& text) {
  std::size_t kept = 0;
  while (kept < text.size()) {
    const auto lead = static_cast<unsigned char>(text[kept]);
    // The lead byte gives the UTF-8 length of the character. "AB" is kept whole, an "A" followed
    // by a two-byte character keeps only the "A", and a single three-byte character leaves an
    // empty text.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (kept + length > 2) break;
    kept += length;
  }
  return text.substr(0, kept);
}

// One value times 1000, truncated toward zero; false for no number or a
// value beyond the signed 64-bit range.
bool AddScaled(double value, std::uint64_t& sum) {
  const double scaled = value * 1000.0;
  // The range is tested before the cast because converting an out-of-range double to an integer is
  // undefined. The upper limit is 2 to the power 63, itself excluded; its negative still fits and
  // is accepted.
  if (!std::isfinite(scaled) || scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
    return false;
  // Going through the signed type lets negative values wrap in the unsigned sum: 1.2345 adds 1234,
  // and -0.5 followed by 0.5 leaves the sum as it was.
  sum += static_cast<std::uint64_t>(static_cast<std::int64_t>(scaled));
  return true;
}

// Every point of the element moved by (dx, dy); the points an element
// does not have stay as they are.
void MoveElement(VEC& v, float dx, float dy) {
  v.end.x += dx;
  v.end.y += dy;
  if (v.flags & VT_ARC) {
    v.aux.x += dx;
    v.aux.y += dy;
  } else if (v.flags & VT_BEZIER) {
    // The first control point is reached through its accessors, so it is read, moved and written
    // back; the second one is aux.
    FPOINT cp1 = v.GetCP1();
    cp1.x += dx;
    cp1.y += dy;
    v.SetCP1(cp1);
    v.aux.x += dx;
    v.aux.y += dy;
  }
}

// True when the path lies within the folder.
bool LiesUnder(const fs::path& path, const fs::path& folder) {
  // Normalising resolves "." and ".." in the text alone, without asking the disk, so
  // "Library/../x" no longer starts with "Library".
  const fs::path p = path.lexically_normal();
  const fs::path f = folder.lexically_normal();
  auto pi = p.begin();
  for (auto fi = f.begin(); fi != f.end(); ++fi, ++pi) {
    if (fi->empty()) continue;  // a trailing separator
    if (pi == p.end() || *pi != *fi) return false;
  }
  return pi != p.end();
}

// An empty string stands for "no file"; WriteXML stops when it gets one.
std::string Checked(const fs::path& path, const char* folder) {
  return LiesUnder(path, GetDataFilePath(folder)) ? path.string() : std::string();
}

}  // namespace

CLEDLayoutCacheEntry::CLEDLayoutCacheEntry() = default;
CLEDLayoutCacheEntry::~CLEDLayoutCacheEntry() = default;

// Escaping "%" itself keeps different texts apart: "a:b" becomes "a%3Ab", while a literal "a%3Ab"
// becomes "a%253Ab". For the same reason the lone "%" for an empty part cannot clash with a real
// name. Bytes above 0x7F pass unchanged, so UTF-8 letters stay readable, and a single inner dot as
// in "v1.2" is kept.
std::string CLEDLayoutCacheEntry::SafeFileNamePart(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    // A dot that starts the name or stands beside another one could make
    // "." or "..": escaped.
    const bool dot =
        c == '.' && (i == 0 || text[i - 1] == '.' || (i + 1 < text.size() && text[i + 1] == '.'));
    if (dot || c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|%", c))
      out += FormatTemp("%%%02X", c);
    else
      out += static_cast<char>(c);
  }
  return out.empty() ? std::string("%") : out;
}

std::string CLEDLayoutCacheEntry::GetCleanFontName() const {
  std::string name = fontName;
  if (!name.empty() && name[0] == '_') name.erase(0, 1);
  // The search restarts after each removal, so an ending formed by joining the rest is removed
  // too: "a.p.ptttt" becomes "a.ptt" and then "a". The endings are found anywhere in the name, in
  // lower case only.
  for (const char* ending : {".ptt", ".fnt"})
    for (std::size_t at; (at = name.find(ending)) != std::string::npos;) name.erase(at, 4);
  return name;
}

// The checksum in the name gives two different outlines of one letter separate files. Font
// "Block", height 12, letter "A" and checksum 5000 give "Block_12.0_A_5000.xml".
std::string CLEDLayoutCacheEntry::GetLibraryFileName() const {
  const std::string name =
      SafeFileNamePart(GetCleanFontName()) + "_" +
      FormatTemp("%.1f", static_cast<double>(fontHeight)) + "_" + SafeFileNamePart(letter) + "_" +
      FormatTemp("%llu", static_cast<unsigned long long>(vectorChecksum)) + ".xml";
  return Checked(fs::path(GetDataFilePath("Library")) / name, "Library");
}

// The checksum is not part of this path: entries that agree in brand, cleaned font name, letter
// and height to one decimal share one file.
std::string CLEDLayoutCacheEntry::GetCacheFileName() const {
  const fs::path path = fs::path(GetDataFilePath("LEDCache")) / SafeFileNamePart(brand) /
                        SafeFileNamePart(GetCleanFontName()) /
                        FormatTemp("%.1f", static_cast<double>(fontHeight)) /
                        (SafeFileNamePart(letter) + ".xml");
  return Checked(path, "LEDCache");
}

bool CLEDLayoutCacheEntry::ComputeChecksum(CGraphic* letter, bool withVectors) {
  // The old result is cleared first, so a failed call leaves the entry without outline and unable
  // to match.
  vectors = VECARRAY();
  vectorChecksum = 0;
  checksumValid = false;
  if (!letter) return false;
  letter->CopyNormalizedVectors(vectors, false, false);
  const FRECT bounds = vectors.GetBounds();
  std::uint64_t sum = 0;
  bool valid = std::isfinite(bounds.left) && std::isfinite(bounds.bottom);
  for (int i = 0; valid && i < vectors.GetCount(); ++i) {
    VEC& v = vectors[i];
    // Moving the corner to the origin makes the sum independent of the letter's position. With the
    // corner at (10, 1), an end point at (12.5, 3) adds 2500 and 2000. The elements moved are
    // those of the entry's own list, so an outline kept with withVectors is already at the origin.
    MoveElement(v, -bounds.left, -bounds.bottom);
    double closing = 0;
    // The bytes are copied out instead of read through a cast pointer, which would break the
    // aliasing rules.
    std::memcpy(&closing, v.last, sizeof closing);
    // Addition makes the sum independent of the order of the elements. The chain stops at the
    // first value that cannot be summed, which also ends the loop.
    valid = AddScaled(v.end.x, sum) && AddScaled(v.end.y, sum) && AddScaled(v.aux.x, sum) &&
            AddScaled(v.aux.y, sum) && AddScaled(closing, sum);
  }
  if (!withVectors || !valid) vectors = VECARRAY();
  checksumValid = valid;
  vectorChecksum = valid ? sum : 0;
  return valid;
}

// The source must not be null, since its members are read before ComputeChecksum tests it. A false
// answer concerns the checksum only: the other fields, and the runs if asked for, are filled all
// the same.
bool CLEDLayoutCacheEntry::FillFromLetter(CGraphic* source, bool withVectors, bool withRuns,
                                          float descender) {
  runs.reset();
  matchFlags = kCacheMatchChecksum;
  descenderPct = descender;
  brand = moduleName = partNumber = series = std::string();
  CLEDRuns* letterRuns = source->LEDParams.Runs;
  for (int i = 0; letterRuns && i < letterRuns->GetCount(); ++i) {
    const CLEDRun* run = letterRuns->GetAt(i);
    const CLEDModule* module = run && run->GetModuleCount() > 0 ? run->GetModule(0) : nullptr;
    // Runs without modules are passed over; the first module found names the type for the whole
    // letter.
    if (!module) continue;
    brand = FieldText(module->Brand, sizeof module->Brand);
    moduleName = FieldText(module->Module_Name, sizeof module->Module_Name);
    partNumber = FieldText(module->Part_Number, sizeof module->Part_Number);
    series = FieldText(module->Series, sizeof module->Series);
    break;
  }
  areaSqFt = static_cast<float>(source->GetArea(false) * kSquareInchesToSquareFeet);
  fontName = FieldText(source->FontFileName, sizeof source->FontFileName);
  fontHeight = source->LEDParams.FontCapHeight;
  capDepthRangeStart = source->LEDParams.CanDepthRangeStart;
  capDepthRangeStop = source->LEDParams.CanDepthRangeStop;
  std::string name;
  source->GetNameText(name);
  letter = LetterText(name);
  // The density stays 0 until Complete works it out from the area and runs set here.
  density = 0;
  const bool valid = ComputeChecksum(source, withVectors);
  if (withRuns && letterRuns && letterRuns->GetModuleCount() > 0 && source->Vecs) {
    VECARRAY local(*source->Vecs);
    const FRECT bounds = local.GetBounds();
    runs = letterRuns->Clone(false);
    // The corner comes from the letter's actual outline, the same measure ApplyCachedPopulation
    // uses to place the copy. A module at x 12 in a letter starting at 10 is stored at 2, and
    // lands at 32 in a letter starting at 30.
    if (runs) runs->Offset(-bounds.left, -bounds.bottom);
  }
  return valid;
}

bool CLEDLayoutCacheEntry::MatchesWith(const CLEDLayoutCacheEntry& entry,
                                       std::uint32_t flags) const {
  // Both checksums must be valid whatever the flags say, even when the checksum itself is not
  // compared.
  if (!checksumValid || !entry.checksumValid) return false;
  if ((flags & kCacheMatchFontName) && fontName != entry.fontName) return false;
  // Heights are compared exactly, without tolerance.
  if ((flags & kCacheMatchFontHeight) && fontHeight != entry.fontHeight) return false;
  if ((flags & kCacheMatchChecksum) && vectorChecksum != entry.vectorChecksum) return false;
  if ((flags & kCacheMatchLetter) && letter != entry.letter) return false;
  return true;
}

std::unique_ptr<CLEDRuns> CLEDLayoutCacheEntry::CloneRuns() const {
  return runs ? runs->Clone(false) : nullptr;
}

std::string CLEDLayoutCacheEntry::WriteText() const {
  std::ostringstream out;
  {
    CXmlStream xml(out);
    xml.Put(XmlProlog()).Put(XmlStartTag("cache-entry")).Put(XmlStartTag("header"));
    xml.Attribute("font-name", GetCleanFontName());
    xml.ExactAttribute("font-height", fontHeight);
    xml.ExactAttribute("cap-depth-range-start", capDepthRangeStart);
    xml.ExactAttribute("cap-depth-range-stop", capDepthRangeStop);
    xml.Attribute("module-series", series).Attribute("letter", letter);
    xml.ExactAttribute("density", density);
    xml.Attribute("vector-checksum", static_cast<unsigned long long>(vectorChecksum));
    xml.ExactAttribute("area-sqft", areaSqFt);
    xml.ExactAttribute("descender-pct", descenderPct);
    xml.Put(XmlEndTag("header"));
    // Open loops are removed from a copy, so the file holds closed loops only while the entry
    // keeps its full outline.
    VECARRAY closed(vectors);
    closed.RemoveOpenLoops();
    xml.Put(XmlStartTag("vectors"));
    for (int i = 0; i < closed.GetCount(); ++i) WriteVectorXML(xml, closed[i]);
    xml.Put(XmlEndTag("vectors"));
    xml.Put(XmlStartTag("runs"));
    for (int i = 0; runs && i < runs->GetCount(); ++i) {
      const CLEDRun* run = runs->GetAt(i);
      if (!run) continue;
      xml.Put(XmlStartTag("run"));
      run->WriteXML(xml);
      xml.Put(XmlEndTag("run"));
    }
    xml.Put(XmlEndTag("runs"));
    xml.Put(XmlEndTag("cache-entry"));
  }
  out << "\n";
  return out.str();
}

std::string CLEDLayoutCacheEntry::GetLibraryPath(bool create) const {
  const std::string font = GetCleanFontName();
  // Unlike the escaped names above, an unsuitable text is refused here, and the caller gets no
  // path at all.
  if (!IsPlainFileNamePart(brand) || !IsPlainFileNamePart(font) || !IsPlainFileNamePart(series))
    return std::string();
  // The height is rounded to a whole number: height 12.4 with a can depth of 3 to 5 gives the
  // folders "12" and "3.0 - 5.0".
  const fs::path folder = fs::path(GetDataFilePath("Library")) / brand / font /
                          FormatTemp("%.0f", static_cast<double>(fontHeight)) /
                          FormatTemp("%.1f - %.1f", static_cast<double>(capDepthRangeStart),
                                     static_cast<double>(capDepthRangeStop));
  if (create) {
    // The error code keeps a failure from throwing; it is not reported, and the path is returned
    // either way.
    std::error_code ec;
    fs::create_directories(folder, ec);
  }
  return Checked(folder / series, "Library");
}

std::string CLEDLayoutCacheEntry::GetLetterXML() const {
  std::ostringstream out;
  {
    CXmlStream xml(out);
    xml.Put(XmlStartTag("letter")).Put(XmlStartTag("header"));
    xml.Attribute("font-name", GetCleanFontName());
    xml.Attribute("font-height", fontHeight);
    xml.Attribute("cap-depth-range-start", capDepthRangeStart);
    xml.Attribute("cap-depth-range-stop", capDepthRangeStop);
    xml.Attribute("letter", letter);
    xml.Attribute("density", density);
    xml.Attribute("module-series", series);
    xml.Attribute("vector-checksum", static_cast<unsigned long long>(vectorChecksum));
    xml.Attribute("area-sqft", areaSqFt);
    xml.Attribute("descender-pct", descenderPct);
    xml.Put(XmlEndTag("header"));
    xml.Put(XmlStartTag("vectors"));
    // Here the outline is written as stored, open loops included, unlike in WriteText.
    for (int i = 0; i < vectors.GetCount(); ++i) WriteVectorXML(xml, vectors[i]);
    xml.Put(XmlEndTag("vectors"));
    xml.Put(XmlStartTag("runs"));
    for (int i = 0; runs && i < runs->GetCount(); ++i) {
      const CLEDRun* run = runs->GetAt(i);
      if (!run) continue;
      xml.Put(XmlStartTag("run"));
      run->WriteXML(xml);
      xml.Put(XmlEndTag("run"));
    }
    xml.Put(XmlEndTag("runs"));
    out << "\n";
    xml.Put(XmlEndTag("letter"));
  }
  out << "\n";
  return out.str();
}

void CLEDLayoutCacheEntry::Complete() {
  const int modules = runs ? runs->GetModuleCount() : 0;
  // 24 modules on 1.5 square feet give 16. The test avoids a division by zero for a letter without
  // area.
  density = areaSqFt > 0 ? static_cast<float>(modules) / areaSqFt : 0.0f;
}

int CLEDLayoutCacheEntry::WriteXML(bool useCacheFolder) const {
  const std::string path = useCacheFolder ? GetCacheFileName() : GetLibraryFileName();
  if (path.empty()) return 0;
  std::error_code ec;
  // The error is not looked at here; a folder that could not be made shows as a failed write
  // below.
  fs::create_directories(fs::path(path).parent_path(), ec);
  const std::string text = WriteText();
  // The answer stays 0 either way; a file that could not be written is
  // said in the trace and on the log tab, so the miss is not silent.
  if (!PlatformWriteFileAtomically(path, text.data(), text.size())) {
    TraceMsg("LED layout cache: could not write %s", path.c_str());
    LogTabPrintf("Could not write the LED layout cache file %s\r\n", path.c_str());
  }
  return 0;
}
