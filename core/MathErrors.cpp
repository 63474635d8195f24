#include "core/MathErrors.h"

#include <charconv>
#include <string>

#include "core/Trace.h"
#include "platform/SignalHandlers.h"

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

// The number with up to three decimals and "." as decimal point, trailing
// zeros removed, whatever the locale.
std::string NumberText(double value) {
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  if (result.ec != std::errc()) return "?";
  std::string text(buffer, result.ptr);
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace

int MathErrorHook(MathErrorRecord* record) {
  if (!record) return 1;
  if (const char* kind = MathErrorName(record->type)) {
    TraceMsg("matherr() : %s(%s): %s", record->name ? record->name : "",
             NumberText(record->arg1).c_str(), kind);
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
