/*
 * Implements what graphics share: placement, type words, owner links and the default answers of
 * the virtual operations. Constructors and destructor keep a process-wide table of live addresses,
 * which IsValidPtr consults before it reads through a pointer. Geometry flows from the local
 * bounds through scale and origin to an upright box, and then through slant and rotation to
 * corners, handles and bounds. Scale changes the factors and then shifts the origin to keep the
 * requested point in place. Many defaults answer no, zero or null, for derived classes to override
 * where they have more to offer.
 */
#include "graphics/base/BaseGraphic.h"

#include "core/files/PathHelpers.h"

#include <vector>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <cstddef>
#include <cstdint>

#include "services/settings/SettingsStore2.h"
#include "geometry/GraphicTransform.h"
#include "graphics/base/RasterEffectsDefault.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/NormalizeGrp.h"
#include "graphics/groups/OwnerChain.h"
#include "graphics/records/FixedText.h"

namespace {

// The type word bit of raster effects locked.
constexpr DWORD kRasterEffectsLocked = 0x10000000;
constexpr DWORD kEO2Bit26 = 0x04000000;

// Every live graphic, so that a pointer kept for a long time can be tested
// without reading the memory it points to. Never destroyed: graphics that
// live in static storage may go after it.
//
// The graphics are filed in one open-addressed table (linear probing, a
// power-of-two size kept at most half full, counting the places of graphics
// gone), so that making and taking down a graphic allocates nothing but
// when the table grows.
struct LiveGraphics {
  std::mutex lock;
  std::vector<std::uintptr_t> slots;  // kEmpty, kGone or a graphic's address
  std::size_t count = 0;              // graphics filed
  // Counted because such a place still lengthens probes; only Rehash or a reuse in Insert brings
  // the number down.
  std::size_t gone = 0;               // places of graphics taken out

  // 0 doubles as the mark, so a null address must not be looked up: Find would match an empty
  // place. IsValidPtr tests for null first.
  static constexpr std::uintptr_t kEmpty = 0;
  static constexpr std::uintptr_t kGone = 1;  // no graphic lies at address 1

  // The mask keeps the result inside the table only because the size is a power of two: with 1024
  // places it is 1023, the low ten bits. The table must not be empty.
  std::size_t Home(std::uintptr_t key) const {
    // Fibonacci hashing: the low bits of an address are alignment, the
    // high bits of the product mix them all.
    const std::uint64_t mixed = static_cast<std::uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(mixed >> 32) & (slots.size() - 1);
  }

  // The place of key, or SIZE_MAX when it is not filed.
  std::size_t Find(std::uintptr_t key) const {
    if (slots.empty()) return SIZE_MAX;
    const std::size_t mask = slots.size() - 1;
    // Ends because at least half the places are empty; a gone place does not stop it, since the
    // key may have been filed beyond it.
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
      if (slots[i] == key) return i;
      if (slots[i] == kEmpty) return SIZE_MAX;
    }
  }

  // Files every graphic again in a table of the given size (a power of
  // two), dropping the places of graphics gone.
  void Rehash(std::size_t size) {
    std::vector<std::uintptr_t> old(size, kEmpty);
    old.swap(slots);
    gone = 0;
    const std::size_t mask = size - 1;
    for (std::uintptr_t key : old) {
      if (key == kEmpty || key == kGone) continue;
      std::size_t i = Home(key);
      while (slots[i] != kEmpty) i = (i + 1) & mask;
      slots[i] = key;
    }
  }

  void Insert(std::uintptr_t key) {
    // When 512 of 1024 places are taken, the next insertion comes here. With 100 graphics and 412
    // gone, 101 * 4 is below 1024 and the size stays; with 512 graphics, 513 * 4 = 2052 doubles it
    // twice, to 4096.
    if ((count + gone + 1) * 2 > slots.size()) {
      // Grow when graphics fill the table; only clean it out when the
      // places of graphics gone do.
      std::size_t size = slots.empty() ? 1024 : slots.size();
      while ((count + 1) * 4 > size) size *= 2;
      Rehash(size);
    }
    const std::size_t mask = slots.size() - 1;
    std::size_t reuse = SIZE_MAX;
    // The probe goes on past the first gone place until it meets the key or an empty place, or
    // else a graphic filed further along would be filed twice.
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
      if (slots[i] == key) return;  // filed already
      if (slots[i] == kGone) {
        if (reuse == SIZE_MAX) reuse = i;
      } else if (slots[i] == kEmpty) {
        if (reuse == SIZE_MAX) {
          reuse = i;
        } else {
          --gone;
        }
        slots[reuse] = key;
        ++count;
        return;
      }
    }
  }

  void Erase(std::uintptr_t key) {
    const std::size_t i = Find(key);
    if (i == SIZE_MAX) return;
    const std::size_t mask = slots.size() - 1;
    // The place becomes empty when the next one is (no probe goes on past
    // it); otherwise it is marked as gone.
    if (slots[(i + 1) & mask] == kEmpty) {
      slots[i] = kEmpty;
    } else {
      // Say A and B both hash to place 5 and lie at 5 and 6: emptying 5 would end the search for B
      // there.
      slots[i] = kGone;
      ++gone;
    }
    --count;
  }
};

LiveGraphics& Live() {
  static LiveGraphics* live = new LiveGraphics;
  return *live;
}

std::uintptr_t LiveKey(const CBaseGraphic* graphic) {
  return reinterpret_cast<std::uintptr_t>(graphic);
}

void RegisterLive(const CBaseGraphic* graphic) {
  LiveGraphics& live = Live();
  std::lock_guard<std::mutex> hold(live.lock);
  live.Insert(LiveKey(graphic));
}

void UnregisterLive(const CBaseGraphic* graphic) {
  LiveGraphics& live = Live();
  std::lock_guard<std::mutex> hold(live.lock);
  live.Erase(LiveKey(graphic));
}

// Tells only that some graphic lives at this address, which may be a newer one than the caller
// remembers.
bool IsLive(const CBaseGraphic* graphic) {
  LiveGraphics& live = Live();
  std::lock_guard<std::mutex> hold(live.lock);
  return live.Find(LiveKey(graphic)) != SIZE_MAX;
}

FRECT EmptyRect() {
  FRECT r;
  r.left = r.top = r.right = r.bottom = 0;
  return r;
}

FPOINT Point(float x, float y) {
  FPOINT p;
  p.x = x;
  p.y = y;
  return p;
}

const char kNullName[] = "<NULL CGraphic Name>";

// The raster-effects default kept while a hold is open on this thread:
// -1 until the first graphic reads it.
struct RasterEffectsDefault {
  int holds = 0;
  int locked = -1;
};
thread_local RasterEffectsDefault t_rasterEffects;

// New graphics start with raster effects locked while this setting is on.
bool LockRasterEffectsByDefault() {
  RasterEffectsDefault& kept = t_rasterEffects;
  // Inside a hold the setting is read once and reused, so a change of the setting on the way is
  // not seen until the last hold is released.
  if (kept.holds > 0 && kept.locked >= 0) return kept.locked != 0;
  const bool locked =
      CurrentSettingsStore->GetInt(nullptr, "Globals.LockRasterEffectsDefault", "0") != 0;
  if (kept.holds > 0) kept.locked = locked ? 1 : 0;
  return locked;
}

}  // namespace

CBaseGraphic::CBaseGraphic()
    : Actual(EmptyRect()),
      scale(1.0f),
      xScale(1.0f),
      Rotation(0),
      Italic(0),
      ObjType(0),
      Type(0),
      Type2(LockRasterEffectsByDefault() ? kRasterEffectsLocked : 0),
      Shear(0),
      FileVersion(0),
      Handler(nullptr),
      OwnerGroup(nullptr),
      Magic(BASEGRAPHIC_MAGIC),
      TopGroup(nullptr),
      InView(0),
      TreeItem(0),
      dwOwnerID(0),
      ZOrder(0),
      RasterOffset{0, 0},
      TextRight(0),
      Style(nullptr, false),
      DrawCycles(0),
      DrawTime(0),
      FullDrawTime(0) {
  Name[0] = 0;
  Org = Point(0, 0);
  Size = {0, 0};
  // Both constructors register, so copies on the stack and in vectors are in the table too, until
  // their destructor takes the address out again.
  RegisterLive(this);
}

// The copy registers its own address but takes the other's id and owner link, without the owner
// being told.
CBaseGraphic::CBaseGraphic(const CBaseGraphic& other) : Style(other.Style) {
  *this = other;
  RegisterLive(this);
}

// Pointers are copied as they are, so both graphics name the same owner and handler afterwards.
// Registration is tied to the address and is not touched.
CBaseGraphic& CBaseGraphic::operator=(const CBaseGraphic& other) {
  if (this == &other) return *this;
  std::memcpy(Name, other.Name, sizeof Name);
  Org = other.Org;
  Size = other.Size;
  Actual = other.Actual;
  scale = other.scale;
  xScale = other.xScale;
  Rotation = other.Rotation;
  Italic = other.Italic;
  ObjType = other.ObjType;
  Type = other.Type;
  Type2 = other.Type2;
  Shear = other.Shear;
  FileVersion = other.FileVersion;
  Handler = other.Handler;
  OwnerGroup = other.OwnerGroup;
  Magic = other.Magic;
  TopGroup = other.TopGroup;
  InView = other.InView;
  TreeItem = other.TreeItem;
  GraphicID = other.GraphicID;
  dwOwnerID = other.dwOwnerID;
  ZOrder = other.ZOrder;
  RasterOffset = other.RasterOffset;
  TextRight = other.TextRight;
  Style = other.Style;
  DrawCycles = other.DrawCycles;
  DrawTime = other.DrawTime;
  FullDrawTime = other.FullDrawTime;
  return *this;
}

CBaseGraphic::~CBaseGraphic() {
  // Out of the table first, so that IsValidPtr refuses the address before it would read Magic.
  UnregisterLive(this);
  Magic = 0;
}

// Holds nest: two holds and one release leave the kept value in force, and the second release
// resets it to -1, so the next graphic reads the setting again. A release without a hold is
// ignored.
void HoldRasterEffectsDefault(bool hold) {
  RasterEffectsDefault& kept = t_rasterEffects;
  if (hold) {
    ++kept.holds;
  } else if (kept.holds > 0 && --kept.holds == 0) {
    kept.locked = -1;
  }
}

// Puts an existing object back to a starting state. It registers nothing, because the constructor
// did, and leaves Style alone.
void CBaseGraphic::InitBase(const char* name, DWORD type, GRAPHICHANDLER handler) {
  std::memset(Name, 0, sizeof Name);
  CopyStr300(Name, name);
  Org = Point(0, 0);
  Size = {0, 0};
  Actual = EmptyRect();
  scale = 1.0f;
  xScale = 1.0f;
  Rotation = Italic = Shear = 0;
  ObjType = 0;
  Type = type;
  Handler = handler;
  FileVersion = 0;
  GraphicID = LINKID::New();
  Magic = BASEGRAPHIC_MAGIC;
  Type2 = LockRasterEffectsByDefault() ? kRasterEffectsLocked : 0;
  dwOwnerID = 0;
  OwnerGroup = nullptr;
  TopGroup = nullptr;
  InView = 0;
  ZOrder = 0;
  RasterOffset = {0, 0};
  TextRight = 0;
  DrawCycles = 0;
  DrawTime = FullDrawTime = 0;
}

// Null passes here and fails in IsValidPtr, for callers to whom no graphic is an acceptable
// answer.
bool CBaseGraphic::IsValid(const CBaseGraphic* graphic, bool wholeGraphic) {
  return !graphic || IsValidPtr(graphic, wholeGraphic);
}

bool CBaseGraphic::IsValidPtr(const CBaseGraphic* graphic, bool wholeGraphic) {
  // The order matters: null, then the table, and only then a read through the pointer. A stale
  // pointer would otherwise be followed into freed memory.
  return graphic && IsLive(graphic) && graphic->Magic == BASEGRAPHIC_MAGIC;
}

CGroup* CBaseGraphic::GetOwnerGroup(const CBaseGraphic* graphic) {
  if (!graphic || !graphic->OwnerGroup) return nullptr;
  return graphic->OwnerGroup->GetAsGroup();
}

// Climbs the owner links and stores the result in TopGroup. With a graphic in A and A in B it
// returns B; a graphic without an owner gets null, not itself. The walk can also write: it cuts a
// link where the chain runs in a circle.
CBaseGraphic* CBaseGraphic::GetTopGroup(CBaseGraphic* graphic) {
  if (!graphic) return nullptr;
  CBaseGraphic* top = graphic->OwnerGroup;
  std::vector<const CBaseGraphic*> seen{graphic};
  while (top && top->OwnerGroup) {
    CBaseGraphic* next = top->OwnerGroup;
    // A group that owns itself, or two groups that own each other: the
    // first of them loses its owner link and ends the walk.
    if (next == top || next->OwnerGroup == top) {
      top->OwnerGroup = nullptr;
      break;
    }
    // A longer ring (owner ids of a damaged file): the owner that leads
    // back into the walk loses its link, and the loop is reported.
    seen.push_back(top);
    if (std::find(seen.begin(), seen.end(), next) != seen.end() ||
        seen.size() > static_cast<std::size_t>(kMaxOwnerDepth)) {
      ReportOwnerLoop(graphic);
      top->OwnerGroup = nullptr;
      break;
    }
    top = next;
  }
  graphic->TopGroup = top;
  return top;
}

CGraphic* CBaseGraphic::GetAsGraphicSafe(CBaseGraphic* graphic) {
  return graphic ? graphic->GetAsGraphic() : nullptr;
}

CGroup* CBaseGraphic::GetAsGroupSafe(CBaseGraphic* graphic) {
  return graphic ? graphic->GetAsGroup() : nullptr;
}

CBaseGraphic* CBaseGraphic::ToGraphic(CBaseGraphic* graphic) {
  return graphic && graphic->IsGraphic() ? graphic : nullptr;
}

std::string CBaseGraphic::GetNameString(const CBaseGraphic* graphic) {
  return graphic ? std::string(graphic->Name) : std::string("<NULL CGraphic Name");
}

void CBaseGraphic::SetName(const char* text) { CopyStr300(Name, text); }

void CBaseGraphic::SetSourceFile(const char* path) {
  // The path may be this graphic's own field (taking a changed file as it is
  // now), so it is copied out before the field is written.
  const std::string text = path ? path : "";
  std::strncpy(SourceFile, text.c_str(), sizeof SourceFile - 1);
  SourceFile[sizeof SourceFile - 1] = '\0';
  // The file's write time to the 100-nanosecond step, so that a change
  // within the same second as the recording is still seen.
  SourceFileTime = static_cast<std::int64_t>(GetFileWriteTime(SourceFile));
}

const char* CBaseGraphic::GetNameSafe(const CBaseGraphic* graphic) {
  return graphic ? graphic->Name : kNullName;
}

// The number passed to TestFlag chooses the flag word. The base TestFlag answers false, so these
// tests fail for a class that does not override it, as they do for null.
bool CBaseGraphic::HasPF2Flags(const CBaseGraphic* graphic, DWORD mask) {
  return graphic && graphic->TestFlag(2, mask, 0, 0);
}
bool CBaseGraphic::HasPF3Flags(const CBaseGraphic* graphic, DWORD mask) {
  return graphic && graphic->TestFlag(3, mask, 0, 0);
}
bool CBaseGraphic::HasPF4Flags(const CBaseGraphic* graphic, DWORD mask) {
  return graphic && graphic->TestFlag(4, mask, 0, 0);
}
bool CBaseGraphic::HasPF5Flags(const CBaseGraphic* graphic, DWORD mask) {
  return graphic && graphic->TestFlag(5, mask, 0, 0);
}
bool CBaseGraphic::HasPF6Flags(const CBaseGraphic* graphic, DWORD mask) {
  return graphic && graphic->TestFlag(6, mask, 0, 0);
}
bool CBaseGraphic::HasPF7Flags(const CBaseGraphic* graphic, DWORD mask) {
  return graphic && graphic->TestFlag(7, mask, 0, 0);
}

// One answer of TestFlag decides for the whole mask; the bits of a wider mask are set or cleared
// together, not flipped one by one.
void CBaseGraphic::TogglePF6Flags(DWORD mask) { SetFlag(6, mask, !TestFlag(6, mask, 0, 0)); }
void CBaseGraphic::TogglePF3Flag(DWORD mask) { SetFlag(3, mask, !TestFlag(3, mask, 0, 0)); }

bool CBaseGraphic::IsVisibleContourCutPath() const {
  return IsContourCutPath() && !TestFlag(4, PF4_HIDECONTOUR, 0, 0);
}

bool CBaseGraphic::IsDynamicDependant() const {
  return TestFlag(5, PF5_DYNAMIC_DEP_MASK, 0, 0) || TestFlag(6, PF6_DYN_CP_REG_MARK, 0, 0);
}

bool CBaseGraphic::HasActiveClipPath() const {
  return (Type2 & EO2_CLIPPATH) && !(Type2 & EO2_CLIP_PATH_DISABLED);
}

// Switching on also lifts the disabled bit. Switching off leaves that bit, which has no effect
// while EO2_CLIPPATH is clear.
CBaseGraphic* CBaseGraphic::SetClipPath(bool on) {
  if (on)
    Type2 = (Type2 | EO2_CLIPPATH) & ~EO2_CLIP_PATH_DISABLED;
  else
    Type2 &= ~EO2_CLIPPATH;
  return this;
}

// The index is stored plus one from bit 8 up, so that 0 can mean no anchor: index 2 gives 3 << 8 =
// 0x300, and a negative index leaves the field cleared. The mask cuts off what does not fit.
void CBaseGraphic::SetAnchor(int index) {
  Type2 &= ~EO2_ANCHOR_MASK;
  if (index >= 0) Type2 |= (static_cast<DWORD>(index + 1) << 8) & EO2_ANCHOR_MASK;
}

// includeSelf matters for a graphic that is no part: the base ForEachPart hands a part to the
// functor in either case. Setting the same bits twice does no harm.
void CBaseGraphic::SetFlagsRecursive(DWORD mask, bool on, bool includeSelf) {
  if (includeSelf) SetEO2Flags(mask, on);
  ForEachPart([mask, on](CBaseGraphic* part) { part->SetEO2Flags(mask, on); });
}

void CBaseGraphic::RefreshGroup() {
  if (Type & EO_GROUP) RebuildMembers();
}

// A group settles its members before regeneration is flagged. Bit 0x80 leaves out only the Update
// call; the dependants are updated either way.
void CBaseGraphic::RegenAndUpdate(int flags) {
  if (CGroup* group = GetAsGroup()) group->NormalizeGroup(0);
  FlagRegen(0, 0, 0, 0);
  if (!(flags & 0x80)) Update(1024, 0);
  UpdateDependants(flags);
}

// The upright box before slant and rotation. Scale works from the local zero, and xScale then
// stretches x alone about Org.x: with left 10, scale 2, Org.x 100 and xScale 0.5 the edge goes to
// 120 and then to 110.
FRECT CBaseGraphic::GetBaseBounds() const {
  FRECT r;
  r.left = Actual.left * scale + Org.x;
  r.right = Actual.right * scale + Org.x;
  r.top = Actual.top * scale + Org.y;
  r.bottom = Actual.bottom * scale + Org.y;
  r.left = Org.x + (r.left - Org.x) * xScale;
  r.right = Org.x + (r.right - Org.x) * xScale;
  return r;
}

FPOINT CBaseGraphic::RotatePoint(const FPOINT& point) const {
  return GRAPHICTRANSFORM::SlantAndRotate(Org, Italic, Shear, Rotation, point);
}

// The upright box around the turned graphic. Each side is searched among all four corners, because
// a turn can bring any of them to the outside.
FRECT CBaseGraphic::GetRotatedBounds(const CBaseGraphic* graphic) {
  if (!graphic) return EmptyRect();
  FRECT b = graphic->GetBaseBounds();
  // The four corners turned as RotatePoint turns each, the angles' functions taken once.
  FPOINT corners[4] = {Point(b.left, b.bottom), Point(b.left, b.top), Point(b.right, b.top),
                       Point(b.right, b.bottom)};
  GRAPHICTRANSFORM::SlantAndRotate(graphic->Org, graphic->Italic, graphic->Shear, graphic->Rotation,
                                   corners, corners, 4);
  FRECT r;
  r.left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  r.right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
  r.bottom = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  r.top = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  return r;
}

// Measured before slant and rotation, unlike GetBoundsWidth: an unslanted graphic 4 wide and 2
// high, given a quarter turn, still has width 4 but bounds width 2.
float CBaseGraphic::GetWidth() const {
  const FRECT b = GetBaseBounds();
  return b.right - b.left;
}

float CBaseGraphic::GetHeight() const {
  const FRECT b = GetBaseBounds();
  return b.top - b.bottom;
}

float CBaseGraphic::GetBoundsWidth() const {
  FRECT r = GetRotatedBounds();
  return r.right - r.left;
}

float CBaseGraphic::GetBoundsHeight() const {
  FRECT r = GetRotatedBounds();
  return r.top - r.bottom;
}

// The order of the steps is fixed, since slanting and turning give another point when exchanged.
// Slants and rotation work about Org, and a neutral value is skipped because it would leave the
// point where it is.
void CBaseGraphic::MapLocalToLayout(FPOINT& p) const {
  p.x = p.x * scale + Org.x;
  p.y = p.y * scale + Org.y;
  if (xScale != 1) p.x = Org.x + (p.x - Org.x) * xScale;
  if (Italic != 0) p.ShearX(Org, Italic);
  if (Shear != 0) p.ShearY(Org, Shear);
  if (Rotation != 0) p.RotateAround(Org, Rotation);
}

FPOINT CBaseGraphic::GetLayoutPoint(const CBaseGraphic* graphic, const FPOINT& point) {
  FPOINT p = point;
  if (graphic) graphic->MapLocalToLayout(p);
  return p;
}

FPOINT CBaseGraphic::GetCenterPoint() const {
  FRECT r = GetRotatedBounds();
  return Point((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Moves by the difference between the centres: from (3, 4) to (10, 4) is a translation by (7, 0).
// The centre is that of the turned bounds, not Org.
void CBaseGraphic::MoveCenterTo(const FPOINT& point) {
  FPOINT center = GetCenterPoint();
  Translate(point.x - center.x, point.y - center.y, 0);
  NotifyOwnerEditor(1);
}

void CBaseGraphic::MoveCenterXTo(float x) {
  const FPOINT center = GetCenterPoint();
  Translate(x - center.x, 0, 0);
  NotifyOwnerEditor(1);
}

// The corner is taken from the upright box and then turned, so bottom left means the graphic's own
// corner; after a half turn it lies at the top right.
FPOINT CBaseGraphic::GetBottomLeft() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point(b.left, b.bottom));
}
FPOINT CBaseGraphic::GetTopLeft() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point(b.left, b.top));
}
FPOINT CBaseGraphic::GetTopRight() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point(b.right, b.top));
}
FPOINT CBaseGraphic::GetBottomRight() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point(b.right, b.bottom));
}
FPOINT CBaseGraphic::GetMiddleLeft() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point(b.left, (b.top + b.bottom) / 2));
}
FPOINT CBaseGraphic::GetMiddleRight() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point(b.right, (b.top + b.bottom) / 2));
}
FPOINT CBaseGraphic::GetTopMiddle() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point((b.left + b.right) / 2, b.top));
}
FPOINT CBaseGraphic::GetBottomMiddle() const {
  FRECT b = GetBaseBounds();
  return RotatePoint(Point((b.left + b.right) / 2, b.bottom));
}

std::string& CBaseGraphic::GetShortLabel(CBaseGraphic* graphic, std::string& out) {
  if (!graphic) return out = std::string();
  return graphic->GetShortLabel(out);
}
int CBaseGraphic::GetTextAlignment(CBaseGraphic* graphic) {
  return graphic ? graphic->GetTextAlignment() : 0;
}

// Base behaviour of the virtual operations.

FRECT CBaseGraphic::GetDistortedRWBounds() { return EmptyRect(); }
int CBaseGraphic::Save(DBFILE*) { return 0; }
int CBaseGraphic::Save5(DBFILE*) { return 0; }
int CBaseGraphic::Save6(DBFILE*) { return 0; }
int CBaseGraphic::Save7(DBFILE*) { return 0; }
int CBaseGraphic::Refresh(DWORD) { return 1; }
int CBaseGraphic::GetAllDynDeps(CGraphics&, int, int, int) { return 0; }
BOOL CBaseGraphic::TestParaTextFlag(DWORD) { return 0; }
bool CBaseGraphic::v_SaveStateToAS() { return false; }
bool CBaseGraphic::v_SaveStateToAS_Quick() { return false; }
void CBaseGraphic::SetEO2Bit26() { SetFlagsRecursive(kEO2Bit26, true, true); }
void CBaseGraphic::ClearEO2Bit26() { SetFlagsRecursive(kEO2Bit26, false, true); }
bool CBaseGraphic::HasPaintedMembers(int) { return false; }
int CBaseGraphic::SetEOFlags(DWORD, bool) { return 0; }

void CBaseGraphic::Scale(float sx, float sy, ScaleRequest& request) {
  // A zero factor is refused, as it would flatten the graphic for good and some branches below
  // divide by sx or sy.
  if (sx == 0 || sy == 0) return;
  // Both are taken before the factors change: the centre to return to under KeepCenter, the origin
  // to measure the shift against.
  const FPOINT center = GetCenterPoint();
  const FPOINT org = Org;
  if (request.Proportional && request.IsCornerKind()) {
    // Height follows sy and width sx: with sx 3 and sy 2, scale doubles and xScale grows by 1.5,
    // which makes the width 3 times as large.
    scale *= sy;
    xScale *= sx / sy;
  } else {
    switch (request.HandleType) {
      case 5:
      case 6:
        xScale *= sx;
        request.HorzFactor *= sx;
        break;
      case 7:
      case 8:
        // Under a constraint the bottom and top handles scale both directions alike; otherwise
        // they go on to the vertical stretch.
        if (request.Constrain) {
          scale *= sx;
          request.UniformFactor *= sx;
          break;
        }
        [[fallthrough]];
      case 9:
      case 10:
      case 11:
      case 12:
        // A vertical-only stretch.
        scale *= sx;
        request.UniformFactor *= sx;
        // Takes back in x what scale added: with sx 2, scale doubles and xScale halves, so the
        // width stays and the height doubles.
        xScale /= sx;
        request.HorzFactor /= sx;
        break;
      default:
        scale *= sx;
        request.UniformFactor *= sx;
        break;
    }
    if (request.KeepCenter) {
      MoveCenterTo(center);
      request.Offset.x -= Org.x - org.x;
      request.Offset.y -= Org.y - org.y;
      return;
    }
  }
  // Bring the fixed handle back onto the reference point.
  FPOINT handle;
  // Read after the scaling, so it gives the handle's new place. A handle at x 12 and a reference
  // at 10 move Org.x by -2, and the graphic with it.
  GetHandlePoint(handle, request.HandleType);
  float dx = handle.x - request.RefPoint.x;
  float dy = handle.y - request.RefPoint.y;
  Org.x -= dx;
  Org.y -= dy;
  request.Offset.x -= dx;
  request.Offset.y -= dy;
}

FRECT CBaseGraphic::GetRWBounds(DWORD) { return GetRotatedBounds(); }
COLORREF CBaseGraphic::GetCommonColor() { return NO_COLORREF; }
CColor6& CBaseGraphic::GetColor(CColor6& out, int) { return out = CColor6(); }
BOOL CBaseGraphic::FindFirstDependant(CGraphic**) { return 0; }
LONG CBaseGraphic::GetDrawTime(int) { return 0; }
LONG CBaseGraphic::GetTotalDrawTime(int) { return 0; }
bool CBaseGraphic::IsTemplateTextEmpty() { return false; }
void CBaseGraphic::UpdateEffectsDefault() { UpdateEffects(0, 0); }

void CBaseGraphic::UpdateWithEffects(DWORD flags) {
  Update(flags, 0);
  UpdateEffects(0, 0);
}
bool CBaseGraphic::TestFlag(int, DWORD, int, int) const { return false; }
bool CBaseGraphic::HasLEDOption(DWORD, int) { return false; }
bool CBaseGraphic::LacksLEDOption(DWORD, int) { return false; }
bool CBaseGraphic::CanRenderDirect() { return true; }
FRECT& CBaseGraphic::CalcTrueBounds(FRECT& out, int, int, int, int) { return out = EmptyRect(); }
bool CBaseGraphic::NeedsTransparency(int) { return false; }
bool CBaseGraphic::HasTransparency() { return false; }
bool CBaseGraphic::HasBlendImage() { return false; }
bool CBaseGraphic::HasFeather() { return false; }
CGraphic* CBaseGraphic::GetGraphic() { return nullptr; }
bool CBaseGraphic::GetEffectiveFillColor(CColor6&, int) { return false; }
bool CBaseGraphic::GetEffectiveStrokeColor(CColor6&, int) { return false; }
RECT& CBaseGraphic::GetEffectDeviceRect(RECT& out, DWORD) { return out = RECT{0, 0, 0, 0}; }
bool CBaseGraphic::Contains(const CBaseGraphic* graphic) { return graphic == this; }
bool CBaseGraphic::ContainsGraphic(const CBaseGraphic* graphic) { return Contains(graphic); }
DWORD CBaseGraphic::GetRenderingIntent() { return 0; }
bool CBaseGraphic::HasDynamicEffects() { return false; }
BOOL CBaseGraphic::IsParaText(int) { return 0; }
BOOL CBaseGraphic::AreAllParaText(int) { return 0; }
BOOL CBaseGraphic::IsParaTextFrame() { return 0; }
BOOL CBaseGraphic::IsLinkedParaText() { return 0; }
int CBaseGraphic::CollectGraphics(CGraphics&) { return 0; }
int CBaseGraphic::GetActiveStroke() { return 0; }
bool CBaseGraphic::CanVerticalShear() { return true; }
float CBaseGraphic::GetPathLength() { return 0; }

// Centred is tested first and wins when both bits are set; with neither the answer is 0.
int CBaseGraphic::GetTextAlignment() {
  if (Type & EO_CENTERED) return 1;
  if (Type & EO_RIGHT) return 2;
  return 0;
}

bool CBaseGraphic::HasBitmap() { return false; }
bool CBaseGraphic::CanRotate() { return !(Type2 & EO2_ROTATE_LOCK); }
bool CBaseGraphic::CanSlant() { return !(Type2 & EO2_SLANT_LOCK); }
bool CBaseGraphic::CanExtendCondense() { return CanScale(); }
bool CBaseGraphic::CanScale() { return !(Type2 & EO2_SCALE_LOCK); }
bool CBaseGraphic::IsNotEffectDependant() { return true; }
bool CBaseGraphic::IsBig() { return false; }
CLayer* CBaseGraphic::GetLayer() { return nullptr; }
bool CBaseGraphic::HasLinkedObject() { return false; }
int CBaseGraphic::GetVectorCount() { return 0; }
int CBaseGraphic::GetGeneratedVectorCount() { return 0; }

// RefreshGroup comes first so that members are rebuilt before they are asked for. The base version
// hands over at most this object itself.
void CBaseGraphic::ForEachPart(const std::function<void(CBaseGraphic*)>& functor) {
  RefreshGroup();
  if (Type & EO_PART) functor(this);
}

// With the base ForEachPart the only part is this object, which the functor skips, so nothing
// happens; other parts are reached where ForEachPart is overridden.
int CBaseGraphic::RegenNeonTube(int option1, int option2) {
  ForEachPart([this, option1, option2](CBaseGraphic* part) {
    // A part's own override regenerates its tube; calling it again on this
    // object would only come back here.
    if (part != this && HasPF2Flags(part, PF2_NEONCENTERLINE))
      part->RegenNeonTube(option1, option2);
  });
  return 0;
}

bool CBaseGraphic::IsRasterEffectsLocked() { return (Type2 & kRasterEffectsLocked) != 0; }
bool CBaseGraphic::MoveParaTextFrame(float, float, int) { return false; }
bool CBaseGraphic::IsNeon() { return false; }
bool CBaseGraphic::IsOCL(int) { return false; }
bool CBaseGraphic::ContainsNeon() { return false; }
bool CBaseGraphic::ContainsLED() { return false; }
std::string& CBaseGraphic::GetLayerName(std::string& out) { return out = "N/A"; }

// After every edit a group pushes its placement into its members
// (NormalizeGrp leaves any other graphic as it is).
void CBaseGraphic::OnEditDone(int option) {
  OnRasterChange(option, 1);
  NormalizeGrp(this, 0);
}
void CBaseGraphic::OnScale(int) { NormalizeGrp(this, 0); }
void CBaseGraphic::OnMoveGraphic(int, int) { NormalizeGrp(this, 0); }
void CBaseGraphic::OnTransformA(int) {
  OnRasterChange(0, 1);
  NormalizeGrp(this, 0);
}
void CBaseGraphic::OnTransformB(int) {
  OnRasterChange(0, 1);
  NormalizeGrp(this, 0);
}

CBaseGraphic* CBaseGraphic::Copy(float, float, int, int, int) { return nullptr; }
std::string& CBaseGraphic::GetFullName(std::string& out) { return out = Name; }
std::string& CBaseGraphic::GetNameText(std::string& out) { return out = Name; }
std::string& CBaseGraphic::GetTextOrName(std::string& out) { return out = Name; }
std::string& CBaseGraphic::GetShortLabel(std::string& out) { return out = Name; }
bool CBaseGraphic::CanDistort() { return !(Type2 & EO2_NODISTORT); }
bool CBaseGraphic::IsDimension() { return false; }
CGraphic* CBaseGraphic::GetAsGraphic() { return nullptr; }
CGraphic* CBaseGraphic::GetAsPart() { return nullptr; }
CGroup* CBaseGraphic::GetAsGroup() { return nullptr; }

// Numbers 1 to 4 run round the corners from the top left, while 9 to 12 name the same corners row
// by row, so 11 is bottom left and 12 bottom right. 5 to 8 are the edge middles: left, right,
// bottom, top. Any other number gives (0, 0).
FPOINT& CBaseGraphic::GetHandlePoint(FPOINT& out, int handleType) {
  switch (handleType) {
    case 1:
    case 9:
      return out = GetTopLeft();
    case 2:
    case 10:
      return out = GetTopRight();
    case 3:
    case 12:
      return out = GetBottomRight();
    case 4:
    case 11:
      return out = GetBottomLeft();
    case 5:
      return out = GetMiddleLeft();
    case 6:
      return out = GetMiddleRight();
    case 7:
      return out = GetBottomMiddle();
    case 8:
      return out = GetTopMiddle();
    default:
      return out = Point(0, 0);
  }
}

bool CBaseGraphic::TestFlagOfType(DWORD mask, int typeCode) {
  return TestFlag(typeCode, mask, 0, 0);
}

CBaseGraphic* CBaseGraphic::SetEO2Flags(DWORD mask, bool on) {
  if (on)
    Type2 |= mask;
  else
    Type2 &= ~mask;
  return this;
}

bool CBaseGraphic::HasParaTextLink() { return false; }
int CBaseGraphic::GetGraphicCount() { return 0; }
int CBaseGraphic::GetLineJoin() { return 0; }
int CBaseGraphic::GetLineCap() { return 0; }
bool CBaseGraphic::IsGraphic() { return false; }
bool CBaseGraphic::IsGroup() { return false; }

// Org stays where it is, so the graphic grows or shrinks from its origin. False means CanScale
// refused and nothing changed.
bool CBaseGraphic::MultiplyScaleFactor(float factor) {
  if (!CanScale()) return false;
  scale *= factor;
  return true;
}

// Null at once ends a walk over members, as the base class has none.
CBaseGraphic* CBaseGraphic::NextMember(void*&) { return nullptr; }
