/*
 * Hands the message to std::runtime_error and keeps the cause beside it.
 */
#include "platform/files/ArchiveException.h"

CArchiveException::CArchiveException(Cause cause, const std::string& message)
    : std::runtime_error(message), m_cause(cause) {}
