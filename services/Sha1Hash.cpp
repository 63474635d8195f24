#include "services/Sha1Hash.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>

CSha1Hash::CSha1Hash() : context_(EVP_MD_CTX_new()) { Restart(); }

CSha1Hash::~CSha1Hash() { EVP_MD_CTX_free(context_); }

void CSha1Hash::Restart() {
  finished_ = false;
  std::memset(digest_, 0, sizeof digest_);
  if (context_) EVP_DigestInit_ex(context_, EVP_sha1(), nullptr);
}

void CSha1Hash::AddBytes(const void* bytes, std::size_t count) {
  if (finished_ || !context_ || count == 0 || !bytes) return;
  EVP_DigestUpdate(context_, bytes, count);
}

bool CSha1Hash::AddFile(const char* path) {
  if (!path) return false;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  // The size is taken first so that a file that shrinks while it is read is
  // reported as a failure rather than digested in part.
  long long remaining = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    remaining = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
  }
  if (remaining < 0) {
    std::fclose(file);
    return false;
  }
  unsigned char chunk[8000];
  while (remaining > 0) {
    std::size_t want = remaining < static_cast<long long>(sizeof chunk)
                           ? static_cast<std::size_t>(remaining)
                           : sizeof chunk;
    std::size_t got = std::fread(chunk, 1, want, file);
    if (got == 0) {
      std::fclose(file);
      return false;
    }
    AddBytes(chunk, got);
    remaining -= static_cast<long long>(got);
  }
  std::fclose(file);
  return true;
}

void CSha1Hash::Finish() {
  if (finished_ || !context_) return;
  unsigned int size = 0;
  EVP_DigestFinal_ex(context_, digest_, &size);
  // Clears the message state held by the context.
  EVP_MD_CTX_reset(context_);
  finished_ = true;
}

bool CSha1Hash::DigestText(char* buffer, std::size_t size, int form) const {
  if (!buffer || form < 0 || form > 2) return false;
  std::string text;
  char piece[15];
  for (std::size_t i = 0; i < kDigestSize; ++i) {
    const char* format = nullptr;
    switch (form) {
      case 0:
        format = i == 0 ? "%02X" : " %02X";
        break;
      case 1:
        format = i == 0 ? "%u" : " %u";
        break;
      default:
        format = "%02X";
        break;
    }
    std::snprintf(piece, sizeof piece, format, static_cast<unsigned>(digest_[i]));
    text += piece;
  }
  if (text.size() + 1 > size) return false;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

bool CSha1Hash::DigestString(std::string& text, int form) const {
  char buffer[80];
  if (!DigestText(buffer, sizeof buffer, form)) return false;
  text = buffer;
  return true;
}
