/*
 * Reads and writes a frame's bar records through one archive and fits loaded positions to the
 * current screen. Serialize handles the header and hands each record to SerializeRecord, which
 * calls ScalePoint and ScaleRectPos as it reads. Both work from device_, clip_, saved_ and
 * scaling_, so SetScreenSize has to run before the first record is read. A check that fails throws
 * through Corrupt, and Serialize then empties the records and lets the exception go on.
 */
#include "platform/framework/ControlBarInfo.h"

#include <algorithm>
#include <cmath>

#include "platform/files/Archive.h"
#include "platform/windows/ScreenMetrics.h"

namespace {

// An icon's size and a small caption's height, as the clip rectangle
// keeps them free.
constexpr int kIconSize = 32;
constexpr int kSmallCaption = 17;

// The smallest record of version 1 and of version 2 without docking, in
// bytes: four DWORDs, a point and the id count; version 2 adds two DWORDs.
constexpr std::size_t kRecordBytesV1 = 4 * 4 + 8 + 2;
constexpr std::size_t kRecordBytesV2 = kRecordBytesV1 + 8;

// The product is formed in double, since two large values could overflow a 32-bit long. Halves
// round away from zero: 101 * 1920 / 1280 = 151.5 gives 152.
long MulDivRound(long value, long numerator, long denominator) {
  if (denominator == 0) return value;
  const double exact = static_cast<double>(value) * numerator / denominator;
  return static_cast<long>(std::lround(exact));
}

[[noreturn]] void Corrupt() {
  throw CArchiveException(CArchiveException::badIndex, "the dock state is damaged");
}

void Store(CArchive& ar, bool flag) { ar << static_cast<DWORD>(flag ? 1 : 0); }
bool LoadFlag(CArchive& ar) {
  DWORD v = 0;
  ar >> v;
  return v != 0;
}
void Store(CArchive& ar, const POINT& p) { ar << static_cast<LONG>(p.x) << static_cast<LONG>(p.y); }
void Load(CArchive& ar, POINT& p) {
  LONG x = 0, y = 0;
  ar >> x >> y;
  p = POINT{x, y};
}
void Store(CArchive& ar, const RECT& r) {
  ar << static_cast<LONG>(r.left) << static_cast<LONG>(r.top) << static_cast<LONG>(r.right)
     << static_cast<LONG>(r.bottom);
}
void Load(CArchive& ar, RECT& r) {
  LONG l = 0, t = 0, rr = 0, b = 0;
  ar >> l >> t >> rr >> b;
  r = RECT{l, t, rr, b};
}

}  // namespace

CDockState::CDockState() { SetDeviceRect(GetVirtualScreenRect()); }

// device_ is set first because GetScreenSize reads it. A 1920 by 1080 screen at the origin gives a
// clip rectangle ending at 1888 and 1031. scaling_ is worked out again, as the saved size may
// match the new screen or no longer match it.
void CDockState::SetDeviceRect(const RECT& device) {
  device_ = device;
  clip_ = device;
  clip_.right -= kIconSize;
  clip_.bottom -= kIconSize + kSmallCaption;
  scaling_ = saved_.cx > 0 && saved_.cy > 0 &&
             (saved_.cx != GetScreenSize().cx || saved_.cy != GetScreenSize().cy);
}

SIZE CDockState::GetScreenSize() const {
  return SIZE{device_.right - device_.left, device_.bottom - device_.top};
}

void CDockState::SetScreenSize(SIZE saved) {
  saved_ = saved;
  const SIZE now = GetScreenSize();
  scaling_ = saved.cx > 0 && saved.cy > 0 && (saved.cx != now.cx || saved.cy != now.cy);
}

void CDockState::ScalePoint(POINT& point) const {
  if (!scaling_) return;
  const SIZE now = GetScreenSize();
  point.x = MulDivRound(point.x, now.cx, saved_.cx);
  point.y = MulDivRound(point.y, now.cy, saved_.cy);
  // No bar comes back outside the screen.
  point.x = std::clamp(point.x, clip_.left, std::max(clip_.left, clip_.right));
  // std::max keeps the upper bound from falling below the lower one on a very small screen, where
  // std::clamp would be undefined.
  point.y = std::clamp(point.y, clip_.top, std::max(clip_.top, clip_.bottom));
}

void CDockState::ScaleRectPos(RECT& rect) const {
  if (!scaling_) return;
  const SIZE now = GetScreenSize();
  const LONG left = MulDivRound(rect.left, now.cx, saved_.cx);
  const LONG top = MulDivRound(rect.top, now.cy, saved_.cy);
  auto moveTo = [&rect](LONG x, LONG y) {
    const LONG w = rect.right - rect.left;
    const LONG h = rect.bottom - rect.top;
    rect = RECT{x, y, x + w, y + h};
  };
  moveTo(left, top);
  // In each direction the far edge is tested before the near one, so the left and top edges win on
  // a screen too small for both. Only the corner is tested; a wide bar may still reach past
  // clip_.right.
  if (rect.left > clip_.right) moveTo(clip_.right, rect.top);
  if (rect.left < clip_.left) moveTo(clip_.left, rect.top);
  if (rect.top > clip_.bottom) moveTo(rect.left, clip_.bottom);
  if (rect.top < clip_.top) moveTo(rect.left, clip_.top);
}

void CDockState::SerializeRecord(CArchive& ar, CControlBarInfo& info) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(info.m_nBarID);
    Store(ar, info.m_bVisible);
    Store(ar, info.m_bFloating);
    Store(ar, info.m_bHorz);
    Store(ar, info.m_pointPos);
    if (version_ > 1) {
      ar << static_cast<DWORD>(info.m_nMRUWidth);
      Store(ar, info.m_bDocking);
      if (info.m_bDocking) {
        ar << static_cast<DWORD>(info.m_uMRUDockID);
        Store(ar, info.m_rectMRUDockPos);
        ar << info.m_dwMRUFloatStyle;
        Store(ar, info.m_ptMRUFloatPos);
      }
    }
    ar << static_cast<WORD>(info.m_arrBarID.size());
    for (UINT id : info.m_arrBarID) ar << static_cast<DWORD>(id);
    return;
  }
  DWORD id = 0;
  ar >> id;
  // 0 ends a row in the id lists, so it cannot name a bar.
  if (id == 0 || id > kMaxControlBarId) Corrupt();
  info.m_nBarID = id;
  info.m_bVisible = LoadFlag(ar);
  info.m_bFloating = LoadFlag(ar);
  info.m_bHorz = LoadFlag(ar);
  Load(ar, info.m_pointPos);
  if (version_ > 1) {
    ScalePoint(info.m_pointPos);
    DWORD width = 0;
    ar >> width;
    // Compared as a DWORD, so 0xFFFFFFFF becomes 32767 and not a negative int.
    info.m_nMRUWidth = static_cast<int>(std::min<DWORD>(width, 32767));
    info.m_bDocking = LoadFlag(ar);
    if (info.m_bDocking) {
      DWORD dock = 0;
      ar >> dock;
      if (dock > kMaxControlBarId) Corrupt();
      info.m_uMRUDockID = dock;
      Load(ar, info.m_rectMRUDockPos);
      ScaleRectPos(info.m_rectMRUDockPos);
      ar >> info.m_dwMRUFloatStyle;
      Load(ar, info.m_ptMRUFloatPos);
      ScalePoint(info.m_ptMRUFloatPos);
    }
  }
  WORD count = 0;
  ar >> count;
  // An id takes 4 bytes, so a count of 10 with 39 bytes left is refused before m_arrBarID grows.
  if (static_cast<std::size_t>(count) * 4 > ar.BytesLeft()) Corrupt();
  info.m_arrBarID.clear();
  for (WORD i = 0; i < count; ++i) {
    DWORD bar = 0;
    ar >> bar;
    if (bar > kMaxControlBarId) Corrupt();
    info.m_arrBarID.push_back(bar);
  }
}

void CDockState::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << version_;
    if (version_ > 1)
      ar << static_cast<LONG>(GetScreenSize().cx) << static_cast<LONG>(GetScreenSize().cy);
    ar << static_cast<WORD>(m_arrBarInfo.size());
    for (CControlBarInfo& info : m_arrBarInfo) SerializeRecord(ar, info);
    return;
  }
  Clear();
  // A version 1 archive carries no screen size, so IsScaling must not go on answering from an
  // earlier load.
  scaling_ = false;
  try {
    ar >> version_;
    if (version_ != 1 && version_ != 2) Corrupt();
    if (version_ > 1) {
      LONG cx = 0, cy = 0;
      ar >> cx >> cy;
      if (cx <= 0 || cy <= 0) Corrupt();
      SetScreenSize(SIZE{cx, cy});
    }
    WORD count = 0;
    ar >> count;
    const std::size_t least = version_ > 1 ? kRecordBytesV2 : kRecordBytesV1;
    // A record takes at least 26 bytes in version 1 and 34 in version 2, so three version 2
    // records need 102. A count too large for the archive fails here, before any record is built.
    if (static_cast<std::size_t>(count) * least > ar.BytesLeft()) Corrupt();
    for (WORD i = 0; i < count; ++i) {
      CControlBarInfo info;
      SerializeRecord(ar, info);
      m_arrBarInfo.push_back(std::move(info));
    }
  } catch (...) {
    // Records read before the failure go too. version_ was read straight from the archive and may
    // hold any number, so it is put back as well.
    Clear();
    version_ = 2;
    throw;
  }
  version_ = 2;
}
