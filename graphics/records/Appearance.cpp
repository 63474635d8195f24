#include "graphics/records/Appearance.h"

#include "bitmaps/blends/Blender.h"

void InitAppearance(APPEARANCE& a) {
  for (int i = 0; i < 3; ++i) {
    a.Strokes[i].Init();
    a.Colors[i].Clear();
    if (a.Blenders[i]) a.Blenders[i]->Init(nullptr, 0, 0, nullptr);
  }
}

CBlender& AppearanceBlender(APPEARANCE& a, int slot) {
  if (!a.Blenders[slot]) a.Blenders[slot] = new CBlender;
  return *a.Blenders[slot];
}

bool CopyAppearanceIfSet(APPEARANCE& target, const APPEARANCE& source) {
  bool copied = true;
  for (int i = 0; i < 3; ++i) {
    CopyStrokeIfSet(target.Strokes[i], source.Strokes[i]);
    if (source.Colors[i].IsSet()) target.Colors[i] = source.Colors[i];
    if (!source.Blenders[i]) {
      // An empty record is kept as none.
      delete target.Blenders[i];
      target.Blenders[i] = nullptr;
      continue;
    }
    if (target.Blenders[i]) {
      if (!target.Blenders[i]->CopyFrom(*source.Blenders[i])) copied = false;
    } else {
      target.Blenders[i] = new CBlender(*source.Blenders[i]);
      if (target.Blenders[i]->CopyFailed) copied = false;
    }
  }
  return copied;
}

void FreeAppearance(APPEARANCE& a) {
  for (CBlender*& blender : a.Blenders) {
    delete blender;
    blender = nullptr;
  }
}
