/*
 * Keeps the caption in one fixed buffer, so pointers handed out earlier show a caption set later.
 */
#include "core/ProductCaption.h"

#include <cstdio>

namespace {
char g_productCaption[100];
}

void SetProductCaption(const char* caption) {
  std::snprintf(g_productCaption, sizeof g_productCaption, "%s", caption ? caption : "");
}

const char* GetProductCaption() { return g_productCaption; }
