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
