#include "services/AppFlags.h"

bool QDMode = false;
bool OpenLastFile = false;
bool StartupInProgress = false;
HWND CurrentDialogWindow = nullptr;
HWND MainAppWindow = nullptr;
int PanState = 0;
HWND ModelessWindow = nullptr;
