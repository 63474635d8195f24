// The members of a graphic after its base part, in their order. They are
// kept together in one plain record so that the byte copy of a graphic is
// one assignment of this record: every member is a number, a fixed-size
// text, a small record of such, or a pointer. The pointers marked owned
// belong to the graphic that holds the record (see CGraphic for the rules).
#pragma once

#include <cstdint>
#include <type_traits>

#include "bitmaps/Color6.h"
#include "geometry/frect.h"
#include "graphics/base/LINKID.h"
#include "graphics/devicedata/GenNodeList.h"
#include "graphics/devicedata/PointList.h"
#include "graphics/devicedata/RasterCache.h"
#include "graphics/records/Appearance.h"
#include "graphics/records/Arrow.h"
#include "graphics/records/BlenderSlot.h"
#include "graphics/records/OwnedOnUse.h"
#include "graphics/records/BevelSettings.h"
#include "graphics/records/Convex3DSettings.h"
#include "graphics/records/Dimension.h"
#include "graphics/records/NoteValues.h"
#include "graphics/records/ParaFrame.h"
#include "graphics/records/QuickCopies.h"
#include "graphics/records/SignBlank.h"
#include "graphics/records/SoftShadow.h"
#include "graphics/records/StrokeRecord.h"
#include "graphics/records/Tool3DSettings.h"
#include "led/LEDData.h"
#include "led/LEDInfo.h"
#include "led/modules/ModuleDrawingLinks.h"
#include "neon/NeonOutputLists.h"
#include "neon/NeonParams.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CBlender;
class CBlurredMask;
class CEffectList;
class CGraphic;
class CGraphicHost;
class CNodeArray;
class CParaText;
class CPolyPolyCache;
class CTextNote;
class CTTDrawObj;
class LIST;
class VECLIST;
struct DRAWCACHE;
struct PATHCACHE;

struct CGraphicFields {
  // The graphics generated from a graphic by its dynamic effects: three
  // dynamic outlines, the dynamic shadow and the two bevel parts. Links.
  struct DEPENDANTLINKS {
    CGraphic* pDO1 = nullptr;
    CGraphic* pDO2 = nullptr;
    CGraphic* pDO3 = nullptr;
    CGraphic* pDSH = nullptr;
    CGraphic* pDBH = nullptr;
    CGraphic* pDBS = nullptr;

    bool Any() const { return pDO1 || pDO2 || pDO3 || pDSH || pDBH || pDBS; }
  };

  VECLIST* Vecs = nullptr;                                      // owned
  CBlurredMask* BlurredMasks[3] = {nullptr, nullptr, nullptr};  // owned by the drawing engines
  // Owned; the node array and the three caches are made on first use (see
  // COwnedOnUse).
  COwnedOnUse<CNodeArray> Nodes;
  COwnedOnUse<PATHCACHE> PathCache;
  CGraphicHost* Editor = nullptr;        // the editor whose graphic list holds the graphic
  CGraphicHost* LayoutEditor = nullptr;  // for contour, dependant and duplicate work
  CGraphicHost* OwnerEditor = nullptr;   // told by NotifyOwnerEditor
  // Owned: the generated nodes in one array; made on first use as the node
  // array is.
  COwnedOnUse<CGenNodeList> PLNodes;
  double PLNodesCurveScale = 0;          // device pixels per unit its curves were cut for
  COwnedOnUse<DRAWCACHE> DrawCache;      // owned
  char EffectsCategory[100] = {};
  HRGN Region = nullptr;            // owned: the kept region of the outline
  CPointList* PointList = nullptr;  // owned
  char FontFileName[128] = {};
  // Live spelling: one byte per byte of the text, 'M' for a character of a
  // misspelled word, else 0; not stored.
  BYTE SpellMarks[300] = {};
  float LineSpacing = 0;
  float SecondInline = 0;
  float WordSpacing = 0;
  float CharSpacing = 0;
  SHORT Align = 0;
  WORD Flags = 0;
  CGraphic* ParaTextFrame = nullptr;         // a link
  const void* ParaTextFrameLink2 = nullptr;  // a second link of the frame
  CParaText* ParaText = nullptr;             // owned
  // The frame layout of a graphic that is a paragraph-text frame.
  PARAFRAME ParaFrame;
  char TemplateText[200] = {};
  LONG ClippingID = 0;
  LONG RegenCountLimit = 0;
  LONG RegenCount = 0;
  float SideMidAngle = 0;
  float SideMidRatio = 0.5f;
  QUICKCOPIES QuickCopies;
  const void* EffectsPreview = nullptr;  // the effects library's preview; a link
  // Made at the graphic's first module-drawing link (few graphics have
  // one; the record is 7.5 KB).
  MODULEDRAWINGLINKS* ModuleDrawingLinks = nullptr;  // owned
  COwnedOnUse<CPolyPolyCache> PolyPolyCache;  // owned
  LEDINFO LEDInfo;
  RASTERCACHE RasterCacheGroup;
  NOTEVALUES NoteValues;
  NEONPARAMS NeonParams;
  NeonOutputLists NeonOutputs;  // only while its neon data is generated
  CLEDData LEDParams;               // its module record and runs are owned
  // The window rectangle of the density label as last drawn on the screen;
  // all 0 when none was drawn. Clicks on the label are tested against it.
  RECT LEDLabelRect = {0, 0, 0, 0};
  // The window rectangle of the name label as last drawn on the screen;
  // all 0 when none was drawn.
  RECT NameLabelRect = {0, 0, 0, 0};
  CTTDrawObj* TTDrawObj = nullptr;  // owned
  // Owned; made on first use (see CBlenderSlot).
  CBlenderSlot Blender;
  APPEARANCE Appearance;            // its blend records are owned
  DWORD Flags2 = 0;
  DWORD Flags3 = 0;
  DWORD Flags4 = 0;
  DWORD Flags5 = 0;
  DWORD Flags6 = 0;
  DWORD Flags7 = 0;
  CGraphic* GraphicLinks[2] = {nullptr, nullptr};  // cached links to two graphics
  CColor6 FillColor;
  CColor6 FurtherColors[2];
  STROKE Stroke;
  float StrokeScale = 0;
  STROKE Strokes[4];
  LONG ActiveStroke = 0;  // 0 `Stroke`, 1 to 4 an entry of `Strokes`
  LONG FormerGroupID = 0;
  CEffectList* EffectList = nullptr;  // owned
  CTextNote* TextNote = nullptr;      // owned
  LONG HousingID = 0;
  LONG CopyCount = 0;
  LONG LayerID = 0;
  LINKID SourceID;
  LINKID LinkID;
  LINKID DupID;
  LINKID StampedID;
  BYTE NeedsRegenBeforeEffects = 0;
  char ColorProfile[260] = {};
  // ---- Plain values that only the binary layout records of versions 5 to
  // 7 carry; nothing else reads them yet.
  // The rendering intent that goes with `ColorProfile`, 0 for the default.
  LONG RenderingIntent = 0;
  // The four text layout values: two reserved values, then the kind and
  // the value of the automatic line spacing (kind 3: per cent of the text
  // height, from "Globals.DefLineSpacing").
  LONG TextLayout[4] = {0, 0, 0, 0};
  // The two values kept with registration marks (`PF4_CPREGMARKDATA`).
  float RegMarkData[2] = {0, 0};
  // The three values and the id of module placement at corners
  // (`PF4_PLACE_MODULES_AT_CORNERS`).
  float CornerPlacement[3] = {0, 0, 0};
  LINKID CornerPlacementID;
  // The value version-7 records store last.
  DWORD LayoutValue7 = 0;
  DIMENSION Dimension;
  CGraphic* ScratchBitmap = nullptr;  // a link
  // The graphic whose LED figures an LED information text shows, found
  // again after a load by the id its LED information keeps
  // (`LEDInfo.Linked`). A link.
  CGraphic* LinkedGraphic = nullptr;
  // For a contour registration mark (`PF4_CPREGMARK1` to 4): the own id of
  // the contour source the mark belongs to. For a contour source with
  // registration marks (`PF6_CP_REG_MARK_SRC`): the id naming its marks.
  LINKID RegMarkSourceID;
  DEPENDANTLINKS DependantLinks;
  SOFTSHADOW SoftShadow;
  LONG VecChecksum = 0;
  ARROW Arrow;
  DWORD Magic2 = 0;
  BevelSettings Bevel;        // its point lists are owned
  Convex3DSettings Convex3D;  // its point list is owned
  Tool3DSettings Tool3D;

  // ---- Colour name and raster state (Graphic_colors.cpp).
  // The last proper name given to the fill colour; a colour given only by
  // its component values leaves it (SetFillColor).
  char ColorName[200] = {};
  // 1 while the graphic's pixels must be rebuilt; set with bit 0x40 of `Flags3`.
  LONG RasterDirty = 0;

  // 1 while the record is a view of another graphic's objects (made by
  // CopyDataTo): it then frees none of them.
  BYTE BorrowedView = 0;

  // ---- How far the effects reached beyond the plain device bounds at the
  // last full effect-rectangle computation, for the fast path of painting:
  // left, top, right and bottom, each as a fraction of the plain device
  // width (left, right) or height (top, bottom), 0 for a zero width or
  // height; and the feather reach in device pixels.
  float EffectExtentRatios[4] = {0, 0, 0, 0};
  LONG FeatherExtent = 0;

  // The rotated bounds of the source at this generated graphic's last
  // regeneration: a source whose bounds differ has moved. Never stored.
  FRECT SourceBoundsAtRegen;

  // ---- The effects-library entry of the part: the menu command assigned
  // to it and that command's text; and the legacy fill colour of
  // generation-5 archive records (screen colour, name, palette text).
  DWORD CommandID = 0;
  char CommandText[100] = {};
  COLORREF LegacyFillRGB = 0;
  char LegacyFillName[30] = {};
  char LegacyFillPalette[50] = {};
  // 1 while the active store writes the graphic.
  BYTE SavingToActiveStore = 0;
  // ---- A letter of a font: the element count its font part gives and its
  // row of the font's pair-spacing tables, one byte per column (150: no
  // adjustment; text/fonts/KestrovaFont.h).
  LONG LetterVecCount = 0;
  BYTE CharTable[224] = {};
  // ---- A text: the distance the text engine adds between neighbouring
  // letters and the average character width of the text's font, both in
  // design units and recomputed, never stored (text/TextEngine.h).
  float CharSpacingDelta = 0;
  float FontAvgCharWidth = 0;

  // ---- The GDI drawing's device data (render/partdraw*.cpp).
  // The cached device rectangle: window pixels of the editor at the last
  // regeneration or paint; the generated nodes' device points are relative
  // to its top-left corner. A right edge of 0 means not set.
  RECT DeviceRect{0, 0, 0, 0};
  // The cached real-world bounds; all zero means not cached.
  FRECT CachedRWBounds;
  // The stroke record the drawing works with (0 `Stroke`, 1 to 4 an entry
  // of `Strokes`): 0 except while the strokes are painted one by one.
  LONG CurrentStroke = 0;
  // The 1-based index of the fill colour in the working palette, 0 for
  // none (render/partdraw_colors.cpp).
  BYTE PaletteIndex = 0;
  // ---- The area of the vectors at the last GetArea, 0 while it is not
  // known; every change of the vectors clears it.
  float CachedArea = 0;

  // ---- The group whose contour the graphic belongs to (a dynamic group
  // contour or its registration marks): that group's `ID` and a link to it
  // (null when not resolved); 0 and null for none.
  DWORD ContourGroupID = 0;
  CBaseGraphic* ContourGroup = nullptr;
  // The linked image file of a bitmap graphic and its last-write time in
  // milliseconds since 1970 (0 when unknown).
  char LinkedImageFile[260] = {};
  std::int64_t LinkedImageTime = 0;
  // The shape values saved by StoreRoundRectRadii: corner radius and the
  // two inline thicknesses at their size on the layout.
  float SavedShapeValues[3] = {0, 0, 0};
  // The sign-blank record (PF3_SIGNBLANK).
  SIGNBLANK SignBlank;
  // A source whose state was restored (undo, redo, a replacing effect)
  // gives its dynamic outline's rings the looks kept in `Appearance` at the
  // next rebuild; each rebuild clears it.
  BYTE RestoreOutlineLooks = 0;
  // A dynamic outline ring: its source's scale factor when the ring was
  // last rebuilt (0 before), so that the ring's stroke follows the source's
  // scaling.
  float DynSourceScale = 0;
};

static_assert(std::is_trivially_copyable_v<CGraphicFields>,
              "the byte copy of a graphic copies its fields whole");
