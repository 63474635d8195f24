// The warp effect ("Warp", type code 1): the graphic is mapped into a shape
// of four Bezier edges. The shape is a 200-byte record: four edges of 36
// bytes (a word and the start, two control points and the end), the
// rectangle the shape was made for and a 40-byte name. The default shape
// runs round the unit square with straight edges whose control points lie
// 0.4 of the edge's length from either end.
#pragma once

#include "effects/Effect.h"
#include "geometry/curves/bez.h"

struct WARPSHAPE {
  BEZ Edges[4];
  FRECT Rect;
  char Name[40] = {};

  // The default shape described above.
  static WARPSHAPE Default();
};

class CWarpEffect : public CEffect {
 public:
  // A warp with a copy of the shape, or with the default shape for null.
  explicit CWarpEffect(const WARPSHAPE* shape = nullptr);

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // Version, options, the four edges, the rectangle (left, top, right,
  // bottom) and the name: 203 bytes. Only a failed write of the shape
  // makes Write answer 0.
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;

  // Working fields of the apply: never stored, copied with the effect.
  DWORD WorkMode = 0;
  DWORD WorkWords[2] = {0, 0};
  DWORD WorkValues[5] = {0, 0, 0, 0, 0};  // the step count among them
  WARPSHAPE Shape;
};
