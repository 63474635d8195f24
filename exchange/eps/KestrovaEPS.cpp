/*
 * Claims a file when its creator text starts, case-sensitively, with "Kestrova".
 */
#include "exchange/eps/KestrovaEPS.h"

bool CKestrovaEPS::IsCreator(const std::string& creator) const {
  return creator.rfind("Kestrova", 0) == 0;
}
