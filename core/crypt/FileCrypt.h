// Whole files and memory buffers enciphered with a password, in the two
// schemes the program's data files use.
//
// RC4: the key is the MD5 digest of the password (see core/crypt/Rc4.h);
// the cipher text has exactly the length of the plain text, and with a
// password a file holds the cipher stream and nothing else. Without a
// password (null) a random 128-bit session key enciphers the file, and the
// file begins with the length of the key's blob (32-bit little-endian) and
// the blob: the session key sealed with this user's secret
// (core/crypt/UserKey.h), so only the same user on the same system can read
// it. Such files made on Windows carry a key only that system can open;
// they are refused with a message that says so.
//
// Blowfish: the password's characters key the cipher, the plain text is
// padded to a multiple of 8 bytes (the pad count, 1 to 8, in every pad
// byte; a whole block of eights when the length is a multiple already) and
// the blocks are enciphered one by one. Decryption checks the length and
// every pad byte, so a wrong password or a damaged file is reported
// instead of giving a wrong result.
//
// Every operation answers 1 on success and 0 on failure, which is shown in
// a warning box unless quiet operation was asked for. An output file is
// written through a temporary file renamed over it at the end, so a failed
// operation writes nothing. User-interface thread only (the quiet flag is
// process-wide).
#pragma once

#include <cstddef>
#include <cstdint>

class CFileCrypt {
 public:
  static int EncryptFileRC4(const char* source, const char* destination, const char* password);
  // quiet: no failure boxes for this operation.
  // Only the tests call it; defined in tests/support/probes.
  static int DecryptFileRC4(const char* source, const char* destination, const char* password,
                            bool quiet);
  static int EncryptFileBlowfish(const char* source, const char* destination,
                                 const char* password);
  static int DecryptFileBlowfish(const char* source, const char* destination,
                                 const char* password);
  // Enciphers (encrypt true) or deciphers the buffer in place, in chunks of
  // 1000 bytes of one key stream: the result equals that of a file of the
  // same content. A null password counts as an empty one.
  static int CryptBufferRC4(std::uint8_t* buffer, std::size_t length, const char* password,
                            bool encrypt);

  // Unless quiet, shows "<message> (<detail>)" translated in a warning box
  // under the product caption; answers 0.
  static int ReportFailure(const char* message, const char* detail = nullptr);

  // Only the tests call it; defined in tests/support/probes.
  static bool IsQuiet();

 private:
  // Set, a failure is not shown in a message box (the last call's quiet flag).
  static bool& Quiet();
};
