// Merging the title-block template into the layout: the template imported
// as one group and scaled so that its "Content" area (or the page's padding
// rectangle) covers the layout's content, as one undo group "Merge Title
// Block", every step written to "title-block-merge.log".
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/LayoutEditor.h"
#include "editor/titleblock/TitleBlockCommands.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/LEDInfoRow.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/system/ProcessMemory.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

namespace {

// The string resources for the undo group's name and for two refusals: a template with no members,
// and a fitting rectangle with no width or height.
constexpr unsigned kTextMergeTitleBlock = 40139;
constexpr unsigned kTextNoObjects = 50190;
constexpr unsigned kTextNoHeight = 50191;

// Divides as double so that the fraction survives for the log's "%.3f": 1572864 bytes give 1.500.
double MemoryMB() { return WorkingSetBytes() / (1024.0 * 1024.0); }

std::string RectText(const FRECT& r) {
  return FormatTemp("%.3f,%.3f,%.3f,%.3f", r.left, r.top, r.right, r.bottom);
}

// The cursor starts null and GetNextGraphic moves it on until it returns null. A graphic whose
// layer id finds no layer is logged with an empty layer name.
void LogGraphics(CLogFile& log, CLayoutEditor& editor, const char* when) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    const CLayer* layer = editor.GetLayerList().GetLayerById(g->LayerID);
    log.Write(FormatTemp("%s[%s]: %s", when, layer ? layer->GetName() : "", g->Name));
  }
}

void Warn(const std::string& text) { AppMessageBox(text.c_str(), nullptr, MB_ICONEXCLAMATION); }

}  // namespace

// Returns true only once the members have been scaled and their actions committed. An empty path,
// a failed import, an empty group or a flat template rectangle all give false. With replace false,
// a title block already there in title-block mode is fitted again instead of being imported anew.
bool MergeTitleBlock(CLayoutEditor& editor, bool replace) {
  CLogFile log("title-block-merge.log", "at");
  const std::string path = Globals.TitleBlockTemplatePath;
  log.Write(FormatTemp("\n-----------------\nTemplate file: %s", path.c_str()));
  // Leaves before the undo group opens, so that an empty path adds nothing to the undo list and
  // leaves the view as it is.
  if (path.empty()) return false;

  editor.PostDefaultToolCommand();
  bool merged = false;
  {
    CActionGroupScope scope(GetResString(kTextMergeTitleBlock), __LINE__, __FILE__);
    // All three must hold to reuse the present title block: title-block mode, no request to
    // replace, and objects to reuse. Otherwise the template file is read.
    const bool keep = IsTitleBlockMode() && !replace && HasTitleBlockObjects(editor);
    // The content: every graphic outside the title block.
    std::vector<CGraphic*> content, existing;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if (IsTitleBlockGraphic(g))
        existing.push_back(g);
      else
        content.push_back(g);
    }
    const FRECT contentRect = UnionOfBounds(content);
    // In title-block mode the user sees what is fitted to what: the
    // content and the title block there is, framed on the screen until the
    // merge redraws.
    if (IsTitleBlockMode()) {
      if (!content.empty()) editor.FrameRect(contentRect, false, RGB(255, 0, 0), PS_DASH, false, 1);
      if (!existing.empty())
        editor.FrameRect(UnionOfBounds(existing), false, RGB(0, 0, 255), PS_DASH, false, 1);
    }
    log.Write(FormatTemp("Memory used: %.3f MB", MemoryMB()));
    LogGraphics(log, editor, "Before");

    log.Write("Importing template file");
    CGroup* group = nullptr;
    if (keep) {
      // The old objects are gathered under a fresh group, so that everything below can treat them
      // just like an imported template.
      group = editor.AddNewGroup(false);
      if (group) {
        group->SetName("Title Block");
        for (CGraphic* g : existing) CBaseGraphic::SetOwner(g, group, true, false);
        group->Rebuild(true);
      }
    } else {
      // The template is read before the old title block goes, so that a
      // template that cannot be read changes nothing on the page.
      group = ImportTitleBlockFile(editor, path);
      if (group)
        for (CGraphic* g : existing) {
          log.Write(FormatTemp("Deleting existing title block object: %s", g->Name));
          editor.DeleteGraphic(g, false, true);
        }
    }
    if (!group) {
      log.Write(FormatTemp("Failed to load title block - memory used: %.3f MB", MemoryMB()));
      Warn(FormatTemp("Title block file not found:\r\n\r\n%s", path.c_str()));
    } else {
      log.Write(FormatTemp("After importing title block - Memory used: %.3f MB", MemoryMB()));
      LogGraphics(log, editor, "After");
      const std::vector<CGraphic*> members = GroupGraphics(group);
      log.Write(FormatTemp("Template imported: group contains %d objects",
                           static_cast<int>(members.size())));
      group->Type2 |= kEO2TitleBlockMerge;
      group->Rebuild(true);
      if (members.empty()) {
        Warn(TranslateText(GetResString(kTextNoObjects)));
      } else {
        // Every member keeps its state for undo while it is marked and
        // scaled.
        std::vector<std::unique_ptr<COVDeepAction>> actions;
        CGraphic* contentObject = nullptr;
        for (CGraphic* g : members) {
          actions.emplace_back(
              new COVDeepAction("Merge Title Block", g, false, 0, __LINE__, __FILE__));
          log.Write(FormatTemp("Template object: %s", g->Name));
          MarkTitleBlockGraphic(*g);
          g->Flags3 |= kPF3ImportedTitleBlock;
          // Only the first object named exactly "Content" or "content" defines the area; other
          // spellings such as "CONTENT", and later matches, are scaled as ordinary members.
          if (!contentObject &&
              (std::strcmp(g->Name, "Content") == 0 || std::strcmp(g->Name, "content") == 0))
            contentObject = g;
        }
        FRECT templateRect = UnionOfBounds(members);
        bool ownBounds = true;
        if (contentObject) {
          log.Write("Found Content object");
          templateRect = contentObject->GetRotatedBounds();
          ownBounds = false;
        }
        // In title-block mode the padding rectangle replaces the members' own bounds, and for a
        // kept title block it replaces even a Content object's. Outside that mode the Content
        // object's bounds count, or failing one, the bounds of all members.
        if ((keep || ownBounds) && IsTitleBlockMode())
          templateRect = GetTitleBlockPaddingRect(editor);
        // A Content object marks the area exactly, so no margin is added; otherwise 8% of the
        // content's height goes on all four sides. Content 200 wide and 100 high gets a margin of
        // 8 and a mapping of 216 by 116. Y grows upwards here, hence bottom falls and top rises.
        const float margin = contentObject ? 0.0f : 0.08f * contentRect.Height();
        log.Write(FormatTemp("Margin: %f", margin));
        FRECT mapping = contentRect;
        mapping.left -= margin;
        mapping.right += margin;
        mapping.bottom -= margin;
        mapping.top += margin;
        log.Write(FormatTemp("contentMappingRect: %s", RectText(mapping).c_str()));
        // Zero width or height would be a divisor in the aspect and the factor below, so the
        // actions are dropped uncommitted and merged stays false.
        if (templateRect.Height() == 0 || templateRect.Width() == 0) {
          for (auto& action : actions) action.reset();
          Warn(TranslateText(GetResString(kTextNoHeight)));
        } else {
          // The larger of the two ratios is chosen, so that the scaled template rectangle covers
          // the mapping in both directions. For a mapping of 216 by 116 and a template of 100 by
          // 50, 0.5 is below 0.537, so the factor is 116 / 50 = 2.32 and the width becomes 232,
          // more than the 216 needed.
          const float contentAspect = mapping.Height() / mapping.Width();
          const float templateAspect = templateRect.Height() / templateRect.Width();
          const float factor = templateAspect < contentAspect
                                   ? mapping.Height() / templateRect.Height()
                                   : mapping.Width() / templateRect.Width();
          log.Write(FormatTemp("Scaling group: %f (contentDataAspect %f, templateDataAspect %f)",
                               factor, contentAspect, templateAspect));
          // Scaled about the template rectangle's lower-left corner, which
          // then lands on the mapping's.
          const FPOINT about(templateRect.left, templateRect.bottom);
          // Bounds are measured again after scaling because the move is the difference between the
          // wanted corner and the one scaling left. With a factor of 2, about.x 10 and
          // mapping.left 0, a member whose left was 30 ends at 40, wherever MultiplyScaleFactor
          // put it.
          for (CGraphic* g : members) {
            const FRECT before = g->GetRotatedBounds();
            g->MultiplyScaleFactor(factor);
            const FRECT after = g->GetRotatedBounds();
            g->TranslateXY(mapping.left + (before.left - about.x) * factor - after.left,
                           mapping.bottom + (before.bottom - about.y) * factor - after.bottom);
            g->ClearNoDraw(0);
            g->FlagRegen(0, 0, 0, 0);
          }
          // The unique_ptr gives up each action as it is committed, so that the vector does not
          // delete it at the end of the block.
          for (auto& action : actions) action.release()->Commit();
          group->Rebuild(true);
          // The Content object only marks the area and is not part of the finished title block. It
          // goes last, after its bounds have served and its own action is committed, but still
          // inside the undo group.
          if (contentObject) editor.DeleteGraphic(contentObject, false, true);
          merged = true;
        }
      }
    }
    scope.Stop(__LINE__, __FILE__);
  }
  // The first bounds are assigned rather than joined, so that the default rectangle never enters
  // the union and stretches the view.
  if (merged) {
    FRECT all;
    bool first = true;
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position)) {
      if (first)
        all = g->GetRotatedBounds();
      else
        all.Union(g->GetRotatedBounds());
      first = false;
    }
    // 2% of the size is added on each side: bounds of 100 by 50 are shown as 104 by 52.
    const float w = all.Width() * 0.02f, h = all.Height() * 0.02f;
    all.left -= w;
    all.right += w;
    all.bottom -= h;
    all.top += h;
    editor.RegenAllGraphics(false, false);
    editor.SetView(all);
  }
  // Runs after a failed merge too, so that the frames drawn on the screen above do not stay there.
  editor.DBUpdate(kRedrawAll, nullptr);
  return merged;
}
