// The view's update families: one rule for many command ids, each deciding
// from the layout editor's state whether the ids' menu entries and buttons
// are enabled and checked. Every family writes into the command-state
// record of the menu rules (CCommandStates), so that a menu that opens and
// a toolbar button's update request are answered from the same states:
// the part editor's menu rules collect the families first, then their own
// and the layout editor's rules, which override them where both speak of
// an id (CollectPartEditorMenuStates, CLayoutEditor::CollectMenuStates).
//
// A family sets only what its rule names; the other state of an id is left
// as the element found it (a tool family without a current tool sets
// nothing at all). User-interface thread only.
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

// The icon-set items (9300 + the set's index) and the custom toolbar
// groups' commands.
constexpr UINT kFirstIconSet = 9300;
constexpr UINT kLastIconSet = 9349;
constexpr UINT kFirstToolbarGroup = 9500;
constexpr UINT kLastToolbarGroup = 9561;

class CCommandStates;
class CLayoutEditor;

class CViewUpdateRules {
 public:
  // Every family below, in order.
  static void Collect(CLayoutEditor& editor, CCommandStates& states);

  // U1 and U15: enabled while there is a selection.
  static void Selection(CLayoutEditor& editor, CCommandStates& states);
  // U2: enabled while the selection is unlocked.
  static void UnlockedSelection(CLayoutEditor& editor, CCommandStates& states);
  // U3: enabled while the selection is an unlocked group; Create Group
  // while it is a selection of several objects.
  static void UnlockedGroup(CLayoutEditor& editor, CCommandStates& states);
  // U4: checked when the current tool has the command's id; nothing
  // without a current tool.
  static void ToolCheck(CLayoutEditor& editor, CCommandStates& states);
  // U5: enabled while the freehand LED tool is current. U6 to U8: greyed
  // unless a tool of the family's type is current (the node tools, the
  // loop tool, the dimension tool), whose own rules then decide.
  static void ToolFamilies(CLayoutEditor& editor, CCommandStates& states);
  // U10: the tool check, then enabled by mode and condition.
  static void ToolRules(CLayoutEditor& editor, CCommandStates& states);
  // U11: paragraph-text commands. U12: text alignment.
  static void ParagraphText(CLayoutEditor& editor, CCommandStates& states);
  static void TextAlignment(CLayoutEditor& editor, CCommandStates& states);
  // U13: enabled while the layout has graphics.
  static void NeedGraphics(CLayoutEditor& editor, CCommandStates& states);
  // U14: the paste entries by the formats the clipboard holds; left as
  // they were when the clipboard cannot be opened.
  static void Clipboard(HWND owner, CCommandStates& states);
  // U17 and the view and display commands' own rules.
  static void Singles(CLayoutEditor& editor, CCommandStates& states);
  // The object toggles: lock, editable, select on edge, the scale, slant
  // and rotate locks, sign blank.
  static void ObjectToggles(CLayoutEditor& editor, CCommandStates& states);

  // The bitmap commands on a bitmap graphic: the turns, flips and invert
  // when the image processor accepts it, blur and Commit Rotate/Slant with
  // any bitmap graphic, the colour depths enabled with one and checked
  // for its bits per pixel.
  static void Bitmaps(CLayoutEditor& editor, CCommandStates& states);
  // The rows whose tool, dialog or operation belongs to a subsystem not
  // built yet, greyed; the layout editor's menu rules end with it, so it
  // has the last word.
  static void MissingSubsystems(CCommandStates& states);
  static const std::vector<UINT>& GetMissingSubsystemIds();

  // The ids some family above speaks of, each once: the view binds their
  // update requests.
  static const std::vector<UINT>& GetFamilyIds();

  // The U10 rule for one id: nothing without a current tool; else checked
  // when the tool has the id, then enabled by mode (0 "any": an unlocked
  // selection; 1 "part": a current part and an unlocked selection; 2
  // "group": a current group and an unlocked selection) and the condition.
  enum class Mode { Any, Part, Group };
  static bool ToolRule(CLayoutEditor& editor, CCommandStates& states, UINT id, Mode mode,
                       bool condition);
};
