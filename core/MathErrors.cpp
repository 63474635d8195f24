#include "core/MathErrors.h"

#include "core/logs/Trace.h"
#include "core/Units.h"
#include "platform/system/SignalHandlers.h"

namespace {

}  // namespace

void OnFloatingPointSignal(int signal, int subCode) {
  TraceMsg("Math Error: invalid code %d", subCode);
  RestoreDefaultFloatingPointSignal();
}
