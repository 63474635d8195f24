// The real-time statistics objects: the totals grid of the active
// statistics configuration, the letter rows below the title block, and the
// layout queries they use.
#include <algorithm>
#include <cstring>
#include <set>

#include "bitmaps/Color6.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "document/LayoutFileEditor.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/GraphicHost.h"
#include "graphics/records/TTDrawObj.h"
#include "layers/TitleBlock.h"
#include "led/stats/RealTimeStats.h"
#include "led/stats/StatisticsPictures.h"
#include "led/stats/StatsConfigurations.h"
#include "led/stats/VariableText.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The log is optional: FormatNewStats may be called with a null one, so its progress lines go
// through here and not straight to Write.
void Log(CLogFile* log, const char* text) {
  if (log) log->Write(text);
}

// With first set, a is ignored. Callers start from a rectangle that holds nothing yet, and its
// edges must not count towards the result.
FRECT Union(const FRECT& a, const FRECT& b, bool first) {
  if (first) return b;
  FRECT u;
  u.InitLBRT(std::min(a.left, b.left), std::min(a.bottom, b.bottom), std::max(a.right, b.right),
             std::max(a.top, b.top));
  return u;
}

// The templates of every item of every statistics configuration, and of
// the active one's shown total items.
std::set<std::string> ConfigurationTemplates(StatsConfigurations& all) {
  // Both forms of each item go in, the bare template and the one with the description in front,
  // because letter objects carry the first and total objects the second. The deletion pass in
  // FormatNewStats looks objects up in this set by exact text.
  std::set<std::string> templates;
  for (int c = 0; c < all.GetCount(); ++c) {
    const StatsConfiguration* configuration = all.GetAt(c);
    for (int i = 0; configuration && i < configuration->GetItemCount(); ++i) {
      const StatItem* item = configuration->GetItem(i);
      templates.insert(item->GetTemplate());
      templates.insert(TotalStatsTemplate(*item));
    }
  }
  return templates;
}

}  // namespace

// One shared instance, handed out by reference so that it can be set. It is the fallback for
// editors that are not a CLayoutFileEditor and so have no page paddings.
TitleBlockMargins& GetTitleBlockMargins() {
  static TitleBlockMargins margins;
  return margins;
}

// This text is also the key by which a total object is found again: an item "Area" with the
// template "$X" gives "Area:\r\n$X". Creation, lookup and deletion must all use the same format,
// or existing objects are no longer recognised.
std::string TotalStatsTemplate(const StatItem& item) {
  return item.GetDescription() + ":\r\n" + item.GetTemplate();
}

bool IsLetterStatsObject(const CGraphic* graphic) {
  return graphic && (graphic->Flags5 & kPF5StatsText) &&
         CBaseGraphic::HasPF7Flags(graphic, kPF7LetterStats);
}

TitleBlockMargins GetTitleBlockMargins(CEditorLink& editor) {
  if (auto* layout = dynamic_cast<CLayoutFileEditor*>(&editor)) {
    // The paddings are kept left, bottom, right, top.
    const float* pad = layout->GetLayoutPage().TitleBlockPadding;
    // The right padding comes first, then the top one. Both are percentages of the title block's
    // own width and height, as FormatNewStats applies them.
    return TitleBlockMargins{pad[2], pad[3]};
  }
  return GetTitleBlockMargins();
}

bool IsTitleBlockObject(const CBaseGraphic* graphic) {
  // The walk climbs through the owner groups, so an object nested at any depth in a title-block
  // group counts as part of the title block.
  for (const CBaseGraphic* g = graphic; g; g = g->OwnerGroup)
    if (const CGraphic* part = const_cast<CBaseGraphic*>(g)->GetAsPart())
      if (IsTitleBlockGraphic(part)) return true;
  return false;
}

int CollectTitleBlockObjects(CEditorLink& editor, std::vector<CGraphic*>& list, FRECT& bounds) {
  int count = 0;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!IsTitleBlockGraphic(g)) continue;
    // The first object found replaces whatever bounds held and later ones widen it. When the
    // layout has no title block, bounds stays as passed in and only the returned 0 tells the
    // caller.
    bounds = Union(bounds, g->GetRotatedBounds(), count == 0);
    list.push_back(g);
    ++count;
  }
  return count;
}

CGraphic* FindTotalStatsObject(CEditorLink& editor, const std::string& templateText) {
  return FindStatisticsPicture(&editor, templateText);
}

CGraphic* CreateStatsTextObject(CEditorLink& editor, const char* name, float x, float y,
                                float fontSize, const std::string* templateText, bool selected) {
  CGraphic shape;
  shape.Create(nullptr, nullptr, false);
  // A square of the font size stands in as the outline until SetText replaces it. Its origin is
  // put one font size below y, so that its top left is at (x, y).
  shape.AddRectLoop(0, fontSize, fontSize, 0);
  shape.RecalcBoundsDefault();
  shape.Org = FPOINT(x, y - fontSize);
  shape.SetName(name);
  CGraphic* added = editor.AddPart(shape, true, false, 0);
  if (!added) return nullptr;
  added->TTDrawObj = new CTTDrawObj;
  added->TTDrawObj->SetFontSize(fontSize);
  added->TTDrawObj->Name = name;
  if (templateText) added->TTDrawObj->Template = *templateText;
  // Drawn at scale 1; the graphic's outline becomes the text's rectangle.
  added->TTDrawObj->SetText(name, added);
  // The text has an outline of its own, so the corner is set again after SetText. From here on the
  // work is on the graphic that AddPart returned, not on the local shape.
  added->MoveTopLeftTo(x, y);
  added->Update(0, 0);
  if (selected) editor.SimpleSelectGraphic(added);
  return added;
}

void FormatNewStats(CEditorLink& editor, CLogFile* log) {
  if (Globals.EnableRealTimeStats == 0) return;
  Log(log, "\nFormatNewStats()");
  StatsConfigurations& all = GetStatsConfigurations();
  StatsConfiguration* active = all.GetActive();
  if (!active) return;

  const float W = editor.GetPageWidth();
  const float h = W * active->GetFontHeight();
  const float margin = 0.03f * W;
  const int P = active->GetItemCount();
  // An estimate of the grid rows from cells 10h wide. With W = 100 and h = 2, six items give 6 *
  // 20 / 100 = 1.2, so 1 row. P counts hidden and letter items too. The test on W avoids a
  // division by zero.
  const int rows = std::max(1, W > 0 ? static_cast<int>(P * 10 * h / W) : 1);
  float x = margin;
  float y = rows * 3 * h + margin;
  // Sorting works on a copy, which leaves the active configuration's own order alone. letterItems
  // later points into this copy, so it has to live to the end of the function.
  StatsConfiguration sorted = *active;
  sorted.SortItemsByOrder();
  CLogFile realTime("real-time-led-stats.log", "at", true);

  // The totals grid.
  std::set<std::string> placedTemplates;
  std::vector<CGraphic*> placed;
  for (int i = 0; i < sorted.GetItemCount(); ++i) {
    const StatItem& item = *sorted.GetItem(i);
    if (!item.IsShown() || item.IsLetterItem()) continue;
    const std::string text = TotalStatsTemplate(item);
    placedTemplates.insert(text);
    realTime.Write(FormatTemp("StatItem: %s at %.3f,%.3f", item.GetLogText().c_str(), x, y));
    // An object that already has this template is only moved, so it keeps its identity and look.
    // Only a missing one is created, with "[text]" as a placeholder until UpdateVariableText fills
    // in the figures.
    CGraphic* object = FindTotalStatsObject(editor, text);
    if (object) {
      object->MoveTopLeftTo(x, y);
      realTime.Write(FormatTemp("  Update existing total stats: template \"%s\" pExistingGr %p",
                                text.c_str(), static_cast<void*>(object)));
    } else {
      object = CreateStatsTextObject(editor, "[text]", x, y, h, &text, false);
      realTime.Write(FormatTemp("  Add new total stats: template \"%s\" pGr %p", text.c_str(),
                                static_cast<void*>(object)));
      if (object) {
        object->SetFillColor(CColor6(), 0);
        object->SetStrokeColor(CColor6());
        object->Update(0, 0);
      }
    }
    if (object) placed.push_back(object);
    x += 10 * h;
    // The row ends when another whole cell would cross the page width. With W = 100, h = 2 and a
    // margin of 3, items stand at x = 3, 23, 43 and 63; the next cell would end at 103, so y drops
    // by 6 and x returns to 3.
    if (W < x + 10 * h) {
      y -= 3 * h;
      x = margin;
    }
  }

  // Statistics objects of no placed item go: letter statistics objects and
  // objects of another configuration's items. Title-block objects and the
  // user's own template texts stay.
  Log(log, "Deleting start\n");
  const std::set<std::string> configured = ConfigurationTemplates(all);
  // The objects are collected first and deleted afterwards, so the walk never runs over a list
  // that is changing. This pass must also come before the letter rows are built, since it would
  // take the new letter objects as well: they are made afresh on each run.
  std::vector<CGraphic*> doomed;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    if (!g->TTDrawObj || !g->TTDrawObj->HasTemplate() || IsTitleBlockObject(g)) continue;
    if (placedTemplates.count(g->TTDrawObj->Template)) continue;
    if (IsLetterStatsObject(g) || configured.count(g->TTDrawObj->Template)) doomed.push_back(g);
  }
  for (CGraphic* g : doomed) editor.DeleteGraphic(g, false, true);
  Log(log, "Deleting done\n");

  // Neighbours in one row do not overlap.
  for (std::size_t i = 0; i + 1 < placed.size(); ++i) {
    // The bounds are read anew for each pair, so a shift is passed on along the row. If the first
    // spans 3 to 28 and the second starts at 23, the second moves to 28 + 0.05 * 25 = 29.25. Equal
    // tops mean the same row.
    const FRECT b1 = placed[i]->GetRotatedBounds();
    const FRECT b2 = placed[i + 1]->GetRotatedBounds();
    realTime.Write(FormatTemp("adjust: bounds1.right %.3f  bounds2.left %.3f", b1.right, b2.left));
    if (b1.top == b2.top && b1.right > b2.left)
      placed[i + 1]->MoveTopLeftTo(b1.right + 0.05f * (b1.right - b1.left), b2.top);
  }

  // The letter rows below the title block.
  std::vector<const StatItem*> letterItems;
  for (int i = 0; i < sorted.GetItemCount(); ++i) {
    const StatItem* item = sorted.GetItem(i);
    if (item->IsShown() && item->IsLetterItem()) letterItems.push_back(item);
  }
  FRECT R;
  std::vector<CGraphic*> titleBlock;
  realTime.Write("\n");
  if (CollectTitleBlockObjects(editor, titleBlock, R) > 0 && !letterItems.empty()) {
    std::vector<CGraphic*> letters;
    position = nullptr;
    // A letter is an LED graphic without a text object. With fewer than two of them no rows are
    // made, as the totals already cover a single letter.
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->IsLED() && !g->TTDrawObj) letters.push_back(g);
    const TitleBlockMargins margins = GetTitleBlockMargins(editor);
    const float x0 = R.right - (R.right - R.left) * (margins.rightPct / 100.0f);
    float rowY = R.top - 0.75f * h - (R.top - R.bottom) * (margins.topPct / 100.0f);
    std::vector<CGraphic*> made;
    if (letters.size() > 1) {
      for (CGraphic* letter : letters) {
        float cx = x0;
        for (const StatItem* item : letterItems) {
          const float w = 3 * h * (item->GetWidthPercentage() / 100.0f);
          const bool right = (item->GetStatus() & kStatRightAnchored) != 0;
          // The position is cut to a whole number. With h = 2 and a width of 50 percent, w is 3; a
          // right-anchored item at cx = 10 gets 10 + 2.1 = 12.1, cut to 12.
          const float X = static_cast<float>(static_cast<int>(right ? cx + 0.7f * w : cx));
          CGraphic* object =
              CreateStatsTextObject(editor, "[letter]", X, rowY, h, &item->GetTemplate(), false);
          // The column advances before the null test, so an object that could not be created
          // leaves its column empty and the others stay aligned.
          cx += w;
          if (!object) continue;
          // These two flags together are what IsLetterStatsObject tests. Without both, the next
          // run would not know the object as a letter statistics object.
          object->Flags5 |= kPF5StatsText;
          object->Flags7 |= kPF7LetterStats;
          object->TTDrawObj->LinkedGraphic = letter->LinkID;
          made.push_back(object);
          UpdateLetterStats(editor, object, letter->LinkID, &realTime);
          if (right) {
            // UpdateLetterStats keeps the upper-left corner while the text changes, so the anchor
            // and position of a right-anchored item are set only after it.
            object->SetAnchor(4);
            object->SetPosition(X, rowY);
          }
          realTime.Write(
              FormatTemp("  update letter stats for gr %p: \"%s\", pTTDO %p, linked gr %s",
                         static_cast<void*>(letter), item->GetTemplate().c_str(),
                         static_cast<void*>(object->TTDrawObj), letter->LinkID.Format().c_str()));
          object->SetFillColor(CColor6(), 0);
          object->SetStrokeColor(CColor6());
        }
        rowY -= 1.5f * h;
      }
    }
    if (!made.empty()) {
      FRECT B;
      for (std::size_t i = 0; i < made.size(); ++i)
        B = Union(B, made[i]->GetRotatedBounds(), i == 0);
      CGroup* group = editor.AddNewGroup(false);
      if (group) {
        for (CGraphic* object : made) group->AddGraphic(object, false, true, true);
        group->Type2 |= kEO2RotateLock | 0x80000000u;
        group->NormalizeGroup(0);
        // The block ends 3h above the title block's bottom edge: shrunk,
        // its top kept.
        for (CGraphic* edge : titleBlock) {
          if (std::strcmp(edge->Name, "BottomEdge") != 0) continue;
          const float limit = edge->GetRotatedBounds().top + 3 * h;
          if (limit <= B.bottom) break;
          // The factor fits the block between its top and the limit: top 28, bottom 4 and limit 10
          // give 18 / 24 = 0.75. A block that already ends above the limit is left alone, and so
          // is one whose top is not above it, where the factor would not be positive.
          const float f = (B.top - limit) / (B.top - B.bottom);
          if (!(f > 0)) break;
          group->MultiplyScaleFactor(f);
          group->Update(0x400, 0);
          group->NormalizeGroup(0);
          FRECT now;
          for (std::size_t i = 0; i < made.size(); ++i)
            now = Union(now, made[i]->GetRotatedBounds(), i == 0);
          // Scaling may move the top edge, so the bounds are measured again and each object is
          // shifted by the same amount to bring the top back.
          const float dy = B.top - now.top;
          for (CGraphic* object : made) {
            const FPOINT corner = object->GetTopLeft();
            object->MoveTopLeftTo(corner.x, corner.y + dy);
          }
          group->NormalizeGroup(0);
          group->Update(0x400, 0);
          break;
        }
      }
    }
  }
  if (auto* host = dynamic_cast<CGraphicHost*>(&editor)) host->RegenAllGraphics(true, false);
  int count = 0;
  position = nullptr;
  while (editor.GetNextGraphic(position)) ++count;
  Log(log, FormatTemp("  %d graphics present", count));
}
