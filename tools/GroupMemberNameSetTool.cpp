/*
 * Names the members of the current group one key press at a time, from left to right. Creation
 * goes through Start, which collects and sorts the members; after that index_ alone says which one
 * is next. Letters and digits name that member and move on, while arrow keys, Home, End and two
 * commands only move the index. Painting draws handles on the member at the index, so moves are
 * followed by a redraw or by drawing the handles directly.
 */
#include "tools/GroupMemberNameSetTool.h"

#include <algorithm>
#include <cctype>

#include "editor/LayoutCommandChain.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/base/BaseGraphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/VirtualKeys.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceCursors.h"

namespace {

constexpr unsigned kNamingCursor = 404;
constexpr int kNamingHint = 7860;
constexpr UINT kCmdPrevious = 179;
constexpr UINT kCmdNext = 180;

void ShowNamingCursor() {
  HCURSOR cursor = LoadResCursor(kNamingCursor);
  SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_ARROW));
}

}  // namespace

// Answers false when the current object is missing or is not a group; the creating procedure then
// deletes the tool.
bool CGroupMemberNameSetTool::Start(CPartEditor* editor) {
  parts_ = editor;
  CBaseGraphic* current = editor ? editor->GetCurrentObject() : nullptr;
  group_ = current ? current->GetAsGroup() : nullptr;
  if (!group_) return false;
  m_ToolId = static_cast<int>(kCmdSetGroupMemberNames);
  CGraphics collected;
  group_->CollectGraphics(collected);
  members_.clear();
  for (int i = 0; i < collected.GetSize(); ++i)
    if (CBaseGraphic* g = collected.GetAt(i)) members_.push_back(g);
  // Sorted by left edge, so typing follows the layout from left to right. The sort is stable:
  // members with equal left edges keep the order in which the group delivered them.
  std::stable_sort(members_.begin(), members_.end(), [](CBaseGraphic* a, CBaseGraphic* b) {
    return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
  });
  index_ = 0;
  editor->DBUpdate(kRedrawAll, nullptr);
  m_Destroyed = 0;
  if (HWND work = editor->GetWorkWindow()) SetFocus(work);
  ShowNamingCursor();
  return true;
}

// Null for an index outside the list, which covers an empty list as well.
CBaseGraphic* CGroupMemberNameSetTool::Current() const {
  if (index_ < 0 || index_ >= static_cast<int>(members_.size())) return nullptr;
  return members_[static_cast<std::size_t>(index_)];
}

void CGroupMemberNameSetTool::UpdateGroup() {
  if (group_) group_->Update(1024, 0);
}

// Stops at the first member, whereas Next wraps: with three members, Next goes 0, 1, 2, 0.
void CGroupMemberNameSetTool::Previous() {
  if (index_ > 0) --index_;
  UpdateGroup();
}

void CGroupMemberNameSetTool::Next() {
  ++index_;
  if (index_ >= static_cast<int>(members_.size())) index_ = 0;
  UpdateGroup();
}

void CGroupMemberNameSetTool::First() {
  index_ = 0;
  UpdateGroup();
}

void CGroupMemberNameSetTool::Last() {
  // An empty list gives 0 rather than -1.
  index_ = members_.empty() ? 0 : static_cast<int>(members_.size()) - 1;
  UpdateGroup();
}

void CGroupMemberNameSetTool::OnPaint() {
  if (CBaseGraphic* member = Current()) DrawSelectionHandles(member, parts_, 0, false);
  if (parts_) parts_->ShowHint(kNamingHint);
}

LRESULT CGroupMemberNameSetTool::OnMouseMove(WPARAM, LPARAM) {
  ShowNamingCursor();
  if (parts_) parts_->ShowHint(kNamingHint);
  return 0;
}

namespace {
// The commands the tool's command slot takes, beside its switch.
const bool kOnCommandListed = RegisterLayoutSwitchCommands(
    {"CGroupMemberNameSetTool::OnCommand",
     {kCmdPrevious, kCmdNext},
     &RunToolCommandHook<CGroupMemberNameSetTool>});
}  // namespace

LRESULT CGroupMemberNameSetTool::OnCommand(WPARAM id, LPARAM lParam) {
  // The id sits in the low word of the command parameter, so the high word is masked off.
  if (LOWORD(id) == kCmdPrevious) {
    Previous();
    return 0;
  }
  if (LOWORD(id) == kCmdNext) {
    Next();
    return 0;
  }
  return CEditTool::OnCommand(id, lParam);
}

void CGroupMemberNameSetTool::OnDestroy() {
  m_Destroyed = 1;
  CEditTool::OnDestroy();
}

LRESULT CGroupMemberNameSetTool::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN) {
    switch (wParam) {
      case VK_END:
        Last();
        break;
      case VK_HOME:
        First();
        break;
      case VK_LEFT:
        Previous();
        break;
      case VK_RIGHT:
        Next();
        break;
      default:
        // Other keys end here with 1 and do not reach the base class.
        return 1;
    }
    // The highlight shows on the new member.
    if (parts_) parts_->DBUpdate(kRedrawAll, nullptr);
    return 0;
  }
  return CEditTool::WindowProc(message, wParam, lParam);
}

LRESULT CGroupMemberNameSetTool::OnChar(WPARAM character, LPARAM) {
  const int c = static_cast<int>(character & 0xFF);
  if (c == ' ') return 0;
  // The characters % and ' have the same codes as the left and right arrow keys, and they move the
  // same way.
  if (c == '%') {
    Previous();
    return 0;
  }
  if (c == '\'') {
    Next();
    return 0;
  }
  if (!std::isalnum(static_cast<unsigned char>(c))) return 0;
  if (CBaseGraphic* member = Current()) {
    // The name is exactly one character, replacing whatever the member was called.
    const char name[2] = {static_cast<char>(c), 0};
    member->SetNameInline(name);
    UpdateGroup();
    // The index moves on only after the member is named, and returns to the first one after the
    // last.
    ++index_;
    if (!Current()) index_ = 0;
    if (CPartEditor* editor = CPartEditor::GetCurrent()) editor->DBUpdate(kRedrawAll, nullptr);
  } else {
    index_ = 0;
  }
  if (CBaseGraphic* member = Current()) DrawSelectionHandles(member, parts_, 0, false);
  return 0;
}

LRESULT GroupMemberNameSetToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                   WPARAM wParam, LPARAM lParam) {
  if (message == kToolMsgCreate) {
    auto* parts = dynamic_cast<CPartEditor*>(editor);
    if (!parts) return 0;
    auto* made = new CGroupMemberNameSetTool();
    made->Init(editor);
    // A tool that could not start is deleted here, and 0 is returned instead of its address.
    if (!made->Start(parts)) {
      delete made;
      return 0;
    }
    return reinterpret_cast<LRESULT>(made);
  }
  return DispatchToTool<CGroupMemberNameSetTool>(tool, message, wParam, lParam);
}

void InstallGroupMemberNameSetTool() {
  SetLayoutToolFactory(kCmdSetGroupMemberNames, &GroupMemberNameSetToolProc);
}
