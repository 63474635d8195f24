#include "document/xml/ComError.h"

#include <cstdio>

std::string CComError::ErrorMessage() const {
  switch (code_) {
    case kPointer:
      return "Invalid pointer";
    case kFail:
      return "Unspecified error";
    case kInvalidArg:
      return "The parameter is incorrect.";
    default: {
      char text[40];
      std::snprintf(text, sizeof text, "Unknown error 0x%08X", static_cast<unsigned>(code_));
      return text;
    }
  }
}
