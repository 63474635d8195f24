// CCircleCsrPropBar: its items and the radius of the attached cursor.
#include "ui/propbars/CircleCsrPropBar.h"

#include "platform/windows/Window.h"
#include "tools/CircleCursor.h"
#include "ui/frame/MainFrame.h"
#include "ui/toolbars/Notifier.h"

namespace {

// The bar GetCircleCsrPropBar answers: the first one constructed, until its own destructor clears
// it.
CCircleCsrPropBar* g_circleBar = nullptr;

const PROPBARITEM kItems[] = {
    {kCircleCsrButton, 0, kCircleCsrButton, PBI_BUTTON, 0, 0, 0, 0, 0},
    {kCircleCsrSize, 0, kCircleCsrSize, PBI_MEASURE | PBI_LABEL, 0, 0, 0.1f, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

}  // namespace

CCircleCsrPropBar* GetCircleCsrPropBar() { return g_circleBar; }

CCircleCsrPropBar::CCircleCsrPropBar() {
  SetBarCommand(kCircleCsrPropBarShowId);
  GetPropbarNotifier().AddWindow(this);
  GetSecondPropbarNotifier().AddWindow(this);
  if (!g_circleBar) g_circleBar = this;
}

CCircleCsrPropBar::~CCircleCsrPropBar() {
  ++m_nUpdating;
  GetPropbarNotifier().RemoveWindow(this);
  GetSecondPropbarNotifier().RemoveWindow(this);
  if (g_circleBar == this) g_circleBar = nullptr;
}

int CCircleCsrPropBar::CreatePropBar(CWnd* frame, UINT barId, const char*, bool autoApply,
                                     bool deferItems) {
  // The caller's name is ignored; the title is fixed.
  return CPropBar::CreatePropBar(frame, barId, "Circle Cursor", autoApply, deferItems);
}

void CCircleCsrPropBar::CreateItems() { InitValues(kItems, 0, 0, nullptr); }

void CCircleCsrPropBar::UpdateBar() {
  // Without an attached cursor the box keeps the text it had.
  if (!m_hWnd || !AreItemsBuilt() || !owner_) return;
  ++m_nUpdating;
  ShowItemValue(kCircleCsrSize, owner_->GetSize(), 1, 0, 0, 0);
  --m_nUpdating;
}

// The box is read whichever control caused the apply. A size of 0 or less is dropped, so the
// cursor keeps its radius: 0.5 is set, 0 is not.
void CCircleCsrPropBar::Apply(CWnd*, int) {
  if (!owner_ || !AreItemsBuilt() || !GetItem(kCircleCsrSize)) return;
  const float size = GetItemValue(kCircleCsrSize, 0, 0);
  if (size > 0) owner_->SetSize(size);
}

// The graphic plays no part, because the bar edits the attached cursor and not a selected object.
int CCircleCsrPropBar::SetObject(CBaseGraphic*, bool refresh) {
  if (refresh) UpdateBar();
  return 1;
}

int CCircleCsrPropBar::OnSelChange(WPARAM, LPARAM graphic) {
  return SetObject(reinterpret_cast<CBaseGraphic*>(graphic), true);
}

// Climbs from the bar's parent to the nearest CMainFrame; without one the request is dropped.
void CCircleCsrPropBar::PostShow(bool show) {
  // The main frame shows and hides its property bars by their command.
  for (HWND h = m_hWnd ? ::GetParent(m_hWnd) : nullptr; h; h = ::GetParent(h)) {
    if (auto* frame = dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(h))) {
      frame->PostBarCommand(this, show);
      return;
    }
  }
}

void CCircleCsrPropBar::AttachCursor(CCircleCursor* owner) {
  // Stored before the refresh, since UpdateBar returns at once while owner_ is null. The bar never
  // deletes the cursor.
  owner_ = owner;
  PostShow(true);
  UpdateBar();
}

void CCircleCsrPropBar::DetachCursor() {
  // A pinned bar stays on screen with the last radius in its box; with owner_ null, Apply then
  // changes nothing.
  if (!IsPinned()) PostShow(false);
  owner_ = nullptr;
}
