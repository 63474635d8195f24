// A graphic test that answers no for every graphic (the test handed to
// walks that must not pick anything, such as a partial regeneration that
// redraws no paragraph text).
#pragma once

class CBaseGraphic;

// False for every graphic.
// Only the tests call it; defined in tests/support/probes.
bool NoGraphicTest(const CBaseGraphic* graphic);
