/*
 * Writes one of two stored colours to the layout page's background and asks for a redraw. Redo and
 * Undo share Apply and differ only in the colour they pass. The constructor just stores its
 * arguments: it neither changes the page nor records the action.
 */
#include "editor/actions/ChangeBackgroundColorAction.h"

#include "editor/LayoutEditor.h"

namespace {

constexpr unsigned kStrChangeBackgroundColor = 50083;
// The redraw of a changed page: every display buffer drawn again.
constexpr UINT kRedrawPage = 0x10000;

}  // namespace

CChangeBackgroundColorAction::CChangeBackgroundColorAction(CLayoutEditor* editor,
                                                           const CColor6& before,
                                                           const CColor6& after)
    : CAction(kStrChangeBackgroundColor, __LINE__, __FILE__),
      editor_(editor),
      before_(before),
      after_(after) {}

void CChangeBackgroundColorAction::Apply(const CColor6& color) {
  // The fallback to the global editor is resolved on each call, so an action made with a null
  // editor uses whichever layout editor exists when it is undone or redone.
  CLayoutEditor* editor = editor_ ? editor_ : g_LayoutEditor;
  if (!editor) return;
  editor->GetLayoutPage().Background = color;
  editor->DBUpdate(kRedrawPage, nullptr);
}

int CChangeBackgroundColorAction::Redo() {
  Apply(after_);
  return ACTION_DONE;
}

int CChangeBackgroundColorAction::Undo() {
  Apply(before_);
  return ACTION_DONE;
}
