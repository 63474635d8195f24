#include "graphics/records/DesignStyle.h"

#include <cstring>

#include "core/files/BinFile.h"
#include "graphics/records/FixedText.h"

CDesignStyle::CDesignStyle(const char* styleName, bool empty)
    : Mask(empty ? 0 : DESIGN_STYLE_ALL),
      TextHeight(0),
      HSlant(0),
      VSlant(0),
      XScale(0),
      Rotation(0),
      Spacing(0),
      WordSpacing(0),
      LineSpacing(0),
      Alignment(0) {
  std::memset(Name, 0, sizeof Name);
  std::memset(Font, 0, sizeof Font);
  SetName(styleName);
}

void CDesignStyle::SetName(const char* text) { CopyStr50(Name, text); }

bool CDesignStyle::WriteLayoutRecord(CBinFile& file) const {
  bool ok = file.WriteU32(Mask);
  ok &= file.WriteTextField(Name, sizeof Name, sizeof Name);
  ok &= file.WriteTextField(Font, sizeof Font, sizeof Font);
  for (float v : {TextHeight, HSlant, VSlant, XScale, Rotation, Spacing, WordSpacing, LineSpacing})
    ok &= file.WriteF32(v);
  ok &= file.WriteU16(Alignment);
  ok &= file.WriteU32(0);
  ok &= StrokeColor.WriteFile(file);
  ok &= FillColor.WriteFile(file);
  return ok;
}

void CDesignStyle::ReadLayoutRecord(CBinFile& file) {
  Mask = file.ReadU32();
  file.ReadTextField(Name, sizeof Name);
  file.ReadTextField(Font, sizeof Font);
  for (float* v :
       {&TextHeight, &HSlant, &VSlant, &XScale, &Rotation, &Spacing, &WordSpacing, &LineSpacing})
    *v = file.ReadF32();
  Alignment = file.ReadU16();
  file.ReadU32();
  StrokeColor.ReadFile(file);
  FillColor.ReadFile(file);
}
