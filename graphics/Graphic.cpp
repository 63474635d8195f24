#include "graphics/Graphic.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/logs/Trace.h"
#include "effects/DrawCache.h"
#include "effects/EffectList.h"
#include "geometry/veclist.h"
#include "graphics/GraphicInternals.h"
#include "graphics/devicedata/NodeArray.h"
#include "graphics/devicedata/PathCache.h"
#include "graphics/devicedata/PointList.h"
#include "graphics/devicedata/PolyPolyCache.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/TTDrawObj.h"
#include "graphics/stores/GraphicPointList.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "platform/gdi/GdiObjects.h"
#include "text/ParaText.h"
#include "text/TextNote.h"

namespace {

std::atomic<LONG> g_copiesMade{0};
std::atomic<LONG> g_copiesSinceReset{0};

// The running checksum with a value added, truncated to an integer.
LONG AddTruncated(LONG sum, double value) { return static_cast<LONG>(sum + value); }

}  // namespace

CGraphic::CGraphic() {
  Magic2 = GRAPHIC_MAGIC2;
  MakeBlendRecords();
}

CGraphic::CGraphic(BareRecord) { Magic2 = GRAPHIC_MAGIC2; }

CGraphic::CGraphic(const CGraphic& source, DWORD copyFlags) : CGraphic(BareRecord{}) {
  CloneInto(source, *this, copyFlags);
  if (CBlender* blend = Blender.Made()) blend->SetOwner(this);
}

namespace {

// The source's list for a graphic made by move, when every item of it is
// present (then it holds what a clone would, the cursor on the last item as
// a clone leaves it); null, the list left with the source for the copy to
// clone, when some item is absent.
template <class List>
bool HoldsEveryItem(List& list) {
  int linked = 0;
  for (void* item = list.GetNextAny(nullptr); item; item = list.GetNextAny(item)) ++linked;
  return linked == list.GetCount();
}

template <class List>
List* TakeWholeList(List*& from) {
  if (!from || !HoldsEveryItem(*from)) return nullptr;
  from->GetLast();
  return std::exchange(from, nullptr);
}

// The node array, the two caches and the point list a graphic made by move
// takes over from the graphic it is moved from, instead of making its own.
struct TakenObjects {
  CNodeArray* nodes = nullptr;
  PATHCACHE* pathCache = nullptr;
  DRAWCACHE* drawCache = nullptr;
  CPointList* pointList = nullptr;
};

// Every owned object of a copy made from the source into the target,
// whose fields are already the source's with their owned links dropped:
// the lists, caches, blend, LED and text records cloned, the per-graphic
// links reset. Taken objects are put in the state the copy would have
// made them. False when the blend record could not be copied (the rest
// is then left undone).
bool CopyOwnedObjects(const CGraphicFields& source, CGraphic& target, DWORD copyFlags,
                      const TakenObjects& taken = TakenObjects()) {
  target.Vecs = source.Vecs ? source.Vecs->Clone() : nullptr;
  // Generated nodes not made yet are made for the target too on its first
  // use; a source without any list gives none.
  if (CGenNodeList* generated = source.PLNodes.Made())
    target.PLNodes = generated->Clone();
  else if (source.PLNodes)
    target.PLNodes.Wait();
  else
    target.PLNodes = nullptr;
  // A source whose node array or caches are not made yet has a new
  // graphic's, which the target's, made on their first use, are too.
  if (taken.nodes) {
    target.Nodes = taken.nodes;
    target.Nodes->RestartAsCopy();
  } else if (CNodeArray* nodes = source.Nodes.Made()) {
    target.Nodes = new CNodeArray;
    target.Nodes->CopyFrom(*nodes);
  } else {
    target.Nodes.Wait();
  }
  // Render-cache surfaces are not carried over: the drawing engines
  // rebuild them for the copy when they first draw it.
  target.RasterOffset = {0, 0};
  if (taken.pathCache) {
    target.PathCache = taken.pathCache;
    target.PathCache->Clear();
  } else {
    target.PathCache.Wait();
  }
  target.DependantLinks = CGraphicFields::DEPENDANTLINKS();
  if (taken.drawCache) {
    target.DrawCache = taken.drawCache;
    *target.DrawCache = DRAWCACHE();
  } else {
    target.DrawCache.Wait();
  }
  if (taken.pointList)
    target.PointList = taken.pointList;
  else
    target.PointList = source.PointList ? new CPointList(*source.PointList) : new CPointList;
  target.HousingID = 0;
  target.RasterCacheGroup.ClearLinks();

  // A source whose record is not made yet has the defaults, which the
  // target's record, made on its first use, gets too.
  bool blendCopied = true;
  if ((copyFlags & GCOPY_EMPTY_BLEND) || !source.Blender.Made()) {
    target.Blender.Wait(&target);
  } else {
    target.Blender = new CBlender(*source.Blender.Made());
    blendCopied = target.Blender->CopyFailed == 0;
    target.Blender->SetOwner(&target);
  }
  InitAppearance(target.Appearance);
  if (blendCopied) blendCopied = CopyAppearanceIfSet(target.Appearance, source.Appearance);
  if (!blendCopied) return false;

  target.LEDParams.Reset();
  target.LEDParams.CopyValues(source.LEDParams);
  target.AssignLEDModule(source.LEDParams.Module);
  target.SetLEDRuns(source.LEDParams.Runs);
  target.LEDParams.SetKnifeLines(source.LEDParams.KnifeLines);
  target.LEDParams.SetTubeOutlines(source.LEDParams.TubeOutlines);
  target.LEDParams.SetCompressions(source.LEDParams.Compressions);

  target.GraphicLinks[0] = target.GraphicLinks[1] = nullptr;
  target.ModuleDrawingLinks = nullptr;
  target.StampedID = LINKID();
  target.NoteValues = source.NoteValues;
  target.TTDrawObj = nullptr;

  target.ParaText = source.ParaText ? new CParaText(*source.ParaText) : nullptr;
  target.ParaTextFrame = nullptr;
  target.ParaTextFrameLink2 = nullptr;
  if (CPolyPolyCache* polygons = source.PolyPolyCache.Made())
    target.PolyPolyCache = new CPolyPolyCache(*polygons);
  else
    target.PolyPolyCache.Wait();

  target.EffectsPreview = nullptr;
  target.ScratchBitmap = nullptr;
  CopyBevel(target.Bevel, source.Bevel);
  CopyConvex3D(target.Convex3D, source.Convex3D);
  CopyTool3D(target.Tool3D, source.Tool3D);

  if (!(copyFlags & GCOPY_KEEP_LINKID)) target.LinkID = LINKID::New();

  target.TextNote = source.TextNote ? new CTextNote(*source.TextNote) : nullptr;
  target.EffectList = source.EffectList ? new CEffectList(*source.EffectList) : nullptr;

  target.SoftShadow.Shadow = nullptr;
  target.SoftShadow.ShadowWord = 0;
  target.SoftShadow.Source = nullptr;
  return true;
}

}  // namespace

CGraphic::CGraphic(CGraphic&& source) : CBaseGraphic(source), CGraphicFields(source) {
  // The fields are built straight as the source's (no default record
  // written first only to be overwritten); the links to the source's
  // objects are dropped before anything is taken or copied.
  DropOwnedLinks(*this);
  BorrowedView = 0;
  Magic2 = GRAPHIC_MAGIC2;
  if (source.IsView() || source.viewOwnedVecs_) {
    CloneInto(source, *this, GCOPY_KEEP_LINKID);
    if (CBlender* blend = Blender.Made()) blend->SetOwner(this);
    return;
  }
  TakeOverFrom(source);
}

namespace {

// A module taken over by a copy, as a copy of the module (Assign) leaves
// it: no power supply, wire cache or links to runs and modules of its own.
void ClearTakenModule(CLEDModule& module) {
  module.PowerSupply = CLEDPowerSupply();
  module.Cache.clear();
  module.Run = nullptr;
  module.SourceVecCount = 0;
  module.SourceLoopCount = 0;
  module.Reference = nullptr;
  module.WirePartner = nullptr;
}

// True when the move would keep each object of the graphic as it is or
// only reset it, so that the graphic can keep them where it stands: it is
// no view, its vector list is whole, and it holds none of the objects the
// move copies with state of the copy's own (blend records), gives up
// (a region, blurred masks, a soft-shadow graphic, the live LED cells and
// lights) or leaves with its source (a module with a live light).
bool KeepsItsObjectsAsMoved(const CGraphic& g, const VECLIST* viewOwnedVecs) {
  if (g.BorrowedView || viewOwnedVecs || g.Region || g.SoftShadow.Shadow) return false;
  for (const CBlurredMask* mask : g.BlurredMasks)
    if (mask) return false;
  if (g.Blender.Made()) return false;
  for (const CBlender* blend : g.Appearance.Blenders)
    if (blend) return false;
  const CLEDData& led = g.LEDParams;
  if (led.LiveCells || led.LiveLights || (led.Module && led.Module->LiveLight != 0)) return false;
  return !g.Vecs || HoldsEveryItem(*g.Vecs);
}

// BecomeMovedCopy for a graphic that KeepsItsObjectsAsMoved: what the move
// (TakeOverFrom and CopyOwnedObjects) makes of each member of such a
// record, member by member: the objects it takes stay and are reset as it
// resets them, those it copies are kept where the copy is the same value,
// and the per-copy state is reset.
void KeepObjectsAsMoved(CGraphic& g) {
  ++g.CopyCount;
  // A taken list has its cursor on the last item, as a clone leaves it.
  if (g.Vecs) g.Vecs->GetLast();
  if (g.PLNodes && !g.PLNodes.Made()) g.PLNodes.Wait();
  if (CNodeArray* nodes = g.Nodes.Made())
    nodes->RestartAsCopy();
  else
    g.Nodes.Wait();
  g.RasterOffset = {0, 0};
  if (PATHCACHE* cache = g.PathCache.Made())
    cache->Clear();
  else
    g.PathCache.Wait();
  g.DependantLinks = CGraphicFields::DEPENDANTLINKS();
  if (DRAWCACHE* cache = g.DrawCache.Made())
    *cache = DRAWCACHE();
  else
    g.DrawCache.Wait();
  if (!g.PointList) g.PointList = new CPointList;
  g.HousingID = 0;
  g.RasterCacheGroup.ClearLinks();
  if (!g.PolyPolyCache.Made()) g.PolyPolyCache.Wait();

  // No blend record is made (KeepsItsObjectsAsMoved): the copy's waits for
  // its defaults, and the appearance is set again from itself.
  g.Blender.Wait(&g);
  const APPEARANCE read = g.Appearance;
  InitAppearance(g.Appearance);
  CopyAppearanceIfSet(g.Appearance, read);

  // The LED values stay; the module is taken as the move takes it, the
  // runs copied (a copy links its modules to its runs), empty knife-line
  // and compression lists dropped as a copy drops them.
  CLEDData& led = g.LEDParams;
  if (led.Module) {
    ClearTakenModule(*led.Module);
    led.ReleaseAlphaLED();
  }
  if (CLEDRuns* runs = std::exchange(led.Runs, nullptr)) {
    led.SetRuns(runs);
    delete runs;
  }
  if (led.KnifeLines && led.KnifeLines->empty()) {
    delete led.KnifeLines;
    led.KnifeLines = nullptr;
  }
  if (led.Compressions && led.Compressions->empty()) {
    delete led.Compressions;
    led.Compressions = nullptr;
  }

  g.GraphicLinks[0] = g.GraphicLinks[1] = nullptr;
  g.StampedID = LINKID();
  g.ParaTextFrame = nullptr;
  g.ParaTextFrameLink2 = nullptr;
  g.EffectsPreview = nullptr;
  g.ScratchBitmap = nullptr;
  g.SoftShadow.ShadowWord = 0;
  g.SoftShadow.Source = nullptr;
}

}  // namespace

void CGraphic::BecomeMovedCopy() {
  if (KeepsItsObjectsAsMoved(*this, viewOwnedVecs_)) {
    Magic2 = GRAPHIC_MAGIC2;
    KeepObjectsAsMoved(*this);
    return;
  }
  // The record as read stands for the source: its objects are taken or
  // copied from it exactly as from a record moved from, and what the move
  // would leave with its source is freed with the copy of the fields.
  CGraphicFields source = *this;
  DropOwnedLinks(*this);
  BorrowedView = 0;
  Magic2 = GRAPHIC_MAGIC2;
  TakeOverFrom(source);
  if (!TTDrawObj) TTDrawObj = std::exchange(source.TTDrawObj, nullptr);
  if (!ModuleDrawingLinks) ModuleDrawingLinks = std::exchange(source.ModuleDrawingLinks, nullptr);
  ReleaseObjects(source);
}

void CGraphic::TakeOverFrom(CGraphicFields& source) {
  ++CopyCount;
  // The source's vectors, node lists, point list, polygon cache and effect
  // list are taken; the copy of the other owned objects then finds none of
  // these to clone, and copies and resets the rest as it does for any copy.
  // The node array and the path and draw caches are taken too and reset as
  // the copy would have made them.
  VECLIST* vecs = TakeWholeList(source.Vecs);
  // Generated nodes are always whole; a slot still waiting stays so, and
  // the copy then waits too.
  CGenNodeList* plNodes = source.PLNodes.Made() ? source.PLNodes.Take() : nullptr;
  CPolyPolyCache* polyCache = source.PolyPolyCache.Take();
  CEffectList* effects = std::exchange(source.EffectList, nullptr);
  TakenObjects taken;
  taken.pointList = std::exchange(source.PointList, nullptr);
  taken.nodes = source.Nodes.Take();
  taken.pathCache = source.PathCache.Take();
  taken.drawCache = source.DrawCache.Take();
  // The LED module is taken unless it has a live light, which stays with
  // the record it was made for.
  CLEDModule* module = source.LEDParams.Module && source.LEDParams.Module->LiveLight == 0
                           ? std::exchange(source.LEDParams.Module, nullptr)
                           : nullptr;
  const bool copied = CopyOwnedObjects(source, *this, GCOPY_KEEP_LINKID, taken);
  if (!copied) Magic2 = 0;
  if (effects) {
    delete EffectList;
    EffectList = effects;
  }
  if (module && !copied) {
    // The copy stopped before the LED data: the source keeps its module.
    source.LEDParams.Module = module;
  } else if (module) {
    ClearTakenModule(*module);
    delete LEDParams.Module;
    LEDParams.Module = module;
    LEDParams.ReleaseAlphaLED();
  }
  if (CBlender* blend = Blender.Made()) blend->SetOwner(this);
  if (vecs) Vecs = vecs;
  if (plNodes) PLNodes = plNodes;
  if (polyCache) {
    PolyPolyCache.Free();
    PolyPolyCache = polyCache;
  }
}

CGraphic::~CGraphic() {
  // Anchored points of a gone graphic would follow whatever graphic is
  // made at its address next.
  GraphicPointList::Global().RemoveGraphic(this);
  FreeOwnedObjects();
}

bool CGraphic::IsValidGraphic(const CGraphic* graphic) {
  return IsValidPtr(graphic) && graphic->Magic2 == GRAPHIC_MAGIC2;
}

void CGraphic::MakeBlendRecords() {
  // A record already made is reset; otherwise it is made on first use.
  if (CBlender* blend = Blender.Made())
    blend->Init(nullptr, 0, 0, this);
  else
    Blender.Wait(this);
  InitAppearance(Appearance);
}

void CGraphic::DropOwnedLinks(CGraphicFields& f) {
  f.Vecs = nullptr;
  for (CBlurredMask*& mask : f.BlurredMasks) mask = nullptr;
  f.Nodes = nullptr;
  f.PathCache = nullptr;
  f.PLNodes = nullptr;
  f.DrawCache = nullptr;
  f.Region = nullptr;
  f.PointList = nullptr;
  f.ParaText = nullptr;
  f.PolyPolyCache = nullptr;
  f.LEDParams.Module = nullptr;
  f.LEDParams.Runs = nullptr;
  f.LEDParams.KnifeLines = nullptr;
  f.LEDParams.TubeOutlines = nullptr;
  f.LEDParams.Compressions = nullptr;
  f.TTDrawObj = nullptr;
  f.Blender = nullptr;
  for (CBlender*& blender : f.Appearance.Blenders) blender = nullptr;
  f.EffectList = nullptr;
  f.TextNote = nullptr;
  f.ModuleDrawingLinks = nullptr;
  f.Bevel.List1 = f.Bevel.List2 = nullptr;
  f.Convex3D.List = nullptr;
  f.Tool3D.Link1 = f.Tool3D.Link2 = nullptr;
  f.SoftShadow.Shadow = nullptr;
  f.SoftShadow.ShadowWord = 0;
  f.SoftShadow.Source = nullptr;
}

void CGraphic::ReleaseObjects(CGraphicFields& f) {
  if (!f.BorrowedView) {
    f.Vecs = VECLIST::Destroy(f.Vecs);
    // The drawing engines make and release the render-cache surfaces; a
    // graphic never holds one while no engine draws it.
    f.Nodes.Free();
    f.PathCache.Free();
    f.PLNodes.Free();
    f.DrawCache.Free();
    if (f.Region) DeleteObject(f.Region);
    delete f.PointList;
    delete f.ParaText;
    f.PolyPolyCache.Free();
    f.LEDParams.Release();
    delete f.TTDrawObj;
    f.Blender.Free();
    FreeAppearance(f.Appearance);
    delete f.EffectList;
    delete f.TextNote;
    delete f.ModuleDrawingLinks;
    FreeBevelLinks(f.Bevel);
    FreeConvex3DLink(f.Convex3D);
    FreeTool3DLinks(f.Tool3D);
    // The soft-shadow graphic is a heap graphic of this one, and its own
    // shadow of it, down the chain. The links are cut before the graphics
    // go, so that a chain that comes back round (A's shadow B, B's A)
    // deletes each graphic once.
    std::vector<CGraphic*> shadows;
    for (CGraphic* shadow = f.SoftShadow.Shadow;
         shadow && static_cast<CGraphicFields*>(shadow) != &f &&
         std::find(shadows.begin(), shadows.end(), shadow) == shadows.end();) {
      shadows.push_back(shadow);
      CGraphic* next = shadow->SoftShadow.Shadow;
      shadow->SoftShadow.Shadow = nullptr;
      shadow = next;
    }
    f.SoftShadow.Shadow = nullptr;
    for (CGraphic* shadow : shadows) delete shadow;
  }
  DropOwnedLinks(f);
  f.BorrowedView = 0;
}

void CGraphic::FreeOwnedObjects() {
  if (viewOwnedVecs_) {
    if (Vecs == viewOwnedVecs_) Vecs = nullptr;
    viewOwnedVecs_ = VECLIST::Destroy(viewOwnedVecs_);
  }
  ReleaseObjects(*this);
}

void CGraphic::CopyDataTo(CGraphic& target) const {
  if (&target == this) return;
  target.FreeOwnedObjects();
  static_cast<CBaseGraphic&>(target) = *this;
  static_cast<CGraphicFields&>(target) = *this;
  target.BorrowedView = 1;
}

// The copy counters, under the names the tests read them by.
std::atomic<LONG>& graphic_internals::g_copiesMade = ::g_copiesMade;
std::atomic<LONG>& graphic_internals::g_copiesSinceReset = ::g_copiesSinceReset;

CGraphic* CGraphic::CloneInto(const CGraphic& source, CGraphic& target, DWORD copyFlags) {
  if (&source == &target) return &target;
  ++g_copiesMade;
  ++g_copiesSinceReset;

  // The whole record, then every owned link replaced: the target never
  // shares an object with the source, also when the copy stops early. The
  // target's former objects go last, as the source may be a view of them.
  CGraphicFields former = target;
  struct FreeFormer {
    CGraphicFields& fields;
    ~FreeFormer() { ReleaseObjects(fields); }
  } freeFormer{former};
  static_cast<CBaseGraphic&>(target) = source;
  static_cast<CGraphicFields&>(target) = source;
  DropOwnedLinks(target);
  target.BorrowedView = 0;
  ++target.CopyCount;

  if (!CopyOwnedObjects(source, target, copyFlags)) {
    target.Magic2 = 0;
    return nullptr;
  }
  return &target;
}

LONG CGraphic::CalcVecChecksum(VECLIST* vecs) {
  LONG sum = 0;
  if (!vecs) return 0;
  for (VEC* v = vecs->GetFirst(); v; v = vecs->GetNext(v)) {
    if (v->flags & VT_ARC) {
      sum = AddTruncated(sum, v->aux.x * 1000.0);
      sum = AddTruncated(sum, v->aux.y * 1000.0);
      sum = AddTruncated(sum, v->GetSweep() * 1000.0);
    } else if (v->flags & VT_BEZIER) {
      const FPOINT cp1 = v->GetCP1();
      sum = AddTruncated(sum, v->end.x * 1000.0);
      sum = AddTruncated(sum, v->end.y * 1000.0);
      sum = AddTruncated(sum, v->aux.x * 1000.0);
      sum = AddTruncated(sum, v->aux.y * 1000.0);
      sum = AddTruncated(sum, cp1.x * 1000.0);
    }
    sum = AddTruncated(sum, v->end.x * 1000.0 + v->end.y * 1000.0);
  }
  return sum;
}

STROKE& CGraphic::GetActiveStrokeRecord() {
  if (ActiveStroke >= 1 && ActiveStroke <= 4) return Strokes[ActiveStroke - 1];
  return Stroke;
}

void CGraphic::Add3DBevel() {
  InitBevelDefaults(Bevel);
  Flags4 |= PF4_BEVEL;
}

void CGraphic::AddRealConvex() {
  InitConvex3DDefaults(Convex3D);
  Flags6 |= PF6_3D_CONVEX;
}

void CGraphic::Add3DObject() {
  InitTool3DDefaults(Tool3D);
  Flags5 |= PF5_3D_OBJECT;
}

void CGraphic::Restore3DRecords() {
  if ((Flags4 & PF4_BEVEL) && !(Bevel.List1 && Bevel.List2)) InitBevelDefaults(Bevel);
  if ((Flags6 & PF6_3D_CONVEX) && !Convex3D.List) InitConvex3DDefaults(Convex3D);
  if ((Flags5 & PF5_3D_OBJECT) && !(Tool3D.Link1 && Tool3D.Link2)) InitTool3DDefaults(Tool3D);
}

bool CGraphic::Has3DBevel() const { return (Flags4 & PF4_BEVEL) && Bevel.List1 && Bevel.List2; }

bool CGraphic::Has3DConvex() const { return (Flags6 & PF6_3D_CONVEX) && Convex3D.List; }

bool CGraphic::Has3DObject() const {
  return (Flags5 & PF5_3D_OBJECT) && Tool3D.Link1 && Tool3D.Link2;
}

void CGraphic::SyncAlignFlags() {
  Type &= ~(EO_CENTERED | EO_RIGHT);
  if (Align == 1)
    Type |= EO_CENTERED;
  else if (Align == 2)
    Type |= EO_RIGHT;
}

void CGraphic::ClearPointList() {
  if (PointList) PointList->Clear();
}

void CGraphic::ClearNoColor() {
  if (!(Flags & PF_NOCOLOR)) return;
  Flags &= static_cast<WORD>(~PF_NOCOLOR);
  Update(0, 0);
}

bool CGraphic::TestFlag(int typeCode, DWORD mask, int, int) const {
  switch (typeCode) {
    case 1:
      return (Flags & mask) != 0;
    case 2:
      return (Flags2 & mask) != 0;
    case 3:
      return (Flags3 & mask) != 0;
    case 4:
      return (Flags4 & mask) != 0;
    case 5:
      return (Flags5 & mask) != 0;
    case 6:
      return (Flags6 & mask) != 0;
    case 7:
      return (Flags7 & mask) != 0;
    default:
      return false;
  }
}

void CGraphic::SetFlag(int typeCode, DWORD mask, bool on) {
  auto apply = [mask, on](DWORD& word) { word = on ? (word | mask) : (word & ~mask); };
  switch (typeCode) {
    case 1: {
      DWORD word = Flags;
      apply(word);
      Flags = static_cast<WORD>(word);
      break;
    }
    case 2:
      apply(Flags2);
      break;
    case 3:
      apply(Flags3);
      break;
    case 4:
      apply(Flags4);
      break;
    case 5:
      apply(Flags5);
      break;
    case 6:
      apply(Flags6);
      break;
    case 7:
      apply(Flags7);
      break;
    default:
      break;
  }
}

bool CGraphic::HasDynamicEffects() { return Blender && Blender->HasAnyDynamicEffect(); }

void CGraphic::SetActiveStroke(int index) {
  if (index >= 0 && index <= 4) ActiveStroke = index;
}

int CGraphic::GetVectorCount() { return Vecs ? Vecs->GetCount() : 0; }

int CGraphic::GetGeneratedVectorCount() {
  const CGenNodeList* generated = PLNodes.Made();
  return generated ? generated->GetCount() : 0;
}

void CGraphic::SetLineJoin(int join, int update) {
  Stroke.Join = join;
  if (update) Update(0, 0);
}

void CGraphic::SetLineCap(int cap, int update) {
  Stroke.EndCap = cap;
  if (update) Update(0, 0);
}

CBaseGraphic* CGraphic::Copy(float dx, float dy, int copyFlags, int grouped, int dependants) {
  if (!LayoutEditor) return nullptr;
  const DWORD flags = static_cast<DWORD>(copyFlags);
  CGraphic* copy = LayoutEditor->DuplicateGraphic(this, dx, dy, flags, grouped, 0);
  if (!copy) return nullptr;

  if (dependants && DependantLinks.Any()) {
    // Each dependant is duplicated with the graphic, linked to the new
    // graphic by its source id and by the back link in its blend record.
    struct Link {
      const char* name;
      CGraphic* DEPENDANTLINKS::*member;
    };
    static const Link kLinks[] = {{"pDO1", &DEPENDANTLINKS::pDO1}, {"pDO2", &DEPENDANTLINKS::pDO2},
                                  {"pDO3", &DEPENDANTLINKS::pDO3}, {"pDSH", &DEPENDANTLINKS::pDSH},
                                  {"pDBH", &DEPENDANTLINKS::pDBH}, {"pDBS", &DEPENDANTLINKS::pDBS}};
    for (const Link& link : kLinks) {
      CGraphic* dependant = DependantLinks.*link.member;
      if (!dependant) continue;
      CGraphic* duplicate = LayoutEditor->DuplicateGraphic(dependant, dx, dy, flags, grouped, 1);
      if (!duplicate) continue;
      duplicate->OwnerGroup = nullptr;
      duplicate->SourceID = copy->LinkID;
      if (duplicate->Blender) {
        CBlender& blend = *duplicate->Blender;
        DynEffectSettings& back =
            link.member == &DEPENDANTLINKS::pDSH ? blend.DynShadow
            : (link.member == &DEPENDANTLINKS::pDBH || link.member == &DEPENDANTLINKS::pDBS)
                ? blend.Bevel
                : blend.DynOutline;
        back.Source = copy;
      }
      copy->DependantLinks.*link.member = duplicate;
      TraceMsg("CGraphic::Copy(%s, %s, ownerID %d -> %d)", link.name, duplicate->Name,
               static_cast<int>(dwOwnerID), static_cast<int>(duplicate->dwOwnerID));
    }
  }
  if (dependants && copy->ParaText) copy->ParaText->Flags |= PT_DUPLICATED_A | PT_DUPLICATED_B;
  return copy;
}
