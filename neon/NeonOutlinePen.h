// The outline pen width with which outline drawing draws the layers of neon
// tubes, housings and tube supports: a program-wide value of the neon
// code, 0 (the device's thinnest pen) until neon data creation sets it.
#pragma once

int GetNeonOutlinePenWidth();
// Only the tests call it; defined in tests/support/probes.
void SetNeonOutlinePenWidth(int width);
