/*
 * Runs files and buffers through the RC4 and Blowfish routines of CFileCrypt and compares the
 * results with fixtures, round trips and exact error texts. Data usually goes from a temporary
 * plain file to a cipher file and back, with the bytes compared at each end. A null password
 * selects the mode that stores a sealed key in front of the data and depends on a user key file.
 * Failures return 0 and show a message box, which the fixture class reads back from a scripted
 * record.
 */
#include "core/crypt/FileCrypt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/DataFiles.h"
#include "core/crypt/Rc4.h"
#include "core/crypt/UserKey.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestPaths.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// The record of shown boxes is static and outlives a test, so it is cleared on both sides; a
// leftover box would upset the checks on the number of texts.
class FileCryptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageBoxScript::Enable();
    MessageBoxScript::Clear();
  }
  void TearDown() override { MessageBoxScript::Clear(); }

  // Keeps the order in which the boxes were shown, which the failure table needs to pair each text
  // with its case.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : MessageBoxScript::Shown()) texts.push_back(box.text);
    return texts;
  }
};

// Fills the string with a repeatable pattern that starts 7, 138, 13, 144, 19. As 131 is odd, 256
// neighbouring bytes are all different.
std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>((k * 131 + 7) & 0xFF);
  return bytes;
}

using Encrypt = int (*)(const char*, const char*, const char*);
using Decrypt = int (*)(const char*, const char*, const char*);

// Fixes the quiet flag to false, so that the four-argument function fits the Decrypt pointer type
// of the case table.
int DecryptRC4(const char* s, const char* d, const char* p) {
  return CFileCrypt::DecryptFileRC4(s, d, p, false);
}
}  // namespace

TEST_F(FileCryptTest, Rc4KnownAnswerAndPasswordKey) {
  // The published vector of the bare cipher.
  std::string text = "Plaintext";
  // The length 3 leaves out the literal's terminating zero, which would otherwise become part of
  // the key and change the result.
  CRc4 cipher(reinterpret_cast<const std::uint8_t*>("Key"), 3);
  cipher.Process(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  const Bytes expected = {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3};
  EXPECT_EQ(Bytes(text.begin(), text.end()), expected);

  // A file made outside the program (MD5 of the password, then RC4).
  const std::string plain = TempPath("rc4-fixture.txt");
  ASSERT_EQ(CFileCrypt::DecryptFileRC4((FixturesFolder() + "/crypt/modules-rc4.bin").c_str(),
                                       plain.c_str(), "Kestrel-2009", false),
            1);
  EXPECT_EQ(ReadBytes(plain), ReadFixture("crypt/modules-plain.txt"));
  const std::string cipherFile = TempPath("rc4-fixture.bin");
  // Encrypting again must give the fixture byte for byte. That works because the password mode
  // puts nothing random into the file: the same password and content give the same bytes.
  ASSERT_EQ(CFileCrypt::EncryptFileRC4(plain.c_str(), cipherFile.c_str(), "Kestrel-2009"), 1);
  EXPECT_EQ(ReadBytes(cipherFile), ReadFixture("crypt/modules-rc4.bin"));
  EXPECT_TRUE(Texts().empty());
}

TEST_F(FileCryptTest, RoundTripsAndLengthsOfBothSchemes) {
  struct Case {
    const char* name;
    Encrypt encrypt;
    Decrypt decrypt;
    const char* password;
    std::size_t size;
    // Blowfish sizes follow (size / 8 + 1) * 8, so 5 becomes 8, 1001 becomes 1008, and a size that
    // already fills its blocks gains a whole one: 0 becomes 8 and 16 becomes 24. RC4 keeps the
    // size, plus 4 + 48 bytes in front when there is no password.
    std::size_t cipherSize;
  } cases[] = {
      {"rc4 empty", CFileCrypt::EncryptFileRC4, DecryptRC4, "pw", 0, 0},
      {"rc4 2000", CFileCrypt::EncryptFileRC4, DecryptRC4, "pw", 2000, 2000},
      {"rc4 2500", CFileCrypt::EncryptFileRC4, DecryptRC4, "", 2500, 2500},
      // Without a password: the length and the 48-byte sealed key come first.
      {"rc4 no password", CFileCrypt::EncryptFileRC4, DecryptRC4, nullptr, 1000, 1052},
      {"blowfish empty", CFileCrypt::EncryptFileBlowfish, CFileCrypt::DecryptFileBlowfish, "pw", 0, 8},
      {"blowfish 5", CFileCrypt::EncryptFileBlowfish, CFileCrypt::DecryptFileBlowfish, "pw", 5, 8},
      {"blowfish 16", CFileCrypt::EncryptFileBlowfish, CFileCrypt::DecryptFileBlowfish, "pw", 16, 24},
      {"blowfish 1001", CFileCrypt::EncryptFileBlowfish, CFileCrypt::DecryptFileBlowfish, "long password", 1001, 1008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string content = Pattern(c.size);
    const std::string source = WriteTemp("plain.bin", content);
    const std::string cipher = TempPath("cipher.bin"), back = TempPath("back.bin");
    ASSERT_EQ(c.encrypt(source.c_str(), cipher.c_str(), c.password), 1);
    EXPECT_EQ(ReadBytes(cipher).size(), c.cipherSize);
    // Empty content is left out, because the empty tail of the cipher file would equal it and fail
    // the check.
    if (c.size) {
      EXPECT_NE(ReadBytes(cipher).substr(c.cipherSize - c.size), content);
    }
    ASSERT_EQ(c.decrypt(cipher.c_str(), back.c_str(), c.password), 1);
    EXPECT_EQ(ReadBytes(back), content);
  }
  EXPECT_TRUE(Texts().empty());
  // The user key that the password-less mode made is the owner's only.
  struct stat info {};
  ASSERT_EQ(stat(GetDataFilePath(kUserKeyFileName), &info), 0);
  // st_mode also carries the file type, so the mask keeps just the permission bits; 0600 is read
  // and write for the owner.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(FileCryptTest, BuffersEqualFilesOfTheSameContent) {
  // The sizes lie on multiples of 1000 or one byte beside them. For the bytes to match, file and
  // buffer routines must both run one unbroken key stream over the whole length.
  for (std::size_t size : {999u, 1000u, 2000u, 2001u}) {
    SCOPED_TRACE(size);
    const std::string content = Pattern(size);
    const std::string source = WriteTemp("buffer.bin", content);
    const std::string cipher = TempPath("buffer.rc4");
    ASSERT_EQ(CFileCrypt::EncryptFileRC4(source.c_str(), cipher.c_str(), "module key"), 1);
    Bytes buffer(content.begin(), content.end());
    // The buffer is changed in place, so the later call with false starts from the cipher bytes
    // this one leaves.
    ASSERT_EQ(CFileCrypt::CryptBufferRC4(buffer.data(), buffer.size(), "module key", true), 1);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), ReadBytes(cipher));
    ASSERT_EQ(CFileCrypt::CryptBufferRC4(buffer.data(), buffer.size(), "module key", false), 1);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), content);
  }
}

TEST_F(FileCryptTest, FailuresAreReportedAndWriteNothing) {
  const std::string plain = WriteTemp("good.txt", "sixteen bytes!!!");
  const std::string sealed = TempPath("good.bf");
  ASSERT_EQ(CFileCrypt::EncryptFileBlowfish(plain.c_str(), sealed.c_str(), "right"), 1);
  const std::string cipher = ReadBytes(sealed);
  // The 16-byte text encrypts to 24 bytes; cutting 3 leaves 21, which is no whole number of
  // blocks.
  const std::string truncated = WriteTemp("truncated.bf", cipher.substr(0, cipher.size() - 3));
  // The length field announces 48 bytes (0x30) but two follow. The explicit 4 is needed because
  // the literal contains zeros, at which a plain C string would end.
  const std::string shortHead = WriteTemp("short-head.rc4", std::string("\x30\x00\x00\x00", 4) + "xy");
  // The length field says 12 and twelve bytes of key follow, so the header itself can be read and
  // the refusal comes from the key.
  const std::string windowsBlob =
      WriteTemp("windows.rc4", std::string("\x0C\x00\x00\x00", 4) + std::string("\x01\x02\x00\x00\x01\x68\x00\x00\x00\xA4\x00\x00", 12) + "data");
  const std::string missing = TempPath("no-such-file.bin");
  const std::string out = TempPath("must-not-exist.bin");

  // The calls run while the array is being initialized, and braced initializers are evaluated from
  // left to right. That is why texts[k] belongs to cases[k]; moving a call out of the table would
  // break the pairing.
  struct Case {
    const char* name;
    int result;
    std::string text;
  } cases[] = {
      {"encrypt missing", CFileCrypt::EncryptFileRC4(missing.c_str(), out.c_str(), "pw"),
       "Error opening source plaintext file! ()"},
      {"blowfish missing", CFileCrypt::EncryptFileBlowfish(missing.c_str(), out.c_str(), "pw"),
       "Error opening source plaintext file! ()"},
      {"decrypt missing", CFileCrypt::DecryptFileRC4(missing.c_str(), out.c_str(), "pw", false),
       "Error opening ciphertext file! (" + missing + ")"},
      {"wrong password", CFileCrypt::DecryptFileBlowfish(sealed.c_str(), out.c_str(), "wrong"),
       "The file is damaged or the password is wrong. (" + sealed + ")"},
      {"truncated", CFileCrypt::DecryptFileBlowfish(truncated.c_str(), out.c_str(), "right"),
       "The file is damaged or the password is wrong. (" + truncated + ")"},
      {"header past the end", CFileCrypt::DecryptFileRC4(shortHead.c_str(), out.c_str(), nullptr, false),
       "Error reading file header!\n (" + shortHead + ")"},
      {"windows key", CFileCrypt::DecryptFileRC4(windowsBlob.c_str(), out.c_str(), nullptr, false),
       "Error during CryptImportKey! (the file's key was made on another system and cannot be read here)"},
  };
  std::vector<std::string> texts = Texts();
  // Each failure shows exactly one box. Stopping here on a mismatch also keeps texts[k] in range
  // below.
  ASSERT_EQ(texts.size(), std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_EQ(cases[k].result, 0);
    EXPECT_EQ(texts[k], cases[k].text);
  }
  // One check covers the whole table, since each call was given this same output path.
  EXPECT_FALSE(std::filesystem::exists(out));

  // Quiet decryption shows nothing; the next file operation is loud again.
  MessageBoxScript::Clear();
  EXPECT_EQ(CFileCrypt::DecryptFileRC4(missing.c_str(), out.c_str(), "pw", true), 0);
  // Quiet is state of the class and still set after the call. DecryptFileBlowfish takes no such
  // argument, so it has to clear the flag itself for its box to appear.
  EXPECT_TRUE(CFileCrypt::IsQuiet());
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(CFileCrypt::DecryptFileBlowfish(missing.c_str(), out.c_str(), "pw"), 0);
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(FileCryptTest, ADamagedSealedKeyIsRefused) {
  const std::string plain = WriteTemp("sealed-plain.txt", "swapped surface pixels");
  const std::string cipher = TempPath("sealed.rc4");
  ASSERT_EQ(CFileCrypt::EncryptFileRC4(plain.c_str(), cipher.c_str(), nullptr), 1);
  std::string bytes = ReadBytes(cipher);
  // Offset 30 lies between 4 and 51, where the 48 key bytes follow the length field. The XOR flips
  // one bit, so the byte changes whatever its value was.
  bytes[30] = static_cast<char>(bytes[30] ^ 0x40);  // inside the sealed key
  const std::string damaged = WriteTemp("sealed-damaged.rc4", bytes);
  const std::string out = TempPath("sealed-out.txt");
  EXPECT_EQ(CFileCrypt::DecryptFileRC4(damaged.c_str(), out.c_str(), nullptr, false), 0);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], "Error during CryptImportKey! (the file is damaged or was made by another user)");
  EXPECT_FALSE(std::filesystem::exists(out));
}
