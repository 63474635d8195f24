// The node arrays a paragraph letter is drawn from on its own: its outline
// placed on the layout, and the same outline flattened in design units, kept
// so that the next placing needs no new flattening. Both are made when first
// asked for. A copy of a letter starts with empty arrays of its own: the
// arrays are caches of the letter that owns them and are never shared.
#pragma once

#include <memory>

class CNodeArray;

class CLetterNodes {
 public:
  CLetterNodes();
  ~CLetterNodes();
  CLetterNodes(const CLetterNodes&);
  CLetterNodes(CLetterNodes&&) noexcept;
  CLetterNodes& operator=(CLetterNodes&&) noexcept;

  // The arrays, made empty on first use.
  CNodeArray& Placed();
  CNodeArray& Design();
  // The placed array when there is one, else null.
  const CNodeArray* FindPlaced() const { return placed.get(); }
  // Drops both arrays (the outline they came from changed).
  void Free();

 private:
  std::unique_ptr<CNodeArray> placed;
  std::unique_ptr<CNodeArray> design;
};
