/*
 * Passes the walk on to the graphic's own vector list, or ends it when there is none.
 */
#include "raster/paths/VLVecEnumer.h"

#include "geometry/veclist.h"
#include "graphics/Graphic.h"

VEC* CVLVecEnumer::Next(VEC* previous) {
  if (!m_Graphic || !m_Graphic->Vecs) return nullptr;
  return m_Graphic->Vecs->GetNext(previous);
}
