// The stroke widths offered by the stroke-width list: "PENWIDTH.DAT" in the
// data folder, widths in inches, one a line, in any order.
#pragma once

#include <cstddef>
#include <vector>

constexpr const char* kPenWidthsFile = "PENWIDTH.DAT";

// Appends every width of the text: each line holds numbers separated by
// white space; a line whose next word is not a number is left at that word,
// and widths that are not positive or not finite are skipped, so a damaged
// file gives the widths it still holds.
void ParsePenWidths(const char* text, std::size_t size, std::vector<float>& widths);
// Empties the list and fills it from "PENWIDTH.DAT"; a missing file leaves
// it empty.
void LoadPenWidths(std::vector<float>& widths);
// Replaces "PENWIDTH.DAT" with the widths in one step, each written as
// "%.6f" and a carriage return and line feed, in the order held; false, with the old
// file kept and the system's code in errno, when it cannot be written.
bool SavePenWidths(const std::vector<float>& widths);
