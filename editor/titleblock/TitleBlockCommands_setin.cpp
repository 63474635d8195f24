// Setting the layout into its title block: the title block scaled so that
// its drawing area covers the layout, the page made a letter-size sheet at
// a scale in inches per foot, the "$" fields filled and the totals
// statistics object moved into its field; and the brand title block.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/Trace.h"
#include "editor/LayoutEditor.h"
#include "editor/page/PageSizeAction.h"
#include "editor/titleblock/TitleBlockCommands.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/records/TTDrawObj.h"
#include "led/LEDInfoRow.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterParams.h"
#include "ledtools/commands/LEDInfoTexts.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"
#include "text/TextEngine.h"

namespace {

constexpr unsigned kTextCouldNotLoadTitleBlock = 16008;
// The letter-size sheet, landscape, in inches.
constexpr double kSheetWidth = 11.0;
constexpr double kSheetHeight = 8.5;

FPOINT CentreOf(const FRECT& r) { return FPOINT((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// Moves a graphic by (dx, dy) on the layout; its placed modules, kept in its
// own units, move with it.
void MoveGraphic(CGraphic* g, float dx, float dy) { g->TranslateXY(dx, dy); }

void MoveAll(const std::vector<CGraphic*>& list, float dx, float dy) {
  if (dx == 0 && dy == 0) return;
  for (CGraphic* g : list) MoveGraphic(g, dx, dy);
}

// Every graphic scaled by the factor about the point: its scale multiplied,
// then moved so that its bounds are the old ones scaled about the point.
void ScaleAll(const std::vector<CGraphic*>& list, const FPOINT& about, float factor) {
  if (!(factor > 0) || factor == 1) return;
  for (CGraphic* g : list) {
    const FRECT before = g->GetRotatedBounds();
    g->MultiplyScaleFactor(factor);
    const FRECT after = g->GetRotatedBounds();
    g->TranslateXY(about.x + (before.left - about.x) * factor - after.left,
                   about.y + (before.bottom - about.y) * factor - after.bottom);
  }
}

std::string TextOf(CGraphic* g) {
  if (!CBaseGraphic::IsTextPart(g, false)) return std::string();
  char buffer[kMaxTextChars + 2] = {};
  CTextEngine::Instance().GetText(g, buffer);
  return buffer;
}

bool Holds(const std::string& text, const char* placeholder) {
  return text.find(placeholder) != std::string::npos;
}

// The placeholders of the title block's text graphics, the first of each
// kind.
struct Fields {
  CGraphic* scale = nullptr;
  CGraphic* modules = nullptr;
  bool modulesWithName = false;
  CGraphic* brandType = nullptr;
  CGraphic* totals = nullptr;
  CGraphic* perLetter = nullptr;
  bool perLetterWatts = false;
};

}  // namespace

bool SetInTitleBlock(CLayoutEditor& editor, bool rebuildLEDInfo) {
  // The per-letter LED information texts are rebuilt before anything moves,
  // when asked or when the title block has a per-letter field (watts only
  // when it holds "$WATTS"), so that they move with the letters; a set-in
  // that cannot be done changes nothing.
  std::vector<CGraphic*> block, content;
  CGraphic* area = nullptr;
  Fields fields;
  std::set<std::string> moduleNames;
  int totalModules = 0;
  FRECT contentBounds;
  // Sorts the graphics into title block and content; false when there is
  // no drawing area or no content.
  auto sort = [&]() {
    block.clear();
    content.clear();
    area = nullptr;
    fields = Fields();
    moduleNames.clear();
    totalModules = 0;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if ((g->Flags5 & kPF5DrawingArea) && !area) {
        area = g;
        continue;
      }
      if (IsTitleBlockGraphic(g)) {
        block.push_back(g);
        const std::string text = TextOf(g);
        if (!fields.scale && Holds(text, "$SCALE")) fields.scale = g;
        if (!fields.modules && (Holds(text, "$MODCOUNT") || Holds(text, "$MODNAME"))) {
          fields.modules = g;
          fields.modulesWithName = Holds(text, "$MODCOUNT") && Holds(text, "$MODNAME");
        }
        if (!fields.brandType && Holds(text, "$MODULES_BRAND_TYPE")) fields.brandType = g;
        if (!fields.totals && Holds(text, "$TOTALS")) fields.totals = g;
        if (!fields.perLetter && (Holds(text, "$MODULES_PER_LETTER") || Holds(text, "$WATTS"))) {
          fields.perLetter = g;
          fields.perLetterWatts = Holds(text, "$WATTS");
        }
        continue;
      }
      // Every other graphic is content, hidden ones too (an LED centre line
      // is not drawn, its modules are), so that everything moves together.
      if ((g->Flags5 & kPF5NotContent) || (g->Flags4 & PF4_LED_TOTALS)) continue;
      content.push_back(g);
      if (g->IsLED() && g->LEDParams.Runs && g->LEDParams.Runs->GetModuleCount() > 0) {
        totalModules += g->LEDParams.Runs->GetModuleCount();
        if (const CLEDModule* m = LEDParams::GetFirstPlacedModule(g->LEDParams))
          moduleNames.insert(m->Module_Name);
      }
    }
    contentBounds = UnionOfBounds(content);
    return area && !content.empty() && !block.empty() && contentBounds.Width() > 0 &&
           contentBounds.Height() > 0;
  };
  if (!sort()) {
    TraceMsg("SetInTitleBlock: no drawing area or no content");
    return false;
  }
  if (rebuildLEDInfo || fields.perLetter) {
    // The page is the sheet's: the pass does not size it. The new labels
    // are content.
    LEDInfoPassOptions options;
    options.recreate = true;
    options.showWatts = !fields.perLetter || fields.perLetterWatts;
    options.fitPage = false;
    BuildLEDInfoTexts(editor, options);
    if (!sort()) return false;
  }
  const std::string moduleName =
      moduleNames.size() == 1 ? *moduleNames.begin() : std::string("(Various)");

  // Every graphic that moves keeps its state for undo.
  std::vector<std::unique_ptr<COVDeepAction>> actions;
  for (CGraphic* g : block)
    actions.emplace_back(new COVDeepAction("Set in Title Block", g, false, 0, __LINE__, __FILE__));
  for (CGraphic* g : content)
    actions.emplace_back(new COVDeepAction("Set in Title Block", g, false, 0, __LINE__, __FILE__));

  // The content widened (or heightened) about its centre to the drawing
  // area's aspect.
  const FRECT areaBounds = area->GetRotatedBounds();
  FRECT c = contentBounds;
  const float areaAspect = areaBounds.Height() / areaBounds.Width();
  const float contentAspect = c.Height() / c.Width();
  const FPOINT centre = CentreOf(c);
  if (areaAspect < contentAspect) {
    const float w = c.Height() / areaAspect;
    c.left = centre.x - w / 2;
    c.right = centre.x + w / 2;
  } else {
    const float h = c.Width() * areaAspect;
    c.bottom = centre.y - h / 2;
    c.top = centre.y + h / 2;
  }

  // The title block scaled and moved so that its drawing area covers the
  // content; the drawing area goes.
  const FPOINT areaCentre = CentreOf(areaBounds);
  ScaleAll(block, areaCentre, c.Width() / areaBounds.Width());
  MoveAll(block, centre.x - areaCentre.x, centre.y - areaCentre.y);
  editor.DeleteGraphic(area, false, true);

  // Lower-left corner at the margin, the content moved with it; the scale
  // of the sheet.
  FRECT g = UnionOfBounds(block);
  const float margin = 0.05f * g.Height();
  const float dx = margin - g.left, dy = margin - g.bottom;
  MoveAll(block, dx, dy);
  MoveAll(content, dx, dy);
  const TitleBlockScale scale = RoundTitleBlockScale(kSheetWidth / (g.Width() + 2 * margin) * 12.0);

  // The page at that scale, the title block fitted to its height.
  const float pageWidth = static_cast<float>(kSheetWidth / (scale.value / 12.0));
  const float pageHeight = static_cast<float>(pageWidth * kSheetHeight / kSheetWidth);
  g = UnionOfBounds(block);
  const float d = (pageWidth - g.Width()) / 2;
  MoveAll(block, d - g.left, d - g.bottom);
  g = UnionOfBounds(block);
  ScaleAll(block, FPOINT(g.left, g.bottom), (pageHeight - 2 * 0.033f * pageHeight) / g.Height());
  const FPOINT contentCentre = CentreOf(UnionOfBounds(content));
  MoveAll(block, contentCentre.x - centre.x, contentCentre.y - centre.y);
  g = UnionOfBounds(block);
  MoveAll(block, 0.033f * pageHeight - g.left, 0.033f * pageHeight - g.bottom);

  auto* page = new CPageSizeAction("Set in Title Block", &editor);
  float oldWidth = 0, oldHeight = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(oldWidth, oldHeight, gridX, gridY);
  editor.SetLayoutSizeAndGrid(pageWidth, pageHeight, gridX, gridY);
  page->Commit();
  editor.GetLayoutPage().DrawingScale = scale.DrawingScale();

  // The fields.
  CTextEngine& text = CTextEngine::Instance();
  if (fields.scale) text.SetText(fields.scale, FormatTitleBlockScale(scale).c_str(), 1);
  if (fields.modules) {
    const std::string line = fields.modulesWithName
                                 ? FormatTemp("Modules: %d %s", totalModules, moduleName.c_str())
                                 : FormatTemp("Modules: %d", totalModules);
    text.SetText(fields.modules, line.c_str(), 1);
  }
  if (fields.brandType)
    text.SetText(fields.brandType, FormatTemp("Type: %s", moduleName.c_str()), 1);
  for (CGraphic* part : block) part->ClearNoDraw(0);
  for (auto& action : actions) action.release()->Commit();

  // The totals statistics object takes the "$TOTALS" field's place at one
  // and a half times its text height; the field goes.
  if (fields.totals) {
    CGraphic* totals = nullptr;
    void* position = nullptr;
    while (CGraphic* s = editor.GetNextGraphic(position))
      if ((s->Flags4 & PF4_LED_TOTALS) && s->TTDrawObj) {
        totals = s;
        break;
      }
    if (totals) {
      auto* action = new COVDeepAction("Set in Title Block", totals, false, 0, __LINE__, __FILE__);
      const FPOINT corner = fields.totals->GetTopLeft();
      totals->TTDrawObj->SetFontSize(1.5f * text.GetTextHeight(fields.totals));
      totals->TTDrawObj->SetText(totals->TTDrawObj->Text, totals);
      totals->MoveTopLeftTo(corner.x, corner.y);
      totals->Update(0, 0);
      action->Commit();
    }
    editor.DeleteGraphic(fields.totals, false, true);
  }
  // The per-letter field goes: the letters' own labels, rebuilt above,
  // take its place.
  if (fields.perLetter) editor.DeleteGraphic(fields.perLetter, false, true);

  editor.RegenAllGraphics(false, false);
  FRECT all = UnionOfBounds(block);
  all = JoinTitleBlockBounds(all, UnionOfBounds(content), false);
  const float w = all.Width() * 0.03f, h = all.Height() * 0.03f;
  all.left -= w;
  all.right += w;
  all.bottom -= h;
  all.top += h;
  editor.SetView(all);
  return true;
}

bool MergeBrandTitleBlock(CLayoutEditor& editor, bool rebuildLEDInfo) {
  DeleteTitleBlockGraphics(editor);

  const std::string path = GetBrandTitleBlockFile(GetLayoutModuleBrand(editor));
  CGroup* group = path.empty() ? nullptr : ImportTitleBlockFile(editor, path);
  if (!group) {
    AppMessageBox(TranslateText(GetResString(kTextCouldNotLoadTitleBlock)), nullptr,
                  MB_ICONEXCLAMATION);
    return false;
  }
  for (CGraphic* member : GroupGraphics(group)) {
    MarkTitleBlockGraphic(*member);
    member->Flags3 |= kPF3ImportedTitleBlock;
  }
  return SetInTitleBlock(editor, rebuildLEDInfo);
}

int DeleteTitleBlockGraphics(CPartEditor& editor) {
  // Each object goes with its outermost group.
  std::vector<CGraphic*> doomed;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (IsTitleBlockGraphic(g)) doomed.push_back(g);
  std::set<CGroup*> groups;
  for (CGraphic* g : doomed) {
    CBaseGraphic* top = g;
    while (top->OwnerGroup) top = top->OwnerGroup;
    if (top != g) groups.insert(static_cast<CGroup*>(top));
    editor.DeleteGraphic(g, false, true);
  }
  for (CGroup* group : groups) editor.DeleteGroup(group, false, true);
  return static_cast<int>(doomed.size());
}
