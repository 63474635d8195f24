/*
 * Finds the installed font file that suits a logical font and reads its names, metrics, kerning
 * pairs and outlines, all in font units. Match searches the sorted list of installed faces, falls
 * back to fontconfig's choice and passes the file and index to Open, which shares one loaded face
 * per pair. The FreeType library, the font configuration, the installed list and the open faces
 * live in one process-wide registry. The public calls here that use it take its recursive mutex;
 * Load and the helpers rely on their caller's lock.
 */
#include "platform/gdi/text/TrueTypeFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <iterator>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/files/TextEncoding.h"
#include "platform/gdi/text/TrueTypeFaceInternals.h"

// The FreeType side of a face. The face is owned and released by the destructor; the two maps
// point into it and are null when the font has no such map.
struct TrueTypeFace::Impl {
  FT_Face face = nullptr;
  FT_CharMap unicodeMap = nullptr;
  FT_CharMap symbolMap = nullptr;
};

true_type_face_internals::FaceRegistry& true_type_face_internals::Registry() {
  // Allocated on first use and never deleted, so a face destroyed during program exit still finds
  // the mutex and the library.
  static FaceRegistry* registry = new FaceRegistry;
  return *registry;
}

namespace {

using true_type_face_internals::FaceRegistry;
using true_type_face_internals::Registry;

FT_Library Library(FaceRegistry& r) {
  // A failed start leaves the pointer null, and the next call tries again.
  if (!r.library && FT_Init_FreeType(&r.library) != 0) r.library = nullptr;
  return r.library;
}

FcConfig* Config(FaceRegistry& r) {
  if (r.configLoaded) return r.config;
  // Set before loading, so a configuration that failed to load is not tried again and later calls
  // return the same stored pointer.
  r.configLoaded = true;
  if (r.configFile.empty()) {
    r.config = FcInitLoadConfigAndFonts();
  } else {
    FcConfig* config = FcConfigCreate();
    // All three steps must succeed: parsing reads the rules and directories, and building scans
    // them for fonts. A configuration that fails halfway is destroyed here, since the registry
    // never takes it over.
    if (config &&
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(r.configFile.c_str()),
                             FcTrue) &&
        FcConfigBuildFonts(config)) {
      r.config = config;
    } else if (config) {
      FcConfigDestroy(config);
    }
  }
  return r.config;
}

std::string Utf16BeToUtf8(const FT_Byte* bytes, FT_UInt length) {
  std::u16string units;
  // Two bytes make one unit, high byte first: 00 41 gives 0x0041, the letter A. An odd last byte
  // is ignored.
  for (FT_UInt i = 0; i + 1 < length; i += 2)
    units.push_back(static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]));
  return Utf16ToUtf8(units);
}

// A name of the name table: the Windows English one, else the Macintosh
// Roman one, else empty.
std::string SfntName(FT_Face face, FT_UShort id) {
  std::string mac;
  const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName name;
    if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != id) continue;
    // A Windows name ends the search at once. A Macintosh name is only remembered, because a
    // Windows record may still follow it in the table.
    if (name.platform_id == TT_PLATFORM_MICROSOFT &&
        (name.encoding_id == TT_MS_ID_UNICODE_CS || name.encoding_id == TT_MS_ID_SYMBOL_CS) &&
        name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES)
      return Utf16BeToUtf8(name.string, name.string_len);
    if (mac.empty() && name.platform_id == TT_PLATFORM_MACINTOSH &&
        name.encoding_id == TT_MAC_ID_ROMAN && name.language_id == TT_MAC_LANGID_ENGLISH) {
      // The string has a length and no terminating zero. Bytes from 0x80 up are left out, as
      // Macintosh Roman agrees with UTF-8 only in the ASCII range.
      for (FT_UInt k = 0; k < name.string_len; ++k)
        if (name.string[k] < 0x80) mac.push_back(static_cast<char>(name.string[k]));
    }
  }
  return mac;
}

bool HasTable(FT_Face face, FT_ULong tag) {
  FT_ULong length = 0;
  // With no buffer and a length of 0, FreeType reports the table's size without reading its
  // contents. An empty table counts as absent.
  return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

// Keeps the first map of each kind. Both pointers must be null on entry, because one that is
// already set is left alone.
void FindCharMaps(FT_Face face, FT_CharMap& unicode, FT_CharMap& symbol) {
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    if (map->encoding == FT_ENCODING_UNICODE && !unicode) unicode = map;
    if (map->encoding == FT_ENCODING_MS_SYMBOL && !symbol) symbol = map;
  }
}

// Fills everything but the file and index, which the caller sets. False for a face that is not
// scalable or has no family name, so each installed entry has a non-empty family.
bool FillInfo(FT_Face face, TrueTypeFace::Info& info) {
  if (!FT_IS_SCALABLE(face)) return false;
  info.family = SfntName(face, TT_NAME_ID_FONT_FAMILY);
  if (info.family.empty() && face->family_name) info.family = face->family_name;
  info.style = SfntName(face, TT_NAME_ID_FONT_SUBFAMILY);
  if (info.style.empty() && face->style_name) info.style = face->style_name;
  info.fullName = SfntName(face, TT_NAME_ID_FULL_NAME);
  // Without a full name one is put together: family Foo with style Bold gives Foo Bold, with style
  // Regular just Foo.
  if (info.fullName.empty()) {
    info.fullName = info.family;
    if (!info.style.empty() && info.style != "Regular") info.fullName += " " + info.style;
  }
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF. The style flags then stand in and can
  // tell only 400 from 700.
  if (os2 && os2->version != 0xFFFF) {
    info.weight = os2->usWeightClass;
    info.italic = (os2->fsSelection & 0x1) != 0;
  } else {
    info.weight = (face->style_flags & FT_STYLE_FLAG_BOLD) ? 700 : 400;
    info.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  }
  FT_CharMap unicode = nullptr, symbol = nullptr;
  FindCharMaps(face, unicode, symbol);
  // A font with both maps does not count as a symbol font. GlyphIndex makes the same choice, so
  // the reported character set and the lookup agree.
  info.symbol = symbol && !unicode;
  info.trueTypeOutlines = HasTable(face, TTAG_glyf);
  info.fixedPitch = FT_IS_FIXED_WIDTH(face);
  return !info.family.empty();
}

// The horizontal pairs of the version-0 kerning table's format-0 subtables.
std::vector<TrueTypeFace::GlyphKern> ReadKerningTable(FT_Face face) {
  std::vector<TrueTypeFace::GlyphKern> pairs;
  FT_ULong length = 0;
  // The first call asks for the length only. Four bytes are the version and the number of
  // subtables, the least that the reads below need.
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, nullptr, &length) != 0 || length < 4) return pairs;
  std::vector<FT_Byte> table(length);
  if (FT_Load_Sfnt_Table(face, TTAG_kern, 0, table.data(), &length) != 0) return pairs;
  // Reads a big-endian 16-bit value without a bounds check; each use has to test the offset first.
  auto u16 = [&](std::size_t at) {
    return static_cast<unsigned>((table[at] << 8) | table[at + 1]);
  };
  if (u16(0) != 0) return pairs;
  const unsigned subtables = u16(2);
  std::size_t at = 4;
  for (unsigned s = 0; s < subtables && at + 6 <= length; ++s) {
    const std::size_t size = u16(at + 2);
    const unsigned coverage = u16(at + 4);
    // The subtable ends at its stated size or at the end of the table, whichever comes first, so a
    // wrong size cannot lead the reads out of the buffer.
    const std::size_t end = std::min<std::size_t>(length, at + std::max<std::size_t>(size, 6));
    // Format 0, horizontal, no minimum values, not across the stream.
    if ((coverage >> 8) == 0 && (coverage & 0x7) == 0x1 && at + 14 <= end) {
      const unsigned count = u16(at + 6);
      // The pairs start after the 6-byte subtable header and 8 bytes of count and search fields.
      // Each takes 6 bytes: left glyph, right glyph, amount. A subtable of 26 bytes has room for
      // two, whatever its count says.
      std::size_t p = at + 14;
      for (unsigned i = 0; i < count && p + 6 <= end; ++i, p += 6) {
        // The cast restores the sign: 0xFFCE is -50, which moves the glyphs closer together.
        const int amount = static_cast<std::int16_t>(u16(p + 4));
        pairs.push_back({u16(p), u16(p + 2), amount});
      }
    }
    // A size below the header's own 6 bytes gives no usable position for the next subtable, and
    // with a size of 0 the loop would read the same one again.
    if (size < 6) break;
    at += size;
  }
  return pairs;
}

// Compares byte by byte, ignoring letter case. The sizes are compared first because std::equal
// walks the second string by the length of the first. The casts matter, since tolower is undefined
// for most negative values.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Builds the list on the first call and returns a reference into the registry, so the caller must
// hold the lock for as long as it uses it.
const std::vector<TrueTypeFace::Info>& InstalledLocked(FaceRegistry& r) {
  if (r.installedKnown) return r.installed;
  // Set before the work starts: if the configuration or library is not available, the empty list
  // is kept as the answer.
  r.installedKnown = true;
  r.installed.clear();
  FcConfig* config = Config(r);
  FT_Library library = Library(r);
  if (!config || !library) return r.installed;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  if (!set) return r.installed;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    // Named instances of variable fonts are left to their default face.
    if (index < 0 || index >= 0x10000) continue;
    FT_Face face = nullptr;
    if (FT_New_Face(library, reinterpret_cast<const char*>(file), index, &face) != 0) continue;
    TrueTypeFace::Info info;
    // The path belongs to the font set, so it is copied before the set is destroyed below.
    info.file = reinterpret_cast<const char*>(file);
    info.index = index;
    if (FillInfo(face, info)) r.installed.push_back(std::move(info));
    FT_Done_Face(face);
  }
  FcFontSetDestroy(set);
  // The enumeration relies on this order to find the styles of a family next to each other. File
  // and index settle ties, which keeps the order the same from run to run.
  std::sort(r.installed.begin(), r.installed.end(), [](const auto& a, const auto& b) {
    return std::tie(a.family, a.style, a.file, a.index) <
           std::tie(b.family, b.style, b.file, b.index);
  });
  return r.installed;
}

// fontconfig's choice for the logical font's family and style.
bool FontconfigMatch(FaceRegistry& r, const LOGFONT& font, std::string& file, int& index) {
  FcConfig* config = Config(r);
  if (!config) return false;
  FcPattern* pattern = FcPatternCreate();
  const char* family = font.lfFaceName[0] ? font.lfFaceName : "sans-serif";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  const int weight = font.lfWeight == 0 ? 400 : static_cast<int>(font.lfWeight);
  // fontconfig has a weight scale of its own, on which the OpenType weight 400 is 80 and 700 is
  // 200.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, font.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to be done first: the configuration's rules, such as
  // family aliases, and then the defaults for whatever is still unset.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  FcChar8* path = nullptr;
  bool found = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
  if (found) {
    // The path is owned by the match pattern and has to be copied before that is destroyed.
    file = reinterpret_cast<const char*>(path);
    index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The upper 16 bits number a named instance of a variable font. They are dropped, so 0x20001
    // opens face 1 of the file.
    index &= 0xFFFF;
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

// Only stores the file and index. The face is usable after Load has succeeded.
TrueTypeFace::TrueTypeFace(Info info) : impl_(std::make_unique<Impl>()), info_(std::move(info)) {}

TrueTypeFace::~TrueTypeFace() {
  FaceRegistry& r = Registry();
  // Closing a face changes the shared library object, hence the lock. Open may drop a face that
  // failed to load while it already holds the mutex, which is one reason for it to be recursive.
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  if (impl_->face) FT_Done_Face(impl_->face);
}

bool TrueTypeFace::Load() {
  FaceRegistry& r = Registry();
  FT_Library library = Library(r);
  if (!library) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(library, info_.file.c_str(), info_.index, &face) != 0) return false;
  // Stored before anything else can fail, so the destructor closes the face when FillInfo refuses
  // it.
  impl_->face = face;
  if (!FillInfo(face, info_)) return false;
  FindCharMaps(face, impl_->unicodeMap, impl_->symbolMap);
  // The scale is computed by dividing by this number, so zero is replaced.
  metrics_.unitsPerEm = face->units_per_EM ? face->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF) {
    metrics_.winAscent = os2->usWinAscent;
    metrics_.winDescent = os2->usWinDescent;
    metrics_.typoAscent = os2->sTypoAscender;
    metrics_.typoDescent = os2->sTypoDescender;
    metrics_.typoLineGap = os2->sTypoLineGap;
    metrics_.averageWidth = os2->xAvgCharWidth;
    std::copy(std::begin(os2->panose), std::end(os2->panose), std::begin(metrics_.panose));
    // The OS/2 table has these two heights only from version 2 on.
    if (os2->version >= 2) {
      metrics_.xHeight = os2->sxHeight;
      metrics_.capHeight = os2->sCapHeight;
    }
  }
  // When the Windows metrics are missing or zero the face's general ones are used. FreeType gives
  // the descender as negative below the baseline, while winDescent is positive, hence the sign
  // change.
  if (metrics_.winAscent + metrics_.winDescent <= 0) {
    metrics_.winAscent = face->ascender;
    metrics_.winDescent = -face->descender;
  }
  if (metrics_.typoAscent == 0 && metrics_.typoDescent == 0) {
    metrics_.typoAscent = face->ascender;
    metrics_.typoDescent = face->descender;
    // FreeType's height is the distance between baselines: 2200 with an ascender of 1500 and a
    // descender of -500 leaves a gap of 200.
    metrics_.typoLineGap = std::max(0, face->height - (face->ascender - face->descender));
  }
  metrics_.xMin = static_cast<int>(face->bbox.xMin);
  metrics_.yMin = static_cast<int>(face->bbox.yMin);
  metrics_.xMax = static_cast<int>(face->bbox.xMax);
  metrics_.yMax = static_cast<int>(face->bbox.yMax);
  metrics_.underlinePosition = face->underline_position;
  metrics_.underlineThickness = face->underline_thickness;
  metrics_.maxAdvance = face->max_advance_width;
  kerning_ = ReadKerningTable(face);
  return true;
}

std::vector<TrueTypeFace::Info> TrueTypeFace::Installed() {
  FaceRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  return InstalledLocked(r);
}

// One face per file and index, shared by every font that matches it. The registry holds a
// reference too, so a face outlives the fonts that asked for it. A failed load is not recorded and
// is tried again next time.
std::shared_ptr<TrueTypeFace> TrueTypeFace::Open(const std::string& file, int index) {
  FaceRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  auto key = std::make_pair(file, index);
  auto found = r.faces.find(key);
  if (found != r.faces.end()) return found->second;
  Info info;
  info.file = file;
  info.index = index;
  std::shared_ptr<TrueTypeFace> face(new TrueTypeFace(std::move(info)));
  if (!face->Load()) return nullptr;
  r.faces.emplace(std::move(key), face);
  return face;
}

std::shared_ptr<TrueTypeFace> TrueTypeFace::Match(const LOGFONT& font) {
  FaceRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  const std::string wanted(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
  const long weight = font.lfWeight == 0 ? 400 : font.lfWeight;
  const Info* best = nullptr;
  long bestScore = 0;
  for (const Info& info : InstalledLocked(r)) {
    if (!SameText(info.family, wanted)) continue;
    // The wrong slant costs 2000, more than usual weight differences. For an upright 700 the bold
    // scores 0, the regular 300 and the bold italic 2000. On equal scores the first in the sorted
    // list wins.
    const long score =
        std::labs(info.weight - weight) + (info.italic != (font.lfItalic != 0) ? 2000 : 0);
    if (!best || score < bestScore) {
      best = &info;
      bestScore = score;
    }
  }
  if (best) return Open(best->file, best->index);
  // Reached when no installed family has the wanted name. An empty name always comes here, since
  // installed families are never empty.
  std::string file;
  int index = 0;
  if (!FontconfigMatch(r, font, file, index)) return nullptr;
  return Open(file, index);
}

unsigned TrueTypeFace::GlyphIndex(unsigned code) const {
  // The lookup selects a character map on the shared FreeType face, so the selection and the query
  // must happen under one lock.
  FaceRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  FT_Face face = impl_->face;
  if (impl_->symbolMap && !impl_->unicodeMap) {
    FT_Set_Charmap(face, impl_->symbolMap);
    if (FT_UInt g = FT_Get_Char_Index(face, code)) return g;
    // Symbol fonts usually keep their characters at 0xF000 to 0xF0FF, so a byte that is not found
    // as it stands is tried there: 0x41 becomes 0xF041.
    return code < 0x100 ? FT_Get_Char_Index(face, 0xF000 | code) : 0;
  }
  if (!impl_->unicodeMap) return 0;
  FT_Set_Charmap(face, impl_->unicodeMap);
  unsigned unicode = code;
  // A single byte is read as Windows-1252, so 0x80 looks up U+20AC, the euro sign. Codes from 256
  // on are Unicode already.
  if (code < 0x100) {
    const std::u16string units = Utf8ToUtf16(Cp1252ToUtf8(std::string(1, static_cast<char>(code))));
    unicode = units.empty() ? code : units[0];
  }
  return FT_Get_Char_Index(face, unicode);
}

bool TrueTypeFace::LoadOutline(unsigned glyph, Outline& out) const {
  FaceRegistry& r = Registry();
  std::lock_guard<std::recursive_mutex> lock(r.mutex);
  FT_Face face = impl_->face;
  // Cleared first, so a failed load leaves an empty outline and nothing from an earlier glyph.
  out = Outline();
  // Without scaling or hinting the coordinates stay in font units, so one outline serves all sizes
  // and the caller applies the scale.
  if (FT_Load_Glyph(face, glyph,
                    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP |
                        FT_LOAD_IGNORE_TRANSFORM) != 0)
    return false;
  const FT_GlyphSlot slot = face->glyph;
  out.advance = slot->metrics.horiAdvance;
  // A glyph with no image succeeds with its advance and no points; another format, such as a
  // bitmap, fails.
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return slot->format == FT_GLYPH_FORMAT_NONE;
  // The slot belongs to the face and the next load overwrites it, so the points are copied while
  // the lock is held.
  const FT_Outline& outline = slot->outline;
  for (int i = 0; i < outline.n_points; ++i) {
    out.x.push_back(outline.points[i].x);
    out.y.push_back(outline.points[i].y);
    // The mask removes the tag bits that do not describe the point type. A point that is neither
    // on the curve nor cubic is a quadratic control point.
    const int tag = FT_CURVE_TAG(outline.tags[i]);
    out.onCurve.push_back(tag == FT_CURVE_TAG_ON ? 1 : 0);
    out.cubic.push_back(tag == FT_CURVE_TAG_CUBIC);
  }
  for (int c = 0; c < outline.n_contours; ++c) out.contourEnds.push_back(outline.contours[c]);
  return true;
}
