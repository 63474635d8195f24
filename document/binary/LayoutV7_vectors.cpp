/*
 * Fills a graphic's vector list from the open layout file, creating the list first if the graphic
 * has none.
 */
#include "document/dbfile.h"
#include "document/binary/LayoutV7.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "text/TextEngine.h"

LONG ReadGraphicVectorsV7(CGraphic& graphic, DBFILE& file, LONG count) {
  if (!graphic.Vecs) graphic.Vecs = new VECLIST("VEC");
  // A negative count reads nothing, just as 0 does.
  const LONG read = count > 0 ? graphic.Vecs->ReadVecs(file.GetOpenFile(), count) : 0;
  if ((graphic.Type & EO_TEXTLINE) || graphic.IsParaText(0))
    CTextEngine::Instance().RebuildLetterPositions(&graphic);
  return read;
}
