// The logins of the LED database service that the module editor has used
// successfully, so that typing a known user name fills in its password.
// Kept whole in "ledu.dat" in the data folder, little-endian: the version
// word 1, a signed 32-bit count, then 100 bytes a login (the user name in
// 50 bytes, the password's protected text in 50 bytes, each at most 49
// characters and a terminator).
//
// The password field holds the protected text form of LEDDataCipher.h,
// never the password itself; that form is reversible by anyone holding the
// data key, so the file must be kept as private as the passwords are. No
// password or protected text is ever logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "services/FixedPersistentArray.h"

constexpr std::size_t kLEDLoginFieldSize = 50;
constexpr std::size_t kLEDLoginSize = 2 * kLEDLoginFieldSize;
constexpr std::uint16_t kLEDLoginVersion = 1;
constexpr const char* kLEDLoginFileName = "ledu.dat";

struct LEDLogin {
  // Each field filled with 49 blanks and a terminator, then made empty.
  LEDLogin();

  // At most 49 bytes, never cut inside a UTF-8 character.
  void SetUserName(const std::string& name);
  std::string GetUserName() const;
  // Stores the protected text of the password. A password whose protected
  // text would not fit the field (longer than 32 bytes) is refused: the
  // record is unchanged, false, and error (when given) holds the message
  // for the user.
  bool SetPassword(const std::string& password, std::string* error = nullptr);
  // The password deciphered from its protected text, blanks trimmed at both
  // ends; empty when the field is empty.
  std::string GetPassword() const;
  // Neither field is an empty text.
  bool IsSet() const { return UserName[0] != 0 || Password[0] != 0; }

  char UserName[kLEDLoginFieldSize];
  char Password[kLEDLoginFieldSize];  // the protected text
};

template <>
struct FixedRecordTraits<LEDLogin> {
  static constexpr std::size_t kSize = kLEDLoginSize;
  static void Write(const LEDLogin& login, std::vector<std::uint8_t>& out);
  static void Read(LEDLogin& login, const std::uint8_t* data);
  static bool IsSet(const LEDLogin& login) { return login.IsSet(); }
};

// The list. Loading with unsaved additions reads nothing; a missing file
// or one with another version leaves the list as the array's Load says;
// logins that are wholly empty are dropped on every load and save. Saving
// a list that has become empty writes a file of count 0, so that a removed
// login does not stay in the file.
class CLEDSupplierLoginDB : public FixedPersistentArray<LEDLogin, kLEDLoginVersion> {
 public:
  explicit CLEDSupplierLoginDB(const char* fileName = nullptr);

  // The first login whose user name equals the name exactly (case counts),
  // copied into out.
  bool Find(const std::string& userName, LEDLogin& out) const;
  // Replaces the login of the same user name, or appends it (which marks
  // the list changed).
  void AddOrUpdate(const LEDLogin& login);
  // Removes the logins of that user name; answers how many.
  // Only the tests call it; defined in tests/support/probes.
  std::size_t Remove(const std::string& userName);
};

// The program's login list, made with no file on first use; the module
// editor sets its file (the data folder's "ledu.dat") each time it opens.
CLEDSupplierLoginDB& GetLEDSupplierLogins();
