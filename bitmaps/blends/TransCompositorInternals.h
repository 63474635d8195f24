#pragma once
// The state of TransCompositor.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

namespace trans_compositor_internals {

// product[j][k] = trunc(j * k / 255); its first entry holds 255 until the
// table is filled (a filled table's first entry is 0).
extern int g_product[256][256];

// Fills the table on first use.
void FillProductTable();
// v clamped to 0..255.
int ClampByte(int v);

}  // namespace trans_compositor_internals
