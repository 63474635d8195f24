/*
 * Checks how supplier logins are held in memory, protected and stored on disk. Expected files are
 * assembled byte by byte from a header and raw records, then compared with what Save writes or fed
 * to Load. A database given its path at construction answers lookups with no Load call, while one
 * given it through SetFileName is loaded explicitly. The last test covers the text form of the
 * cipher behind the password field.
 */
#include "led/database/LEDSupplierLoginDB.h"

#include <gtest/gtest.h>

#include <string>

#include "led/database/LEDDataCipher.h"
#include "platform/dialogs/MessageBoxScript.h"
#include "tests/support/FileBytes.h"

namespace {

// A refused password fails the calling test but does not stop it; the record is still returned.
LEDLogin Login(const std::string& user, const std::string& password) {
  LEDLogin login;
  login.SetUserName(user);
  EXPECT_TRUE(login.SetPassword(password));
  return login;
}

// Two version bytes, 1 and 0, then the count in four bytes, lowest first. The unsigned cast lets a
// negative count through as its bit pattern: -3 becomes FD FF FF FF.
std::string Header(std::int32_t count) {
  std::string bytes = {1, 0};
  for (int i = 0; i < 4; ++i)
    bytes += static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xff);
  return bytes;
}

// The explicit size copies each whole field, including the zero bytes and the fill behind them,
// where a plain C string conversion would stop at the first zero.
std::string RecordBytes(const LEDLogin& login) {
  return std::string(login.UserName, kLEDLoginFieldSize) +
         std::string(login.Password, kLEDLoginFieldSize);
}

TEST(LEDSupplierLoginDBTest, ANewRecordIsBlankFilledButEmpty) {
  LEDLogin login;
  // Each 50-byte field starts with a zero, so it reads as an empty string despite the blanks, and
  // ends with one, leaving at most 49 characters of text.
  EXPECT_EQ(RecordBytes(login), std::string(1, '\0') + std::string(48, ' ') + std::string(1, '\0') +
                                    std::string(1, '\0') + std::string(48, ' ') +
                                    std::string(1, '\0'));
  EXPECT_FALSE(login.IsSet());
  EXPECT_EQ(login.GetPassword(), "");
}

TEST(LEDSupplierLoginDBTest, FileLayoutKeepsOnlyTheProtectedPassword) {
  const std::string path = TempPath("ledu-layout.dat");
  CLEDSupplierLoginDB db;
  db.SetFileName(path.c_str());
  const LEDLogin login = Login("signmaker", "s3cret-word");
  db.AddOrUpdate(login);
  ASSERT_TRUE(db.Save());
  const std::string bytes = ReadBytes(path);
  EXPECT_EQ(bytes, Header(1) + RecordBytes(login));
  EXPECT_EQ(bytes.find("s3cret-word"), std::string::npos);
  EXPECT_EQ(std::string(login.Password), EncryptLEDData("s3cret-word"));

  CLEDSupplierLoginDB back(path.c_str());
  LEDLogin found;
  ASSERT_TRUE(back.Find("signmaker", found));
  EXPECT_EQ(found.GetPassword(), "s3cret-word");
}

TEST(LEDSupplierLoginDBTest, CountsOfZeroOrBelowAndOtherVersionsLoadEmpty) {
  const std::string record = RecordBytes(Login("a", "b"));
  struct Case {
    const char* name;
    std::string bytes;
    bool loads;
  };
  // The version 2 case drops only the version bytes from a valid header, so nothing else can cause
  // its refusal. A count of 5 with one record behind it still loads, keeping that one.
  for (const Case& c : {Case{"count 0", Header(0) + record, true},
                        Case{"negative count", Header(-3) + record, true},
                        Case{"version 2", std::string{2, 0} + Header(1).substr(2) + record, false},
                        Case{"count past the records", Header(5) + record, true}}) {
    SCOPED_TRACE(c.name);
    CLEDSupplierLoginDB db;
    db.SetFileName(WriteTemp("ledu-case.dat", c.bytes).c_str());
    EXPECT_EQ(db.Load(), c.loads);
    EXPECT_EQ(db.Count(), std::string(c.name) == "count past the records" ? 1u : 0u);
  }
  CLEDSupplierLoginDB missing;
  missing.SetFileName(TempPath("no-such-ledu.dat").c_str());
  EXPECT_FALSE(missing.Load());
}

TEST(LEDSupplierLoginDBTest, UserNamesKeepTheirCaseAndAChangedPasswordReplaces) {
  CLEDSupplierLoginDB db;
  db.AddOrUpdate(Login("Alice", "one"));
  db.AddOrUpdate(Login("alice", "two"));
  EXPECT_EQ(db.Count(), 2u);
  LEDLogin found;
  EXPECT_FALSE(db.Find("ALICE", found));
  db.AddOrUpdate(Login("Alice", "three"));
  EXPECT_EQ(db.Count(), 2u);
  ASSERT_TRUE(db.Find("Alice", found));
  EXPECT_EQ(found.GetPassword(), "three");
  ASSERT_TRUE(db.Find("alice", found));
  EXPECT_EQ(found.GetPassword(), "two");
}

TEST(LEDSupplierLoginDBTest, LoadKeepsUnsavedAdditions) {
  // The file must exist with a valid header, or Load would return false as it does for a missing
  // file.
  const std::string path = WriteTemp("ledu-unsaved.dat", Header(0));
  CLEDSupplierLoginDB db;
  db.SetFileName(path.c_str());
  db.AddOrUpdate(Login("new", "pw"));
  EXPECT_TRUE(db.Load());
  EXPECT_EQ(db.Count(), 1u);
}

TEST(LEDSupplierLoginDBTest, OverLongPasswordsAreRefusedNotCut) {
  LEDLogin login;
  login.SetUserName(std::string(60, 'u'));
  // Names, unlike passwords, are cut to the 49 characters that fit.
  EXPECT_EQ(login.GetUserName(), std::string(49, 'u'));

  // 32 characters fill four 8-byte blocks, which take 44 Base64 characters. One more character
  // needs a fifth block: 40 bytes make 56 characters, too many for the field.
  const std::string longest(32, 'p');
  ASSERT_TRUE(login.SetPassword(longest));
  EXPECT_EQ(std::string(login.Password).size(), 44u);
  EXPECT_EQ(login.GetPassword(), longest);

  std::string error;
  EXPECT_FALSE(login.SetPassword(std::string(33, 'q'), &error));
  EXPECT_NE(error.find("too long"), std::string::npos);
  EXPECT_EQ(login.GetPassword(), longest);  // unchanged
}

TEST(LEDSupplierLoginDBTest, DeletingTheLastLoginEmptiesTheFile) {
  const std::string path = TempPath("ledu-delete.dat");
  CLEDSupplierLoginDB db;
  db.SetFileName(path.c_str());
  db.AddOrUpdate(Login("only", "pw"));
  ASSERT_TRUE(db.Save());
  EXPECT_EQ(db.Remove("only"), 1u);
  ASSERT_TRUE(db.Save());
  // Saving an empty list leaves the six-byte header with count 0, not a missing file.
  EXPECT_EQ(ReadBytes(path), Header(0));
  CLEDSupplierLoginDB back(path.c_str());
  EXPECT_EQ(back.Count(), 0u);
}

TEST(LEDDataCipherTest, ProtectedTextForm) {
  const std::string abc = EncryptLEDData("abc");
  // Blanks pad "abc" to 8 bytes, hence 12 Base64 characters with one '='. Decrypting here returns
  // those blanks, whereas GetPassword gives the text without them.
  EXPECT_EQ(abc.size(), 12u);
  EXPECT_EQ(abc.back(), '=');
  EXPECT_EQ(DecryptDownloadedLEDData(abc), "abc     ");
  // A line break ends the Base64 data.
  EXPECT_EQ(DecryptDownloadedLEDData(abc + "\r\n" + EncryptLEDData("more")), "abc     ");

  MessageBoxScript::Enable();
  // Emptied first so that the single message counted below comes from this call.
  MessageBoxScript::Clear();
  EXPECT_EQ(DecryptDownloadedLEDData("QUJD"), "");  // 3 bytes
  ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
  EXPECT_EQ(MessageBoxScript::Shown()[0].text, "Decrypt: length is not mod 8!");
  MessageBoxScript::Clear();
}

}  // namespace
