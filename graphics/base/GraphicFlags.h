// The flag words of graphics: every named bit of the type words `Type` and
// `Type2` that every graphic and group carries, and of the words `Flags` to
// `Flags7` of a graphic, with the diagnostic text of each word.
//
// The words are stored with the graphic in every layout format, so the bit
// values never change. Bits that carry no name are used by value where they
// are set and tested.
#pragma once

#include "platform/windows/WinTypes.h"

// `Type`, the type word of every graphic and group.
constexpr DWORD EO_PART = 0x1;
constexpr DWORD EO_GROUP = 0x2;
constexpr DWORD EO_CHAR = 0x4;
constexpr DWORD EO_TEXTLINE = 0x10;
constexpr DWORD EO_TEXTGROUP = 0x20;
constexpr DWORD EO_CHARGROUP = 0x40;
constexpr DWORD EO_SHAPE = 0x80;
constexpr DWORD EO_VECEDIT = 0x100;
constexpr DWORD EO_HORZMIRROR = 0x200;
constexpr DWORD EO_VERTMIRROR = 0x400;
constexpr DWORD EO_REGEN = 0x800;
constexpr DWORD EO_CENTERED = 0x1000;
constexpr DWORD EO_RIGHT = 0x2000;
constexpr DWORD EO_LEFT = 0x4000;
constexpr DWORD EO_MANKERNED = 0x4000;
constexpr DWORD EO_NODRAW = 0x8000;

// `Type2`, the second type word. Bits 8 to 11 hold the anchor code (index + 1).
constexpr DWORD EO2_LOCKED = 0x1;
constexpr DWORD EO2_SHORT = 0x2;
constexpr DWORD EO2_SELECTION = 0x4;
constexpr DWORD EO2_CLIP = 0x8;
constexpr DWORD EO2_CLIPPATH = 0x10;
constexpr DWORD EO2_NOEDIT = 0x20;
constexpr DWORD EO2_NODISTORT = 0x40;
constexpr DWORD EO2_NOGROUPING = 0x80;
constexpr DWORD EO2_ANCHOR_LL = 0x100;
constexpr DWORD EO2_ANCHOR_ML = 0x200;
constexpr DWORD EO2_ANCHOR_UL = 0x300;
constexpr DWORD EO2_ANCHOR_UM = 0x400;
constexpr DWORD EO2_ANCHOR_UR = 0x500;
constexpr DWORD EO2_ANCHOR_MR = 0x600;
constexpr DWORD EO2_ANCHOR_LR = 0x700;
constexpr DWORD EO2_ANCHOR_LM = 0x800;
constexpr DWORD EO2_ANCHOR_MM = 0x900;
constexpr DWORD EO2_SEL_BBOX = 0x1000;
constexpr DWORD EO2_SEL_PIP = 0x2000;
constexpr DWORD EO2_SEL_VIP = 0x4000;
constexpr DWORD EO2_SCALE_LOCK = 0x8000;
constexpr DWORD EO2_SLANT_LOCK = 0x10000;
constexpr DWORD EO2_ROTATE_LOCK = 0x20000;
constexpr DWORD EO2_GHOSTDUP = 0x40000;
constexpr DWORD EO2_SEL_VIP_OPEN = 0x80000;
constexpr DWORD EO2_ADOBECLIP = 0x100000;
constexpr DWORD EO2_WINDINGFILL = 0x400000;  // loops are filled by the winding rule
constexpr DWORD EO2_FAST_FULL_REGEN = 0x200000;
constexpr DWORD EO2_CLIP_PATH_DISABLED = 0x20000000;

// `Flags`, the 16-bit word of a graphic: text-engine bits and part bits.
constexpr WORD TE_RECREATE = 0x10;
constexpr WORD TE_ALTERASP = 0x20;
constexpr WORD TE_ENDPARA = 0x40;
constexpr WORD TE_FORCEHORZALIGN = 0x80;
constexpr WORD TE_NEWLINE = 0x100;
constexpr WORD TE_MAYBESELECTED = 0x200;
constexpr WORD PF_REGMARK = 0x400;
constexpr WORD PF_NEON = 0x800;
constexpr WORD PF_BLEND = 0x1000;
constexpr WORD PF_NOCOLOR = 0x2000;
constexpr WORD PF_NEWSPACING = 0x4000;
constexpr WORD PF_HASFLAG2 = 0x8000;

// `Flags2`.
constexpr DWORD PF2_USESPECIALPEN = 0x1;
constexpr DWORD PF2_USECOLORREF = 0x8;
constexpr DWORD PF2_NOXORDRAW = 0x10;
constexpr DWORD PF2_NEWNEON = 0x20;
constexpr DWORD PF2_FORCEXORDRAW = 0x40;
constexpr DWORD PF2_SHOWCHARHANDLES = 0x80;
constexpr DWORD PF2_PSMODE = 0x100;
constexpr DWORD PF2_NOTREALPTR = 0x200;
constexpr DWORD PF2_CUTONLY = 0x400;
constexpr DWORD PF2_DRAWSTROKE = 0x800;
constexpr DWORD PF2_MIRROR_X = 0x1000;
constexpr DWORD PF2_MIRROR_Y = 0x2000;
constexpr DWORD PF2_SMALLCAPS = 0x4000;
constexpr DWORD PF2_VERTICALTEXT = 0x10000;
constexpr DWORD PF2_DONTUSEPATHS = 0x20000;
constexpr DWORD PF2_NOWELD = 0x40000;
constexpr DWORD PF2_SUPPRESSLOADERRORS = 0x80000;
constexpr DWORD PF2_FILLWITHLAYERCOLOR = 0x100000;
constexpr DWORD PF2_POLYGON = 0x200000;
constexpr DWORD PF2_ROUNDEDRECT = 0x400000;
constexpr DWORD PF2_NEONCENTERLINE = 0x800000;
constexpr DWORD PF2_GENDFROMNEON = 0x1000000;
constexpr DWORD PF2_NOOUTLINEDRAW = 0x2000000;
constexpr DWORD PF2_REGENDEPS = 0x4000000;
constexpr DWORD PF2_DIMENSION = 0x8000000;
constexpr DWORD PF2_TEXTNOTE = 0x40000000;

// `Flags3`.
constexpr DWORD PF3_SIGNBLANK = 0x1;
constexpr DWORD PF3_FIXEDSIZE = 0x2;
constexpr DWORD PF3_CENTERORG = 0x4;
constexpr DWORD PF3_COLORVEC = 0x8;
constexpr DWORD PF3_PLOTSIGNBLANK = 0x10;
constexpr DWORD PF3_LOWRESARCS = 0x20;
constexpr DWORD PF3T_KEEPCOLORGRP = 0x100;
constexpr DWORD PF3_NOTREALPREVIEW = 0x200;
constexpr DWORD PF3_NOFILTERING = 0x400;
constexpr DWORD PF3_ONLYPREVIEW = 0x800;
constexpr DWORD PF3_STROKEFIRST = 0x1000;  // the strokes are painted before the fill
constexpr DWORD PF3_SHOWVECHANDLES = 0x2000;
constexpr DWORD PF3_CVEDITMODE = 0x4000;
constexpr DWORD PF3_ABSSTROKEWIDTH = 0x10000;  // the stroke width is not scaled
constexpr DWORD PF3_FORCETOP = 0x20000;  // drawn after every layer
constexpr DWORD PF3_BLACKOUTPREVIEW = 0x200000;  // neon: blacked-out stretches get no glass
constexpr DWORD PF3_EMFMODE = 0x400000;
constexpr DWORD PF3_LED = 0x800000;
constexpr DWORD PF3_LED_MODULES = 0x1000000;
constexpr DWORD PF3_PREVIEWMODE = 0x2000000;
constexpr DWORD PF3_SOFTSHADOW_SOURCE = 0x4000000;
constexpr DWORD PF3_EFFECTED = 0x8000000;
constexpr DWORD PF3_TEXTONPATH = 0x20000000;
constexpr DWORD PF3_DONTREIMPORT = 0x40000000;
constexpr DWORD PF3_SOFTSHADOW_GROUP = 0x80000000;

// `Flags4`.
constexpr DWORD PF4_SOFTSHADOW_ALPHA = 0x1;
constexpr DWORD PF4_TEMPHIDE_SOFTSHADOW = 0x2;
constexpr DWORD PF4_PHOTOMASK = 0x4;
constexpr DWORD PF4_LETTERFOUND = 0x8;
constexpr DWORD PF4_REGENSOFTSHADOW = 0x10;
constexpr DWORD PF4_CONTOURCUTPATH = 0x20;
constexpr DWORD PF4_DONTCLIP = 0x40;
constexpr DWORD PF4_ARROW = 0x80;
constexpr DWORD PF4_LOSSLESSBITMAP = 0x100;
constexpr DWORD PF4_COLORPROFILE = 0x200;
constexpr DWORD PF4_EMBEDDEDPROFILE = 0x400;
constexpr DWORD PF4_CUSTOM_RI = 0x800;
constexpr DWORD PF4_TRANSBITMAP = 0x1000;
constexpr DWORD PF4_DISABLEDYNEFF = 0x2000;
constexpr DWORD PF4_NOPOLYCACHE = 0x4000;
constexpr DWORD PF4_HIDECONTOUR = 0x8000;
constexpr DWORD PF4_BEVEL = 0x10000;
constexpr DWORD PF4_CPREGMARK1 = 0x20000;
constexpr DWORD PF4_CPREGMARK2 = 0x40000;
constexpr DWORD PF4_CPREGMARK3 = 0x80000;
constexpr DWORD PF4_CPREGMARK4 = 0x100000;
constexpr DWORD PF4_CPREGMARKDATA = 0x200000;
constexpr DWORD PF4_PLACE_MODULES_AT_CORNERS = 0x400000;
constexpr DWORD PF4_USE_NEW_FLOW = 0x800000;
constexpr DWORD PF4_LED_RADIUS_CORNERS = 0x1000000;
constexpr DWORD PF4_MORESTROKES = 0x2000000;
constexpr DWORD PF4_LED_TOTALS = 0x4000000;
constexpr DWORD PF4_LINKEDINLINE = 0x8000000;
constexpr DWORD PF4_OCL = 0x10000000;
constexpr DWORD PF4_OCLDIRTY = 0x20000000;
constexpr DWORD PF4_LED_CHANNEL = 0x40000000;
constexpr DWORD PF4_HAS_FLAGS5 = 0x80000000;

// `Flags5`.
constexpr DWORD PF5_LEDSTATS = 0x1;
constexpr DWORD PF5_IMAGE_FILL = 0x4;
constexpr DWORD PF5_OVERRIDE_LED_COLOR = 0x8;
constexpr DWORD PF5_CHANNEL_LETTER = 0x10;
constexpr DWORD PF5_FORCE_STD_MODE = 0x20;
constexpr DWORD PF5_PARATEXT = 0x40;
constexpr DWORD PF5_PARATEXT_FRAME = 0x80;
constexpr DWORD PF5_REVEC_SMOOTHED = 0x1000;  // nodes of a revectorized graphic smoothed
constexpr DWORD PF5_STATS_TEXT = 0x2000;      // real-time statistics or template text
constexpr DWORD PF5_HAS_DEPENDANT = 0x400000;
constexpr DWORD PF5_DYNOUTLINE_DEP = 0x1000000;
constexpr DWORD PF5_BEVEL_DEP = 0x2000000;
constexpr DWORD PF5_DYNSHADOW_DEP = 0x10000000;
constexpr DWORD PF5_DYNCONTOUR_DEP = 0x20000000;
constexpr DWORD PF5_OUTLINE_LOOPS_ORDERED = 0x80000000;  // loops put in order for outlining

// `Flags6`.
constexpr DWORD PF6_CP_REG_MARK_SRC = 0x1;
constexpr DWORD PF6_GLOW = 0x2;
constexpr DWORD PF6_DYN_CP_REG_MARK = 0x4;
constexpr DWORD PF6_EXCLUDE_FROM_CONTOUR_GROUP = 0x8;
constexpr DWORD PF6_ADD_REG_MARKS = 0x10;
constexpr DWORD PF6_SINGLE_CONTOUR = 0x20;
constexpr DWORD PF6_HIDE_IN_CONTOUR_GROUP = 0x40;
constexpr DWORD PF6_HIDE_SINGLE_REGMARK = 0x80;
constexpr DWORD PF6_NEVER_RECALC_BOUNDS = 0x100;
constexpr DWORD PF6_QUICK_COPY_ENABLED = 0x200;
constexpr DWORD PF6_LAST_DRAW_FILLED = 0x400;
constexpr DWORD PF6_HAS_EFFECT_PREVIEW = 0x800;
constexpr DWORD PF6_LOCKED_GROUP_CONTOUR = 0x1000;
constexpr DWORD PF6_HARD_EDGE_NO_AA = 0x2000;
constexpr DWORD PF6_RASTERIZE_GRAD = 0x4000;
constexpr DWORD PF6_NO_BOUNDS_CACHING = 0x8000;
constexpr DWORD PF6_SHAPE_CORNERS_SCALED = 0x10000;
constexpr DWORD PF6_EFFECT_REPLACE = 0x20000;
constexpr DWORD PF6_HAS_SERIALIZE_VER = 0x40000;
constexpr DWORD PF6_NO_CM = 0x80000;
constexpr DWORD PF6_HIDE_BEVEL = 0x100000;
constexpr DWORD PF6_HIDE_BLEND = 0x200000;
constexpr DWORD PF6_HIDE_SOFT_SHADOW = 0x400000;
constexpr DWORD PF6_HIDE_FEATHER = 0x800000;
constexpr DWORD PF6_USE_CUDA = 0x1000000;
constexpr DWORD PF6_3D_CONVEX = 0x2000000;
// Of the PF5_ word: the graphic is shown as a 3D object.
constexpr DWORD PF5_3D_OBJECT = 0x10000;
constexpr DWORD PF6_HIDE_STROKE = 0x4000000;
constexpr DWORD PF6_HIDE_IMAGE_FILL = 0x8000000;
constexpr DWORD PF6_HIDE_CONTOUR = 0x10000000;
constexpr DWORD PF6_HIDE_TRANS = 0x20000000;
constexpr DWORD PF6_HIDE_PROPS = 0x40000000;
constexpr DWORD PF6_HAS_FLAGS7 = 0x80000000;

// Graphics generated by a dynamic effect carry one of these bits of `Flags5`.
constexpr DWORD PF5_DYNAMIC_DEP_MASK =
    PF5_DYNOUTLINE_DEP | PF5_BEVEL_DEP | PF5_DYNSHADOW_DEP | PF5_DYNCONTOUR_DEP;

// The anchor field of `Type2` (bits 8 to 11).
constexpr DWORD EO2_ANCHOR_MASK = 0xF00;

// Diagnostic texts of the flag words: "[0x%X] " with the word's value, then
// a blank and the name of every named bit that is set. Each word has its own
// static buffer of 5000 characters, which the next call for the same word
// overwrites; the text is cut at the end of the buffer.
const char* TypeText(DWORD type);
const char* Type2Text(DWORD type2);
const char* FlagsText(WORD flags);
const char* Flags2Text(DWORD flags2);
const char* Flags3Text(DWORD flags3);
const char* Flags4Text(DWORD flags4);
const char* Flags5Text(DWORD flags5);
const char* Flags6Text(DWORD flags6);
