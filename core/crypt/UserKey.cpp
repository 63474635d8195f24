/*
 * Seals byte strings with AES-256-GCM under a random key kept in the data folder, and opens them
 * again. Both directions load the key from disk on each call and wipe their copy once the cipher
 * has run. Sealing may create the key file, while opening only reads it, since a new key could not
 * open an old value. The layout is magic, nonce, body, tag; both functions compute their offsets
 * from the same constants, so a change to one of these affects every value already stored.
 */
#include "core/crypt/UserKey.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "core/files/DataFiles.h"

namespace {
constexpr std::uint8_t kMagic[4] = {'L', 'M', 'K', '1'};
constexpr std::size_t kKeySize = 32;
// Twelve bytes is the nonce length GCM takes by default. The code never sets another length on the
// context, so this constant cannot change alone.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

// Loops because read may deliver fewer bytes than asked. An interrupted call is repeated; end of
// file counts as failure, so a key file shorter than 32 bytes is refused rather than used half
// filled.
bool ReadAll(int fd, std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = read(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the user key, making it when the file does not exist yet. A new
// file is created exclusively with mode 0600, so a second program making
// it at the same moment reads the first one's key instead.
bool LoadUserKey(std::uint8_t (&key)[kKeySize], bool create) {
  const std::string path = GetDataFilePath(kUserKeyFileName);
  // Two rounds cover the race for creation: when the exclusive open finds that the file has
  // appeared meanwhile, the second round reads it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
      bool ok = ReadAll(fd, key, kKeySize);
      close(fd);
      return ok;
    }
    // Only a file that does not exist leads to creation. With any other error, such as missing
    // permission or a symbolic link refused by O_NOFOLLOW, the existing key stays untouched,
    // because replacing it would make every value sealed with it unreadable.
    if (errno != ENOENT || !create) return false;
    fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    bool ok = RAND_bytes(key, kKeySize) == 1 && WriteAll(fd, key, kKeySize) && fsync(fd) == 0;
    close(fd);
    // A partly written file must not remain: later calls would find it, fail on the short read and
    // never make a new key.
    if (!ok) unlink(path.c_str());
    return ok;
  }
  return false;
}

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;
}  // namespace

// Checks only the magic and the minimum size of 4 + 12 + 16 = 32 bytes, which an empty sealed
// value has exactly. It says nothing about whether the value will open.
bool LooksSealed(const std::uint8_t* data, std::size_t size) {
  return size >= sizeof kMagic + kNonceSize + kTagSize &&
         std::memcmp(data, kMagic, sizeof kMagic) == 0;
}

std::vector<std::uint8_t> SealWithUserKey(const std::vector<std::uint8_t>& plain) {
  std::uint8_t key[kKeySize];
  if (!LoadUserKey(key, true)) return {};
  std::vector<std::uint8_t> sealed(sizeof kMagic + kNonceSize + plain.size() + kTagSize);
  std::memcpy(sealed.data(), kMagic, sizeof kMagic);
  std::uint8_t* nonce = sealed.data() + sizeof kMagic;
  std::uint8_t* body = nonce + kNonceSize;
  CipherContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  // Each call draws a new nonce, since GCM must not use one twice under the same key. GCM output
  // is as long as its input, so the tag belongs at body + plain.size(). The tag can be fetched
  // only after the final step, which the order of this chain ensures.
  bool ok = context && RAND_bytes(nonce, kNonceSize) == 1 &&
            EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
            (plain.empty() || EVP_EncryptUpdate(context.get(), body, &length, plain.data(),
                                                static_cast<int>(plain.size())) == 1) &&
            EVP_EncryptFinal_ex(context.get(), body + length, &length) == 1 &&
            EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                                body + plain.size()) == 1;
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return {};
  return sealed;
}

bool OpenWithUserKey(const std::vector<std::uint8_t>& sealed, std::vector<std::uint8_t>& plain) {
  plain.clear();
  if (!LooksSealed(sealed.data(), sealed.size())) return false;
  std::uint8_t key[kKeySize];
  if (!LoadUserKey(key, false)) return false;
  const std::uint8_t* nonce = sealed.data() + sizeof kMagic;
  const std::uint8_t* body = nonce + kNonceSize;
  // Cannot wrap below zero, because LooksSealed has required at least 32 bytes. A value of 48
  // bytes gives 48 - 4 - 12 - 16 = 16 bytes of body.
  const std::size_t size = sealed.size() - sizeof kMagic - kNonceSize - kTagSize;
  std::vector<std::uint8_t> tag(body + size, body + size + kTagSize);
  std::vector<std::uint8_t> out(size + 16);
  CipherContext context(EVP_CIPHER_CTX_new());
  int length = 0, tail = 0;
  // The tag must be set before the final step, which compares it. Until that succeeds the
  // deciphered bytes are unverified, so they stay in the local buffer and reach plain only
  // afterwards.
  bool ok = context &&
            EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
            (size == 0 || EVP_DecryptUpdate(context.get(), out.data(), &length, body,
                                            static_cast<int>(size)) == 1) &&
            EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
            EVP_DecryptFinal_ex(context.get(), out.data() + length, &tail) == 1;
  OPENSSL_cleanse(key, sizeof key);
  if (!ok) return false;
  out.resize(static_cast<std::size_t>(length + tail));
  plain = std::move(out);
  return true;
}
