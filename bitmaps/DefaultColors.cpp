/*
 * Holds the two default colours in function-local statics and moves them to and from the colour
 * file. The statics stay in the model they were set or loaded with; only the copies handed out by
 * the getters are converted, so a changed setting acts on the next copy. Loading and saving share
 * one order: fill first, stroke second.
 */
#include "bitmaps/DefaultColors.h"

#include "bitmaps/DefaultColorModel.h"
#include "core/files/DataFiles.h"
#include "core/files/PathHelpers.h"

namespace {

constexpr const char* kColorFile = "DEFCLR.DAT";

CColor6 BlackRGB() { return CColor6(nullptr, nullptr, 0x000000); }

void ConvertByDefaultModel(CColor6& color) {
  // These cases number the setting's choices and are not CM_ codes: 1 is Process here, while
  // CM_RGB is 1.
  switch (DefaultColorModel()) {
    case 0:
      color.ConvertToRGB();
      break;
    case 1:
      color.ConvertToProcess();
      break;
    case 2:
      color.ConvertToSpot();
      break;
    case 3:
      color.ConvertToRGB();
      color.SetHSVFromCOLORREF(color.ToCOLORREF());
      break;
    default:
      break;
  }
}

}  // namespace

CColor6& DefaultFillColor() {
  // Built at the first call, so it is ready whenever it is first asked for.
  static CColor6 color = BlackRGB();
  return color;
}

CColor6& DefaultStrokeColor() {
  static CColor6 color = BlackRGB();
  return color;
}

void GetDefaultFillColor(CColor6& out) {
  out = DefaultFillColor();
  ConvertByDefaultModel(out);
}

void GetDefaultStrokeColor(CColor6& out) {
  out = DefaultStrokeColor();
  ConvertByDefaultModel(out);
}

void SetDefaultFillColor(const CColor6& color) {
  if (color.IsSet()) DefaultFillColor() = color;
}

void SetDefaultStrokeColor(const CColor6& color) {
  if (color.IsSet()) DefaultStrokeColor() = color;
}

bool LoadDefaultColors() {
  CColorArray colors(NativePath(GetDataFilePath(kColorFile)).c_str());
  if (colors.Count() >= 1) DefaultFillColor() = colors[0];
  if (colors.Count() >= 2) DefaultStrokeColor() = colors[1];
  return colors.Count() > 0;
}

bool SaveDefaultColors() {
  CColorArray colors;
  colors.Add(DefaultFillColor());
  colors.Add(DefaultStrokeColor());
  colors.SetFileName(NativePath(GetDataFilePath(kColorFile)).c_str());
  return colors.Save();
}
