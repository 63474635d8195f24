#pragma once
// The state of PDFIDriver.cpp that the functions of it only the tests call
// (tests/support/probes) read as well.

#include "exchange/pdfi/PDFIDriver.h"

namespace pdfi_driver_internals {

// Told of every call the driver takes; null for none.
extern PDFIDriverCallObserver g_callObserver;

}  // namespace pdfi_driver_internals
