// Columns for a list box of a dialog, as a report list shows them: a header
// row with the columns' titles above the rows, and each row's text cut at
// its tab characters into the columns, each part drawn from its column's
// left edge and cut short with an ellipsis where it would run into the next
// column. The user may drag a column's edge in the header.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/WinTypes.h"

struct ListBoxColumn {
  std::string title;
  int width = 0;  // pixels
};

// Gives the list box its columns (once: later calls change titles and
// widths). False when the window is no list box of a dialog.
bool SetListBoxColumns(HWND list, const std::vector<ListBoxColumn>& columns);
// The width in pixels of a column, -1 for a list without that column.
// Only the tests call it; defined in tests/support/probes.
int GetListBoxColumnWidth(HWND list, int column);
// The title of a column, empty for a list without that column.
// Only the tests call it; defined in tests/support/probes.
std::string GetListBoxColumnTitle(HWND list, int column);
