// The shadow effect ("Shadow", type code 6): a block shadow made of the
// graphic outlined by the outline amount, united with a copy of the graphic
// moved by the shift (or, with option bit 0x1 clear, the moved copy with
// the outlined face cut out). While its distorter edits it the shadow is
// built into the distorter's result graphic, which the distortion tool
// shows; an effect that no distorter edits (a graphic regenerated later, a
// layout read back) builds it into the graphic itself from its settings.
//
// The layout-file record has no version byte and no option word: outline
// amount, outline percentage, reference size (floats) and the 16-bit
// shadow options, 14 bytes. The shift is not stored, so a record read back
// has the shift (0, 0).
#pragma once

#include "effects/Effect.h"

struct VEC;
class VECLIST;

// Shadow option bit: the shadow includes the outlined face.
constexpr WORD SHADOW_INCLUDE_FACE = 0x1;

class CShadowEffect : public CEffect {
 public:
  CShadowEffect();

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CEffect& other) override;
  std::unique_ptr<CEffect> Clone() const override;
  // The percentage from the amount, then "ShadowOptions" and
  // "DefShadowPct" written to the settings.
  void SaveDefaults() override;
  // The options from "ShadowOptions" (default 0).
  void LoadDefaults() override;
  int Read(CBinFile& in) override;
  int Write(CBinFile& out) override;
  // Keeps the graphic's centre; builds the shadow (unless flag 0x1 while
  // a distorter edits the effect: the commit keeps what the preview
  // showed) and saves the defaults. Answers 1.
  int Apply(CGraphic* graphic, DWORD flags) override;

  // The amount and the percentage kept consistent through the reference
  // size: amount = size x percentage / 100.
  void SetPercent(float percent);
  void SetAmount(float amount);

  // The shadow of the editing distorter's preview into its result graphic,
  // which the distortion tool then shows.
  void BuildInto(CEffectEditor& editor, CGraphic& graphic);

  float Amount = 0;
  float Percent = 0;
  FPOINT Shift;
  float RefSize = 10.0f;
  WORD ShadowOptions = SHADOW_INCLUDE_FACE;
  CGraphic* LoopGraphic = nullptr;  // not owned
  VEC* LoopElement = nullptr;       // nothing sets it
};

// The shadow of the vectors: a new list (the caller owns it) with the
// vectors outlined by the distance (as they are for 0), their loops
// reversed unless the face is included, and a copy moved by the shift,
// welded together.
VECLIST* BuildShadowVectors(VECLIST& source, double distance, const FPOINT& shift,
                            bool includeFace);
