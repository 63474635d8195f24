/*
 * Counts held suspensions, so overlapping ones last until the count returns to zero.
 */
#include "graphics/host/UpdateSuspension.h"

#include "graphics/host/UpdateSuspensionInternals.h"

int update_suspension_internals::g_suspensions = 0;

bool IsUpdateSuspended() { return update_suspension_internals::g_suspensions > 0; }
