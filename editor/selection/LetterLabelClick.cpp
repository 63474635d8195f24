/*
 * Turns a press and release on a letter's name label into a rename. Press keeps the letter, the
 * press point and the label rectangle; Move and Release measure against that point, and Release
 * hands a valid letter to EditName. The kept letter pointer doubles as the pending state: once it
 * is null, Release answers false and the click is left to others.
 */
#include "editor/selection/LetterLabelClick.h"

#include <cstdlib>
#include <cstring>

#include "editor/LayoutEditor.h"
#include "editor/PartEditor.h"
#include "graphics/Graphic.h"
#include "graphics/actions/BaseGraphicAction.h"
#include "graphics/actions/PropActionScope.h"
#include "graphics/base/GraphicFlags.h"
#include "led/stats/LEDLetterQueries.h"
#include "ledtools/commands/LEDCommands.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/windows/WindowPosition.h"
#include "ui/dialogs/led/LetterNameDlg.h"

namespace {

// How far the release may lie from the press and still be a click.
constexpr int kClickSlack = 2;
// The dialog's corner from the label's lower-left corner.
constexpr int kDialogOffset = 5;
// The repaint after the name changed.
constexpr UINT kRepaintAll = 0x10000;
constexpr const char* kDefaultName = "Vector Graphic";

bool HasStatisticsText(CPartEditor& editor) {
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position))
    if (CBaseGraphic::HasPF5Flags(g, PF5_STATS_TEXT)) return true;
  return false;
}

}  // namespace

bool CLetterLabelClick::Press(CPartEditor& editor, const POINT& point) {
  letter_ = nullptr;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) {
    RECT label;
    // The tests run in this order for each graphic, and the first one to pass them all wins, so of
    // two overlapping labels the one met first is named.
    if (!(g->Flags3 & PF3_LED) || !HasEmptyLEDRuns(g) || !g->NameLabelHolds(point, label)) continue;
    letter_ = g;
    press_ = point;
    label_ = label;
    return true;
  }
  return false;
}

void CLetterLabelClick::Move(const POINT& point) {
  // The slack counts per axis: a move by (2, 2) keeps the press, one by (3, 0) drops it. Moving
  // back does not restore it.
  if (letter_ &&
      (std::abs(point.x - press_.x) > kClickSlack || std::abs(point.y - press_.y) > kClickSlack))
    letter_ = nullptr;
}

bool CLetterLabelClick::Release(CPartEditor& editor, const POINT& point) {
  CGraphic* letter = letter_;
  if (!letter) return false;
  // Cleared before the dialog opens, so no press is pending while the dialog runs its own message
  // loop.
  letter_ = nullptr;
  Move(point);
  const bool click =
      std::abs(point.x - press_.x) <= kClickSlack && std::abs(point.y - press_.y) <= kClickSlack;
  // The letter was kept as a bare pointer since the press, so it is checked again before it is
  // dereferenced.
  if (click && CGraphic::IsValidGraphic(letter))
    EditName(editor, *letter, POINT{label_.left + kDialogOffset, label_.bottom + kDialogOffset});
  return true;
}

bool CLetterLabelClick::EditName(CPartEditor& editor, CGraphic& letter, POINT corner) {
  HWND window = editor.GetWorkWindow();
  if (window) ClientToScreen(window, &corner);
  CLetterNameDlg dialog(window, static_cast<int>(corner.x), static_cast<int>(corner.y));
  // Only the beginning is compared, so "Vector Graphic 12" counts as a default name too and the
  // dialog opens with an empty field.
  const bool defaultName = std::strncmp(letter.Name, kDefaultName, std::strlen(kDefaultName)) == 0;
  dialog.value = defaultName ? std::string() : std::string(letter.Name);
  if (dialog.DoModal() != IDOK) return false;
  {
    // The inner block ends the undo scope right after the name is set, before the texts are
    // rebuilt and the editor repaints.
    CPropActionScope scope(new CBaseGraphicAction("Set Name", &letter, __LINE__, __FILE__));
    letter.SetNameInline(dialog.value.c_str());
  }
  if (HasStatisticsText(editor))
    if (auto* layout = dynamic_cast<CLayoutEditor*>(&editor)) UpdateLEDInfo(*layout);
  editor.DBUpdate(kRepaintAll, nullptr);
  return true;
}
