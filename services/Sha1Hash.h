// SHA-1 message digests (FIPS 180-1), fed in pieces or from a whole file,
// with the program's text forms of the 20-byte digest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct evp_md_ctx_st;

class CSha1Hash {
 public:
  static constexpr std::size_t kDigestSize = 20;

  CSha1Hash();
  ~CSha1Hash();
  CSha1Hash(const CSha1Hash&) = delete;
  CSha1Hash& operator=(const CSha1Hash&) = delete;

  // Starts a new message: the digest of what follows is computed from scratch.
  void Restart();
  // Adds bytes to the message. Ignored once Finish has run, until Restart.
  void AddBytes(const void* bytes, std::size_t count);
  // Adds the whole content of a file; false when it cannot be opened or read.
  bool AddFile(const char* path);
  // Pads the message and computes the digest; the working state is wiped.
  void Finish();

  // Writes the digest as text: form 0 upper-case hexadecimal pairs separated
  // by single spaces, form 1 decimal byte values separated by single spaces,
  // form 2 upper-case hexadecimal pairs without separators. False (nothing
  // written) for a null buffer, an unknown form or a buffer too small for the
  // text and its terminator.
  bool DigestText(char* buffer, std::size_t size, int form) const;
  // The same text into a string; the string is left alone on failure.
  bool DigestString(std::string& text, int form) const;

 private:
  evp_md_ctx_st* context_ = nullptr;
  bool finished_ = false;
  std::uint8_t digest_[kDigestSize] = {};
};
