// VOX_XML: reading documents into trees and writing trees back as text.
#include "foundation/u01g_vox_xml.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/u01g_vox_tokenizer.h"
#include "tests/support/alloc_limit.h"

namespace {

// Makes carriage returns, line feeds, tabs and NUL bytes visible as two-character escapes, so a
// failed comparison shows where line breaks differ; every other byte is copied as is. For example,
// "a\r\n" of three bytes becomes the five characters a\r\n.
std::string saShown(const std::string& p_sa) {
  std::string sa;
  for (char ch : p_sa) {
    if (ch == '\r') {
      sa += "\\r";
    } else if (ch == '\n') {
      sa += "\\n";
    } else if (ch == '\t') {
      sa += "\\t";
    } else if (ch == '\0') {
      sa += "\\0";
    } else {
      sa += ch;
    }
  }
  return sa;
}

// A tree in one line: name, [attr=value,...], {value}, ! when CDATA,
// (children separated by blanks) when there is a child list.
std::string saDump(const VOX_XML& p_XML) {
  std::string sa;
  // Walks one sibling list from lpFirst along lpNext and recurses into each child list, so one
  // call prints the whole tree below p_XML; a blank goes only between siblings, never before the
  // first.
  for (const VOX_DLITEM* lp = p_XML.lpFirst; lp != nullptr; lp = lp->lpNext) {
    const auto* lpX = static_cast<const VOX_XMLITEM*>(lp);
    if (!sa.empty()) sa += ' ';
    sa += lpX->saName;
    if (lpX->AttrXDL.iItems > 0) {
      sa += '[';
      for (const VOX_DLITEM* lpA = lpX->AttrXDL.lpFirst; lpA != nullptr; lpA = lpA->lpNext) {
        const auto* lpAttr = static_cast<const VOX_XDLITEM*>(lpA);
        // The first attribute is recognised by pointer, so a comma goes before every attribute but
        // the first.
        if (lpA != lpX->AttrXDL.lpFirst) sa += ',';
        sa += lpAttr->saName + "=" + lpAttr->saValue;
      }
      sa += ']';
    }
    // An empty value is left out, so an element with no value and no children dumps as its bare
    // name, as in "a" for "<a>   </a>".
    if (!lpX->saValue.empty()) sa += "{" + saShown(lpX->saValue) + "}";
    if (lpX->bCData) sa += '!';
    // A child list that exists but is empty still prints "()", which keeps "r()" (a child level
    // was opened) apart from "r" (none was).
    if (const VOX_XML* lpChild = lpX->lpChildXML()) sa += "(" + saDump(*lpChild) + ")";
  }
  return sa;
}

// One document with everything expected of it; the same table drives the parse, tokenizer and
// round-trip suites below.
struct PARSECASE {
  std::string saName;
  std::string saDoc;
  bool bOk;
  std::string saTree;   // saDump of the tree after the parse
  // saOut carries two meanings, so the checks below pick the field to compare by bOk.
  std::string saOut;    // saXML() when bOk, saLastError otherwise
};

// gtest calls this to print a parameter, so failures name the case instead of dumping the struct's
// bytes.
void PrintTo(const PARSECASE& p_Case, std::ostream* p_os) { *p_os << p_Case.saName; }

const std::vector<PARSECASE>& Cases() {
  // Built once on first call and shared by all three suites. Every successful saOut ends in "\r\n"
  // because default writing closes each element line with CR LF, and failure cases still list the
  // partial tree the parse left behind.
  static const std::vector<PARSECASE> cases = {
      {"OneElement", "<a>1</a>", true, "a{1}", "<a>1</a>\r\n"},
      {"AttributesDecodedInOrder", "<a x=1&amp;2 y=z>t</a>", true, "a[x=1&2,y=z]{t}",
       "<a x=\"1&amp;2\" y=\"z\">t</a>\r\n"},
      {"QuotedValueKeepsBlanksAndEquals", "<a x=\"b c=d\" y=\"&quot;q&quot;\">t</a>", true,
       "a[x=b c=d,y=\"q\"]{t}", "<a x=\"b c=d\" y=\"&quot;q&quot;\">t</a>\r\n"},
      {"AttributeWithoutValue", "<a ready disabled></a>", true, "a[ready=]",
       "<a ready=\"\" />\r\n"},
      {"ChildrenSelfClosingThenValue", "<a><c /><b>1</b></a>", true, "a(c b{1})",
       "<a>\r\n  <c />\r\n  <b>1</b>\r\n</a>\r\n"},
      {"ClosingTagNameNotChecked", "<a>x</b>", true, "a{x}", "<a>x</a>\r\n"},
      {"OnlyTheFirstRootElement", "<a>1</a><b>2</b>", true, "a{1}", "<a>1</a>\r\n"},
      {"LeadingTextIgnored", "hello<a>1</a>", true, "a{1}", "<a>1</a>\r\n"},
      {"DeclarationAccepted", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<a>1</a>", true,
       "a{1}", "<a>1</a>\r\n"},
      {"CDataKeptRaw", "<a><![CDATA[<b>&amp;]]></a>", true, "a{<b>&amp;}!",
       "<a><![CDATA[<b>&amp;]]></a>\r\n"},
      {"CDataMarkerAnyCase", "<a><![cdata[x<y]]></a>", true, "a{x<y}!",
       "<a><![CDATA[x<y]]></a>\r\n"},
      {"CDataEndMarkerInValue", "<a><![CDATA[x]]]]><![CDATA[>y]]></a>", true, "a{x]]>y}!",
       "<a><![CDATA[x]]]]><![CDATA[>y]]></a>\r\n"},
      {"CommentIsTheValue", "<a><!-- note --></a>", true, "a{ note }",
       "<a> note </a>\r\n"},
      {"EntitiesDecodedAndEscapedAgain", "<a>&lt;b&gt; &amp; &quot;&apos;</a>", true,
       "a{<b> & \"'}", "<a>&lt;b&gt; &amp; &quot;&apos;</a>\r\n"},
      // Text pieces of one element
      {"SinglePieceKeptExactly", "<version> 5 </version>", true, "version{ 5 }",
       "<version> 5 </version>\r\n"},
      {"PiecesJoinedInOrder", "<a>x<!--y-->z<![CDATA[&]]></a>", true, "a{xyz&}!",
       "<a><![CDATA[xyz&]]></a>\r\n"},
      {"MultiLineTextKeepsInnerBreaks", "<a>\n  line one\r\n  line two\n</a>", true,
       "a{line one\\r\\n  line two}", "<a>line one&#13;&#10;  line two</a>\r\n"},
      {"TabsInsideKeptOutsideTrimmed", "<a>\tx\ty\t</a>", true, "a{x\\ty}",
       "<a>x&#09;y</a>\r\n"},
      // Bytes below 32 are written as references, which read back exactly
      {"ReferencesAtTheEdgesKept", "<a>&#09;x&#10;</a>", true, "a{\\tx\\n}", "<a>&#09;x&#10;</a>\r\n"},
      {"BlankBeforeAReference", "<a> x&#10;y</a>", true, "a{ x\\ny}", "<a> x&#10;y</a>\r\n"},
      {"NulByte", "<a>x&#00;y</a>", true, "a{x\\0y}", "<a>x&#00;y</a>\r\n"},
      {"ControlBytesInAttributes", "<a v=\"&#09;1&#13;&#10;\" w=\"\x01\">t</a>", true, "a[v=\t1\r\n,w=\x01]{t}",
       "<a v=\"&#09;1&#13;&#10;\" w=\"&#01;\">t</a>\r\n"},
      // An empty tag adds nothing
      {"EmptyTagInsideAValue", "<b>x<></b>", true, "b{x}", "<b>x</b>\r\n"},
      {"EmptyTagKeepsTheExactValue", "<b> x <  ></b>", true, "b{ x }", "<b> x </b>\r\n"},
      {"TagOfALoneQuoteIsEmpty", "<b>x< \"></b>", true, "b{x}", "<b>x</b>\r\n"},
      {"EmptyTagBetweenChildren", "<b><c>1</c><></b>", true, "b(c{1})", "<b>\r\n  <c>1</c>\r\n</b>\r\n"},
      // Names that read back as names
      {"QuotedNameWithoutBlanks", "<\"ab\">1</x>", true, "ab{1}", "<ab>1</ab>\r\n"},
      {"BlankValueIsEmpty", "<a>   </a>", true, "a", "<a />\r\n"},
      {"IndentationIsNoValue", "<r>\n  <a>1</a>\n  <b />\n</r>\n", true, "r(a{1} b)",
       "<r>\r\n  <a>1</a>\r\n  <b />\r\n</r>\r\n"},
      {"TextBeforeChildren", "<r>text<a>1</a>\n</r>", true, "r{text}(a{1})",
       "<r>text\r\n  <a>1</a>\r\n</r>\r\n"},
      // Closing tags handed back from a child level
      {"LastChildSelfClosing", "<a><c /></a>", true, "a(c)", "<a>\r\n  <c />\r\n</a>\r\n"},
      {"ValueChildThenSelfClosing", "<r><a>1</a><b /></r>", true, "r(a{1} b)",
       "<r>\r\n  <a>1</a>\r\n  <b />\r\n</r>\r\n"},
      {"SeveralSelfClosingSiblings", "<r><a x=\"1\" /><b /><c /></r>", true, "r(a[x=1] b c)",
       "<r>\r\n  <a x=\"1\" />\r\n  <b />\r\n  <c />\r\n</r>\r\n"},
      {"DeepNestingCloses", "<a><b><c><d /></c></b><e>5</e></a>", true, "a(b(c(d)) e{5})",
       "<a>\r\n  <b>\r\n    <c>\r\n      <d />\r\n</c>\r\n</b>\r\n  <e>5</e>\r\n</a>\r\n"},
      {"SelfClosingAfterBareAttribute", "<a><input disabled /></a>", true,
       "a(input[disabled=])", "<a>\r\n  <input disabled=\"\" />\r\n</a>\r\n"},
      {"SelfClosingAtEndOfText", "<a t=\"1\" />", true, "a[t=1]", "<a t=\"1\" />\r\n"},
      {"ClosingTagAloneEndsTheParse", "</a><b>1</b>", true, "", ""},
      // Failures
      {"EmptyText", "", false, "", "201004191552 - VOX_XML Parsing Error - Unable to tokenize:"},
      {"UnclosedAtEndOfLine", "<a>\n", false, "a", "Unclosed Node. Line:2 Node we are in:a Nest:1"},
      {"InnermostUnclosedReports", "<a>\n<b>\n", false, "a(b)",
       "Unclosed Node. Line:3 Node we are in:b Nest:2"},
      {"FinalBracketStaysInName", "<a>", false, "a>",
       "Unclosed Node. Line:1 Node we are in:a> Nest:1"},
      {"SlashWithoutBlankIsPartOfName", "<br/>\n", false, "br/",
       "Unclosed Node. Line:2 Node we are in:br/ Nest:1"},
      {"OtherDeclarationOnLineOne", "<?xml version=\"1.0\"?>\n<a>1</a>", false, "",
       "201004191354 - Invalid XML Encoding: <?xml version=\"1.0\"?>"},
      {"DeclarationInsideElementOnLineOne", "<a>1<?php x ?></a>", false, "a{1}",
       "201004191354 - Invalid XML Encoding: <?php x ?>"},
      {"DeclarationAfterLineBreakIsRefused",
       "\n<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<a>1</a>", false, "",
       "Invalid Node Name. Line:2 Node we are in:?xml Nest:1"},
      // Names the writer could not write back
      {"NameWithABlank", "<\"a b\">x</a>", false, "", "Invalid Node Name. Line:1 Node we are in:a b Nest:1"},
      {"NameWithEquals", "<r>\n<\"a=b\" />\n</r>", false, "r()",
       "Invalid Node Name. Line:2 Node we are in:a=b Nest:2"},
      {"NameWithAQuote", "<\"a\"\"b\">x</a>", false, "", "Invalid Node Name. Line:1 Node we are in:a\"b Nest:1"},
      {"EmptyName", "<\"\" x=\"1\">x</a>", false, "", "Invalid Node Name. Line:1 Node we are in:\"\" Nest:1"},
      {"NameLikeAClosingTag", "<\"/a\">x</a>", false, "", "Invalid Node Name. Line:1 Node we are in:/a Nest:1"},
      {"NameLikeADeclarationOnLineOne", "<\"?a\">x</a>", false, "",
       "Invalid Node Name. Line:1 Node we are in:?a Nest:1"},
      {"NameLikeAComment", "<r>\n<\"!--c\">1</x></r>", false, "r()",
       "Invalid Node Name. Line:2 Node we are in:!--c Nest:2"},
      {"NameLikeCData", "<\"![cdata[c\">1</x>", false, "",
       "Invalid Node Name. Line:1 Node we are in:![cdata[c Nest:1"},
      {"ElementsBeforeFailureStay", "<r><a>1</a>\n<b x=\"2\">", false, "r(a{1} b[x=2,>=])",
       "Unclosed Node. Line:2 Node we are in:b Nest:2"},
  };
  return cases;
}

class XmlParseTest : public testing::TestWithParam<PARSECASE> {};

// Each case gets a fresh VOX_XML, because parsing appends to what a tree already holds.
TEST_P(XmlParseTest, TreeAndWrittenText) {
  const PARSECASE& c = GetParam();
  VOX_XML XML;
  const bool bOk = XML.bParseXML(c.saDoc);
  EXPECT_EQ(bOk, c.bOk);
  // The tree is compared even when the parse fails, since elements read before the error stay in
  // the tree.
  EXPECT_EQ(saDump(XML), c.saTree);
  if (c.bOk) {
    EXPECT_EQ(XML.saLastError, "");
    // Both sides go through saShown so a mismatch in CR LF placement is visible in the report.
    EXPECT_EQ(saShown(XML.saXML()), saShown(c.saOut));
  } else {
    EXPECT_EQ(XML.saLastError, c.saOut);
  }
}

// Keeps only cases that parse and write something: the first parse below is asserted, and a case
// like ClosingTagAloneEndsTheParse writes an empty text that would prove nothing.
std::vector<PARSECASE> RoundTripCases() {
  std::vector<PARSECASE> cases;
  for (const PARSECASE& c : Cases()) {
    if (c.bOk && !c.saOut.empty()) cases.push_back(c);
  }
  return cases;
}

class XmlRoundTripTest : public testing::TestWithParam<PARSECASE> {};

// What the writer produces reads back into the same tree and the same text.
TEST_P(XmlRoundTripTest, WrittenTextReadsBackUnchanged) {
  const PARSECASE& c = GetParam();
  VOX_XML First;
  // Written text must parse on its own; the second parse's error is streamed so a failure shows
  // why.
  ASSERT_TRUE(First.bParseXML(c.saDoc));
  const std::string saWritten = First.saXML();
  VOX_XML Second;
  ASSERT_TRUE(Second.bParseXML(saWritten)) << Second.saLastError;
  // Comparing both the dumped tree and the rewritten text catches losses that either check alone
  // could miss, such as a CDATA flag or an escaped value.
  EXPECT_EQ(saDump(Second), saDump(First));
  EXPECT_EQ(saShown(Second.saXML()), saShown(saWritten));
}

// Drops the empty document, because the tokenizer test asserts that tokenizing yields at least one
// token.
std::vector<PARSECASE> TokenizerCases() {
  std::vector<PARSECASE> cases;
  for (const PARSECASE& c : Cases()) {
    if (!c.saDoc.empty()) cases.push_back(c);
  }
  return cases;
}

// The document tokenizer set up as the reader describes it.
void SetUpDocumentTokenizer(VOX_TOKENIZER& p_TK) {
  // Defaults first, then only the settings the reader relies on: breaks and tabs separate tokens,
  // blanks do not.
  p_TK.SetDefaults();
  p_TK.saSeparators = "\r\n\t";
  // The CDATA and comment pairs are appended before the plain angle-bracket pair, whose opener
  // also begins each of them.
  p_TK.QuotesXDL.AppendItem_QuotePair("<![CDATA[", "]]>");
  p_TK.QuotesXDL.AppendItem_QuotePair("<!--", "-->");
  p_TK.QuotesXDL.AppendItem_QuotePair("<", ">");
}

class XmlParseNodeTest : public testing::TestWithParam<PARSECASE> {};

// Parsing a level from a tokenizer builds what bParseXML builds.
TEST_P(XmlParseNodeTest, SameTreeFromATokenizer) {
  const PARSECASE& c = GetParam();
  VOX_TOKENIZER TK;
  SetUpDocumentTokenizer(TK);
  // The level parser needs a tokenizer already positioned on its first token.
  ASSERT_GT(TK.Tokenize(c.saDoc), 0);
  ASSERT_TRUE(TK.MoveFirst());
  VOX_XML XML;
  std::int32_t i4Line = 1;
  bool bOk = true;
  // XML is both the object called and the list filled, at nest 1 with the line count starting at
  // 1; bOk is passed by reference and must agree with the return value.
  EXPECT_EQ(XML.bParseNode(TK, i4Line, bOk, XML, 1), c.bOk);
  EXPECT_EQ(bOk, c.bOk);
  EXPECT_EQ(saDump(XML), c.saTree);
  // On success no error text may be left; on failure it must equal the message bParseXML gives.
  EXPECT_EQ(XML.saLastError, c.bOk ? std::string() : c.saOut);
}

// The case name becomes the gtest parameter name, so names in the table must be unique and valid
// as test names.
std::string saCaseName(const testing::TestParamInfo<PARSECASE>& p_Info) {
  return p_Info.param.saName;
}

// Three suites over one table, filtered differently for what each test can handle.
INSTANTIATE_TEST_SUITE_P(Documents, XmlParseTest, testing::ValuesIn(Cases()), saCaseName);
INSTANTIATE_TEST_SUITE_P(Documents, XmlParseNodeTest, testing::ValuesIn(TokenizerCases()),
                         saCaseName);
INSTANTIATE_TEST_SUITE_P(Documents, XmlRoundTripTest, testing::ValuesIn(RoundTripCases()),
                         saCaseName);

// A negative depth writes on one line with no trailing break, so this document comes back byte for
// byte, while the default write adds "\r\n".
TEST(XmlWriter, CDataDocumentRoundTripsExactlyOnOneLine) {
  const std::string saDoc = "<a><![CDATA[<b>&amp;]]></a>";
  VOX_XML XML;
  ASSERT_TRUE(XML.bParseXML(saDoc));
  EXPECT_EQ(XML.saXML(false, -1), saDoc);
}

// The tree r(a{1} b), built by hand, at the depths and modes of the writer.
TEST(XmlWriter, DepthAndModeVariants) {
  VOX_XML XML;
  // Building by hand leaves the cursor on the item just appended, which is how lpXMLItem reaches r
  // and later b.
  XML.AppendItem_saName("r");
  VOX_XML* lpChild = XML.lpXMLItem()->lpEnsureChildXML();
  lpChild->AppendItem_saName_N_saValue("a", "1");
  lpChild->AppendItem_saName("b");
  lpChild->lpXMLItem()->AttrXDL.AppendItem_saName_N_saValue("x", "y&z");

  struct ROW {
    const char* szName;
    VOX_XML* lpList;
    bool bCurrentOnly;
    std::int32_t i4Nest;
    std::string saExpected;
  };
  // The indentation is two blanks per level below 1: the row at depth 3 gives (3 - 1) * 2 = 4
  // blanks before each child.
  const std::vector<ROW> rows = {
      {"whole tree", &XML, false, 1,
       "<r>\r\n  <a>1</a>\r\n  <b x=\"y&amp;z\" />\r\n</r>\r\n"},
      {"one line", &XML, false, -1, "<r><a>1</a><b x=\"y&amp;z\" /></r>"},
      {"any negative depth", &XML, false, -7, "<r><a>1</a><b x=\"y&amp;z\" /></r>"},
      {"depth zero: children are at depth 1", &XML, false, 0,
       "<r><a>1</a>\r\n<b x=\"y&amp;z\" />\r\n</r>"},
      {"children at depth 3", lpChild, false, 3,
       "    <a>1</a>\r\n    <b x=\"y&amp;z\" />\r\n"},
      {"current child only", lpChild, true, 2, "  <b x=\"y&amp;z\" />\r\n"},
  };
  // The cursor is put back on b for every row, since the current-only row writes whichever item is
  // current.
  for (const ROW& row : rows) {
    lpChild->MoveLast();  // "current only" writes b
    EXPECT_EQ(saShown(row.lpList->saXML(row.bCurrentOnly, row.i4Nest)),
              saShown(row.saExpected))
        << row.szName;
  }

  // An empty tree writes nothing in either mode, not even a line break.
  VOX_XML Empty;
  EXPECT_EQ(Empty.saXML(), "");
  EXPECT_EQ(Empty.saXML(true, 1), "");
}

// Only the child list's existence matters: with no children the element still writes its open and
// close tags on separate lines.
TEST(XmlWriter, EmptyChildListWritesOpenAndCloseLines) {
  VOX_XML XML;
  XML.AppendItem_saName("r");
  XML.lpXMLItem()->lpEnsureChildXML();
  EXPECT_EQ(saShown(XML.saXML()), saShown("<r>\r\n</r>\r\n"));
  // The value is written right after the opening tag, before the line break that leads into the
  // children.
  XML.Item_saValue("v");
  EXPECT_EQ(saShown(XML.saXML()), saShown("<r>v\r\n</r>\r\n"));
}

// Parsing appends to what the tree holds and puts the cursor back.
TEST(XmlReader, AppendsAndRestoresTheCursor) {
  VOX_XML XML;
  // The cursor is moved off its default before the second parse, so restoring it can be seen.
  ASSERT_TRUE(XML.bParseXML("<a>1</a>"));
  ASSERT_TRUE(XML.MoveFirst());
  ASSERT_TRUE(XML.bParseXML("<b>2</b>"));
  EXPECT_EQ(XML.iItems, 2);
  // iNN is still 1 after two parses: the new element b went to the end while the cursor stayed on
  // a.
  EXPECT_EQ(XML.iNN, 1);
  EXPECT_EQ(XML.Item_saName(), "a");
  EXPECT_EQ(saDump(XML), "a{1} b{2}");

  // A failed parse empties nothing and leaves its error until the next parse.
  EXPECT_FALSE(XML.bParseXML("<c>"));
  // The failed "<c>" still appended c, making three items.
  EXPECT_EQ(XML.iItems, 3);
  EXPECT_FALSE(XML.saLastError.empty());
  EXPECT_TRUE(XML.bParseXML("<d />"));
  EXPECT_EQ(XML.saLastError, "");
}

// Walking a parsed document the way the update check does.
TEST(XmlReader, WalkByNamesAndAttributes) {
  VOX_XML XML;
  // Indentation by tabs and CR LF between tags must leave no value on the parent elements.
  ASSERT_TRUE(XML.bParseXML(
      "<updates>\r\n\t<product name=\"edit\" build=\"12\">\r\n\t\t<version>5</version>\r\n"
      "\t\t<url>http://x/?a=1&amp;b=2</url>\r\n\t</product>\r\n</updates>\r\n"));
  // The search for "UPDATES" finds "updates", so name lookup here ignores letter case.
  ASSERT_TRUE(XML.FoundItem_saName("UPDATES"));
  VOX_XML* lpProducts = XML.Item_lpChildXML();
  ASSERT_NE(lpProducts, nullptr);
  ASSERT_TRUE(lpProducts->FoundItem_saName("product"));
  VOX_XDL& Attr = lpProducts->lpXMLItem()->AttrXDL;
  ASSERT_TRUE(Attr.FoundItem_saName("build"));
  EXPECT_EQ(Attr.Item_saValue(), "12");
  // product holds only indentation text, which reads as no value.
  EXPECT_EQ(lpProducts->Item_saValue(), "");
  VOX_XML* lpFields = lpProducts->Item_lpChildXML();
  ASSERT_NE(lpFields, nullptr);
  ASSERT_TRUE(lpFields->FoundItem_saName("version"));
  EXPECT_EQ(lpFields->Item_saValue(), "5");
  // An element with only text has no child list at all, not an empty one.
  EXPECT_EQ(lpFields->Item_lpChildXML(), nullptr);
  ASSERT_TRUE(lpFields->FoundItem_saName("url"));
  // The value comes back decoded, &amp; read as &.
  EXPECT_EQ(lpFields->Item_saValue(), "http://x/?a=1&b=2");
}

// With nested-list destruction on, the hook frees child lists without a
// second free by the item (the sanitizer build catches that).
TEST(XmlTree, DeletingItemsFreesSubtrees) {
  // Runs once with nested-list destruction off and once with it on, on both levels, so both ways
  // of freeing a subtree are exercised.
  for (bool bNested : {false, true}) {
    VOX_XML XML;
    ASSERT_TRUE(XML.bParseXML("<r><a><b x=\"1\" /></a><c>2</c></r>"));
    XML.bDestroyNestedLists = bNested;
    ASSERT_TRUE(XML.MoveFirst());
    VOX_XML* lpChild = XML.Item_lpChildXML();
    ASSERT_NE(lpChild, nullptr);
    lpChild->bDestroyNestedLists = bNested;
    ASSERT_TRUE(lpChild->MoveFirst());
    // Deleting a also frees its child list holding b; the dump then shows only c left under r.
    EXPECT_TRUE(lpChild->DeleteItem());
    EXPECT_EQ(saDump(XML), "r(c{2})");
    EXPECT_TRUE(XML.DeleteAll());
    EXPECT_EQ(XML.iItems, 0);
  }
}

// The tag splitter must cut exactly as the general tokenizer set up for
// tags: every text of up to six characters from the characters that matter.
TEST(XmlTagSplitter, AgreesWithTheTokenizer) {
  // Blanks and equals signs separate, blanks count as whitespace, and only the double quote
  // quotes, as inside a tag.
  VOX_TOKENIZER TK;
  TK.saSeparators = " =";
  TK.saWhitespace = " ";
  TK.saQuotes = "\"";
  std::vector<VOX_XMLTAGTOKEN> aTokens;
  const std::string saAlphabet = "a =\"/";
  std::vector<std::string> texts = {""};
  // Breadth-first growth: each text shorter than six characters is extended by each of the five
  // characters, giving all 1 + 5 + 25 + 125 + 625 + 3125 + 15625 = 19531 texts.
  for (std::size_t iFrom = 0; iFrom < texts.size(); ++iFrom) {
    if (texts[iFrom].size() == 6) continue;
    for (char ch : saAlphabet) texts.push_back(texts[iFrom] + ch);
  }
  // One longer realistic tag with doubled quotes, blanks around the equals sign and a trailing
  // slash.
  texts.push_back("entry key=\"k 1\" type=text enabled = \"say \"\"hi\"\"\" /");
  std::int32_t i4Mismatches = 0;
  for (const std::string& saText : texts) {
    std::string saExpected;
    TK.Tokenize(saText);
    if (TK.MoveFirst()) {
      do {
        // The q mark makes quoting part of the comparison, not just the token text.
        saExpected += "[" + TK.Item_saToken() + (TK.Item_iQuoteID() != 0 ? "]q" : "]");
      } while (TK.MoveNext());
    }
    std::string saGot;
    // Only the first i4Count entries are read, since the vector is reused across texts.
    const std::int32_t i4Count = i4SplitXMLTag(saText, aTokens);
    for (std::int32_t i = 0; i < i4Count; ++i) {
      const VOX_XMLTAGTOKEN& t = aTokens[static_cast<std::size_t>(i)];
      saGot += "[" + t.saToken + (t.bQuoted ? "]q" : "]");
    }
    // Every mismatch is counted, but only the first five are reported, to keep the output
    // readable.
    if (saGot != saExpected && ++i4Mismatches <= 5) {
      ADD_FAILURE() << "tag '" << saText << "': tokenizer " << saExpected << ", splitter " << saGot;
    }
  }
  EXPECT_EQ(i4Mismatches, 0) << "of " << texts.size() << " texts";
}

// Prints tokens as [text] followed by the quote pair number, in the same form as the overload
// below, so the two strings can be compared directly.
std::string saTokens(VOX_TOKENIZER& p_TK) {
  std::string sa;
  if (p_TK.MoveFirst()) {
    do {
      sa += "[" + p_TK.Item_saToken() + "]" + std::to_string(p_TK.Item_iQuoteID());
    } while (p_TK.MoveNext());
  }
  return sa;
}

std::string saTokens(const std::vector<VOX_XMLDOCTOKEN>& p_aTokens) {
  std::string sa;
  for (const VOX_XMLDOCTOKEN& t : p_aTokens) {
    sa += "[" + std::string(t.saToken) + "]" + std::to_string(t.iQuoteID);
  }
  return sa;
}

// Texts made of every sequence of up to p_iMost pieces.
std::vector<std::string> AllSequences(const std::vector<std::string>& p_aPieces, std::size_t p_iMost) {
  // Breadth-first like the tag test, but pieces differ in length, so aCount tracks pieces per
  // text. With 8 pieces up to 5 that is (8^6 - 1) / 7 = 37449 texts.
  std::vector<std::string> texts = {""};
  std::vector<std::size_t> aCount = {0};
  for (std::size_t iFrom = 0; iFrom < texts.size(); ++iFrom) {
    if (aCount[iFrom] == p_iMost) continue;
    for (const std::string& saPiece : p_aPieces) {
      texts.push_back(texts[iFrom] + saPiece);
      aCount.push_back(aCount[iFrom] + 1);
    }
  }
  return texts;
}

// The reader's own document splitter must cut exactly as the tokenizer set
// up for documents: all short texts of the characters that matter, and all
// short sequences of markers.
TEST(XmlDocumentSplitter, AgreesWithTheTokenizer) {
  VOX_TOKENIZER TK;
  SetUpDocumentTokenizer(TK);
  // Single characters that start or end markers, plus a break for line counting.
  std::vector<std::string> texts = AllSequences({"<", ">", "!", "-", "[", "]", "\n", "a"}, 5);
  // Whole markers in both letter cases, with CR, tab and blank text: (10^5 - 1) / 9 = 11111 more
  // texts.
  for (const std::string& sa :
       AllSequences({"<![CDATA[", "<![cdata[", "]]>", "<!--", "-->", "<", ">", "\r", "\t", "x y"}, 4)) {
    texts.push_back(sa);
  }
  std::vector<VOX_XMLDOCTOKEN> aTokens;
  std::int32_t i4Mismatches = 0;
  for (const std::string& saText : texts) {
    TK.Tokenize(saText);
    // Both cut the same text; the tokenizer's quote ids must match the splitter's.
    SplitXMLDocument(saText, aTokens);
    const std::string saExpected = saTokens(TK);
    const std::string saGot = saTokens(aTokens);
    if (saGot != saExpected && ++i4Mismatches <= 5) {
      ADD_FAILURE() << "text '" << saShown(saText) << "': tokenizer " << saShown(saExpected)
                    << ", splitter " << saShown(saGot);
    }
  }
  EXPECT_EQ(i4Mismatches, 0) << "of " << texts.size() << " texts";
}

// saNested(2, "") is "<a><a>x</a></a>"; with "\n" each tag sits on its own line, so the opening
// tag at level d is on line d.
std::string saNested(std::int32_t p_i4Depth, const std::string& p_saBreak) {
  std::string sa;
  for (std::int32_t i = 0; i < p_i4Depth; ++i) sa += "<a>" + p_saBreak;
  sa += "x";
  for (std::int32_t i = 0; i < p_i4Depth; ++i) sa += "</a>" + p_saBreak;
  return sa;
}

// Follows the first item's child list down and counts the levels that hold at least one item.
std::int32_t i4Depth(const VOX_XML& p_XML) {
  std::int32_t i4 = 0;
  for (const VOX_XML* lp = &p_XML; lp != nullptr && lp->lpFirst != nullptr;) {
    ++i4;
    lp = static_cast<const VOX_XMLITEM*>(lp->lpFirst)->lpChildXML();
  }
  return i4;
}

// Nesting is limited so that a hostile document cannot exhaust the stack.
TEST(XmlReader, NestingLimit) {
  struct ROW {
    const char* szName;
    std::int32_t i4Depth;
    std::string saBreak;
    bool bOk;
    std::int32_t i4TreeDepth;
    std::string saError;
  };
  // With one tag per line, the refused tag is on the line after the last allowed one. The
  // 100,000-level document reports the same place, so reading stops at the first tag past the
  // limit.
  const std::vector<ROW> rows = {
      {"at the limit", VOX_XML::kMaxNest, "", true, VOX_XML::kMaxNest, ""},
      {"one past the limit", VOX_XML::kMaxNest + 1, "", false, VOX_XML::kMaxNest,
       "Nesting too deep. Line:1 Node we are in:a Nest:1000"},
      {"one past the limit, one tag a line", VOX_XML::kMaxNest + 1, "\n", false,
       VOX_XML::kMaxNest, "Nesting too deep. Line:1001 Node we are in:a Nest:1000"},
      {"100,000 levels", 100000, "\n", false, VOX_XML::kMaxNest,
       "Nesting too deep. Line:1001 Node we are in:a Nest:1000"},
  };
  for (const ROW& row : rows) {
    const std::string saDoc = saNested(row.i4Depth, row.saBreak);
    VOX_XML XML;
    EXPECT_EQ(XML.bParseXML(saDoc), row.bOk) << row.szName;
    EXPECT_EQ(XML.saLastError, row.saError) << row.szName;
    EXPECT_EQ(i4Depth(XML), row.i4TreeDepth) << row.szName;

    // The same document through the level parser must stop at the same place with the same
    // message.
    VOX_TOKENIZER TK;
    SetUpDocumentTokenizer(TK);
    TK.Tokenize(saDoc);
    ASSERT_TRUE(TK.MoveFirst());
    VOX_XML FromTokens;
    std::int32_t i4Line = 1;
    bool bOk = true;
    EXPECT_EQ(FromTokens.bParseNode(TK, i4Line, bOk, FromTokens, 1), row.bOk) << row.szName;
    EXPECT_EQ(FromTokens.saLastError, row.saError) << row.szName;
    EXPECT_EQ(i4Depth(FromTokens), row.i4TreeDepth) << row.szName;
    if (row.bOk) {
      // The writer handles the deepest tree the reader builds.
      VOX_XML Again;
      // The deepest accepted tree must survive writing and reading again at full depth.
      EXPECT_TRUE(Again.bParseXML(XML.saXML())) << row.szName;
      EXPECT_EQ(i4Depth(Again), row.i4TreeDepth) << row.szName;
    }
  }
}

// 999 levels around many empty children: indentation stops growing, so the
// output stays a small multiple of the input instead of gigabytes.
TEST(XmlWriter, IndentationStopsGrowing) {
  constexpr std::int32_t kLevels = 999;
  constexpr std::int32_t kChildren = 20000;
  std::string saDoc;
  for (std::int32_t i = 0; i < kLevels; ++i) saDoc += "<a>";
  // 20000 empty children sit at the deepest level, one below the 999 wrappers.
  for (std::int32_t i = 0; i < kChildren; ++i) saDoc += "<b />";
  for (std::int32_t i = 0; i < kLevels; ++i) saDoc += "</a>";
  VOX_XML XML;
  ASSERT_TRUE(XML.bParseXML(saDoc)) << XML.saLastError;
  std::string saOut;
  ASSERT_TRUE(XML.bXML(saOut));
  // The input is 999 * 3 + 20000 * 5 + 999 * 4 = 106993 bytes. Uncapped, each child line at depth
  // 1000 would carry 1998 blanks, about 40 MB in all.
  EXPECT_LE(saOut.size(), 8 * saDoc.size());

  const auto saIndent = [](std::int32_t p_i4Depth) {
    // Indentation is (depth - 1) * 2 blanks, capped at kMaxIndentNest; the last check pins the cap
    // at 30 blanks.
    return std::string(static_cast<std::size_t>(std::min(p_i4Depth, VOX_XML::kMaxIndentNest) - 1) * 2, ' ');
  };
  std::string saWant;
  for (std::int32_t i = 1; i <= kLevels; ++i) saWant += saIndent(i) + "<a>\r\n";
  for (std::int32_t i = 0; i < kChildren; ++i) saWant += saIndent(kLevels + 1) + "<b />\r\n";
  // Closing tags carry no indentation at any depth.
  for (std::int32_t i = 0; i < kLevels; ++i) saWant += "</a>\r\n";
  // Reports the first differing offset rather than printing two strings of most of a megabyte.
  EXPECT_TRUE(saOut == saWant) << "first differing byte at "
                               << std::mismatch(saOut.begin(), saOut.end(), saWant.begin(), saWant.end()).first -
                                      saOut.begin();
  EXPECT_EQ(saIndent(VOX_XML::kMaxIndentNest + 1).size(), 30u);
}

// Running out of memory fails the operation with a message; nothing throws.
TEST(XmlOutOfMemory, ReadingAndWritingReportIt) {
  const std::string saBig(1 << 20, '"');  // escaped, six times as long
  VOX_XML Tree;
  Tree.AppendItem_saName_N_saValue("a", saBig);
  {
    // A 2 MiB limit is below the 6 MiB the escaped value needs, so writing must fail.
    const tavix_test::TFailLargeAllocations Limit(2 << 20);
    std::string saOut = "old";
    EXPECT_FALSE(Tree.bXML(saOut));
    // A failed write leaves the output empty, not holding its old content.
    EXPECT_EQ(saOut, "");
    EXPECT_EQ(Tree.saLastError, "201004191553 - VOX_XML Writing Error - Out of memory");
    EXPECT_EQ(Tree.saXML(), "");
  }
  std::string saOut;
  EXPECT_TRUE(Tree.bXML(saOut));
  // With the limit lifted: 3 + 6 * 1048576 + 6 = 6291465 bytes.
  EXPECT_EQ(saOut.size(), std::string("<a>").size() + 6 * saBig.size() + std::string("</a>\r\n").size());

  const std::string saDoc = "<a>" + std::string(1 << 20, 'x') + "</a>";
  VOX_XML Read;
  {
    // A 512 KiB limit is below the 1 MiB text, so reading fails for lack of memory.
    const tavix_test::TFailLargeAllocations Limit(512 << 10);
    EXPECT_FALSE(Read.bParseXML(saDoc));
  }
  // The error text stays after the limit is lifted, until the next parse.
  EXPECT_EQ(Read.saLastError, "201004191552 - VOX_XML Parsing Error - Out of memory");
  VOX_XML Again;
  EXPECT_TRUE(Again.bParseXML(saDoc));
}

}  // namespace
