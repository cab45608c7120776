// The status bar of the real window: line and column over tabs and
// multi-byte characters, the selection's length in characters, the line
// breaks, the encoding and unsaved changes, refreshed after the event that
// changed them.
#include <QLabel>
#include <QStatusBar>

#include "platform/source_editor.h"
#include "tests/app/app_test_support.h"
#include "tests/support/process_probe.h"

using namespace app_test;

namespace {

class AppStatusBar : public AppWindowTest {
protected:
  TfrmEditor& Open(const std::string& p_saName, const std::string& p_saText) {
    MakeFile(p_saName, p_saText);
    TfrmEditor& W = NewWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W));
    W.OpenCommandLineDocument({QString::fromStdString(Path(p_saName))});
    return W;
  }
  static QString Part(TfrmEditor& p_W, const char* p_saName) {
    auto* lpLabel = p_W.statusBar()->findChild<QLabel*>(QString::fromLatin1(p_saName));
    return lpLabel ? lpLabel->text() : QStringLiteral("(missing)");
  }
  // Waits for the refresh that follows the change.
  static void ExpectPart(TfrmEditor& p_W, const char* p_saName, const QString& p_sExpected) {
    tavix_test::bWaitFor([&] { return Part(p_W, p_saName) == p_sExpected; }, 2000);
    EXPECT_EQ(Part(p_W, p_saName), p_sExpected) << p_saName;
  }
};

TEST_F(AppStatusBar, CaretAndSelectionInCharacters) {
  // Line 2: a tab, then "é€😀" (2, 3 and 4 bytes), then "x".
  TfrmEditor& W = Open("chars.txt", "first\n\t\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80x\nlast\n");
  const int i4Tab = W.SE->tabWidth();
  const std::int64_t i8Line2 = 7;  // 1-based position of line 2's first byte
  struct TCase {
    const char* saName;
    std::int64_t i8Anchor, i8Caret;  // 1-based positions
    QString sPosition, sSelection;
  };
  const TCase kCases[] = {
      {"start", 1, 1, QStringLiteral("Ln 1, Col 1"), QStringLiteral("Sel 0")},
      {"after the tab", i8Line2 + 1, i8Line2 + 1, QStringLiteral("Ln 2, Col %1").arg(i4Tab + 1), QStringLiteral("Sel 0")},
      {"after the multi-byte characters", i8Line2 + 10, i8Line2 + 10, QStringLiteral("Ln 2, Col %1").arg(i4Tab + 4),
       QStringLiteral("Sel 0")},
      {"selection of three characters in nine bytes", i8Line2 + 1, i8Line2 + 10,
       QStringLiteral("Ln 2, Col %1").arg(i4Tab + 4), QStringLiteral("Sel 3")},
      {"selection across the line break", i8Line2 + 10, i8Line2 + 13, QStringLiteral("Ln 3, Col 2"),
       QStringLiteral("Sel 3")},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.saName);
    W.SE->SetSelStart(Case.i8Anchor);
    if (Case.i8Caret != Case.i8Anchor) W.SE->SetSelEnd(Case.i8Caret);
    ExpectPart(W, "stbPosition", Case.sPosition);
    ExpectPart(W, "stbSelection", Case.sSelection);
  }
  ExpectPart(W, "stbEncoding", QStringLiteral("UTF-8"));
}

TEST_F(AppStatusBar, LineBreaksAndUnsavedChanges) {
  struct TCase {
    const char* saName;
    std::string saText;
    QString sBreaks;
  };
  const TCase kCases[] = {
      {"crlf.txt", "a\r\nb\r\n", QStringLiteral("CRLF")},
      {"lf.txt", "a\nb\n", QStringLiteral("LF")},
      {"cr.txt", "a\rb\r", QStringLiteral("CR")},
  };
  for (const TCase& Case : kCases) {
    SCOPED_TRACE(Case.saName);
    TfrmEditor& W = Open(Case.saName, Case.saText);
    ExpectPart(W, "stbLineBreak", Case.sBreaks);
    ExpectPart(W, "stbModified", QString());
    W.SE->setFocus();
    QTest::keyClick(W.SE, Qt::Key_Z);
    ExpectPart(W, "stbModified", QStringLiteral("Modified"));
    W.Action("mnuFile_Save")->trigger();
    ExpectPart(W, "stbModified", QString());
    EXPECT_EQ(saReadBytes(Path(Case.saName)), "z" + Case.saText);
  }
}

// The editors' stored layout fills what the status bar leaves: the editor's
// bottom meets the bar's top.
TEST_F(AppStatusBar, EditorEndsWhereTheBarBegins) {
  TfrmEditor& W = Open("a.txt", "a\n");
  const QRect Editor(W.SE->mapTo(&W, QPoint(0, 0)), W.SE->size());
  EXPECT_LE(Editor.bottom(), W.statusBar()->geometry().top());
  EXPECT_GE(Editor.bottom() + 4, W.statusBar()->geometry().top());
}

}  // namespace
