/*
 * Keeps one source pointer and calls it afresh on every lookup.
 */
#include "text/SpellingLink.h"

namespace {

WordCheckerSource g_source = nullptr;

}  // namespace

void SetWordCheckerSource(WordCheckerSource source) { g_source = source; }

CWordChecker* GetWordChecker() { return g_source ? g_source() : nullptr; }
