/*
 * Claims files by the start of their creator text and settles "b*" before GetCommand gets the
 * line.
 */
#include "exchange/eps/ArtsAndLettersEPS.h"

#include "exchange/eps/EPSLineText.h"

bool CArtsAndLettersEPS::IsCreator(const std::string& creator) const {
  return creator.rfind("Arts & Letters", 0) == 0;
}

int CArtsAndLettersEPS::ClassifyLine(const char* line) const {
  if (!line || !*line) return kEPSNothing;
  if (eps_line::Is(line, "b*")) return kEPSFill;
  return GetCommand(line);
}
