// CTextOnPathPropBar: the property bar "Text On Path" of the text-on-path
// editor: the curve compensation (percent), the selected arc's radius, Add
// Curve, Delete Curve, Bezier, Arc, Remove, Done and help. It acts on the
// current text-on-path distorter and holds no data of its own.
// User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

constexpr int kTextOnPathPropBarShowId = 33047;

class CTextOnPathPropBar : public CPropBar {
 public:
  CTextOnPathPropBar();
  ~CTextOnPathPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // The compensation, enabled unless the path is a single arc; the radius,
  // enabled only for a selected arc.
  void ValuesToControls() override;
  // A box's value into the distorter: the compensation (recomputed), or
  // the selected arc's radius.
  void Setting(CWnd* control) override;
  // A box's Enter is its Setting; otherwise the edit is committed and the
  // compensation kept as the new default.
  void Apply(CWnd* control, int reason) override;
  int OnObjectModified(int kind, CBaseGraphic* graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

CTextOnPathPropBar* GetTextOnPathPropBar();
