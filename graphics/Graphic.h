// The graphic: one class for every kind of part of a layout (vector path,
// text character or line, bitmap or blend, LED or neon graphic, power
// supply, dimension, arrow). Its kind follows from its flag words and from
// which members are in use. Per-kind data lives inline; everything of
// variable size lives in heap objects reached through the owned pointers of
// its fields.
//
// Ownership. A graphic owns the objects its owned pointers name and frees
// them when it is destroyed or when FreeOwnedObjects is called. No object
// has two owners:
// - CloneInto (and the clone constructor) deep-copies: the target gets its
//   own copy of every owned object, or null, or a new empty one.
// - CopyDataTo makes the target a view: it shows the same objects but
//   borrows them; a view frees none of them and must not outlive the
//   graphic it was taken from.
//
// Validity. A graphic is live from its construction to its destruction,
// at the address where it was constructed (the registry of the base).
// A list that keeps graphics by value constructs each record in its item
// and fills it with CopyDataTo or CloneInto; raw bytes copied from a
// graphic are not a graphic. IsValidGraphic also checks `Magic2`, which a
// failed deep copy clears.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFields.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/system/GlobalMemory.h"

class C3DPolygonList;
class CArchive;
class CBinFile;
class CBottomProgress;
class CDIBRenderSurface;
class CEffect;
class CEffectList;
class CLogFile;
class CGraphicProperty;
class CGraphics;
class CLEDRuns;
class COutliner;
class CEditorLink;
class CGraphicHost;
class CBlurredMask;
class DevicePathCache;
// Frees a blurred mask of the raster engine (raster/blur/BlurredMask.cpp).
struct BlurredMaskDeleter {
  void operator()(CBlurredMask* mask) const;
};
struct PixelCacheRecord;
// Frees the high-quality engine's cache record
// (raster/pixelcache/PixelCacheState.cpp).
struct PixelCacheRecordDeleter {
  void operator()(PixelCacheRecord* record) const;
};
class CLayer;
class CLeadBitmap;
class COVBitmap;
class CLEDModule;
class CRealWnd;
class CSavecList;
struct SAVEC;
struct DynEffectSettings;
struct DRAWREQUEST;
struct DYNOUTLINEWORK;
struct EASYBEVELWORK;
struct WELDWORK;
struct GENNODE;
struct VEC;
namespace Gdiplus {
class Pen;
struct PointF;
}

// The second validity stamp of a graphic.
constexpr DWORD GRAPHIC_MAGIC2 = 0x20329121;

// Options of the normalisation of a part (NormalizePart).
constexpr DWORD NZ_KEEPBEZIERS = 0x2;           // Beziers stay; else they become arcs
constexpr DWORD NZ_UNDO = 0x400;                // one undo step "Normalize"
constexpr DWORD NZ_ORIGINZERO = 0x8000;         // origin (0,0), bounds from (0,0)
constexpr DWORD NZ_ORIGINZEROBOUNDS = 0x40000;  // origin (0,0), the vectors' own bounds
constexpr DWORD NZ_MOVELEDS = 0x2000000;        // LED runs move by the new origin
constexpr DWORD NZ_KEEPNEWPARTS = 0x4000000;    // part handle elements are copied too
// Options that the normalised copy (CreateNormalized) reads.
constexpr DWORD NZ_DELETESOURCE = 0x1;         // the source leaves the editor, with undo
constexpr DWORD NZ_LINESTOBEZIERS = 0x8;       // lines become Beziers with the arcs
constexpr DWORD NZ_KEEPARCS = 0x40;            // arcs are not turned into Beziers
constexpr DWORD NZ_COLORMARKS = 0x80;          // a colour element ahead of each source
constexpr DWORD NZ_TEMPCOPY = 0x800;           // work on a temporary copy of each source
constexpr DWORD NZ_COPYATTRIBUTES = 0x2000;    // a part's result starts as its full copy
constexpr DWORD NZ_KEEPID = 0x10000;           // with NZ_COPYATTRIBUTES: keep the `ID`
constexpr DWORD NZ_CLIPMEMBERS = 0x20000;      // clip-path members are merged too
constexpr DWORD NZ_WITHSOFTSHADOWS = 0x80000;  // soft shadows are welded in
constexpr DWORD NZ_TOARCS = 0x100000;          // with NZ_KEEPARCS: lines become arcs

// Flags of CGraphic::SetFillColor.
constexpr int SFC_REFRESH_PALETTE = 0x8;    // rebuild the working palette afterwards
constexpr int SFC_KEEP_BLEND_COLOR = 0x10;  // the blend keeps its first colour

// Copy flags of the generic copy.
constexpr DWORD GCOPY_KEEP_LINKID = 0x200000;    // keep the source's `LinkID`
constexpr DWORD GCOPY_EMPTY_BLEND = 0x40000000;  // an empty blend record

class CGraphic : public CBaseGraphic, public CGraphicFields {
 public:
  // Every member constructed, the blend records made, both stamps set; no
  // other owned object. Creation makes the record a usable graphic.
  CGraphic();
  // While one is open on a thread, creation (Create) reads the settings a
  // new graphic takes (the soft shadow's) once, at the first graphic,
  // instead of for every graphic: the loaders open one around a layout's
  // graphics, which are made thousands at a time.
  class CreationSettingsScope {
   public:
    CreationSettingsScope();
    ~CreationSettingsScope();
    CreationSettingsScope(const CreationSettingsScope&) = delete;
    CreationSettingsScope& operator=(const CreationSettingsScope&) = delete;
  };

  // A graphic made straight as Create (no source, full mode) makes it for
  // the editor (null: the current one), in memory of its own such as a
  // list item: creation's defaults written once, then its steps, without
  // the default construction's record written first.
  struct ForCreation {
    CGraphicHost* editor = nullptr;
  };
  explicit CGraphic(ForCreation creation);
  // A generic copy of the source (CloneInto) bound to its blend record;
  // the record is built straight as the copy (no blend records made first
  // only to be given back), so a list item is made with it in place.
  CGraphic(const CGraphic& source, DWORD copyFlags);
  // The graphic the generic copy keeping the link id gives
  // (GCOPY_KEEP_LINKID), made by taking the source's vectors, node lists,
  // point list and polygon cache over instead of copying them; the other
  // members are copied or reset as that copy does. The source keeps the
  // objects a copy never carries and is left to be created again or
  // destroyed. A view is copied, as it owns nothing to give.
  CGraphic(CGraphic&& source);
  // This graphic, filled where it stays (a reader's graphic made in its
  // list item), made what the move above makes of such a record: the
  // per-copy state reset and the objects kept where the move would keep
  // them or only reset them; a graphic with objects the move copies with
  // state of the copy's own (blend records) or gives up has them copied as
  // it copies them, the originals freed. The template-text object and the
  // module-drawing links, which the move leaves behind, stay. For a
  // graphic that owns its objects (not a view).
  void BecomeMovedCopy();
  CGraphic(const CGraphic&) = delete;
  CGraphic& operator=(const CGraphic&) = delete;
  CGraphic& operator=(CGraphic&&) = delete;
  // Frees what the graphic owns; a view frees nothing.
  ~CGraphic() override;

  // A live graphic with both stamps; false for null.
  static bool IsValidGraphic(const CGraphic* graphic);

  // The byte copy: every field of this graphic (base part included) into
  // the target, which becomes a view of this graphic's objects. The
  // target's own objects are freed first, so the target must not be the
  // graphic whose objects this one borrows.
  void CopyDataTo(CGraphic& target) const;
  bool IsView() const { return BorrowedView != 0; }

  // The generic deep copy of the source into the target; answers the
  // target, or null when the blend record could not be copied. A target
  // whose copy failed holds only objects of its own (the members not yet
  // copied are null or empty) and is not a valid graphic.
  static CGraphic* CloneInto(const CGraphic& source, CGraphic& target, DWORD copyFlags);
  CGraphic* CloneTo(CGraphic& target, DWORD copyFlags) const {
    return CloneInto(*this, target, copyFlags);
  }
  // How many generic copies the process has made: the total, and since
  // the second counter was last reset.
  // Only the tests call it; defined in tests/support/probes.
  static LONG GetCopyCount(int which);
  // Only the tests call it; defined in tests/support/probes.
  static void ResetSecondCopyCount();

  // Frees every owned object and nulls its link; a view only drops its
  // links and stops being a view. The blend records go too, so a record
  // freed this way has no blend record until it is created again.
  void FreeOwnedObjects();

  // The 32-bit checksum of a vector list (0 for none or an empty list).
  static LONG CalcVecChecksum(VECLIST* vecs);

  // Records inside the graphic.
  STROKE& GetActiveStrokeRecord();
  // The 3D effects (Graphic_3d.cpp for the drawing). Adding one gives its
  // record its defaults (new polygon lists) and sets its flag: `PF4_BEVEL`,
  // `PF6_3D_CONVEX`, `PF5_3D_OBJECT`. An effect is present when its flag is
  // set and its lists exist.
  void Add3DBevel();
  void AddRealConvex();
  void Add3DObject();
  // A 3D effect whose flag was read back without its settings (the layout
  // files keep the flags of the 3D bevel, the real convex and the 3D
  // object, not their records) takes the effect's default settings, so
  // that the graphic is drawn in 3D again rather than flat.
  void Restore3DRecords();
  bool Has3DBevel() const;
  bool Has3DConvex() const;
  bool Has3DObject() const;
  // The 3D object's geometry from the flattened outline: the front face at
  // z 0 and every straight piece extruded 10 layout units back. Nothing
  // without `PF5_3D_OBJECT` or a list. True.
  bool Build3DObjectMeshes(C3DPolygonList* face, C3DPolygonList* sides);
  // Draw the graphic with its effect through the 3D view, over the view's
  // target; each rebuilds the effect's lists first when they are empty,
  // the record asks for it or the view's rebuild request is set. False
  // when the view has no OpenGL context: the caller draws the graphic flat.
  bool Draw3DBevel();
  bool DrawRealConvex();
  bool Draw3DObject();
  // The effect a drawing engine shows instead of the ordinary drawing: the
  // 3D bevel before the real convex before the 3D object; false (nothing
  // drawn) without one, or when the view cannot draw.
  bool Draw3DEffect();
  bool Has3DEffect() const { return Has3DBevel() || Has3DConvex() || Has3DObject(); }

  // The LED module record and runs: heap copies of the given ones.
  void AssignLEDModule(const CLEDModule* module) { LEDParams.AssignModule(module); }
  void SetLEDRuns(const CLEDRuns* runs) { LEDParams.SetRuns(runs); }
  // The LED items kept in layout units follow a move (CLEDData::TranslateItems).
  void TranslateLEDs(float dx, float dy) { LEDParams.TranslateItems(this, dx, dy); }

  // Accessors.
  bool IsTextOnPath() const { return (Flags3 & PF3_TEXTONPATH) != 0; }
  bool IsDrawable() const { return !(Type & EO_NODRAW); }
  // `EO_CENTERED` for `Align` 1, `EO_RIGHT` for 2, neither otherwise.
  void SyncAlignFlags();
  bool HasFramedParaText() const { return ParaText && ParaTextFrame; }
  void UpdateAllDependantEffects() { UpdateDependantEffects(1); }
  void ClearPointList();

  // Virtual operations of the base answered by the graphic.
  void SetPF3Flags(DWORD mask, bool on) override { SetFlag(3, mask, on); }
  void ClearNoColor() override;
  void AddPF2Flags(DWORD mask) override { Flags2 |= mask; }
  bool IsTemplateTextEmpty() override { return TemplateText[0] == 0; }
  bool TestFlag(int typeCode, DWORD mask, int option1, int option2) const override;
  void SetFlag(int typeCode, DWORD mask, bool on) override;
  CGraphic* GetGraphic() override { return this; }
  bool HasDynamicEffects() override;
  BOOL IsParaTextFrame() override { return (Flags5 & PF5_PARATEXT_FRAME) != 0; }
  int GetActiveStroke() override { return ActiveStroke; }
  // Indexes outside 0 to 4 are refused.
  void SetActiveStroke(int index) override;
  bool HasBitmap() override { return TTDrawObj != nullptr; }
  bool HasLinkedObject() override { return TextNote != nullptr; }
  int GetVectorCount() override;
  int GetGeneratedVectorCount() override;
  CBaseGraphic* Copy(float dx, float dy, int copyFlags, int grouped, int dependants) override;
  bool IsDimension() override { return (Flags2 & PF2_DIMENSION) != 0; }
  CGraphic* GetAsGraphic() override { return this; }
  CGraphic* GetAsPart() override { return this; }
  void SetLineJoin(int join, int update) override;
  int GetLineJoin() override { return Stroke.Join; }
  int GetLineCap() override { return Stroke.EndCap; }
  int GetGraphicCount() override { return 1; }
  bool IsGraphic() override { return true; }

  // ---- Life of a graphic: creation, deletion, snapshots, bounds, vectors,
  // shape outlines and regeneration.

  // Makes the record a valid, empty graphic. Full mode sets every member
  // and leaves a copy in the template graphic; quick mode copies the
  // template and gives the copy new owned objects and its own identity
  // (`GraphicID`, `LinkID`). The source's base part is taken over when
  // given (null: a fresh one); the editor is the one whose list will hold
  // the graphic (null: the current one). Objects the record owned before
  // are freed first.
  CGraphic* Create(const CBaseGraphic* source, CGraphicHost* editor, bool quick);
  // The process-wide template of quick creation (the last full creation).
  static CGraphic& GetTemplateGraphic();
  // The handler layout files call to make a graphic save or count itself.
  static LONG MessageHandler(CBaseGraphic* graphic, UINT message, void* target, LPARAM extra);
  // Self-contained copies for undo. The copy keeps the identity and the
  // links to other graphics; it takes over the colour-transform link.
  void SnapshotTo(CGraphic& copy);
  // Makes the graphic hold its own copy of the snapshot's state (the
  // snapshot keeps its objects): the restore of the undo actions.
  void RestoreFrom(const CGraphic& snapshot);
  // Frees everything the graphic owns (its soft-shadow graphic included);
  // the record and its scalars stay. Safe to run twice.
  void Delete() override;
  // Removes the graphic's file from the current active store (its bitmap
  // file stays); true.
  bool DeleteASFile();

  // Bounds and origin.
  FRECT* RecalcBoundsAndOrigin(int anchor, int mode, BYTE* corrupt);
  // `RecalcBoundsAndOrigin` (0, 0) when the graphic keeps its place.
  FRECT* RecalcBoundsDefault() { return RecalcBoundsAndOrigin(0, 0, nullptr); }
  FRECT& RecalcActualFromVectors(FRECT& out);
  VEC* AddVector(const VEC& element, bool fixLoopEnd, bool regenerate, bool growBounds);
  // Appends a copy of the element: no loop-end fix, no regeneration, the
  // bounds grown.
  VEC* AddVectorPlain(const VEC& element) { return AddVector(element, false, false, true); }
  VEC* AddLineSegment(float x0, float y0, float x1, float y1, VEC** first);
  bool CalcLoopDirection(VEC* start, int option);
  // length / `scale` (and the owner group's `scale`).
  float UnscaleLength(float length) const;
  void SetCopyCount(LONG value) { CopyCount = value; }

  // Vector upkeep.
  VEC* NextVector(VEC* element);
  // NextVector without moving the list's cursor.
  VEC* PeekNextVector(VEC* element);
  VEC* PrevVector(VEC* element);
  void RewindVectors();
  bool HasBeziers();
  void DeleteVecs();
  // Takes the list (or a copy of its elements with `copy`); see the
  // implementation for the steps.
  void SetVectors(VECLIST* list, bool recalcBounds, bool copy, bool notify);
  void ClearVectors();
  int CalcAllLoopDirections();
  void ReverseAllLoops();
  // Moves the end of every loop that ends closer than the tolerance to its
  // start, but not on it, onto the start; answers the loops closed.
  int CloseLoopGaps(double tolerance);
  // Puts right what the vector list can hold wrong, each wrong found
  // counted once: elements with coordinates that are not numbers, loops
  // without segments, then the repair of VECLIST::FixVectors at the level
  // (1 fine, 2 coarse: its mode), counting the flags and coincident points
  // it puts right silently too, the end mark the last loop lacks, and
  // loops that end short of their start by less than the level's
  // coincidence distance, closed. A sound list is left as it is. Answers
  // the corrections.
  int RepairVectors(int level);
  void SetAlign(int alignment, bool moveOrigin, bool recalcBounds);
  // Reverses the loop holding the element, its neon housings changing
  // ends; answers the loop's end when the element started the loop, else
  // its start (the element itself outside any loop).
  VEC* ReverseLoop(VEC* element);
  // Every Bezier replaced by tangent arcs (fit mode 1: by lines).
  void ReplaceBeziersWithArcs(bool progress, int fitMode);
  int ToArcs(double angleTolerance, double arcTolerance, bool update, bool progress, bool fixFirst,
             bool cleanUp);
  // Arcs and Beziers replaced by chords in place (chord angle in degrees).
  void ToChords(double angle, int count, double chordLength, double lastValue);
  // ToChords with one chord step, a chord tolerance of 0.01 and no last value.
  void ToChordsDefault(double angle) { ToChords(angle, 1, 0.01, 0); }
  // Joins the open loops whose ends meet; in test mode only answers
  // whether there is anything to join.
  bool Connect(bool testOnly);
  // `RecalcBoundsAndOrigin` with anchor 2: the vectors re-based on their
  // bounds while the graphic keeps its place.
  static FRECT* RecalcBoundsKeepPlace(CGraphic* graphic) {
    return graphic ? graphic->RecalcBoundsAndOrigin(2, 0, nullptr) : nullptr;
  }
  float GetPathLength() override;
  // The lines, arcs and Beziers of the vectors, and in others the loop
  // starts; an element that carries several of the kinds counts in each.
  void CountVectorTypes(int& lines, int& arcs, int& beziers, int& others) override;
  void LoadNeonParamsDefaults();
  // A distance of window pixels of the graphic's editor (0: "Globals.
  // VecProx") in layout units, and divided by `scale`; 0 while the editor
  // shows no window.
  float PixelsToLayout(int pixels) const;
  float PixelsToLocal(int pixels) const;
  // The point of the graphic's units in window pixels of its editor;
  // (0, 0) while the editor shows no window.
  POINT ToDevicePoint(float x, float y) const;

  // The character's unhinted glyph outline from the font selected into the
  // context, appended to `Vecs` (a stream of more bytes than the limit
  // gives no vectors; 0: no limit), moved by the x offset and scaled by
  // 10 / |descent| (the font's outline descent when 0 is given); the
  // height becomes 10 and the width the glyph's cell advance in those
  // units; the loops are reordered with "Globals.ForceTrueTypeLoopDirection".
  // 1, or 0 when the outline cannot be had (Graphic_glyphoutline.cpp).
  static constexpr DWORD kGlyphBufferBytes = 10000;
  int LoadGlyphOutline(int code, HDC dc, float xOffset, int descent,
                       DWORD bufferLimit = kGlyphBufferBytes);

  // Shape outlines: clockwise closed loops appended to `Vecs`.
  VEC* AddRectLoop(float left, float top, float right, float bottom);
  VEC* AddCircleLoop(float cx, float cy, float radius);
  VEC* AddRoundedRect(float left, float top, float right, float bottom, float radius);
  void BuildPolygon(float size, int sides);
  void StitchInArcs(float radius);
  float BuildShapeOutline(const FRECT& rect, float radius, int sides, bool fitHeight);
  // The inlines of a shape appended to its outline: the first (`LineSpacing`
  // deep, divided by `scale` when asked) inside the outline, the second
  // (`SecondInline` deep) inside the first; nothing without a first inline.
  void AppendInlines(bool firstByScale);

  // ---- LED data (Graphic_led.cpp).
  // Rebuilds the LED runs and modules from the vector list (corners
  // rounded first when the graphic asks for it, arcs and curves cut into
  // chords): the runs are built when there are none and rebuilt, with new
  // modules, in full-automatic mode; otherwise only the placed modules'
  // outlines are refreshed. The module outlines go to the list unless
  // modules are drawn on demand. The vector list is never changed. A
  // module of no length leaves everything as it is. Start only chooses
  // where the letter-start trace begins. Answers 0.
  int CreateLED(VEC* start, VECLIST* outlines);
  // The runs CreateLED cuts from the outline (loops in their order, each
  // along its path, cut at sharp turns and letter starts), without
  // modules; null without vectors.
  std::unique_ptr<CLEDRuns> MakeOutlineRuns();
  // The outline as CreateLED lays its runs on: corners rounded when the
  // graphic asks for it (into source, owned by the caller unless it is
  // Vecs), arcs and curves cut into chords (owned by the caller).
  VECLIST* LEDSourceLines(VECLIST*& source);
  // An LED graphic's LED data from its vectors, a neon graphic's tubes,
  // housings and supports from its centre lines (through the editor's
  // CreateNeonData); other graphics as before.
  int RegenNeonTube(int option1, int option2) override;
  // A neon or LED graphic's tube or LED data rebuilt from its path, its
  // area redrawn (RegenNeonTubeAndInvalidate); other graphics are left
  // alone. Answers what the regeneration answered, 0 for the others.
  int RegenLEDOrNeon();

  // ---- Neon tubes (Graphic_neon.cpp; the algorithms are in neon/).
  // The generator over the centre lines (GenerateNeonTubes).
  int GenerateNeonData(VEC* start);
  // Takes the generated tube elements out of the graphic's own list (all,
  // or the first generated loop after start); true when one went.
  bool RemoveOldTube(VEC* start);
  // Deletes every centre line and housing handle of the graphic's own list.
  void DeleteCenterlines();
  // Takes the old tube out and, when the graphic has a closed loop (a
  // letter), its centre lines too: made before new ones are drawn in.
  void ClearNeon();
  // ---- Neon centre lines from letters (neon/NeonCenterLines.cpp).
  // Makes the graphic's centre lines: in outline mode from its outline,
  // inward by the clearance and half the tube, each further pass a stroke
  // width and a tube further in (passes 0: up to 50), or with spacing by
  // automatic spacing; outside outline mode from the vectors as they are.
  // No result shows a warning (once while *messageShown is 0). Closed
  // paths get tube-end gaps (an LED part ApplyTubeEndGaps), then
  // doublebacks when the settings ask. Answers 1 when centre lines exist.
  int CreateNeonTube(bool outlineMode, int passes, float strokeWidth, bool spacing,
                     CBottomProgress* progress, int* messageShown, float corner);
  // Single-tube neon (neon/SingleTubeNeon_create.cpp): one centre line per
  // stroke of this lettering graphic, each polygon's routed strokes a new
  // neon centre-line graphic added to the editor, the result list and the
  // group (when given). The interactive flag lets the centre-line flag
  // regenerate the new tubes and the new-neon flag mark them new. Answers 1.
  int CreateSingleTubeNeon(bool centreLine, bool newNeon, bool interactive, int spare,
                           HWND progress, CGraphics* group, CGraphics* results, float firstInline,
                           float ringCount, float ringSpacing, float tinyLoop);
  // Pulls apart loop ends that lie closer than 2q + "Globals.TubeEndGap".
  void ApplyTubeEndGaps();
  // A doubleback at the loop start or end element (AddDoublebackAtEnd).
  VEC* AddDoublebackAt(VEC* element);
  // Gives every doubleback segment the doubleback length again.
  void ForceDoublebackLengths();
  // Some loop of the graphic's own list is closed.
  bool HasClosedLoop() const;
  // Some closed loop starts on an element that is no generated tube.
  bool HasClosedOutline() const;
  // A neon centre line (PF2_NEONCENTERLINE) or a graphic with generated
  // tube elements; never an LED part.
  bool IsNeon() override;
  // PF4_OCL set (and with dirty also PF4_OCLDIRTY).
  bool IsOCL(int withDirty) override;
  // Sets PF4_OCL; PF4_OCLDIRTY set with dirty, else cleared.
  void SetOCL(int dirty) override;
  // The placed modules drawn on the device context (Graphic_leddraw.cpp):
  // while the editor paints, as their module drawings (anti-aliased; plain
  // bodies with "Globals.ShowModuleDrawings" off); into bitmaps and with
  // direct (printing, metafiles), as drawings through GDI with fresh
  // caches; in report images (bitmap mode 100) always as plain bodies.
  void DrawLEDModulesOnDemand(HDC dc, bool direct);
  // The wires between consecutive modules of each run (none across runs
  // or between modules on different supplies), the stubs of single-module
  // runs, and with marks the outlines of selected modules. Coloured by
  // whether the run has a supply, whether it is selected and whether the
  // wire could be fitted. On the screen wires outside the update
  // rectangle are skipped and cached wires reused; a device recomputes.
  void DrawAccurateLEDWires(HDC dc, bool marks, bool device);
  // The label above an LED graphic while the screen is drawn: its name and
  // its modules per square foot (per square metre in metric units), with
  // "Globals.ShowLinearDensity" a second line of modules per foot (metre)
  // of chain, in a white framed box standing 4 pixels above the top centre
  // of the letter (the face a centre line or inline ring lies in, else the
  // bounds). A box more than half the letter's height in pixels is not
  // drawn, nor one that would cover the label of an LED graphic drawn
  // before it.
  // LEDLabelRect takes the text rectangle, or all 0 when nothing is drawn.
  // On a device of finer pixels (a printed page), scale gives the device
  // pixels of one screen pixel: the gap, the box and the DC's font grow by
  // it, so that the label keeps its size on paper.
  void DrawLEDDensityLabel(HDC dc, float scale = 1.0f);
  // The label's text: the name and the modules per area of the letter's
  // face (for an LED letter made from an LED channel, the channel's area).
  std::string GetLEDDensityLabelText();

  // Regeneration.
  void FlagRegen(int drawOnly, int update, int ignored, int flagsOnly) override;
  void MarkDepsForRegen();
  void OnVectorPathChanged(int regenerateEffects) override;
  void UpdateAllDynamicEffects(bool onlyWithinLimit);
  void UpdateDynamicEffectGraphics();
  void InvalidateSoftShadowMask();

  // ---- True and distorted bounds, in layout units.
  // The bounds drawing works with: the true bounds through the drawn nodes
  // (see the implementation for which engine answers).
  FRECT GetDistortedRWBounds() override;
  FRECT CalcTrueDistortedRWBounds();
  // ComputeTrueBounds with the options as booleans: stroke, effects, linked.
  FRECT& CalcTrueBounds(FRECT& out, int stroke, int effects, int linked, int unused) override;
  FRECT ComputeTrueBounds(bool stroke, bool effects, bool linked);
  // ---- Records in binary layout files (Graphic_record.cpp). The savers
  // write the object header, the part data of their version and the vector
  // run; a sub-record this build cannot store yet throws CFileFormatError.
  int Save(DBFILE* file) override;
  // The part data and vectors behind a header already read, by
  // `FileVersion`: the number of vectors read, 0 for a refused tag.
  // A short or damaged record, or one holding a sub-record this build
  // cannot read yet, throws CFileFormatError.
  LONG LoadPartData(LONG count, DBFILE& file);
  // The savers of versions 5, 6 and 7. Versions 6 and 7 keep the owner id
  // in 16 bits: a graphic whose owner id is larger throws instead of being
  // saved into another group.
  int Save5(DBFILE* file) override;
  int Save6(DBFILE* file) override;
  int Save7(DBFILE* file) override;
  // The record pieces; the writers answer true when every field was
  // written. ReadPartData5 answers false, having read only the tag, for a
  // tag outside 50004 to 50006.
  bool WritePartData4(CBinFile& out, CBottomProgress* progress = nullptr);
  void ReadPartData4(CBinFile& in, CBottomProgress* progress = nullptr);
  bool WritePartData5(CBinFile& out, CBottomProgress* progress = nullptr);
  bool ReadPartData5(CBinFile& in, CBottomProgress* progress = nullptr);
  // The neon values as every version stores them (22 bytes).
  bool WriteNeonData(CBinFile& out) const;
  void ReadNeonData(CBinFile& in);
  // The second flag word as it is stored: without the regeneration marks,
  // which are work state of the drawing engines.
  DWORD StoredFlags2() const;
  // The type word and the third flag word as the object record stores
  // them: without the marks of a pending draw or regeneration, so that a
  // graphic given back by undo, which asks to be drawn again, stores as it
  // did before.
  DWORD StoredType() const;
  DWORD StoredFlags3() const;
  // The flag changes every save makes first: `PF_NEON` for a neon graphic,
  // `PF_BLEND` when the blend record is to be stored.
  void PrepareFlagsForSave(const DBFILE& file, int version);
  // The blend record in the part data of a binary layout of the given
  // version, with `PF_BLEND` (the writer advances the meter itself); true
  // when every field was written. The reader throws CFileFormatError for
  // a record it cannot find its way through.
  bool WriteBlendData(CBinFile& out, int version, CBottomProgress* progress);
  void ReadBlendData(CBinFile& in, CBottomProgress* progress);
  // Throw CFileFormatError naming the file, the graphic and what it holds
  // that this build cannot store or read yet.
  [[noreturn]] void RefuseToSave(const DBFILE& file, const std::string& what) const;
  [[noreturn]] void RefuseToRead(const CBinFile& in, const std::string& what) const;
  static const char* const kBlendRecord;

  // The operations the graphic adds.
  virtual void SetLineCap(int cap, int update);
  virtual bool NeedsTransparencyStrict() { return NeedsTransparency(1); }
  // Whether the graphic carries an image to process (Graphic_imagecommands.cpp):
  // in surface mode, whether its bitmap has a main surface; else, with
  // strict 0, a raster-engine surface, or (strict 0 or a bitmap with
  // content) a blend bitmap or image list.
  bool NeedsTransparency(int strict) override;
  // A main surface under the raster engine, else a blend bitmap.
  bool HasTransparency() override;
  // The blend holds an image list.
  bool HasBlendImage() override;
  virtual bool HasPF2Bit2() { return (Flags2 & 0x2) != 0; }

  // ---- Normalisation: the transform baked into the vectors.
  // The stroke width in layout units: the active stroke's width times the
  // scale.
  float GetStrokeWidth();
  // Appends every element of the vectors, mapped to layout units, to the
  // target; part handle elements only with keepNewParts. A stretched,
  // slanted or turned part has its arcs refitted as circular arcs through
  // the placement (CBaseGraphic::NormalizeVec); otherwise each element is
  // scaled and moved (NormalizeVecPlain), arcs of more than a half turn
  // split in two.
  void CopyNormalizedVectors(VECLIST& target, bool keepNewParts);
  // The same with Bezier curves refitted as arcs when asked, and into an
  // array.
  void CopyNormalizedVectors(VECLIST& target, bool beziersToArcs, bool keepMarkers);
  void CopyNormalizedVectors(VECARRAY& target, bool beziersToArcs, bool keepMarkers);
  // Bakes the transform into the vectors: afterwards scale and horizontal
  // scale are 1, rotation and slants 0, and the vectors read with the new
  // origin and bounds give the outline the part had on the layout. The
  // blend's control points, the soft shadow's layout offset and the look of
  // the stroke are kept. Options are the NZ_ bits; cleanUp tidies the new
  // vectors.
  void NormalizePart(DWORD options, bool cleanUp);

  // ---- Normalised copies (Graphic_normalize.cpp): the elements mapped to
  // layout units.
  // The bounds of the mapped vectors; (0, 0, 0, 0) without vectors.
  FRECT CalcNormalizedBounds();
  // Maps this graphic's blend control points through the other graphic's
  // transform, then appends the other graphic's mapped elements here.
  void AppendNormalizedFrom(CGraphic& other);
  // The neon values of the other graphic, and its neon centre-line and
  // generated-from-neon bits.
  void CopyNeonParams(const CGraphic& other);
  // The other graphic's LED runs, moved from its units into this graphic's
  // (through the layout), and its LED values; the runs join this
  // graphic's own.
  void CopyMappedLEDRuns(const CGraphic& other);
  // A plain-vector copy of this photo mask into the target: the outline
  // cut to the rectangle of its image where the image is shown, else the
  // outline as it is; no photo-mask flag.
  void PhotoMaskToVectors(CGraphic& target);
  // Builds in this record one part whose vectors are the outline of the
  // source (a part, or all parts of a group, lowest in z-order first) in
  // layout units, with the identity transform and origin (0, 0); see the
  // NZ_ options. The source's editor deletes it with NZ_DELETESOURCE.
  // nameOut receives the name of the group's first member
  // ("<NULL CGraphic Name>" for a part), firstMemberOut that member (null
  // for a part). Every temporary graphic is freed before the call
  // returns, also when a step throws. Answers this record.
  CGraphic* CreateNormalized(CEditorLink* editor, CBaseGraphic* source, bool trace, DWORD options,
                             std::string* nameOut, CBaseGraphic** firstMemberOut);
  // One normalised part made of the graphic (a group gives one part of all
  // its members) in the target, or in a new graphic the caller owns when
  // none is given; it takes the graphic's name; unless option 0x800000 its
  // loops are put in nesting order; its bounds are re-based where it lies.
  static CGraphic* MakeNormalizedPart(CBaseGraphic* graphic, DWORD options, CGraphic* target,
                                      bool trace);

  // ---- Pieces and colour runs (Graphic_splitcolor.cpp).
  // Makes this record a fresh part of the host for a piece cut from another
  // graphic: no owner, scale 1, an empty inner box (so that the bounds come
  // from the piece's own elements) and no regenerate-dependants,
  // rounded-rectangle or polygon bit.
  void StartPiece(CGraphicHost* host);
  // Splits a colour-vector graphic of the current editor into one part per
  // colour run (each converted to layout units and added with an undo
  // step), removes the graphic (undoably) and answers the group of the
  // parts, or the one part when only one was made; with nothing to split
  // the graphic itself, left in place.
  static CBaseGraphic* SplitByColor(CGraphic* graphic);
  // Turns the colour elements of the graphic into its fill: the colour bit
  // cleared on each, empty elements marked deleted (kept for undo), the
  // first colour made the solid fill. Answers the number of colour
  // elements.
  static int StripColorVecs(CGraphic* graphic);
  // StripColorVecs on a graphic that carries colours on single elements,
  // which is then flagged for regeneration; answers whether it did.
  bool MakeSingleColored();

  // ---- Breaking into letters (Graphic_breakletters.cpp).
  // Splits a normalised copy of the graphic into one part per outermost
  // loop with the loops inside it, in nesting order. Each part takes the
  // given name, or the graphic's character of its letter (letters counted
  // by the part markers, or by VT_NEWLETTER where the two counts agree),
  // the fill colour (changed by colour elements) and the stroke record.
  // With collect the parts go to that list and the editor is untouched;
  // otherwise they are added to the graphic's editor in one undo group
  // "Break Into Paths" (also to addTo when given), and with deleteSource
  // the graphic is deleted when some part was made. Flags are added to the
  // normalisation. Answers the first part (null for none); count gets the
  // number of parts.
  static CGraphic* BreakIntoLetters(CGraphic* graphic, bool deleteSource, int* count,
                                    std::vector<std::unique_ptr<CGraphic>>* collect,
                                    const char* name, CGraphics* addTo, DWORD flags);
  // Breaks a text line into one text line per visible character (a plain
  // part each for vertical text), each where its letter lay on the layout,
  // with the text's fill, stroke and font; a centred or right-aligned text
  // is first made left-aligned in place. With collect the letters go to
  // that list; otherwise onto the editor's current layer in one undo group
  // "Break Into Letters". With deleteSource the text is deleted when a
  // letter was made. Answers the first letter; null for none (text/TextCore.cpp).
  static CGraphic* BreakTextIntoLetters(CGraphic* text, bool deleteSource,
                                        std::vector<std::unique_ptr<CGraphic>>* collect);

  // ---- Combining parts.
  // Merges a normalised copy of the other part into this one (the other
  // stays as it is), both in layout coordinates; mode 1 then welds with
  // the weld options and WELD_DROP_INNER, the extra list as set-aside
  // list, mode 2 welds this part with itself, other modes only merge. Non-zero bits are ORed
  // into the first element of both parts. Afterwards the vectors are
  // re-based on their bounds where the part lies.
  void Combine(CGraphic* other, int mode, DWORD firstBits, DWORD weldOptions, VECLIST* extra,
               DWORD options);
  void CombineSelfWeld(CGraphic* other) { Combine(other, 2, 0, 0, nullptr, 0); }
  // The soft shadow of the source baked into this part with the mode of
  // Combine: the source's outline moved by the shadow's shift and grown by
  // the growth (layout units) is combined in, and this part is left
  // without a soft shadow of its own. Nothing when the source is no
  // soft-shadow source.
  void WeldSoftShadow(CGraphic* source, int mode, float growth);
  // The source's "Dynamic Shadow" dependant combined into this part with
  // the mode of Combine; nothing when the source has none.
  void WeldDynamicShadow(CGraphic* source, int mode);
  // Welds the part's own vectors into the union of its loops; loops the
  // weld would set aside are dropped.
  void WeldSelf(DWORD options);
  // Switches blend and transparency off and frees the blend's bitmap.
  void DeleteBlender();
  // The blend bound to this graphic and set to the kind (no preset run).
  void SetBlendKind(LONG kind);
  // A flat blend fill (kind 7) of the colour; the palette index becomes 0.
  // The flag is handed on with the colour and unused by the blend here.
  CGraphic* SetBlendFill(const CColor6& color, int flag);
  // Frees the LED runs (only with releaseRuns) and forgets them.
  void ReleaseLEDData(bool releaseRuns);

  // ---- Welding the graphic's vectors.
  // VECLIST::WeldVectors on the graphic's vectors with the flags and the
  // set-aside list (none: null), default passes, progress shown; returns
  // its result (0 without vectors).
  int WeldOwnVectors(DWORD flags, VECLIST* setAside);
  // Welds the outline, combined with the rectangle in which the bitmap is
  // drawn, and makes the result graphic a copy of this one that holds only
  // the loops the weld set aside, as a plain vector path (no photomask).
  // Answers the result graphic, left as it was when there is no bitmap
  // rectangle on the editor's window.
  CGraphic* WeldWithBitmapRect(CGraphic* result);
  // Clears the bits and `EO_TEXTLINE` in `Type` and `PF5_PARATEXT`, and
  // deletes the paragraph text: the graphic is a plain part afterwards.
  CGraphic* RemoveParaText(DWORD typeBits);
  // Empties the generated vector list.
  void ClearGeneratedVectors();
  // VECLIST::WeldVectors on the graphic's vectors with the option as weld
  // flags, no set-aside list and no progress (it runs on worker threads);
  // the graphic is flagged for regeneration and, when asked, updated.
  // Returns the weld's result (0 without vectors).
  int Weld(DWORD option, bool update);

  // ---- Outlining the graphic's vectors.
  // Replaces the vectors by their outline at the signed distance (negative:
  // inward), with the outline flags (geometry/outline/Outliner.h) and these of the
  // graphic: 0x200000 keeps the vectors and answers 1 when the outline has
  // another number of loops; 0x800000 recomputes the bounds anchored at
  // the origin instead of keeping the place; 0x10000 skips the update. A
  // threshold of 0 or more is this call's round/pointy threshold (degrees),
  // -1 takes "Globals.RoundPointyThreshold"; either way it travels in the
  // outliner (the caller's, or one of the call's own) and the setting is
  // never written, so concurrent outlines keep their own. With update
  // bounds the bounds and origin are recomputed. Answers 0.
  int OffsetOutline(double distance, std::uint64_t flags, float threshold, BYTE updateBounds,
                    BYTE weldOption, COutliner* outliner, int weldValue);

  // ---- Colours (Graphic_colors.cpp).
  // The fill colour into both copies (the base part's style and the
  // graphic part), the blend's first colour while a blend is active
  // (unless SFC_KEEP_BLEND_COLOR), and the colour name, which a name of
  // digits, commas and blanks only never replaces. A graphic that needs
  // transparency handling changes only the graphic part's copy.
  // SFC_REFRESH_PALETTE rebuilds the working palette afterwards.
  void SetFillColor(const CColor6& color, int flags) override;
  // SetFillColor as one undo step "Set Fill Color".
  void SetFillColorWithUndo(const CColor6& color, int flags);
  // The active stroke record takes the colour, and the kind unless it is
  // -1 (-1 turns kind 5 into 0 and keeps any other); a colour without a
  // model sets the stroke width to 0. The style's stroke colour follows.
  void SetStroke(const CColor6& color, bool refreshPalette, LONG kind);
  // The active stroke's width: a layout width divided by the scale, or
  // stored as given when absolute; with update the graphic is updated.
  void SetStrokeWidth(float width, bool absolute, bool update);
  // Swaps the print variant ("<name> (Print)" in the palette the colour
  // names) in for the fill and the stroke colour, the colours before the
  // swap into saved (fill, stroke). True when one was swapped.
  bool ApplyPrintColors(CColor6 saved[2]);
  // Puts back each saved colour that has a model.
  void RestorePrintColors(const CColor6 saved[2]);
  // After the pixels changed: a feathered blend's cache is dropped, the
  // raster-dirty mark set; with updateEffects the effects are rebuilt.
  void OnRasterChange(int updateEffects, int ignored) override;
  // Sets the raster-dirty mark (kind 2 also means the drawn surface is
  // written back into the bitmap).
  void MarkRasterChanged(int kind);

  // ---- Colour management (Graphic_colormanagement.cpp). The profile is
  // a description of the profile list; empty means the workspace's, "None"
  // no colour management; intent 0 means the workspace intent.
  DWORD GetRenderingIntent() override;
  LONG GetEffectiveRenderingIntent();
  // Empty when colour management is off; else the own profile, or the
  // workspace's ("(Workspace) %s" with the label).
  std::string GetProfileName(bool withLabel);
  void SetRenderingIntent(LONG code, bool regenerate, bool withUndo);
  // At most 258 characters; null gives empty. Clears the render surfaces'
  // cache of translated colours.
  void SetColorProfile(const char* description, bool regenerate, bool withUndo);
  void SetProfileAndIntent(const char* profile, DWORD intent, int withUndo) override;
  // Paints the bitmap converted from the own profile to the description's,
  // then takes that profile ("Convert to Profile" with undo).
  void ConvertToProfile(const char* profile, DWORD intent, int withUndo) override;
  // No blend (kind 0) or a bitmap blend (kind 4).
  bool IsColorManageable();
  // Sets up image colour matching on the context for drawing the graphic:
  // ICM off when management is off, the graphic is not manageable or its
  // profile is "None"; else the graphic's profile as the colour space and
  // the target's (a description, or null for the device profile) as the
  // output profile, ICM on.
  void ConfigCM(HDC dc, const char* target);

  // ---- Blend and transparency (Graphic_blend.cpp).
  // Switches a blend of the kind on and answers the blend record. A blend
  // that already has a kind only becomes this graphic's again. A graphic
  // without fill colour is given black first; the blend's start colour is
  // the fill colour. With undo one step "Blend" is recorded.
  CBlender* SetBlendType(bool undo, LONG kind);
  // Installs a copy of the blend record built from stored blend data,
  // bound to this graphic.
  void SetBlenderFromData(const CBlender& data);
  // The blend's feather amount; the graphic is flagged for regeneration.
  void SetFeather(float amount);
  // The soft-shadow settings of the source (not its shadow graphic); this
  // graphic becomes a soft-shadow source whose shadow is drawn anew.
  void CopySoftShadowSettings(const CGraphic& source);
  // No soft shadow any more: the flag cleared and the shadow graphic freed.
  void RemoveSoftShadow();
  // Brings the soft shadow up to date after an edit: SOFTSHADOW::Regenerate
  // with partial, legacy and rebuild clear.
  void RegenerateSoftShadow();
  // Copies the source's look onto this graphic as one undo step named by
  // the text: the effect list (copyEffects), the fill colour (copyFill),
  // and by the options (0 to 3 mean all; 2 also asks for an exact copy,
  // which clears what the source lacks): 0x8 the image-fill flag, 0x10
  // the soft shadow, 0x20 the dynamic outlines' look, 0x40 the stroke,
  // 0x80 the feather, 0x100 the dynamic shadow, 0x200 the bevel, 0x800
  // the dynamic outline settings, other bits the parts of the blend
  // record (BLEND_COPY_). A source generated by a dynamic effect gives no
  // dynamic effects. Nothing happens (0) without a source or when the
  // source has no effect list; else 1.
  int CopyEffectsFrom(CGraphic* source, bool refreshImage, bool copyDynamic, bool copyEffects,
                      bool copyFill, DWORD options, const char* name);

  // ---- Transforming (Graphic_transform.cpp). A sign blank passes the
  // flag operations on to the last graphic lying on it.
  void SetForceXORDraw() override;
  void ClearForceXORDraw() override;
  // Answers the previous state of exactly the bits given.
  int SetEOFlags(DWORD bits, bool on) override;
  // Moves the origin; the LED data, kept in the graphic's own units, follows.
  void Translate(float dx, float dy, int option) override;
  void SetRasterOffset(int x, int y, int option1, int option2) override;
  // The graphics and groups whose rotated bounds lie strictly inside this
  // sign blank's, parts first; answers how many were appended.
  int GetAllDependants(CGraphics& out);
  // Not null, `PF3_LED`, vectors and at least one LED run.
  static bool IsLEDWithRuns(const CGraphic* graphic);
  // The LED placement switches of a graphic: given and with
  // PF4_LED_RADIUS_CORNERS, PF4_USE_NEW_FLOW, PF4_PLACE_MODULES_AT_CORNERS
  // or PF3_LED_MODULES.
  static bool HasRadiusCorners(const CGraphic* graphic) {
    return graphic && (graphic->Flags4 & PF4_LED_RADIUS_CORNERS);
  }
  static bool UsesNewFlow(const CGraphic* graphic) {
    return graphic && (graphic->Flags4 & PF4_USE_NEW_FLOW);
  }
  static bool PlacesModulesAtCorners(const CGraphic* graphic) {
    return graphic && (graphic->Flags4 & PF4_PLACE_MODULES_AT_CORNERS);
  }
  static bool HasLEDModulesFlag(const CGraphic* graphic) {
    return graphic && (graphic->Flags3 & PF3_LED_MODULES);
  }
  // Clears the bits in the PF4 word when any of them is set, else sets
  // them all.
  void TogglePF4Flags(DWORD bits) { Flags4 = (Flags4 & bits) ? (Flags4 & ~bits) : (Flags4 | bits); }
  bool IsLEDWithRuns() const { return IsLEDWithRuns(this); }
  // After a scale: an LED graphic with runs bakes its scale into its
  // vectors (one step "Scale LED"); the paragraph-text frame follows; a
  // rounded rectangle is normalised and rebuilt with its corner values
  // scaled (the thickness only without PF6_SHAPE_CORNERS_SCALED); LED
  // statistics boxes of the same row take the scale
  // ("Globals.LEDStatsConcertScale"); dependants and effects are updated.
  void OnScale(int recordUndo) override;
  void OnMoved() override;
  void OnOffset(float dx, float dy) override;
  void OnMoveGraphic(int option, int quiet) override;
  // After an edit of the vectors: an arrow's angle, the raster mark, the
  // paragraph text and the effects.
  void OnEditDone(int option) override;
  // Moves the paragraph-text frame to the text's bounds grown by its
  // margins (and stretches it there with PT_FIT_FRAME_TO_PARA); a non-zero
  // first argument records a step "Move Paratext Frame". False without a
  // paragraph text and frame.
  bool MoveParaTextFrame(float undo, float option, int unused) override;
  // Types 3 and 4 of a text line are the ends of its baseline; the others
  // as the base answers them.
  FPOINT& GetHandlePoint(FPOINT& out, int handleType) override;
  bool ParaTextHasLetterStyles() const;
  // Marks the paragraph text so that its next regeneration copies its
  // letter vectors into the graphic.
  void ForceRegenParaText(int a, int b);
  // Bakes a bitmap graphic's pending rotation and horizontal slant into
  // its pixels (smoothly resampled); afterwards rotation and slant are 0,
  // the scale 1, and the graphic covers the bounds the turned image
  // covered. Nothing without a bitmap.
  void CommitImageRotateSlant(bool recordUndo, bool ownGroup);
  // The bitmap graphic's size in layout units at scale 1.
  void SetBitmapDimensions(float width, float height);
  // The bitmap graphic made a rectangle of the size in layout units (a
  // width of 0 takes the pixel width over the resolution, a height of 0
  // keeps the image's aspect), at scale 1 without rotation or slant, the
  // blend's nodes keeping their places on it. A 32-bit bitmap with
  // transparency keeps PF4_TRANSBITMAP (demultiplied first with
  // demultiply, one undo step), any other loses it. In surface mode with a
  // main surface, SetBitmapDimensionsFromSurface. Nothing without a bitmap.
  void SetBitmapDimensions(float width, float height, bool transparency, bool demultiply);
  // The same from the main surface at the resolution; false without one.
  bool SetBitmapDimensionsFromSurface(int resolution, float width, float height,
                                      bool transparency, bool demultiply, bool recordUndo);
  // The normalised bounds of the vectors, grown by the stroke, the soft
  // shadow's reach and the quick copies as asked.
  FRECT& CalcDistortedTrueBounds(FRECT& out, bool withStroke, bool withSoftShadow,
                                 bool withDependants);
  // Rebuilds a rounded rectangle or polygon from its shape values
  // (`CharSpacing` sides, `WordSpacing` radius, `LineSpacing` and
  // `SecondInline` inline thicknesses), keeping its centre.
  float RebuildShape(int shape, bool redraw, bool reorder);
  // ---- Update and bounds (Graphic_update.cpp). Device rectangles are
  // pixels of the editor window (y down); a part without an editor window
  // has empty bounds and nothing to invalidate.
  // Marks the part for regeneration and invalidates its full effect
  // rectangle grown by the margin (pixels); option 0x80 skips the
  // invalidation, 0x80000 marks for drawing only, 0x100000 leaves the neon
  // update pool to the pass it is nested in (else the update is a pass of
  // its own, see CNeonUpdatePool::Pass).
  void Update(DWORD flags, int margin) override;
  // The rotated bounds (with dependants for neon or option 0x1), grown by
  // 10 window pixels and by the stroke width.
  FRECT GetRWBounds(DWORD flags) override;
  // What everything the part draws covers, by the options of the effect
  // rectangle (0x1 soft shadow, 0x2 selection margin, 0x4 feather, 0x8
  // unrotated, 0x10 fast path, 0x20 linked graphics and registration
  // marks, 0x80 no registration marks, 0x100 no quick copies, 0x200 soft
  // shadow by its softness). A call with all of 0x867 stores the extent
  // ratios the fast path reuses.
  RECT& GetEffectDeviceRect(RECT& out, DWORD flags) override;
  // The effect rectangle (0x877 with the fast path, else 0x867) into the
  // out rectangle when given; stores in `InView` and answers whether it
  // meets the clip rectangle.
  bool GetEffectBounds(const RECT& clip, bool fast, RECT* out);
  // The layout-unit counterpart of the linked extents: the dynamic
  // outline, shadow and contour graphics, the quick copies (unless 0x100)
  // and the registration-mark margin (unless 0x80).
  void AddEffectExtents(FRECT& rect, DWORD flags);
  // The bounds of `Vecs` into `Actual`; answers the rotated bounds.
  FRECT CalcBoundsFromVectors();
  // A vertical layout length in the graphic's own units: length / `scale`,
  // and / the owner group's `scale` when there is one (the horizontal form,
  // ScaleToLocal, also takes `xScale` away).
  float ScaleToLocalY(float length) const;
  // The bounds of `Vecs` (all zeros without vectors).
  FRECT GetVectorBounds() const;
  // Twice the sum of "Globals.CPRClearance", "Globals.CPRThickness" and
  // "Globals.CPRSize", plus 3 pixels of the editor window in layout units.
  float GetRegMarkMargin() const;
  // The graphic whose paragraph text flows in this part, or null.
  CGraphic* FindParaTextDependant() const;
  // GetEffectDeviceRect at a depth of paragraph texts flowing in parts.
  RECT& EffectDeviceRect(RECT& out, DWORD flags, int depth);

  // ---- Dependants and the effect list (Graphic_effects.cpp).
  // The effect list, made with the seven standard effects when missing.
  CEffectList* EnsureEffectList();
  CEffectList* EnsureEffects() { return EnsureEffectList(); }
  // The first effect of the type in the list; null without one (or a list).
  CEffect* FindEffect(SHORT type) const;
  // Whether the graphic has an enabled effect of the type.
  static bool IsEffectEnabled(const CGraphic* graphic, SHORT type);
  // The link id held by the paragraph text (not set without one); setting
  // it regenerates and updates the part.
  LINKID GetParaTextLinkId() const;
  void SetParaTextLinkId(const LINKID& id);

  // ---- Source links (Graphic_links.cpp). The searches walk the graphics
  // of the current part editor in list order.
  // A new own link id: the tick count and the next process-wide serial.
  void AssignNewLinkId() { LinkID = LINKID::New(); }
  void SetSourceLinkId(DWORD first, DWORD second) {
    SourceID.Id1 = first;
    SourceID.Id2 = second;
  }
  // The first graphic whose source id is this graphic's link id and, for a
  // non-zero mask, whose `Flags3` shares a bit with it.
  CGraphic* FindDependant(DWORD pf3Mask) const;
  // The first such graphic that passes the test; null for no test.
  CGraphic* FindDependantWhere(const CGraphicProperty* test) const;
  CGraphic* GetSourceGraphic() const;
  bool IsDependantOf(const CGraphic* other) const { return other && DependsOn(other->LinkID); }
  // Brings this generated graphic up to date with its source (flags: 0x20
  // force, even when the source neither moved nor asks for it; 0x80 quiet,
  // nothing repainted; 0x8000000 a neon source goes into the neon update
  // pool), by the source's kind: its sign blank, soft shadow, live LED or
  // neon data; a text note and a dimension are rebuilt in any case. Then
  // the graphics made from this one follow, down the tree, each once, so
  // that a cycle in loaded data ends with a trace line. Answers 0 when this
  // is an orphan, a neon-generated graphic, dimension, text on a path or
  // soft-shadow source whose source is gone, which the caller removes;
  // else 1.
  int RegenDependants(int flags);
  // The dimensions whose first or second source is this graphic move their
  // handles onto its edges again (after a move, or its undo).
  void RegenLinkedDimensions(int flags);
  // The same for this graphic alone.
  int RegenFromSource(int flags);
  // Adds every other graphic whose rotated bounds lie strictly inside this
  // graphic's; answers the collection's count.
  int CollectGraphicsInside(CGraphics& out) const;
  static void DumpLinks(const char* title);

  // ---- Layers (Graphic_layer.cpp). A graphic keeps its layer's
  // identifier; the layer object is found in the program's layer list.
  // The layer of `LayerID`, null when no layer has it.
  CLayer* GetLayer() override;
  static CLayer* GetLayerById(const CGraphic* graphic);
  LONG GetLayerId() const { return LayerID; }
  // Sets `LayerID` and writes the change to "layers.log".
  void SetLayerId(LONG id);
  // Puts the graphic on the layer (null: no change), written to
  // "layers.log"; with undo as a "Set Layer" step; with option, when the
  // graphic is in the current editor's graphic list, its effects are
  // rebuilt.
  void SetLayer(CLayer* layer, int undo, int option) override;

  // ---- GDI drawing of the part (render/partdraw*.cpp), through which the
  // standard drawing engine draws. Device points are window pixels of the
  // graphic's editor window; a part without one has nothing to draw on.
  //
  // Regeneration (partdraw_regen.cpp): the vector list becomes the
  // generated list of device nodes (`PLNodes`, GENNODE items), arcs cut
  // into chords, Beziers kept as true PolyBezierTo points followed by their
  // flattened points, every loop marked with its direction.
  // With regenParaText the paragraph text is rebuilt first; the current
  // engine's RegenGraphic (else Regenerate_A) runs.
  void Regenerate(float step, bool regenParaText, bool updateEffects);
  // The arc step in radians (0: the default chord angle; 6 degrees with
  // PF3_LOWRESARCS), a chord length instead of the step when not 0, a
  // fixed Bezier chord count when not 0; with resetRasterNodes the raster
  // engine's node array is emptied too.
  void Regenerate_A(float step, float chordLength, int bezierMode, bool resetRasterNodes);
  // A draw's Regenerate_A (default chords, the raster nodes reset) that
  // ends with the device points relative to the draw's rectangle: what
  // Regenerate_A followed by the move of every device point onto that
  // rectangle and a rebuild of the device path cache leaves, without
  // placing the nodes twice. Answers whether the nodes were placed on the
  // rectangle (else they are on the rotated bounds' rectangle, whose
  // top-left corner is the draw's, as Regenerate_A leaves them).
  bool RegenerateOnDeviceRect(const RECT& rect);
  // After a scroll or zoom: the device points of the nodes computed again
  // for the new device rectangle of the rotated bounds, no geometry.
  void RecalcDeviceData();
  // The device path cache made again from the generated nodes: the PolyDraw
  // points now, the hit tests' copy at the first hit test (HitTestPath).
  void RebuildDevicePathCache();
  // Builds the hit tests' copy of the device path now if the last rebuild
  // left it to be built: called before the generated nodes change without
  // a rebuild, so that a hit test still sees the path of that rebuild.
  void SettleHitTestPath();
  // The hit tests' device path (point inside, point near the edge), built
  // first when the last rebuild left it to be built.
  const DevicePathCache& HitTestPath();
  void InvalidateCachedRWBounds() override;
  // The path length in layout units: lines, arcs by 1-degree chords,
  // Beziers by 64 samples, every point mapped to the layout first.
  double CalcPathLength();
  // `PF_NOCOLOR` as the mark of an update that waits; the second updates
  // when the mark was set and clears it.
  void SetUpdatePending();
  void UpdateIfPending();

  // Pens and strokes (partdraw_pens.cpp). The stroke record the drawing
  // works with: `Stroke`, or while the strokes are painted one by one the
  // extra stroke being painted.
  STROKE& GetCurrentStrokeRecord();
  void SetCurrentStroke(int index);
  // The pen-style word of the current stroke: 0 in CV edit mode, PS_NULL
  // without stroke colour, else dash style, cap and join, and PS_GEOMETRIC
  // unless the width hint is 0 or 1 (the callers pass -1 for not known).
  DWORD GetPenStyle(int widthHint);
  // The current stroke's width in layout units (the scale applied unless
  // the width is absolute), on the editor window as float and as whole
  // pixels (0 for a zero width and without window).
  float GetCurrentStrokeWidth();
  float GetStrokeWidthDevice();
  int GetStrokeWidthPixels();
  int GetStrokePenWidth() { return GetStrokeWidthPixels(); }
  float GetStrokePenWidthF() { return GetStrokeWidthDevice(); }
  // A window width as the active stroke's width (the graphic flagged for
  // regeneration, not updated on the screen); answers pixels.
  int SetStrokeWidthPixels(int pixels);
  // The main stroke and each present extra stroke with its index, widest
  // first (equal widths in record order); answers the count.
  int BuildStrokeList(std::vector<STROKELISTENTRY>& list);
  bool HasExtraStrokes() const;
  // Advances the index (start with -1) to the next present stroke.
  bool NextStroke(int& index) const;
  // The main stroke's join and cap in the PostScript numbering.
  int GetPSLineJoin() const;
  int GetPSLineCap() const;
  LONG SetPSLineJoin(int code);
  // The GDI+ pen of the current stroke; the caller deletes it.
  Gdiplus::Pen* CreateStrokePenGdiPlus(int style);
  // Strokes the outline (open loops too when stroked or asked); 1 drawn.
  int StrokeGraphic(HDC dc, bool regenerate, DWORD engineFlags, bool gdiOnly,
                    bool strokeOpenLoops);
  static int StrokeGraphics(HDC dc, CGraphics& graphics);

  // Paths (partdraw_paths.cpp). The generated loops as GDI path figures.
  int BuildDevicePath(HDC dc, bool regenerate, bool* hasOpenLoop, bool openLoops,
                      bool closedLoops);
  void PathPolyPolygon(HDC dc, const POINT* points, const BYTE* types, const int* counts,
                       int loops);
  int DrawColorLoopData(HDC dc, const POINT* points, const BYTE* types, const int* counts,
                        int loops, bool renderNow);
  // Ends the open path and paints it: fill and strokes (widest first) in
  // the order of the stroke-first flag, or a 1-pixel black outline when
  // neither shows. The result of the last fill or stroke.
  BOOL RenderPath(HDC dc);
  // The captured-polygon list when in use (present, PF4_NOPOLYCACHE
  // clear); each drawing pass clears and names it.
  CPolyPolyCache* CapturedPolygons();
  void ResetCapturedPolygons();
  // The editor shows fills and the graphic has a fill colour; the editor
  // shows strokes, the graphic is stroked and its stroke not hidden.
  bool ShowsFill();
  bool ShowsStrokes();
  // Set while DrawBlendFill strokes the outline over a blend fill: no fill.
  bool strokeOnly_ = false;
  bool IsDrawnFilled();

  // Colour queries (partdraw_colors.cpp): the one place that decides the
  // fill and stroke a graphic really has. The layer colour wins with
  // PF2_FILLWITHLAYERCOLOR, a flat blend (kind 7) replaces the fill, and
  // in the LED outline view (led/freehand/LedOutlineView.h) an ordinary graphic
  // (not colour-test exempt, a plain-colour candidate) is an unfilled
  // grey outline. A paragraph text answers as if it had no letters.
  CColor6 GetFillColor();
  CColor6 GetStrokeColor();
  bool GetEffectiveFillColor(CColor6& out, int flag) override;
  bool GetEffectiveStrokeColor(CColor6& out, int flag) override;
  // The stroke (current stroke record) or fill colour as stored; the
  // virtual form answers the same, so a group asking its members finds
  // their colours.
  CColor6& GetColor(CColor6& out, int stroke) override;
  void GetColor(CColor6& out, bool stroke);
  CColor6 GetCurrentStrokeColor();
  // GetFillColor as a screen colour: no colour is white; withAlpha adds
  // an opaque top byte. The second form has red and blue exchanged.
  DWORD GetFillScreenColor(bool withAlpha);
  DWORD GetFillScreenColorRGB();
  // The fill as 0x00BBGGRR: the layer colour with PF2_FILLWITHLAYERCOLOR,
  // else the palette colour of a palette index when asked, else the flat
  // blend's or the own fill colour; 0xFFFFFFFF for no colour, which is no
  // screen colour (GetFillScreenColor gives white). The context's colour
  // matching is switched off when one is given.
  COLORREF GetFillRGB(HDC dc, bool usePaletteIndex) const;
  // In order: the LED outline view strokes an ordinary graphic; a text
  // note never is stroked, nor a feathered or soft-shadow-alpha graphic
  // while colours are shown (unless ignoreView); else a main stroke wider
  // than 0 with a colour, or an active clip path.
  bool IsStroked(bool ignoreView = false);
  // Layer colour, flat blend or transparency; not for an ordinary graphic
  // in the LED outline view; else the own fill colour is set.
  bool IsFilled();
  bool IsFilledInView();
  // Any paint at all (fillOnly: any fill); never in CV edit mode or with
  // PF_NOCOLOR.
  bool HasColor(bool fillOnly);
  bool HasFillColor();
  bool HasStrokeColor();
  // A colour element (flag word 0) or a VT_NEWCOLOR element in the vector
  // list: the first without moving the list's cursor, the second walking
  // it.
  bool HasColorElements();
  bool HasColorVecs();
  bool HasTransBitmap() const { return (Flags4 & PF4_TRANSBITMAP) != 0; }
  // The colour from the screen colour (-1: no colour) with no texts; the
  // palette index is kept unless the colour is cleared. The stored colour
  // texts are emptied when asked or when the 50-character one reads as
  // numbers only. With refreshPalette the working palette is rebuilt and
  // its answer returned, else 0.
  int SetFillCOLORREF(COLORREF colorref, bool forceClearTexts, bool refreshPalette);

  // Drawing and refresh (partdraw.cpp). Each answers non-zero when it drew.
  int DrawGDI(HDC dc, const DRAWREQUEST& request, DWORD flags);
  int DrawViaEngine(HDC dc, const DRAWREQUEST& request, DWORD flags);
  int Refresh(DWORD flags) override;
  int RefreshA(DWORD flags);
  int DrawDependants(DWORD flags);
  // 0 when the fill failed and the graphic was outlined instead, else 1.
  int DrawWithColor(HDC dc, DWORD flags);
  // The blend record draws the fill (a gradient, bitmap, transparency or
  // feather; not a plain flat blend or an image fill); DrawBlendFill draws
  // it clipped to the closed loops, then the strokes over it.
  bool DrawsBlendFill(DWORD flags) const;
  int DrawBlendFill(HDC dc, DWORD flags);
  void DrawSoftShadowOf(HDC dc, DWORD flags);
  // The base's form with a device context stays visible beside this one.
  using CBaseGraphic::DrawInColor;
  virtual void DrawInColor(COLORREF colour);
  void DrawGroupMemberName();
  // The name as a label centred on the graphic in the given context (of
  // the graphic's window): "{}" for the default names, inside a round
  // rectangle, only when the text is lower than 0.7 of the graphic.
  // NameLabelRect takes the label's round rectangle, or all 0 when the
  // label is not drawn.
  void DrawNameLabel(HDC dc);
  // The window rectangle of the label showing the graphic's name in the
  // last paint of the screen (the LED label first, else the name label):
  // false when neither was drawn.
  bool GetNameLabelBox(RECT& box) const;
  // GetNameLabelBox, and the window point lies in the box.
  bool NameLabelHolds(const POINT& point, RECT& box) const;
  // Forgets both label rectangles (the graphic is not on the screen).
  void ClearLabelBoxes();
  // The node handles of the vector list (only the loop starts when asked;
  // second and third copies left out) with the raster operation: a point
  // that repeats one marked before gets the large handle, others the
  // normal one. Flushed at once.
  void DrawNodeMarkers(bool loopStartsOnly, DWORD rop);
  // ---- Reversible feedback on the editor window (partdraw_xor.cpp).
  // The element after the previous one (and the second after the element)
  // with the element pen of the stroke colour, R2_NOTXORPEN.
  int DrawVecXOR(const VEC* element, const VEC* previous, const VEC* second);
  void DrawSegmentXOR(const FPOINT& from, const FPOINT& to);
  // The rubber band of on-screen digitizing, drawn in R2_NOTXORPEN (the mode
  // before put back): a Bezier element from the start element's end point as
  // a black curve of width 1 along the device curve, with handles its node
  // (large, inverting) and its control handles, with reflectedLine also the
  // line from its end to the reflection of its second control point; any
  // other element from the start point with the device context's current pen
  // in handle mode 2. Points are the graphic's own units. Drawing the same
  // arguments twice leaves the window as it was; nothing without an editor
  // window. User-interface thread only.
  void DrawDigitizeRubberBand(VEC element, VEC start, bool reflectedLine, bool handles);
  // An element handle at a point of the graphic's units (mode 6: large).
  void DrawHandleAt(const FPOINT& point, int mode);
  // Every element from first to the end of its loop, with the pen (the
  // element pens when null) in R2_NOTXORPEN.
  void DrawLoopXOR(VEC* first, HPEN pen, int drawMode);
  // The filled drawing of the generated loops in the fill colour, and the
  // outline drawing with a thin pen (outlineOnly: not as part of a fill).
  // DrawFilled batches the loops by colour and part (1, or 0 when the
  // graphic was too big to fill and was outlined instead); DrawFilledAA
  // does the same through the anti-aliased loop filler. DrawOutlinedEx and
  // its anti-aliased form DrawOutlined answer 0 for a hidden contour-cut
  // path.
  int DrawFilled(HDC dc);
  int DrawFilledAA(HDC dc);
  int DrawOutlinedEx(HDC dc, DWORD flags, int outlineOnly);
  int DrawOutlined(HDC dc, DWORD flags);
  // Removes every second inner chord point of each arc, round by round,
  // until fewer than 4096 nodes are left (true) or a round removes nothing
  // (false).
  bool DeresChords();
  // The loops filled anti-aliased in the given colour (the fill colour, or
  // the colour of the loops' colour run; and stroked with the pen when
  // given), in the fill mode of the graphic, which the device context has
  // only while they are drawn; 1.
  int FillLoopsAA(HDC dc, const Gdiplus::PointF* points, const BYTE* types, const int* counts,
                  int loops, const Gdiplus::Pen* pen, const CColor6& fill);

  // Clip paths (partdraw_clip.cpp). The active clip paths of the owner
  // group that clip this graphic (a dependant is clipped like its source;
  // a selection never clips); null for none, else a list the caller
  // frees. SetClippingPath intersects the context's clip region with each
  // of them (closed loops only) and hands them to the collector; true when
  // one was applied.
  CGraphics* FindClipPaths();

  // ---- Drawing into the linked output driver (Graphic_psdraw.cpp,
  // PSDraw.h). Modes: PSMODE_PATH, PSMODE_STROKE, PSMODE_FILL.
  // The content in one mode: the power-supply box, then the vectors (arcs
  // as Beziers) and the LED modules.
  void PSDrawContent(int mode);
  // The vectors as one path with the graphic's colours and line settings.
  void RegeneratePS(int mode);
  // The graphic clipped by the union of the clip paths.
  void PSDrawClipped(CGraphics* clipPaths);
  // The quick copies, each drawn with PSDraw at its origin.
  void PSDrawQuickCopies();
  // A point of the graphic's own units in device units of the editor's
  // mapping, less the stored device rectangle's offset.
  POINT PSDevicePoint(const FPOINT& local) const;
  // A layout point in device units of the editor's mapping.
  POINT PSLayoutToDevice(const FPOINT& layout) const;
  // `DeviceRect` = the rotated bounds in device units.
  void StorePSDeviceRect();
  // ---- LED output (Graphic_psled.cpp): module-to-module wires, one cubic
  // piece of the graphic's units (with a move first when asked) or of
  // layout units, the placed modules, the power-supply box, and the
  // vector-list forms of modules and wires for exports without a driver.
  void PSDrawLEDWires();
  void PSDrawWireCurve(const FPOINT points[4], bool moveFirst);
  void PSDrawCurve(const FPOINT points[4]);
  void PSDrawModules(bool drawings);
  void PSDrawPowerSupplyBox();
  int AppendModuleVectors(VECLIST& list, bool drawings);
  int AppendWireVectors(VECLIST& list);
  bool SetClippingPath(HDC dc, CGraphics* collector);

  // Device node and editor drawing helpers (partdraw_nodes.cpp).
  // The node's point becomes the point and its device point the point
  // placed, mapped to the window and made relative to the cached device
  // rectangle.
  GENNODE* MapVecToDevice(GENNODE* node, const FPOINT& point);
  // The three true nodes of the Bezier (control points and end, flagged
  // VT_EMF_BEZIER) then its n flattened points (VT_EMF_BEZIER | VT_LINE,
  // the last exactly on the end); n is bezierMode, else the chord count
  // of the curve. outLastNode receives the last node appended.
  void AddBezierNodes(const FPOINT& start, const VEC& element, GENNODE** outLastNode,
                      int bezierMode);

  // ---- The archive record (Graphic_archive.cpp): one part as one record
  // of the class-library archive, the body of active-store files and of
  // clipboard, undo and group copies. Four generations: 7 (serialisation
  // version 7002), 6, 5 and the oldest. Readers check every count against
  // the bytes left and throw CArchiveException for short or damaged input;
  // a part holding a sub-record without an archive form yet (a blend
  // record, the dynamic outlines' look, a text note, a paragraph text, LED
  // runs) or an owner id above 65535 throws CFileFormatError before a
  // single byte is written, and a record announcing one is refused the
  // same way on reading.
  // Writes or reads by the archive's direction; the header flag adds or
  // expects the version byte and 97 (a reader without header assumes 7;
  // with it, 6 and 5 choose those generations and any other byte is the
  // first name byte of the oldest form). The store flag goes into the
  // blend record; the log, when given, receives the reading lines.
  void Serialize7(CArchive& ar, bool header, bool store = false, CLogFile* log = nullptr);
  // Generation 6 (header as above; a reader without header assumes 6),
  // generation 5 (always its version byte; another byte starts the oldest
  // form) and the oldest form (no version byte). Each reads its own and the
  // older generations.
  void Serialize6(CArchive& ar, bool header);
  void Serialize5(CArchive& ar);
  void SerializeOld(CArchive& ar);
  // Throws CFileFormatError naming what the record cannot carry yet
  // (without effects: the dynamic effects, which only generation 7 keeps).
  void CheckArchivable(bool effects) const;
  // The legacy fill-colour fields of generation 5 from `FillColor` (its
  // screen colour, name and palette text cut to 29 and 49 characters), and
  // `PF2_USECOLORREF`, which tells a reader to rebuild the fill from them.
  void StoreLegacyStrokeColor();
  // The fill colour as 0x00BBGGRR: the layer's colour with
  // `PF2_FILLWITHLAYERCOLOR`, else the blend's colour slot for a kind-7
  // blend, else `FillColor`; 0xFFFFFFFF without a colour.
  COLORREF GetFillRGB() const { return GetFillRGB(nullptr, false); }
  // After a paste: a `LayerID` that names no layer becomes the current
  // layer's; a `SourceID` that no other graphic of the current part
  // editor carries is cleared.
  void FixLinksAfterLoad();
  // Read one record from a clipboard block (generation 6 with header,
  // generation 5, the oldest form), then FixLinksAfterLoad.
  void PasteFromGlobal6(const void* data, std::size_t size);
  void PasteFromGlobal5(const void* data, std::size_t size);
  void PasteFromGlobalOld(const void* data, std::size_t size);
  // The active store (ActiveStore.cpp): the graphic's file in the current
  // store (the quick form also logs to "active-store.log"), then the
  // layout file of small layouts; false when nothing was written.
  bool v_SaveStateToAS() override;
  bool v_SaveStateToAS_Quick() override;
  // Writes or reads one graphic file; true on success. A refused record
  // leaves no file and counts the graphic as one the store cannot restore.
  bool SerializeToAS(const std::string& path, CLogFile* log = nullptr);
  bool SerializeFromFile(const std::string& path, CLogFile* log = nullptr);
  // `NeedsTransparency` (0) and the graphic's TIFF companion is missing.
  bool NeedsASBitmapFile();

  // ---- Text lines (Graphic_text.cpp).
  // A text line of the text in the font, the height in layout units and
  // the fill colour, built by the text engine (CGraphicText).
  CGraphic(const char* text, const char* fontName, float height, const CColor6& fill);
  // Clears `VT_NEWLETTER` on every element, then sets it on the first loop
  // start of the list and on the first loop start after each letter
  // marker.
  void MarkLetterStarts();
  // A text between horizontal and vertical setting (PF2_VERTICALTEXT), as
  // one deep-copy undo action "Vertical Text": vertical text is centred and
  // turned a quarter turn clockwise, horizontal text left-aligned and
  // turned back; the text is rebuilt and stays centred where it was.
  // Paragraph text is laid out by its own engine and is not turned here.
  void ToggleVerticalText();
  // Brackets every run of lower-case letters of the text with "<" before
  // and ">" after it through the text engine, unless the neighbour already
  // is one; sets `flags3` bit 0x8000. Nothing when the font is missing.
  void BracketLowercaseRuns();

  // The current drawing engine's edge test with this graphic.
  bool IsPtOnEdge(int x, int y, int tolerance, double* value, int extra);
  // The kept region: rebuilt when asked or when there is none, from the
  // polygon cache when it holds polygons, else from the node array through
  // the editor's mapping; null when neither gives one. The graphic owns it.
  HRGN GetRegion(bool rebuild);

  // ---- Vector hit tests and no-draw marking (Graphic_hittest.cpp).
  // The nearest element of the vectors to the layout point (mapped into
  // the graphic's units; tolerance and distance are not converted); option
  // 0x1 limits the search to the editor's view for an unrotated,
  // unslanted graphic. See HitTestVectorList.
  VEC* HitTestVector(const FPOINT& point, double tolerance, int* code, DWORD options,
                     double* distance, DWORD skipMask, std::vector<VEC*>* candidates);
  // `EO_NODRAW` set or cleared here and on the dependant links; option 0x1
  // also reaches every graphic of the current part editor that depends on
  // this one, and theirs in turn. Each walk visits a graphic once, so a
  // cycle of dependencies ends.
  void SetNoDraw(int option) override;
  void ClearNoDraw(int option) override;
  void SetNoDrawOnDependants(int option);
  void ClearNoDrawOnDependants(int option);

  // ---- Paragraph text and names (Graphic_paratext.cpp).
  BOOL TestParaTextFlag(DWORD mask) override;
  // A paragraph text without a text note; with the flag, of more than one
  // line.
  BOOL IsParaText(int moreThanOneLine) override;
  BOOL IsLinkedParaText() override;
  bool IsRasterEffectsLocked() override;
  bool HasParaTextLink() override;
  int GetTextAlignment() override;
  // The paragraph text's text (the name without one); GetNameText writes
  // "\n" and "\r".
  std::string& GetFullName(std::string& out) override;
  std::string& GetNameText(std::string& out) override;
  std::string& GetTextOrName(std::string& out) override;
  // "ParaText: %20s..." for a paragraph text, else the name.
  std::string& GetShortLabel(std::string& out) override;
  void SetFontName(const char* font, int undo, int noRebuild);

  // ---- Outlines added and rounded corners (Graphic_corners.cpp).
  // The threshold the effects pass to OffsetOutline: a stroked graphic's
  // join (150 mitred or bevelled, 30 round); else the dynamic outline's
  // option bits when it is on, the dynamic shadow's with the flag, the
  // dynamic contour's otherwise; -1 keeps the setting.
  float GetCornerThreshold(bool shadow);
  // OffsetOutline at the larger of the distance and half the stroke width,
  // when the graphic is stroked or the distance is not 0; else 0.
  int OutlineByStroke(std::uint64_t options, double distance, float threshold);
  // Appends the outline at the distance (and a second one further out by
  // the second distance when not 0) to the vectors; option 0x400000
  // outlines a copy without the counter-clockwise loops.
  void AddOutlines(double distance, std::uint64_t options, bool inner, double secondDistance);
  // The border tool's AddOutlines: no weld with PF2_NOWELD, the loops put
  // in order afterwards.
  void AddBorderOutline(double distance, bool flag);
  // Rounds the corners that turn more than 10 degrees: left turns with the
  // left radius (0 keeps them sharp), right turns with the right one, both
  // in layout units. With a node only the corner at that node; without,
  // every corner whose layout point is not within 0.0001 of an excluded
  // point, each rounded corner's point appended to the rounded list.
  // Answers 0.
  int RadiusCorners(double rightRadius, double leftRadius, VEC* node, std::vector<FPOINT>* rounded,
                    const std::vector<FPOINT>* excluded, bool update);

  // ---- Vector clean-up and loop comparison (Graphic_cleanup.cpp).
  // A red 5-pixel square on the end of every element (not a loop start)
  // that lies closer than the limit, at the graphic's scale, to the end of
  // the element before it.
  void HighlightSmallVectors(double limit);
  // VEC_SetTangentFlag on every element that is not a loop start and has a
  // previous and a next element.
  void SetTangentFlags();
  // Walks the two loops in step: type bits, end points and, with arcs, the
  // centres of arcs must agree within the tolerance, and both loops must
  // end at the same index; a difference is described in the text.
  bool CompareLoops(VEC* first, VEC* second, double tolerance, bool arcs, std::string* text);

  // ---- Revectorizing (Graphic_vectorize.cpp).
  // Replaces the outline by a trace of its own rendering (400 pixels per
  // unit, the frame 5% of the height larger on every side, the clean-up
  // image style); the graphic then has the plain placement (scale 1, no
  // rotation or slant) and its vectors in layout units. With onlyIfNeeded
  // only an outline whose error-to-length ratio is above 1000; with undo one
  // step "VectorizeCleanup". False, with nothing changed, when the outline
  // was left alone or nothing could be traced.
  bool VectorizeCleanup(bool undo, bool onlyIfNeeded);
  // Passes of tangency forcing and clean-up ("nCleanUpTan", default 2, the
  // arc angle) until a clean-up pass changes nothing; with showProgress a
  // process dialog "Smooth Vectors" shows each pass, and its Cancel stops
  // before the next. The graphic is regenerated and updated either way;
  // answers the number of passes run.
  int SmoothVectors(bool showProgress);
  // Sets the smoothing limits of the session to the angle (degrees) and 1.5
  // times it, and revectorizes the outline when its error-to-length ratio
  // is above 300; with recordUndo one step "Simplify Vectors".
  void SimplifyVectors(double maxAngle, bool recordUndo);
  // The outline rebuilt as Beziers and lines within maxDeviation (a share
  // of the graphic's height) by the Bezier filter
  // (bitmaps/vectorize/NewBezierFilter.h): lines, corner angle in tens of
  // degrees, corners, tangent marks, progress and the log, as its options
  // say; an all-zero region filters every loop. With recordUndo one step
  // "Bezier Filter"; the graphic is regenerated afterwards.
  static void NewNewBezierFilter(CGraphic* graphic, bool recordUndo, float maxDeviation, int lines,
                                 int cornerStep, int corners, int tangents, int progress, int log,
                                 const FRECT& region);

  // ---- Borders (Graphic_border.cpp): the drawn half runs up to the first
  // VT_SHARP_TURN element.
  // Nothing for a horizontal scale other than 1, a slant or a rotation;
  // `EO_HORZMIRROR` borders through the four-sided builder's hook, others
  // by MirrorBorderHalf about the axis.
  void RecalcBorder(float axis, float value1, float value2);
  // The drawn half mirrored about the vertical axis (layout x) into one
  // closed path, centred, placed where the half lay; "No OMD" traced and
  // nothing changed without a sharp turn.
  void MirrorBorderHalf(float axis);
  // The drawn half's size and rectangle in layout units (the rectangle
  // starts at left and bottom 10000000, right and top 0): 1, or 0 when the
  // part is no border.
  int CalcBorderSize(FPOINT& size, FRECT& rect);

  // ---- Small services (Graphic_services.cpp).
  // The area at the scale and horizontal scale; with the cache a stored
  // value other than 0 is answered as it is (every vector change clears
  // it).
  float GetArea(bool useCache);
  // The outline's length in layout units, curves as chords of 1 degree.
  float MeasurePathLength();
  // Deletes each later loop that starts within 0.001 of a loop's start and
  // repeats it; the loops are reordered unless flag 0x800000, and the
  // graphic regenerated. Answers the loops deleted.
  int RemoveDuplicateLoops(DWORD flags);
  // Not null, not hidden and not kept from editing.
  static bool IsShownAndEditable(const CGraphic* graphic);
  // Shown and editable, on no layer or one that is editable and visible.
  bool CanEditOnLayer();
  // Not locked either.
  bool CanEdit();
  // The element from start with the rubber-band pen, inverting on the
  // editor window (twice erases); start moves to its end.
  void DrawVecRubberBand(const VEC& element, FPOINT& start);
  void DrawRubberBands();
  // The image resampled to the size, with the progress meter "Resample".
  bool ResampleImage(int width, int height);
  // The text note, made on demand from "notedefs.dat" (the size taken from
  // the file): the note itself, its text (answers its layout rectangle),
  // its font name (at most 31 characters) and its regeneration (false
  // without a note; the note is laid out before it is next drawn).
  CTextNote& EnsureTextNote();
  FRECT SetNoteText(const char* text, bool regenerate);
  void SetNoteFontName(const char* name);
  bool RegenNote();

  // ---- The image commands (Graphic_imagecommands.cpp), on the current image
  // processor. Mirror, flip and invert (each its own undo) and rotate by
  // degrees, counter-clockwise for a positive angle, record one
  // CSimpleImageChangeAction with recordUndo; blur (box filter of 30 with
  // more, else 15), grey scale and colour depth one whole-graphic step
  // each. Nothing without a bitmap.
  void ReverseImage(bool recordUndo);
  void FlipImage(bool recordUndo);
  void InvertImage(bool recordUndo);
  void RotateImage(float degrees, bool recordUndo);
  void BlurImage(bool more);
  void GrayscaleImage(int bitsPerPixel);
  // To 1, 8, 24 or 32 bits (1 bit: black and white only); a conversion
  // to 32 bits from another depth makes the image opaque, and with
  // transparency the graphic keeps PF4_TRANSBITMAP.
  void ChangeColorDepth(int bitsPerPixel, bool recordUndo, bool refresh, bool transparency);
  // The image marked changed, the graphic regenerated and redrawn.
  void RefreshImage();
  // The blend's bitmap, or null; whether it has a main surface.
  CLeadBitmap* GetLeadBitmap() const;
  bool HasBitmapSurface() const;
  // Makes the bitmap's alpha fully opaque.
  void ResetBitmapAlpha();

  // ---- Bitmap upkeep (Graphic_bitmap.cpp).
  // Clears the premultiplied mark (`Flags5` 0x400) and demultiplies the
  // blend's bitmap; with undo one step "Demultiply Alpha".
  void DemultiplyAlpha(bool recordUndo);
  // One undo step "Detach Photomask": a copy of the graphic joins the
  // current part editor and keeps the bitmap, centred on this graphic,
  // which becomes the plain vector shape (no photo mask, clip path or
  // blend). Answers the copy (null without an editor).
  CGraphic* DetachPhotomask();
  // The blend's bitmaps released and a new 32-bit one of the size made, the
  // blend a bitmap blend; null when none could be made.
  CLeadBitmap* ResetBitmap(int width, int height);
  // The graphic made a bitmap graphic of the image file, as File > Import
  // and a placed bitmap file make one: the file's pixels (with progress
  // and its embedded profile, CBlender::LoadImageFile), the file's name as
  // the graphic's, the file linked, and a rectangle height high in the
  // pixels' proportion. False with the reader's reason in error (empty
  // when the user stopped the load) and the graphic unchanged.
  bool MakeBitmapGraphic(const char* path, float height, std::string* error);
  // Copies at most 127 characters into `FontFileName`.
  void SetFontFileName(const char* name);
  // The graphic made a fresh shape of the editor: created, `EO_SHAPE` set,
  // no inline thicknesses.
  void CreateShape(CGraphicHost* editor);
  // Limits the corner radius (`WordSpacing`) to half the height, then half
  // the width, of the vector bounds, keeping its sign.
  void ClampCornerRadius();
  // The shape values of a rounded rectangle or polygon that the shape tools
  // read and write: the first inline amount (`LineSpacing`, stored as its
  // negative), the second (`SecondInline`, the negative of both amounts'
  // sum) and the corner radius (`WordSpacing`); the number of sides is
  // `CharSpacing`.
  static float* ShapeInlinePtr(CGraphic* graphic) { return graphic ? &graphic->LineSpacing : nullptr; }
  static float* ShapeInline2Ptr(CGraphic* graphic) {
    return graphic ? &graphic->SecondInline : nullptr;
  }
  static float* ShapeCornerRadiusPtr(CGraphic* graphic) {
    return graphic ? &graphic->WordSpacing : nullptr;
  }
  static bool IsRoundedRectShape(const CGraphic* graphic) {
    return graphic && (graphic->Flags2 & PF2_ROUNDEDRECT);
  }
  static bool IsPolygonShape(const CGraphic* graphic) {
    return graphic && (graphic->Flags2 & PF2_POLYGON);
  }
  // The base scaling, then the first inline thickness, the ghost scale and
  // the quick copies' spacing follow the factors.
  void Scale(float sx, float sy, ScaleRequest& request) override;
  void AddSlant(double angle) override { Italic = static_cast<float>(Italic + angle); }
  // The LED modules of the graphic's runs, in run order; the first module
  // of each run is marked as its run's start, where a wire string begins.
  static std::vector<CLEDModule*> BuildModuleListOfGraphic(const CGraphic* graphic);
  // The graphic's runs object becomes the given one (none for null); the
  // one it held is deleted. Nothing without a graphic.
  static void ReplaceLEDRuns(CGraphic* graphic, std::unique_ptr<CLEDRuns> runs);
  // Saves the corner radius and inline thicknesses at their layout size
  // (times `scale`), and sets them back for the current scale; only for a
  // rounded rectangle or polygon without PF6_SHAPE_CORNERS_SCALED.
  void StoreRoundRectRadii() override;
  void RestoreRoundRectRadii() override;
  void LogRoundRectThickness(int yScale, int unused) override;
  void NotifyOwnerEditor(int code) override;
  bool HasLEDOption(DWORD bits, int option) override;
  bool LacksLEDOption(DWORD bits, int option) override;
  // False with EO2_SCALE_LOCK, for a dynamic dependant, a registration
  // mark and an LED graphic with runs unless bit 0x80 of `Flags7` is set.
  bool CanScale() override;
  bool IsNotEffectDependant() override { return !IsDynamicDependant(); }
  // More than 50000 vectors.
  bool IsBig() override;
  std::string& GetLayerName(std::string& out) override;
  // Empties the vectors (with the path notification), the generated
  // vectors and the point list.
  void ClearVectorsAndCaches();
  // VT_NEWLETTER only on the first element, and the name.
  void SetLetterNameAndStart(const char* name);
  // A text note with its bit 0x2 and, with checkSetting,
  // "Globals.ParaTextNotes" on.
  bool HasShownTextNote(bool checkSetting);
  // A sign blank loses every element after its first sharp turn.
  void TrimSignBlankAfterSharpTurn();
  void RefreshSignBlank();
  // No stroke colour: the active stroke's colour cleared.
  void ClearStrokeColor();

  // Element edits (Graphic_vecedit.cpp): a copy of the element inserted
  // before another.
  VEC* InsertVectorBefore(VEC* before, const VEC& element);
  void SetNeonDiameterIndex(WORD index) { NeonParams.DiameterIndex = index; }
  bool HasOpenLoops();
  // Drawn without the raster pass under a non-raster engine.
  bool CanRenderDirect() override;

  // ---- Effect extents and image state (Graphic_extents.cpp,
  // Graphic_image.cpp, Graphic_trim.cpp). Extents are device pixels of the
  // graphic's editor window.
  // The feather radius: the smaller side of the effect rectangle (options
  // OR 4) times the feather amount; with PF5 0x4000000 the effect size of
  // the graphic the bevel settings name (a text: its text height), else
  // this graphic's bounds height times its scale, in window pixels, takes
  // the side's place. The effect rectangle goes into out when given.
  float GetFeatherRadius(RECT* out, DWORD options);
  // How far the feather or the soft shadow's blur reaches out, and in.
  float GetOuterEffectExtent();
  float GetInnerEffectExtent();
  // The true bounds (with stroke, and the shadow option), joined with or
  // replaced by the soft shadow's reach when asked.
  FRECT& CalcTrueBoundsWithShadow(FRECT& out, bool withShadow);
  // Whether the graphic must go through the raster pass: an active blend
  // other than kind 7, or a soft-shadow source; with checkImage a plain
  // image needs it only as a transparent 32-bit bitmap, a soft-shadow
  // source or with a blend type.
  bool NeedsRasterPass(bool checkImage);
  // Every effect off: the effect list's, PF3_EFFECTED, the dynamic
  // outline, shadow and bevel, and the soft shadow.
  void RemoveAllEffects();
  // The dynamic outline settings (the three rings) applied with the switch,
  // as one undo step of the name when asked; switched off, the rings go at
  // once. Nothing for a ring of another graphic's outline.
  static void ApplyDynOutlineSettings(CGraphic* graphic, const DynEffectSettings (&rings)[3],
                                      bool on, bool undo, const char* name);
  // The linked image file (at most 259 characters) and its last-write time.
  void SetLinkedImageFile(const char* path);
  // Reads the file's last-write time; an unreadable file keeps the old one.
  void ReadLinkedImageTime();
  bool IsTransparentBitmap32();
  // The command: asks for the alpha tolerance (the setting
  // "TrimAlphaTolerance"), then TrimTransparentMarginsWith the text typed.
  void TrimTransparentMargins();
  // Stores the text under "TrimAlphaTolerance" as typed and crops the
  // bitmap to the pixels whose alpha is above its number (0 for a negative
  // one), as one undo step; false when nothing was cropped.
  bool TrimTransparentMarginsWith(const char* text);
  // The graphic rendered into a packed DIB (a 44-byte header then 32-bit
  // pixels, in movable global memory, owned by the caller) through the
  // layout editor's rectangle renderer: its true bounds grown on every side
  // by margin x their height, at resolution pixels per inch (0: pixelHeight
  // pixels high, the width from the proportions), with the graphic alone
  // drawn (DE_SELECTEDONLY added to the flags). The size goes to the out
  // fields when given. Null, after a message, when the bitmap cannot be
  // made; a cancelled or failed rendering gives what was drawn. A graphic
  // that can render directly (CanRenderDirect) goes through a metafile
  // unless forceRaster is set, or a margin or resolution 0 asks for what
  // that route cannot give; the metafile option goes along to it.
  HGLOBAL RenderToDIB(int resolution, int pixelHeight, DWORD renderFlags, int* outWidth,
                      int* outHeight, bool forceRaster, float margin, int metafileOption);
  // The metafile route: the graphic drawn into an enhanced metafile at the
  // resolution (RenderGraphicsToEMF), played onto a white bitmap of its
  // device size, as a 24-bit packed DIB whose resolution in pixels per
  // metre follows the graphic's size; null when nothing was recorded or
  // the bitmap cannot be made.
  HGLOBAL RenderToDIBViaMetafile(int resolution, DWORD renderFlags, int* outWidth, int* outHeight,
                                 int option);
  // The graphic alone rendered into the surface over its bounds, height
  // pixels high and height x the bounds' width over their height
  // (truncated) wide; false when nothing was rendered.
  bool RenderToDIBAtHeight(CDIBRenderSurface& surface, int height, int* outWidth = nullptr);
  // Frees the cached pixels of the graphic and of its blend.
  virtual void FreeRenderCache();
  void FreeGraphicRasterCache();

  // ---- Dynamic effect dependants (Graphic_dyndeps.cpp). A dependant is a
  // graphic that a dynamic effect generated from its source: an outline
  // ring, the dynamic shadow, a bevel piece or a dynamic contour, known by
  // its kind bit in `Flags5` and its fixed name.
  // The source a dependant's settings point to: the first kind bit found
  // (bevel, then outline, then shadow) decides, even when its pointer is
  // null. Null for null and for a graphic without one of the three bits.
  static CGraphic* GetEffectSource(const CGraphic* graphic);
  // A dynamic outline ring tied to its source: the outline kind bit and a
  // source pointer in its settings.
  bool IsLinkedDynOutline() const;
  // The source is visible: not being edited by the text tool, and not
  // hidden by bit 25 of `Type2` without bit 26.
  static bool IsVisibleSource(const CGraphic* source);
  // The graphics that must follow this one, added without duplicates:
  // itself first with includeSelf, the graphics whose contour group id is
  // the group id, the dynamic dependants of this graphic and the graphic
  // its paragraph text flows in (with that one's own dependants). The
  // excluded graphic and what it contains are left out. Answers the
  // vector's size. The virtual form takes the group id, includeSelf and
  // nothing excluded.
  int GetAllDynDeps(CGraphics& out, int groupId, int includeSelf, int unused) override;
  int CollectDynDeps(CGraphics& out, DWORD groupId, bool includeSelf, CBaseGraphic* excluded);
  // Moves the bevel pieces directly after this graphic and the outline
  // rings and the dynamic shadow directly before it, in the current part
  // editor: ring 3, ring 2, ring 1, shadow, this, highlight, bevel shadow.
  void RestackDependants();
  // After the delete command took the dependant out of the layout: the part
  // of its source's effect that it showed is switched off (an outline
  // ring's width, the shadow, the bevel), with undo when asked; the owner
  // editor's active store is refreshed.
  static void OnDependantDeleted(CGraphic* dependant, bool recordUndo);
  // The dynamic outline's rings rebuilt from this graphic (or removed when
  // it is off or has no width), the easy bevel's two pieces likewise, and
  // the weld of the letters of a paragraph text. With onlyWithinLimit
  // nothing is rebuilt while `RegenCount` is above `RegenCountLimit`.
  void UpdateDynamicOutline(bool onlyWithinLimit, int unused1 = 0, int unused2 = 0);
  void UpdateEasyBevel(bool onlyWithinLimit);
  void UpdateWeldEffect();
  // The dynamic shadow's graphic "Dynamic Shadow" rebuilt from this graphic
  // (effects/DynShadow.h), kept where it is when it exists, else laid
  // directly beneath the lowest other dynamic dependant; removed while the
  // shadow is off. onlyWithinLimit as above.
  void UpdateDynamicShadow(bool onlyWithinLimit);
  // The dynamic contour "Dynamic Contour" rebuilt from this graphic
  // (effects/DynContour.h), or, for a member of a group that asks for one
  // contour, the group queued for its group contour; removed while the
  // contour is off.
  void UpdateDynamicContour(bool onlyWithinLimit);
  // The contour graphic of this source refilled from the prepared copy, or
  // a copy of it inserted before this graphic; named, marked as a cut path
  // and tied to this graphic. Null when none could be inserted.
  CGraphic* ConfigDynContour(const CGraphic& prepared);
  void UpdateContours(int unused, int refresh) override;
  // No stroke: the active stroke record and the main one emptied.
  void ClearStroke();
  // The render surface of the image to draw: the bitmap's backup surface
  // when it has one, else its main surface; null without a blend bitmap.
  COVBitmap* GetImageBitmap() const;
  COVBitmap* GetImageSurface() const { return GetImageBitmap(); }
  // A graphic with a closed loop and an LED runs object without runs has
  // the real-time LED statistics brought up to date.
  void NotifyLEDChange() override;
  // PF5 0x40000000 on the first graphic of the list only.
  static void MarkFirstDynDependant(const CGraphics& deps);
  // The dynamic effects rebuilt: the shadow-and-contour updates, then the
  // bevel, the outline and the weld, on three worker threads with
  // "Globals.MTDynsTop" on, else one after the other; either way each
  // works on its own copy of the graphic and the dependants change in the
  // layout on this thread, in that order, so both ways give the same.
  void RebuildDynamicEffects(bool onlyWithinLimit);
  // The three rebuilds in their steps (graphics/dyneffects/DynEffectWork.h): the plan
  // and the application on the user-interface thread, the computation on
  // the work's own copies only.
  void PlanDynamicOutline(DYNOUTLINEWORK& work, bool onlyWithinLimit);
  static void ComputeDynamicOutline(DYNOUTLINEWORK& work);
  void ApplyDynamicOutline(DYNOUTLINEWORK& work);
  void PlanEasyBevel(EASYBEVELWORK& work, bool onlyWithinLimit);
  static void ComputeEasyBevel(EASYBEVELWORK& work);
  void ApplyEasyBevel(EASYBEVELWORK& work);
  void PlanWeldEffect(WELDWORK& work);
  static void ComputeWeldEffect(WELDWORK& work);
  void ApplyWeldEffect(WELDWORK& work);
  // The size the effect widths are fractions of: the paragraph text's text
  // height, ten times the scale of a text line, else the height of the
  // bounds times the scale.
  float GetEffectTextHeight();

  // The raster engine's blurred masks of the soft shadow and the feather,
  // made on first use and owned here; a copy of the graphic starts without
  // them.
  std::unique_ptr<CBlurredMask, BlurredMaskDeleter> ShadowMask;
  std::unique_ptr<CBlurredMask, BlurredMaskDeleter> FeatherMask;
  // The high-quality engine's pixel cache, surfaces and path store, made
  // at the first draw by that engine and freed by FreeGraphicRasterCache; a
  // copy of the graphic starts without them.
  std::unique_ptr<PixelCacheRecord, PixelCacheRecordDeleter> PixelCache;

 private:
  // The pieces of the archive generations behind their version bytes.
  void SerializeBody6(CArchive& ar);
  void SerializeBody5(CArchive& ar);
  void SerializeBodyOld(CArchive& ar);
  // Font file name, the three spacings, alignment and flag word.
  void SerializePartData(CArchive& ar);
  void ReadEffects(CArchive& ar);
  // The blend record of an older generation (6: the 650 form, else the
  // oldest).
  void ReadBlend(CArchive& ar, int generation);
  // The vector count and elements: the record's own element form, or the
  // packed element of the oldest generation.
  void WriteVectors(CArchive& ar, bool packed);
  void ReadVectors(CArchive& ar, bool packed);

  // Makes the blend records a new graphic has, bound to it.
  void MakeBlendRecords();
  // Every member constructed and both stamps set, without blend records:
  // the start of a record that a copy fills at once.
  struct BareRecord {};
  explicit CGraphic(BareRecord);
  // Save6 and Save7.
  int SaveExtended(DBFILE* file, int version);
  // Frees the soft-shadow graphic and drops the link to it.
  void FreeSoftShadowGraphic();
  // The last graphic lying on this sign blank; null for none or when this
  // is no sign blank.
  CBaseGraphic* LastGraphicOnBlank();
  // The paragraph text's frame rectangle and its placement.
  FRECT GetParaTextFrameRect() const;
  bool FitParaTextFrame(bool undo, const char* actionName);
  // AppendNormalizedFrom, the blend's control points mapped only when asked.
  void AppendNormalizedFrom(CGraphic& other, bool mapBlend);
  // The move's work after the fields are copied and their owned links
  // dropped: the source's objects taken or copied into this graphic.
  void TakeOverFrom(CGraphicFields& source);
  // Full-mode Create's steps for a record whose fields are creation's
  // defaults and which owns nothing.
  CGraphic* CreateOverDefaults(const CBaseGraphic* source, CGraphicHost* editor);
  // Nulls every owned link of the fields without freeing.
  static void DropOwnedLinks(CGraphicFields& fields);
  // Frees the objects the fields own (none for a view), then drops the
  // links.
  static void ReleaseObjects(CGraphicFields& fields);
  // The vector list a view took over through SetVectors: the view borrows
  // everything else from its source but owns this list, and frees it.
  VECLIST* viewOwnedVecs_ = nullptr;
};

// ---- Vector hit tests on a list (Graphic_hittest.cpp). The point is in
// the list's units. The best distance starts at 1e7 and only a strictly
// smaller one replaces it, so of equally near elements the first stays;
// each improvement is appended to the candidates, the result last.
// Elements sharing a bit with the skip mask are passed over; option 0x40
// stops the walk at the first VT_END element, which does not count. The
// distance out receives 1e7 and the code 0 when nothing was hit.
VEC* HitTestVectorList(VECLIST* list, const FPOINT& point, double tolerance, int* code,
                       double* distance, const FRECT* limit, DWORD skipMask, DWORD options,
                       std::vector<VEC*>* candidates);
// The pen of an element by the current part editor's view flags: the plain
// pen without loop directions shown; the cached pen of the colour and width
// when strokes are shown and the colour is set; else blue for VT_CW, red
// for VT_CCW, the plain pen otherwise.
HPEN GetDirectionPen(DWORD flagWord, const CColor6& color, int width);

// The elements (not loop starts) of the list closer than the limit, times
// the scale, to the end of the element before them; each one's position in
// the list, counting every element from 0, is appended to the indices.
int CountSmallVectors(VECLIST* list, double scale, double limit, std::vector<int>* indices);

// ---- Borders (Graphic_border.cpp).
// The four-sided border builder of the border tool: the part, the axis
// position and its two values.
using RecalcBorderFourHook = void (*)(CGraphic& part, float axis, float value1, float value2);
void SetRecalcBorderFourHook(RecalcBorderFourHook hook);

// The builders of the 3D bevel's and the real convex's polygon lists (the
// bevel loops of the tools), which the 3D drawing calls when it rebuilds;
// without them the lists stay empty and the graphic is drawn flat.
using Bevel3DMeshBuilder = bool (*)(CGraphic* graphic, C3DPolygonList* face, C3DPolygonList* sides);
using Convex3DMeshBuilder = bool (*)(CGraphic* graphic, C3DPolygonList* list);
void Set3DMeshBuilders(Bevel3DMeshBuilder bevel, Convex3DMeshBuilder convex);
// One quarter of a four-sided border: a connecting line across the gap
// (y gap when the x gap is 0, else x gap), then copies of the elements from
// the start back to the stop element, drawn backwards with their points
// multiplied by the factors. The start becomes, and the answer is, the
// last element appended.
VEC* AppendMirroredRun(VECLIST& list, float gapX, float gapY, float fx, float fy, VEC* stop,
                       VEC*& start);

// ---- Bitmap upkeep (Graphic_bitmap.cpp).
// Per 32-bit pixel: alpha 255 stays, alpha 0 clears the colour, else each
// colour byte becomes value x 255 / alpha, at most 255.
void DemultiplyBitmap(CLeadBitmap& bitmap);
// An image file read into a new pool bitmap that becomes the blend's (the
// old one is released), in the library form, without progress, messages,
// file name or profile (CBlender::ReplaceBitmapFromFile); 1, or 0 with the
// blend unchanged and the reason in error.
int LoadOVBitmap(CBlender& blend, const std::string& path, std::string* error);
