// The busy state of a long operation of the freehand LED tool: the scope
// raises the tool's BusyCount on construction and lowers it on destruction,
// on every path out (exceptions included). The outermost scope shows the
// progress controls and clears CancelRequested when it begins and hides
// them and clears it again when it ends, shows the progress meter of the
// bottom strip ("Populating... (Esc cancels)", which SetProgressRange and
// SetProgressPos drive, with its Cancel button setting CancelRequested)
// for its life, and holds the user's other input
// for its whole life (platform/windows/BusyInputScope.h): Escape sets
// CancelRequested. While busy the tool refuses its own commands and skips
// RedrawUnlessBusy. The tool must outlive the scope.
#pragma once

#include <memory>

class CRudevUvedTool;
class CBusyInputScope;
class CBottomProgress;

class PopulateBusyScope {
 public:
  explicit PopulateBusyScope(CRudevUvedTool& tool);
  ~PopulateBusyScope();
  PopulateBusyScope(const PopulateBusyScope&) = delete;
  PopulateBusyScope& operator=(const PopulateBusyScope&) = delete;

 private:
  CRudevUvedTool& tool_;
  std::unique_ptr<CBusyInputScope> input_;
  std::unique_ptr<CBottomProgress> progress_;
};
