/*
 * Nested scopes only move the tool's count; the first one owns the input hold and the meter, so
 * scopes must end in reverse order.
 */
#include "ledtools/freehand/PopulateBusyScope.h"

#include "core/BottomProgress.h"
#include "ledtools/freehand/FreeHandDraw.h"
#include "platform/windows/BusyInputScope.h"

PopulateBusyScope::PopulateBusyScope(CRudevUvedTool& tool) : tool_(tool) {
  if (++tool_.m_BusyCount == 1) {
    tool_.ShowProgressControls(true);
    // Cleared before either callback exists, so a cancel they set is not wiped.
    tool_.m_CancelRequested = 0;
    CRudevUvedTool* target = &tool_;
    input_ = std::make_unique<CBusyInputScope>([target] { target->m_CancelRequested = 1; });
    progress_ = std::make_unique<CBottomProgress>("Populating... (Esc cancels)", 100);
    progress_->ShowCancel([target] { target->m_CancelRequested = 1; });
    tool_.m_pBusyProgress = progress_.get();
  }
}

PopulateBusyScope::~PopulateBusyScope() {
  if (--tool_.m_BusyCount <= 0) {
    tool_.m_BusyCount = 0;
    // Cleared before the meter is destroyed, so the tool keeps no dangling pointer.
    tool_.m_pBusyProgress = nullptr;
    progress_.reset();
    input_.reset();
    tool_.ShowProgressControls(false);
    tool_.m_CancelRequested = 0;
  }
}
