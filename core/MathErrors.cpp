#include "core/MathErrors.h"

#include "core/logs/Trace.h"
#include "core/Units.h"
#include "platform/system/SignalHandlers.h"

namespace {

const char* MathErrorName(int type) {
  switch (type) {
    case 1:
      return "Argument domain error";
    case 2:
      return "Argument singularity";
    case 3:
      return "Overflow range error";
    case 4:
      return "Underflow range error";
    case 5:
      return "Total loss of significance";
    case 6:
      return "Partial loss of significance";
    default:
      return nullptr;
  }
}

}  // namespace

int MathErrorHook(MathErrorRecord* record) {
  if (!record) return 1;
  if (const char* kind = MathErrorName(record->type)) {
    TraceMsg("matherr() : %s(%s): %s", record->name ? record->name : "",
             FormatUnitsRing(record->arg1, true), kind);
  } else {
    TraceMsg("matherr() : EDOM or ERANGE");
  }
  record->retval = 0;
  return 1;
}

void OnFloatingPointSignal(int signal, int subCode) {
  TraceMsg("Math Error: invalid code %d", subCode);
  RestoreDefaultFloatingPointSignal();
}
