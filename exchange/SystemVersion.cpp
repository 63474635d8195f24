/*
 * Answers the system checks from one cached setting, which ForceOldSystem reads on the first check
 * that needs it.
 */
#include "exchange/SystemVersion.h"

#include "services/settings/ProfileHelpers.h"

namespace {

bool ForceOldSystem() {
  static int forceOld = -1;
  if (forceOld < 0) {
    // Any nonzero setting is folded to 1, so a stored 5 is written back as 1.
    forceOld = RegistryGetInt("ForceWin95Mode", 0) != 0 ? 1 : 0;
    RegistryWriteInt("ForceWin95Mode", forceOld);
  }
  return forceOld != 0;
}

}  // namespace

bool IsWinXPOrLater(int check) { return check == 1 && !ForceOldSystem(); }

bool IsNTPlatform() { return !ForceOldSystem(); }

bool IsWindowsXP(bool orLater) { return orLater && !ForceOldSystem(); }

bool IsXPOrLater(bool orLater) { return IsWindowsXP(orLater); }
