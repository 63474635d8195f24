// Tab stops of a plain list box's rows: each row's text is cut at its tab
// characters and every part after a tab starts at the first stop right of
// the text before it, as a list box with tab stops draws its rows. Stops
// are in dialog units (a quarter of the list font's average character
// width); no stops means one every 32 units, one stop a stop at each
// multiple of it. Past the last of several stops a tab gives one average
// character's width.
#pragma once

#include <vector>

class QListWidget;

// Gives the list its stops and draws its rows by them. A list whose rows
// are drawn by their owner or in columns keeps its own drawing (the stops
// are kept on it all the same).
void SetListTabStops(QListWidget* list, const std::vector<int>& stops);
// The left edge in pixels, from the start of the row's text, of each part
// of a row cut at its tabs, given each part's width in pixels and the
// font's average character width.
std::vector<int> ListTabPositions(const std::vector<int>& stops, int averageCharWidth,
                                  const std::vector<int>& partWidths);
