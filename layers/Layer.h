// A layer of the layout: a named, coloured set of switches with the
// identifier that graphics store to say which layer they are on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "bitmaps/Color6.h"
#include "graphics/groups/Graphics.h"
#include "platform/gdi/GdiTypes.h"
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
class CBinFile;
class CGraphic;
class CLayerList;

class CLayer {
 public:
  static constexpr int kNameSize = 101;
  // The stored layer records of binary layouts: version 5 (and the two
  // older package formats) keeps the colour as a screen colour, versions 6
  // and 7 as the 57-byte colour record.
  static constexpr std::size_t kRecord5Size = 4 + kNameSize + 12;
  static constexpr std::size_t kRecordSize = COLOR6_RECORD_SIZE + kNameSize + 12;
  // The colour swatch the panes draw.
  static constexpr int kSwatchWidth = 15;
  static constexpr int kSwatchHeight = 14;

  // A new layer takes the next identifier of the program-wide counter
  // (from 1). The default layer gets identifier 0 and LF_ACTIVE, the
  // counter still advancing.
  CLayer(const char* name, bool isDefault);
  // Frees the swatch; the program's current layer is forgotten when it is
  // this one.
  virtual ~CLayer();
  CLayer(const CLayer&) = delete;
  CLayer& operator=(const CLayer&) = delete;

  // Getters accept a null layer: no flag, identifier -1, the name "null",
  // not open.
  static bool HasFlag(const CLayer* layer, DWORD bits) {
    return layer && (layer->Flags & bits) != 0;
  }
  static LONG GetId(const CLayer* layer) { return layer ? layer->Id : -1; }
  static const char* GetName(const CLayer* layer) { return layer ? layer->Name : "null"; }
  static bool IsOpen(const CLayer* layer) { return layer && !layer->HasFlag(LF_CLOSED); }
  bool HasFlag(DWORD bits) const { return (Flags & bits) != 0; }
  LONG GetId() const { return Id; }
  const char* GetName() const { return Name; }

  void SetFlag(DWORD bits, bool on);
  // Clears the bits and answers the new flag word.
  DWORD ClearFlag(DWORD bits);
  // Clears the bit when it is set, else sets it.
  void ToggleFlag(DWORD bit);
  bool IsVisible() const { return HasFlag(LF_VIEW); }
  bool IsEditable() const { return HasFlag(LF_EDIT); }
  // The layer's rows in the layers pane: shown (open) or folded (closed).
  void Open() { SetFlag(LF_CLOSED, false); }
  void Close() { SetFlag(LF_CLOSED, true); }

  // At most 100 characters; null empties the name.
  void SetName(const char* name);
  // Exact comparison.
  bool IsNamed(const char* name) const;
  // Moves the identifier by delta: makes it unique, or moves merged
  // layers past the identifiers of the layout they join.
  void AddToId(LONG delta) { Id += delta; }
  // The layers of neon data, which never become the current layer.
  bool IsNeonDataLayer() const;

  void GetColor(CColor6& out) const { out = Color; }
  // Sets the colour; the swatch is made again on its next use.
  void SetColor(const CColor6& color);
  // The 15 x 14 bitmap filled with the layer colour, made on first use and
  // owned by the layer.
  HBITMAP GetSwatchBitmap();
  // The picture of a switch of the layers pane for the flag's state (see
  // layers/LayerBitmaps.h): the eye of LF_VIEW (with highlighted, its
  // highlighted form), LF_EDIT, LF_PRINT, LF_CUT, LF_CLOSED (a layer
  // without graphics shows the empty fold), LF_ACTIVE; LF_COLOR gives the
  // colour swatch. Null for another flag. The bitmaps are not the caller's.
  HBITMAP GetFlagBitmap(DWORD flag, bool highlighted = false);
  // The resource id of that picture; 0 for LF_COLOR and other flags.
  int GetFlagBitmapId(DWORD flag, bool highlighted = false) const;
  // The system colour dialog over the owner, starting from the layer
  // colour, fully open, any colour allowed. On OK the layer takes the
  // chosen colour as RGB and true is answered; on cancel false. Not an
  // undo step.
  bool ChooseColor(HWND owner);

  LONG GetPenStyle() const { return PenStyle; }
  void SetPenStyle(LONG style) { PenStyle = style; }
  // The layers of neon tubes, housings and tube supports, which print with
  // a wide outline ("Globals.WideLineWidth").
  bool IsWideLineLayer() const;

  // The graphics of the current part editor on this layer: counted by
  // identifier, counted by layer object, the n-th from the top of the
  // drawing order (null past the end), and the next one in list order
  // after a graphic (from the start for null).
  int GetGraphicCount() const;
  int CountOwnGraphics() const;
  CGraphic* GetGraphicAt(int n) const;
  // Reorders the editor's graphic list: later in the list is higher.
  void MoveGraphicAfter(CGraphic* graphic, CGraphic* other);
  void MoveGraphicBefore(CGraphic* graphic, CGraphic* other);

  void SetListIndex(LONG index) { ListIndex = index; }
  LONG GetListIndex() const { return ListIndex; }
  void SetMoveMarker(BYTE value) { MoveMarker = value; }

  // The stored records, fields one by one, little-endian: the colour (a
  // screen colour in version 5, the colour record otherwise), the name
  // field whole (101 bytes), then `Id`, `Flags` and `PenStyle`. The
  // writers answer nonzero when a write fell short. The readers check the
  // whole record against what is left of the file first: a record cut
  // short throws CFileFormatError and leaves the layer as it was. A name
  // that fills its field keeps 100 characters. With a list, an identifier
  // that another layer of the list already carries is moved past the
  // list's highest (written to "layers.log"); the readers answer whether
  // that happened.
  int WriteRecord5(CBinFile& file) const;
  bool ReadRecord5(CBinFile& file, const CLayerList* list = nullptr);
  int WriteRecord(CBinFile& file) const;
  bool ReadRecord(CBinFile& file, const CLayerList* list = nullptr);
  // The archive form, by the archive's direction, in the order of the
  // records (the colour as its 57-byte record). A short archive throws
  // CArchiveException, the layer unchanged.
  void Serialize(CArchive& ar);

  // Every layer object alive carries a serial number of its own, never
  // given twice; together with the address it tells whether a layer that
  // was once seen still exists.
  std::uint64_t GetSerial() const { return serial_; }
  static bool IsLive(const CLayer* layer, std::uint64_t serial);
  // The number of layer objects alive.
  // Only the tests call it; defined in tests/support/probes.
  static std::size_t LiveCount();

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

 private:
  void FreeSwatch();
  // After a record was read: an identifier another layer of the list has
  // goes past the list's highest.
  bool MakeIdUnique(const CLayerList* list);

  HBITMAP swatch_ = nullptr;
  std::uint64_t serial_ = 0;
};
