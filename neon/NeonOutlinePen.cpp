#include "neon/NeonOutlinePen.h"

namespace {
int g_neonOutlinePenWidth = 0;
}  // namespace

int GetNeonOutlinePenWidth() { return g_neonOutlinePenWidth; }
void SetNeonOutlinePenWidth(int width) { g_neonOutlinePenWidth = width; }
