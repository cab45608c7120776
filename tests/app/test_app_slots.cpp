// The language slots' editors, made when a slot is first used: which exist
// after start-up, and that one made late carries everything a slot made with
// the window would have had by then (settings, word wrap, name, highlighter,
// recorder, bindings, place in the tab order).
#include <QAction>
#include <QToolBar>

#include <utility>
#include <vector>

#include "platform/highlighter.h"
#include "platform/macro_recorder.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

class AppSlots : public AppWindowTest {
protected:
  TfrmEditor& StartWith(const std::string& p_saPath) {
    TfrmEditor& W = NewWindow();
    if (!p_saPath.empty()) W.OpenCommandLineDocument({QString::fromStdString(p_saPath)});
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&W));
    FocusEditor();
    return W;
  }

  std::vector<std::string> MadeSlots() const {
    std::vector<std::string> Names;
    for (TSourceEditor* lpSlot : Window->Slots())
      if (lpSlot) Names.push_back(lpSlot->objectName().toStdString());
    return Names;
  }

  // The editors in the window's tab order, from the plain-text slot on.
  std::vector<std::string> TabOrder() const {
    std::vector<std::string> Names;
    QWidget* lpStart = Window->SEANY;
    QWidget* lpAt = lpStart;
    do {
      if (qobject_cast<TSourceEditor*>(lpAt)) Names.push_back(lpAt->objectName().toStdString());
      lpAt = lpAt->nextInFocusChain();
    } while (lpAt && lpAt != lpStart);
    return Names;
  }

  void Type(const char* p_lpText) {
    for (const char* p = p_lpText; *p; ++p) QTest::keyClick(Window->windowHandle(), *p);
  }

  void OpenWithDialog(const std::string& p_saPath) {
    AnswerFileDialog(p_saPath);
    Press(Qt::Key_O, Qt::ControlModifier);
    DropPendingAnswers();
  }
};

TEST_F(AppSlots, StartUpMakesOnlyThePlainTextSlotAndTheDocumentsOwn) {
  struct TCase {
    const char* lpName;
    const char* lpFile;  // "" for none
    std::vector<std::string> asMade;
  };
  const std::vector<TCase> Cases = {
      {"no document", "", {"SEANY"}},
      {"a C file", "main.c", {"SEANY", "SECPP"}},
      {"a Python file not there yet", "new.py", {"SEANY", "SEPY"}},
      {"a file of no known language", "notes.zzz", {"SEANY"}},
  };
  MakeFile("main.c", "int main(void) { return 0; }\n");
  MakeFile("notes.zzz", "plain\n");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = StartWith(*Case.lpFile ? Path(Case.lpFile) : std::string());
    EXPECT_EQ(MadeSlots(), Case.asMade);
    EXPECT_EQ(W.SEPAS.lpMade(), nullptr);
    EXPECT_EQ(W.HighlighterOf(W.SEBAS.lpMade()), nullptr);
    // The output pane is there from the start, after the plain-text slot.
    ASSERT_NE(W.SECO, nullptr);
    EXPECT_EQ(TabOrder().at(1), "SECO");
    Window.reset();
  }
}

// Options, word wrap and the document's name set before a slot is made hold
// for it when it comes, whichever way it comes.
TEST_F(AppSlots, ASlotMadeLateHasWhatItWouldHaveHadFromTheStart) {
  enum class TWay { OpenDialog, CommandLine, ApplyOptions, Named };
  struct TCase {
    const char* lpName;
    TWay Way;
    const char* lpFile;
    const char* lpSlot;
    const char* lpRecorder;
    int i4Slot;
  };
  const std::vector<TCase> Cases = {
      {"File > Open", TWay::OpenDialog, "unit.pas", "SEFPC", "srfpc", 2},
      {"command line", TWay::CommandLine, "query.sql", "SESQL", "srsql", 13},
      {"Options applied to a renamed document", TWay::ApplyOptions, "tool.py", "SEPY", "srpy", 14},
      {"named by the window's member", TWay::Named, "", "SEBAS", "srbas", 15},
  };
  {
    TWDEditorOptions Options;
    Options.LoadDefaults();
    Options.TabWidth = 3;
    Options.RightEdge = 66;
    TFailingErrorBox Errors;
    ASSERT_TRUE(Options.bSaveEditorOptionsToFile(&Errors, saConfigDir + "/tavixeditor.cfg"));
  }
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    const std::string saStart = MakeFile("start.c", "int x;\n");
    TfrmEditor& W = StartWith(saStart);
    // Word wrap switched on while the slot does not exist yet (the next
    // window starts with it on).
    if (!W.Action("mnuView_WordWrap")->isChecked()) W.Action("mnuView_WordWrap")->trigger();
    ASSERT_TRUE(W.SE->bWordWrap());
    const std::string saFile = *Case.lpFile ? MakeFile(Case.lpFile, "x = 1\n") : std::string();
    ASSERT_EQ(W.Slots()[static_cast<std::size_t>(Case.i4Slot)], nullptr);
    TSourceEditor* lpMade = nullptr;
    switch (Case.Way) {
      case TWay::OpenDialog:
        OpenWithDialog(saFile);
        break;
      case TWay::CommandLine:
        W.OpenCommandLineDocument({QString::fromStdString(saFile)});
        break;
      case TWay::ApplyOptions:
        W.ARXEDIT->saFileName = saFile;
        W.ApplyOptions();
        break;
      case TWay::Named:
        lpMade = W.SEBAS;
        break;
    }
    if (Case.Way != TWay::Named) {
      lpMade = W.SE;
      EXPECT_TRUE(lpMade->isVisible());
      // Shown, it takes the options as the visible editor always did.
      EXPECT_EQ(lpMade->tabWidth(), 3);
      EXPECT_EQ(lpMade->SendScintilla(QsciScintillaBase::SCI_GETEDGECOLUMN), 66);
    } else {
      EXPECT_TRUE(lpMade->isHidden());
      EXPECT_EQ(lpMade->saText(), "");
      EXPECT_NE(W.SE, lpMade);
    }
    ASSERT_NE(lpMade, nullptr);
    EXPECT_EQ(lpMade->objectName().toStdString(), Case.lpSlot);
    EXPECT_TRUE(lpMade->bWordWrap());
    // Named by the document the window holds, as every slot is.
    EXPECT_EQ(lpMade->accessibleName(), W.SECPP->accessibleName());
    THighlighter* lpHighlighter = W.HighlighterOf(lpMade);
    ASSERT_NE(lpHighlighter, nullptr);
    EXPECT_EQ(lpMade->lexer(), lpHighlighter->lpLexer());
    ASSERT_NE(lpMade->MacroRecorder(), nullptr);
    EXPECT_EQ(lpMade->MacroRecorder()->objectName().toStdString(), Case.lpRecorder);
    // Made once: naming it again gives the same editor.
    EXPECT_EQ(W.Slots()[static_cast<std::size_t>(Case.i4Slot)], lpMade);
    EXPECT_EQ(W.SlotEditor(Case.i4Slot), lpMade);
    Window.reset();
  }
}

// However the slots come, the tab order is the fixed one: the plain-text
// slot, the output pane, then the languages in the table's order.
TEST_F(AppSlots, TabOrderIsTheFixedOneWhateverOrderTheSlotsAreMadeIn) {
  TfrmEditor& W = StartWith({});
  W.SlotEditor(14);  // SEPY
  W.SlotEditor(1);   // SEPAS
  W.SlotEditor(13);  // SESQL
  W.SlotEditor(3);   // SECPP
  EXPECT_EQ(TabOrder(), (std::vector<std::string>{"SEANY", "SECO", "SEPAS", "SECPP", "SESQL", "SEPY"}));
  for (int i = 0; i < TfrmEditor::i4SlotCount; ++i) W.SlotEditor(i);
  // Each member names its own slot's editor.
  const std::pair<TfrmEditor::TSlotEditor TfrmEditor::*, const char*> kMembers[] = {
      {&TfrmEditor::SEANY, "SEANY"},   {&TfrmEditor::SEPAS, "SEPAS"}, {&TfrmEditor::SEFPC, "SEFPC"},
      {&TfrmEditor::SECPP, "SECPP"},   {&TfrmEditor::SEJAVA, "SEJAVA"}, {&TfrmEditor::SEPERL, "SEPERL"},
      {&TfrmEditor::SEHTML, "SEHTML"}, {&TfrmEditor::SEXML, "SEXML"}, {&TfrmEditor::SELFM, "SELFM"},
      {&TfrmEditor::SESH, "SESH"},     {&TfrmEditor::SECSS, "SECSS"}, {&TfrmEditor::SEPHP, "SEPHP"},
      {&TfrmEditor::SETEX, "SETEX"},   {&TfrmEditor::SESQL, "SESQL"}, {&TfrmEditor::SEPY, "SEPY"},
      {&TfrmEditor::SEBAS, "SEBAS"},
  };
  for (const auto& [lpMember, lpName] : kMembers)
    EXPECT_EQ((W.*lpMember)->objectName().toStdString(), lpName);
  EXPECT_EQ(TabOrder(), (std::vector<std::string>{"SEANY", "SECO", "SEPAS", "SEFPC", "SECPP", "SEJAVA", "SEPERL",
                                                  "SEHTML", "SEXML", "SELFM", "SESH", "SECSS", "SEPHP", "SETEX",
                                                  "SESQL", "SEPY", "SEBAS"}));
}

// A slot made late is bound like the others: typing changes the document,
// its recorder drives the stop button, and its macro stays with it while
// another language's document is open.
TEST_F(AppSlots, MacrosAndEditingInASlotMadeLate) {
  const std::string saC = MakeFile("main.c", "");
  const std::string saPas = MakeFile("unit.pas", "");
  TfrmEditor& W = StartWith(saC);
  ASSERT_EQ(W.SEFPC.lpMade(), nullptr);
  QAction* lpStop = W.Action("tbStopRecord");
  ASSERT_FALSE(lpStop->isEnabled());

  OpenWithDialog(saPas);
  ASSERT_EQ(W.SE->objectName().toStdString(), "SEFPC");
  FocusEditor();
  EXPECT_FALSE(bSaveEnabled());
  Press(Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(lpStop->isEnabled());
  Type("ab");
  Press(Qt::Key_Return);
  EXPECT_TRUE(bSaveEnabled());
  EXPECT_EQ(W.SE->saText(), "ab\n");
  QTest::mouseClick(W.ToolBar1->widgetForAction(lpStop), Qt::LeftButton);
  EXPECT_FALSE(lpStop->isEnabled());
  EXPECT_EQ(W.SEFPC->MacroRecorder()->State(), TMacroState::Stopped);
  Press(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(W.SE->saText(), "ab\nab\n");

  // The C slot has no macro of its own; the Pascal one keeps its macro.
  auto Question = AnswerNextModalByClicking(QStringLiteral("&No"));
  OpenWithDialog(saC);
  ASSERT_EQ(W.SE, W.SECPP);
  FocusEditor();
  Press(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(W.SE->saText(), "");
  OpenWithDialog(saPas);
  ASSERT_EQ(W.SE, W.SEFPC);
  FocusEditor();
  Press(Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(W.SE->saText(), "ab\n");
}

}  // namespace
