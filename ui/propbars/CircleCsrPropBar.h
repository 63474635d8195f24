// CCircleCsrPropBar: the property bar "Circle Cursor" (33031) that shows
// and edits the radius of a circle cursor while one is in use: the button
// 167 ("Neon Circle Cursor") and the length box 9085 ("Size:", step 0.1).
// A cursor attached shows the bar; detached, the bar hides unless it is
// pinned. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CCircleCursor;

constexpr int kCircleCsrButton = 167;
constexpr int kCircleCsrSize = 9085;
constexpr int kCircleCsrPropBarShowId = 33031;

class CCircleCsrPropBar : public CPropBar {
 public:
  CCircleCsrPropBar();
  ~CCircleCsrPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void UpdateBar() override;
  int GetToolCommand() override { return kCircleCsrPropBarShowId; }
  void Apply(CWnd* control, int reason) override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  // The cursor whose radius the bar edits: the bar is shown and refreshed.
  void AttachCursor(CCircleCursor* owner);
  // The bar hides (unless pinned) and forgets the cursor.
  void DetachCursor();
  CCircleCursor* GetOwner() const { return owner_; }

 private:
  void PostShow(bool show);
  CCircleCursor* owner_ = nullptr;
};

// The program's circle cursor bar, or null.
CCircleCsrPropBar* GetCircleCsrPropBar();
