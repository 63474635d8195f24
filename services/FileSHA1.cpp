#include "services/FileSHA1.h"

#include "services/Sha1Hash.h"

std::string FileSHA1Text(const std::string& path) {
  CSha1Hash hash;
  if (!hash.AddFile(path.c_str())) return {};
  hash.Finish();
  std::string text;
  if (!hash.DigestString(text, 2)) return {};
  return text;
}

bool VerifyFileSHA1(const std::string& path, const std::string& expected) {
  const std::string digest = FileSHA1Text(path);
  return !digest.empty() && digest == expected;
}
