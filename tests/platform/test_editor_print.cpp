// Printing an editor's text: printed as PDF through the toolkit's printer,
// then read back with pdftotext (text) and pdftoppm (colours).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

#include "platform/editor_print.h"
#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "tests/platform/editor_test_support.h"
#include "tests/support/pdf_text.h"

namespace {

using B = QsciScintillaBase;
using tavix_test::bHas;
using tavix_test::PdfPages;

// Builds lines row1_text to rowN_text, each ending in a newline, so the printout can be checked
// for which numbered lines it holds and in what order.
std::string saNumbered(int p_i4Lines) {
  std::string sa;
  for (int i = 1; i <= p_i4Lines; ++i) sa += "row" + std::to_string(i) + "_text\n";
  return sa;
}

// Each test gets a temporary folder and a shown editor. Print sets sPdf to the latest output, so
// PdfPages(sPdf) reads the most recent printout.
class EditorPrint : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(Dir.isValid());
    Editor = MakeShownEditor();
  }

  // Prints to a PDF file through a QPrinter in PDF mode.
  TPrintResult Print(const TPrintRequest &p_Request, const QString &p_sName = QStringLiteral("out.pdf")) {
    // An A4 PDF in high resolution. PrintEditor's result gives success, the page count or an error
    // text.
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setOutputFormat(QPrinter::PdfFormat);
    Printer.setPageSize(QPageSize(QPageSize::A4));
    sPdf = Dir.filePath(p_sName);
    Printer.setOutputFileName(sPdf);
    return PrintEditor(*Editor, Printer, p_Request);
  }

  QTemporaryDir Dir;
  QString sPdf;
  std::unique_ptr<TSourceEditor> Editor;
};

TEST_F(EditorPrint, PagesHoldTheLinesTheirNumbersAndAHeader) {
  struct TCase {
    const char *lpName;
    std::string saText;
    bool bSelection;
    int i4SelFrom, i4SelTo;  // 1-based lines, the selection from the start of one to the end of the other
    std::vector<std::string> asaPresent;
    std::vector<std::string> asaAbsent;
    int i4Pages;  // 0: more than one
  };
  const std::string saLong = saNumbered(300);
  const std::string saWide = "start " + Repeat("wrapping words ", 60) + "TAILWORD\nnext\n";
  const std::vector<TCase> Cases = {
      {"short", "int main() {\r\n  return 0;\r\n}\r\n", false, 0, 0, {"int main() {", "return 0;", "}"}, {}, 1},
      {"long", saLong, false, 0, 0, {"row1_text", "row150_text", "row300_text"}, {}, 0},
      {"wrapped", saWide, false, 0, 0, {"start wrapping", "TAILWORD", "next"}, {}, 1},
      {"empty", "", false, 0, 0, {}, {}, 1},
      {"selection", saLong, true, 120, 122, {"row120_text", "row121_text", "row122_text"},
       {"row119_text", "row123_text", "row1_text"}, 1},
  };
  for (const TCase &Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    Editor->SetText(Case.saText);
    if (Case.bSelection) {
      Editor->SetSelStart(Sci(*Editor, B::SCI_POSITIONFROMLINE, Case.i4SelFrom - 1) + 3);  // mid-line
      Editor->SetSelEnd(Sci(*Editor, B::SCI_POSITIONFROMLINE, Case.i4SelTo) + 1);         // the next line's start
    }
    TPrintRequest Request;
    Request.saTitle = "/home/someone/src/sample file.c";
    Request.bSelectionOnly = Case.bSelection;
    const TPrintResult Result = Print(Request);
    ASSERT_TRUE(Result.bOk) << Result.saError;
    const std::vector<std::string> asaPages = PdfPages(sPdf);
    // The PDF holds exactly as many pages as the result reports.
    ASSERT_EQ(asaPages.size(), static_cast<std::size_t>(Result.i4Pages));
    if (Case.i4Pages) {
      EXPECT_EQ(Result.i4Pages, Case.i4Pages);
    } else {
      EXPECT_GT(Result.i4Pages, 2);
    }
    std::string saAll;
    for (std::size_t i = 0; i < asaPages.size(); ++i) {
      // Each page carries "Page i of n" and the title as given, blanks included.
      const std::string saPage = "Page " + std::to_string(i + 1) + " of " + std::to_string(Result.i4Pages);
      EXPECT_TRUE(bHas(asaPages[i], saPage)) << asaPages[i];
      EXPECT_TRUE(bHas(asaPages[i], "/home/someone/src/sample file.c")) << asaPages[i];
      saAll += asaPages[i];
    }
    for (const std::string &saPart : Case.asaPresent) EXPECT_TRUE(bHas(saAll, saPart)) << saPart;
    for (const std::string &saPart : Case.asaAbsent) EXPECT_FALSE(bHas(saAll, saPart + "\n")) << saPart;
    // Line numbers stand before their lines: the document's own numbers, also for a selection.
    if (Case.bSelection) {
      EXPECT_TRUE(bHas(saAll, "120 row120_text")) << saAll;
      EXPECT_TRUE(bHas(saAll, "122 row122_text")) << saAll;
    } else if (!Case.saText.empty()) {
      EXPECT_TRUE(bHas(saAll, "1 ")) << saAll;
    }
    if (std::string(Case.lpName) == "long") {
      // Every line once, in order, none lost between pages.
      std::size_t i8At = 0;
      for (int i = 1; i <= 300; ++i) {
        // Each search starts at the previous find, not at 0, so this checks order as well as
        // presence. A missing line fails with its number.
        const std::size_t i8Found = saAll.find(std::to_string(i) + " row" + std::to_string(i) + "_text", i8At);
        ASSERT_NE(i8Found, std::string::npos) << "line " << i;
        i8At = i8Found;
      }
      // The final line break adds no empty numbered line.
      EXPECT_FALSE(bHas(saAll, "301")) << asaPages.back();
    }
  }
}

TEST_F(EditorPrint, PageRangePutsOutOnlyThosePagesButCountsAll) {
  Editor->SetText(saNumbered(300));
  TPrintRequest Whole;
  const TPrintResult All = Print(Whole, QStringLiteral("all.pdf"));
  ASSERT_TRUE(All.bOk) << All.saError;
  ASSERT_GE(All.i4Pages, 3);
  const std::vector<std::string> asaAll = PdfPages(sPdf);

  TPrintRequest Range;
  Range.i4FromPage = 2;
  Range.i4ToPage = 3;
  // For pages 2 to 3, the count still covers the whole document, and the two pages output equal
  // pages 2 and 3 of the full printout.
  const TPrintResult Part = Print(Range, QStringLiteral("part.pdf"));
  ASSERT_TRUE(Part.bOk) << Part.saError;
  EXPECT_EQ(Part.i4Pages, All.i4Pages);
  const std::vector<std::string> asaPart = PdfPages(sPdf);
  ASSERT_EQ(asaPart.size(), 2u);
  EXPECT_EQ(asaPart[0], asaAll[1]);
  EXPECT_EQ(asaPart[1], asaAll[2]);

  // Copies the device cannot make are made here, in the order asked for.
  struct TOrder {
    const char *lpName;
    bool bCollate, bLastPageFirst;
    std::vector<int> ai4Pages;  // 1-based pages of the whole printout, sheet by sheet
  };
  // Two copies of pages 1 to 2. Collated repeats the set, uncollated repeats each page, and
  // last-page-first reverses each set. The copies appear as separate pages of the PDF.
  const TOrder Orders[] = {
      {"collated", true, false, {1, 2, 1, 2}},
      {"not collated", false, false, {1, 1, 2, 2}},
      {"collated, last page first", true, true, {2, 1, 2, 1}},
  };
  for (const TOrder &Order : Orders) {
    SCOPED_TRACE(Order.lpName);
    TPrintRequest Copies;
    Copies.i4FromPage = 1;
    Copies.i4ToPage = 2;
    Copies.i4Copies = 2;
    Copies.bCollate = Order.bCollate;
    Copies.bLastPageFirst = Order.bLastPageFirst;
    ASSERT_TRUE(Print(Copies, QStringLiteral("copies.pdf")).bOk);
    const std::vector<std::string> asaCopies = PdfPages(sPdf);
    ASSERT_EQ(asaCopies.size(), Order.ai4Pages.size());
    for (std::size_t i = 0; i < asaCopies.size(); ++i)
      EXPECT_EQ(asaCopies[i], asaAll[static_cast<std::size_t>(Order.ai4Pages[i] - 1)]) << "sheet " << i;
  }

  TPrintRequest Beyond;
  // A start page past the last one prints nothing and reports failure with an error text.
  Beyond.i4FromPage = All.i4Pages + 1;
  const TPrintResult None = Print(Beyond, QStringLiteral("none.pdf"));
  EXPECT_FALSE(None.bOk);
  EXPECT_FALSE(None.saError.empty());
}

// Pixels of clear colour (not grey) in the first page rendered small.
int i4ColouredPixels(const QString &p_sPdf, const QString &p_sPng) {
  QProcess Tool;
  // pdftoppm adds .png to the name it is given, so chopped(4) removes the extension first.
  // -singlefile writes only the first page, at 60 dpi.
  Tool.start(QStringLiteral("pdftoppm"),
             {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-singlefile"),
              p_sPdf, p_sPng.chopped(4)});
  EXPECT_TRUE(Tool.waitForFinished(30000));
  EXPECT_EQ(Tool.exitCode(), 0) << Tool.readAllStandardError().toStdString();
  const QImage Image(p_sPng);
  EXPECT_FALSE(Image.isNull());
  int i4Count = 0;
  for (int y = 0; y < Image.height(); ++y)
    for (int x = 0; x < Image.width(); ++x) {
      const QColor C = Image.pixelColor(x, y);
      // A pixel counts when its highest and lowest channels differ by more than 60. For example
      // (200,40,40) counts, while (128,128,128) and (90,60,40) do not.
      if (std::max({C.red(), C.green(), C.blue()}) - std::min({C.red(), C.green(), C.blue()}) > 60) ++i4Count;
    }
  return i4Count;
}

TEST_F(EditorPrint, HighlightingOrBlackOnWhiteAndTheEditorLeftAsItWas) {
  const std::unique_ptr<THighlighter> Hl = NewHighlighter("CPP");
  Editor->setLexer(Hl->lpLexer());
  Editor->SetText("/* a comment that is coloured */\nint main() { return \"a string\"[0]; }\n");
  // A dark screen background must not reach the paper.
  for (int i4Style = 0; i4Style < 40; ++i4Style)
    Editor->SendScintilla(B::SCI_STYLESETBACK, static_cast<unsigned long>(i4Style), QColor(Qt::black));
  // The margin widths, the print colour mode and a line edge mode are recorded before printing, so
  // the checks after each printout show they are unchanged.
  std::vector<long> ai8Widths;
  for (int i = 0; i < Sci(*Editor, B::SCI_GETMARGINS); ++i) ai8Widths.push_back(Sci(*Editor, B::SCI_GETMARGINWIDTHN, i));
  const long i8Mode = Sci(*Editor, B::SCI_GETPRINTCOLOURMODE);
  Sci(*Editor, B::SCI_SETEDGEMODE, B::EDGE_LINE);

  for (bool bBlackOnWhite : {false, true}) {
    SCOPED_TRACE(bBlackOnWhite ? "black on white" : "highlighting");
    TPrintRequest Request;
    Request.saTitle = "main.c";
    Request.bBlackOnWhite = bBlackOnWhite;
    const QString sName = bBlackOnWhite ? QStringLiteral("bw") : QStringLiteral("colour");
    ASSERT_TRUE(Print(Request, sName + QStringLiteral(".pdf")).bOk);
    const int i4Coloured = i4ColouredPixels(sPdf, Dir.filePath(sName + QStringLiteral(".png")));
    if (bBlackOnWhite) {
      // Black on white leaves no coloured pixel. Highlighting leaves more than 20.
      EXPECT_EQ(i4Coloured, 0);
    } else {
      EXPECT_GT(i4Coloured, 20);
    }
    const std::vector<std::string> asaPages = PdfPages(sPdf);
    ASSERT_EQ(asaPages.size(), 1u);
    EXPECT_TRUE(bHas(asaPages[0], "a comment that is coloured"));
    // In both modes, line number 2 stands before the second line.
    EXPECT_TRUE(bHas(asaPages[0], "2 int main()")) << asaPages[0];

    // The gutter and the print settings are the editor's own again.
    ASSERT_EQ(static_cast<std::size_t>(Sci(*Editor, B::SCI_GETMARGINS)), ai8Widths.size());
    for (std::size_t i = 0; i < ai8Widths.size(); ++i)
      EXPECT_EQ(Sci(*Editor, B::SCI_GETMARGINWIDTHN, i), ai8Widths[i]) << "margin " << i;
    EXPECT_EQ(Sci(*Editor, B::SCI_GETPRINTCOLOURMODE), i8Mode);
    EXPECT_EQ(Sci(*Editor, B::SCI_GETEDGEMODE), B::EDGE_LINE);
  }
}

TEST(EditorPrintChoices, TheDialogsRangeAndCopiesReachTheRequest) {
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setOutputFormat(QPrinter::PdfFormat);
  TPrintRequest Request;
  Printer.setPrintRange(QPrinter::Selection);
  // Selection sets bSelectionOnly and leaves no page range.
  ReadPrintChoices(Printer, Request);
  EXPECT_TRUE(Request.bSelectionOnly);
  EXPECT_EQ(Request.i4FromPage, 0);

  Printer.setPrintRange(QPrinter::PageRange);
  Printer.setFromTo(2, 4);
  Printer.setCopyCount(3);
  Printer.setCollateCopies(false);
  Printer.setPageOrder(QPrinter::LastPageFirst);
  // PageRange copies the from and to pages, the copy count, collation and page order.
  ReadPrintChoices(Printer, Request);
  EXPECT_FALSE(Request.bCollate);
  EXPECT_TRUE(Request.bLastPageFirst);
  EXPECT_FALSE(Request.bSelectionOnly);
  EXPECT_EQ(Request.i4FromPage, 2);
  EXPECT_EQ(Request.i4ToPage, 4);
  // A PDF file cannot make copies itself.
  EXPECT_EQ(Request.i4Copies, 3);

  // The same Request is reused, so these zeros show AllPages clears the earlier 2 to 4 rather than
  // keeping it.
  Printer.setPrintRange(QPrinter::AllPages);
  ReadPrintChoices(Printer, Request);
  EXPECT_EQ(Request.i4FromPage, 0);
  EXPECT_EQ(Request.i4ToPage, 0);
}

}  // namespace
