// The text-on-path effect ("Text on Path", type code 9): the letters follow
// a path of at most 50 vector elements, with a curve compensation that
// starts from the setting "TOPCurveComp" (".5"). Records of version 2 and
// later hold the path; older ones hold 8 bytes in its place, which are
// dropped. A stored element count outside 0 to 50, or one that needs more
// bytes than are left, is refused with CFileFormatError (the path buffer
// holds 50 elements).
#pragma once

#include "effects/Effect.h"
#include "geometry/vec.h"

class CTextOnPathEffect : public CEffect {
 public:
  static constexpr int kMaxPathElements = 50;

  // No path; the curve compensation from the settings store.
  CTextOnPathEffect();

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Stores the curve compensation under "TOPCurveComp".
  void SaveDefaults() override;
  // Version (written as 2, and the effect's version becomes 2), options,
  // element count n, n elements of 28 bytes, curve compensation: 11 + 28n
  // bytes.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;

  float CurveComp = 0.5f;
  VEC Path[kMaxPathElements];
  LONG PathCount = 0;
  float Work = 0;  // working value, copied, never stored
};
