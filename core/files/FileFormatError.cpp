#include "core/files/FileFormatError.h"

CFileFormatError::CFileFormatError(const std::string& message) : std::runtime_error(message) {}
