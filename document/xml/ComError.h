// The error the XML document wrappers raise when a document operation fails
// or an empty wrapper is used where a node or document is needed. It carries
// the failure code of the document model and the interface that failed.
#pragma once

#include <cstdint>
#include <string>

class CComError {
 public:
  // Failure codes (negative 32-bit values).
  static constexpr std::int32_t kPointer = static_cast<std::int32_t>(0x80004003u);
  static constexpr std::int32_t kFail = static_cast<std::int32_t>(0x80004005u);
  static constexpr std::int32_t kInvalidArg = static_cast<std::int32_t>(0x80070057u);

  explicit CComError(std::int32_t code, const char* interfaceName = "")
      : code_(code), interface_(interfaceName ? interfaceName : "") {}

  std::int32_t Error() const { return code_; }
  const std::string& Interface() const { return interface_; }
  // The system's text of the failure code.
  std::string ErrorMessage() const;

 private:
  std::int32_t code_;
  std::string interface_;
};
