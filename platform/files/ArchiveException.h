// The failure of an archive read or write: a cause in the class library's
// numbering and a message that says what went wrong and where.
#pragma once

#include <stdexcept>
#include <string>

class CArchiveException : public std::runtime_error {
 public:
  enum Cause {
    none = 0,
    genericException = 1,  // the file could not be opened, written or renamed
    readOnly = 2,          // writing to a loading archive
    endOfFile = 3,         // reading past the end: a short or corrupt input
    writeOnly = 4,         // reading from a storing archive
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };

  CArchiveException(Cause cause, const std::string& message);

  Cause m_cause;
};
