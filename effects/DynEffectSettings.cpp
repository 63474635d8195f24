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
  s.ShadowOn = 1;
  s.Feather = 0.06f;
  s.SpareFraction = 0.75f;
  s.HighlightOpacity = 0.8f;
  s.ShadowOpacity = 0.8f;
  s.ScaleRatio = 1;
  s.HighlightScaleRatio = 1;
  return s;
}

DynEffectSettings InitialDynOutlineSettings() { return DynEffectSettings(); }

DynEffectSettings InitialDynShadowSettings() {
  DynEffectSettings s;
  return s;
}

DynEffectSettings InitialDynContourSettings() { return DynEffectSettings(); }
