/*
 * Turns the layout's size, the printer's resolution and the scale type into printout pixels,
 * inches and a scale value, and turns a typed length back into a scale. Nothing is kept between
 * calls: results go into the job and options passed in, or are returned. An edited length updates
 * the scale alone, so ComputePrintoutSize has to run afterwards for the pixel and inch fields to
 * follow.
 */
#include "editor/print/PrintSizes.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "editor/print/PrintJob.h"
#include "editor/print/PrintOptions.h"
#include "editor/print/PrinterInfo.h"

double RoundTo(double value, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(value * f) / f;
}

bool ComputePrintoutSize(CPrintJob& job, CPrintOptions& options, const CPrinterInfo& printer) {
  if (printer.ResolutionX <= 0 || printer.ResolutionY <= 0) return false;
  job.PrintableWidth = static_cast<unsigned>(std::max(0, printer.PrintableWidth));
  job.PrintableHeight = static_cast<unsigned>(std::max(0, printer.PrintableHeight));
  const double dx = printer.ResolutionX, dy = printer.ResolutionY;
  switch (options.ScaleType) {
    case kPrintFitToPage: {
      // k is the layout's height over its width, 0 for a zero width to avoid the division. In a
      // box of 2280 x 2850 a 10 x 20 layout has k = 2, its height of 4560 is too tall, and the
      // printout becomes 1425 x 2850.
      const double k = job.AreaWidth == 0 ? 0 : job.AreaHeight / job.AreaWidth;
      const double boxW = job.PrintableWidth * 0.95, boxH = job.PrintableHeight * 0.95;
      double w = boxW, h = boxW * k;
      if (h > boxH) {
        h = boxH;
        w = k == 0 ? boxW : boxH / k;
      }
      job.PrintoutPixelWidth = static_cast<unsigned>(w);
      job.PrintoutPixelHeight = static_cast<unsigned>(h);
      break;
    }
    case kPrintScale: {
      const double f = job.RealValue == 0 ? 1 : job.ScaleValue / job.RealValue;
      job.PrintoutPixelWidth = static_cast<unsigned>(dx * job.AreaWidth * f);
      job.PrintoutPixelHeight = static_cast<unsigned>(dy * job.AreaHeight * f);
      break;
    }
    default:
      job.PrintoutPixelWidth = static_cast<unsigned>(dx * job.AreaWidth);
      job.PrintoutPixelHeight = static_cast<unsigned>(dy * job.AreaHeight);
      break;
  }
  job.PrintoutWidthInches = static_cast<float>(job.PrintoutPixelWidth / dx);
  job.PrintoutHeightInches = static_cast<float>(job.PrintoutPixelHeight / dy);
  // For kPrintScale the scale value is the input and must stay as entered; here it is derived back
  // from the pixels.
  if (options.ScaleType != kPrintScale && job.AreaWidth > 0) {
    const double percent = job.PrintoutPixelWidth / (dx * job.AreaWidth) * 100;
    job.ScaleValue = RoundTo(job.RealValue * percent / 100, 3);
  }
  return true;
}

bool ApplyEditedPrintoutLength(CPrintJob& job, CPrintOptions& options, double newValue,
                               double oldValue) {
  if (newValue == 0 || oldValue == 0 || job.RealValue == 0 || !std::isfinite(newValue))
    return false;
  // With a scale of 1 = 4 this is 25 percent; typing 6 over 3 makes it 50, stored as 2 = 4.
  double percent = 100 * job.ScaleValue / job.RealValue;
  percent = percent * newValue / oldValue;
  job.ScaleValue = RoundTo(job.RealValue * percent / 100, 3);
  options.ScaleType = kPrintScale;
  return true;
}

double ComputePreviewScale(unsigned printableWidth, unsigned printableHeight, int w, int h) {
  if (!printableWidth || !printableHeight || w <= 0 || h <= 0) return 1.0;
  // The tighter side decides: a page of 2400 x 3000 in a 600 x 600 client is limited by its height
  // and gets 0.2.
  if (static_cast<double>(printableHeight) / printableWidth > static_cast<double>(h) / w)
    return static_cast<double>(h) / printableHeight;
  return static_cast<double>(w) / printableWidth;
}

std::vector<std::string> SplitPrintScales(const std::string& text) {
  std::vector<std::string> words;
  // Text past 399 characters is ignored, and the tail of an overlong word is dropped, not carried
  // into the next word.
  std::istringstream in(text.substr(0, 399));
  std::string word;
  while (in >> word) words.push_back(word.substr(0, 29));
  return words;
}
