/*
 * Tests for the yes/no box and the two helpers built on it, ShowInfoBox and iAskYesNo. Every test
 * first queues an answer through the modal-answer support, then opens a box. When the box is up,
 * the queued callback records what the box shows (its class, title, text and visible button
 * captions) and then clicks a button, closes the box or presses a key. Results are expected to be
 * 1 for Yes or the only button, 0 for No, and -1 for any way out that uses no button. Further
 * tests check the box's fixed size, frame flags, centring and how it grows for long text.
 */
#include "windows/frm_yes_no.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QFontMetrics>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/modal_answer.h"

namespace {

// One way of answering the box, paired with the result that both ShowModal and iAskYesNo must give
// for it.
struct TAnswerCase {
  const char* lpName;
  std::function<void(QWidget*)> Answer;
  int32_t iExpected;
};

// Shared by the ShowModal and iAskYesNo tests so that both entry points are checked against the
// same four answers. The title-bar close and Escape both count as no answer (-1). The static
// vector is built on the first call only.
const std::vector<TAnswerCase>& QuestionAnswers() {
  static const std::vector<TAnswerCase> Cases = {
      {"Yes", [](QWidget* p_lpBox) { ClickButtonNamed(p_lpBox, "&Yes"); }, 1},
      {"No", [](QWidget* p_lpBox) { ClickButtonNamed(p_lpBox, "&No"); }, 0},
      {"TitleBarClose", [](QWidget* p_lpBox) { CloseModal(p_lpBox); }, -1},
      {"Escape", [](QWidget* p_lpBox) { QTest::keyClick(p_lpBox, Qt::Key_Escape); }, -1},
  };
  return Cases;
}

TEST(FrmYesNo, ShowModalReportsWhichWayTheQuestionWasAnswered) {
  QWidget Owner;
  for (const TAnswerCase& Case : QuestionAnswers()) {
    SCOPED_TRACE(Case.lpName);
    TfrmYesNo Box(&Owner);
    // The answer has to be queued before ShowModal, because ShowModal returns only after the box
    // has been answered. Seen is filled in while the box is on screen.
    auto Seen = AnswerNextModal(Case.Answer);
    EXPECT_EQ(Box.ShowModal(), Case.iExpected);
    EXPECT_EQ(Box.iResult, Case.iExpected);
    // With neither a title nor a message set, the box is expected to show "Save Changes?" as both.
    EXPECT_EQ(Seen->sTitle, "Save Changes?");
    EXPECT_EQ(Seen->sText, "Save Changes?");
    EXPECT_EQ(Seen->asButtons, QStringList({"&Yes", "&No"}));
  }
}

TEST(FrmYesNo, ShowingAgainStartsFromNoAnswer) {
  QWidget Owner;
  TfrmYesNo Box(&Owner);
  // The first showing ends with Yes (1). Closing the same box on its second showing must give -1,
  // so the previous result may not carry over into the next ShowModal.
  AnswerNextModalByClicking("&Yes");
  ASSERT_EQ(Box.ShowModal(), 1);
  AnswerNextModalByClosing();
  EXPECT_EQ(Box.ShowModal(), -1);
}

TEST(FrmYesNo, OneButtonRecaptionedStillAnswersYesOrClosed) {
  struct TCase {
    const char* lpName;
    std::function<void(QWidget*)> Answer;
    int32_t iExpected;
  };
  const std::vector<TCase> Cases = {
      {"Ok", [](QWidget* p_lpBox) { ClickButtonNamed(p_lpBox, "Ok"); }, 1},
      {"TitleBarClose", [](QWidget* p_lpBox) { CloseModal(p_lpBox); }, -1},
  };
  QWidget Owner;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmYesNo Box(&Owner);
    Box.setWindowTitle("Unable to open file.");
    // Hiding No and recaptioning Yes turns this into a one-button box. The expected caption list
    // holds only "Ok", so the hidden No button must not be listed.
    Box.bbtnNo->hide();
    Box.bbtnYes->setText("Ok");
    auto Seen = AnswerNextModal(Case.Answer);
    EXPECT_EQ(Box.ShowModal(), Case.iExpected);
    EXPECT_EQ(Seen->asButtons, QStringList({"Ok"}));
    EXPECT_EQ(Seen->sTitle, "Unable to open file.");
  }
}

TEST(FrmYesNo, InfoBoxShowsTitleMessageAndOneButton) {
  struct TCase {
    const char* lpName;
    std::string saTitle;
    std::string saMessage;
    std::string saButton;
  };
  const std::vector<TCase> Cases = {
      {"PlainOk", "IO Error", "File not found", "Ok"},
      {"CrLfAndPath", "Unable to open file.", "IOError: Access denied\r\nError loading: /tmp/a b.c", "Ok"},
      // UTF-8 bytes arrive as characters; markup stays text.
      {"Utf8AndMarkup", "Gr\xC3\xB6\xC3\x9F" "e", "<b>not bold</b> \xE2\x82\xAC", "&Ok"},
  };
  QWidget Owner;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // The button is found by its caption exactly as passed in, so for the "&Ok" case the caption
    // keeps its ampersand.
    auto Seen = AnswerNextModalByClicking(QString::fromStdString(Case.saButton));
    ShowInfoBox(&Owner, Case.saTitle, Case.saMessage, Case.saButton);
    ASSERT_TRUE(Seen->bShown);
    EXPECT_EQ(Seen->sClass, "TfrmYesNo");
    // Title, message and caption are expected back as the UTF-8 decoding of the std::string bytes.
    EXPECT_EQ(Seen->sTitle, QString::fromUtf8(Case.saTitle.c_str()));
    EXPECT_EQ(Seen->sText, QString::fromUtf8(Case.saMessage.c_str()));
    EXPECT_EQ(Seen->asButtons, QStringList({QString::fromUtf8(Case.saButton.c_str())}));
  }
}

TEST(FrmYesNo, InfoBoxButtonDefaultsToOk) {
  QWidget Owner;
  auto Seen = AnswerNextModalByClicking("Ok");
  // The button argument is left out here, and the single caption is expected to be "Ok".
  ShowInfoBox(&Owner, "Information", "Back from options - going to applyoptions now.");
  EXPECT_EQ(Seen->asButtons, QStringList({"Ok"}));
}

TEST(FrmYesNo, AskYesNoShowsTheQuestionAndReturnsTheAnswer) {
  QWidget Owner;
  for (const TAnswerCase& Case : QuestionAnswers()) {
    SCOPED_TRACE(Case.lpName);
    auto Seen = AnswerNextModal(Case.Answer);
    EXPECT_EQ(iAskYesNo(&Owner, "Revert?",
                        "You have changes pending. Are you sure you wish to reload the current file from disk?"),
              Case.iExpected);
    EXPECT_EQ(Seen->sTitle, "Revert?");
    EXPECT_EQ(Seen->sText,
              "You have changes pending. Are you sure you wish to reload the current file from disk?");
  }
}

TEST(FrmYesNo, OwnerDestroyedWhileTheBoxWaitsCountsAsClosed) {
  QPointer<QWidget> lpOwner = new QWidget;
  // The QPointer is captured by value, and the callback deletes the owner while the box is still
  // waiting on it.
  AnswerNextModal([lpOwner](QWidget*) { delete lpOwner.data(); });
  EXPECT_EQ(iAskYesNo(lpOwner, "Save Changes?", "Save changes?"), -1);
  // A QPointer reads null once its QWidget is destroyed, which confirms the owner really went away
  // during the wait.
  EXPECT_TRUE(lpOwner.isNull());
}

TEST(FrmYesNo, FixedDialogFrameCentredWithItsOwnIcon) {
  QWidget Owner;
  TfrmYesNo Box(&Owner);
  QSize ClientSize;
  QPoint Centre;
  bool bIconSet = false;
  Qt::WindowFlags Flags;
  // Size, frame centre, icon and flags are read inside the callback, while the box is actually
  // shown.
  AnswerNextModal([&](QWidget* p_lpBox) {
    ClientSize = p_lpBox->size();
    Centre = p_lpBox->frameGeometry().center();
    bIconSet = !p_lpBox->windowIcon().isNull();
    Flags = p_lpBox->windowFlags();
    CloseModal(p_lpBox);
  });
  Box.ShowModal();
  EXPECT_EQ(ClientSize, QSize(327, 162));
  // Equal minimum and maximum sizes mean the box cannot be resized.
  EXPECT_EQ(Box.minimumSize(), Box.maximumSize());
  EXPECT_EQ(Box.Label1->size(), QSize(275, 63));
  EXPECT_TRUE(Box.Label1->wordWrap());
  EXPECT_TRUE(bIconSet);
  EXPECT_TRUE(Flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(Flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(Flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(Flags.testFlag(Qt::WindowContextHelpButtonHint));
  const QPoint ScreenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
  // The frame centre may sit up to 4 pixels (Manhattan distance) from the centre of the primary
  // screen's available area.
  EXPECT_LE((Centre - ScreenCentre).manhattanLength(), 4);
}

// The test helper other suites rely on: answers queued up front serve the
// boxes in the order they appear, including one opened while another's
// button handler is still running.
TEST(ModalAnswer, QueuedAnswersServeBoxesInTheOrderTheyAppear) {
  QWidget Owner;
  TfrmYesNo Box(&Owner);
  // The Yes handler opens a nested info box while the first ShowModal has not yet returned. Second
  // must therefore serve that nested box, and Third the later iAskYesNo.
  QObject::connect(Box.bbtnYes, &QPushButton::clicked, &Owner,
                   [&Owner] { ShowInfoBox(&Owner, "Nested", "opened from the Yes handler"); });
  auto First = AnswerNextModalByClicking("&Yes");
  auto Second = AnswerNextModalByClicking("Ok");
  auto Third = AnswerNextModalByClicking("No");
  EXPECT_EQ(Box.ShowModal(), 1);
  EXPECT_EQ(iAskYesNo(&Owner, "Again", "Once more?"), 0);
  EXPECT_EQ(First->sTitle, "Save Changes?");
  EXPECT_EQ(Second->sTitle, "Nested");
  EXPECT_EQ(Third->sTitle, "Again");
}

}  // namespace

namespace {

// Every word of the message lies within the label, the wrapped text within
// its height, the label within the box and above the buttons.
TEST(FrmYesNo, TheBoxGrowsToShowTheWholeMessage) {
  struct TCase {
    const char* lpName;
    std::string saMessage;
  };
  // A single word of well over a hundred characters, with no spaces to wrap at.
  const std::string saLongPath = "/home/someone/projects/" + std::string(60, 'd') + "/sources/" +
                                 std::string(40, 'f') + "/orig_crlf_and_more.txt";
  const std::vector<TCase> Cases = {
      {"ShortKeepsTheDesignSize", "Save Changes?"},
      {"LongSentences",
       "Sorry, but this is a programmer's editor and we decided to spend time on other features "
       "before printing, because we honestly just do not print code much these days."},
      {"LongPath", "IOError: 2 DOS:File Not Found.\r\nError loading: " + saLongPath},
  };
  QWidget Owner;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    QSize Box, Label;
    QRect LabelRect, YesRect;
    int iTextHeight = 0, iWidestWord = 0;
    AnswerNextModal([&](QWidget* p_lpBox) {
      auto* lpBox = static_cast<TfrmYesNo*>(p_lpBox);
      Box = lpBox->size();
      LabelRect = lpBox->Label1->geometry();
      YesRect = lpBox->bbtnYes->geometry();
      // heightForWidth gives the height that the wrapped text needs at the label's actual width.
      iTextHeight = lpBox->Label1->heightForWidth(LabelRect.width());
      const QFontMetrics Metrics(lpBox->Label1->font());
      // Words are split at whitespace and at U+200B. Zero-width spaces placed inside a long word
      // therefore count as break points, and each piece must fit within the label's width.
      for (const QString& sWord : lpBox->Label1->text().split(QRegularExpression("[\\s\\x{200B}]+"), Qt::SkipEmptyParts))
        iWidestWord = std::max(iWidestWord, Metrics.horizontalAdvance(sWord));
      ClickButtonNamed(p_lpBox, "Ok");
    });
    ShowInfoBox(&Owner, "Printing Not Implemented Yet.", Case.saMessage);
    EXPECT_GE(Box.width(), 327);
    EXPECT_GE(Box.height(), 162);
    EXPECT_LE(iWidestWord, LabelRect.width());
    EXPECT_LE(iTextHeight, LabelRect.height());
    EXPECT_TRUE(QRect(QPoint(0, 0), Box).contains(LabelRect));
    EXPECT_LE(LabelRect.bottom(), YesRect.top());
    EXPECT_LE(YesRect.bottom(), Box.height());
    // Only the short message has to keep exactly the design size of 327 by 162.
    if (Case.saMessage == "Save Changes?") {
      EXPECT_EQ(Box, QSize(327, 162));
    }
  }
}

}  // namespace
