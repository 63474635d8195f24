/*
 * Keeps the one layout link; the pointer is borrowed, never deleted here.
 */
#include "document/DocLayoutLink.h"

namespace {

CDocLayoutLink* g_layoutLink = nullptr;

}  // namespace

void SetDocLayoutLink(CDocLayoutLink* link) { g_layoutLink = link; }

CDocLayoutLink* GetDocLayoutLink() { return g_layoutLink; }
