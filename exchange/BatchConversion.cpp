/*
 * Answers callers from a file-local flag that starts out false.
 */
#include "exchange/BatchConversion.h"

namespace {
bool g_batchConversion = false;
}

bool IsBatchConversionRunning() { return g_batchConversion; }

