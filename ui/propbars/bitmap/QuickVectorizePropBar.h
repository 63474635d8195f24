// CQuickVectorizePropBar: the property bar "Quick Vectorize" (33136) of the
// quick vectorize tool: the speck size, the blur in pixels, the corner
// threshold and the black level of the trace, Preview and Done. Preview
// traces the tool's bitmap (QuickTraceImage) into a group beside it, which
// stays a preview without undo step; a Preview with the values of the
// last trace does nothing. Done keeps the trace as one undo step "Quick
// Vectorize" and returns to the layout tool. Each trace stores its values
// under "QVecSpecSize", "QVecBlur", "QVecCorners" and "QVecBlackLevel".
// User-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "bitmaps/vectorize/QuickTrace.h"
#include "ui/propbars/PropBar.h"

class CCmdUI;
class CGraphic;
class VECLIST;

constexpr int kQuickVectorizePropBarShowId = 33136;

enum QuickVectorizeBarItem : int {
  kQvSpecSize = 6087,
  kQvBlur = 7862,
  kQvCorners = 7864,
  kQvBlackLevel = 7866,
  kQvPreview = 18000,
  kQvDone = 23366,
  kQvHelp = 23711,
};

class CQuickVectorizePropBar : public CPropBar {
 public:
  CQuickVectorizePropBar();
  ~CQuickVectorizePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void OnInitialUpdate() override;
  void CreateItems() override;
  void ClearSelection() override { source_ = nullptr; }
  void UpdateBar() override;
  void ValuesToControls() override { UpdateBar(); }
  void OnPreview() override { Trace(false); }
  // Done: the trace kept as one undo step "Quick Vectorize", then the
  // layout tool.
  void OnApply() override;
  // Enter in a box previews; without a box, Done.
  void Apply(CWnd* control, int reason) override;
  // A bitmap graphic becomes the one to trace; other graphics are left.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  // The tool starts on the bitmap: no preview yet, the stored values.
  void Begin(CGraphic* source);
  // Traces the bitmap with the values of the items. With keep, the trace
  // goes into the layout with its undo step and the preview is dropped;
  // without, it becomes the preview (the previous preview removed), and
  // nothing happens when the values are those of the preview. False when
  // nothing was traced.
  bool Trace(bool keep);
  // The preview taken out of the layout, without undo step.
  void RemovePreview();

  CGraphic* GetSource() const { return source_; }
  // The preview, or after Done the kept trace; null before a trace.
  CBaseGraphic* GetResult() const { return result_; }
  // The pixels per layout unit of the last trace.
  double GetResolution() const { return resolution_; }
  const QuickTraceSettings& GetSettings() const { return settings_; }

 private:
  void ReadSettings();
  void ReadItems();
  void StoreSettings() const;
  // The cached trace's shapes inserted beside the bitmap as one graphic
  // (a group of two or more).
  CBaseGraphic* Insert(bool withUndo);

  CGraphic* source_ = nullptr;
  CBaseGraphic* result_ = nullptr;
  bool resultIsPreview_ = false;
  QuickTraceSettings settings_;
  // The shapes of the last trace and what they were traced from.
  std::vector<std::unique_ptr<VECLIST>> traced_;
  QuickTraceSettings tracedWith_;
  CGraphic* tracedFrom_ = nullptr;
  double resolution_ = 0;
};

// The program's quick vectorize bar, or null.
CQuickVectorizePropBar* GetQuickVectorizePropBar();
