// One walk of an editor's graphics for the contour updates of many groups.
// A group's contour update looks for the parts it holds at any depth, which
// walks every graphic of the editor; a pass that updates every group would
// walk them once per group. While a scan is held, the parts come from one
// walk of the graphics (each part filed under every owner above it, in list
// order), made when first asked and made again after an update that changed
// the layout.
// User-interface thread only.
#pragma once

#include <unordered_map>
#include <vector>

class CBaseGraphic;
class CGraphic;
class CGroup;
class CEditorLink;

class CGroupContourScan {
 public:
  explicit CGroupContourScan(const CEditorLink* editor);
  ~CGroupContourScan();
  CGroupContourScan(const CGroupContourScan&) = delete;
  CGroupContourScan& operator=(const CGroupContourScan&) = delete;

  // The parts of the editor the group holds at any depth, in list order,
  // from the held scan of the editor; null when none is held.
  static const std::vector<CGraphic*>* PartsOf(const CEditorLink* editor, const CGroup& group);
  // Every held scan walks the graphics again when next asked: an update
  // changes parts, their flags or their owners.
  static void Invalidate();

 private:
  void Walk();

  const CEditorLink* editor_;
  CGroupContourScan* outer_;
  bool walked_ = false;
  std::unordered_map<const CBaseGraphic*, std::vector<CGraphic*>> parts_;
};
