/*
 * Notes the tick count and copies both texts at construction, a null text becoming empty, so that
 * the destructor can trace the elapsed milliseconds.
 */
#include "raster/SectionTimer.h"

#include "core/logs/Trace.h"
#include "platform/windows/Timers.h"

CSectionTimer::CSectionTimer(const char* label, const char* category)
    : m_start(GetTickCount()), m_label(label ? label : ""), m_category(category ? category : "") {}

CSectionTimer::~CSectionTimer() {
  TraceMsgUngated("[@%s] %s: Time %d ms", m_category.c_str(), m_label.c_str(),
                  static_cast<int>(Elapsed()));
}

DWORD CSectionTimer::Elapsed() const { return GetTickCount() - m_start; }
