/*
 * Settles the operators with a meaning of their own in this flavour before GetCommand gets the
 * line; case matters in the creator prefix.
 */
#include "exchange/eps/CorelEPS.h"

#include "exchange/eps/EPSLineText.h"

bool CCorelEPS::IsCreator(const std::string& creator) const {
  return creator.rfind("Corel", 0) == 0;
}

int CCorelEPS::ClassifyLine(const char* line) const {
  using eps_line::Is;
  if (!line || !*line) return kEPSNothing;
  if (Is(line, "@c")) return kEPSClosePath;
  if (Is(line, "B")) return kEPSFill;
  if (Is(line, "s") || Is(line, "S")) return kEPSStroke;
  return GetCommand(line);
}
