#include "ui/frame/AppLink.h"

namespace {
CAppLink* g_appLink = nullptr;
}

CAppLink* CAppLink::Get() { return g_appLink; }
void CAppLink::Set(CAppLink* link) { g_appLink = link; }
