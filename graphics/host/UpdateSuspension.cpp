#include "graphics/host/UpdateSuspension.h"

namespace {

int g_suspensions = 0;

}  // namespace

bool IsUpdateSuspended() { return g_suspensions > 0; }

CUpdateSuspendScope::CUpdateSuspendScope() { ++g_suspensions; }

// Never below 0, whatever the order scopes end in.
CUpdateSuspendScope::~CUpdateSuspendScope() {
  if (g_suspensions > 0) --g_suspensions;
}
