// Aligning a part's text on its left or right edge.
#include "graphics/Graphic.h"
#include "text/ParaText.h"

namespace {

constexpr DWORD kParaTextJustifyBits = 0x3000000;

}  // namespace

void CGraphic::AlignTextLeft(bool flag) {
  SetAlign(0, flag, true);
  if (ParaText) ParaText->Flags &= ~kParaTextJustifyBits;
}

void CGraphic::AlignTextRight(bool flag) {
  SetAlign(2, flag, true);
  if (ParaText) ParaText->Flags &= ~kParaTextJustifyBits;
}
