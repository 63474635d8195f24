// A paragraph text taken off the circle it is mapped onto.
#include "graphics/Graphic.h"
#include "text/ParaText.h"

void CParaText::UnmapFromCircle(CGraphic& graphic) {
  TextMapID = LINKID();
  graphic.Update(0, 0);
  if (GetParaTextHooks().Layout) GetParaTextHooks().Layout(graphic);
  graphic.FlagRegen(0, 0, 0, 0);
}
