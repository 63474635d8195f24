#include "services/settings/RegistryValue.h"

#include <cstring>

CRegistryValue::CRegistryValue(const char* text) : type(REG_SZ) {
  const char* t = text ? text : "";
  data.assign(t, t + std::strlen(t) + 1);
}

bool CRegistryValue::GetString(std::string& text) const {
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_LINK) return false;
  std::size_t length = 0;
  while (length < data.size() && data[length] != 0) ++length;
  text.assign(reinterpret_cast<const char*>(data.data()), length);
  return true;
}
