// The process-wide template graphic from which new graphics and groups are
// copied (the template group "Group", for instance), and the answer a
// creation callback gives for the messages it does not handle.
#pragma once

#include "graphics/base/BaseGraphic.h"

// Refills the template: neutral placement (the origin is left as it was),
// the name (empty for null, at most 299 characters), palette index 0, the
// type word and callback, file version 6, no owner links, and the words the
// creation init clears set to 0. Callers copy the template it returns; the
// next call refills it. User-interface thread only.
CBaseGraphic& MakeTemplateGraphic(const char* name, DWORD type, GRAPHICHANDLER callback);

// 0 for every message.
LONG DefaultGraphicCallback(CBaseGraphic* graphic, UINT message, void* data, LPARAM value);
