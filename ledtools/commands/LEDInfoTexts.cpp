// The LED information pass: rows of letters, a label under each letter, the
// totals label below them, the page fitted afterwards.
#include "ledtools/commands/LEDInfoTexts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/page/PageSizeAction.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/TitleBlock.h"
#include "led/LEDInfoCollector.h"
#include "led/database/ModulePrices.h"
#include "led/modules/LEDModule.h"
#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"
#include "led/stats/LEDLetterParams.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/LEDStatsTexts.h"
#include "led/stats/LEDSummaryDlg.h"
#include "led/stats/StatsUpdate.h"
#include "led/stats/VariableText.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr const char* kInfoLayer = "LED Info";
// The device margin of a label's template-text object, in window pixels.
constexpr DWORD kLabelMargin = 10;
// A new totals label wider than the page shrinks by 5 % at a time, at
// most this often.
constexpr int kMaxTotalsShrinks = 100;

// Left to right by the left edge of the rotated bounds.
bool CompareLeftEdges(const CGraphic* a, const CGraphic* b) {
  return a->GetRotatedLeft() < b->GetRotatedLeft();
}

// The labels' layer; made in front of the others, so that the labels are
// not hidden under the sign.
CLayer* InfoLayer(CLayoutEditor& editor) {
  // An existing layer is used where it stands in the list; only a new one is put at index 0.
  CLayerList& layers = editor.GetLayerList();
  if (CLayer* layer = layers.FindLayer(kInfoLayer, false)) return layer;
  auto* layer = new CLayer(kInfoLayer, false);
  layers.Insert(0, layer);
  return layer;
}

float CentreX(const FRECT& r) { return (r.left + r.right) / 2; }

// Every graphic of the editor scaled by the factor about the point (each
// keeps its place relative to it).
void ScaleAbout(const std::vector<CGraphic*>& list, const FPOINT& about, float factor) {
  // Scaling may shift a graphic, so its bounds are measured before and after and the difference is
  // made up by a move. With the point at x = 2, a left edge at 6 and a factor of 0.95, the edge
  // ends at 2 + 4 * 0.95 = 5.8. The bottom edge is treated the same way.
  for (CGraphic* g : list) {
    const FRECT before = g->GetRotatedBounds();
    g->MultiplyScaleFactor(factor);
    const FRECT after = g->GetRotatedBounds();
    g->TranslateXY(about.x + (before.left - about.x) * factor - after.left,
                   about.y + (before.bottom - about.y) * factor - after.bottom);
    g->Update(0, 0);
  }
}

// The list is taken by value, so sorting it leaves the caller's order alone. Only neighbours are
// compared, and edges that just touch do not count as overlap.
bool ConsecutiveOverlap(std::vector<CGraphic*> list) {
  std::sort(list.begin(), list.end(), CompareLeftEdges);
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i - 1]->GetRotatedBounds().right > list[i]->GetRotatedBounds().left) return true;
  return false;
}

// Equal gaps between the graphics, left to right; the first and the last
// keep their places.
void SpaceEvenlyHorizontally(std::vector<CGraphic*> list) {
  // With fewer than three graphics there is none between the first and the last to move.
  if (list.size() < 3) return;
  std::sort(list.begin(), list.end(), CompareLeftEdges);
  float widths = 0;
  for (CGraphic* g : list) widths += g->GetRotatedBounds().Width();
  const float span = list.back()->GetRotatedBounds().right - list.front()->GetRotatedBounds().left;
  // The gap is negative when the graphics are wider together than their span: three with widths of
  // 12 in a span of 10 get a gap of -1 and overlap evenly.
  const float gap = (span - widths) / static_cast<float>(list.size() - 1);
  float x = list.front()->GetRotatedBounds().right + gap;
  for (std::size_t i = 1; i + 1 < list.size(); ++i) {
    list[i]->SetLeft(x);
    list[i]->Update(0, 0);
    // Read back from the moved graphic, so the next one follows its actual right edge.
    x = list[i]->GetRotatedBounds().right + gap;
  }
}

void ShiftLeftEdge(CGraphic* g, float x) {
  g->SetLeft(x);
  g->Update(0, 0);
}

// The row's running sums, the per-key maps and the label height.
struct PassState {
  // One PassState lives for one RunPass. The collector gathers the letters into rows and keeps the
  // sums by module key; the figures hold the overall sums for the totals label.
  LEDInfoCollector collector;
  LEDTotalsFigures figures;
  // Pointers to the editor's own graphics, filled before the first row is built, because each row
  // looks through them for its supplies.
  std::vector<CGraphic*> supplies;
  // Set anew by each row, so the totals label takes its size from the last row built.
  float h = 0;
  bool recreate = false;
  // When off, CreateLetterInfoLabel makes no label, and a letter without a label adds nothing to
  // the sums.
  bool trueType = true;
  bool showWatts = true;
};

// Updates the letter's label or makes a new one. A null result tells BuildRowInfoLabels to leave
// the letter out of the row's labels and out of the totals.
CGraphic* CreateLetterInfoLabel(CLayoutEditor& editor, PassState& pass, LEDInfoRow& row,
                                CGraphic* letter, float y, float h) {
  const std::string text = BuildLetterStatsText(*letter, row.ShowLetterName, row.ShowWatts);
  if (!pass.trueType) return nullptr;
  if (!pass.recreate) {
    if (CGraphic* label = FindLEDInfoLabel(editor, letter)) {
      // The label stays where it is (the user may have moved it).
      auto* action = new COVDeepAction("LED Info", label, false, 0, __LINE__, __FILE__);
      // New text can change the label's size, so the top left corner is noted first and restored
      // afterwards.
      const FPOINT corner = label->GetTopLeft();
      label->TTDrawObj->SetText(text, label);
      label->MoveTopLeftTo(corner.x, corner.y);
      label->Update(0, 0);
      action->Commit();
      return label;
    }
  }
  CGraphic shape;
  shape.Create(nullptr, nullptr, false);
  // A square of side h serves as the starting shape; its place does not matter, since the label is
  // positioned further down.
  shape.AddRectLoop(0, h, h, 0);
  shape.RecalcBoundsDefault();
  shape.SetName(FormatTemp("LED Info: %s", letter->Name));
  CGraphic* label = editor.AddPart(shape, true, false, 0);
  if (!label) return nullptr;
  label->TTDrawObj = new CTTDrawObj;
  label->TTDrawObj->SetFontSize(h);
  label->TTDrawObj->Values[1] = kLabelMargin;
  label->TTDrawObj->Name = label->Name;
  // This link is how FindLEDInfoLabel finds the label on a later pass and how DeleteLEDInfoLabels
  // gets back to the letter.
  label->TTDrawObj->LinkedGraphic = letter->LinkID;
  // Its black text on its own white ground: readable over a dark sign
  // blank or a coloured face as on the page.
  label->TTDrawObj->Present = 0;
  // The template-text object doubles every "&" when it draws, so the text
  // keeps single ones.
  label->TTDrawObj->SetText(text, label);
  // The mark by which labels are found, deleted and respaced; without it a later pass would put a
  // second label under the letter.
  label->Flags5 |= PF5_LEDSTATS;
  label->LEDParams.GroupTag = letter->LEDParams.GroupTag;
  label->SetLayer(InfoLayer(editor), 0, 0);
  // Placed after the text is set, because centring depends on the label's final width.
  label->SetCenterX(CentreX(letter->GetRotatedBounds()));
  label->SetTop(y);
  label->Update(0, 0);
  return label;
}

void BuildRowInfoLabels(CLayoutEditor& editor, PassState& pass, LEDInfoRow& row) {
  const FRECT R = row.GetLettersBounds();
  const float h = 0.1f * R.Height();
  pass.h = h;
  float y = R.bottom - h;
  // Power supplies feeding the row's letters: the labels go below them.
  FRECT L;
  bool anySupply = false;
  for (CGraphic* supply : pass.supplies) {
    // A supply counts for this row as soon as one run of one of its letters is fed by it; letters
    // without runs are passed over.
    bool feeds = false;
    for (CGraphic* letter : row.Letters) {
      const CLEDRuns* runs = letter->LEDParams.Runs;
      for (int i = 0; runs && !feeds && i < runs->GetCount(); ++i)
        feeds = runs->GetAt(i)->PowerSupplyGraphic == supply;
    }
    if (!feeds) continue;
    // The first supply sets the rectangle instead of being joined to the empty one, whose corner
    // could otherwise stretch it.
    if (anySupply)
      L.Union(supply->GetRotatedBounds());
    else
      L = supply->GetRotatedBounds();
    anySupply = true;
  }
  // Replaces the line under the letters. Supplies reaching from -6 up to -1 are 5 high, so the
  // labels start at -6 - 1 = -7.
  if (anySupply && L.Width() > 0) y = L.bottom - 0.2f * L.Height();

  // Sorted before the labels are made, so that the labels are in left-to-right order too, which
  // the overlap check further down relies on.
  std::stable_sort(row.Letters.begin(), row.Letters.end(), CompareLeftEdges);
  row.Labels.clear();
  // Without the setting there is no group, and the labels stay single graphics.
  CGroup* group = Globals.GroupStatsForEachLineOfText ? editor.AddNewGroup(false) : nullptr;

  for (CGraphic* letter : row.Letters) {
    CLEDModule record;
    // The first module stands for the whole letter: all its modules are counted under that
    // module's key, with its price and its modules per foot. Without runs the record keeps its
    // initial values and the count is 0.
    if (letter->LEDParams.Runs) letter->LEDParams.Runs->GetFirstModuleRecord(record);
    CGraphic* label = CreateLetterInfoLabel(editor, pass, row, letter, y, h);
    if (!label) continue;
    row.Labels.push_back(label);
    if (group) group->AddGraphic(label, false, true, true);
    const std::string key = GetStatsModuleKey(record);
    const CLEDRuns* runs = letter->LEDParams.Runs;
    const int n = runs ? runs->GetModuleCount() : 0;
    pass.collector.Counts[key] += n;
    // The check avoids a division by zero. 30 modules at 2 per foot add 15 feet.
    if (record.Modules_Per_Foot != 0) pass.collector.Footage[key] += n / record.Modules_Per_Foot;
    pass.collector.Cost[key] += n * GetModulePrices().PriceOf(record);
    pass.figures.modules += n;
    pass.figures.watts += runs ? runs->GetTotalWatts() : 0;
    pass.figures.area += GetGraphicArea(*letter);
    pass.figures.perimeter += GetGraphicPerimeter(*letter);
  }
  if (group) group->Rebuild(true);

  // Only newly made labels are moved apart here; updated ones keep the places they had.
  if (pass.recreate) {
    for (std::size_t j = 1; j < row.Labels.size(); ++j) {
      CGraphic* P = row.Labels[j - 1];
      CGraphic* C = row.Labels[j];
      if (P->GetRotatedBounds().right <= C->GetRotatedBounds().left) continue;
      if (j < row.Letters.size()) ShiftLeftEdge(P, row.Letters[j]->GetRotatedBounds().left);
      // Measured again, because the previous label may just have moved.
      const FRECT p = P->GetRotatedBounds();
      ShiftLeftEdge(C, p.right + 0.05f * p.Height());
    }
  }

  if (group && !row.Labels.empty()) {
    if (Globals.AutoUniformSpaceStats) SpaceEvenlyHorizontally(row.Labels);
    const FRECT before = row.GetLabelsBounds();
    const FPOINT corner(before.left, before.bottom);
    for (int i = 0; i < 5 && ConsecutiveOverlap(row.Labels); ++i)
      ScaleAbout(row.Labels, corner, 0.95f);
    group->Rebuild(true);
  }
}

// Returns the first graphic marked as totals. With withText it must also have its template-text
// object, so the caller can tell a label to update from a marked graphic that still needs its
// text.
CGraphic* FindTotalsLabel(CPartEditor& editor, bool withText) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if ((g->Flags4 & PF4_LED_TOTALS) && (!withText || g->TTDrawObj)) return g;
  return nullptr;
}

void UpdateTotalsLabel(CLayoutEditor& editor, PassState& pass, bool resetFont) {
  // The sums by module key are complete only after the last row, so they are handed to the figures
  // here, just before the text is built.
  pass.figures.counts = pass.collector.Counts;
  pass.figures.footage = pass.collector.Footage;
  pass.figures.cost = pass.collector.Cost;
  const std::string text = BuildTotalsStatsText(pass.figures);
  const float h = pass.h;
  CGraphic* totals = FindTotalsLabel(editor, true);
  if (totals) {
    // Updated where the user put it.
    auto* action = new COVDeepAction("LED Info", totals, false, 0, __LINE__, __FILE__);
    const FPOINT corner = totals->GetTopLeft();
    CTTDrawObj& object = *totals->TTDrawObj;
    object.Values[1] = kLabelMargin;
    // The text is measured at the graphic's scale, which then goes into the
    // font size: 1.5 h on the layout.
    const float scale = totals->scale > 0 ? totals->scale : 1.0f;
    // A size set earlier is kept unless a reset is asked for. With h = 0.4 and a scale of 0.5 the
    // font size becomes 0.6 / 0.5 = 1.2, which appears as 0.6 on the layout.
    if (object.FontSize() == 0 || resetFont) object.SetFontSize(1.5f * h / scale);
    object.SetText(text, totals);
    totals->MoveTopLeftTo(corner.x, corner.y);
    totals->Update(0, 0);
    action->Commit();
  } else {
    FRECT B = pass.collector.GetLettersBounds();
    const FRECT labels = pass.collector.GetLabelsBounds();
    // Bounds without any extent are left out, so that they do not pull the rectangle towards their
    // corner.
    if (labels.Width() > 0 || labels.Height() > 0) B.Union(labels);
    // A marked graphic without text is given its text here rather than joined by a second totals
    // graphic.
    totals = FindTotalsLabel(editor, false);
    if (!totals) {
      CGraphic shape;
      shape.Create(nullptr, nullptr, false);
      shape.AddRectLoop(0, h, h, 0);
      shape.RecalcBoundsDefault();
      shape.SetName("LED Totals");
      totals = editor.AddPart(shape, true, false, 0);
      if (!totals) return;
    }
    totals->TTDrawObj = new CTTDrawObj;
    totals->TTDrawObj->SetFontSize(1.5f * h);
    totals->TTDrawObj->Values[1] = kLabelMargin;
    totals->TTDrawObj->Name = totals->Name;
    totals->TTDrawObj->Present = 0;
    totals->TTDrawObj->SetText(text, totals);
    // Lets the next pass find this label and update it instead of adding another.
    totals->Flags4 |= PF4_LED_TOTALS;
    // Its corner 4 label heights below the letters and their labels.
    const FPOINT corner(B.left, B.bottom - 4 * h);
    totals->MoveTopLeftTo(corner.x, corner.y);
    totals->Update(0, 0);
    const float width = editor.GetPageWidth();
    // A page width of 0 or less skips the shrinking. The corner is set again each time, as scaling
    // may move it. A label 14 wide at the left edge of a page 12 wide shrinks to 13.3, 12.64,
    // 12.003 and then 11.4, where the loop ends.
    for (int i = 0; i < kMaxTotalsShrinks && width > 0 && totals->GetRotatedBounds().right > width;
         ++i) {
      totals->MultiplyScaleFactor(0.95f);
      totals->MoveTopLeftTo(corner.x, corner.y);
      totals->Update(0, 0);
    }
  }
  totals->SetLayer(InfoLayer(editor), 0, 0);
  // Letters reaching beyond the page: the label fits inside it.
  CGraphics letters;
  FRECT reach;
  bool any = false;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    // Looks at the LED letters of the whole editor, even when the pass was limited to a group.
    if (!IsLEDInfoLetter(g)) continue;
    if (any)
      reach.Union(g->GetRotatedBounds());
    else
      reach = g->GetRotatedBounds();
    any = true;
  }
  const float W = editor.GetPageWidth();
  if (any && reach.right > W) {
    // On a page 100 wide with letters starting at 10 the label gets a width of 95 - 10 = 85. When
    // the letters start beyond 95 % of the page, no positive width is left and the size stays.
    const float target = 0.95f * W - reach.left;
    if (target > 0) totals->ScaleToWidth(target);
    totals->Update(0, 0);
  }
}

// Upper labels lying over the lower line of a two-line layout move above
// the upper line.
void LiftUpperLabels(PassState& pass) {
  std::vector<LEDInfoRow>& rows = pass.collector.Rows;
  // Other row counts are left alone, as only two rows make a clear upper and lower line.
  if (rows.size() != 2 || rows[0].Letters.empty() || rows[1].Letters.empty()) return;
  const FRECT a = rows[0].GetLettersBounds(), b = rows[1].GetLettersBounds();
  // The row with the higher top is the upper one; at equal tops the first row is taken.
  LEDInfoRow& upper = b.top > a.top ? rows[1] : rows[0];
  const FRECT U = b.top > a.top ? b : a;
  const FRECT Lo = b.top > a.top ? a : b;
  if (upper.Labels.empty()) return;
  const FRECT labels = upper.GetLabelsBounds();
  // Labels ending at or above the lower line's top are already clear of it.
  if (labels.bottom >= Lo.top) return;
  // The shift puts the labels' bottom a tenth of the line's height above it. With the upper line's
  // top at 30, a height of 10 and the labels' bottom at 8, it is 31 - 8 = 23. All labels move by
  // the same amount and keep their arrangement.
  const float dy = U.top + 0.1f * U.Height() - labels.bottom;
  for (CGraphic* label : upper.Labels) {
    label->TranslateXY(0, dy);
    label->Update(0, 0);
  }
}

void FitPage(CLayoutEditor& editor) {
  // Moves the drawing into the positive quadrant if needed, then makes the page end at its right
  // and top edges.
  FRECT E = editor.GetGraphicsExtent(true, 0);
  if (E.left < 0 || E.bottom < 0) {
    // An extent 100 wide with its left edge at -5 moves by 3 + 5 = 8 and then starts at 3. Both
    // directions are set this way even when only one of them was negative.
    const float dx = 0.03f * E.Width() - E.left;
    const float dy = 0.03f * E.Height() - E.bottom;
    // Every graphic keeps its place for undo.
    std::vector<std::unique_ptr<COVDeepAction>> actions;
    void* position = nullptr;
    // The actions are all created before the move, while the graphics still have their old places,
    // and committed after it.
    while (CGraphic* g = editor.GetNextGraphic(position))
      actions.emplace_back(new COVDeepAction("LED Info", g, false, 0, __LINE__, __FILE__));
    editor.MoveAllBy(dx, dy);
    // The unique_ptr gives up the action before the commit, so it does not delete an action that
    // has been committed.
    for (auto& action : actions) action.release()->Commit();
    // The extent is shifted by hand to match the move, as the page size below is taken from it.
    E.left += dx;
    E.right += dx;
    E.bottom += dy;
    E.top += dy;
  }
  float width = 0, height = 0, gridX = 0, gridY = 0;
  editor.GetLayoutSizeAndGrid(width, height, gridX, gridY);
  // A page that already fits is left alone, without an undo step for an unchanged size.
  if (E.right == width && E.top == height) return;
  auto* page = new CPageSizeAction("LED Info", &editor);
  // The grid goes back in as it was read; only the size changes.
  editor.SetLayoutSizeAndGrid(E.right, E.top, gridX, gridY);
  page->Commit();
}

// The caller has already turned groupOnly into the group list, so that option is not read here.
// The order matters: old labels go first, letters and supplies are gathered before the rows are
// built, and the page is fitted once the row labels and the totals are in place.
int RunPass(CLayoutEditor& editor, const LEDInfoPassOptions& options,
            const std::vector<CGraphic*>& group) {
  PassState pass;
  const bool recreate = options.recreate;
  pass.recreate = recreate;
  pass.showWatts = options.showWatts;
  pass.trueType = editor.GetLayoutPage().TrueTypeStatsMode;
  // Deleted before anything is gathered; with no container given, all labels go.
  if (recreate) DeleteLEDInfoLabels(editor, nullptr, nullptr);
  pass.collector.GroupList = group;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (IsLEDInfoLetter(g)) pass.collector.AddLetter(g);
    if (IsPowerSupplyObject(g)) {
      pass.supplies.push_back(g);
      pass.figures.powerSupplies.push_back(&g->LEDParams.PowerSupply);
    }
  }
  // Runs after the walk over the editor has ended, since building a row adds graphics to it.
  for (LEDInfoRow& row : pass.collector.Rows) {
    row.ShowWatts = pass.showWatts;
    BuildRowInfoLabels(editor, pass, row);
  }
  LiftUpperLabels(pass);
  // Without counted modules no totals label is made, and one that exists keeps its old text.
  if (pass.figures.modules > 0) UpdateTotalsLabel(editor, pass, options.resetFont);
  if (options.fitPage) FitPage(editor);
  if (recreate) RespaceLEDInfoLabels(editor, false, false);
  editor.RegenAllGraphics(true, false);
  return 1;
}

std::vector<CGraphic*> CurrentGroupMembers(CLayoutEditor& editor) {
  std::vector<CGraphic*> members;
  CBaseGraphic* current = editor.GetCurrentObject();
  // Nothing current, or a single graphic, gives an empty list, the same as for a pass not limited
  // to a group.
  if (!current || current->GetAsPart()) return members;
  CGraphics list;
  list.FillFromGroup(current);
  for (int i = 0; i < list.GetSize(); ++i)
    if (CGraphic* g = list.GetAt(i)->GetAsPart()) members.push_back(g);
  return members;
}

}  // namespace

bool IsLEDInfoLetter(const CGraphic* graphic) {
  // Graphics with a template-text object are labels, so they are not counted as letters even if
  // they hold modules.
  return graphic && !graphic->TTDrawObj && HasLEDModules(graphic);
}

CGraphic* FindLEDInfoLabel(CPartEditor& editor, const CGraphic* letter) {
  // An unset link could match a label whose own link is unset, so such a letter has no label to
  // find.
  if (!letter || !letter->LinkID.IsSet()) return nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->TTDrawObj && (g->Flags5 & PF5_LEDSTATS) && g->TTDrawObj->LinkedGraphic == letter->LinkID)
      return g;
  return nullptr;
}

// In title-block mode only the variable texts are refreshed and no labels are made. Options not
// among the parameters, such as showWatts and fitPage, keep their defaults.
int CreateLEDInfoText(CLayoutEditor& editor, bool resetFont, bool groupOnly, bool recreate) {
  if (IsTitleBlockMode()) {
    UpdateVariableText(editor);
    return 1;
  }
  // Read before NoSelection, because the group comes from the editor's current object.
  const std::vector<CGraphic*> group =
      groupOnly ? CurrentGroupMembers(editor) : std::vector<CGraphic*>();
  editor.NoSelection();
  if (CLEDSummaryDlg* summary = GetLEDSummaryWindow()) summary->FillSummaryList();
  LEDInfoPassOptions options;
  options.resetFont = resetFont;
  options.recreate = recreate;
  return RunPass(editor, options, group);
}

// Takes the full set of options and goes straight to the pass, without the title-block check, the
// clearing of the selection or the summary refresh of CreateLEDInfoText.
int BuildLEDInfoTexts(CLayoutEditor& editor, const LEDInfoPassOptions& options) {
  const std::vector<CGraphic*> group =
      options.groupOnly ? CurrentGroupMembers(editor) : std::vector<CGraphic*>();
  return RunPass(editor, options, group);
}

// The container limits what is deleted; groupFilter affects only the result. That is true when
// each label of the editor, deleted or not, has groupFilter as its top group, and also when there
// are no labels.
bool DeleteLEDInfoLabels(CPartEditor& editor, CBaseGraphic* groupFilter,
                         const std::vector<CGraphic*>* container) {
  // The labels are listed first, so that nothing is deleted during the walk over the editor.
  std::vector<CGraphic*> labels;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (g->Flags5 & PF5_LEDSTATS) labels.push_back(g);
  bool allInFilter = true;
  std::set<CGraphic*> doomed;
  for (CGraphic* label : labels) {
    CGraphic* letter =
        label->TTDrawObj ? editor.FindByLinkId(label->TTDrawObj->LinkedGraphic) : nullptr;
    // A label whose text object leads to no letter is tried again through the link in its own LED
    // data.
    if (!letter) letter = editor.FindByLinkId(label->LEDParams.Info.Linked);
    if (letter) {
      FPOINT& last = letter->LEDParams.Info.LabelPos;
      // (0, 0) counts as not yet stored, so a corner noted earlier is not overwritten.
      if (last.x == 0 && last.y == 0) last = label->GetTopLeft();
    }
    if (CBaseGraphic::GetTopGroup(label) != groupFilter) allInFilter = false;
    if (!container || std::find(container->begin(), container->end(), label) != container->end())
      doomed.insert(label);
  }
  // A row group that holds only doomed labels goes whole, so that no empty
  // group stays behind.
  std::set<CGroup*> groups;
  for (CGraphic* label : doomed)
    if (CGroup* group = label->OwnerGroup ? label->OwnerGroup->GetAsGroup() : nullptr)
      groups.insert(group);
  std::set<CGraphic*> gone;
  for (CGroup* group : groups) {
    group->Rebuild(false);
    // A copy of the list, still usable when the group itself is deleted below.
    const std::vector<CBaseGraphic*> members = group->GetMembers();
    // The check for an empty group is needed because all_of is true for an empty list. A nested
    // group among the members is not a part, so the outer group stays. If three of five labels are
    // doomed, the group remains and the three are deleted one by one.
    const bool whole =
        !members.empty() && std::all_of(members.begin(), members.end(), [&](CBaseGraphic* m) {
          CGraphic* part = m->GetAsPart();
          return part && doomed.count(part);
        });
    if (!whole) continue;
    // Noted before the group is deleted, so that the last loop does not delete the same labels
    // again.
    for (CBaseGraphic* m : members) gone.insert(m->GetAsPart());
    editor.DeleteGraphic(group, false, true);
  }
  for (CGraphic* label : labels)
    if (doomed.count(label) && !gone.count(label)) editor.DeleteGraphic(label, false, true);
  return allInFilter;
}

// Gathers the labels into rows by vertical overlap and pushes each row apart from left to right;
// the leftmost label stays. With always, every gap is set to the same rule, so wide gaps close up
// too.
void RespaceLEDInfoLabels(CPartEditor& editor, bool always, bool withUndo) {
  std::vector<std::vector<CGraphic*>> rows;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!(g->Flags5 & PF5_LEDSTATS)) continue;
    bool placed = false;
    // Compared with the bounds of the whole row so far; the first row that overlaps takes the
    // label.
    for (auto& row : rows)
      if (LEDInfoRow::OverlapsVertically(UnionOfBounds(row), g->GetRotatedBounds())) {
        row.push_back(g);
        placed = true;
        break;
      }
    if (!placed) rows.push_back({g});
  }
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), CompareLeftEdges);
    std::unique_ptr<CActionGroupScope> scope;
    // Each row gets its own undo step.
    if (withUndo) scope = std::make_unique<CActionGroupScope>("Respace Stats", __LINE__, __FILE__);
    for (std::size_t i = 1; i < row.size(); ++i) {
      // Read after the previous label was moved, so one shift carries on along the row.
      const FRECT p = row[i - 1]->GetRotatedBounds();
      const float gap = 0.15f * p.Width();
      // A label 4 wide that ends at 10 asks for a gap of 0.6: a neighbour starting at 10.4 moves
      // to 10.6, one starting at 11 stays unless always is set.
      if (!always && !(p.right > row[i]->GetRotatedBounds().left - gap)) continue;
      COVDeepAction* action =
          withUndo ? new COVDeepAction("Resposition", row[i], false, 0, __LINE__, __FILE__)
                   : nullptr;
      ShiftLeftEdge(row[i], p.right + gap);
      if (action) action->Commit();
    }
    if (scope) scope->Stop(__LINE__, __FILE__);
  }
}
