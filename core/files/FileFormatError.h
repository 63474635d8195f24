// The failure of a stored-format reader or writer: a damaged or truncated
// file, a length, count or offset that does not fit, or a value that the
// format being written cannot hold. The message names the file and says what
// is wrong, so the command that started the load or save can show it as it
// is.
#pragma once

#include <stdexcept>
#include <string>

class CFileFormatError : public std::runtime_error {
 public:
  explicit CFileFormatError(const std::string& message);
};
