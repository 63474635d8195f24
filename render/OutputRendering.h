// Whether the program renders for output now (printing, or rendering the
// layout into a bitmap): surfaces then account their buffers and raise
// their creation failures. User-interface thread only.
#pragma once

// The printing code sets it for the duration of a print job.
void SetPrintingForOutput(bool on);
// Printing, or a render into a bitmap (screen drawing suspended).
bool IsRenderingForOutput();
