// Web addresses with query items, percent-encoded by Qt's rules.
#pragma once

#include <string>

// The address with the item key=value added to its query (the value
// percent-encoded); empty when the address is not a valid URL.
std::string AddUrlQueryItem(const std::string& address, const std::string& key,
                            const std::string& value);
