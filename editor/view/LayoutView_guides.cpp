// The view's guide commands at the selection: a guide along an edge or a
// centre of the selected object, or along the cap height or base line of a
// selected text line. Each writes its name to the activity log and adds one
// guide, which records its own undo step.
#include "core/logs/ActivityLog.h"
#include "editor/PartEditor.h"
#include "editor/view/LayoutView.h"
#include "graphics/Graphic.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/base/GraphicFlags.h"
#include "platform/framework/CommandMap.h"

namespace {

enum GuideCommand : UINT {
  kCmdLeftGuide = 23437,
  kCmdRightGuide = 23438,
  kCmdUnusedGuide = 23439,
  kCmdBottomGuide = 23440,
  kCmdTopGuide = 23441,
  kCmdVerticalCentreGuide = 25119,
  kCmdHorizontalCentreGuide = 25120,
  kCmdCapHeightGuide = 23496,
  kCmdBaselineGuide = 23497,
};

// Which measure of the selection a guide follows.
enum class Measure { Box, Outline };

struct GuideRow {
  UINT id;
  const char* logName;
  bool vertical;
  Measure measure;
  // The coordinate of the measure the guide takes.
  float (*at)(const FRECT&);
};

float LeftOf(const FRECT& r) { return r.left; }
float RightOf(const FRECT& r) { return r.right; }
float TopOf(const FRECT& r) { return r.top; }
float BottomOf(const FRECT& r) { return r.bottom; }
float CentreX(const FRECT& r) { return (r.left + r.right) / 2; }
float CentreY(const FRECT& r) { return (r.top + r.bottom) / 2; }

constexpr GuideRow kGuideRows[] = {
    {kCmdLeftGuide, "IDM_LAYOUT_GUIDES_ADDLEFTGUIDE", true, Measure::Box, LeftOf},
    {kCmdRightGuide, "IDM_LAYOUT_GUIDES_ADDRIGHTGUIDE", true, Measure::Box, RightOf},
    {kCmdTopGuide, "IDM_LAYOUT_GUIDES_ADDTOPGUIDE", false, Measure::Outline, TopOf},
    {kCmdBottomGuide, "IDM_LAYOUT_GUIDES_ADDBOTTOMGUIDE", false, Measure::Outline, BottomOf},
    {kCmdVerticalCentreGuide, "IDM_LAYOUT_GUIDE_ADD_GUIDE_AT_VERTICAL_CENTER", true, Measure::Box,
     CentreX},
    {kCmdHorizontalCentreGuide, "IDM_LAYOUT_GUIDE_ADD_GUIDE_AT_HORIZONTAL_CENTER", false,
     Measure::Outline, CentreY},
    {kCmdCapHeightGuide, "IDM_LAYOUT_GUIDES_ADDGUIDE_TEXTCAPHT", false, Measure::Box, TopOf},
    {kCmdBaselineGuide, "IDM_LAYOUT_GUIDES_ADDGUIDE_TEXTBASELINE", false, Measure::Box, BottomOf},
};

// A text line's box runs from its base line to its cap height; any other
// object's box is its rotated bounds.
FRECT BoxOf(CBaseGraphic* selection) {
  if (CBaseGraphic::IsTextPart(selection, true)) return selection->GetTextRotatedBounds();
  return selection->GetRotatedBounds();
}

// A text line's outline is what its letters cover: the rotated bounds of
// its vectors, measured on a copy so that the line keeps its own design
// box. Any other object's outline is its rotated bounds.
FRECT OutlineOf(CBaseGraphic* selection) {
  CGraphic* text = CBaseGraphic::IsTextPart(selection, true) ? selection->GetAsPart() : nullptr;
  if (!text) return selection->GetRotatedBounds();
  CGraphic copy(*text, 0);
  copy.Type &= ~EO_TEXTGROUP;
  return copy.CalcBoundsFromVectors();
}

}  // namespace

void CLayoutView::BuildGuideCommandMap() {
  CCommandMap& map = GetCommandMap();
  // 23439 lies inside the edge guides' ids but adds no guide: it is taken
  // and dropped, not handled.
  map.AddCommandRange(kCmdLeftGuide, kCmdRightGuide,
                      [this](UINT id) { OnAddGuideAtSelection(id); });
  map.AddInertCommand(kCmdUnusedGuide);
  map.AddCommandRange(kCmdBottomGuide, kCmdTopGuide,
                      [this](UINT id) { OnAddGuideAtSelection(id); });
  map.AddCommandRange(kCmdVerticalCentreGuide, kCmdHorizontalCentreGuide,
                      [this](UINT id) { OnAddGuideAtSelection(id); });
  map.AddCommandRange(kCmdCapHeightGuide, kCmdBaselineGuide,
                      [this](UINT id) { OnAddGuideAtSelection(id); });
}

void CLayoutView::OnAddGuideAtSelection(UINT id) {
  CBaseGraphic* selection = editor_.GetCurrentObject();
  if (!selection) return;
  for (const GuideRow& row : kGuideRows) {
    if (row.id != id) continue;
    CActivityLog::Global().LogCommand(row.logName);
    const FRECT measure = row.measure == Measure::Box ? BoxOf(selection) : OutlineOf(selection);
    const float at = row.at(measure);
    if (row.vertical)
      editor_.AddVerticalGuide(at, 0);
    else
      editor_.AddHorizontalGuide(at, 0);
    return;
  }
}
