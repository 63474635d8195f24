// The icon editor's "Highlight Unassigned" switch and the menu commands the
// screen paint checks the graphics' icon numbers (CommandID) against.
// While the switch is on, the paint writes "U" beside artwork that carries
// no command and "I" beside artwork whose command is not in the main menu
// (the pressed and hover backgrounds, 1 and 2, count as assigned). The
// list of menu commands comes from the collector the user interface
// registers, so that the paint knows nothing of menus. User-interface
// thread only.
#pragma once

#include <functional>
#include <vector>

class CUnassignedHighlight {
 public:
  // Fills the list with the ids of every command of the main menu.
  using Collector = std::function<void(std::vector<unsigned>&)>;

  static CUnassignedHighlight& Get();

  bool IsOn() const { return on_; }
  void SetOn(bool on) { on_ = on; }
  void SetCollector(Collector collector) { collector_ = std::move(collector); }
  // The list emptied and collected again.
  void Rebuild();
  // Collects the list when it is empty.
  void CollectIfEmpty();
  bool IsEmpty() const { return ids_.empty(); }
  // 'U' for no command, 'I' for a command that is not in the list, 0 for
  // one that is.
  char MarkFor(unsigned command) const;

 private:
  bool on_ = false;
  Collector collector_;
  std::vector<unsigned> ids_;  // sorted
};
