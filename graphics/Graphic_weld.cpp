// Welding a graphic's own vectors.
#include "services/settings/GlobalSettings.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "text/ParaText.h"

int CGraphic::WeldOwnVectors(DWORD flags, VECLIST* setAside) {
  if (!Vecs) return 0;
  return Vecs->WeldVectors(flags, setAside, 0, TRUE);
}

int CGraphic::Weld(DWORD option, bool update) {
  const int result = Vecs ? Vecs->WeldVectors(option, nullptr, 0, FALSE) : 0;
  FlagRegen(0, 0, 0, 0);
  if (update) Update(0, 0);
  return result;
}

CGraphic* CGraphic::RemoveParaText(DWORD typeBits) {
  Type &= ~(typeBits | EO_TEXTLINE);
  Flags5 &= ~PF5_PARATEXT;
  // A view borrows its paragraph text: only the owner deletes it.
  if (!IsView()) delete ParaText;
  ParaText = nullptr;
  return this;
}

void CGraphic::ClearGeneratedVectors() {
  // The device path, kept, is that of the nodes emptied here.
  SettleHitTestPath();
  if (CGenNodeList* generated = PLNodes.Made()) generated->RemoveAll();
}
