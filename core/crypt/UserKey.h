// The per-user secret of this program: 32 random bytes in the file
// "user-secret.key" of the data folder, readable by its owner only (mode
// 0600), made on first use. Secrets that must not be stored in the clear
// (a saved password, the session key of a file enciphered without a
// password) are sealed with it: AES-256-GCM, so a sealed value that was
// changed, or made by another user or on another system, fails to open.
//
// A sealed value is "LMK1", a 12-byte nonce, the enciphered bytes and a
// 16-byte tag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kUserKeyFileName = "user-secret.key";

// The sealed form of the bytes; empty when the user key cannot be read or
// made.
std::vector<std::uint8_t> SealWithUserKey(const std::vector<std::uint8_t>& plain);

// Opens a sealed value into plain; false (plain emptied) when it is not a
// sealed value, the user key is missing or it does not match.
bool OpenWithUserKey(const std::vector<std::uint8_t>& sealed, std::vector<std::uint8_t>& plain);

// True when the bytes begin as a sealed value does.
bool LooksSealed(const std::uint8_t* data, std::size_t size);
