/*
 * Tests this flavour's own line endings first and leaves other lines to GetCommand.
 */
#include "exchange/eps/AdobeIllustrator.h"

#include <cstring>

#include "exchange/eps/EPSLineText.h"

bool CAdobeIllustrator::IsCreator(const std::string& creator) const {
  return creator.rfind("Adobe Illustrator", 0) == 0;
}

int CAdobeIllustrator::ClassifyLine(const char* line) const {
  if (!line || !*line) return kEPSNothing;
  if (eps_line::LastTwo(line, " g")) return kEPSGreyFill;
  // The empty-line test above keeps the index of the last character valid.
  if (eps_line::Is(line, "h W n") || line[std::strlen(line) - 1] == 'W') return kEPSClipPath;
  return GetCommand(line);
}
