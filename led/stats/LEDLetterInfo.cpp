/*
 * Fills a graphic's LED record from one letter's summary values, resetting the record first and
 * replacing the linked graphic pointer by its link id, or a default id when null.
 */
#include "led/stats/LEDLetterInfo.h"

#include <cstring>

#include "core/TextRing.h"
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
  CopyText(info.Char, sizeof info.Char, Char);
  info.Linked = LinkedGraphic ? LinkedGraphic->LinkID : LINKID();
  info.LabelPos = LastInfoPosUL;
  info.LabelHeight = static_cast<float>(LastInfoHeight);
}
