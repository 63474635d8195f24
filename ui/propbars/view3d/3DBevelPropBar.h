// C3DBevelPropBar, the 3D bevel tool's bar (33074).
#pragma once

#include "ui/propbars/view3d/3DEffectPropBar.h"

class C3DBevelPropBar : public C3DEffectPropBar {
 public:
  C3DBevelPropBar() : C3DEffectPropBar(Effect3DKind::Bevel) {}
};
