#include "led/database/LEDDataCipher.h"

#include <cstdint>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/crypt/Base64.h"
#include "core/crypt/Blowfish.h"
#include "led/database/LEDDatabaseService.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr std::size_t kBlock = 8;

void SetDataKey(CBlowfish& cipher) {
  const std::string key = GetLEDDataKey();
  cipher.SetKey(reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
}

}  // namespace

std::string EncryptLEDData(const std::string& text) {
  CBlowfish cipher;
  SetDataKey(cipher);
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  bytes.resize((bytes.size() + kBlock - 1) / kBlock * kBlock, ' ');
  cipher.Encrypt(bytes.data(), bytes.data(), bytes.size());
  return Base64Encode(bytes);
}

std::string DecryptDownloadedLEDData(const std::string& text) {
  std::vector<std::uint8_t> bytes = Base64Decode(text);
  CBlowfish cipher;
  SetDataKey(cipher);
  if (bytes.size() % kBlock != 0) {
    AppMessageBox(TranslateText("Decrypt: length is not mod 8!"), nullptr, MB_ICONWARNING);
    return std::string();
  }
  cipher.Decrypt(bytes.data(), bytes.data(), bytes.size());
  return std::string(bytes.begin(), bytes.end());
}
