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
#include "graphics/records/DesignStyle.h"
#include "graphics/GraphicFlags.h"
#include "graphics/LINKID.h"
#include "graphics/ScaleRequest.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CGraphic;
class CGraphics;
class CGroup;
class CLayer;
class DBFILE;
class CTextEngine;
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
  bool IsArrow() const { return TestFlag(4, PF4_ARROW, 0, 0); }
  bool IsPhotoMask() const { return TestFlag(4, PF4_PHOTOMASK, 0, 0); }
  bool IsContourCutPath() const { return TestFlag(4, PF4_CONTOURCUTPATH, 0, 0); }
  bool IsVisibleContourCutPath() const;
  // Generated by a dynamic effect.
  bool IsDynamicDependant() const;
  bool HasEO2Bit25() const { return (Type2 & 0x02000000) != 0; }
  bool HasActiveClipPath() const;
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
  // Moves the graphic so that its centre lands on the point (through
  // `Translate`), then tells the owner's editor.
  void MoveCenterTo(const FPOINT& point);
  // The named points of the base bounds after slant and rotation.
  FPOINT GetBottomLeft() const;
  FPOINT GetTopLeft() const;
  FPOINT GetTopRight() const;
  FPOINT GetBottomRight() const;
  FPOINT GetMiddleLeft() const;
  FPOINT GetMiddleRight() const;
  FPOINT GetTopMiddle() const;
  FPOINT GetBottomMiddle() const;

  // Null-safe forms of the text operations below.
  static std::string& GetFullName(CBaseGraphic* graphic, std::string& out);
  static std::string& GetNameText(CBaseGraphic* graphic, std::string& out);
  static std::string& GetTextOrName(CBaseGraphic* graphic, std::string& out);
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
  // The text engine of the graphic (BaseGraphic_text.cpp): the plain
  // engine until paragraph texts have their own.
  static CTextEngine* GetTextEngine(CBaseGraphic* graphic);
  static bool IsInGroup(const CBaseGraphic* graphic) { return graphic && graphic->OwnerGroup; }
  static bool CanVerticalShearOf(CBaseGraphic* graphic) {
    return graphic && graphic->CanVerticalShear();
  }
  static bool IsNotEffectDependantOf(CBaseGraphic* graphic) {
    return graphic && graphic->IsNotEffectDependant();
  }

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
  // Invalidates, in the editor window, the full effect rectangle of the
  // effect source.
  void InvalidateEffectSource();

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
  virtual void UpdateEffects(int context, int option) {}
  // True when any bit of the mask is set in the word the type code names.
  virtual bool TestFlag(int typeCode, DWORD mask, int option1, int option2) const;
  virtual bool HasLEDOption(DWORD mask, int option);
  virtual bool LacksLEDOption(DWORD mask, int option);
  // ORs the mask into the word the type code names, or clears it.
  virtual void SetFlag(int typeCode, DWORD mask, bool on) {}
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
  virtual void OnScale(int option) {}
  virtual void OnMoved() {}
  virtual void OnOffset(float dx, float dy) {}
  virtual void OnMoveGraphic(int option1, int option2) {}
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
};
