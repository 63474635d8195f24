/*
 * Replaces the wording of a text graphic or of a group of text lines, and reads the present
 * wording back for editing. Wording travels as one string with line breaks, which
 * SplitChangeCopyWording turns into lines. ChangeCopy treats paragraph text and bitmap text as one
 * object each, and otherwise gives each line a part of its own; ChangeGroupCopy spreads the lines
 * over the group's members. Each edit builds its action before the change and commits it
 * afterwards, inside one action group.
 */
#include "text/ChangeCopy.h"

#include <cstdio>
#include <memory>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/records/TTDrawObj.h"
#include "platform/dialogs/MessageBox.h"
#include "text/ParaText.h"
#include "text/ParaTextCopyChangeAction.h"
#include "text/TextDef.h"
#include "text/TextEngine.h"
#include "text/TextEngine2.h"

namespace {

constexpr const char* kSourceFile = "TextMisc.cpp";
constexpr const char* kChangeCopyName = "Change Copy";
constexpr const char* kChangeGroupCopyName = "Change Group Copy";
constexpr const char* kNewLineName = "New Line";
constexpr const char* kTooLong =
    "Your line of text is too long. 299 characters is the limit. The extra  characters will be "
    "truncated.";

// The line's text set and rebuilt inside one deep-copy step.
void ChangeLine(CGraphic& line, const std::string& text) {
  CTextEngine& engine = CTextEngine::Instance();
  const bool neon = line.IsNeon();
  line.Update(0, 0);
  const std::string name = std::string("Change Copy '") + line.Name + "' to '" + text + "'";
  auto* action = new COVDeepAction(name.c_str(), &line, false, 0, __LINE__, __FILE__);
  if (neon) action->SetRegenNeon(true);
  engine.SetText(&line, text.c_str(), 0);
  engine.RecreateText(&line, 1, 0);
  if (neon) line.RegenNeonTube(0, 0);
  action->Commit();
  line.Update(0, 0);
}

// The parts of the group in their order.
std::vector<CGraphic*> GroupLines(const CGroup& group) {
  std::vector<CGraphic*> lines;
  for (CBaseGraphic* member : group.GetMembers())
    if (CGraphic* part = CBaseGraphic::GetAsPartSafe(member)) lines.push_back(part);
  return lines;
}

}  // namespace

// Accepts LF and CR LF breaks. "A\r\n\r\nB\r\n" gives "A", "" and "B": blank lines inside are
// kept, while a final break adds none. Lines over the limit are shortened, and cut, when given,
// receives how many were.
std::vector<std::string> SplitChangeCopyWording(const std::string& wording, int* cut) {
  if (cut) *cut = 0;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < wording.size()) {
    std::size_t end = wording.find('\n', start);
    if (end == std::string::npos) end = wording.size();
    std::string line = wording.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kChangeCopyLineLimit) {
      line.resize(kChangeCopyLineLimit);
      if (cut) ++*cut;
    }
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

void ShowChangeCopyLineTooLong() {
  AppMessageBox(TranslateText(kTooLong), nullptr, MB_OK | MB_ICONWARNING);
}

// The group takes precedence when both are given, and with neither the result is empty. Group
// lines are joined with CR LF, which SplitChangeCopyWording takes apart again.
std::string GetChangeCopyWording(CGraphic* graphic, CGroup* group) {
  if (group) {
    std::string wording;
    for (CGraphic* line : GroupLines(*group)) {
      if (!wording.empty()) wording += "\r\n";
      wording += line->Name;
    }
    return wording;
  }
  if (!graphic) return {};
  if (graphic->ParaText) return graphic->ParaText->Text;
  TEXTDEF definition;
  definition.InitFromGraphic(*graphic);
  return definition.Text;
}

// Returns 1 on every path, including when there is nothing to do. In the line-by-line case the
// caller's definition is changed too: its origin and text follow the line being written.
int ChangeCopy(CEditorLink& editor, CGraphic* graphic, TEXTDEF& definition,
               const std::string& wording) {
  if (!graphic || wording.empty()) return 1;
  if (graphic->ParaText) {
    CActionGroupScope scope(TranslateText(kChangeCopyName), __LINE__, kSourceFile);
    graphic->Update(0, 0);
    auto* action = new CParaTextCopyChangeAction(graphic);
    std::string text = wording;
    // The paragraph keeps line feeds alone.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
      text.erase(at, 1);
    graphic->ParaText->SetTextAndLetters(*graphic, text);
    CTextEngine2::RegenParaText(*graphic, true);
    action->Commit();
    graphic->Update(0, 0);
    return 1;
  }
  int cut = 0;
  const std::vector<std::string> lines = SplitChangeCopyWording(wording, &cut);
  if (lines.empty()) return 1;
  if (graphic->HasBitmap() && graphic->TTDrawObj) {
    CActionGroupScope scope(TranslateText(kChangeCopyName), __LINE__, kSourceFile);
    // The corner and scale are saved before SetText and put back after it, so the new wording
    // starts at the same top left whatever its size.
    const FRECT bounds = graphic->GetRotatedBounds();
    const float scale = graphic->scale;
    graphic->Update(0, 0);
    auto* action = new COVDeepAction(kChangeCopyName, graphic, false, 0, __LINE__, __FILE__);
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    graphic->TTDrawObj->SetText(text, graphic);
    graphic->scale = scale;
    graphic->Update(0, 0);
    graphic->MoveTopLeftTo(bounds.left, bounds.top);
    action->Commit();
    for (int i = 0; i < cut; ++i) ShowChangeCopyLineTooLong();
    return 1;
  }
  CActionGroupScope scope(TranslateText(kChangeCopyName), __LINE__, kSourceFile);
  CGraphic* line = graphic;
  // With a height of 10 and a spacing of 2 the step is 12, so three lines starting at y 100 stand
  // at 100, 88 and 76.
  const float step = definition.Height + definition.LineSpacing;
  for (int i = 0; i < cut; ++i) ShowChangeCopyLineTooLong();
  for (std::size_t i = 0; i < lines.size() && line; ++i) {
    std::snprintf(definition.Text, sizeof definition.Text, "%s", lines[i].c_str());
    ChangeLine(*line, lines[i]);
    // Leaves before the origin moves, so after the last line the definition still describes that
    // line.
    if (i + 1 == lines.size()) break;
    definition.Origin.y -= step;
    definition.Text[0] = '\0';
    // Each new line is a copy of the one just written, so moving it by a single step is enough.
    CGraphic* copy = editor.AddPart(*line, true, false, 0);
    if (!copy) break;
    copy->TranslateXY(0, -step);
    copy->Update(0, 0);
    line = copy;
  }
  scope.Stop(__LINE__, kSourceFile);
  return 1;
}

int ChangeGroupCopy(CEditorLink& editor, CGroup* group, const std::string& wording) {
  if (!group || wording.empty()) return 1;
  group->Update(1024, 0);
  CActionGroupScope scope(TranslateText(kChangeGroupCopyName), __LINE__, kSourceFile);
  CTextEngine& engine = CTextEngine::Instance();
  const std::vector<CGraphic*> members = GroupLines(*group);
  int cut = 0;
  const std::vector<std::string> lines = SplitChangeCopyWording(wording, &cut);
  for (int i = 0; i < cut; ++i) ShowChangeCopyLineTooLong();
  if (members.empty()) return 1;
  // The first member's origin sets the left edge for all lines and the height of the first one;
  // the other members' old positions are not used.
  const float x = members.front()->Org.x;
  float y = members.front()->Org.y;
  std::size_t next = 0;
  bool ended = false;
  CGraphic* last = nullptr;
  for (CGraphic* member : members) {
    // A blank line ends the reuse of members just as running out of lines does. From there on the
    // remaining members are taken out of the group and deleted.
    if (!ended && (next >= lines.size() || lines[next].empty())) ended = true;
    if (ended) {
      CBaseGraphic::SetOwner(member, nullptr, true, false);
      editor.DeleteGraphic(member, false, true);
      continue;
    }
    member->Update(0, 0);
    auto* action = new COVDeepAction(kChangeCopyName, member, false, 0, __LINE__, __FILE__);
    const bool neon = member->IsNeon();
    engine.SetText(member, lines[next].c_str(), 0);
    // The origin is set before RecreateText so that the letters are rebuilt at the new place.
    member->Org = FPOINT(x, y);
    engine.RecreateText(member, 1, 0);
    if (neon) member->RegenNeonTube(0, 0);
    action->Commit();
    member->Update(0, 0);
    // Measured after the rebuild, so the gap follows the new text: from y 50, a height of 8 and a
    // spacing of 2 put the next line at 40.
    y -= engine.GetTextHeight(member) + member->LineSpacing;
    last = member;
    ++next;
  }
  // The wording left after the members becomes new lines below.
  for (; last && next < lines.size(); ++next) {
    // Blank lines take no space here. For "A", "" and "B" in a group of three, A goes into the
    // first member, the other two are deleted, and B is added directly below A.
    if (lines[next].empty()) continue;
    CGraphic copy(*last, 0);
    engine.SetText(&copy, lines[next].c_str(), 0);
    copy.Org = FPOINT(x, y);
    engine.RecreateText(&copy, 1, 0);
    CGraphic* added = editor.AddPartOnLayer(copy, true, false, 0);
    if (!added) break;
    // The owner is set on the part the editor returned, since the local copy ends with this pass
    // of the loop.
    CBaseGraphic::SetOwner(added, group, true, false);
    y -= engine.GetTextHeight(added) + added->LineSpacing;
  }
  // Members may have been deleted or added above, so the list is rebuilt before the bounds are
  // computed from it.
  group->RebuildMemberList(false);
  group->RecalcBounds(true, true, false, true, false);
  group->Update(1024, 0);
  scope.Stop(__LINE__, kSourceFile);
  return 1;
}
