#include "exchange/SystemVersion.h"

#include "app/ProfileHelpers.h"

bool IsWinXPOrLater(int check) {
  static int forceOld = -1;
  if (forceOld < 0) {
    forceOld = RegistryGetInt("ForceWin95Mode", 0) != 0 ? 1 : 0;
    RegistryWriteInt("ForceWin95Mode", forceOld);
  }
  return check == 1 && forceOld == 0;
}
