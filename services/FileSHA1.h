// Digest texts of whole files: the SHA-1 digest of a file's content as 40
// upper-case hexadecimal digits.
#pragma once

#include <string>

// The file's digest text; empty when the file cannot be read.
std::string FileSHA1Text(const std::string& path);

// True when the file's digest text equals the expected text (a file that
// cannot be read matches nothing).
bool VerifyFileSHA1(const std::string& path, const std::string& expected);
