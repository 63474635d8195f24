// The sphere effect ("Sphere", type code 3): the graphic bulges round the
// anchor by the amount (0 does nothing), shaped by a second factor. The
// stored forms keep the anchor, the amount and the factor; the further
// point is working data, copied with the effect but never stored.
#pragma once

#include "effects/Effect.h"

class CSphereEffect : public CEffect {
 public:
  // A new effect list's sphere is (0, 0), 0 and 3.0.
  CSphereEffect(float x, float y, float amount, float factor);

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Version, options, anchor (x, y), amount and factor: 19 bytes.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;

  FPOINT Point;
  float Amount = 0;
  float Factor = 0;
};
