// The XML/HTML beautifier and the SQL notice.
#include <gtest/gtest.h>

#include "tests/support/alloc_limit.h"
#include "tests/support/modal_answer.h"
#include "tests/tools/tools_test_host.h"
#include "tools/beautifier.h"

namespace {

// One beautifier case: the starting document and changed flag, the expected text, and the box
// expected, if any.
struct TBeautifyRow {
  const char *lpName;
  std::string saText;
  bool bChanged;
  std::string saWant;      // the text afterwards
  const char *lpBoxTitle;  // nullptr: no box
  std::string saBoxText;   // the box text starts with this
};

// Successful runs end every line with CRLF; failing runs leave the text exactly as given,
// including its LF breaks.
const TBeautifyRow kBeautifyRows[] = {
    {"Reindents", "<a><b>1</b></a>", false, "<a>\r\n  <b>1</b>\r\n</a>\r\n", nullptr, ""},
    {"OnlyTheFirstTopLevelElement", "<a>1</a><b>2</b>", false, "<a>1</a>\r\n", nullptr, ""},
    {"EmptyDocument", "", false, "", "XML/HTML Parsing Error",
     "Last Error as reported from vox_xml: 201004191552 - VOX_XML Parsing Error - Unable to tokenize:"},
    {"UnclosedElement", "<a>\n<b>1</b>\n", false, "<a>\n<b>1</b>\n", "XML/HTML Parsing Error",
     "Last Error as reported from vox_xml: Unclosed Node. Line:"},
    {"UnsavedChanges", "<a>oops", true, "<a>oops", "Please save your work first.",
     "Our code beautifier routines are not integrated  with the UNDO subsystem. Please save your work first so "
     "that you can  use the File->Revert option if the results are not satisfactory."},
};

class Beautify : public ToolsFixture, public ::testing::WithParamInterface<TBeautifyRow> {};

TEST_P(Beautify, XmlCommand) {
  const TBeautifyRow &Row = GetParam();
  SetDocument(Row.saText);
  Host->bChanged = Row.bChanged;
  std::shared_ptr<TModalSeen> Seen;
  // The answer has to be queued before the command, because the box runs its own event loop inside
  // mnuBea_XMLClick, and the answer is given from there.
  if (Row.lpBoxTitle) Seen = AnswerNextModalByClicking(QStringLiteral("Ok"));

  Tools->Beautifier().mnuBea_XMLClick();

  EXPECT_EQ(SE().saText(), Row.saWant);
  if (Row.lpBoxTitle) {
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sTitle.toStdString(), Row.lpBoxTitle);
    EXPECT_TRUE(Seen->sText.toStdString().starts_with(Row.saBoxText)) << Seen->sText.toStdString();
    EXPECT_EQ(Seen->asButtons, QStringList{QStringLiteral("Ok")});
  }
  // The flag ends true if it started true or the text changed; for example, Reindents starts false
  // but rewrites the text, so true, while EmptyDocument stays false.
  EXPECT_EQ(Host->bChanged, Row.bChanged || Row.saWant != Row.saText);
}

// Each instance is named after its row's lpName, for example Rows/Beautify.XmlCommand/Reindents.
INSTANTIATE_TEST_SUITE_P(Rows, Beautify, ::testing::ValuesIn(kBeautifyRows),
                         [](const ::testing::TestParamInfo<TBeautifyRow> &p_Info) { return p_Info.param.lpName; });

// The written text would be six times the document (every quote becomes
// "&quot;"); with no memory for it the box says so and the text stays.
TEST_F(ToolsFixture, BeautifierOutOfMemoryKeepsTheText) {
  // 1 << 20 quotes is about 1 MiB, so the escaped output would be about 6 MiB, above the 4 << 20
  // (4 MiB) limit set below.
  const std::string saDoc = "<a>" + std::string(1 << 20, '"') + "</a>";
  SetDocument(saDoc);
  auto Seen = AnswerNextModalByClicking(QStringLiteral("Ok"));
  {
    // The limit lives only inside this block, so the assertions that follow allocate normally.
    const tavix_test::TFailLargeAllocations Limit(4 << 20);
    Tools->Beautifier().mnuBea_XMLClick();
  }
  ASSERT_TRUE(Seen->bShown);
  EXPECT_EQ(Seen->sTitle.toStdString(), "XML/HTML Writing Error");
  EXPECT_EQ(Seen->sText.toStdString(),
            "Last Error as reported from vox_xml: 201004191553 - VOX_XML Writing Error - Out of memory");
  // EXPECT_TRUE on == is used instead of EXPECT_EQ so that a failure does not print a megabyte of
  // text.
  EXPECT_TRUE(SE().saText() == saDoc);
  EXPECT_FALSE(Host->bChanged);
}

TEST_F(ToolsFixture, SqlBeautifierOnlySaysItIsNotThere) {
  SetDocument("select 1");
  auto Seen = AnswerNextModalByClicking(QStringLiteral("Ok"));
  Tools->Beautifier().mnuBea_SQLClick();
  // There is no bShown assertion; if the box never appears, the empty title fails this check
  // instead.
  EXPECT_EQ(Seen->sTitle.toStdString(), "SQL Beautifer Not Implemented Yet");
  EXPECT_EQ(Seen->sText.toStdString(),
            "Sorry, we definitely want to get his bit done but we haven't got around to it yet.");
  EXPECT_EQ(SE().saText(), "select 1");
}

}  // namespace
