/*
 * Walks the letter vectors of a graphic's paragraph text by index, straight over their own
 * storage, so LetterVectors must not grow or be rebuilt during a walk. Without letter vectors the
 * count stays 0 and Next returns null at once.
 */
#include "raster/paths/PTVecEnumer.h"

#include "graphics/Graphic.h"
#include "text/ParaText.h"

CPTVecEnumer::CPTVecEnumer(CGraphic* graphic) : CVecEnumer(graphic) {
  if (graphic && graphic->ParaText && !graphic->ParaText->LetterVectors.empty()) {
    m_First = graphic->ParaText->LetterVectors.data();
    m_Count = static_cast<int>(graphic->ParaText->LetterVectors.size());
  }
}

VEC* CPTVecEnumer::Next(VEC*) {
  if (m_Index >= m_Count) return nullptr;
  return &m_First[m_Index++];
}

bool HasParaTextLetterVectors(const CGraphic* graphic) {
  return graphic && graphic->ParaText && !graphic->ParaText->LetterVectors.empty();
}
