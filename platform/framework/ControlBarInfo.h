// The class library's record of one control bar's place, and the dock state
// that holds one record per bar of a frame: which bars are visible, docked
// on which side in which row at which position, or floating where, with the
// screen size they were saved on.
//
// Archive form (Serialize), little-endian, field by field: the version
// (DWORD); from version 2 the saved screen width and height (LONG each);
// the record count (WORD); then per record: the bar id, visible, floating,
// horizontal (DWORD each), the position (two LONGs); from version 2 the
// most recent width and the docking flag (DWORD each) and, when docking,
// the most recent dock bar id (DWORD), dock rectangle (four LONGs), float
// style (DWORD) and float position (two LONGs); then the number of bar ids
// (WORD) and the ids (DWORD each; 0 between rows) of a dock bar. Loading
// scales every position by the saved and the current screen size and
// leaves the state at version 2. A short or inconsistent archive throws
// CArchiveException and leaves the state empty. User-interface thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/windows/WinTypes.h"

class CArchive;
class CControlBar;

struct CControlBarInfo {
  UINT m_nBarID = 0;
  bool m_bVisible = true;
  bool m_bFloating = false;
  bool m_bHorz = false;
  bool m_bDockBar = false;
  POINT m_pointPos{-1, -1};
  int m_nMRUWidth = 32767;
  bool m_bDocking = false;
  UINT m_uMRUDockID = 0;
  RECT m_rectMRUDockPos{0, 0, 0, 0};
  DWORD m_dwMRUFloatStyle = 0;
  POINT m_ptMRUFloatPos{-1, -1};
  // The bars of a dock bar in row order, 0 ending each row.
  std::vector<UINT> m_arrBarID;
  // The bar the record is applied to; not stored.
  CControlBar* m_pBar = nullptr;
};

// The largest control id a bar record may carry.
constexpr UINT kMaxControlBarId = 0xFFFF;

class CDockState {
 public:
  // The device rectangle is the virtual screen; the clip rectangle the
  // device rectangle less an icon's width on the right and an icon's and a
  // small caption's height at the bottom.
  CDockState();
  virtual ~CDockState() = default;

  std::vector<CControlBarInfo> m_arrBarInfo;

  // Empties the records.
  void Clear() { m_arrBarInfo.clear(); }
  DWORD GetVersion() const { return version_; }
  void SetVersion(DWORD version) { version_ = version; }
  // The size of the device rectangle.
  SIZE GetScreenSize() const;
  // The size the state was saved on; scaling is on when it differs from
  // the current one.
  void SetScreenSize(SIZE saved);
  SIZE GetSavedScreenSize() const { return saved_; }
  bool IsScaling() const { return scaling_; }
  // Puts another device rectangle in place (a different screen); the clip
  // rectangle follows.
  void SetDeviceRect(const RECT& device);
  const RECT& GetDeviceRect() const { return device_; }
  const RECT& GetClipRect() const { return clip_; }

  // With scaling on: the point scaled by the two screen sizes (rounded),
  // then kept inside the clip rectangle.
  void ScalePoint(POINT& point) const;
  // With scaling on: the rectangle moved so that its top-left corner is
  // that corner scaled, then moved back inside the clip rectangle's left
  // and right, top and bottom edges.
  void ScaleRectPos(RECT& rect) const;

  virtual void Serialize(CArchive& ar);

 private:
  void SerializeRecord(CArchive& ar, CControlBarInfo& info);

  DWORD version_ = 2;
  SIZE saved_{0, 0};
  bool scaling_ = false;
  RECT device_{0, 0, 0, 0};
  RECT clip_{0, 0, 0, 0};
};
