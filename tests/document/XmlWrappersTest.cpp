/*
 * Checks the XML wrappers over pugixml, from parsing through queries and edits to saving. A
 * document wrapper loads text or a file and hands out its root node; node wrappers run XPath
 * queries from there, convert the texts found to numbers, lengths and rectangles, and change
 * elements, while list wrappers hold what a query selected. The XmlLayoutTest cases share a
 * fixture that loads the same sample layout anew for each test, and the other tests build their
 * documents from literals, fixtures or temporary files. Trees are compared as raw UTF-8 text, and
 * failed loads by their reason, line and column. Calls on empty wrappers are covered too, since
 * some give defaults and others throw CComError.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "document/xml/ComError.h"
#include "document/xml/XmlDocumentWrapper.h"
#include "document/xml/XmlNodeListWrapper.h"
#include "document/xml/XmlNodeWrapper.h"
#include "platform/files/Pugixml.h"
#include "tests/support/TestPaths.h"

namespace {
// Fixtures are only read. A test that saves first copies the fixture's bytes to a TempPath file,
// so the shared folder stays unchanged.
std::string Fixture(const std::string& name) {
  return FixturesFolder() + "/xml/" + name;
}

std::string TempPath(const std::string& name) {
  return std::string(std::getenv("LUMAFORM_DATA")) + "/" + name;
}

// Binary mode keeps CR LF pairs and bytes outside ASCII as they are in the file, which the
// encoding tests compare. A file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The document or node as text, without a declaration or line breaks.
std::string XmlOf(const CXmlDocumentWrapper& doc) {
  // The output is UTF-8 whatever encoding the document was read from, so trees loaded in different
  // ways can be compared as strings.
  std::ostringstream out;
  doc.GetInterface()->tree.save(out, "", pugi::format_raw | pugi::format_no_declaration,
                                pugi::encoding_utf8);
  return out.str();
}

std::string XmlOf(const CXmlNodeWrapper& node) {
  std::ostringstream out;
  node.GetInterface().Node().print(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

std::string ParseErrorOf(const CXmlDocumentWrapper& doc, int* lineOut = nullptr,
                         int* columnOut = nullptr) {
  // GetParseError leaves the line as it was when nothing has been parsed yet, so both numbers
  // start at a defined 0.
  int line = 0, column = 0;
  std::string reason = doc.GetParseError(line, column);
  if (lineOut) *lineOut = line;
  if (columnOut) *columnOut = column;
  return reason;
}

// Sets (or replaces) an attribute of the wrapper's element.
void SetAttributeOf(const CXmlNodeWrapper& element, const char* name, const char* value) {
  // A pugixml node is a handle into the tree, so setting the attribute through a const wrapper
  // still changes the document that is saved later.
  pugi::xml_node node = element.GetInterface().Node();
  pugi::xml_attribute attribute = node.attribute(name);
  // A lookup that finds nothing gives a null handle, and setting a value on that does nothing, so
  // the attribute has to be appended first. It goes after the existing ones.
  if (!attribute) attribute = node.append_attribute(name);
  attribute.set_value(value);
}

// A failed ASSERT in SetUp keeps the test body from running, so the tests use root_ without
// checking it again.
class XmlLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(doc_.LoadFile(Fixture("layout.xml"))) << ParseErrorOf(doc_);
    root_ = doc_.GetRootNode();
    ASSERT_TRUE(root_.IsValid());
  }

  CXmlDocumentWrapper doc_;
  CXmlNodeWrapper root_;
};
}  // namespace

TEST_F(XmlLayoutTest, Queries) {
  EXPECT_EQ(root_.GetBaseName(), "layout");
  // The query ends in an attribute, and GetText then gives its value. It is compared as text here
  // because 4294967295 does not fit a signed 32-bit number; TypedReaders covers its numeric
  // reading.
  EXPECT_EQ(CXmlNodeWrapper(root_.FindNode("//layout/header/options/@flags2")).GetText(),
            "4294967295");
  // A path that begins with // starts at the document's root, even when it is asked of an inner
  // node; a path without a leading slash starts at the node itself.
  EXPECT_EQ(root_.GetNodeText("//layout//header/@latest-snapshot-number", ""), "3");
  CXmlNodeListWrapper modules(root_.FindNodes("//modules/*"));
  ASSERT_EQ(modules.Count(), 3);
  // List indexes start at 0, unlike XPath positions, so 1 is the second module.
  CXmlNodeWrapper second(modules.GetNode(1));
  EXPECT_EQ(second.GetAttribute("name"), "B");
  EXPECT_EQ(second.GetText(), "text bold tail");  // all descendant text
  EXPECT_EQ(CXmlNodeListWrapper(root_.FindNodes("led-data/parallel-lines/*")).Count(), 2);

  // Queries relative to a node and parameterised by the caller.
  CXmlNodeWrapper module(root_.FindNode("modules/module[@type='round']"));
  EXPECT_EQ(module.GetNodeText("@name", ""), "A");
  EXPECT_EQ(module.GetNodeText("watts", ""), "0.72");
  EXPECT_EQ(CXmlNodeWrapper(modules.GetNode(2)).GetAttribute("name"), "C & D");

  // Malformed queries and queries that select no nodes read as no match.
  for (const char* bad : {"//modules/[", "count(//module)", "", "@"}) {
    EXPECT_TRUE(root_.FindNode(bad).IsNull()) << bad;
    EXPECT_EQ(root_.FindNodes(bad), nullptr) << bad;
    EXPECT_EQ(root_.GetNodeInt(bad, 7), 7) << bad;
  }
  EXPECT_TRUE(root_.FindNode("nothing/here").IsNull());
  // Queries on a wrapper without a node read as no match, so a chain of lookups needs no check
  // after each step. Editing differs: InsertElement on such a wrapper throws.
  CXmlNodeWrapper empty;
  EXPECT_TRUE(empty.FindNode("//layout").IsNull());
  EXPECT_EQ(empty.FindNodes("//layout"), nullptr);
}

TEST_F(XmlLayoutTest, TypedReaders) {
  // mmAdded is how much the counter passed as the last argument must grow. The text of
  // header/metric is converted, 100 / 25.4 = 3.937 inches, and counted once; the other cases leave
  // the counter at 0.
  struct InchCase {
    const char* query;
    float expected;
    int mmAdded;
  } inches[] = {
      {"header/size", 12.5f, 0},
      {"header/metric", static_cast<float>(100 / 25.4), 1},
      {"header/both", 1.0f, 0},
      {"header/options/@letters", 0.0f, 0},
      {"header/options/@empty", -1.0f, 0},  // empty text: the default
      {"header/missing", -1.0f, 0},
  };
  for (const InchCase& c : inches) {
    // The counter is set back for each case because the reader adds to it and does not assign it.
    int mm = 0;
    EXPECT_FLOAT_EQ(root_.GetNodeInches(c.query, -1.0f, nullptr, &mm), c.expected) << c.query;
    EXPECT_EQ(mm, c.mmAdded) << c.query;
  }
  // The stale start value shows that the text is written on both paths: as it stands in the file,
  // with its comma, when the node exists, and as an empty string when it does not.
  std::string found = "stale";
  root_.GetNodeInches("header/size", 0, &found);
  EXPECT_EQ(found, "12,5");
  root_.GetNodeInches("header/missing", 0, &found);
  EXPECT_EQ(found, "");

  // 4294967295 is 2^32 - 1, all 32 bits set, so it comes back as -1 instead of being clamped.
  // Casting to an unsigned 32-bit number gives the flags back whole.
  EXPECT_EQ(root_.GetNodeLong("header/options/@flags2", 0), -1);
  EXPECT_EQ(static_cast<std::uint32_t>(root_.GetNodeLong("header/options/@flags2", 0)),
            4294967295u);
  EXPECT_EQ(root_.GetNodeLong("header/options/@signed", 0), -1);
  EXPECT_EQ(root_.GetNodeLong("//layout/header/options/@truetype-stats-mode", 1), 1);
  EXPECT_EQ(root_.GetNodeInt("header/options/@count", 0), 12);
  // The default stands in for a missing or empty text only. A text that holds no number reads as
  // 0, so @letters gives 0 and @empty gives 5 with the same default.
  EXPECT_EQ(root_.GetNodeInt("header/options/@letters", 5), 0);
  EXPECT_EQ(root_.GetNodeInt("header/options/@empty", 5), 5);
  EXPECT_EQ(root_.GetNodeText("header/options/@empty", "dflt"), "dflt");

  // The numbers are read in the order left, top, right, bottom. Sides the text does not reach stay
  // 0, as in the partial rectangle, and a missing node gives four zeros.
  FRECT bounds = root_.GetNodeRect("header/bounds");
  EXPECT_EQ(bounds.left, 1.0f);
  EXPECT_EQ(bounds.top, 2.0f);
  EXPECT_EQ(bounds.right, 3.5f);
  EXPECT_EQ(bounds.bottom, -4.0f);
  FRECT partial = root_.GetNodeRect("header/partial");
  EXPECT_EQ(partial.left, 1.0f);
  EXPECT_EQ(partial.top, 2.0f);
  EXPECT_EQ(partial.right, 0.0f);
  EXPECT_EQ(partial.bottom, 0.0f);
  FRECT none = root_.GetNodeRect("header/missing");
  EXPECT_FALSE(none.left || none.top || none.right || none.bottom);
}

// Reading several attributes in one walk must give the same texts as asking for them one by one.
TEST(XmlAttributes, ManyReadInOneWalkAsByName) {
  CXmlDocumentWrapper doc;
  // The attributes stand in another order than kNames, x is not asked for, and a occurs twice.
  // pugixml accepts the repeated name, and the first value counts: a reads as 1,5 and not 9.
  ASSERT_TRUE(doc.Load(R"(<e c="3" a="1,5" x="7" b="" a="9" d="2.54mm"/>)"));
  const CXmlNodeWrapper e(doc.GetRootNode());
  static constexpr std::array<const char*, 5> kNames = {"a", "b", "c", "d", "missing"};
  const std::array<const char*, 5> text = e.GetAttributeTexts(kNames);
  for (std::size_t i = 0; i < kNames.size(); ++i)
    EXPECT_EQ(text[i], e.GetAttribute(kNames[i])) << kNames[i];
  // DoubleOfText converts a text already fetched just as GetAttributeDouble does by name, so a
  // caller can walk the attributes once and convert afterwards. The text 2.54mm becomes 2.54 /
  // 25.4 = 0.1.
  EXPECT_DOUBLE_EQ(CXmlNodeWrapper::DoubleOfText(text[0], -1), e.GetAttributeDouble("a", -1));
  EXPECT_DOUBLE_EQ(CXmlNodeWrapper::DoubleOfText(text[0], -1), 1.5);
  EXPECT_DOUBLE_EQ(CXmlNodeWrapper::DoubleOfText(text[3], -1), 0.1);
  EXPECT_DOUBLE_EQ(CXmlNodeWrapper::DoubleOfText(text[1], -1), -1);  // empty: the default
  EXPECT_EQ(CXmlNodeWrapper::LongOfText(text[2], -1), 3);
  // A name without an attribute gives an empty text, which the converters turn into the default.
  EXPECT_EQ(CXmlNodeWrapper::LongOfText(text[4], -1), -1);
  // Even a wrapper without a node fills each entry with an empty string and not null, so the texts
  // can be used without a null check.
  for (const char* t : CXmlNodeWrapper().GetAttributeTexts(kNames)) EXPECT_STREQ(t, "");
}

// A name that begins another (or is begun by it) is still matched whole, in
// and out of the expected order, through the wrapper and the bare node alike.
TEST(XmlAttributes, NamesBeginningOtherNamesMatchOnlyWhole) {
  CXmlDocumentWrapper doc;
  // Matching by prefix would go wrong here in both directions: x begins xscale, which comes first,
  // and flags2 stands before flags. The asked name fl begins three attributes and equals none.
  ASSERT_TRUE(doc.Load(R"(<e xscale="2" x="1" flags2="5" flags="4" f="3" fla=""/>)"));
  const CXmlNodeWrapper e(doc.GetRootNode());
  static constexpr std::array<const char*, 6> kNames = {"x", "xscale", "flags", "flags2", "fl",
                                                        "f"};
  const std::array<const char*, 6> text = e.GetAttributeTexts(kNames);
  // This overload takes the pugixml node directly and must agree with the wrapper's own method.
  const std::array<const char*, 6> bare =
      CXmlNodeWrapper::GetAttributeTexts(e.GetInterface().Node(), kNames);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    EXPECT_EQ(text[i], e.GetAttribute(kNames[i])) << kNames[i];
    EXPECT_STREQ(bare[i], text[i]) << kNames[i];
  }
  EXPECT_STREQ(text[4], "");  // "fl" names no attribute
}

// Names of known length are matched whole, for every pair of a table of
// names that begin, end or nearly equal each other across the word sizes:
// in the parsed text, in a document built with the same names and values
// and in a copy of the parsed one; a long name against a short one at the
// very end of the text reads nothing past it.
TEST(XmlAttributes, NamesOfKnownLengthMatchAsByteByByte) {
  // The lengths lie on both sides of the 8-byte and 16-byte steps: can-dept has 8 bytes and
  // can-depth 9, abcdefgh01234567 has 16 and can-depth-range-s 17. Pairs such as can-depth and
  // can-deptH differ in their last byte alone, so a comparison that stops early would take one for
  // the other.
  static constexpr std::array<std::string_view, 18> kNames = {
      "x",        "xs",        "fla",           "flag",        "flags",
      "flags2",   "flags22",   "can-dept",      "can-depth",   "can-deptH",
      "can-depth-range-s", "can-depth-range-start", "can-depth-range-stop",
      "can-depth-range-starT", "channel-letter-id-low", "channel-letter-id-lox",
      "xscale",   "abcdefgh01234567"};
  // An element of each name, and last a short name with an empty value.
  std::string text;
  for (std::string_view name : kNames) text += "<e " + std::string(name) + "=\"v\"/>";
  // From this x to the end of the text there are 6 bytes, so comparing a whole 8-byte word at that
  // place would run past the buffer.
  text += "<e x=\"\"/>";
  // Parsed in place in a buffer of exactly its size (no end mark after it).
  std::vector<char> buffer(text.begin(), text.end());
  // Parsing in place leaves the names and values pointing into the buffer. It is declared before
  // the document and is not resized afterwards, so it outlives those pointers.
  pugi::xml_document parsed;
  ASSERT_TRUE(parsed.load_buffer_inplace(buffer.data(), buffer.size()));
  pugi::xml_document changed;
  for (pugi::xml_node e = parsed.first_child(); e; e = e.next_sibling())
    changed.append_child("e")
        .append_attribute(e.first_attribute().name())
        .set_value(e.first_attribute().value());
  pugi::xml_document copied;
  copied.reset(parsed);
  for (const pugi::xml_document* document : {&parsed, &changed, &copied}) {
    SCOPED_TRACE(document == &parsed ? "parsed" : document == &changed ? "built" : "copied");
    // Counts the elements visited, 18 names and the extra x, so a tree that came out empty or
    // short cannot pass by skipping the comparisons.
    int attributes = 0;
    for (pugi::xml_node e = document->first_child(); e; e = e.next_sibling()) {
      const pugi::xml_attribute a = e.first_attribute();
      ++attributes;
      for (std::string_view name : kNames) {
        // It starts as null, and EXPECT_STREQ tells null from an empty string, so the call has to
        // set the entry even when the name does not match.
        const char* text = nullptr;
        CXmlNodeWrapper::GetAttributeTexts(e, &name, 1, &text);
        // The expected side compares the whole names by content, as a plain reference for the
        // faster match. Each of the 18 names is tried on 19 elements in 3 documents, 1026 checks
        // in all.
        EXPECT_STREQ(text, a.name() == name ? a.value() : "") << a.name() << " / " << name;
      }
    }
    EXPECT_EQ(attributes, static_cast<int>(kNames.size()) + 1);
  }
}

// One digit alone is read at once; it must read as any other number text.
TEST(XmlAttributes, NumberTextsReadAlikeWhateverTheirLength) {
  // strtod stops at the unit, so the expected value for 9mm is 9 / 25.4. The whole-number check is
  // limited to texts without a point or an m, where strtol reads the entire text.
  for (const char* t : {"0", "7", "9", "07", "10", "-1", "9mm", "0.5"}) {
    EXPECT_DOUBLE_EQ(CXmlNodeWrapper::DoubleOfText(t, -1), std::strtod(t, nullptr) /
                         (std::string(t).find("mm") != std::string::npos ? 25.4 : 1))
        << t;
    if (std::string(t).find_first_of(".m") == std::string::npos) {
      EXPECT_EQ(CXmlNodeWrapper::LongOfText(t, -1), std::strtol(t, nullptr, 10)) << t;
    }
  }
  // Kept out of the loop because strtod in the C locale would stop at the comma and give 3.
  EXPECT_DOUBLE_EQ(CXmlNodeWrapper::DoubleOfText("3,5", -1), 3.5);
}

// Two m's in a row are needed for millimetres: 12m and 3,0m,m stay inches, while -2,54mmm contains
// the pair and gives -0.1. A unit without a number reads as 0 and not as the default of -1.
TEST(XmlAttributes, LengthTextsReadCommasAndMillimetres) {
  const struct {
    const char* text;
    double inches;
  } cases[] = {{"1,5", 1.5},       {"25,4mm", 1.0}, {"50.8 mm", 2.0},
               {"12m", 12.0},      {"3,0m,m", 3.0}, {"mm", 0.0},
               {"-2,54mmm", -0.1}, {"7", 7.0}};
  for (const auto& c : cases)
    EXPECT_NEAR(CXmlNodeWrapper::DoubleOfText(c.text, -1), c.inches, 1e-12) << c.text;
}

TEST_F(XmlLayoutTest, NavigationAndContent) {
  CXmlNodeWrapper modules(root_.FindNode("modules"));
  CXmlNodeWrapper mixed(modules.GetChild(1));
  // Text nodes count as children: text, element, text.
  EXPECT_EQ(mixed.GetChild(0).Node().type(), pugi::node_pcdata);
  EXPECT_EQ(CXmlNodeWrapper(mixed.GetChild(1)).GetBaseName(), "b");
  EXPECT_EQ(mixed.GetChild(2).Node().type(), pugi::node_pcdata);
  // An index past the last child or below 0 gives a null reference and does not throw.
  EXPECT_TRUE(mixed.GetChild(3).IsNull());
  EXPECT_TRUE(mixed.GetChild(-1).IsNull());
  EXPECT_EQ(CXmlNodeWrapper(modules.GetChild(2)).GetAttribute("name"), "C & D");

  EXPECT_EQ(mixed.AttributeCount(), 2);
  EXPECT_EQ(mixed.GetAttributeName(1), "type");
  EXPECT_EQ(mixed.GetAttributeName(2), "");
  EXPECT_EQ(mixed.GetAttribute("none"), "");
  // A reference can stand for an attribute as well as an element. Its name and text read the same
  // way, and it has no attributes of its own.
  CXmlNodeWrapper attribute(mixed.FindNode("@name"));
  EXPECT_TRUE(attribute.GetInterface().IsAttribute());
  EXPECT_EQ(attribute.GetBaseName(), "name");
  EXPECT_EQ(attribute.GetText(), "B");
  EXPECT_EQ(attribute.AttributeCount(), 0);

  CXmlNodeWrapper empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.GetText(), "");
  EXPECT_EQ(empty.GetBaseName(), "");
  EXPECT_EQ(empty.GetNodeInches("x", 2.0f), 2.0f);
  try {
    // Caught by hand instead of with EXPECT_THROW because the error's code and message are checked
    // too. ADD_FAILURE covers the case where nothing is thrown.
    empty.InsertElement(-1, "a");
    ADD_FAILURE() << "no error raised";
  } catch (const CComError& error) {
    EXPECT_EQ(error.Error(), CComError::kPointer);
    EXPECT_EQ(error.ErrorMessage(), "Invalid pointer");
  }
  // Unlike InsertElement, removing from an empty wrapper does not throw but gives a null
  // reference.
  EXPECT_TRUE(empty.RemoveChild(mixed.GetInterface()).IsNull());

  // The wrapper keeps the document alive after the document wrapper is gone.
  CXmlNodeWrapper kept;
  {
    CXmlDocumentWrapper scratch;
    ASSERT_TRUE(scratch.Load("<a><b>kept</b></a>"));
    // The root is taken out of the inner block, whose end destroys the document wrapper, so the
    // node wrapper must hold a share of the document itself.
    kept = scratch.GetRootNode();
  }
  EXPECT_EQ(kept.GetNodeText("b", ""), "kept");
}

TEST(XmlEditing, InsertAndRemove) {
  CXmlDocumentWrapper doc;
  ASSERT_TRUE(doc.Load("<root><a/><b/></root>"));
  CXmlNodeWrapper root(doc.GetRootNode());
  // Index -1 appends. The root then has three children, a, b and last, so index 3 is one past the
  // end and appends as well; 0 inserts before a.
  root.InsertElement(-1, "last");
  root.InsertElement(3, "after-last");  // the index of the end appends too
  root.InsertElement(0, "first");
  EXPECT_EQ(XmlOf(root), "<root><first/><a/><b/><last/><after-last/></root>");
  // The name becomes a tag, so a text that is no valid element name is refused with an exception.
  // The later comparison of the whole root shows that neither call left an element behind.
  EXPECT_THROW(root.InsertElement(-1, "<evil>"), CComError);
  EXPECT_THROW(root.InsertElement(-1, ""), CComError);

  CXmlNodeWrapper a(root.FindNode("a"));
  a.SetText("alpha");
  EXPECT_EQ(a.GetText(), "alpha");
  // The removed element can still be read through the returned reference, but it is no child of
  // root any more, so removing it again throws.
  XmlNodeRef removed = root.RemoveChild(root.FindNode("first"));
  EXPECT_EQ(XmlOf(CXmlNodeWrapper(removed)), "<first/>");
  EXPECT_TRUE(root.FindNode("first").IsNull());
  EXPECT_THROW(root.RemoveChild(removed), CComError);  // no longer a child
  EXPECT_EQ(XmlOf(root), "<root><a>alpha</a><b/><last/><after-last/></root>");

  // A document takes one element only.
  CXmlDocumentWrapper fresh;
  // Wraps the document node itself instead of an element, which makes InsertElement work at the
  // top level, where XML allows a single element. After the refused second insertion the first is
  // still the root.
  CXmlNodeWrapper top(XmlNodeRef(fresh.GetInterface(), fresh.GetInterface()->tree));
  top.InsertElement(-1, "only");
  EXPECT_THROW(top.InsertElement(-1, "second"), CComError);
  EXPECT_EQ(CXmlNodeWrapper(fresh.GetRootNode()).GetBaseName(), "only");
}

TEST(XmlNodeList, CountAndNodes) {
  CXmlDocumentWrapper doc;
  ASSERT_TRUE(doc.Load("<r v='x'><i>1</i><i>2</i><j/></r>"));
  CXmlNodeWrapper root(doc.GetRootNode());
  // A bare name selects direct children of that name, so j is left out and the count is 2.
  CXmlNodeListWrapper items(root.FindNodes("i"));
  EXPECT_TRUE(items.IsValid());
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(CXmlNodeWrapper(items.GetNode(0)).GetText(), "1");
  EXPECT_EQ(CXmlNodeWrapper(items.GetNode(1)).GetText(), "2");
  EXPECT_TRUE(items.GetNode(2).IsNull());
  EXPECT_TRUE(items.GetNode(-1).IsNull());
  EXPECT_EQ(CXmlNodeListWrapper(root.FindNodes("zzz")).Count(), 0);
  // A default list wrapper is not valid, yet it counts 0 and gives null nodes, so a loop over it
  // simply does not run. A query without a match counts 0 as well.
  EXPECT_FALSE(CXmlNodeListWrapper().IsValid());
  EXPECT_EQ(CXmlNodeListWrapper().Count(), 0);
  EXPECT_TRUE(CXmlNodeListWrapper().GetNode(0).IsNull());
}

TEST(XmlDocument, MalformedFileGivesAClearError) {
  CXmlDocumentWrapper doc;
  // Starting at -1 shows that the line is not written before the first parse.
  int line = -1, column = -1;
  EXPECT_EQ(doc.GetParseError(line, column), "Unable to obtain parser error code");
  EXPECT_EQ(line, -1);
  EXPECT_FALSE(doc.LoadFile(Fixture("malformed.xml")));
  // After a failed load the wrapper still has a document, but one without a root.
  EXPECT_TRUE(doc.IsValid());
  EXPECT_TRUE(doc.GetRootNode().IsNull());
  EXPECT_NE(doc.GetParseError(line, column), "");
  EXPECT_EQ(line, 5);
  EXPECT_GT(column, 1);

  // Truncated and binary input fails the same way.
  std::string text = ReadBytes(Fixture("layout.xml"));
  // The cuts leave a lone first byte, 60 bytes, half the text, and all but its last three bytes.
  // pugixml can keep the part of a tree read before an error, so the null root shows that no
  // half-read document is handed out.
  for (std::size_t cut : {std::size_t(1), std::size_t(60), text.size() / 2, text.size() - 3}) {
    EXPECT_FALSE(doc.Load(text.substr(0, cut))) << cut;
    EXPECT_TRUE(doc.GetRootNode().IsNull());
  }
  // The length 6 is given because the text starts with a zero byte, which would otherwise end it
  // at once.
  EXPECT_FALSE(doc.Load(std::string("\x00\x01\xff<a>", 6)));
  EXPECT_FALSE(doc.Load(""));
  EXPECT_FALSE(doc.LoadFile(Fixture("missing.xml")));
  EXPECT_NE(ParseErrorOf(doc), "");
  // A load that succeeds clears the reason, line and column left by the failures before it, so one
  // wrapper can be used again.
  EXPECT_TRUE(doc.Load("<ok/>"));
  EXPECT_EQ(doc.GetParseError(line, column), "");
  EXPECT_EQ(line, 0);
  EXPECT_EQ(column, 0);

  // Built on a null reference, this wrapper has no document at all, unlike a default one, which
  // can load. Load and Save return false, but GetParseError has nothing to ask and throws.
  CXmlDocumentWrapper empty(XmlDocumentRef{});
  EXPECT_FALSE(empty.IsValid());
  EXPECT_FALSE(empty.Load("<a/>"));
  EXPECT_FALSE(empty.Save(TempPath("never.xml")));
  EXPECT_TRUE(empty.GetRootNode().IsNull());
  EXPECT_THROW(empty.GetParseError(line, column), CComError);
}

// A file parsed where its bytes are read gives what its text parsed as a
// copy gives: the same document, or the same reason, line and column (the
// in-place parse writes into its bytes, so a failure must not be counted
// there), whatever the encoding and line ends.
TEST(XmlDocument, AFileParsedInPlaceReadsAsItsText) {
  const std::string layout = ReadBytes(Fixture("layout.xml"));
  // Well-formed and broken texts are mixed on purpose. The ones with CR LF, blank lines and an
  // unclosed c test the line count, and the UTF-16 text is given once whole, 10 bytes, and once
  // cut after its tag name, 6 bytes.
  const std::string cases[] = {
      layout,
      ReadBytes(Fixture("windows-1252.xml")),
      ReadBytes(Fixture("malformed.xml")),
      "<?xml version=\"1.0\"?>\r\n<a>\r\n  <b x=\"1\"/>\r\n\r\n  <c y=\"2\">\r\n</a>\r\n",
      "<a>\n\t<b\n\tx=\"1\"\n\ty=\"2\">text\r\nmore</b>\n</a>",
      "<a n=\"Caf\xe9\"/>",  // not UTF-8, declares nothing: the code page
      std::string("\xff\xfe<\0a\0/\0>\0", 10),  // UTF-16 with its mark
      std::string("\xff\xfe<\0a\0", 6),
      "<",
      "x",
      layout.substr(0, layout.size() / 2),
  };
  const std::string path = TempPath("in-place.xml");
  // The inner braces of the loop close the stream, so the bytes are in the file before it is read.
  for (const std::string& text : cases) {
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << text; }
    CXmlDocumentWrapper copied, inPlace;
    // The result is not required to be true: what matters is that both ways agree, for failures as
    // well.
    const bool parsed = copied.Load(text);
    EXPECT_EQ(inPlace.LoadFileInPlace(path), parsed) << text.substr(0, 40);
    EXPECT_EQ(XmlOf(inPlace), XmlOf(copied)) << text.substr(0, 40);
    int line = 0, column = 0, copiedLine = 0, copiedColumn = 0;
    EXPECT_EQ(ParseErrorOf(inPlace, &line, &column),
              ParseErrorOf(copied, &copiedLine, &copiedColumn))
        << text.substr(0, 40);
    EXPECT_EQ(line, copiedLine) << text.substr(0, 40);
    EXPECT_EQ(column, copiedColumn) << text.substr(0, 40);
    // LoadFileInPlace does not record the path, unlike LoadFile, so Save without a name has no
    // target and returns false.
    EXPECT_FALSE(inPlace.Save()) << "no file remembered";
  }
  // An empty file and one that cannot be opened read as an empty text.
  CXmlDocumentWrapper empty, missing, none;
  { std::ofstream(path, std::ios::binary | std::ios::trunc); }
  EXPECT_FALSE(empty.LoadFileInPlace(path));
  EXPECT_FALSE(missing.LoadFileInPlace(Fixture("missing.xml")));
  EXPECT_FALSE(none.Load(""));
  int line = 0, noneLine = 0;
  // A missing file is not reported with a reason of its own: it gives the same reason and line as
  // loading an empty string.
  EXPECT_EQ(ParseErrorOf(empty), ParseErrorOf(none));
  EXPECT_EQ(ParseErrorOf(missing, &line), ParseErrorOf(none, &noneLine));
  EXPECT_EQ(line, noneLine);
}

TEST(XmlDocument, SaveAndRoundTrip) {
  std::string path = TempPath("roundtrip.xml");
  { std::ofstream(path, std::ios::binary) << ReadBytes(Fixture("layout.xml")); }
  CXmlDocumentWrapper doc;
  // LoadFile remembers the path, which the Save without an argument relies on.
  ASSERT_TRUE(doc.LoadFile(path));
  std::string before = XmlOf(doc);
  SetAttributeOf(CXmlNodeWrapper(doc.GetRootNode()), "saved", "True");
  ASSERT_TRUE(doc.Save());  // back to the file it came from

  CXmlDocumentWrapper again;
  ASSERT_TRUE(again.LoadFile(path));
  CXmlNodeWrapper root(again.GetRootNode());
  EXPECT_EQ(root.GetAttribute("saved"), "True");
  EXPECT_NE(XmlOf(again), before);
  // Taking the one added attribute away must give the first text again, which shows that saving
  // and loading changed nothing else in the tree.
  root.GetInterface().Node().remove_attribute("saved");
  EXPECT_EQ(XmlOf(again), before);

  CXmlDocumentWrapper fromText;
  ASSERT_TRUE(fromText.Load("<a/>"));
  EXPECT_FALSE(fromText.Save());  // loaded from text: no file of its own
  // A folder that does not exist makes Save return false; it is not created, and nothing is
  // thrown.
  EXPECT_FALSE(fromText.Save(TempPath("no-such-folder/a.xml")));
}

TEST(XmlDocument, SingleByteFilesKeepTheirEncoding) {
  std::string path = TempPath("fonts.xml");
  std::string original = ReadBytes(Fixture("windows-1252.xml"));
  // The temporary stream closes at the end of the statement, so the file is complete before
  // LoadFile opens it.
  std::ofstream(path, std::ios::binary) << original;
  CXmlDocumentWrapper doc;
  ASSERT_TRUE(doc.LoadFile(path));
  CXmlNodeWrapper font(CXmlNodeWrapper(doc.GetRootNode()).FindNode("font"));
  // In memory the texts are UTF-8: the code page bytes E9, 80, 93 and 94 have become the accented
  // e, the euro sign and the curly quotes.
  EXPECT_EQ(font.GetAttribute("name"), "Caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cquoted\xe2\x80\x9d");
  // The infinity sign is U+221E, decimal 8734. The code page has no byte for it, so saving must
  // write the reference &#8734; instead of dropping it or changing the file's encoding.
  SetAttributeOf(font, "extra", "\xe2\x88\x9e");  // not in the code page
  ASSERT_TRUE(doc.Save());
  std::string saved = ReadBytes(path);
  // Searching the raw bytes shows that the file went back to single bytes and was not saved as
  // UTF-8.
  EXPECT_NE(saved.find("Caf\xe9 \x80 \x93quoted\x94"), std::string::npos);
  EXPECT_NE(saved.find("extra=\"&#8734;\""), std::string::npos);

  CXmlDocumentWrapper again;
  ASSERT_TRUE(again.LoadFile(path));
  CXmlNodeWrapper reread(CXmlNodeWrapper(again.GetRootNode()).FindNode("font"));
  EXPECT_EQ(reread.GetAttribute("extra"), "\xe2\x88\x9e");
  EXPECT_EQ(reread.GetAttribute("name"), font.GetAttribute("name"));

  // ISO-8859-1 reads and writes its own bytes.
  std::string latinPath = TempPath("latin.xml");
  std::ofstream(latinPath, std::ios::binary)
      << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xe9\x80</a>";
  CXmlDocumentWrapper latin;
  ASSERT_TRUE(latin.LoadFile(latinPath));
  // In ISO-8859-1 the byte 80 is the control character U+0080, not the euro sign as in
  // windows-1252. The two encodings must not be treated as one, and for the same reason the euro
  // added below is saved as &#8364;.
  EXPECT_EQ(CXmlNodeWrapper(latin.GetRootNode()).GetText(), "\xc3\xa9\xc2\x80");
  SetAttributeOf(CXmlNodeWrapper(latin.GetRootNode()), "euro", "\xe2\x82\xac");
  ASSERT_TRUE(latin.Save());
  EXPECT_NE(ReadBytes(latinPath).find("<a euro=\"&#8364;\">\xe9\x80</a>"), std::string::npos);

  // An undeclared file that is not UTF-8 reads as the program's code page.
  CXmlDocumentWrapper legacy;
  ASSERT_TRUE(legacy.Load("<a>\xe9t\xe9</a>"));
  EXPECT_EQ(CXmlNodeWrapper(legacy.GetRootNode()).GetText(), "\xc3\xa9t\xc3\xa9");
}
