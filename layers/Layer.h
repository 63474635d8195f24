// A layer of the layout: a named, coloured set of switches with the
// identifier that graphics store to say which layer they are on.
#pragma once

#include "bitmaps/Color6.h"
#include "graphics/Graphics.h"
#include "platform/windows/WinTypes.h"

// Layer flags.
constexpr DWORD LF_EDIT = 0x1;
constexpr DWORD LF_VIEW = 0x2;
constexpr DWORD LF_PRINT = 0x4;
constexpr DWORD LF_CUT = 0x8;
constexpr DWORD LF_CLOSED = 0x10;
constexpr DWORD LF_ACTIVE = 0x20;
constexpr DWORD LF_EXPORT = 0x40;
constexpr DWORD LF_COLOR = 0x80;
constexpr DWORD LF_ALWAYSONTOP = 0x100;
constexpr DWORD LF_CANBEACTIVE = 0x200;

// The flags of a new layer: everything but LF_ACTIVE and LF_ALWAYSONTOP.
constexpr DWORD LF_NEW_LAYER = 0x2DF;

class CArchive;

class CLayer {
 public:
  static constexpr int kNameSize = 101;

  // A new layer takes the next identifier of the program-wide counter
  // (from 1). The default layer gets identifier 0 and LF_ACTIVE, the
  // counter still advancing.
  CLayer(const char* name, bool isDefault);
  virtual ~CLayer() = default;
  CLayer(const CLayer&) = delete;
  CLayer& operator=(const CLayer&) = delete;

  // Getters accept a null layer: no flag, identifier -1, the name "null".
  static bool HasFlag(const CLayer* layer, DWORD bits) {
    return layer && (layer->Flags & bits) != 0;
  }
  static LONG GetId(const CLayer* layer) { return layer ? layer->Id : -1; }
  static const char* GetName(const CLayer* layer) { return layer ? layer->Name : "null"; }
  bool HasFlag(DWORD bits) const { return (Flags & bits) != 0; }
  LONG GetId() const { return Id; }
  const char* GetName() const { return Name; }

  void SetFlag(DWORD bits, bool on);
  // At most 100 characters; null empties the name.
  void SetName(const char* name);
  // Exact comparison.
  bool IsNamed(const char* name) const;
  void AddToId(LONG delta) { Id += delta; }
  // The layers of neon data, which never become the current layer.
  bool IsNeonDataLayer() const;
  bool IsVisible() const { return HasFlag(LF_VIEW); }
  bool IsEditable() const { return HasFlag(LF_EDIT); }
  // The archive form, by the archive's direction: the colour (57 bytes),
  // the name (101 bytes), then `Id`, `Flags` and `PenStyle` (32 bits
  // each). A short archive throws CArchiveException, the layer unchanged.
  void Serialize(CArchive& ar);

  CColor6 Color;
  char Name[kNameSize] = {};
  LONG Id = 0;
  DWORD Flags = LF_NEW_LAYER;
  LONG PenStyle = 0;
  LONG ListIndex = -1;
  BYTE MoveMarker = 0;
  // The graphics of the layer that the paint under way draws, in order;
  // screen drawing empties and fills it.
  CGraphics DrawList;
};
