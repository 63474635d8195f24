#include "core/help/CDHelpContext.h"

namespace {
std::uint16_t g_context = 0;
}

void SetCDHelpContext(std::uint16_t context) { g_context = context; }
