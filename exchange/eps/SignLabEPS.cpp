/*
 * Decides "B" and "S" before GetCommand sees the line; a null or empty line counts as kEPSNothing.
 */
#include "exchange/eps/SignLabEPS.h"

#include "exchange/eps/EPSLineText.h"

bool CSignLabEPS::IsCreator(const std::string& creator) const {
  return creator.rfind("SignLab", 0) == 0;
}

int CSignLabEPS::ClassifyLine(const char* line) const {
  if (!line || !*line) return kEPSNothing;
  if (eps_line::Is(line, "B")) return kEPSFill;
  if (eps_line::Is(line, "S")) return kEPSStroke;
  return GetCommand(line);
}
