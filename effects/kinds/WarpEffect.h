// The warp effect ("Warp", type code 1): the graphic is mapped into a shape
// of four Bezier edges. The shape is a 200-byte record: four edges of 36
// bytes (a word and the start, two control points and the end), the
// rectangle the shape was made for and a 40-byte name. The default shape
// runs round the unit square with straight edges whose control points lie
// 0.4 of the edge's length from either end.
#pragma once

#include "effects/Effect.h"
#include "geometry/curves/bez.h"

class VECLIST;

struct WARPSHAPE {
  BEZ Edges[4];
  FRECT Rect;
  char Name[40] = {};

  // The default shape described above.
  static WARPSHAPE Default();
};

// The normalised shape coordinates in layout units and back: x runs over
// the reference width W, y over the reference top T, (x W, y T). ToNormal
// divides by them; callers check WarpCanMap first.
FPOINT WarpToReal(const FRECT& ref, const FPOINT& p);
FPOINT WarpToNormal(const FRECT& ref, const FPOINT& p);
// Whether a graphic of these reference bounds can be warped: its width and
// its top must not be 0.
bool WarpCanMap(const FRECT& ref);

// Maps every point of the list (end points and both Bezier control points)
// into the shape: first vertically between the top and bottom edges, then
// horizontally between the right and left edges, each edge flattened into
// 32 chords whose ends are stretched 100000 units outwards. A point whose
// line meets one of a pass's curves nowhere keeps that coordinate. Answers
// false, with the list untouched, when WarpCanMap fails.
bool WarpVectors(VECLIST& vecs, const WARPSHAPE& shape, const FRECT& ref);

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
  // Flag 0x1 cuts lines into pieces and turns arcs into Beziers (a commit),
  // else only arcs and lines become Beziers; the vector bounds become the
  // reference bounds and the vectors are mapped into the shape. Flag 0x20
  // leaves the bounds and the regeneration to the caller. A graphic whose
  // reference width or top is 0 is left as it is (traced) and answers 0.
  int Apply(CGraphic* graphic, DWORD flags) override;

  // Working fields of the apply: never stored, copied with the effect.
  DWORD WorkMode = 0;
  DWORD WorkWords[2] = {0, 0};
  // The curve point count of the last apply, then the four edge flags (in
  // lines-only mode an edge is straightened only while its flag is 0).
  DWORD WorkValues[5] = {0, 0, 0, 0, 0};
  DWORD& EdgeFlag(int edge) { return WorkValues[1 + edge]; }
  WARPSHAPE Shape;
};
