// The printout's size from the scale type, and the scale pair the print
// dialog shows (scale value = real value): actual size, fit to page (95 %
// of the printable width or height, the layout's aspect kept) or a scale.
// Pure computations over the print records, for the dialog and the job.
#pragma once

#include <string>
#include <vector>

class CPrintJob;
class CPrintOptions;
class CPrinterInfo;

// Printout pixels and inches of the job from the options' scale type and
// the printer's resolution and printable size; except for a scale, the
// scale value that matches (rounded to 3 decimals). False (nothing
// changed) without a resolution.
bool ComputePrintoutSize(CPrintJob& job, CPrintOptions& options, const CPrinterInfo& printer);
// A new printout width (or height) typed over the old one: the scale value
// grows by the same ratio (rounded to 3 decimals) and the scale type
// becomes a scale. A zero new or old value changes nothing (false).
bool ApplyEditedPrintoutLength(CPrintJob& job, CPrintOptions& options, double newValue,
                               double oldValue);
// The preview's scale for a client of w x h pixels: the page fitted whole.
double ComputePreviewScale(unsigned printableWidth, unsigned printableHeight, int w, int h);
// The words of a scales setting ("6 3 1.5 ..."), each at most 29
// characters.
std::vector<std::string> SplitPrintScales(const std::string& text);
// Rounded to the decimals.
double RoundTo(double value, int decimals);
