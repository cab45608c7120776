// File > Print (Ctrl+P) and File > Export to PDF on the real window: the
// print dialog answered as a user would (print to a PDF file), the save
// dialog filled in, and the PDF read back with pdftotext.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app_state.h"
#include "tests/app/app_test_support.h"
#include "tests/support/pdf_text.h"

using namespace app_test;
using tavix_test::bHas;
using tavix_test::saPdfText;

namespace {

// Each line reads "line_i = 7*i;", so the 61st is "line_61 = 427;". The print checks look for that
// text after its printed line number, as in "61 line_61 = 427;".
std::string saListing(int p_i4Lines) {
  std::string sa;
  for (int i = 1; i <= p_i4Lines; ++i) sa += "line_" + std::to_string(i) + " = " + std::to_string(i * 7) + ";\n";
  return sa;
}

// What the print dialog offered when it was answered.
struct TPrintDialogSeen {
  // Set only once the modal turned out to be a QPrintDialog with all four parts found.
  bool bShown = false;
  bool bSelectionOffered = false;
  // The box's state as the window set it, read before the answer changes it.
  bool bBlackOnWhiteTicked = false;
};

// Answers the print dialog: printing into a PDF file, the selection only or
// all, black on white or not; an empty path cancels.
std::shared_ptr<TModalSeen> AnswerPrintDialog(const std::string& p_saPdf, bool p_bSelection, bool p_bBlackOnWhite,
                                              std::shared_ptr<TPrintDialogSeen> p_lpSeen) {
  // The lambda holds p_lpSeen by value, so the record stays alive until the dialog is answered. On
  // a wrong modal or a missing part it records a failure and closes the dialog, so the test ends
  // instead of waiting on it.
  return AnswerNextModal([=](QWidget* p_lpBox) {
    auto* lpDialog = qobject_cast<QPrintDialog*>(p_lpBox);
    if (!lpDialog) {
      ADD_FAILURE() << "expected the print dialog, got " << p_lpBox->metaObject()->className();
      p_lpBox->close();
      return;
    }
    p_lpSeen->bShown = true;
    auto* lpSelection = lpDialog->findChild<QRadioButton*>(QStringLiteral("printSelection"));
    auto* lpBlackOnWhite = lpDialog->findChild<QCheckBox*>(QStringLiteral("chkPrintBlackOnWhite"));
    auto* lpPrinters = lpDialog->findChild<QComboBox*>(QStringLiteral("printers"));
    auto* lpFileName = lpDialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!lpSelection || !lpBlackOnWhite || !lpPrinters || !lpFileName) {
      ADD_FAILURE() << "the print dialog lacks a part: selection " << !!lpSelection << ", colours "
                    << !!lpBlackOnWhite << ", printers " << !!lpPrinters << ", file name " << !!lpFileName;
      lpDialog->reject();
      return;
    }
    // Both are read before anything is ticked, so they show what the window itself offered.
    p_lpSeen->bSelectionOffered = !lpSelection->isHidden() && lpSelection->isEnabled();
    p_lpSeen->bBlackOnWhiteTicked = lpBlackOnWhite->isChecked();
    // An empty path cancels, but only after the offer has been recorded.
    if (p_saPdf.empty()) {
      lpDialog->reject();
      return;
    }
    // The PDF printer is chosen by its shown text. If the dialog has no such entry, it is rejected
    // rather than sent to another printer.
    const int i4File = lpPrinters->findText(QStringLiteral("Print to File (PDF)"));
    if (i4File < 0) {
      ADD_FAILURE() << "the print dialog offers no PDF file";
      lpDialog->reject();
      return;
    }
    lpPrinters->setCurrentIndex(i4File);
    lpFileName->setText(QString::fromStdString(p_saPdf));
    // When not asked for, the range is left as the dialog set it; the whole-document cases depend
    // on that.
    if (p_bSelection) lpSelection->setChecked(true);
    lpBlackOnWhite->setChecked(p_bBlackOnWhite);
    lpDialog->accept();
  });
}

}  // namespace

// The cases share one window and run in order. Each case's colour choice is what the next case
// expects to see ticked: false, then false, then true.
TEST_F(AppWindowTest, CtrlPPrintsThroughTheDialog) {
  const std::string saDoc = MakeFile("listing.c", saListing(200));
  struct TCase {
    const char* lpName;
    bool bSelect;         // lines 60..62 selected in the editor
    bool bSelectionOnly;  // chosen in the dialog
    bool bBlackOnWhite;
  };
  const TCase Cases[] = {
      {"whole document", false, false, false},
      {"whole document with a selection", true, false, true},
      {"selection only", true, true, false},
  };
  TfrmEditor& W = OpenWindow();
  ASSERT_TRUE(W.bEditor_OpenFile(saDoc));
  bool bTickedBefore = false;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    if (Case.bSelect) {
      // SCI_POSITIONFROMLINE counts lines from 0, so 59 is the start of line_60 and 62 the start
      // of line_63. The +1 moves each end one character in.
      W.SE->SetSelStart(W.SE->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 59UL) + 1);
      W.SE->SetSelEnd(W.SE->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 62UL) + 1);
    } else {
      // The caret alone at position 1 leaves nothing selected, so the dialog should not offer a
      // selection.
      W.SE->SetSelStart(1);
    }
    const std::string saPdf = Path(std::string(Case.lpName) + ".pdf");
    auto lpSeen = std::make_shared<TPrintDialogSeen>();
    auto Dialog = AnswerPrintDialog(saPdf, Case.bSelectionOnly, Case.bBlackOnWhite, lpSeen);
    auto Unexpected = CatchUnexpectedBox();
    FocusEditor();
    Press(Qt::Key_P, Qt::ControlModifier);
    DropPendingAnswers();
    ASSERT_TRUE(lpSeen->bShown);
    EXPECT_FALSE(Unexpected->bShown) << Unexpected->sTitle.toStdString() << ": " << Unexpected->sText.toStdString();
    EXPECT_EQ(lpSeen->bSelectionOffered, Case.bSelect);
    // The colours chosen last time are offered again.
    EXPECT_EQ(lpSeen->bBlackOnWhiteTicked, bTickedBefore);
    // Updated only after the check, so it carries this case's choice to the next case.
    bTickedBefore = Case.bBlackOnWhite;
    // The choice is already stored in the state file once printing returns.
    EXPECT_EQ(TAppState(saAppStateFilePath()).Values().bPrintBlackOnWhite, Case.bBlackOnWhite);

    ASSERT_TRUE(std::filesystem::exists(saPdf));
    const std::string saText = saPdfText(QString::fromStdString(saPdf));
    EXPECT_TRUE(bHas(saText, saDoc)) << saText;
    EXPECT_TRUE(bHas(saText, "61 line_61 = 427;")) << saText;
    if (Case.bSelectionOnly) {
      // Three selected lines fit on a single page.
      EXPECT_TRUE(bHas(saText, "Page 1 of 1")) << saText;
      EXPECT_TRUE(bHas(saText, "60 line_60 = 420;")) << saText;
      EXPECT_TRUE(bHas(saText, "62 line_62 = 434;")) << saText;
      EXPECT_FALSE(bHas(saText, "line_59 ")) << saText;
      EXPECT_FALSE(bHas(saText, "line_63 ")) << saText;
    } else {
      EXPECT_TRUE(bHas(saText, "1 line_1 = 7;")) << saText;
      EXPECT_TRUE(bHas(saText, "200 line_200 = 1400;")) << saText;
      EXPECT_TRUE(bHas(saText, "Page 1 of ")) << saText;
      // The newline keeps "Page 1 of 10" and the like from matching. 200 lines must take more than
      // one page.
      EXPECT_FALSE(bHas(saText, "Page 1 of 1\n")) << saText;
    }
    // Printing leaves the document and its selection alone.
    EXPECT_EQ(W.SE->saText(), saListing(200));
    // Printing must neither clear a selection nor make one.
    EXPECT_EQ(W.SE->bSelAvail(), Case.bSelect);
    EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  }
}

// The window is new and untitled, so after a cancel the document folder must stay empty.
TEST_F(AppWindowTest, CancelledPrintDialogPrintsNothing) {
  TfrmEditor& W = NewWindow();
  W.SE->SetSelText("draft\n");
  auto lpSeen = std::make_shared<TPrintDialogSeen>();
  auto Dialog = AnswerPrintDialog("", false, false, lpSeen);
  auto Unexpected = CatchUnexpectedBox();
  EXPECT_FALSE(W.bEditor_Print());
  DropPendingAnswers();
  EXPECT_TRUE(lpSeen->bShown);
  EXPECT_FALSE(Unexpected->bShown);
  EXPECT_TRUE(std::filesystem::is_empty(saDir));
}

TEST_F(AppWindowTest, ExportToPdfWritesThePagesIntoTheChosenFile) {
  const std::string saDoc = MakeFile("report.py", saListing(120));
  TfrmEditor& W = NewWindow();
  ASSERT_TRUE(W.bEditor_OpenFile(saDoc));
  QAction* lpExport = W.Action("mnuFile_ExportPdf");
  ASSERT_NE(lpExport, nullptr);
  EXPECT_EQ(lpExport->text().toStdString(), "&Export to PDF...");
  EXPECT_TRUE(lpExport->isVisible());
  EXPECT_TRUE(lpExport->isEnabled());

  // Cancelled: no file.
  auto lpDirSeen = std::make_shared<QString>();
  auto Cancelled = AnswerFileDialog("", lpDirSeen);
  lpExport->trigger();
  DropPendingAnswers();
  EXPECT_TRUE(Cancelled->bShown);
  // The save dialog opens in the folder of the open document.
  EXPECT_EQ(lpDirSeen->toStdString(), saDir);  // starts beside the document
  EXPECT_FALSE(std::filesystem::exists(saDoc + ".pdf"));

  // Into a file that is there already: replaced whole, nothing left beside it.
  const std::string saPdf = MakeFile("out.pdf", "old bytes");
  auto Dialog = AnswerFileDialog(saPdf);
  // Answers the question about replacing the existing out.pdf.
  auto Overwrite = AnswerNextModalByClicking(QStringLiteral("&Yes"));
  auto Unexpected = CatchUnexpectedBox();
  lpExport->trigger();
  DropPendingAnswers();
  EXPECT_TRUE(Dialog->bShown);
  EXPECT_TRUE(Overwrite->bShown);
  EXPECT_FALSE(Unexpected->bShown) << Unexpected->sTitle.toStdString() << ": " << Unexpected->sText.toStdString();
  // Every byte of "old bytes" is gone; the file now starts with the PDF header.
  EXPECT_EQ(saReadBytes(saPdf).substr(0, 5), "%PDF-");
  const std::string saText = saPdfText(QString::fromStdString(saPdf));
  EXPECT_TRUE(bHas(saText, saDoc)) << saText;
  EXPECT_TRUE(bHas(saText, "1 line_1 = 7;")) << saText;
  EXPECT_TRUE(bHas(saText, "120 line_120 = 840;")) << saText;
  // pdftotext ends each page with a form feed, so the count is the page count. With 3 pages the
  // last footer reads "Page 3 of 3".
  const std::size_t i8Pages = static_cast<std::size_t>(std::count(saText.begin(), saText.end(), '\f'));
  ASSERT_GE(i8Pages, 2u);
  EXPECT_TRUE(bHas(saText, "Page " + std::to_string(i8Pages) + " of " + std::to_string(i8Pages))) << saText;
  std::vector<std::string> asaLeft;
  // Only the two files may remain, so no temporary file from the export is left in the folder.
  for (const auto& Entry : std::filesystem::directory_iterator(saDir)) asaLeft.push_back(Entry.path().filename());
  std::sort(asaLeft.begin(), asaLeft.end());
  EXPECT_EQ(asaLeft, (std::vector<std::string>{"out.pdf", "report.py"}));
  // Exporting does not mark the document as changed.
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());

}
