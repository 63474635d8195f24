// The texts of the software update service: the status text of the
// download area, the digest marker inside an installer file, and version
// comparison.
//
// The status text holds four fields separated by white space: the SHA-1
// digest of the installer (at most 99 characters), its size in bytes
// (decimal, at most 20 digits), the version text of the available program
// (at most 49 characters) and the SHA-1 digest of the current program file
// (at most 49 characters). Digests are 40 upper-case hexadecimal digits.
//
// An installer carries its program's digest as "[EXE_HASH: " and the 40
// digits; the first "[EXE" of the file is the marker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct UpdateStatus {
  std::string installerDigest;
  std::uint64_t installerSize = 0;
  std::string version;
  std::string programDigest;
};

// True when the text holds a lower-case letter (the service's error
// answers do; status texts never).
bool HasLowerCaseLetter(const std::string& text);

// Reads a status text; false for anything but exactly four fields, a field
// longer than its limit, or a size that is not a decimal number that fits
// in 64 bits.
bool ParseUpdateStatus(const std::string& text, UpdateStatus& status);

// The digest named by the first "[EXE" of the bytes: the up to 40
// non-blank characters after "EXE_HASH: "; empty when there is no marker
// or it does not read so.
std::string ReadInstallerMarker(const char* data, std::size_t size);

// The embedded digest of an installer file; empty when the file has none
// or cannot be read.
std::string GetInstallerExeHash(const std::string& path);

// True when the number starting at the ninth character of the own version
// text ("7.1.2.3." and the build number) is smaller than that of the
// available one. A text too short to hold a number counts as 0.
bool IsVersionOlder(const std::string& own, const std::string& available);
