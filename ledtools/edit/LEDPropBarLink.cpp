/*
 * Holds one program-wide pointer without owning it; setting it deletes nothing.
 */
#include "ledtools/edit/LEDPropBarLink.h"

namespace {
CLEDPropBarLink* g_link = nullptr;
}  // namespace

CLEDPropBarLink* GetLEDPropBarLink() { return g_link; }
void SetLEDPropBarLink(CLEDPropBarLink* link) { g_link = link; }
