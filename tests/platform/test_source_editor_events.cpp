// The editor's events: what they carry, their order around the editor's own
// action, and handlers that take a key.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMimeData>
#include <QUrl>

#include <stdexcept>

#include "platform/source_editor.h"
#include "tests/platform/editor_test_support.h"

namespace {

using B = QsciScintillaBase;

// Each KeyDown handler records the text as it was when the event came. The "" seen for 'a' shows
// the event fires before the editor inserts the character. Keys arrive as upper-case codes. Shift
// with the number sign is reported as '3' with its modifiers.
TEST(SourceEditorEvents, KeyDownComesBeforeTheEditorActsAndCanTakeTheKey) {
  auto editor = MakeShownEditor();
  editor->SetText("");
  std::vector<std::string> seen;
  std::vector<std::pair<std::uint16_t, TShiftState>> keys;
  QObject::connect(editor.get(), &TSourceEditor::KeyDown, editor.get(),
                   [&](TSourceEditor *p_Sender, std::uint16_t &p_u2Key, TShiftState p_Shift) {
                     // QTest also sends presses for the modifiers of a combination. Those are
                     // skipped so that only the four main keys are recorded.
                     if (p_u2Key >= 16 && p_u2Key <= 18) return;  // Shift, Ctrl, Alt on their own
                     seen.push_back(p_Sender->saText());
                     keys.emplace_back(p_u2Key, p_Shift);
                     // Setting the key to 0 takes it. 'x' never reaches the text and raises no
                     // CommandProcessed.
                     if (p_u2Key == 'X') p_u2Key = 0;
                   });
  int i4Commands = 0;
  QObject::connect(editor.get(), &TSourceEditor::CommandProcessed, editor.get(),
                   [&](TSourceEditor *, TEditorCommand, const std::string &, void *) { ++i4Commands; });
  QTest::keyClick(editor.get(), 'a');
  QTest::keyClick(editor.get(), 'x');  // taken by the handler
  QTest::keyClick(editor.get(), Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(editor.get(), Qt::Key_NumberSign, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(editor->saText(), "a");
  EXPECT_EQ(seen, (std::vector<std::string>{"", "a", "a", "a"}));
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0], (std::pair<std::uint16_t, TShiftState>{'A', 0}));
  EXPECT_EQ(keys[1].first, 'X');
  EXPECT_EQ(keys[2], (std::pair<std::uint16_t, TShiftState>{'3', ssCtrl | ssShift}));
  EXPECT_EQ(keys[3], (std::pair<std::uint16_t, TShiftState>{'3', ssShift | ssAlt}));
  EXPECT_EQ(i4Commands, 3);  // 'a', the bookmark, the fold; not the taken key
  EXPECT_EQ(editor->i4BookmarkAtLine(0), 3);
}

// A KeyPress handler can replace the character it is given, or clear it so nothing is typed. "abc"
// therefore becomes "Zc".
TEST(SourceEditorEvents, KeyPressCanChangeOrSwallowTheCharacter) {
  auto editor = MakeShownEditor();
  editor->SetText("");
  QObject::connect(editor.get(), &TSourceEditor::KeyPress, editor.get(),
                   [](TSourceEditor *, std::string &p_saChar) {
                     if (p_saChar == "a") p_saChar = "Z";
                     else if (p_saChar == "b") p_saChar.clear();
                   });
  QTest::keyClicks(editor.get(), "abc");
  EXPECT_EQ(editor->saText(), "Zc");
}

// Only released keys are reported. Right and F7 arrive as codes 39 and 118.
TEST(SourceEditorEvents, KeyUpReportsTheReleasedKey) {
  auto editor = MakeShownEditor();
  std::vector<std::uint16_t> released;
  QObject::connect(editor.get(), &TSourceEditor::KeyUp, editor.get(),
                   [&](TSourceEditor *, std::uint16_t &p_u2Key, TShiftState) { released.push_back(p_u2Key); });
  QTest::keyClick(editor.get(), Qt::Key_Right);
  QTest::keyClick(editor.get(), Qt::Key_F7);
  EXPECT_EQ(released, (std::vector<std::uint16_t>{39, 118}));
}

// Moving to the line end raises CommandProcessed but no Change. Typing and Backspace each raise
// both. The command carries the typed character, or "" for non-character commands.
TEST(SourceEditorEvents, CommandProcessedAndChangeFollowTheEdit) {
  auto editor = MakeShownEditor();
  editor->SetText("ab");
  std::vector<std::pair<TEditorCommand, std::string>> commands;
  int i4Changes = 0;
  QObject::connect(editor.get(), &TSourceEditor::CommandProcessed, editor.get(),
                   [&](TSourceEditor *p_Sender, TEditorCommand p_Cmd, const std::string &p_saChar, void *) {
                     EXPECT_EQ(p_Sender, editor.get());
                     commands.emplace_back(p_Cmd, p_saChar);
                   });
  QObject::connect(editor.get(), &TSourceEditor::Change, editor.get(), [&](TSourceEditor *) { ++i4Changes; });
  QTest::keyClick(editor.get(), Qt::Key_End);
  EXPECT_EQ(i4Changes, 0);
  QTest::keyClick(editor.get(), 'q');
  QTest::keyClick(editor.get(), Qt::Key_Backspace);
  EXPECT_EQ(commands, (std::vector<std::pair<TEditorCommand, std::string>>{
                          {ecLineEnd, ""}, {ecChar, "q"}, {ecDeleteLastChar, ""}}));
  EXPECT_EQ(i4Changes, 2);
}

// Change comes once the text has changed, whichever way the edit was made.
struct TChangeCase {
  const char *lpName;
  // Runs on an editor holding "one\ntwo\n" with the caret at the start of "two".
  void (*Edit)(TSourceEditor &);
  std::string saWant;
};

// In "MessagesInAnUndoBlock", the first insert makes the text 9 bytes long, so position 9 is the
// new end where "Z" goes. Backspace at the start of "two" removes the LF and joins the lines.
const TChangeCase kChangeCases[] = {
    {"TypedCharacter", [](TSourceEditor &e) { QTest::keyClick(&e, 'x'); }, "one\nxtwo\n"},
    {"Enter", [](TSourceEditor &e) { QTest::keyClick(&e, Qt::Key_Return); }, "one\n\ntwo\n"},
    {"Backspace", [](TSourceEditor &e) { QTest::keyClick(&e, Qt::Key_Backspace); }, "onetwo\n"},
    {"SelText", [](TSourceEditor &e) { e.SetSelText("ab"); }, "one\nabtwo\n"},
    {"UndoOfTyping",
     [](TSourceEditor &e) {
       QTest::keyClick(&e, 'x');
       e.Undo();
     },
     "one\ntwo\n"},
    {"MessagesInAnUndoBlock",
     [](TSourceEditor &e) {
       // The block groups both messages. The last Change must already see both inserts.
       TUndoBlock block(e);
       e.SendScintilla(B::SCI_INSERTTEXT, 0UL, "A");
       e.SendScintilla(B::SCI_INSERTTEXT, 9UL, "Z");
     },
     "Aone\ntwo\nZ"},
    {"MessageOfItsOwn", [](TSourceEditor &e) { e.SendScintilla(B::SCI_INSERTTEXT, 0UL, "A"); }, "Aone\ntwo\n"},
};

class SourceEditorChange : public ::testing::TestWithParam<TChangeCase> {};

// The last Change must see the final text. The first must differ from the starting text, so no
// Change fires before the text has changed.
TEST_P(SourceEditorChange, HandlersSeeTheChangedText) {
  auto editor = MakeShownEditor();
  editor->SetText("one\ntwo\n");
  // 1-based, like every SetSelStart here: "one\n" is 4 bytes, so 5 is the first byte of "two".
  editor->SetSelStart(5);  // start of "two"
  std::vector<std::string> seen;
  QObject::connect(editor.get(), &TSourceEditor::Change, editor.get(),
                   [&](TSourceEditor *p_Sender) { seen.push_back(p_Sender->saText()); });
  GetParam().Edit(*editor);
  EXPECT_EQ(editor->saText(), GetParam().saWant);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), GetParam().saWant);
  EXPECT_NE(seen.front(), "one\ntwo\n");
}

INSTANTIATE_TEST_SUITE_P(Edits, SourceEditorChange, ::testing::ValuesIn(kChangeCases),
                         [](const ::testing::TestParamInfo<TChangeCase> &p_Info) {
                           return std::string(p_Info.param.lpName);
                         });

// The handler throws on 'E'. The 'e' never reaches the text, but the editor goes on and types the
// following 'f'.
TEST(SourceEditorEvents, AHandlerThatThrowsDoesNotTakeTheProgramDown) {
  auto editor = MakeShownEditor();
  editor->SetText("");
  QObject::connect(editor.get(), &TSourceEditor::KeyDown, editor.get(),
                   [](TSourceEditor *, std::uint16_t &p_u2Key, TShiftState) {
                     if (p_u2Key == 'E') throw std::runtime_error("handler failed");
                   });
  QTest::keyClick(editor.get(), 'e');
  QTest::keyClick(editor.get(), 'f');
  EXPECT_EQ(editor->saText(), "f");
}

// ----------------------------------------------------------------- mouse

class SourceEditorMouseEvents : public ::testing::Test {
protected:
  // Each mouse event is logged as one string carrying its button, shift state, point, line or
  // mark. Tests then compare whole sequences.
  void SetUp() override {
    editor = MakeShownEditor();
    editor->SetText("first line\nsecond line\nthird\n");
    QObject::connect(editor.get(), &TSourceEditor::MouseDown, editor.get(),
                     [this](TSourceEditor *, Qt::MouseButton p_B, TShiftState p_S, int p_X, int p_Y) {
                       log.push_back("down " + std::to_string(p_B) + " " + std::to_string(p_S) + " " +
                                     std::to_string(p_X) + "," + std::to_string(p_Y));
                     });
    QObject::connect(editor.get(), &TSourceEditor::MouseUp, editor.get(),
                     [this](TSourceEditor *, Qt::MouseButton p_B, TShiftState, int p_X, int p_Y) {
                       log.push_back("up " + std::to_string(p_B) + " " + std::to_string(p_X) + "," +
                                     std::to_string(p_Y));
                     });
    QObject::connect(editor.get(), &TSourceEditor::Click, editor.get(), [this](TSourceEditor *) { log.push_back("click"); });
    QObject::connect(editor.get(), &TSourceEditor::DblClick, editor.get(),
                     [this](TSourceEditor *) { log.push_back("dblclick"); });
    QObject::connect(editor.get(), &TSourceEditor::GutterClick, editor.get(),
                     [this](TSourceEditor *, int p_X, int p_Y, int p_Line, int p_Mark) {
                       log.push_back("gutter " + std::to_string(p_X) + "," + std::to_string(p_Y) + " line " +
                                     std::to_string(p_Line) + " mark " + std::to_string(p_Mark));
                     });
  }
  // Gives the pixel point of a 0-based byte position. Scintilla reports the top of the line, so 2
  // pixels are added to move the point inside the line.
  QPoint PointOf(long p_i8Pos) const {
    return QPoint(static_cast<int>(Sci(*editor, B::SCI_POINTXFROMPOSITION, 0, p_i8Pos)),
                  static_cast<int>(Sci(*editor, B::SCI_POINTYFROMPOSITION, 0, p_i8Pos)) + 2);
  }
  std::unique_ptr<TSourceEditor> editor;
  std::vector<std::string> log;
};

// "first line\n" is 11 bytes, so byte 14 is the "o" of "second". The down event carries button 1
// and Shift together with the left button. With Shift, the selection runs from the caret at 1 to
// 15, which is one past byte 14.
TEST_F(SourceEditorMouseEvents, AClickInTheTextReportsDownUpAndClickAndMovesTheCaret) {
  const QPoint p = PointOf(14);  // in "second"
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ShiftModifier, p);
  const std::string saAt = std::to_string(p.x()) + "," + std::to_string(p.y());
  EXPECT_EQ(log, (std::vector<std::string>{"down 1 " + std::to_string(ssShift | ssLeft) + " " + saAt,
                                           "up 1 " + saAt, "click"}));
  EXPECT_EQ(editor->i8SelStart(), 1);  // Shift extends from the caret
  EXPECT_EQ(editor->i8SelEnd(), 15);
}

TEST_F(SourceEditorMouseEvents, AClickInTheGutterNamesTheLineAndItsBookmark) {
  editor->SetBookmark(7, 1, 0);
  const int i4X = editor->i4GutterPartWidth(TSourceEditor::gpMarks) / 2;
  const int i4Y = PointOf(14).y();
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(i4X, i4Y));
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1], "gutter " + std::to_string(i4X) + "," + std::to_string(i4Y) + " line 2 mark 7");
  log.clear();
  const int i4Numbers = editor->i4GutterPartWidth(TSourceEditor::gpMarks) + 3;
  QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(i4Numbers, PointOf(23).y()));
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[1], "gutter " + std::to_string(i4Numbers) + "," + std::to_string(PointOf(23).y()) + " line 3 mark -1");
}

// The same Ctrl-click runs with links off and then on. Only the pass with links on raises
// ClickLink, so exactly one point is recorded.
TEST_F(SourceEditorMouseEvents, CtrlClickOnAWordIsALinkWhenLinksAreShown) {
  std::vector<std::pair<int, int>> links;
  QObject::connect(editor.get(), &TSourceEditor::ClickLink, editor.get(),
                   [&](TSourceEditor *, Qt::MouseButton, TShiftState p_S, int p_X, int p_Y) {
                     EXPECT_TRUE(p_S & ssCtrl);
                     links.emplace_back(p_X, p_Y);
                   });
  const QPoint p = PointOf(14);
  for (bool bOn : {false, true}) {
    editor->SetOption(TEditorOption::ShowCtrlMouseLinks, bOn);
    // QTest::mouseMove takes no modifiers, so a Ctrl move event is sent by hand afterwards.
    // Indicator 11 must cover byte 13 only when links are shown.
    QTest::mouseMove(editor->viewport(), p);
    QMouseEvent move(QEvent::MouseMove, p, editor->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(editor->viewport(), &move);
    const int i4LinkInd = 11;
    EXPECT_EQ(Sci(*editor, B::SCI_INDICATORVALUEAT, i4LinkInd, 13) != 0, bOn);  // "second" is underlined
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::ControlModifier, p);
  }
  EXPECT_EQ(links, (std::vector<std::pair<int, int>>{{p.x(), p.y()}}));
}

// Enter and leave events are sent straight to the editor and must come out as MouseEnter and
// MouseLeave, in that order.
TEST_F(SourceEditorMouseEvents, MouseEnterAndLeave) {
  std::vector<std::string> seen;
  QObject::connect(editor.get(), &TSourceEditor::MouseEnter, editor.get(), [&](TSourceEditor *) { seen.push_back("enter"); });
  QObject::connect(editor.get(), &TSourceEditor::MouseLeave, editor.get(), [&](TSourceEditor *) { seen.push_back("leave"); });
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), editor->mapToGlobal(QPointF(5, 5)));
  QApplication::sendEvent(editor.get(), &enter);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(editor.get(), &leave);
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "leave"}));
}

// Focus is given to the other editor first, and the handlers are connected only afterwards. The
// sequence then shows just this editor gaining and losing focus.
TEST(SourceEditorFocusEvents, EnterAndExitFollowTheFocus) {
  QWidget window;
  auto *editor = new TSourceEditor(TEditorKind::Language, &window);
  auto *other = new TSourceEditor(TEditorKind::Language, &window);
  other->move(0, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QApplication::setActiveWindow(&window);
  other->setFocus();
  std::vector<std::string> seen;
  QObject::connect(editor, &TSourceEditor::Enter, editor, [&](TSourceEditor *) { seen.push_back("enter"); });
  QObject::connect(editor, &TSourceEditor::Exit, editor, [&](TSourceEditor *) { seen.push_back("exit"); });
  editor->setFocus();
  other->setFocus();
  EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit"}));
}

// ---------------------------------------------------------- drag and drop

TEST(SourceEditorDropEvents, DroppedFilesAreReportedOnlyWhenTheEditorTakesFiles) {
  auto editor = MakeShownEditor();
  editor->SetText("text");
  QStringList dropped;
  std::vector<TDragState> overs;
  QObject::connect(editor.get(), &TSourceEditor::DropFiles, editor.get(),
                   [&](TSourceEditor *, int, int, const QStringList &p_Files) { dropped = p_Files; });
  QObject::connect(editor.get(), &TSourceEditor::DragOver, editor.get(),
                   [&](TSourceEditor *, QObject *, int, int, TDragState p_State, bool &) { overs.push_back(p_State); });
  // With DropFiles off, the drag enter is refused and nothing is reported. With it on, it is
  // accepted and the local paths come out unchanged, spaces included. DragOver reports Enter on
  // both passes, and the text is never altered.
  for (bool bOn : {false, true}) {
    editor->SetOption(TEditorOption::DropFiles, bOn);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/one.txt"), QUrl::fromLocalFile("/tmp/two words.c")});
    QDragEnterEvent enter(QPoint(60, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &enter);
    EXPECT_EQ(enter.isAccepted(), bOn);
    QDropEvent drop(QPointF(60, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor->viewport(), &drop);
  }
  EXPECT_EQ(dropped, (QStringList{"/tmp/one.txt", "/tmp/two words.c"}));
  EXPECT_EQ(overs, (std::vector<TDragState>{TDragState::Enter, TDragState::Enter}));
  EXPECT_EQ(editor->saText(), "text");
}

// A DragOver handler that clears the accept flag makes the editor refuse even a plain-text drag.
TEST(SourceEditorDropEvents, ADragOverHandlerCanRefuseText) {
  auto editor = MakeShownEditor();
  QObject::connect(editor.get(), &TSourceEditor::DragOver, editor.get(),
                   [](TSourceEditor *, QObject *, int, int, TDragState, bool &p_bAccept) { p_bAccept = false; });
  QMimeData mime;
  mime.setText("dropped");
  QDragEnterEvent enter(QPoint(60, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(editor->viewport(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
