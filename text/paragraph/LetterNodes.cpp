/*
 * Makes a letter's two node arrays on demand and drops them together; until one is asked for, its
 * pointer stays null.
 */
#include "text/paragraph/LetterNodes.h"

#include "graphics/devicedata/NodeArray.h"

CLetterNodes::CLetterNodes() = default;
// Defaulted here, where CNodeArray is a complete type, which unique_ptr needs to delete its array.
CLetterNodes::~CLetterNodes() = default;
// A defaulted copy constructor would be deleted, because unique_ptr cannot be copied; leaving the
// argument unread keeps letters copyable.
CLetterNodes::CLetterNodes(const CLetterNodes&) {}
CLetterNodes::CLetterNodes(CLetterNodes&&) noexcept = default;
CLetterNodes& CLetterNodes::operator=(CLetterNodes&&) noexcept = default;

CNodeArray& CLetterNodes::Placed() {
  if (!placed) placed = std::make_unique<CNodeArray>();
  return *placed;
}

CNodeArray& CLetterNodes::Design() {
  if (!design) design = std::make_unique<CNodeArray>();
  return *design;
}

void CLetterNodes::Free() {
  placed.reset();
  design.reset();
}
