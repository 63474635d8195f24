#include "layers/LayerListRefresh.h"

namespace {
bool g_postRefreshes = true;
}  // namespace

void EnableLayerListRefreshPosting(bool enable) { g_postRefreshes = enable; }
bool IsLayerListRefreshPostingEnabled() { return g_postRefreshes; }
