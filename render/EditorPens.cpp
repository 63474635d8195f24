/*
 * Makes GDI pens and keeps the handles, which callers share. XOR and colour pens are made at the
 * first request and then reused, while the wide pens are replaced as one set.
 */
#include "render/EditorPens.h"

#include "platform/gdi/GdiObjects.h"

namespace {

// A COLORREF is 0x00BBGGRR, so blue fills the high colour byte.
constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kBlue = 0x00FF0000;
constexpr COLORREF kRed = 0x000000FF;
constexpr COLORREF kDarkRed = 0x000000DC;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kGrey = 0x00808080;

}  // namespace

CEditorPens& CEditorPens::Global() {
  // Never destroyed: the pens live until the process ends, after the GDI
  // object registry that a destructor would call.
  static CEditorPens* pens = new CEditorPens;
  return *pens;
}

HPEN CEditorPens::GetXorPen(int which) {
  // An index outside 0 to 4 gives the black pen, keeping the array accesses in range.
  if (which < 0 || which >= kXorPenCount) which = kXorPenBlack;
  if (!xor_[which]) {
    static constexpr COLORREF colours[kXorPenCount] = {kBlack, kBlue, kRed, kRed, kGrey};
    const bool dotted = which == kXorPenRedDotted || which == kXorPenGreyDotted;
    // GDI dots a PS_DOT pen only at width 1, so dotted pens ignore the outline width.
    xor_[which] = CreatePen(dotted ? PS_DOT : PS_SOLID, dotted ? 1 : outlineWidth_, colours[which]);
  }
  return xor_[which];
}

void CEditorPens::DeleteWidePens() {
  for (HPEN& pen : wide_) {
    if (pen) DeleteObject(pen);
    pen = nullptr;
  }
}

void CEditorPens::CreateWidePens(int width) {
  // Wide pen handles fetched earlier become invalid here, even when the width is unchanged.
  DeleteWidePens();
  wideWidth_ = width;
  if (width == 0) return;
  static constexpr COLORREF colours[kWidePenCount] = {kRed,   kBlue,  kRed,   kDarkRed, kWhite,
                                                      kBlack, kBlack, kBlack, kBlack};
  for (int i = 0; i < kWidePenCount; ++i) wide_[i] = CreatePen(PS_SOLID, width, colours[i]);
}

HPEN CEditorPens::GetColorPen(COLORREF colour) {
  auto it = byColour_.find(colour);
  if (it != byColour_.end()) return it->second;
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  byColour_.emplace(colour, pen);
  return pen;
}
