// The arc text effect ("Arc", type code 8). Bending text onto an arc is
// done by the arc line operator, so applying this effect changes nothing;
// the record keeps its two settings and its arc so that files holding them
// load and save unchanged. The file record holds the two settings only.
#pragma once

#include "effects/Effect.h"
#include "geometry/curves/arc.h"

class CArcTextEffect : public CEffect {
 public:
  CArcTextEffect();

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Version, options, first setting (float), second setting (32 bits):
  // 11 bytes.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;
  // Applied to a graphic, the effect leaves its vectors as they are (the
  // arc line operator has already placed the letters on the arc) and
  // answers 0: nothing was applied.
  int Apply(CGraphic* graphic, DWORD flags) override;

  float Setting1 = 1.0f;
  LONG Setting2 = 1;
  ARC Arc;
};
