// Moving the colour stops of a blend's gradient.
#pragma once

class CBlender;

// Stop b (its point, colour and node flags) copied to index a; indexes
// outside the 20 stops change nothing.
void CopyGradientStop(CBlender& blend, int a, int b);
