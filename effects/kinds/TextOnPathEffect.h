// The text-on-path effect ("Text on Path", type code 9): the letters follow
// a path of at most 50 vector elements, with a curve compensation that
// starts from the setting "TOPCurveComp" (".5"). Records of version 2 and
// later hold the path; older ones hold 8 bytes in its place, which are
// dropped. A stored element count outside 0 to 50, or one that needs more
// bytes than are left, is refused with CFileFormatError (the path buffer
// holds 50 elements).
//
// Applying lays the letters of a text line, in their straight layout, along
// the path: each letter's middle of advance lands at its distance from the
// text's origin times path length / text width, turned to the path's
// direction there. Each effect owns the working path graphic that Apply
// builds from the stored elements; copies and clones copy the elements
// only, so no two effects ever share it.
#pragma once

#include <memory>

#include "effects/Effect.h"
#include "geometry/vec.h"

class CGraphic;
class VECLIST;

class CTextOnPathEffect : public CEffect {
 public:
  static constexpr int kMaxPathElements = 50;
  // The editor stores no more than this many elements.
  static constexpr int kMaxEditedElements = 49;

  // No path; the curve compensation from the settings store.
  CTextOnPathEffect();
  ~CTextOnPathEffect() override;
  CTextOnPathEffect(const CTextOnPathEffect&) = delete;
  CTextOnPathEffect& operator=(const CTextOnPathEffect&) = delete;

  void Serialize(CArchive& ar) override;
  // The settings, the curve compensation and the elements; the working
  // path graphic stays this effect's own.
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Stores the curve compensation under "TOPCurveComp".
  void SaveDefaults() override;
  // Version (written as 2, and the effect's version becomes 2), options,
  // element count n, n elements of 28 bytes, curve compensation: 11 + 28n
  // bytes.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;
  // Lays the text graphic's letters along the path (see above); flag 0x1
  // recomputes the graphic's bounds and origin at the end. Answers 1 when
  // applied; 0, the graphic untouched, when the effect is off, the graphic
  // is no text, the path has no segment or no length, or the text no width.
  int Apply(CGraphic* graphic, DWORD flags) override;

  // A path of exactly a start and one arc: no curve compensation.
  bool IsSingleArc() const;
  // Replaces the path by the list's elements (at most 49 taken).
  void SetPathFrom(VECLIST& list);
  // The path graphic the last Apply built; null before the first.
  CGraphic* GetPathGraphic() const { return pathGraphic_.get(); }

  float CurveComp = 0.5f;
  VEC Path[kMaxPathElements];
  LONG PathCount = 0;
  float Work = 0;  // working value, copied, never stored

 private:
  // A fresh path graphic from the elements, in the text's transform.
  void RebuildPathGraphic(const CGraphic& text);

  struct GraphicDeleter {
    void operator()(CGraphic* graphic) const;
  };
  std::unique_ptr<CGraphic, GraphicDeleter> pathGraphic_;
};
