#include "core/crypt/FileCrypt.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/ProductCaption.h"
#include "core/crypt/Blowfish.h"
#include "core/crypt/Rc4.h"
#include "core/crypt/UserKey.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kChunk = 1000;
// Longest key blob a file may announce: a sealed 16-byte key is 48 bytes,
// a Windows key blob of that mode a few hundred.
constexpr std::uint32_t kMaxBlobLength = 4096;

bool ReadWholeFile(const char* path, Bytes& bytes, bool& readError) {
  readError = false;
  std::ifstream in(path ? path : "", std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  readError = in.bad();
  return true;
}

bool WriteOutput(const char* path, const Bytes& bytes) {
  return path && *path && PlatformWriteFileAtomically(path, bytes.data(), bytes.size());
}

// The key of a password, or an empty key when the digest cannot be made.
bool KeyOf(const char* password, std::uint8_t (&key)[16]) {
  return PasswordKeyRC4(password ? std::string(password) : std::string(), key);
}

// Combines the data with the key stream in pieces of 1000 bytes, one key
// stream for the whole run.
void StreamRC4(CRc4& cipher, std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at < size; at += kChunk)
    cipher.Process(data + at, std::min(kChunk, size - at));
}

void PutLe32(Bytes& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

std::uint32_t GetLe32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// The source of an encryption, whole; false after the report.
bool ReadPlain(const char* source, Bytes& data) {
  bool readError = false;
  if (!ReadWholeFile(source, data, readError))
    return CFileCrypt::ReportFailure("Error opening source plaintext file!");
  if (readError) return CFileCrypt::ReportFailure("Error reading plaintext!\n");
  return true;
}

// The source of a decryption, whole; false after the report.
bool ReadCipher(const char* source, Bytes& data) {
  bool readError = false;
  if (!ReadWholeFile(source, data, readError))
    return CFileCrypt::ReportFailure("Error opening ciphertext file!", source);
  if (readError) return CFileCrypt::ReportFailure("Error reading ciphertext!", source);
  return true;
}

int Damaged(const char* path) {
  return CFileCrypt::ReportFailure("The file is damaged or the password is wrong.", path);
}
}  // namespace

bool& CFileCrypt::Quiet() {
  static bool quiet = false;
  return quiet;
}

int CFileCrypt::ReportFailure(const char* message, const char* detail) {
  if (Quiet()) return 0;
  std::string text = FormatTemp("%s (%s)", TranslateText(message ? message : ""),
                                detail ? detail : "");
  AppMessageBox(text.c_str(), GetProductCaption(), MB_OK | MB_ICONWARNING);
  return 0;
}

int CFileCrypt::EncryptFileRC4(const char* source, const char* destination,
                               const char* password) {
  Quiet() = false;
  Bytes data;
  if (!ReadPlain(source, data)) return 0;

  std::uint8_t key[16];
  Bytes out;
  if (password) {
    if (!KeyOf(password, key)) return ReportFailure("Error during CryptDeriveKey!\n");
  } else {
    if (RAND_bytes(key, sizeof key) != 1) return ReportFailure("Error during CryptGenKey. \n");
    Bytes blob = SealWithUserKey(Bytes(key, key + sizeof key));
    if (blob.empty())
      return ReportFailure("User public key is not available \t\t\t\t\tand may not exist.");
    PutLe32(out, static_cast<std::uint32_t>(blob.size()));
    out.insert(out.end(), blob.begin(), blob.end());
  }
  const std::size_t head = out.size();
  out.insert(out.end(), data.begin(), data.end());
  CRc4 cipher(key, sizeof key);
  OPENSSL_cleanse(key, sizeof key);
  StreamRC4(cipher, out.data() + head, data.size());
  if (!WriteOutput(destination, out))
    return ReportFailure("Error opening destination ciphertext file!", destination);
  return 1;
}

int CFileCrypt::DecryptFileRC4(const char* source, const char* destination, const char* password,
                               bool quiet) {
  Quiet() = quiet;
  Bytes data;
  if (!ReadCipher(source, data)) return 0;

  std::uint8_t key[16];
  std::size_t head = 0;
  if (password) {
    if (!KeyOf(password, key)) return ReportFailure("Error during CryptDeriveKey!");
  } else {
    if (data.size() < 4) return ReportFailure("Error reading file header!", source);
    const std::uint32_t length = GetLe32(data.data());
    if (length == 0 || length > kMaxBlobLength || length > data.size() - 4)
      return ReportFailure("Error reading file header!\n", source);
    Bytes blob(data.begin() + 4, data.begin() + 4 + length);
    Bytes sessionKey;
    if (!LooksSealed(blob.data(), blob.size()))
      return ReportFailure("Error during CryptImportKey!",
                           "the file's key was made on another system and cannot be read here");
    if (!OpenWithUserKey(blob, sessionKey) || sessionKey.size() != sizeof key)
      return ReportFailure("Error during CryptImportKey!",
                           "the file is damaged or was made by another user");
    std::memcpy(key, sessionKey.data(), sizeof key);
    OPENSSL_cleanse(sessionKey.data(), sessionKey.size());
    head = 4 + length;
  }
  Bytes out(data.begin() + static_cast<std::ptrdiff_t>(head), data.end());
  CRc4 cipher(key, sizeof key);
  OPENSSL_cleanse(key, sizeof key);
  StreamRC4(cipher, out.data(), out.size());
  if (!WriteOutput(destination, out))
    return ReportFailure("Error opening plaintext file!", destination);
  return 1;
}

int CFileCrypt::EncryptFileBlowfish(const char* source, const char* destination,
                                    const char* password) {
  Quiet() = false;
  Bytes data;
  if (!ReadPlain(source, data)) return 0;
  if (!password || !*password) return ReportFailure("A password is required.", source);

  const std::size_t pad = 8 - data.size() % 8;  // 1 to 8
  data.insert(data.end(), pad, static_cast<std::uint8_t>(pad));
  CBlowfish cipher;
  cipher.SetKey(reinterpret_cast<const std::uint8_t*>(password), std::strlen(password));
  Bytes out(data.size());
  cipher.Encrypt(data.data(), out.data(), data.size());
  if (!WriteOutput(destination, out))
    return ReportFailure("Error opening destination ciphertext file!", destination);
  return 1;
}

int CFileCrypt::DecryptFileBlowfish(const char* source, const char* destination,
                                    const char* password) {
  Quiet() = false;
  Bytes data;
  if (!ReadCipher(source, data)) return 0;
  if (!password || !*password) return ReportFailure("A password is required.", source);
  // Every cipher file holds at least the pad block.
  if (data.empty() || data.size() % 8 != 0) return Damaged(source);

  CBlowfish cipher;
  cipher.SetKey(reinterpret_cast<const std::uint8_t*>(password), std::strlen(password));
  cipher.Decrypt(data.data(), data.data(), data.size());
  const std::uint8_t pad = data.back();
  if (pad < 1 || pad > 8) return Damaged(source);
  for (std::size_t k = data.size() - pad; k < data.size(); ++k)
    if (data[k] != pad) return Damaged(source);
  data.resize(data.size() - pad);
  if (!WriteOutput(destination, data))
    return ReportFailure("Error opening plaintext file!", destination);
  return 1;
}

int CFileCrypt::CryptBufferRC4(std::uint8_t* buffer, std::size_t length, const char* password,
                               bool encrypt) {
  std::uint8_t key[16];
  if (!KeyOf(password, key)) return ReportFailure("Error during CryptDeriveKey!");
  if (!buffer && length) return ReportFailure(encrypt ? "Error during CryptEncrypt!"
                                                      : "Error during CryptDecrypt!");
  CRc4 cipher(key, sizeof key);
  OPENSSL_cleanse(key, sizeof key);
  StreamRC4(cipher, buffer, length);
  return 1;
}
