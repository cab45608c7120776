// The options dialog from the main window, and settings at their extremes
// reaching the editor through ApplyOptions.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <Qsci/qscilexercpp.h>

#include <climits>
#include <cstdint>

#include "app/frm_editor.h"
#include "options/color_box.h"
#include "options/frm_options.h"
#include "options/option_panels.h"
#include "platform/source_editor.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// Every field in SettingsAtTheirExtremesLeaveAUsableEditor is set to each of these in turn: zero,
// small negatives, both ends of the 32-bit range and a large positive value.
constexpr std::int32_t kExtremes[] = {0, -1, -8, INT_MIN, INT_MAX, 1000000};

// The editor still edits: a tab, a block indent and typing stay small and quick.
void ExpectUsableEditor(TSourceEditor& p_Editor) {
  // QElapsedTimer counts milliseconds, so the bound below allows twenty seconds for all the edits
  // and the repaint together.
  QElapsedTimer Clock;
  Clock.start();
  // Starting from six known bytes makes the size bounds below meaningful: a tab and one typed
  // letter on this text can only pass 600 bytes if the tab became a long run of blanks.
  p_Editor.SetText("ab\ncd\n");
  // Positions here count from 1 (elsewhere i8SelStart equals a find() offset plus one), so 1 with
  // an equal end puts an empty caret before the "a".
  p_Editor.SetSelStart(1);
  p_Editor.SetSelEnd(1);
  p_Editor.ExecuteCommand(ecTab);
  p_Editor.ExecuteCommand(ecChar, "x");
  EXPECT_LT(p_Editor.saText().size(), 600u) << "a tab inserted a mountain of blanks";
  EXPECT_NE(p_Editor.saText().find('x'), std::string::npos);
  // Both lines are indented and unindented, which is why this bound is twice the one for the
  // single tab.
  p_Editor.SelectAll();
  p_Editor.ExecuteCommand(ecBlockIndent);
  p_Editor.ExecuteCommand(ecBlockUnindent);
  EXPECT_LT(p_Editor.saText().size(), 1200u) << "a block indent inserted a mountain of blanks";
  // repaint() paints at once, so the cost of drawing with the extreme font or spacing is counted
  // in the time checked next.
  p_Editor.repaint();
  EXPECT_LT(Clock.elapsed(), 20000) << "editing took far too long";
  // Text stays readable: a font between tiny and one glyph per screen.
  EXPECT_GE(p_Editor.EditorFont().pointSizeF(), 4.0);
  EXPECT_LE(p_Editor.EditorFont().pointSizeF(), 100.0);
  // SCI_TEXTHEIGHT with argument 0 asks for the pixel height of the first line; it must be
  // positive and at most 200.
  const long i8LineHeight = p_Editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
  EXPECT_GT(i8LineHeight, 0);
  EXPECT_LE(i8LineHeight, 200) << "a line taller than a screenful";
}

// What the user does in the options dialog; it must end by closing it.
using TDialogActions = std::function<void(TfrmOptions&)>;

// Chooses Tools > "&Options..." and acts in the dialog that opens.
void UseOptionsDialog(TfrmEditor& p_W, TDialogActions p_Actions) {
  // The answer must be queued before the trigger below, because the dialog runs modally and the
  // trigger returns only after it closes; Seen reports whether any modal box appeared.
  auto Seen = AnswerNextModal([p_Actions](QWidget* p_lpBox) {
    auto* lpDialog = qobject_cast<TfrmOptions*>(p_lpBox);
    // If some other modal box comes first, the failure is recorded and that box is closed, so the
    // modal loop returns instead of hanging the test.
    if (!lpDialog) {
      ADD_FAILURE() << "expected the options dialog, got " << p_lpBox->metaObject()->className();
      p_lpBox->close();
      return;
    }
    p_Actions(*lpDialog);
    // Every action list here ends with Apply, Cancel or a close; a dialog still shown is closed so
    // the menu action can return.
    if (lpDialog->isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      lpDialog->close();
    }
  });
  p_W.Action("mnuTools_Options")->trigger();
  // bShown stays false when the menu action opened no modal widget at all.
  EXPECT_TRUE(Seen->bShown) << "Tools > Options... showed no dialog";
}

// The caption must match exactly, and there is no break, so the last matching tab wins; with no
// match the current page stays unchanged and no failure is reported here.
void ShowPage(TfrmOptions& p_Dlg, const char* p_saPage) {
  for (int i = 0; i < p_Dlg.Notebook1->count(); ++i)
    if (p_Dlg.Notebook1->tabText(i) == QLatin1String(p_saPage)) p_Dlg.Notebook1->setCurrentIndex(i);
}

// The search runs through the whole tree; with p_saParent only a node whose direct parent has that
// text is accepted, e.g. the "Keywords" under "Colors and Attributes", and the first accepted node
// is selected.
void ChooseNode(QTreeWidget* p_lpTree, const char* p_saNode, const char* p_saParent = nullptr) {
  for (QTreeWidgetItem* lpItem :
       p_lpTree->findItems(QString::fromLatin1(p_saNode), Qt::MatchExactly | Qt::MatchRecursive)) {
    if (p_saParent && (!lpItem->parent() || lpItem->parent()->text(0) != QLatin1String(p_saParent))) continue;
    p_lpTree->setCurrentItem(lpItem);
    return;
  }
  ADD_FAILURE() << "no node " << p_saNode;
}

// ASSERT_GE in a void helper ends only this helper on failure; the caller goes on with the combo
// box unchanged.
void Choose(QComboBox* p_lpBox, const char* p_saText) {
  const int iIndex = p_lpBox->findText(QString::fromLatin1(p_saText));
  ASSERT_GE(iIndex, 0) << p_saText;
  p_lpBox->setCurrentIndex(iIndex);
}

// Tab width 8, C++ keywords red and bold.
void EditTabWidthAndCppKeywords(TfrmOptions& D) {
  ShowPage(D, "Editor");
  ChooseNode(D.Editor_Tree, "Tab Width");
  D.Panels->paneltextbox_edit->setText(QStringLiteral("8"));
  ShowPage(D, "Syntax");
  Choose(D.cboLanguage, "C++");
  ChooseNode(D.Syntax_Tree, "Keywords", "Colors and Attributes");
  // ExpectCppKeywordsRedAndBold reads this stored value back as QColor(255, 0, 0), and style box 0
  // as bold.
  D.Panels->panelattri_foreground->SetColor(0x0000FF);
  D.Panels->panelattri_style[0]->setChecked(true);
}

void ExpectCppKeywordsRedAndBold(TfrmEditor& p_W, bool p_bExpected) {
  // The lexer is read from the current editor, which must be the C++ slot; with p_bExpected false,
  // keywords must be neither red nor bold.
  ASSERT_EQ(p_W.SE, p_W.SECPP);
  QsciLexer* lpLexer = p_W.SE->Highlighter();
  ASSERT_NE(lpLexer, nullptr);
  EXPECT_EQ(lpLexer->color(QsciLexerCPP::Keyword) == QColor(255, 0, 0), p_bExpected);
  EXPECT_EQ(lpLexer->font(QsciLexerCPP::Keyword).bold(), p_bExpected);
}

}  // namespace

TEST_F(AppWindowTest, OptionsSavedShowAtOnceAndAfterARestart) {
  {
    TWDEditorOptions Options;
    Options.LoadDefaults();
    Options.TabWidth = 3;
    ASSERT_TRUE(Options.bSaveEditorOptionsToFile(nullptr, saConfigDir + "/tavixeditor.cfg"));
  }
  const std::string saSource = MakeFile("main.cpp", "int main() { return 0; }\n");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(saSource)});
  ASSERT_EQ(W.SE->tabWidth(), 3);
  ExpectCppKeywordsRedAndBold(W, false);

  // Saved is filled inside the dialog callback, because the confirmation box must be queued just
  // before Save is clicked.
  std::shared_ptr<TModalSeen> Saved;
  UseOptionsDialog(W, [&](TfrmOptions& D) {
    EditTabWidthAndCppKeywords(D);
    Saved = AnswerNextModalByClicking("OK");
    D.Options_btnSave->click();
    // Save leaves the dialog open; closing it by the title bar still leaves the saved values
    // applied, as the checks below show.
    D.close();  // the title-bar box after a save
  });
  ASSERT_TRUE(Saved && Saved->bShown);
  EXPECT_EQ(Saved->sText.toStdString(), "Your settings saved successfully to: " + saConfigDir + "/tavixeditor.cfg");
  // At once on screen.
  EXPECT_EQ(W.SE->tabWidth(), 8);
  ExpectCppKeywordsRedAndBold(W, true);
  // In the file.
  TWDEditorOptions Read;
  ASSERT_TRUE(Read.bLoadEditorOptionsFromFile(nullptr, saConfigDir + "/tavixeditor.cfg"));
  EXPECT_EQ(Read.TabWidth, 8);
  EXPECT_EQ(Read.lpFindLangOptions("CPP")->KeyAttri.Foreground, 0x0000FF);
  EXPECT_TRUE(Read.lpFindLangOptions("CPP")->KeyAttri.Style.Bold);
  // And again after a restart.
  Window.reset();
  TfrmEditor& Again = NewWindow();
  Again.OpenCommandLineDocument({QString::fromStdString(saSource)});
  EXPECT_EQ(Again.SE->tabWidth(), 8);
  ExpectCppKeywordsRedAndBold(Again, true);
}

TEST_F(AppWindowTest, OptionsOkAppliesWithoutWriting) {
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(MakeFile("a.c", "int x;\n"))});
  UseOptionsDialog(W, [](TfrmOptions& D) {
    EditTabWidthAndCppKeywords(D);
    ShowPage(D, "Editor");
    ChooseNode(D.Editor_Tree, "Right Edge");
    // The value is typed and the field never loses focus; Apply must still pick it up, as
    // edgeColumn() shows.
    D.Panels->paneltextbox_edit->setText(QStringLiteral("100"));  // typed, not left
    D.Options_btnApply->click();
  });
  EXPECT_EQ(W.SE->edgeColumn(), 100);
  ExpectCppKeywordsRedAndBold(W, true);
  // Apply changes the live editor only; no file existed before this test, so any file here was
  // written by Apply.
  EXPECT_FALSE(std::filesystem::exists(saConfigDir + "/tavixeditor.cfg"));
}

TEST_F(AppWindowTest, OptionsCancelChangesNothingOnScreenOrOnDisk) {
  {
    TWDEditorOptions Options;
    Options.LoadDefaults();
    Options.TabWidth = 3;
    ASSERT_TRUE(Options.bSaveEditorOptionsToFile(nullptr, saConfigDir + "/tavixeditor.cfg"));
  }
  // The file's bytes are kept so each dismissal can be checked to leave it byte for byte
  // unchanged.
  const std::string saConfigBytes = saReadBytes(saConfigDir + "/tavixeditor.cfg");
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(MakeFile("a.cpp", "int x;\n"))});
  // Both rounds run on one window, so the second starts from whatever the first left behind and
  // would show any leak.
  for (bool bCloseBox : {false, true}) {
    SCOPED_TRACE(bCloseBox ? "title-bar close" : "Cancel");
    UseOptionsDialog(W, [bCloseBox](TfrmOptions& D) {
      EditTabWidthAndCppKeywords(D);
      ShowPage(D, "Languages");
      D.Language_editNew->setText(QStringLiteral("RUST"));
      D.Language_btnAdd->click();
      if (bCloseBox) D.close();
      else D.Options_btnCancel->click();
    });
    EXPECT_EQ(W.SE->tabWidth(), 3);
    ExpectCppKeywordsRedAndBold(W, false);
    EXPECT_EQ(W.EditorOptions->TabWidth, 3);
    EXPECT_EQ(W.EditorOptions->lpFindLangOptions("RUST"), nullptr);
    EXPECT_EQ(saReadBytes(saConfigDir + "/tavixeditor.cfg"), saConfigBytes);
  }
}

TEST_F(AppWindowTest, OptionsSaveThenCancelKeepsTheDocumentOnLiveSettings) {
  TfrmEditor& W = NewWindow();
  W.OpenCommandLineDocument({QString::fromStdString(MakeFile("a.cpp", "int x;\n"))});
  ASSERT_NE(W.ARXEDIT->LangOptions, nullptr);
  UseOptionsDialog(W, [](TfrmOptions& D) {
    EditTabWidthAndCppKeywords(D);
    AnswerNextModalByClicking("OK");
    D.Options_btnSave->click();
    D.Options_btnCancel->click();
  });
  // Not applied yet, but the live settings were replaced: the document
  // record points into the new ones, not at freed settings.
  EXPECT_EQ(W.EditorOptions->TabWidth, 8);
  EXPECT_EQ(W.ARXEDIT->LangOptions, W.EditorOptions->lpFindLangOptions("CPP"));
  EXPECT_TRUE(W.ARXEDIT->LangOptions->KeyAttri.Style.Bold);
  // The Run menu still reads the language's user commands.
  W.ApplyOptions();
  ExpectCppKeywordsRedAndBold(W, true);
}

TEST_F(AppWindowTest, OptionsNewLanguageIsChosenForItsExtensionAfterARestart) {
  TfrmEditor& W = NewWindow();
  // RUST is added, the "rs" extension is mapped to it, then saved and applied; after a restart
  // main.rs must select RUST and the any-language slot SEANY.
  UseOptionsDialog(W, [](TfrmOptions& D) {
    ShowPage(D, "Languages");
    D.Language_editNew->setText(QStringLiteral("RUST"));
    D.Language_editNewDesc->setText(QStringLiteral("Rust"));
    D.Language_btnAdd->click();
    ShowPage(D, "File Extentions");
    Choose(D.FileExt_cboLanguage, "Rust");
    D.editNewExt->setText(QStringLiteral("rs"));
    D.FileExt_btnAdd->click();
    AnswerNextModalByClicking("OK");
    D.Options_btnSave->click();
    D.Options_btnApply->click();
  });
  Window.reset();
  TfrmEditor& Again = NewWindow();
  Again.OpenCommandLineDocument({QString::fromStdString(MakeFile("main.rs", "fn main() {}\n"))});
  EXPECT_EQ(Again.ARXEDIT->saCurrentLang, "RUST");
  ASSERT_NE(Again.ARXEDIT->LangOptions, nullptr);
  EXPECT_EQ(Again.ARXEDIT->LangOptions, Again.EditorOptions->lpFindLangOptions("RUST"));
  EXPECT_EQ(Again.SE, Again.SEANY);
}

TEST_F(AppWindowTest, OptionsDialogGetsTheDebugFlagAndReportsTheApply) {
  TfrmEditor& W = NewWindow();
  W.ARXEDIT->bDebug = true;
  // This answer is queued before the dialog's own, because the debug box with the "DEBUG:
  // bOptions_Init" text appears before the dialog is handed to the callback.
  auto Init = AnswerNextModalByClicking("OK");
  std::shared_ptr<TModalSeen> Back;
  UseOptionsDialog(W, [&](TfrmOptions& D) {
    EXPECT_TRUE(D.bDebug);
    Back = AnswerNextModalByClicking("Ok");
    // Whatever ApplyOptions tells in debug mode afterwards.
    for (int i = 0; i < 8; ++i) AnswerNextModalByClosing();
    D.Options_btnApply->click();
  });
  EXPECT_TRUE(Init->bShown);
  EXPECT_TRUE(Init->sText.startsWith(QStringLiteral("DEBUG: bOptions_Init")));
  ASSERT_TRUE(Back && Back->bShown);
  EXPECT_EQ(Back->sTitle.toStdString(), "Information");
  EXPECT_EQ(Back->sText.toStdString(), "Back from options - going to applyoptions now.");
  DropPendingAnswers();
}

TEST_F(AppWindowTest, SettingsAtTheirExtremesLeaveAUsableEditor) {
  TfrmEditor& W = NewWindow();
  // Each of the 8 fields takes each of the 6 values, giving 48 rounds.
  struct TField {
    const char* lpName;
    std::function<void(TWDEditorOptions&, std::int32_t)> Set;
  };
  const std::vector<TField> Fields = {
      {"Tab Width", [](TWDEditorOptions& o, std::int32_t i) { o.TabWidth = i; }},
      {"Block Indent", [](TWDEditorOptions& o, std::int32_t i) { o.BlockIndent = i; }},
      {"Font Size", [](TWDEditorOptions& o, std::int32_t i) { o.Font.Size = i; }},
      {"Font Height", [](TWDEditorOptions& o, std::int32_t i) { o.Font.Height = i; }},
      {"Right Edge", [](TWDEditorOptions& o, std::int32_t i) { o.RightEdge = i; }},
      {"Max Left Char", [](TWDEditorOptions& o, std::int32_t i) { o.MaxLeftChar = i; }},
      {"Extra Line Spacing", [](TWDEditorOptions& o, std::int32_t i) { o.ExtraLineSpacing = i; }},
      {"Extra Char Spacing", [](TWDEditorOptions& o, std::int32_t i) { o.ExtraCharSpacing = i; }},
  };
  for (const TField& Field : Fields) {
    for (std::int32_t i4Value : kExtremes) {
      SCOPED_TRACE(std::string(Field.lpName) + " = " + std::to_string(i4Value));
      TWDEditorOptions Defaults;
      Defaults.LoadDefaults();
      // Defaults are restored each round, so only one field at a time holds an extreme value.
      W.EditorOptions->bCopyEditorOptionsFrom(nullptr, Defaults);
      // Tabs become spaces so the size bounds in ExpectUsableEditor catch a tab that expands into
      // a mountain of blanks.
      W.EditorOptions->Options.TabsToSpaces = true;
      W.EditorOptions->Options.SmartTabs = false;
      Field.Set(*W.EditorOptions, i4Value);
      W.ApplyOptions();
      ExpectUsableEditor(*W.SE);
      // The edits mark the document changed; the flag is cleared so the next round starts from an
      // unchanged document.
      W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
    }
  }
}
