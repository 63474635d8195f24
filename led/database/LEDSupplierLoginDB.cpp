#include "led/database/LEDSupplierLoginDB.h"

#include <cstring>

#include "led/database/LEDDataCipher.h"
#include "platform/files/TextEncoding.h"

namespace {

// The longest protected text the field holds with its terminator.
constexpr std::size_t kMaxProtectedText = kLEDLoginFieldSize - 1;

void SetField(char (&field)[kLEDLoginFieldSize], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), text.size());
}

std::string FieldText(const char (&field)[kLEDLoginFieldSize]) {
  return std::string(field, strnlen(field, sizeof field));
}

std::string TrimBlanks(const std::string& text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return std::string();
  return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

LEDLogin::LEDLogin() {
  for (char* field : {UserName, Password}) {
    std::memset(field, ' ', kLEDLoginFieldSize - 1);
    field[kLEDLoginFieldSize - 1] = 0;
    field[0] = 0;
  }
}

void LEDLogin::SetUserName(const std::string& name) {
  SetField(UserName, Utf8Prefix(name, kLEDLoginFieldSize - 1));
}

std::string LEDLogin::GetUserName() const { return FieldText(UserName); }

bool LEDLogin::SetPassword(const std::string& password, std::string* error) {
  const std::string protectedText = password.empty() ? std::string() : EncryptLEDData(password);
  if (protectedText.size() > kMaxProtectedText) {
    if (error)
      *error =
          "The password is too long to be remembered: the login file keeps passwords of at "
          "most 32 characters.";
    return false;
  }
  SetField(Password, protectedText);
  return true;
}

std::string LEDLogin::GetPassword() const {
  const std::string protectedText = FieldText(Password);
  if (protectedText.empty()) return std::string();
  return TrimBlanks(DecryptDownloadedLEDData(protectedText));
}

void FixedRecordTraits<LEDLogin>::Write(const LEDLogin& login, std::vector<std::uint8_t>& out) {
  out.insert(out.end(), login.UserName, login.UserName + kLEDLoginFieldSize);
  out.insert(out.end(), login.Password, login.Password + kLEDLoginFieldSize);
}

void FixedRecordTraits<LEDLogin>::Read(LEDLogin& login, const std::uint8_t* data) {
  std::memcpy(login.UserName, data, kLEDLoginFieldSize);
  std::memcpy(login.Password, data + kLEDLoginFieldSize, kLEDLoginFieldSize);
  login.UserName[kLEDLoginFieldSize - 1] = 0;
  login.Password[kLEDLoginFieldSize - 1] = 0;
}

CLEDSupplierLoginDB::CLEDSupplierLoginDB(const char* fileName)
    : FixedPersistentArray<LEDLogin, kLEDLoginVersion>(fileName) {
  SetSaveWhenEmpty(true);
}

bool CLEDSupplierLoginDB::Find(const std::string& userName, LEDLogin& out) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    if ((*this)[i].GetUserName() == userName) {
      out = (*this)[i];
      return true;
    }
  }
  return false;
}

void CLEDSupplierLoginDB::AddOrUpdate(const LEDLogin& login) {
  const std::string name = login.GetUserName();
  for (std::size_t i = 0; i < Count(); ++i) {
    if ((*this)[i].GetUserName() == name) {
      (*this)[i] = login;
      return;
    }
  }
  Add(login);
}

CLEDSupplierLoginDB& GetLEDSupplierLogins() {
  static CLEDSupplierLoginDB logins;
  return logins;
}
