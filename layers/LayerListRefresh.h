// The program-wide switch the layers list box consults before it posts a
// refresh of itself: off while a value is dragged, so that a drag does not
// flood the queue with refreshes. On at start. User-interface thread only.
#pragma once

void EnableLayerListRefreshPosting(bool enable);
bool IsLayerListRefreshPostingEnabled();
