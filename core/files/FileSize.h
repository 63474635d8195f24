// The size of a file.
#pragma once

#include <string>

// The size of the file in bytes, -1 when it does not exist or cannot be read.
long long SizeOfFile(const std::string& path);
