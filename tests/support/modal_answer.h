// Answering modal boxes from a test. Schedule the answer before the call
// that opens the box; the answer is given from inside the box's own event
// loop once it is the active modal widget:
//
//   auto Seen = AnswerNextModalByClicking("&No");
//   EXPECT_FALSE(Window.bEditor_FileNew());
//   EXPECT_EQ(Seen->sTitle, "Save Changes?");
//
// Several answers queue up and serve the boxes in the order they appear, so a
// question followed by a file dialog can be answered with two calls. Answers
// left over when the test ends are dropped; a box that does not appear within
// a few seconds of the event loop running is reported as a test failure.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>

// What the answered box showed, filled in just before the answer is given.
struct TModalSeen {
  bool bShown = false;
  QString sClass;          // class name, e.g. "TfrmYesNo", "QMessageBox"
  QString sTitle;          // window caption
  QString sText;           // the message (Label1, or the message box text)
  QStringList asButtons;   // captions of the visible buttons, in child order
};

namespace tavix_test {

inline constexpr int iModalPollMs = 10;
inline constexpr int iModalGiveUpMs = 5000;

struct TPendingAnswer {
  std::function<void(QWidget*)> Answer;
  std::shared_ptr<TModalSeen> Seen;
  std::string saTest;  // the test that asked; answers never leak into the next one
  bool bClockRunning = false;
  QElapsedTimer Clock;
};

inline std::deque<TPendingAnswer>& PendingAnswers() {
  static std::deque<TPendingAnswer> Queue;
  return Queue;
}

// The last box answered: the next answer waits until another box is up.
inline QPointer<QWidget>& LastAnswered() {
  static QPointer<QWidget> lpLast;
  return lpLast;
}

inline bool& bPollScheduled() {
  static bool bScheduled = false;
  return bScheduled;
}

// Forgets the last answered box as soon as it hides, so a dialog object that
// is shown again later counts as a new box.
class THideWatcher : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) override {
    if (p_lpEvent->type() == QEvent::Hide && p_lpWatched == LastAnswered().data()) LastAnswered().clear();
    return false;
  }
};

inline QObject* HideWatcher() {
  static QPointer<THideWatcher> lpWatcher;
  if (!lpWatcher) lpWatcher = new THideWatcher(qApp);
  return lpWatcher.data();
}

inline std::string saCurrentTest() {
  const ::testing::TestInfo* lpInfo = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!lpInfo) return {};
  return std::string(lpInfo->test_suite_name()) + "." + lpInfo->name();
}

inline QString sStripMnemonic(QString p_sCaption) {
  // "&&" is a literal ampersand, a single "&" marks the mnemonic.
  QString sOut;
  for (qsizetype i = 0; i < p_sCaption.size(); ++i) {
    if (p_sCaption[i] == QLatin1Char('&')) {
      if (i + 1 < p_sCaption.size() && p_sCaption[i + 1] == QLatin1Char('&')) {
        sOut += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    sOut += p_sCaption[i];
  }
  return sOut;
}

inline QList<QAbstractButton*> VisibleButtons(QWidget* p_lpBox) {
  QList<QAbstractButton*> alpResult;
  for (QAbstractButton* lpButton : p_lpBox->findChildren<QAbstractButton*>())
    if (lpButton->isVisibleTo(p_lpBox) && lpButton->window() == p_lpBox) alpResult << lpButton;
  return alpResult;
}

inline QString sBoxText(QWidget* p_lpBox) {
  if (auto* lpMessage = qobject_cast<QMessageBox*>(p_lpBox)) return lpMessage->text();
  if (auto* lpLabel = p_lpBox->findChild<QLabel*>(QStringLiteral("Label1"))) return lpLabel->text();
  QStringList asTexts;
  for (QLabel* lpLabel : p_lpBox->findChildren<QLabel*>())
    if (lpLabel->isVisibleTo(p_lpBox) && !lpLabel->text().isEmpty()) asTexts << lpLabel->text();
  return asTexts.join(QLatin1Char('\n'));
}

inline void RecordBox(QWidget* p_lpBox, TModalSeen& p_Seen) {
  p_Seen.bShown = true;
  p_Seen.sClass = QString::fromLatin1(p_lpBox->metaObject()->className());
  p_Seen.sTitle = p_lpBox->windowTitle();
  p_Seen.sText = sBoxText(p_lpBox);
  p_Seen.asButtons.clear();
  for (QAbstractButton* lpButton : VisibleButtons(p_lpBox)) p_Seen.asButtons << lpButton->text();
}

inline void SchedulePoll();

inline void Poll() {
  bPollScheduled() = false;
  auto& Queue = PendingAnswers();
  const std::string saTest = saCurrentTest();
  while (!Queue.empty() && Queue.front().saTest != saTest) Queue.pop_front();
  if (Queue.empty()) return;
  TPendingAnswer& Head = Queue.front();
  if (!Head.bClockRunning) {
    Head.Clock.start();
    Head.bClockRunning = true;
  }
  QWidget* lpBox = QApplication::activeModalWidget();
  // Still the box just answered (its answer has not closed it yet).
  const bool bStale = lpBox && lpBox == LastAnswered().data();
  if (lpBox && !bStale) {
    TPendingAnswer Answer = std::move(Head);
    Queue.pop_front();
    LastAnswered() = lpBox;
    lpBox->installEventFilter(HideWatcher());
    RecordBox(lpBox, *Answer.Seen);
    // Keep polling while the answer runs: it may open a box of its own.
    if (!Queue.empty()) SchedulePoll();
    Answer.Answer(lpBox);
    if (!Queue.empty()) SchedulePoll();
    return;
  }
  if (Head.Clock.elapsed() > iModalGiveUpMs) {
    Queue.pop_front();
    ADD_FAILURE() << "No modal box appeared to be answered"
                  << (bStale ? " (the last answered box is still open: its answer did not close it)" : "");
    if (bStale && lpBox) lpBox->close();
    if (!Queue.empty()) SchedulePoll();
    return;
  }
  SchedulePoll();
}

inline void SchedulePoll() {
  if (bPollScheduled()) return;
  bPollScheduled() = true;
  QTimer::singleShot(iModalPollMs, qApp, [] { Poll(); });
}

}  // namespace tavix_test

// Queues p_Answer for the next modal box of this test and returns what that
// box showed (bShown stays false if none appeared).
inline std::shared_ptr<TModalSeen> AnswerNextModal(std::function<void(QWidget*)> p_Answer) {
  tavix_test::TPendingAnswer Pending;
  Pending.Answer = std::move(p_Answer);
  Pending.Seen = std::make_shared<TModalSeen>();
  Pending.saTest = tavix_test::saCurrentTest();
  auto Seen = Pending.Seen;
  tavix_test::PendingAnswers().push_back(std::move(Pending));
  tavix_test::SchedulePoll();
  return Seen;
}

// Clicks the visible button whose caption is p_sCaption ("&Yes"; "Yes" also
// matches). Without such a button the test fails and the box is closed so the
// test does not hang.
inline bool ClickButtonNamed(QWidget* p_lpBox, const QString& p_sCaption) {
  const QList<QAbstractButton*> alpButtons = tavix_test::VisibleButtons(p_lpBox);
  QAbstractButton* lpFound = nullptr;
  for (QAbstractButton* lpButton : alpButtons)
    if (!lpFound && lpButton->text() == p_sCaption) lpFound = lpButton;
  for (QAbstractButton* lpButton : alpButtons)
    if (!lpFound && tavix_test::sStripMnemonic(lpButton->text()) == tavix_test::sStripMnemonic(p_sCaption))
      lpFound = lpButton;
  if (!lpFound) {
    QStringList asCaptions;
    for (QAbstractButton* lpButton : alpButtons) asCaptions << lpButton->text();
    ADD_FAILURE() << "The box \"" << p_lpBox->windowTitle().toStdString() << "\" has no visible button \""
                  << p_sCaption.toStdString() << "\"; it has: " << asCaptions.join(", ").toStdString();
    p_lpBox->close();
    return false;
  }
  lpFound->click();
  return true;
}

// Closes the box as its title-bar close button does.
inline void CloseModal(QWidget* p_lpBox) { p_lpBox->close(); }

inline std::shared_ptr<TModalSeen> AnswerNextModalByClicking(const QString& p_sCaption) {
  return AnswerNextModal([p_sCaption](QWidget* p_lpBox) { ClickButtonNamed(p_lpBox, p_sCaption); });
}

inline std::shared_ptr<TModalSeen> AnswerNextModalByClosing() {
  return AnswerNextModal([](QWidget* p_lpBox) { CloseModal(p_lpBox); });
}
