// Texts of system error codes.
#pragma once

#include <string>

// The system's text for an error code (0 = the calling thread's last error),
// in one static buffer of 1000 characters (at most 999 are kept).
const char* GetSystemErrorText(int errorCode);

// "API Error: Context: <context>   Windows Error Message: <text of the last
// error>".
std::string GetApiErrorText(const char* context);
