#include "effects/DynEffectSettings.h"

#include "platform/gdi/GdiTypes.h"
#include "services/settings/GlobalSettings.h"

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
  // Made once: every new blend record takes a copy, and naming the two
  // colours is the costly part of making one.
  static const DynEffectSettings initial = [] {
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
  s.Color.InitFromCOLORREF(RGB(255, 255, 255));
  s.ShadowColor.InitFromCOLORREF(RGB(0, 0, 0));
  return s;
  }();
  return initial;
}

DynEffectSettings InitialDynOutlineSettings() {
  // The user's last corner choice ("DynOLFlagDefaults"); the on and
  // combined bits are not taken over.
  DynEffectSettings s;
  s.Options = static_cast<DWORD>(Globals.DynOLFlagDefaults) & 0xA;
  return s;
}

DynEffectSettings InitialDynShadowSettings() {
  DynEffectSettings s;
  return s;
}

DynEffectSettings InitialDynContourSettings() { return DynEffectSettings(); }
