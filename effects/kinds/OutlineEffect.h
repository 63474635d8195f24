// The outline effect ("Outline", type code 5): the graphic's vectors are
// replaced by their outline at a distance, optionally with a second outline,
// either combined with the source vectors in the same graphic, or ("Leave
// Original") put into a separate dependant graphic named "Outline Effect"
// while the source keeps its vectors. The distances are kept as lengths and
// as percentages of a reference height, so that the effect follows the size
// of the text it was made for; the operations keep
//   m_nOutline = m_nOrigHeight * m_nOutlinePct / 100 (and the same for the
//   second pair).
//
// File record: version 101, option word, m_nOutline, m_nOutlinePct,
// m_nOrigHeight (floats), m_OutlineFlags (16 bits), and with flag 0x8 the
// second pair (two floats): 17 or 25 bytes. A record whose first byte is not
// 101 is of the older form, which starts with m_nOutline.
#pragma once

#include "bitmaps/Color6.h"
#include "effects/Effect.h"
#include "graphics/base/GraphicProperty.h"

class CGraphic;
struct VEC;

// Bits of m_OutlineFlags.
constexpr WORD OUTLINE_COMBINE = 0x1;         // outline and source in one graphic
constexpr WORD OUTLINE_LEAVE_ORIGINAL = 0x2;  // the outline in a dependant graphic
constexpr WORD OUTLINE_RESTRICT = 0x4;        // without 0x2: applying does nothing
constexpr WORD OUTLINE_HAS_SECOND = 0x8;      // the record holds the second pair

// Picks, among a graphic's dependants, the outline graphic of an earlier
// apply: a graphic without a generated soft shadow.
class CHasNoShadowProp : public CGraphicProperty {
 public:
  bool Test(const CGraphic* graphic) const override;
};

class COutlineEffect : public CEffect {
 public:
  // Made for reading a record: name empty, distances 0, reference height
  // 10 and the flags 0x1 until the record is read.
  struct ForRecord {};

  // Distance 0 at 3 per cent, second distance 0 at 3.5 per cent, height
  // 10, flags 0x0A, black.
  COutlineEffect();
  explicit COutlineEffect(ForRecord);

  bool IsOptionActive() const override;
  void Serialize(CArchive& ar) override;
  bool IsLinkedEffect() const override { return true; }
  void CopyFrom(const CEffect& other) override;
  void ResetCache() override;
  std::unique_ptr<CEffect> Clone() const override;
  // "OutlineOptions" (the flags) and "DefOutlinePct" (the percentage
  // recomputed from the distance).
  void SaveDefaults() override;
  // The flags from "OutlineOptions" (default "0"), with 0x8 added.
  void LoadDefaults() override;
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;
  // Flags: 0x1 final (into the layout; else into the attached tool's
  // preview), 0x4 only the loop of the cached element. The graphic keeps
  // the centre of its rotated bounds. Answers 1.
  int Apply(CGraphic* graphic, DWORD flags) override;

  void SetOutlinePct(float pct);
  void SetOutline2Pct(float pct);
  // Recomputed from the distance and stored: distance / height * 100.
  float GetOutlinePct();
  float GetOutline2Pct();
  bool TestFlag(WORD bits) const { return (m_OutlineFlags & bits) != 0; }
  void SetFlag(WORD bits, bool on);

  // The two halves of Apply: which graphic gets the outline, and the
  // outline of one graphic. `loop` restricts the outline to one loop.
  void ApplyOutline(CGraphic* graphic, DWORD flags, VEC* loop);
  void OutlineEffect(CGraphic* graphic, bool final, VEC* loop);

  // The outline graphic of an earlier final apply in Leave Original mode:
  // the first dependant of the source that CHasNoShadowProp accepts.
  static CGraphic* FindOutlineGraphic(CGraphic* source);
  // After the source's vectors changed: the outline graphic of the
  // source's Leave Original outline, while it is still the source's
  // dependant (`PF5_DYNOUTLINE_DEP`), is made again from the new vectors.
  static void FollowSource(CGraphic* source);

  float m_nOutline = 0;
  float m_nOutlinePct = 3.0f;
  float m_nOutline2 = 0;
  float m_nOutline2Pct = 3.5f;
  float m_nOrigHeight = 10.0f;
  WORD m_OutlineFlags = 0x0A;
  CColor6 OutlineColor;
  // What the user last picked with the tool; references, not owned.
  CGraphic* CacheGraphic = nullptr;
  VEC* CacheElement = nullptr;
  // The preview graphic of the attached tool (not owned); null when no tool
  // shows this effect.
  CGraphic* PreviewGraphic = nullptr;
};
