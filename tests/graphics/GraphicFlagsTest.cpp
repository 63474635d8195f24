/*
 * Compares the readable texts made from a graphic's flag words with expected strings. Two
 * table-driven tests send values through function pointers: one compares complete strings for
 * combined values, the other takes flags singly and looks for their one name. A last test holds on
 * to returned pointers across further calls, because the texts live in buffers that later calls
 * write over. Small adaptors give the functions one signature, so that a table can mix flag words.
 */
#include "graphics/base/GraphicFlags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table. The expected string is complete: the value in upper-case hex without
// leading zeros, a bracket and a space, then the names, each with its own leading space. That is
// why two spaces stand before the first name and one trailing space is left when nothing is named.
struct FlagTextCase {
  const char* (*text)(DWORD);
  DWORD value;
  const char* expected;
};

const char* TypeTextOf(DWORD v) { return TypeText(v); }
const char* Type2TextOf(DWORD v) { return Type2Text(v); }
// The cast keeps the low 16 bits, so 0xFFFF is the widest value that can be checked through this
// adaptor.
const char* FlagsTextOf(DWORD v) { return FlagsText(static_cast<WORD>(v)); }

TEST(GraphicFlags, TextsNameEverySetBitInOrder) {
  // Names come out in the order of the text function, not of the expression: EO2_SCALE_LOCK is
  // written before EO2_SLANT_LOCK in a row below but printed after it. Bits without a name still
  // count in the hex part, as 0x2 and 0x80000000 do in [0xC0000003].
  const FlagTextCase cases[] = {
      {TypeTextOf, 0, "[0x0] "},
      {TypeTextOf, EO_PART | EO_REGEN, "[0x801]  EO_PART EO_REGEN"},
      // One bit, two names.
      {TypeTextOf, 0x4000, "[0x4000]  EO_LEFT EO_MANKERNED"},
      // The pending-draw mark has no name.
      {TypeTextOf, 0x8 | EO_NODRAW, "[0x8008]  EO_NODRAW"},
      // The anchor field is compared whole: 0x300 is one anchor, not two bits.
      {Type2TextOf, 0x300, "[0x300]  EO2_ANCHOR_UL"},
      {Type2TextOf, 0x900 | EO2_LOCKED, "[0x901]  EO2_LOCKED EO2_ANCHOR_MM"},
      {Type2TextOf,
       EO2_CLIPPATH | EO2_CLIP_PATH_DISABLED | EO2_NOEDIT | EO2_SCALE_LOCK | EO2_SLANT_LOCK |
           EO2_SEL_BBOX | EO2_FAST_FULL_REGEN,
       "[0x20219030]  EO2_CLIPPATH EO2_CLIP_PATH_DISABLED EO2_NOEDIT EO2_SLANT_LOCK "
       "EO2_SCALE_LOCK EO2_SEL_BBOX EO2_FAST_FULL_REGEN"},
      {Type2TextOf, 0x40000000 | 0x10000000, "[0x50000000] "},
      {FlagsTextOf, 0xFFFF,
       "[0xFFFF]  TE_RECREATE TE_ALTERASP TE_ENDPARA TE_FORCEHORZALIGN TE_NEWLINE "
       "TE_MAYBESELECTED PF_REGMARK PF_NEON PF_BLEND PF_NOCOLOR PF_NEWSPACING PF_HASFLAG2"},
      {Flags2Text, PF2_USESPECIALPEN | 0x2 | PF2_TEXTNOTE | 0x80000000,
       "[0xC0000003]  PF2_USESPECIALPEN PF2_TEXTNOTE"},
      {Flags3Text, PF3_SIGNBLANK | PF3T_KEEPCOLORGRP | PF3_PREVIEWMODE | PF3_SOFTSHADOW_SOURCE,
       "[0x6000101]  PF3_SIGNBLANK PF3T_KEEPCOLORGRP PF3_SOFTSHADOW_SOURCE PF3_PREVIEWMODE"},
      {Flags4Text, PF4_ARROW | PF4_HAS_FLAGS5, "[0x80000080]  PF4_ARROW PF4_HAS_FLAGS5"},
      {Flags5Text,
       PF5_PARATEXT_FRAME | PF5_BEVEL_DEP | PF5_DYNOUTLINE_DEP | PF5_DYNCONTOUR_DEP |
           PF5_DYNSHADOW_DEP | PF5_HAS_DEPENDANT | 0x400,
       "[0x33400480]  PF5_PARATEXT_FRAME PF5_HAS_DEPENDANT PF5_DYNOUTLINE_DEP "
       "PF5_DYNSHADOW_DEP PF5_DYNCONTOUR_DEP PF5_BEVEL_DEP"},
      {Flags6Text, PF6_GLOW | PF6_HAS_FLAGS7, "[0x80000002]  PF6_GLOW PF6_HAS_FLAGS7"},
  };
  // The text is compared before the next row's call, which may write into the same buffer.
  for (const FlagTextCase& c : cases) EXPECT_STREQ(c.text(c.value), c.expected) << c.expected;
}

// Every named bit of every word appears in its text, and nothing else does.
TEST(GraphicFlags, EveryNamedBitHasItsText) {
  struct Named {
    const char* (*text)(DWORD);
    DWORD bit;
    const char* name;
  };
  const Named names[] = {
      {TypeTextOf, EO_PART, "EO_PART"},
      {TypeTextOf, EO_GROUP, "EO_GROUP"},
      {TypeTextOf, EO_CHAR, "EO_CHAR"},
      {TypeTextOf, EO_TEXTLINE, "EO_TEXTLINE"},
      {TypeTextOf, EO_TEXTGROUP, "EO_TEXTGROUP"},
      {TypeTextOf, EO_CHARGROUP, "EO_CHARGROUP"},
      {TypeTextOf, EO_SHAPE, "EO_SHAPE"},
      {TypeTextOf, EO_VECEDIT, "EO_VECEDIT"},
      {TypeTextOf, EO_HORZMIRROR, "EO_HORZMIRROR"},
      {TypeTextOf, EO_VERTMIRROR, "EO_VERTMIRROR"},
      {TypeTextOf, EO_CENTERED, "EO_CENTERED"},
      {TypeTextOf, EO_RIGHT, "EO_RIGHT"},
      {Type2TextOf, EO2_SHORT, "EO2_SHORT"},
      {Type2TextOf, EO2_SELECTION, "EO2_SELECTION"},
      {Type2TextOf, EO2_CLIP, "EO2_CLIP"},
      {Type2TextOf, EO2_NODISTORT, "EO2_NODISTORT"},
      {Type2TextOf, EO2_NOGROUPING, "EO2_NOGROUPING"},
      {Type2TextOf, EO2_ANCHOR_LL, "EO2_ANCHOR_LL"},
      {Type2TextOf, EO2_ANCHOR_ML, "EO2_ANCHOR_ML"},
      {Type2TextOf, EO2_ANCHOR_UM, "EO2_ANCHOR_UM"},
      {Type2TextOf, EO2_ANCHOR_UR, "EO2_ANCHOR_UR"},
      {Type2TextOf, EO2_ANCHOR_MR, "EO2_ANCHOR_MR"},
      {Type2TextOf, EO2_ANCHOR_LR, "EO2_ANCHOR_LR"},
      {Type2TextOf, EO2_ANCHOR_LM, "EO2_ANCHOR_LM"},
      {Type2TextOf, EO2_SEL_PIP, "EO2_SEL_PIP"},
      {Type2TextOf, EO2_SEL_VIP, "EO2_SEL_VIP"},
      {Type2TextOf, EO2_ROTATE_LOCK, "EO2_ROTATE_LOCK"},
      {Type2TextOf, EO2_GHOSTDUP, "EO2_GHOSTDUP"},
      {Type2TextOf, EO2_SEL_VIP_OPEN, "EO2_SEL_VIP_OPEN"},
      {Type2TextOf, EO2_ADOBECLIP, "EO2_ADOBECLIP"},
      {Flags2Text, PF2_NEONCENTERLINE, "PF2_NEONCENTERLINE"},
      {Flags2Text, PF2_DIMENSION, "PF2_DIMENSION"},
      {Flags3Text, PF3_LED, "PF3_LED"},
      {Flags3Text, PF3_SOFTSHADOW_GROUP, "PF3_SOFTSHADOW_GROUP"},
      {Flags4Text, PF4_CPREGMARK4, "PF4_CPREGMARK4"},
      {Flags4Text, PF4_OCLDIRTY, "PF4_OCLDIRTY"},
      {Flags5Text, PF5_LEDSTATS, "PF5_LEDSTATS"},
      {Flags5Text, PF5_IMAGE_FILL, "PF5_IMAGE_FILL"},
      {Flags6Text, PF6_3D_CONVEX, "PF6_3D_CONVEX"},
      {Flags6Text, PF6_HIDE_PROPS, "PF6_HIDE_PROPS"},
  };
  for (const Named& n : names) {
    std::string text = n.text(n.bit);
    // The leading space makes the whole name match, so a longer name with the same ending does not
    // pass.
    std::string expected = " " + std::string(n.name);
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << n.name;
    // The first space from two characters after the bracket must be the one before the expected
    // name, so no other name precedes it. For "[0x1]  EO_PART" the search starts at index 6, and
    // 14 characters less the 8 of " EO_PART" is 6 too.
    EXPECT_EQ(text.find(' ', text.find("] ") + 2), text.size() - expected.size()) << text;
  }
}

TEST(GraphicFlags, EachWordKeepsItsOwnBuffer) {
  const char* type = TypeText(EO_PART);
  const char* flags2 = Flags2Text(PF2_CUTONLY);
  // Both pointers are read after both calls, so a buffer shared by the two words would show the
  // second text here.
  EXPECT_STREQ(type, "[0x1]  EO_PART");
  EXPECT_STREQ(flags2, "[0x400]  PF2_CUTONLY");
  // The result is dropped on purpose: the pointer kept from the first call must now show the new
  // text. A caller that needs a text for longer has to copy it.
  TypeText(EO_GROUP);
  EXPECT_STREQ(type, "[0x2]  EO_GROUP");
}

}  // namespace
