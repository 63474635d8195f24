// The "run" element of XML layouts: what the writer writes, the readers of
// numbers, the module type looked up in the database, and types the
// database lacks (asked for once per file, or kept from the file).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>

#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "led/database/LEDModules.h"
#include "led/runs/LEDRun.h"
#include "led/database/ModuleSubstitutions.h"
#include "led/modules/ModuleTexts.h"
#include "platform/dialogs/MessageBoxScript.h"

namespace {

// Rows made here differ only in their three texts. The lengths and watts are the same fixed values
// in each, and the later checks for 1.5 and 0.72 rely on them.
CLEDModule Type(const char* brand, const char* part, const char* name) {
  CLEDModule m;
  CopyStr51(m.Brand, brand);
  CopyStr51(m.Part_Number, part);
  CopyStr51(m.Module_Name, name);
  m.Length = 1.5f;
  m.Width = 0.5f;
  m.Watts = 0.72f;
  return m;
}

// The database holds the given rows while the object lives; the
// substitutions start afresh and ask nobody.
class ScopedDatabase {
 public:
  explicit ScopedDatabase(std::initializer_list<CLEDModule> rows) {
    // saved_ is still empty here, so the swap both parks the current rows and leaves the global
    // list empty for the given ones.
    saved_.swap(GetLEDModules());
    for (const CLEDModule& row : rows) GetLEDModules().push_back(CLEDModule(row));
    CModuleSubstitutions::Instance().Reset();
    CModuleSubstitutions::Instance().SetChooser({});
    MessageBoxScript::Enable();
    // Tests count the entries of Shown(), so messages left by an earlier test must go first.
    MessageBoxScript::Clear();
  }
  // Runs also when an ASSERT leaves the test early, so the next test finds the former rows.
  // Dropping the chooser matters because a test's lambda may hold references to that test's
  // locals.
  ~ScopedDatabase() {
    GetLEDModules().swap(saved_);
    CModuleSubstitutions::Instance().Reset();
    CModuleSubstitutions::Instance().SetChooser({});
    MessageBoxScript::Clear();
  }

 private:
  std::vector<CLEDModule> saved_;
};

// The run tags are put here, around WriteXML, which makes run the root node that ReadRun looks
// for.
std::string RunXML(const CLEDRun& run) {
  std::ostringstream out;
  {
    // The inner block ends the stream's life before out is read, so nothing it might still hold is
    // missing from the text.
    CXmlStream xml(out);
    xml.Put(XmlStartTag("run"));
    run.WriteXML(xml);
    xml.Put(XmlEndTag("run"));
  }
  return out.str();
}

// Reads the run element of the text into the run; answers the reported
// module.
const CLEDModule* ReadRun(const std::string& text, CLEDRun& run) {
  CXmlDocumentWrapper document;
  // EXPECT rather than ASSERT, because ASSERT needs a function returning void. After a failed load
  // the reading still goes on.
  EXPECT_TRUE(document.Load(text)) << text;
  // Stays null unless ReadXML reports a module, which is how callers tell a type found in the
  // database from a missing one. The pointer is used after the document is gone, so it must not
  // point into it.
  const CLEDModule* reported = nullptr;
  run.ReadXML(CXmlNodeWrapper(document.GetRootNode()), &reported);
  return reported;
}

}  // namespace

TEST(LEDRunXMLTest, ARunWritesItsSupplyTypeAndModulesAndReadsBack) {
  ScopedDatabase db{Type("Acme", "P-1", "Cell")};
  CLEDRun run;
  run.Flags = 0xC4;
  run.SourceLoopNum = 3;
  run.SetLetter('B');
  std::strcpy(run.PowerSupply.Name, "PS-60");
  run.PowerSupply.Watts = 60;
  run.PowerSupply.Link = {7, 8};
  // AddModule returns the module held by the run, so the values set through this reference are the
  // ones written.
  CLEDModule& a = run.AddModule(Type("Acme", "P-1", "Cell"));
  a.x = 12.3456789f;
  a.y = 1234567.0f;
  a.forward_angle = 0.1;
  a.rotation_angle = 0.2;
  a.SetSelected(true);
  a.inline_ordinal = 4;
  a.Mult = 2;
  const std::string text = RunXML(run);
  // 12.3456789 is no exact float. The nearest one prints as 12.3456793 with nine significant
  // digits, which are enough for a float to read back unchanged.
  EXPECT_NE(text.find("x=\"12.3456793\""), std::string::npos) << text;
  // A stream's default six digits would give 1.23457e+06 here and lose the last digits of the
  // position.
  EXPECT_NE(text.find("y=\"1234567\""), std::string::npos) << "a far position is kept";

  CLEDRun back;
  EXPECT_EQ(ReadRun(text, back), nullptr) << "the type was in the database";
  // The letter flag is added on the expected side, so the check holds whether or not SetLetter
  // already set it in the written run.
  EXPECT_EQ(back.Flags, run.Flags | LR_HASLETTER);
  EXPECT_EQ(back.SourceLoopNum, 3);
  EXPECT_STREQ(back.Letter, "B");
  EXPECT_STREQ(back.PowerSupply.Name, "PS-60");
  EXPECT_EQ(back.PowerSupply.Link.Id2, 8u);
  ASSERT_EQ(back.GetModuleCount(), 1);
  const CLEDModule& m = *back.GetFirstModule();
  EXPECT_EQ(m.x, a.x) << "lengths read back as the same float";
  EXPECT_EQ(m.y, a.y);
  // Compared with a double literal: an angle kept as a float would fail, since 0.1f is about
  // 0.1000000015.
  EXPECT_EQ(m.forward_angle, 0.1);
  EXPECT_EQ(m.rotation_angle, 0.2);
  EXPECT_FALSE(m.IsSelected()) << "a selected module reads back unselected";
  EXPECT_EQ(m.inline_ordinal, 4);
  EXPECT_EQ(m.Mult, 2);
  EXPECT_FLOAT_EQ(m.Watts, 0.72f) << "the database values come from the row";
  EXPECT_EQ(m.GetRun(), &back);
}

TEST(LEDRunXMLTest, ReadersOfNumbersTypesAndSupplies) {
  ScopedDatabase db{Type("Acme", "P-1", "Cell"), Type("GE Lighting Solutions", "G-1", "Tetra"),
                    Type("Intl Light Tech", "I-1", "Strip")};
  struct Case {
    const char* name;
    const char* xml;
    std::function<void(const CLEDRun&)> expect;
  } cases[] = {
      {"millimetres and comma decimals",
       "<run><modules brand='Acme' part-number='P-1' name='Cell'>"
       "<module x='25.4mm' y='1,5'/></modules></run>",
       [](const CLEDRun& r) {
         // An ASSERT in these lambdas leaves only the lambda, so the remaining cases still run.
         ASSERT_EQ(r.GetModuleCount(), 1);
         // 25.4 mm is one inch, so x becomes 1.0. The y value has no unit and is taken as it is,
         // with the comma as decimal point.
         EXPECT_FLOAT_EQ(r.GetFirstModule()->x, 1.0f);
         EXPECT_FLOAT_EQ(r.GetFirstModule()->y, 1.5f);
       }},
      {"GE Lighting Solutions matches on brand and part number",
       "<run><modules brand='GE Lighting Solutions' part-number='G-1' name='Other'>"
       "<module/></modules></run>",
       [](const CLEDRun& r) {
         ASSERT_EQ(r.GetModuleCount(), 1);
         // The file says "Other", so the name took no part in the match, and the module carries
         // the row's name.
         EXPECT_STREQ(r.GetFirstModule()->Module_Name, "Tetra");
       }},
      {"a brand with an apostrophe matches the database's spelling",
       "<run><modules brand=\"Int'l Light Tech\" part-number='I-1' name='Strip'>"
       "<module/></modules></run>",
       [](const CLEDRun& r) {
         ASSERT_EQ(r.GetModuleCount(), 1);
         EXPECT_STREQ(r.GetFirstModule()->Brand, "Intl Light Tech");
       }},
      {"a run without modules has none",
       "<run flags='4'><power-supply name='PS' watts='60'/></run>",
       [](const CLEDRun& r) {
         EXPECT_EQ(r.GetModuleCount(), 0);
         EXPECT_STREQ(r.PowerSupply.Name, "PS");
       }},
      {"a run without a supply has an empty one",
       "<run><modules brand='Acme' part-number='P-1' name='Cell'><module/></modules></run>",
       [](const CLEDRun& r) {
         EXPECT_FALSE(r.PowerSupply.IsSet());
         EXPECT_STREQ(r.PowerSupply.Name, "");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CLEDRun run;
    ReadRun(c.xml, run);
    c.expect(run);
  }
  // Each type above was matched to a row, so no message about a missing type may appear.
  EXPECT_TRUE(MessageBoxScript::Shown().empty());
}

TEST(LEDRunXMLTest, AMissingTypeIsAskedForOncePerFileOrKeptFromTheFile) {
  const CLEDModule gone = Type("Gone", "X-1", "Old");
  CLEDRun written;
  // Only the position is set on the module; type values come from gone and must travel in the
  // text, as the empty database below shows.
  written.AddModule(gone).x = 3;
  const std::string text = RunXML(written);

  // The user picks a replacement once for two runs.
  {
    ScopedDatabase db{Type("Acme", "P-1", "Cell")};
    int asked = 0;
    CModuleSubstitutions::Instance().SetChooser(
        [&](const CLEDModule& missing, const CLEDModule* last, CLEDModule& chosen) {
          ++asked;
          EXPECT_STREQ(missing.Brand, "Gone");
          // The choice of the file before is offered first.
          if (asked > 1) {
            // Reached only after the Reset below, which forgets the answer for the missing type
            // but keeps the last substitute to offer.
            EXPECT_TRUE(last && std::strcmp(last->Brand, "Acme") == 0);
          }
          // Returning true makes chosen the replacement; the cancelled case below returns false
          // instead.
          chosen.Assign(Type("Acme", "P-1", "Cell"));
          return true;
        });
    CLEDRun first, second;
    const CLEDModule* reported = ReadRun(text, first);
    ReadRun(text, second);
    // The second read reuses the first answer without calling the chooser.
    EXPECT_EQ(asked, 1);
    ASSERT_NE(reported, nullptr);
    EXPECT_STREQ(reported->Brand, "Acme");
    for (const CLEDRun* run : {&first, &second}) {
      ASSERT_EQ(run->GetModuleCount(), 1);
      EXPECT_STREQ(run->GetFirstModule()->Brand, "Acme");
      // The replacement changes the type only; the position still comes from the file.
      EXPECT_FLOAT_EQ(run->GetFirstModule()->x, 3);
    }
    EXPECT_STREQ(CModuleSubstitutions::Instance().GetLastSubstitute().Brand, "Acme");
    // The next file asks again.
    CModuleSubstitutions::Instance().Reset();
    CLEDRun third;
    ReadRun(text, third);
    EXPECT_EQ(asked, 2);
  }
  // Cancelled, or with nobody to ask: the runs keep the type the file
  // stores, and the user is told once which type is missing.
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "no chooser");
    // Made anew in each pass, so the chooser and messages of the cancelled pass are gone before
    // the pass without a chooser.
    ScopedDatabase db{};
    if (cancel)
      CModuleSubstitutions::Instance().SetChooser(
          [](const CLEDModule&, const CLEDModule*, CLEDModule&) { return false; });
    CLEDRun first, second;
    // The kept type is reported too, although nothing replaced it.
    EXPECT_NE(ReadRun(text, first), nullptr);
    ReadRun(text, second);
    for (const CLEDRun* run : {&first, &second}) {
      ASSERT_EQ(run->GetModuleCount(), 1);
      const CLEDModule& m = *run->GetFirstModule();
      EXPECT_STREQ(m.Brand, "Gone");
      // With no rows in the database, these numbers can only have come from the text.
      EXPECT_FLOAT_EQ(m.Length, 1.5f) << "the stored type's values";
      EXPECT_FLOAT_EQ(m.Watts, 0.72f);
    }
    // Two runs lack the type but one message is shown. ASSERT, because the next check indexes the
    // first entry.
    ASSERT_EQ(MessageBoxScript::Shown().size(), 1u);
    EXPECT_NE(MessageBoxScript::Shown()[0].text.find("Gone Old (X-1)"), std::string::npos)
        << MessageBoxScript::Shown()[0].text;
  }
}
