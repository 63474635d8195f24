/*
 * Turns the flag words of a graphic into readable text: the value in hexadecimal, then the names
 * of its set bits. Each public function passes its word, its table and a static buffer of its own
 * to BuildText, which fills the buffer through a FlagText; Type2Text goes through BuildType2Text,
 * because that word holds a coded field between its single bits. The returned pointer stays valid,
 * but the next call of the same function overwrites the text. Texts of different words can be used
 * side by side.
 */
#include "graphics/base/GraphicFlags.h"

#include <cstdio>
#include <cstring>

namespace {

// One table row. The order of the rows is the order of the names in the text, and a bit without a
// row shows only in the hexadecimal value at the head.
struct NamedBit {
  DWORD mask;
  const char* name;
};

// Named bits of `Type`, in table order (bit 0x4000 carries two names).
const NamedBit kTypeBits[] = {
    {EO_PART, "EO_PART"},
    {EO_GROUP, "EO_GROUP"},
    {EO_CHAR, "EO_CHAR"},
    {EO_TEXTLINE, "EO_TEXTLINE"},
    {EO_TEXTGROUP, "EO_TEXTGROUP"},
    {EO_CHARGROUP, "EO_CHARGROUP"},
    {EO_SHAPE, "EO_SHAPE"},
    {EO_VECEDIT, "EO_VECEDIT"},
    {EO_HORZMIRROR, "EO_HORZMIRROR"},
    {EO_VERTMIRROR, "EO_VERTMIRROR"},
    {EO_REGEN, "EO_REGEN"},
    {EO_CENTERED, "EO_CENTERED"},
    {EO_RIGHT, "EO_RIGHT"},
    {EO_LEFT, "EO_LEFT"},
    {EO_MANKERNED, "EO_MANKERNED"},
    {EO_NODRAW, "EO_NODRAW"},
};

// Named single bits of `Type2` before the anchor field, in text order.
const NamedBit kType2Bits[] = {
    {EO2_LOCKED, "EO2_LOCKED"},         {EO2_SHORT, "EO2_SHORT"},
    {EO2_SELECTION, "EO2_SELECTION"},   {EO2_CLIP, "EO2_CLIP"},
    {EO2_CLIPPATH, "EO2_CLIPPATH"},     {EO2_CLIP_PATH_DISABLED, "EO2_CLIP_PATH_DISABLED"},
    {EO2_NOEDIT, "EO2_NOEDIT"},         {EO2_NODISTORT, "EO2_NODISTORT"},
    {EO2_NOGROUPING, "EO2_NOGROUPING"},
};

// The anchor codes of `Type2` (bits 8 to 11), compared as a field.
const NamedBit kType2Anchors[] = {
    {EO2_ANCHOR_LL, "EO2_ANCHOR_LL"}, {EO2_ANCHOR_ML, "EO2_ANCHOR_ML"},
    {EO2_ANCHOR_UL, "EO2_ANCHOR_UL"}, {EO2_ANCHOR_UM, "EO2_ANCHOR_UM"},
    {EO2_ANCHOR_UR, "EO2_ANCHOR_UR"}, {EO2_ANCHOR_MR, "EO2_ANCHOR_MR"},
    {EO2_ANCHOR_LR, "EO2_ANCHOR_LR"}, {EO2_ANCHOR_LM, "EO2_ANCHOR_LM"},
    {EO2_ANCHOR_MM, "EO2_ANCHOR_MM"},
};

// Named bits of `Type2` after the anchor field, in text order.
const NamedBit kType2LockBits[] = {
    {EO2_SLANT_LOCK, "EO2_SLANT_LOCK"},     {EO2_SCALE_LOCK, "EO2_SCALE_LOCK"},
    {EO2_ROTATE_LOCK, "EO2_ROTATE_LOCK"},   {EO2_SEL_BBOX, "EO2_SEL_BBOX"},
    {EO2_SEL_PIP, "EO2_SEL_PIP"},           {EO2_SEL_VIP, "EO2_SEL_VIP"},
    {EO2_SEL_VIP_OPEN, "EO2_SEL_VIP_OPEN"}, {EO2_GHOSTDUP, "EO2_GHOSTDUP"},
    {EO2_ADOBECLIP, "EO2_ADOBECLIP"},       {EO2_FAST_FULL_REGEN, "EO2_FAST_FULL_REGEN"},
};

// Tested against a 16-bit word, so a mask above 0xFFFF in this table could not match.
const NamedBit kFlagsBits[] = {
    {TE_RECREATE, "TE_RECREATE"},     {TE_ALTERASP, "TE_ALTERASP"},
    {TE_ENDPARA, "TE_ENDPARA"},       {TE_FORCEHORZALIGN, "TE_FORCEHORZALIGN"},
    {TE_NEWLINE, "TE_NEWLINE"},       {TE_MAYBESELECTED, "TE_MAYBESELECTED"},
    {PF_REGMARK, "PF_REGMARK"},       {PF_NEON, "PF_NEON"},
    {PF_BLEND, "PF_BLEND"},           {PF_NOCOLOR, "PF_NOCOLOR"},
    {PF_NEWSPACING, "PF_NEWSPACING"}, {PF_HASFLAG2, "PF_HASFLAG2"},
};

const NamedBit kFlags2Bits[] = {
    {PF2_USESPECIALPEN, "PF2_USESPECIALPEN"},
    {PF2_USECOLORREF, "PF2_USECOLORREF"},
    {PF2_NOXORDRAW, "PF2_NOXORDRAW"},
    {PF2_NEWNEON, "PF2_NEWNEON"},
    {PF2_FORCEXORDRAW, "PF2_FORCEXORDRAW"},
    {PF2_SHOWCHARHANDLES, "PF2_SHOWCHARHANDLES"},
    {PF2_PSMODE, "PF2_PSMODE"},
    {PF2_NOTREALPTR, "PF2_NOTREALPTR"},
    {PF2_CUTONLY, "PF2_CUTONLY"},
    {PF2_DRAWSTROKE, "PF2_DRAWSTROKE"},
    {PF2_MIRROR_X, "PF2_MIRROR_X"},
    {PF2_MIRROR_Y, "PF2_MIRROR_Y"},
    {PF2_SMALLCAPS, "PF2_SMALLCAPS"},
    {PF2_VERTICALTEXT, "PF2_VERTICALTEXT"},
    {PF2_DONTUSEPATHS, "PF2_DONTUSEPATHS"},
    {PF2_NOWELD, "PF2_NOWELD"},
    {PF2_SUPPRESSLOADERRORS, "PF2_SUPPRESSLOADERRORS"},
    {PF2_FILLWITHLAYERCOLOR, "PF2_FILLWITHLAYERCOLOR"},
    {PF2_POLYGON, "PF2_POLYGON"},
    {PF2_ROUNDEDRECT, "PF2_ROUNDEDRECT"},
    {PF2_NEONCENTERLINE, "PF2_NEONCENTERLINE"},
    {PF2_GENDFROMNEON, "PF2_GENDFROMNEON"},
    {PF2_NOOUTLINEDRAW, "PF2_NOOUTLINEDRAW"},
    {PF2_REGENDEPS, "PF2_REGENDEPS"},
    {PF2_DIMENSION, "PF2_DIMENSION"},
    {PF2_TEXTNOTE, "PF2_TEXTNOTE"},
};

// Ascending, except that PF3_SOFTSHADOW_SOURCE comes before PF3_PREVIEWMODE.
const NamedBit kFlags3Bits[] = {
    {PF3_SIGNBLANK, "PF3_SIGNBLANK"},
    {PF3_FIXEDSIZE, "PF3_FIXEDSIZE"},
    {PF3_CENTERORG, "PF3_CENTERORG"},
    {PF3_COLORVEC, "PF3_COLORVEC"},
    {PF3_PLOTSIGNBLANK, "PF3_PLOTSIGNBLANK"},
    {PF3_LOWRESARCS, "PF3_LOWRESARCS"},
    {PF3T_KEEPCOLORGRP, "PF3T_KEEPCOLORGRP"},
    {PF3_NOTREALPREVIEW, "PF3_NOTREALPREVIEW"},
    {PF3_NOFILTERING, "PF3_NOFILTERING"},
    {PF3_ONLYPREVIEW, "PF3_ONLYPREVIEW"},
    {PF3_SHOWVECHANDLES, "PF3_SHOWVECHANDLES"},
    {PF3_CVEDITMODE, "PF3_CVEDITMODE"},
    {PF3_EMFMODE, "PF3_EMFMODE"},
    {PF3_LED, "PF3_LED"},
    {PF3_LED_MODULES, "PF3_LED_MODULES"},
    {PF3_SOFTSHADOW_SOURCE, "PF3_SOFTSHADOW_SOURCE"},
    {PF3_PREVIEWMODE, "PF3_PREVIEWMODE"},
    {PF3_EFFECTED, "PF3_EFFECTED"},
    {PF3_TEXTONPATH, "PF3_TEXTONPATH"},
    {PF3_DONTREIMPORT, "PF3_DONTREIMPORT"},
    {PF3_SOFTSHADOW_GROUP, "PF3_SOFTSHADOW_GROUP"},
};

const NamedBit kFlags4Bits[] = {
    {PF4_SOFTSHADOW_ALPHA, "PF4_SOFTSHADOW_ALPHA"},
    {PF4_TEMPHIDE_SOFTSHADOW, "PF4_TEMPHIDE_SOFTSHADOW"},
    {PF4_PHOTOMASK, "PF4_PHOTOMASK"},
    {PF4_LETTERFOUND, "PF4_LETTERFOUND"},
    {PF4_REGENSOFTSHADOW, "PF4_REGENSOFTSHADOW"},
    {PF4_CONTOURCUTPATH, "PF4_CONTOURCUTPATH"},
    {PF4_DONTCLIP, "PF4_DONTCLIP"},
    {PF4_ARROW, "PF4_ARROW"},
    {PF4_LOSSLESSBITMAP, "PF4_LOSSLESSBITMAP"},
    {PF4_COLORPROFILE, "PF4_COLORPROFILE"},
    {PF4_EMBEDDEDPROFILE, "PF4_EMBEDDEDPROFILE"},
    {PF4_CUSTOM_RI, "PF4_CUSTOM_RI"},
    {PF4_TRANSBITMAP, "PF4_TRANSBITMAP"},
    {PF4_DISABLEDYNEFF, "PF4_DISABLEDYNEFF"},
    {PF4_NOPOLYCACHE, "PF4_NOPOLYCACHE"},
    {PF4_HIDECONTOUR, "PF4_HIDECONTOUR"},
    {PF4_BEVEL, "PF4_BEVEL"},
    {PF4_CPREGMARK1, "PF4_CPREGMARK1"},
    {PF4_CPREGMARK2, "PF4_CPREGMARK2"},
    {PF4_CPREGMARK3, "PF4_CPREGMARK3"},
    {PF4_CPREGMARK4, "PF4_CPREGMARK4"},
    {PF4_CPREGMARKDATA, "PF4_CPREGMARKDATA"},
    {PF4_PLACE_MODULES_AT_CORNERS, "PF4_PLACE_MODULES_AT_CORNERS"},
    {PF4_USE_NEW_FLOW, "PF4_USE_NEW_FLOW"},
    {PF4_LED_RADIUS_CORNERS, "PF4_LED_RADIUS_CORNERS"},
    {PF4_MORESTROKES, "PF4_MORESTROKES"},
    {PF4_LED_TOTALS, "PF4_LED_TOTALS"},
    {PF4_LINKEDINLINE, "PF4_LINKEDINLINE"},
    {PF4_OCL, "PF4_OCL"},
    {PF4_OCLDIRTY, "PF4_OCLDIRTY"},
    {PF4_LED_CHANNEL, "PF4_LED_CHANNEL"},
    {PF4_HAS_FLAGS5, "PF4_HAS_FLAGS5"},
};

// The low eight bits, then the dependant bits in text order.
const NamedBit kFlags5Bits[] = {
    {PF5_LEDSTATS, "PF5_LEDSTATS"},
    {PF5_IMAGE_FILL, "PF5_IMAGE_FILL"},
    {PF5_OVERRIDE_LED_COLOR, "PF5_OVERRIDE_LED_COLOR"},
    {PF5_CHANNEL_LETTER, "PF5_CHANNEL_LETTER"},
    {PF5_FORCE_STD_MODE, "PF5_FORCE_STD_MODE"},
    {PF5_3D_OBJECT, "PF5_3D_OBJECT"},
    {PF5_PARATEXT, "PF5_PARATEXT"},
    {PF5_PARATEXT_FRAME, "PF5_PARATEXT_FRAME"},
    {PF5_HAS_DEPENDANT, "PF5_HAS_DEPENDANT"},
    {PF5_DYNOUTLINE_DEP, "PF5_DYNOUTLINE_DEP"},
    {PF5_DYNSHADOW_DEP, "PF5_DYNSHADOW_DEP"},
    {PF5_DYNCONTOUR_DEP, "PF5_DYNCONTOUR_DEP"},
    {PF5_BEVEL_DEP, "PF5_BEVEL_DEP"},
};

const NamedBit kFlags6Bits[] = {
    {PF6_CP_REG_MARK_SRC, "PF6_CP_REG_MARK_SRC"},
    {PF6_GLOW, "PF6_GLOW"},
    {PF6_DYN_CP_REG_MARK, "PF6_DYN_CP_REG_MARK"},
    {PF6_EXCLUDE_FROM_CONTOUR_GROUP, "PF6_EXCLUDE_FROM_CONTOUR_GROUP"},
    {PF6_ADD_REG_MARKS, "PF6_ADD_REG_MARKS"},
    {PF6_SINGLE_CONTOUR, "PF6_SINGLE_CONTOUR"},
    {PF6_HIDE_IN_CONTOUR_GROUP, "PF6_HIDE_IN_CONTOUR_GROUP"},
    {PF6_HIDE_SINGLE_REGMARK, "PF6_HIDE_SINGLE_REGMARK"},
    {PF6_NEVER_RECALC_BOUNDS, "PF6_NEVER_RECALC_BOUNDS"},
    {PF6_QUICK_COPY_ENABLED, "PF6_QUICK_COPY_ENABLED"},
    {PF6_LAST_DRAW_FILLED, "PF6_LAST_DRAW_FILLED"},
    {PF6_HAS_EFFECT_PREVIEW, "PF6_HAS_EFFECT_PREVIEW"},
    {PF6_LOCKED_GROUP_CONTOUR, "PF6_LOCKED_GROUP_CONTOUR"},
    {PF6_HARD_EDGE_NO_AA, "PF6_HARD_EDGE_NO_AA"},
    {PF6_RASTERIZE_GRAD, "PF6_RASTERIZE_GRAD"},
    {PF6_NO_BOUNDS_CACHING, "PF6_NO_BOUNDS_CACHING"},
    {PF6_SHAPE_CORNERS_SCALED, "PF6_SHAPE_CORNERS_SCALED"},
    {PF6_EFFECT_REPLACE, "PF6_EFFECT_REPLACE"},
    {PF6_HAS_SERIALIZE_VER, "PF6_HAS_SERIALIZE_VER"},
    {PF6_NO_CM, "PF6_NO_CM"},
    {PF6_HIDE_BEVEL, "PF6_HIDE_BEVEL"},
    {PF6_HIDE_BLEND, "PF6_HIDE_BLEND"},
    {PF6_HIDE_SOFT_SHADOW, "PF6_HIDE_SOFT_SHADOW"},
    {PF6_HIDE_FEATHER, "PF6_HIDE_FEATHER"},
    {PF6_USE_CUDA, "PF6_USE_CUDA"},
    {PF6_3D_CONVEX, "PF6_3D_CONVEX"},
    {PF6_HIDE_STROKE, "PF6_HIDE_STROKE"},
    {PF6_HIDE_IMAGE_FILL, "PF6_HIDE_IMAGE_FILL"},
    {PF6_HIDE_CONTOUR, "PF6_HIDE_CONTOUR"},
    {PF6_HIDE_TRANS, "PF6_HIDE_TRANS"},
    {PF6_HIDE_PROPS, "PF6_HIDE_PROPS"},
    {PF6_HAS_FLAGS7, "PF6_HAS_FLAGS7"},
};

// Ample for the present tables: the one for `Flags6` has 32 names of at most 30 characters, which
// with a space before each come to less than 1000 bytes. Longer text would be cut, not written
// past the end.
constexpr std::size_t kFlagTextSize = 5000;

// Builds one flag text into a word's own buffer; appending stops at the end
// of the buffer, which always stays terminated.
class FlagText {
 public:
  // The buffer belongs to the caller and must hold `kFlagTextSize` bytes, as its size is not
  // passed. A `lineWidth` of 0 means no line breaks.
  FlagText(char* buffer, DWORD value, int lineWidth = 0) : buffer_(buffer), lineWidth_(lineWidth) {
    // The value 0x24 gives "[0x24] ". AddName puts a space before each name, so two spaces
    // separate the head from the first name. The cast matches the argument to %X, since DWORD is
    // an unsigned long on Windows.
    int n = std::snprintf(buffer_, kFlagTextSize, "[0x%X] ", static_cast<unsigned>(value));
    // A negative result means that formatting failed; cast directly it would become a huge length.
    // Otherwise the head has at most 13 characters, so `length_` starts well inside the buffer.
    length_ = n < 0 ? 0 : static_cast<std::size_t>(n);
  }

  void AddName(const char* name) {
    int nameLength = static_cast<int>(std::strlen(name));
    // The count covers the names alone, not the head or the spaces. With a width of 20, names of
    // 9, 9 and 8 characters put two on the first line (18), and the third breaks because 26 is
    // over 20; the count then restarts at 8. A name longer than the width is not split.
    if (lineWidth_ != 0 && lineCount_ + nameLength > lineWidth_) {
      Append("\r\n");
      lineCount_ = 0;
    }
    Append(" ");
    Append(name);
    lineCount_ += nameLength;
  }

  // The table length N is deduced from the array, so a row can be added to a table without
  // changing a count elsewhere.
  template <std::size_t N>
  void AddSetBits(DWORD value, const NamedBit (&bits)[N]) {
    // Any common bit counts as a match, so this suits tables of single bits but not the anchor
    // codes. Two rows with the same bit add both names.
    for (const NamedBit& bit : bits)
      if (value & bit.mask) AddName(bit.name);
  }

  // Points into the caller's buffer, not into this object, so the text outlives the FlagText that
  // built it.
  const char* Text() const { return buffer_; }

 private:
  void Append(const char* text) {
    // One byte is kept back for the terminator. At length 4990 the room is 9: a name of 12
    // characters is cut to 9, the length becomes 4999 and the 0 goes into the last byte. From then
    // on the room is 0 and further appends copy nothing. The subtraction cannot wrap as long as
    // `length_` stays at or below 4999, which the cut ensures.
    std::size_t room = kFlagTextSize - 1 - length_;
    std::size_t n = std::strlen(text);
    if (n > room) n = room;
    std::memcpy(buffer_ + length_, text, n);
    length_ += n;
    buffer_[length_] = 0;
  }

  char* buffer_;
  std::size_t length_ = 0;
  int lineWidth_;
  int lineCount_ = 0;
};

// The three steps fix the order of the text: single bits, anchor, then the lock and selection
// bits.
const char* BuildType2Text(char* buffer, DWORD type2, int lineWidth) {
  FlagText text(buffer, type2, lineWidth);
  text.AddSetBits(type2, kType2Bits);
  // The field is compared whole because nine codes in four bits must share bits; a bit test would
  // also name anchors that are not set. A field value without a row adds no name.
  for (const NamedBit& anchor : kType2Anchors)
    if ((type2 & EO2_ANCHOR_MASK) == anchor.mask) text.AddName(anchor.name);
  text.AddSetBits(type2, kType2LockBits);
  return text.Text();
}

// For words made of single bits only. The FlagText is local, but the returned pointer is the
// `buffer` passed in.
template <std::size_t N>
const char* BuildText(char* buffer, DWORD value, const NamedBit (&bits)[N]) {
  FlagText text(buffer, value);
  text.AddSetBits(value, bits);
  return text.Text();
}

}  // namespace

// The caller must not free the text, and must copy it to keep it past the next call.
const char* TypeText(DWORD type) {
  static char buffer[kFlagTextSize];
  return BuildText(buffer, type, kTypeBits);
}

// Passes 0 as the line width, so the whole text stays on one line.
const char* Type2Text(DWORD type2) {
  static char buffer[kFlagTextSize];
  return BuildType2Text(buffer, type2, 0);
}

// The word is widened to a DWORD with its upper half 0, so the head shows at most four hexadecimal
// digits.
const char* FlagsText(WORD flags) {
  static char buffer[kFlagTextSize];
  return BuildText(buffer, flags, kFlagsBits);
}

// With a buffer of its own, this text can stand in one print call next to that of Flags3Text; two
// calls of Flags2Text there would show the same text twice.
const char* Flags2Text(DWORD flags2) {
  static char buffer[kFlagTextSize];
  return BuildText(buffer, flags2, kFlags2Bits);
}

const char* Flags3Text(DWORD flags3) {
  static char buffer[kFlagTextSize];
  return BuildText(buffer, flags3, kFlags3Bits);
}

const char* Flags4Text(DWORD flags4) {
  static char buffer[kFlagTextSize];
  return BuildText(buffer, flags4, kFlags4Bits);
}

// Names follow the table, so the dependant bits come after the low eight whatever their values
// are.
const char* Flags5Text(DWORD flags5) {
  static char buffer[kFlagTextSize];
  return BuildText(buffer, flags5, kFlags5Bits);
}

// A value of 0 gives just the head, "[0x0] ", and not an empty text; the same holds for the other
// words built by BuildText.
const char* Flags6Text(DWORD flags6) {
  static char buffer[kFlagTextSize];
  return BuildText(buffer, flags6, kFlags6Bits);
}
