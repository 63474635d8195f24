// The base of every drawable object of a layout: the graphic, the group, the
// guide-line list and the pixel sequence. It holds what they share (name,
// placement, the two type words, the owner link, identity, validity stamp,
// draw timings and design style) and the virtual operations through which
// the editor, the drawing engines, the layout files and the tools treat
// every graphic alike. The base answers them with neutral values; the
// derived classes give the real answers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "bitmaps/Color6.h"
#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/LINKID.h"
#include "graphics/base/ScaleRequest.h"
#include "graphics/records/DesignStyle.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGraphics;
class CGroup;
class CLayer;
class CPSOut;
class CRealWnd;
class CRenderImage;
class DBFILE;
class CTextEngine;
class VECLIST;
class VECARRAY;
class CNormalizePass;
struct VEC;
struct CTangencyRun;

// The message handler through which the layout files save and count a
// graphic: (graphic, message, argument, extra).
using GRAPHICHANDLER = LONG (*)(CBaseGraphic* graphic, UINT message, void* argument, LPARAM extra);

// The validity stamp of every live graphic.
constexpr DWORD BASEGRAPHIC_MAGIC = 0x30297822;

class CBaseGraphic {
 public:
  struct SIZEF {
    float cx;
    float cy;
  };

  CBaseGraphic();
  // Copies every field; the copy keeps the identity of its source.
  CBaseGraphic(const CBaseGraphic& other);
  CBaseGraphic& operator=(const CBaseGraphic& other);
  virtual ~CBaseGraphic();

  // The creation init of a new graphic: name (empty for null), type word
  // and handler, a new identity, neutral placement, `Type2` from the setting
  // "Globals.LockRasterEffectsDefault".
  void InitBase(const char* name, DWORD type, GRAPHICHANDLER handler);

  // True for a null graphic; else whether the object is a live graphic with
  // its stamp. A freed graphic is recognised without reading its memory.
  // The whole-graphic option is accepted for the callers that pass it; the
  // live registry holds whole objects.
  static bool IsValid(const CBaseGraphic* graphic, bool wholeGraphic = false);
  // The same test, false for a null graphic.
  static bool IsValidPtr(const CBaseGraphic* graphic, bool wholeGraphic = false);

  // Owner links. The owner is always a group; it is kept as its base so
  // that the chain can be walked here.
  static CGroup* GetOwnerGroup(const CBaseGraphic* graphic);
  // Walks the owner chain to its end, stores it in `TopGroup` and returns it
  // (null for a graphic without owner). A group that owns itself, or two
  // groups that own each other, are cut at the first of them.
  static CBaseGraphic* GetTopGroup(CBaseGraphic* graphic);

  // Null-tolerant casts and names: null, or the text given, for null.
  static CGraphic* GetAsGraphicSafe(CBaseGraphic* graphic);
  static CGroup* GetAsGroupSafe(CBaseGraphic* graphic);
  // The graphic itself when it answers IsGraphic, else null.
  static CBaseGraphic* ToGraphic(CBaseGraphic* graphic);
  // `Name`; "<NULL CGraphic Name" for null.
  static std::string GetNameString(const CBaseGraphic* graphic);
  // The address of `Name`; the graphic must not be null.
  static char* GetNameAddress(CBaseGraphic* graphic) { return graphic->Name; }

  // At most 299 characters.
  void SetName(const char* text);
  // Keeps the path (at most 259 characters) as the graphic's source file
  // with that file's last-write time; the time stays 0 when the file cannot
  // be read.
  void SetSourceFile(const char* path);
  // Its name, or "<NULL CGraphic Name>" for null.
  static const char* GetNameSafe(const CBaseGraphic* graphic);

  // Owner links of grouping. SetOwner is the one way with undo: no owner
  // clears both links; the owner's id already held only sets the pointer;
  // a graphic without owner id (or with force) takes the owner; a graphic
  // of another group stays there and its top group goes under the owner
  // instead. SetOwnerLink sets both links without undo.
  static void SetOwner(CBaseGraphic* graphic, CBaseGraphic* owner, bool undo, bool force);
  static void SetOwnerLink(CBaseGraphic* graphic, CBaseGraphic* owner);
  // SetOwner; with list, the graphic and its parts are appended to the
  // group's lists too (bounds are left to the caller).
  static void AttachGraphic(CGroup* group, CBaseGraphic* graphic, bool spare, bool undo, bool list,
                            bool force);
  // The number of groups above the graphic (0 for null).
  static int GetGroupDepth(const CBaseGraphic* graphic);
  // Not barred from grouping (EO2_NOGROUPING clear).
  static bool CanGroup(const CBaseGraphic* graphic);
  // Contains (graphic) of this graphic.
  bool ContainsOf(const CBaseGraphic* graphic) { return Contains(graphic); }
  // The left edge of the rotated bounds; SetRight under the group code's
  // name.
  float GetRotatedLeft() const;
  void MoveRightTo(float x, bool flag) { SetRight(x, flag); }
  // The 151-byte fixed header of the version-4 binary record: the name (99
  // characters and a NUL in 100 bytes), the twelve placement floats
  // (little-endian), the palette index byte and the low 16 bits of `Type`.
  static constexpr int kFixedHeaderSize = 151;
  void GetFixedHeader(unsigned char (&out)[kFixedHeaderSize]) const;
  // Has an owner id and an owner group that is not a temporary selection.
  static bool IsGrouped(const CBaseGraphic* graphic);
  // Has an active clip path and an owner group, which it then clips.
  static bool ClipsWithinGroup(const CBaseGraphic* graphic);
  // Not to be drawn: null, `EO_NODRAW`, or a dependant whose source graphic
  // is not drawn.
  static bool IsHidden(const CBaseGraphic* graphic);

  // Flag words of the graphic, through the typed operations (type codes 1
  // to 7 name `Flags` to `Flags7`). The tests answer false for null.
  static bool HasPF2Flags(const CBaseGraphic* graphic, DWORD mask);
  static bool HasPF3Flags(const CBaseGraphic* graphic, DWORD mask);
  static bool HasPF4Flags(const CBaseGraphic* graphic, DWORD mask);
  static bool HasPF5Flags(const CBaseGraphic* graphic, DWORD mask);
  static bool HasPF6Flags(const CBaseGraphic* graphic, DWORD mask);
  static bool HasPF7Flags(const CBaseGraphic* graphic, DWORD mask);
  void AddPF4Flags(DWORD mask) { SetFlag(4, mask, true); }
  void ClearPF4Flags(DWORD mask) { SetFlag(4, mask, false); }
  void AddPF5Flags(DWORD mask) { SetFlag(5, mask, true); }
  void ClearPF3Flags(DWORD mask) { SetFlag(3, mask, false); }
  void AddPF6Flags(DWORD mask) { SetFlag(6, mask, true); }
  void ClearPF6Flags(DWORD mask) { SetFlag(6, mask, false); }
  // Clears the bits when any of them is set, else sets them all.
  void TogglePF6Flags(DWORD mask);
  void TogglePF3Flag(DWORD mask);
  // A part flagged `PF3_SIGNBLANK`; false for null.
  static bool IsSignBlank(const CBaseGraphic* graphic) {
    return HasPF3Flags(graphic, PF3_SIGNBLANK);
  }
  bool IsArrow() const { return TestFlag(4, PF4_ARROW, 0, 0); }
  bool IsPhotoMask() const { return TestFlag(4, PF4_PHOTOMASK, 0, 0); }
  bool IsContourCutPath() const { return TestFlag(4, PF4_CONTOURCUTPATH, 0, 0); }
  bool IsVisibleContourCutPath() const;
  // Generated by a dynamic effect.
  bool IsDynamicDependant() const;
  bool HasEO2Bit25() const { return (Type2 & 0x02000000) != 0; }
  bool HasActiveClipPath() const;
  // The colour tests of the drawing leave the graphic alone: bit
  // 0x10000000 of its PF7 word or a linked object (BaseGraphic_drawing.cpp).
  bool IsColorTestExempt();
  // Not a dimension and bit 0x2000 of its PF5 word clear: a graphic whose
  // fill and stroke the LED outline view may replace.
  bool IsPlainColorCandidate();
  // Another member of the graphic's owner group (not a selection) is an
  // active clip path; and whether the other graphic is one of its group.
  static bool IsClippedInGroup(const CBaseGraphic* graphic);
  static bool IsClipPathOf(const CBaseGraphic* graphic, const CBaseGraphic* other);
  // On sets `EO2_CLIPPATH` and clears `EO2_CLIP_PATH_DISABLED`; off clears
  // `EO2_CLIPPATH` and leaves the disabled bit. Answers the graphic.
  CBaseGraphic* SetClipPath(bool on);

  // The anchor index ((`Type2` >> 8) & 0xF) - 1: -1 for no anchor.
  int GetAnchorIndex() const { return static_cast<int>((Type2 >> 8) & 0xF) - 1; }
  // Stores index + 1 in the anchor field; -1 only clears it.
  void SetAnchor(int index);

  // `SetEO2Flags` on the graphic itself when asked, then on each part.
  void SetFlagsRecursive(DWORD mask, bool on, bool includeSelf);
  // A group rebuilds its member list and bounds.
  void RefreshGroup();
  // Forced tangency over a part's vectors (BaseGraphic_tangency.cpp): the
  // passes walk every joint with the part's scale and a deviation that
  // starts at maxDeviation and drops by maxDeviation / passes after each
  // pass; the process window, when given, shows the progress. The run's
  // settings are reloaded and its height set from the part's. Answers the
  // joints corrected, or -1 when the process window reported a cancel or
  // Escape was pressed after a pass; 0 for a graphic without vectors.
  int ForceTangency(HWND processWindow, int passes, double maxDeviation, CTangencyRun& run);
  int ForceTangency(HWND processWindow, int passes, double maxDeviation);
  // After a change: a group pushes its placement into its members
  // (NormalizeGroup), the graphic is flagged for regeneration and, unless
  // the flags hold 0x80, updated (Update with 1024); last its dependants
  // are brought up to date with the flags.
  void RegenAndUpdate(int flags);

  // Placement. The base bounds are `Actual` scaled, placed at `Org` and
  // stretched by `xScale`, before slant and rotation.
  FRECT GetBaseBounds() const;
  // Slant and rotation about the origin.
  FPOINT RotatePoint(const FPOINT& point) const;
  // The box around the four corners of the base bounds after slant and
  // rotation; the empty rectangle for null.
  static FRECT GetRotatedBounds(const CBaseGraphic* graphic);
  FRECT GetRotatedBounds() const { return GetRotatedBounds(this); }
  FRECT& GetRotatedBoundsRect(FRECT& out) const { return out = GetRotatedBounds(); }
  // Right minus left, and top minus bottom, of the base bounds.
  float GetWidth() const;
  float GetHeight() const;
  // Right minus left, and top minus bottom, of the rotated bounds.
  float GetBoundsWidth() const;
  float GetBoundsHeight() const;
  // The centre of the rotated bounds.
  FPOINT GetCenterPoint() const;

  // Maps a point of the graphic's own units to layout units, in place:
  // scale, origin, extend/condense about the origin, slant, shear (with the
  // slanted x), rotation about the origin.
  void MapLocalToLayout(FPOINT& point) const;
  // The point mapped by MapLocalToLayout; unchanged for null.
  static FPOINT GetLayoutPoint(const CBaseGraphic* graphic, const FPOINT& point);

  // ---- The inverse mapping (BaseGraphic_layoutmap.cpp).
  // A layout point in the graphic's own units, written into `out` (which
  // may be the point itself): rotation, shear, slant and extend/condense
  // undone about the origin, then the origin and scale. A graphic of zero
  // scale or horizontal scale leaves the point where it is.
  FPOINT& LayoutToLocalInto(const FPOINT& layoutPoint, FPOINT& out) const;

  // GetEffectDeviceRect with every option of the effect extents added.
  RECT& GetEffectDeviceRectAll(RECT& out, DWORD partFlags) {
    return GetEffectDeviceRect(out, partFlags | 0x867);
  }
  // Update with the contour option added.
  void UpdateAndContours(DWORD flags) { Update(flags | 1, 0); }
  void ApplyFillColor(const CColor6& color, int option) { SetFillColor(color, option); }
  // SetFillColor with black RGB and no flags (Graphic_colors.cpp).
  void ResetFillColor();
  // No fill: the fill colour unset (SetFillColor with an empty colour).
  void ClearFill();
  // Moves the graphic so that its centre lands on the point (through
  // `Translate`), then tells the owner's editor.
  void MoveCenterTo(const FPOINT& point);
  // Moves the graphic horizontally so that its centre lies at x.
  void MoveCenterXTo(float x);
  // The named points of the base bounds after slant and rotation.
  FPOINT GetBottomLeft() const;
  FPOINT GetTopLeft() const;
  FPOINT GetTopRight() const;
  FPOINT GetBottomRight() const;
  FPOINT GetMiddleLeft() const;
  FPOINT GetMiddleRight() const;
  FPOINT GetTopMiddle() const;
  FPOINT GetBottomMiddle() const;

  // The null-safe form of GetShortLabel below.
  static std::string& GetShortLabel(CBaseGraphic* graphic, std::string& out);
  static int GetTextAlignment(CBaseGraphic* graphic);

  // ---- Unit conversions and small queries of the bounds helpers.
  // length / `xScale` / `scale`, and / the owner group's `xScale` and
  // `scale` when there is one.
  float ScaleToLocal(float length) const;
  // A layout length in the graphic's units: length / `scale`.
  float LayoutToLocalLength(float length) const;
  // A point of the graphic's units in layout units (MapLocalToLayout).
  FPOINT LocalToLayoutPoint(float x, float y) const;
  // 1 when `Type2` has the bit the second text engine sets on the graphics
  // it generates, else 0.
  int IsTextEngineGenerated() const { return (Type2 & 0x1000000) ? 1 : 0; }
  // The text engine of the graphic (BaseGraphic_text.cpp): for a
  // paragraph text the paragraph-text engine once one is installed, else
  // the plain engine.
  static CTextEngine* GetTextEngine(CBaseGraphic* graphic);
  // The text of a text graphic through its text engine (at most 299
  // characters), rebuilt when asked; nothing for a graphic that is no part.
  void SetGraphicText(const char* text, bool regenerate);
  // The font file of a text graphic through its text engine: with
  // regenerate the letters are rebuilt (with an undo step "Font" when undo
  // is set), else only the name changes.
  void SetGraphicFont(const char* fontName, bool regenerate, bool undo);
  // Installs the paragraph-text engine (null: paragraph texts are served
  // by the plain engine).
  static void SetParaTextEngine(CTextEngine* engine);
  static bool IsInGroup(const CBaseGraphic* graphic) { return graphic && graphic->OwnerGroup; }
  static bool CanVerticalShearOf(CBaseGraphic* graphic) {
    return graphic && graphic->CanVerticalShear();
  }
  static bool IsNotEffectDependantOf(CBaseGraphic* graphic) {
    return graphic && graphic->IsNotEffectDependant();
  }

  // ---- Layers, names, mirroring and unit conversions (BaseGraphic_layers.cpp,
  // BaseGraphic_mirror.cpp).
  // The layer of a part's `LayerID` in the program's layer list (by id,
  // then by index); null for a group, null and for an id no layer has.
  static CLayer* GetLayerOf(const CBaseGraphic* graphic);
  // The layer has any of the flag bits; true when the graphic has no layer.
  bool LayerHasFlag(DWORD flags) const;
  // Copies at most 298 characters into `Name`, always terminated.
  void SetNameInline(const char* text);
  // Mirrors the graphic horizontally and/or vertically about its centre, or
  // about the axis rectangle's centre when one is given: vectors mirrored
  // with their loops' winding kept, rotation and slant negated, the image,
  // blend and LED modules mirrored too; as one step "Mirror" with undo.
  void Mirror(bool horizontal, bool vertical, const FRECT* axis, bool undo, bool update);
  // Own units and the window pixels of a mapping, through layout units.
  POINT LocalToWindow(const FPOINT& local, const CRealWnd& window) const;
  FPOINT LocalToWindowPointF(const FPOINT& local, const CRealWnd& window) const;
  FPOINT WindowToLocal(const POINT& pixel, const CRealWnd& window) const;
  // A layout displacement in own units: the images of (dx, dy) and (0, 0)
  // subtracted.
  FPOINT LayoutToLocalVector(float dx, float dy) const;
  // A vertical distance between layout and own units (and window pixels):
  // the distance between the images of (0, 0) and (0, d), with d's sign.
  float LayoutToLocalDistance(float d) const;
  float LocalToLayoutDistance(float d) const;
  float LocalDistanceToPixels(float d, const CRealWnd& window) const;
  float PixelsToLocalDistance(float pixels, const CRealWnd& window) const;

  // ---- Links to source graphics (BaseGraphic_links.cpp).
  // True when the id is set and is the graphic's `SourceID`, or when the
  // graphic is a dimension and one of its two reference ids is the id.
  bool DependsOn(const LINKID& id) const;
  // True when the group owns the graphic, or when the graphic depends on
  // the `LinkID` of any part of the group.
  bool DependsOnAnyPartOf(CBaseGraphic* group) const;
  // For a dynamic bevel, outline or shadow, the graphic it was made from
  // (when it can be found); else the graphic itself.
  CBaseGraphic* GetEffectSourceOrSelf();

  // ---- Vector normalisation (BaseGraphic_normalize.cpp): one element of
  // the graphic's vectors converted into layout units, appended to the
  // output; the pass (NormalizePass.h) carries the state between the
  // elements of one list. Part markers pass only with keepMarkers, their
  // handle point placed. With beziersToArcs Bezier curves are refitted as
  // arcs.
  // The full conversion: scale, origin, stretch, slants and rotation. Arcs
  // are sampled through the placement and refitted as arcs within the
  // tolerance; the bits VT_END, VT_NEWPOLY and VT_SHARP_TURN go to the last
  // element that replaces one. Answers the last element appended (null
  // when none was).
  VEC* NormalizeVec(const VEC& element, VECLIST& out, CNormalizePass& pass, bool beziersToArcs,
                    bool keepMarkers) const;
  // Scale and origin only (the graphic is neither stretched, slanted nor
  // turned); an arc of more than a half turn is split into two halves.
  VEC* NormalizeVecPlain(const VEC& element, VECLIST& out, CNormalizePass& pass,
                         bool beziersToArcs, bool keepMarkers) const;
  // The two conversions appending to an array; the answer is valid until
  // the array grows.
  VEC* NormalizeVecToArray(const VEC& element, VECARRAY& out, CNormalizePass& pass,
                           bool beziersToArcs, bool keepMarkers) const;
  VEC* NormalizeVecPlainToArray(const VEC& element, VECARRAY& out, CNormalizePass& pass,
                                bool beziersToArcs, bool keepMarkers) const;
  // Grows the bounds (an all-zero rectangle takes the first point) by the
  // element converted as NormalizeVec converts it: an arc by its samples,
  // a Bezier by its curve.
  void AddNormalizedBounds(FRECT& bounds, const VEC& element, CNormalizePass& pass) const;
  // True when the conversion needs the full form: a stretch, a slant or a
  // rotation.
  bool NeedsFullNormalize() const;
  // A stretch or a slant: the placement no longer maps circles to circles
  // (a rotation alone does).
  bool IsDistorted() const;

  // ---- Edit-object geometry (BaseGraphic_geometry.cpp). Placement is
  // applied as scale, origin, stretch (`xScale`), horizontal slant
  // (`Italic`), vertical slant (`Shear`) and rotation, in that order. The
  // accessors that answer a reference answer one buffer per accessor (per
  // thread): copy the value before the next call of the same accessor.
  // Stretch, slants and rotation about the origin, each step only when its
  // value is not neutral.
  void ApplyTransform(FPOINT& point) const;
  // Layout units to own units, in place: rotation, horizontal slant and
  // vertical slant undone in the order they are applied, then stretch,
  // origin and scale. Exact when at most one slant is set. A zero `scale`
  // or `xScale` leaves the point as it is.
  void MapLayoutToLocal(FPOINT& point) const;
  FPOINT LayoutToLocal(const FPOINT& point) const;
  FRECT CalcBaseBounds() const { return GetBaseBounds(); }
  // As the base bounds, from (`Actual.left`, `Size.cy`, `Actual.right`, 0):
  // the baseline at 0 and the top at the stored height.
  FRECT GetTextBaseBounds() const;
  // The box around the text base bounds after slant and rotation.
  const FRECT& GetTextRotatedBounds() const;
  // The smallest and largest corner values of the base bounds (no slant or
  // rotation); empty for null.
  static FRECT GetBaseBoundsNormalized(const CBaseGraphic* graphic);
  // Height over width of the base bounds; 0 for a zero width.
  float GetAspect() const;
  // The named points of the base bounds after slant and rotation, each in
  // its own buffer.
  const FPOINT& GetAnchorLL() const;
  const FPOINT& GetAnchorUL() const;
  const FPOINT& GetAnchorUR() const;
  const FPOINT& GetAnchorLR() const;
  const FPOINT& GetAnchorML() const;
  const FPOINT& GetAnchorMR() const;
  const FPOINT& GetAnchorUM() const;
  const FPOINT& GetAnchorLM() const;
  const FPOINT& GetAnchorMM() const;
  // The same over the text base bounds.
  const FPOINT& GetTextAnchorLL() const;
  const FPOINT& GetTextAnchorLR() const;
  const FPOINT& GetTextAnchorLM() const;
  // The centre of the rotated bounds; with refresh a part first recomputes
  // its bounds and origin.
  FPOINT GetCenter(bool refresh);
  // The centre of CalcTrueBounds.
  FPOINT GetTrueCenter();
  // The lower-left corner of the rotated bounds box.
  FPOINT GetBoundsLowerLeft() const;
  // Lower left, middle left, upper left, upper middle, upper right, middle
  // right, lower right, lower middle.
  void GetFramePoints(FPOINT out[8]) const;
  // The point the anchor code names: 1 middle left, 2 upper left, 3 upper
  // middle, 4 upper right, 5 middle right, 6 lower right, 7 lower middle,
  // 8 centre; otherwise lower left. A text part measures its text base
  // bounds for the lower points.
  FPOINT GetAnchorPoint() const;
  // Moves (through Translate) that bring the named point onto the target,
  // then tell the owner's editor. MoveTo answers the offset applied.
  FPOINT MoveTo(float x, float y);
  void MoveTopLeftTo(float x, float y);
  void MoveBottomRightTo(float x, float y);
  void MoveBoundsLLTo(float x, float y);
  void MoveCenterTo(const FPOINT& point, bool refresh);
  void MoveTrueCenterTo(const FPOINT& point);
  void TranslateBy(const FPOINT& offset) { Translate(offset.x, offset.y, 0); }
  void TranslateXY(float dx, float dy) { Translate(dx, dy, 0); }
  // Per-axis setters: they move the origin directly, then tell the owner's
  // editor. A stretch over a zero width or height changes nothing.
  void SetLeft(float x);
  void SetRight(float x, bool stretch);
  void SetTop(float y);
  void SetBottom(float y, bool stretch);
  // SetBottom with the low byte of stretch.
  void SetBottomTo(float y, int stretch) { SetBottom(y, (stretch & 0xFF) != 0); }
  // The bottom of the rotated bounds.
  float GetRotatedBottom() const { return GetRotatedBounds().bottom; }
  void SetCenterX(float x);
  // Moves the graphic vertically (through `Translate`: a group moves its
  // members) so that the centre of its rotated bounds lies at y, then tells
  // the owner's editor.
  void SetCenterY(float y);
  void SetOrigin(float x, float y) { Org = FPOINT(x, y); }
  // A non-zero width becomes `Actual.right`; 0 takes the current one. The
  // value is also stored in `TextRight` and answered.
  float SetTextWidth(float width);
  // Without an anchor code the origin becomes the point; with one the
  // anchor point is moved there (OnMoveGraphic when it moved) and the
  // owner's editor is told.
  void SetPosition(float x, float y);
  // MultiplyScaleFactor with the new over the current width (height) of
  // the base bounds; nothing for a zero width (height).
  bool ScaleToWidth(float width);
  bool ScaleToHeight(float height);
  // ScaleToHeight, then `xScale` times the width over the width measured
  // after it.
  void SetSize(float width, float height);
  void SetScaleFactor(float factor) { scale = factor; }
  void ResetTransform();
  // Rotates the origin about the point and adds the angle to `Rotation`
  // (wrapped into 0..2 pi); nothing for 0.
  void RotateAbout(const FPOINT& point, float angle);
  // The layout point lies inside or on the edge of `Actual` in own units.
  bool HitTestPoint(const FPOINT& point) const;
  // The window point lies inside the graphic's area as last drawn filled:
  // its point-in-polygon cache holds it (BaseGraphic_hittest.cpp). A part
  // without a cache traces "PIP: no cache for %s!" and answers false.
  bool HitTestFill(int x, int y);
  // 1 / distance + 10 for each selection-mode bit set; 0 for null or a
  // zero distance.
  static float GetSelectScore(const CBaseGraphic* graphic, float distance);
  // The property bar the part editor shows for the graphic (0: none).
  static int GetPropBarId(CBaseGraphic* graphic);
  // 2 with `EO_RIGHT`, 1 with `EO_CENTERED`, else 0 (null 0).
  static int GetAlignment(const CBaseGraphic* graphic);

  // Invalidates, without erasing, the rectangle (the rotated bounds when
  // null) in the mapping's window, grown by 4 pixels on each side.
  void InvalidateBounds(CRealWnd* mapping, const FRECT* rect) const;
  // The frame of the base bounds (the text base bounds of a text line or
  // character) after slant and rotation, as a closed polyline in
  // R2_NOTXORPEN on the mapping's device context with the pen (the current
  // one when null): drawing it twice erases it.
  void DrawXorFrame(CRealWnd& mapping, HPEN pen) const;

  // ---- Owner links, group upkeep and flags (BaseGraphic_owners.cpp).
  // Looks the group with the id `dwOwnerID` up in the current part editor
  // and links it; an id no group has, or the graphic's own, becomes 0 with
  // no link. Null for null.
  static CBaseGraphic* ResolveOwner(CBaseGraphic* graphic);
  // Stores the owner id and resolves it; answers the owner link.
  CBaseGraphic* SetOwnerId(DWORD id);
  static CBaseGraphic* GetTopGroupCached(const CBaseGraphic* graphic) {
    return graphic ? graphic->TopGroup : nullptr;
  }
  // The outermost group above the graphic without changing a link (a loop
  // ends the walk); refreshes the top-group cache.
  static CBaseGraphic* GetOutermostGroup(CBaseGraphic* graphic);
  // What a pick selects: the top group, else the graphic.
  static CBaseGraphic* GetSelectTarget(CBaseGraphic* graphic);
  // `EO2_LOCKED` on the graphic or on its outermost group.
  static bool IsLocked(CBaseGraphic* graphic);
  static bool IsEditable(CBaseGraphic* graphic);
  // A part recomputes bounds and origin; a group (recorded as a group
  // change when asked) its bounds.
  void RecalcGroup(bool record, bool option = false);
  // The OR of `Type2` and the mask over the parts.
  DWORD CollectFlags2(DWORD mask);
  // Every part has a bit of the mask; false without parts.
  bool AllPartsHaveFlags2(DWORD mask);
  void ClearFlagsRecursive(DWORD mask, bool includeSelf) {
    SetFlagsRecursive(mask, false, includeSelf);
  }
  // The soft-shadow mode for the raster engine and the no-soft-shadow bit
  // on the graphic and its parts.
  void MarkNoSoftShadow(int mode);
  void UnmarkNoSoftShadow();
  static int GetSoftShadowMode();
  void SetRegenFlag() { Type |= EO_REGEN; }
  void ClearRegenFlag() { Type &= ~EO_REGEN; }
  void SetPendingDrawFlag() { Type |= 0x8; }
  void ClearPendingDrawFlag() { Type &= ~0x8u; }
  bool IsClipPathActive() const { return HasActiveClipPath(); }
  bool HasClipPathFlag() const { return (Type2 & EO2_CLIPPATH) != 0; }
  static bool IsShapeGraphic(const CBaseGraphic* graphic);
  // A part that is a text line; a soft-shadow alpha copy counts only when
  // allowed.
  static bool IsTextPart(const CBaseGraphic* graphic, bool allowSoftShadowAlpha);
  static bool IsTextOrParaPart(CBaseGraphic* graphic, bool allowSoftShadowAlpha);
  static bool TestParaText(CBaseGraphic* graphic) { return graphic && graphic->IsParaText(1); }
  // Editable clears `EO2_NOEDIT` and `EO2_LOCKED` and draws the graphic
  // again (`EO_NODRAW`), so that it passes HasEditableOption; not editable
  // sets `EO2_NOEDIT` (a generated graphic the user does not edit).
  void SetEditable(bool editable) {
    if (editable) {
      Type2 &= ~(EO2_NOEDIT | EO2_LOCKED);
      Type &= ~EO_NODRAW;
    } else
      Type2 |= EO2_NOEDIT;
  }
  // The editable option: the graphic's own flags keep it from editing
  // neither as a generated graphic (`EO2_NOEDIT`) nor as one not drawn
  // (`EO_NODRAW`); false for none.
  static bool HasEditableOption(const CBaseGraphic* graphic) {
    return graphic && (graphic->Type & EO_NODRAW) == 0 && (graphic->Type2 & EO2_NOEDIT) == 0;
  }
  // True for a graphic that holds paragraph text; false for none.
  static bool HasParaTextSafe(CBaseGraphic* graphic) { return graphic && graphic->IsParaText(0); }
  static bool TestFlagSafe(const CBaseGraphic* graphic, int typeCode, DWORD mask) {
    return graphic && graphic->TestFlag(typeCode, mask, 0, 0);
  }
  static bool HasLEDOptionSafe(CBaseGraphic* graphic, DWORD mask) {
    return graphic && graphic->HasLEDOption(mask, 0);
  }
  static CGraphic* GetAsPartSafe(CBaseGraphic* graphic) {
    return graphic ? graphic->GetAsPart() : nullptr;
  }
  static bool CanScaleSafe(CBaseGraphic* graphic) { return graphic && graphic->CanScale(); }

  // The virtual operations, in the order of the table every derived class
  // keeps.
  virtual FRECT GetDistortedRWBounds();
  virtual int Save(DBFILE* file);
  virtual int Save5(DBFILE* file);
  virtual int Save6(DBFILE* file);
  virtual int Save7(DBFILE* file);
  virtual int Refresh(DWORD flags);
  virtual void SetForceXORDraw() {}
  virtual void ClearForceXORDraw() {}
  virtual int GetAllDynDeps(CGraphics& out, int option1, int option2, int option3);
  virtual BOOL TestParaTextFlag(DWORD mask);
  virtual bool v_SaveStateToAS();
  virtual bool v_SaveStateToAS_Quick();
  virtual void SetEO2Bit26();
  virtual void ClearEO2Bit26();
  virtual void Translate(float dx, float dy, int option) {}
  virtual void SetRasterOffset(int x, int y, int option1, int option2) {}
  virtual bool HasPaintedMembers(int option);
  virtual int SetEOFlags(DWORD mask, bool on);
  virtual void FlagRegen(int option1, int option2, int option3, int option4) {}
  virtual void Scale(float sx, float sy, ScaleRequest& request);
  virtual void StoreRoundRectRadii() {}
  virtual void RestoreRoundRectRadii() {}
  virtual void LogRoundRectThickness(int option1, int option2) {}
  virtual void NotifyOwnerEditor(int flag) {}
  virtual void AddSlant(double angle) {}
  virtual void SetNoDraw(int option) {}
  virtual void ClearNoDraw(int option) {}
  virtual void SetLayer(CLayer* layer, int undo, int option) {}
  virtual void SetPF3Flags(DWORD mask, bool on) {}
  virtual void ClearMemberPF3Flags(DWORD mask) {}
  virtual FRECT GetRWBounds(DWORD flags);
  virtual void Update(DWORD flags, int option) {}
  virtual COLORREF GetCommonColor();
  virtual CColor6& GetColor(CColor6& out, int stroke);
  virtual void SetFillColor(const CColor6& color, int option) {}
  virtual void SetStrokeColor(const CColor6& color) {}
  virtual void ClearNoColor() {}
  virtual void Regen() {}
  virtual BOOL FindFirstDependant(CGraphic** out);
  virtual void UpdateDependants(int option) {}
  virtual LONG GetDrawTime(int option);
  virtual LONG GetTotalDrawTime(int option);
  virtual void AddPF2Flags(DWORD mask) {}
  virtual void AddMember(CBaseGraphic* graphic) {}
  virtual void RebuildMembers() {}
  virtual bool IsTemplateTextEmpty();
  virtual void InvalidateCachedRWBounds() {}
  virtual void UpdateContours(int option1, int option2) {}
  virtual void UpdateEffectsDefault();
  // Redraws the graphic with the update flags and brings its effects up to
  // date, as after a change of its look.
  void UpdateWithEffects(DWORD flags);
  virtual void UpdateEffects(int context, int option) {}
  // True when any bit of the mask is set in the word the type code names.
  virtual bool TestFlag(int typeCode, DWORD mask, int option1, int option2) const;
  virtual bool HasLEDOption(DWORD mask, int option);
  virtual bool LacksLEDOption(DWORD mask, int option);
  // ORs the mask into the word the type code names, or clears it.
  virtual void SetFlag(int typeCode, DWORD mask, bool on) {}
  // Sets bit 0x8 of `Type`, then updates the graphic with flag 1024.
  void SetFlag8AndUpdate();
  // Traces the name and every flag word with the names of its set bits.
  void DumpFlags() const;
  // While "Globals.VectorDumps" is on, traces the group's member tree, a
  // nested group inside its parent's lines, indented by depth; answers the
  // members written, 0 when switched off. Stops at a broken owner or member
  // link and says so.
  int DumpGroup(int depth);
  virtual void Delete() {}
  virtual bool CanRenderDirect();
  virtual FRECT& CalcTrueBounds(FRECT& out, int option1, int option2, int option3, int option4);
  virtual bool NeedsTransparency(int option);
  virtual bool HasTransparency();
  virtual bool HasBlendImage();
  virtual bool HasFeather();
  virtual CGraphic* GetGraphic();
  virtual bool GetEffectiveFillColor(CColor6& out, int flag);
  virtual bool GetEffectiveStrokeColor(CColor6& out, int flag);
  virtual RECT& GetEffectDeviceRect(RECT& out, DWORD flags);
  virtual bool Contains(const CBaseGraphic* graphic);
  virtual bool ContainsGraphic(const CBaseGraphic* graphic);
  virtual void RegenerateMembers(int value) {}
  virtual void SetProfileAndIntent(const char* profile, DWORD intent, int option) {}
  virtual void ConvertToProfile(const char* profile, DWORD intent, int option) {}
  virtual DWORD GetRenderingIntent();
  virtual bool HasDynamicEffects();
  virtual BOOL IsParaText(int option);
  virtual BOOL AreAllParaText(int option);
  virtual BOOL IsParaTextFrame();
  virtual BOOL IsLinkedParaText();
  virtual int CollectGraphics(CGraphics& list);
  virtual int GetActiveStroke();
  virtual void SetActiveStroke(int index) {}
  virtual void DrawInColor(HDC dc, COLORREF color, int option) {}
  virtual bool CanVerticalShear();
  virtual float GetPathLength();
  // 0 left, 1 centred (`EO_CENTERED`), 2 right (`EO_RIGHT`).
  virtual int GetTextAlignment();
  virtual bool HasBitmap();
  virtual bool CanRotate();
  virtual bool CanSlant();
  virtual bool CanExtendCondense();
  virtual bool CanScale();
  virtual bool IsNotEffectDependant();
  virtual bool IsBig();
  virtual CLayer* GetLayer();
  virtual bool HasLinkedObject();
  virtual int GetVectorCount();
  virtual int GetGeneratedVectorCount();
  // Calls the functor for each part: a part yields itself; a group, which
  // is refreshed first, yields its members through its own override.
  virtual void ForEachPart(const std::function<void(CBaseGraphic*)>& functor);
  virtual void CountVectorTypes(int& lines, int& arcs, int& beziers, int& others) {}
  // Regenerates the neon tubes of the parts below that are neon centre lines.
  virtual int RegenNeonTube(int option1, int option2);
  virtual bool IsRasterEffectsLocked();
  virtual bool MoveParaTextFrame(float dx, float dy, int option);
  virtual bool IsNeon();
  virtual bool IsLED();
  virtual bool IsOCL(int option);
  virtual void SetOCL(int option) {}
  virtual bool ContainsNeon();
  virtual bool ContainsLED();
  virtual void TraceInfo(int option) {}
  virtual std::string& GetLayerName(std::string& out);
  virtual void NotifyLEDChange() {}
  virtual void OnVectorPathChanged(int option) {}
  virtual void OnEditDone(int option);
  virtual void OnScale(int option);
  virtual void OnMoved() {}
  virtual void OnOffset(float dx, float dy) {}
  virtual void OnMoveGraphic(int option1, int option2);
  virtual void OnTransformA(int option);
  virtual void OnTransformB(int option);
  virtual void OnRasterChange(int option1, int option2) {}
  virtual CBaseGraphic* Copy(float dx, float dy, int option1, int option2, int option3);
  virtual std::string& GetFullName(std::string& out);
  virtual std::string& GetNameText(std::string& out);
  virtual std::string& GetTextOrName(std::string& out);
  virtual std::string& GetShortLabel(std::string& out);
  virtual bool CanDistort();
  virtual bool IsDimension();
  virtual CGraphic* GetAsGraphic();
  virtual CGraphic* GetAsPart();
  virtual CGroup* GetAsGroup();
  // The anchor point of the graphic's box for the handle type: 1 upper
  // left, 2 upper right, 3 lower right, 4 lower left, 5 middle left, 6
  // middle right, 7 lower middle, 8 upper middle, 9 upper left, 10 upper
  // right, 11 lower left, 12 lower right; (0, 0) for any other type.
  virtual FPOINT& GetHandlePoint(FPOINT& out, int handleType);
  virtual bool TestFlagOfType(DWORD mask, int typeCode);
  virtual CBaseGraphic* SetEO2Flags(DWORD mask, bool on);
  virtual bool HasParaTextLink();
  virtual void UpdateDependantEffects(int option) {}
  virtual int GetGraphicCount();
  virtual void SetLineJoin(int join, int update) {}
  virtual int GetLineJoin();
  virtual int GetLineCap();
  virtual int ReorderLoops(int option1, int option2);
  virtual bool IsGraphic();
  virtual bool IsGroup();
  // Multiplies `Scale` by the factor when the graphic can be scaled.
  virtual bool MultiplyScaleFactor(float factor);
  // The member after the one the cursor names (the first for a null
  // cursor), advancing the cursor; null at the end. Only groups have
  // members.
  virtual CBaseGraphic* NextMember(void*& position);
  // The rotated bounds mapped into the window of the mapping, grown by 7
  // pixels on each side and joined with the effect rectangle (asked with
  // the part flags and 0x20, or 0x30 with extra). Empty without a mapping.
  virtual RECT& GetDeviceBounds(RECT& out, const CRealWnd* mapping, DWORD partFlags, bool extra);

  // The output driver through which the graphic is being drawn for export
  // (none outside an export). The layout drawing sets it for each graphic
  // it draws through a driver and clears it afterwards; a failed export
  // clears it on every graphic. Copies of a graphic start without one.
  void SetOutputDriver(CPSOut* driver) { OutputDriver = driver; }
  void ClearOutputDriver() { OutputDriver = nullptr; }
  CPSOut* GetOutputDriver() const { return OutputDriver; }

  // Fields, in declaration order. The layout formats write and read them
  // one by one.
  char Name[300];
  FPOINT Org;
  SIZEF Size;
  FRECT Actual;
  // The uniform scale factor; lower case because `Scale` is the operation.
  float scale;
  float xScale;
  float Rotation;
  float Italic;
  BYTE ObjType;
  DWORD Type;
  DWORD Type2;
  float Shear;
  LONG FileVersion;
  GRAPHICHANDLER Handler;
  CBaseGraphic* OwnerGroup;
  DWORD Magic;
  CBaseGraphic* TopGroup;
  BYTE InView;
  LONG TreeItem;
  LINKID GraphicID;
  DWORD dwOwnerID;
  LONG ZOrder;
  POINT RasterOffset;
  float TextRight;
  CDesignStyle Style;
  std::uint64_t DrawCycles;
  LONG DrawTime;
  LONG FullDrawTime;
  // Not copied, not stored.
  CPSOut* OutputDriver = nullptr;
  // The file an imported graphic was read from (empty for others) and that
  // file's last-write time in seconds since 1970 (0 when unknown). Not
  // stored in layouts.
  char SourceFile[260] = {};
  std::int64_t SourceFileTime = 0;
};
