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
#include "core/crypt/FileCryptInternals.h"
#include "core/crypt/Rc4.h"
#include "core/crypt/UserKey.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"

using file_crypt_internals::Bytes;

namespace {

constexpr std::size_t kChunk = 1000;

bool ReadWholeFile(const char* path, Bytes& bytes, bool& readError) {
  readError = false;
  std::ifstream in(path ? path : "", std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  readError = in.bad();
  return true;
}

void PutLe32(Bytes& out, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// The source of an encryption, whole; false after the report.
bool ReadPlain(const char* source, Bytes& data) {
  bool readError = false;
  if (!ReadWholeFile(source, data, readError))
    return CFileCrypt::ReportFailure("Error opening source plaintext file!");
  if (readError) return CFileCrypt::ReportFailure("Error reading plaintext!\n");
  return true;
}

int Damaged(const char* path) {
  return CFileCrypt::ReportFailure("The file is damaged or the password is wrong.", path);
}
}  // namespace

bool file_crypt_internals::WriteOutput(const char* path, const Bytes& bytes) {
  return path && *path && PlatformWriteFileAtomically(path, bytes.data(), bytes.size());
}

bool file_crypt_internals::KeyOf(const char* password, std::uint8_t (&key)[16]) {
  return PasswordKeyRC4(password ? std::string(password) : std::string(), key);
}

void file_crypt_internals::StreamRC4(CRc4& cipher, std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at < size; at += kChunk)
    cipher.Process(data + at, std::min(kChunk, size - at));
}

bool file_crypt_internals::ReadCipher(const char* source, Bytes& data) {
  bool readError = false;
  if (!ReadWholeFile(source, data, readError))
    return CFileCrypt::ReportFailure("Error opening ciphertext file!", source);
  if (readError) return CFileCrypt::ReportFailure("Error reading ciphertext!", source);
  return true;
}

using file_crypt_internals::KeyOf;
using file_crypt_internals::ReadCipher;
using file_crypt_internals::StreamRC4;
using file_crypt_internals::WriteOutput;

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
