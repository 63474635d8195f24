// C3DPropBar, the 3D object tool's bar (33080).
#pragma once

#include "ui/propbars/view3d/3DEffectPropBar.h"

class C3DPropBar : public C3DEffectPropBar {
 public:
  C3DPropBar() : C3DEffectPropBar(Effect3DKind::Object) {}
};
