#include "services/settings/Registry.h"

#include "core/logs/Trace.h"
#include "platform/files/RegistryFile.h"

std::string RegistryRootName(HKEY root) {
  switch (root) {
    case HKEY_CLASSES_ROOT:
      return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER:
      return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE:
      return "HKEY_LOCAL_MACHINE";
    case HKEY_USERS:
      return "HKEY_USERS";
    default:
      return std::string();
  }
}

int CRegistry::VisitValue(const std::string& /*keyPath*/, const std::string& /*name*/,
                          const CRegistryValue& /*value*/, int /*depth*/) {
  return 0;
}

int CRegistry::VisitKey(const std::string& /*name*/, int /*depth*/) { return 0; }

bool CRegistry::Read(const std::string& subKey, const std::string& name,
                     CRegistryValue& value) const {
  std::string root = RegistryRootName(root_);
  if (root.empty()) return false;
  RegistryFileValue stored;
  if (!RegistryFileRead(root, subKey, name, stored)) return false;
  value.type = stored.type;
  value.data = std::move(stored.data);
  return true;
}

bool CRegistry::ReadString(const std::string& subKey, const std::string& name,
                           std::string& text) const {
  CRegistryValue value;
  return Read(subKey, name, value) && value.GetString(text);
}

bool CRegistry::Write(const std::string& subKey, const std::string& name,
                      const CRegistryValue& value) {
  std::string root = RegistryRootName(root_);
  if (root.empty()) return false;
  RegistryFileValue stored;
  stored.type = value.type;
  stored.data = value.data;
  return RegistryFileWrite(root, subKey, name, stored);
}

bool CRegistry::WriteString(const std::string& subKey, const std::string& name,
                            const std::string& text) {
  return Write(subKey, name, CRegistryValue(text.c_str()));
}

bool CRegistry::DeleteKey(const std::string& subKey, const char* valueName, HKEY parentKey) {
  std::string root = RegistryRootName(parentKey);
  if (root.empty() || subKey.empty() || !RegistryFileKeyExists(root, subKey)) {
    TraceMsg("CRegistry::DeleteKey(): RegOpenKeyEx() failed\n");
    return false;
  }
  if (valueName) {
    if (!RegistryFileDeleteValue(root, subKey, valueName)) {
      TraceMsg("CRegistry::DeleteKey(): RegDeleteValue() failed\n");
      return false;
    }
    return true;
  }
  // Sub-key 0 is deleted until none is left, then the key itself.
  for (;;) {
    std::vector<std::string> subKeys = RegistryFileSubKeys(root, subKey);
    if (subKeys.empty()) break;
    if (!DeleteKey(subKey + "\\" + subKeys.front(), nullptr, parentKey)) return false;
  }
  if (!RegistryFileDeleteKey(root, subKey)) {
    TraceMsg("CRegistry::DeleteKey(): RegDeleteKey() failed\n");
    return false;
  }
  return true;
}
