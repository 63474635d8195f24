/*
 * Manages a layer's flags, name, colour and pane pictures, and its entry in a program-wide
 * register of living layers. The constructor enters the address with a fresh serial number and the
 * destructor takes it out, so IsLive can judge a pointer without following it. The swatch is
 * cached: SetColor, which ChooseColor also goes through, drops it, and GetSwatchBitmap makes the
 * next one.
 */
#include "layers/Layer.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "layers/LayerBitmaps.h"
#include "layers/LayerInternals.h"
#include "layers/LayerList.h"
#include "platform/dialogs/ColorDialog.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiObjects.h"

namespace {

// The program-wide identifier counter; never reset.
LONG g_nextLayerId = 1;

// The serial number the next layer takes.
std::uint64_t g_nextSerial = 1;

}  // namespace

std::unordered_map<const CLayer*, std::uint64_t>& layer_internals::LiveLayers() {
  static auto* live = new std::unordered_map<const CLayer*, std::uint64_t>;  // outlives statics
  return *live;
}

CLayer::CLayer(const char* name, bool isDefault) {
  Color.InitFromCOLORREF(0);
  SetName(name);
  const LONG id = g_nextLayerId++;
  Id = isDefault ? 0 : id;
  if (isDefault) Flags |= LF_ACTIVE;
  serial_ = g_nextSerial++;
  layer_internals::LiveLayers()[this] = serial_;
}

CLayer::~CLayer() {
  FreeSwatch();
  ForgetCurrentLayer(this);
  layer_internals::LiveLayers().erase(this);
}

bool CLayer::IsLive(const CLayer* layer, std::uint64_t serial) {
  if (!layer) return false;
  const auto it = layer_internals::LiveLayers().find(layer);
  // The address alone would not do, as a new layer may be allocated where a deleted one lay. If
  // serial 5 was seen at an address that now holds serial 9, the answer is false.
  return it != layer_internals::LiveLayers().end() && it->second == serial;
}

void CLayer::SetFlag(DWORD bits, bool on) {
  if (on)
    Flags |= bits;
  else
    Flags &= ~bits;
}

DWORD CLayer::ClearFlag(DWORD bits) {
  Flags &= ~bits;
  return Flags;
}

// With several bits given, one set bit is enough for HasFlag, so all of them are cleared.
void CLayer::ToggleFlag(DWORD bit) { SetFlag(bit, !HasFlag(bit)); }

void CLayer::SetName(const char* name) {
  // The whole field is zeroed because the records store all 101 bytes; copying at most 100 then
  // leaves the closing zero in place.
  std::memset(Name, 0, sizeof Name);
  if (name) std::strncpy(Name, name, kNameSize - 1);
}

bool CLayer::IsNamed(const char* name) const { return name && std::strcmp(Name, name) == 0; }

bool CLayer::IsNeonDataLayer() const {
  static const char* const kNames[] = {"Neon Tubes",         "LED",
                                       "Blackouts",          "Housing Holes",
                                       "Tube Support Holes", "Tube Support Hole - Tiny Lines"};
  for (const char* name : kNames)
    if (IsNamed(name)) return true;
  return false;
}

bool CLayer::IsWideLineLayer() const {
  static const char* const kNames[] = {"Neon Tubes", "Housings", "Housing Holes",
                                       "Tube Support Holes", "Tube Supports"};
  for (const char* name : kNames)
    if (IsNamed(name)) return true;
  return false;
}

void CLayer::SetColor(const CColor6& color) {
  Color = color;
  FreeSwatch();
}

// A handle that GetSwatchBitmap gave out earlier is dead after this. The member is nulled so that
// the same bitmap is not deleted twice.
void CLayer::FreeSwatch() {
  if (swatch_) DeleteObject(swatch_);
  swatch_ = nullptr;
}

HBITMAP CLayer::GetSwatchBitmap() {
  if (swatch_) return swatch_;
  // 32-bit pixels, bytes blue, green, red and a zero fourth byte.
  const COLORREF rgb = Color.ToCOLORREF() & 0x00FFFFFF;
  // COLORREF keeps red in the low byte, the pixel in the third, so red and blue change places:
  // RGB(255, 128, 0) is 0x0080FF and becomes 0xFF8000.
  const DWORD pixel = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
  std::vector<DWORD> bits(static_cast<std::size_t>(kSwatchWidth) * kSwatchHeight, pixel);
  swatch_ = CreateBitmap(kSwatchWidth, kSwatchHeight, 1, 32, bits.data());
  return swatch_;
}

int CLayer::GetFlagBitmapId(DWORD flag, bool highlighted) const {
  const bool set = HasFlag(flag);
  switch (flag) {
    case LF_VIEW:
      if (highlighted) return set ? 31113 : 31114;
      return set ? 169 : 164;
    case LF_EDIT:
      return set ? 31019 : 172;
    case LF_PRINT:
      return set ? 168 : 165;
    case LF_CUT:
      return set ? 167 : 170;
    case LF_CLOSED:
      if (set) return 31020;
      // Graphics are counted for an open layer only; a closed one shows its arrow even when it is
      // empty.
      return CountOwnGraphics() == 0 ? 31091 : 31018;
    case LF_ACTIVE:
      return set ? 31021 : 177;
    default:
      return 0;
  }
}

HBITMAP CLayer::GetFlagBitmap(DWORD flag, bool highlighted) {
  if (flag == LF_COLOR) return GetSwatchBitmap();
  const int id = GetFlagBitmapId(flag, highlighted);
  return id ? GetLayerBitmap(id) : nullptr;
}

bool CLayer::ChooseColor(HWND owner) {
  // Static, so custom colours mixed in the dialog are there again on later calls, whichever layer
  // asks.
  static COLORREF customColors[16] = {};
  CHOOSECOLOR request;
  request.hwndOwner = owner;
  request.rgbResult = Color.ToCOLORREF() & 0x00FFFFFF;
  request.lpCustColors = customColors;
  request.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;
  if (!::ChooseColor(&request)) return false;
  CColor6 chosen;
  chosen.InitFromCOLORREF(request.rgbResult);
  SetColor(chosen);
  return true;
}
