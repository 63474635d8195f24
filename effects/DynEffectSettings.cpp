#include "effects/DynEffectSettings.h"

namespace {

int Threshold(DWORD options, DWORD sharpBit, DWORD roundBit) {
  if (options & sharpBit) return 30;
  if (options & roundBit) return 150;
  return -1;
}

}  // namespace

int DynOutlineCornerThreshold(const DynEffectSettings& s) { return Threshold(s.Options, 0x2, 0x8); }
int DynContourCornerThreshold(const DynEffectSettings& s) {
  return Threshold(s.Options, 0x10, 0x20);
}
int DynShadowCornerThreshold(const DynEffectSettings& s) { return Threshold(s.Options, 0x4, 0x8); }

DynEffectSettings InitialBevelSettings() {
  DynEffectSettings s;
  s.Width = 0.01f;
  s.Shift = 0.02f;
  s.Number = 1;
  const float values[6] = {0.06f, 0.75f, 0.8f, 0.8f, 1.0f, 1.0f};
  for (int i = 0; i < 6; ++i) s.Values[i] = values[i];
  return s;
}

DynEffectSettings InitialDynOutlineSettings() { return DynEffectSettings(); }

DynEffectSettings InitialDynShadowSettings() {
  DynEffectSettings s;
  s.Offset = FPOINT(0.04f, -0.07f);
  return s;
}

DynEffectSettings InitialDynContourSettings() { return DynEffectSettings(); }
