#include "led/stats/LEDLetterInfo.h"

#include <cstring>

#include "graphics/Graphic.h"
#include "led/LEDInfo.h"

void LEDLetterInfo::CopyInto(LEDINFO& info) const {
  info.Reset();
  info.Index = Index;
  info.FirstRun = FirstRunNum;
  info.LastRun = LastRunNum;
  info.Strokes = Strokes;
  info.Modules = Modules;
  info.Watts = Watts;
  info.Bounds = Bounds;
  std::strncpy(info.Char, Char, sizeof info.Char - 1);
  info.Linked = LinkedGraphic ? LinkedGraphic->LinkID : LINKID();
  info.LabelPos = LastInfoPosUL;
  info.LabelHeight = static_cast<float>(LastInfoHeight);
}
