/*
 * Tests its colour operators first, then hands other lines to the base flavour, which adds its
 * clip paths before GetCommand.
 */
#include "exchange/eps/CasmateAI.h"

#include "exchange/eps/EPSLineText.h"

bool CCasmateAI::IsCreator(const std::string& creator) const {
  return creator.rfind("ScanVec CASmate", 0) == 0;
}

int CCasmateAI::ClassifyLine(const char* line) const {
  if (!line || !*line) return kEPSNothing;
  if (eps_line::LastTwo(line, " q")) return kEPSRGBColor;
  if (eps_line::LastTwo(line, " g")) return kEPSGreyFill;
  return CAdobeIllustrator::ClassifyLine(line);
}
