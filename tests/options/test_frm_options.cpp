// The options dialog as a user drives it: the working copy, page changes,
// the three buttons and the title-bar close, and the saved file.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <functional>

#include "foundation/u01g_common.h"
#include "options/color_box.h"
#include "options/frm_options.h"
#include "tests/options/options_test_support.h"

using namespace options_test;

namespace {

// Drops every line holding ".uid=", keeping each other line with its newline.
std::string saWithoutUids(const std::string& p_saSnapshot) {
  std::string saOut;
  std::size_t uStart = 0;
  while (uStart < p_saSnapshot.size()) {
    std::size_t uEnd = p_saSnapshot.find('\n', uStart);
    uEnd = uEnd == std::string::npos ? p_saSnapshot.size() : uEnd + 1;
    const std::string saLine = p_saSnapshot.substr(uStart, uEnd - uStart);
    if (saLine.find(".uid=") == std::string::npos) saOut += saLine;
    uStart = uEnd;
  }
  return saOut;
}

// Pages are found by tab caption; a missing page is a non-fatal failure and the test goes on.
void ShowPage(TfrmOptions& p_Dlg, const std::string& p_saPage) {
  for (int i = 0; i < p_Dlg.Notebook1->count(); ++i)
    if (p_Dlg.Notebook1->tabText(i).toStdString() == p_saPage) {
      p_Dlg.Notebook1->setCurrentIndex(i);
      return;
    }
  ADD_FAILURE() << "no page " << p_saPage;
}

// Expands the parent so the node is shown before it becomes current.
void ChooseNode(QTreeWidget* p_lpTree, const std::string& p_saNode, const std::string& p_saParent = {}) {
  QTreeWidgetItem* lpNode = lpTreeNode(p_lpTree, p_saNode, p_saParent);
  ASSERT_NE(lpNode, nullptr) << p_saNode;
  if (lpNode->parent()) lpNode->parent()->setExpanded(true);
  p_lpTree->setCurrentItem(lpNode);
}

// Runs the dialog modally; p_Actions is what the user does in it and must
// end by closing it (a button or the title bar).
std::int32_t RunDialog(TfrmOptions& p_Dlg, std::function<void(TfrmOptions&)> p_Actions) {
  // The callback runs when the next modal window appears. Any other window is a failure and is
  // closed, and a dialog the actions left open is closed too, so ShowModal returns.
  auto Seen = AnswerNextModal([&p_Dlg, p_Actions](QWidget* p_lpBox) {
    if (p_lpBox != &p_Dlg) {
      ADD_FAILURE() << "expected the options dialog, got " << p_lpBox->metaObject()->className();
      p_lpBox->close();
      return;
    }
    p_Actions(p_Dlg);
    if (p_Dlg.isVisible()) {
      ADD_FAILURE() << "the dialog is still open";
      p_Dlg.close();
    }
  });
  // The dialog's result: 1 for Ok, 0 for Cancel, as the tests below expect.
  const std::int32_t iResult = p_Dlg.ShowModal();
  // False when the callback never ran, that is, no modal window appeared.
  EXPECT_TRUE(Seen->bShown);
  return iResult;
}

// Sets C++ keywords red and bold on the Syntax page.
void MakeCppKeywordsRedAndBold(TfrmOptions& p_Dlg) {
  ShowPage(p_Dlg, "Syntax");
  ChooseComboEntry(p_Dlg.cboLanguage, "C++");
  ChooseNode(p_Dlg.Syntax_Tree, "Keywords", "Colors and Attributes");
  // Keywords under "Colors and Attributes" must open the attribute panel, or the edits below would
  // go to another panel.
  ASSERT_EQ(p_Dlg.Panels->VisiblePanel(), p_Dlg.Panels->panelAttri);
  p_Dlg.Panels->panelattri_foreground->SetColor(0x0000FF);
  // The first style box; a later test reads it back as Style.Bold.
  p_Dlg.Panels->panelattri_style[0]->setChecked(true);
}

void TypeTabWidth(TfrmOptions& p_Dlg, const char* p_saWidth) {
  ShowPage(p_Dlg, "Editor");
  ChooseNode(p_Dlg.Editor_Tree, "Tab Width");
  ASSERT_EQ(p_Dlg.Panels->VisiblePanel(), p_Dlg.Panels->panelTextBox);
  // Only typed; the value reaches the working copy when the panel is left or Ok is pressed.
  p_Dlg.Panels->paneltextbox_edit->setText(QString::fromLatin1(p_saWidth));
}

class FrmOptionsTest : public ConfigFolderTest {
protected:
  // Defaults are loaded after the configuration folder is set up, fresh for each test.
  void SetUp() override {
    ConfigFolderTest::SetUp();
    Live = DefaultOptions();
  }
  std::unique_ptr<TWDEditorOptions> Live;
};

}  // namespace

TEST_F(FrmOptionsTest, FixedLayoutAndEveryCaptionFits) {
  TfrmOptions Dlg(*Live);
  Dlg.show();
  EXPECT_EQ(Dlg.windowTitle(), QStringLiteral("Options"));
  // The window and notebook keep fixed sizes.
  EXPECT_EQ(Dlg.size(), QSize(608, 442));
  EXPECT_EQ(Dlg.Notebook1->geometry(), QRect(0, 0, 600, 392));
  for (QPushButton* lpButton : {Dlg.Options_btnSave, Dlg.Options_btnApply, Dlg.Options_btnCancel}) {
    EXPECT_EQ(lpButton->size(), QSize(103, 40));
    EXPECT_TRUE(Dlg.rect().contains(lpButton->geometry()));
  }
  EXPECT_EQ(Dlg.Options_btnSave->text(), QStringLiteral("&Save"));
  EXPECT_EQ(Dlg.Options_btnApply->text(), QStringLiteral("&Ok"));
  EXPECT_EQ(Dlg.Options_btnCancel->text(), QStringLiteral("&Cancel"));
  ShowPage(Dlg, "Editor");
  // On the Editor page the notebook narrows to 273 pixels, leaving the rest to the panels.
  EXPECT_EQ(Dlg.Notebook1->width(), 273);
  // All four tabs are whole within the narrowed notebook, each wide enough for its caption.
  QTabBar* lpTabs = Dlg.Notebook1->tabBar();
  const QStringList asPages = {"File Extentions", "Languages", "Editor", "Syntax"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Dlg.Notebook1->tabText(i), asPages[i]);
    const QRect Tab = lpTabs->tabRect(i);
    // Each tab is at least as wide as its caption's advance in the tab bar's font.
    EXPECT_GE(Tab.width(), lpTabs->fontMetrics().horizontalAdvance(asPages[i])) << i;
    // The tab's right edge, mapped into the notebook, must lie within the narrowed width.
    EXPECT_LE(lpTabs->mapTo(Dlg.Notebook1, Tab.topRight()).x(), 273) << i;
  }
  // Every label and button of every page shows its whole caption.
  for (int iPage = 0; iPage < 4; ++iPage) {
    Dlg.Notebook1->setCurrentIndex(iPage);
    QWidget* lpPage = Dlg.Notebook1->widget(iPage);
    SCOPED_TRACE(Dlg.Notebook1->tabText(iPage).toStdString());
    for (QLabel* lpLabel : lpPage->findChildren<QLabel*>()) {
      if (lpLabel->text().isEmpty()) continue;
      // Word-wrapped into a 10000-pixel-high box, the result is the size the text needs at the
      // label's width.
      const QRect Needed = lpLabel->fontMetrics().boundingRect(
          QRect(0, 0, lpLabel->width(), 10000), Qt::TextWordWrap | int(lpLabel->alignment()), lpLabel->text());
      EXPECT_LE(Needed.width(), lpLabel->width()) << lpLabel->objectName().toStdString();
      EXPECT_LE(Needed.height(), lpLabel->height()) << lpLabel->objectName().toStdString();
    }
    // 8 pixels beyond the caption leave room for the button's frame.
    for (QPushButton* lpButton : lpPage->findChildren<QPushButton*>())
      EXPECT_GE(lpButton->width(), lpButton->fontMetrics().horizontalAdvance(lpButton->text()) + 8)
          << lpButton->objectName().toStdString();
  }
  // The same inside every panel, placed as it is shown, with a long heading.
  for (QWidget* lpPanel : Dlg.Panels->Panels()) {
    SCOPED_TRACE(lpPanel->objectName().toStdString());
    // All panels are hidden first, then this one is placed as the dialog places it.
    Dlg.Panels->HidePanels();
    Dlg.Panels->PositionPanel(lpPanel);
    for (QLabel* lpHeading : lpPanel->findChildren<QLabel*>())
      if (lpHeading->text().isEmpty()) lpHeading->setText(QStringLiteral("Namespace Attribute Value"));
    // The name-value panel's labels are given the longer of their captions.
    Dlg.Panels->panelnamevaluepair_lbl1->setText(QStringLiteral("Name:"));
    Dlg.Panels->panelnamevaluepair_lbl2->setText(QStringLiteral("Command:"));
    // Lets pending layout and geometry events run before sizes are read.
    QApplication::processEvents();
    EXPECT_TRUE(QRect(0, 0, 608, 442).contains(lpPanel->geometry()));
    for (QWidget* lpChild : lpPanel->findChildren<QWidget*>()) {
      // Only visible widgets placed directly on the panel are checked.
      if (!lpChild->isVisibleTo(lpPanel) || lpChild->parentWidget() != lpPanel) continue;
      EXPECT_TRUE(lpPanel->rect().contains(lpChild->geometry())) << lpChild->objectName().toStdString();
      // Each child is at least as wide as its minimum size hint, or the panel width less 16 when
      // that is smaller.
      EXPECT_GE(lpChild->width(), std::min(lpChild->minimumSizeHint().width(), lpPanel->width() - 16))
          << lpChild->objectName().toStdString();
      EXPECT_GE(lpChild->height(), lpChild->minimumSizeHint().height()) << lpChild->objectName().toStdString();
    }
  }
}

TEST_F(FrmOptionsTest, PagesCarryTheirCaptionsAndHints) {
  TfrmOptions Dlg(*Live);
  Dlg.show();
  struct TCase {
    QWidget* lpWidget;
    // A null caption or hint skips that check for the widget.
    const char* saText;  // caption, or null
    const char* saHint;  // hint, or null
  };
  const std::vector<TCase> Cases = {
      {Dlg.lblLanguage, "Language Filter for Settings",
       "This selects WHICH Language you are viewing or editting settings for."},
      {Dlg.Options_btnSave, nullptr, "Save Configuration to Disk"},
      {Dlg.Options_btnApply, nullptr, "Apply changes to Editor, but do NOT save settings to disk."},
      {Dlg.Options_btnCancel, nullptr, "close this window without changing anything."},
      {Dlg.FileExt_cboLanguage, nullptr, "Use to look at which file extensions are associated with each language"},
      {Dlg.editNewExt, nullptr, "Enter new file extension here"},
      {Dlg.FileExt_btnAdd, "Add New File Extension", "Add new file extension to this language"},
      {Dlg.FileExt_btnDelete, "Delete File Extension", "remove a file extention from this  language"},
      {Dlg.Language_cboDefaultHighlight, nullptr,
       "Set default language for when editor can not tell based on file extension."},
      {Dlg.Language_btnAdd, "Add New Language", "Add new file extension to this language"},
      {Dlg.Language_btnDelete, "Delete Language", "remove a file extention from this  language"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpWidget->objectName().toStdString());
    if (Case.saText) {
      // qobject_cast gives null for other widget types, so only the matching check runs.
      if (auto* lpLabel = qobject_cast<QLabel*>(Case.lpWidget)) {
        EXPECT_EQ(lpLabel->text().toStdString(), Case.saText);
      }
      if (auto* lpButton = qobject_cast<QPushButton*>(Case.lpWidget)) {
        EXPECT_EQ(lpButton->text().toStdString(), Case.saText);
      }
    }
    if (Case.saHint) {
      EXPECT_EQ(Case.lpWidget->toolTip().toStdString(), Case.saHint);
    }
  }
  // Captions of every label in the dialog, on all pages, shown or not.
  QStringList asLabels;
  for (QLabel* lpLabel : Dlg.findChildren<QLabel*>()) asLabels << lpLabel->text();
  for (const char* saLabel :
       {"Language Filter", "Associated File Extentions", "New File Extension", "<-- Select Extension to Delete -->",
        "Default Syntax Highlight", "Languages", "New Language Short Name", "New Language Description",
        "<-- Select Language to Delete -->", "General Editor Behavior and Color Configuration",
        "Language Specific Syntax and Color Configuration"})
    EXPECT_TRUE(asLabels.contains(QString::fromLatin1(saLabel))) << saLabel;
  // Add and Delete start disabled with nothing typed or chosen.
  EXPECT_FALSE(Dlg.FileExt_btnAdd->isEnabled());
  EXPECT_FALSE(Dlg.FileExt_btnDelete->isEnabled());
  EXPECT_FALSE(Dlg.Language_btnAdd->isEnabled());
  EXPECT_FALSE(Dlg.Language_btnDelete->isEnabled());
  // The Editor tree's 27 nodes, in order.
  ASSERT_EQ(Dlg.Editor_Tree->topLevelItemCount(), 27);
  EXPECT_EQ(Dlg.Editor_Tree->topLevelItem(0)->text(0), QStringLiteral("Block Indent"));
  EXPECT_EQ(Dlg.Editor_Tree->topLevelItem(26)->text(0), QStringLiteral("Want Tabs"));
}

TEST_F(FrmOptionsTest, CancelAfterEditsChangesNothingAndTheNextOpeningStartsFromTheLiveSettings) {
  const std::string saBefore = saSnapshot(*Live);
  {
    TfrmOptions Dlg(*Live);
    const std::int32_t iResult = RunDialog(Dlg, [](TfrmOptions& D) {
      TypeTabWidth(D, "3");
      MakeCppKeywordsRedAndBold(D);
      ShowPage(D, "Languages");
      D.Language_editNew->setText(QStringLiteral("RUST"));
      D.Language_btnAdd->click();
      ChooseComboEntry(D.Language_cboDefaultHighlight, "Java");
      // The combo shows "Java" while the working copy stores the short name.
      EXPECT_EQ(D.tempOptions->saDefaultLang, "JAVA");
      D.Options_btnCancel->click();
    });
    // Cancel gives 0 even after edits.
    EXPECT_EQ(iResult, 0);
  }
  EXPECT_SAME_SETTINGS(saSnapshot(*Live), saBefore);
  // Cancel writes no configuration file.
  EXPECT_FALSE(std::filesystem::exists(ConfigFile()));

  TfrmOptions Again(*Live);
  Again.show();
  // A new dialog's working copy starts from the live settings, not from the cancelled edits.
  EXPECT_SAME_SETTINGS(saSnapshot(*Again.tempOptions), saBefore);
  TypeTabWidth(Again, "8");
  EXPECT_EQ(Again.Panels->paneltextbox_edit->text(), QStringLiteral("8"));
}

// Enter in a text field takes the field's own action where it has one (the
// new extension, the new language's short name and description) and presses
// Ok everywhere else, on every page and panel alike.
TEST_F(FrmOptionsTest, EnterInAFieldTakesItsActionOrPressesOk) {
  // One field that gets Enter, whether Enter closes the dialog with Ok, what the still-open dialog
  // must show, and what the live settings must hold afterwards.
  struct TCase {
    const char* lpName;
    std::function<QLineEdit*(TfrmOptions&)> Open;  // shows and fills in the field that gets Enter
    bool bPressesOk;
    std::function<void(TfrmOptions&)> CheckOpen;  // the dialog after the field's own action
    std::function<void(TWDEditorOptions&)> CheckLive;
  };
  // Returns the Open step for a given typed extension, so the typed and empty cases share it.
  auto NewExtension = [](const char* p_lpTyped) {
    return [p_lpTyped](TfrmOptions& D) {
      ShowPage(D, "File Extentions");
      ChooseComboEntry(D.FileExt_cboLanguage, "C++");
      D.editNewExt->setText(QString::fromLatin1(p_lpTyped));
      return D.editNewExt;
    };
  };
  auto NewLanguage = [](bool p_bInDescription) {
    return [p_bInDescription](TfrmOptions& D) {
      ShowPage(D, "Languages");
      D.Language_editNew->setText(QStringLiteral("RUST"));
      D.Language_editNewDesc->setText(QStringLiteral("Rust"));
      return p_bInDescription ? D.Language_editNewDesc : D.Language_editNew;
    };
  };
  // Checks that one "Rust" entry is listed and the short-name field was cleared by the add.
  auto bHasRust = [](TfrmOptions& D) {
    const auto aFound = D.Language_List->findItems(QStringLiteral("Rust"), Qt::MatchExactly);
    EXPECT_EQ(aFound.size(), 1);
    EXPECT_TRUE(D.Language_editNew->text().isEmpty());
  };
  const std::vector<TCase> Cases = {
      {"NewFileExtension", NewExtension("cxx"), false,
       [](TfrmOptions& D) {
         EXPECT_FALSE(D.FileExt_Listbox->findItems(QStringLiteral("cxx"), Qt::MatchExactly).isEmpty());
         EXPECT_TRUE(D.editNewExt->text().isEmpty());
       },
       [](TWDEditorOptions& L) { EXPECT_FALSE(L.ExtXDL.FoundItem_saValue("cxx")); }},
      // Nothing typed: the action cannot be taken and nothing else happens.
      {"NewFileExtensionEmpty", NewExtension(""), false,
       [](TfrmOptions& D) { EXPECT_EQ(D.FileExt_Listbox->count(), 3); }, [](TWDEditorOptions&) {}},
      {"NewLanguageShortName", NewLanguage(false), false, bHasRust,
       [](TWDEditorOptions& L) { EXPECT_EQ(L.lpFindLangOptions("RUST"), nullptr); }},
      {"NewLanguageDescription", NewLanguage(true), false, bHasRust,
       [](TWDEditorOptions& L) { EXPECT_EQ(L.lpFindLangOptions("RUST"), nullptr); }},
      {"EditorTextBox",
       [](TfrmOptions& D) {
         TypeTabWidth(D, "7");
         return D.Panels->paneltextbox_edit;
       },
       true, nullptr, [](TWDEditorOptions& L) { EXPECT_EQ(L.TabWidth, 7); }},
      {"EditorFormField",
       [](TfrmOptions& D) {
         ShowPage(D, "Editor");
         ChooseNode(D.Editor_Tree, "Gutter");
         D.Panels->panelgutter_width->setText(QStringLiteral("41"));
         return D.Panels->panelgutter_width;
       },
       true, nullptr, [](TWDEditorOptions& L) { EXPECT_EQ(L.Gutter.Width, 41); }},
  };
  // Return, and keypad Enter with the keypad modifier, must behave alike.
  const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> aKeys[] = {
      {"Return", {Qt::Key_Return, Qt::NoModifier}},
      {"KeypadEnter", {Qt::Key_Enter, Qt::KeypadModifier}},
  };
  for (const TCase& Case : Cases) {
    for (const auto& [lpKeyName, Key] : aKeys) {
      SCOPED_TRACE(std::string(Case.lpName) + "." + lpKeyName);
      // Fresh live settings for each case and key, so one run's Ok cannot change the next.
      auto lpLive = DefaultOptions();
      TfrmOptions Dlg(*lpLive);
      const std::int32_t iResult = RunDialog(Dlg, [&Case, Key = Key](TfrmOptions& D) {
        QLineEdit* lpField = Case.Open(D);
        ASSERT_TRUE(lpField->isVisible());
        lpField->setFocus();
        QTest::keyClick(lpField, Key.first, Key.second);
        // Enter pressed Ok and the dialog is closed, so nothing is left to do.
        if (Case.bPressesOk) return;
        EXPECT_TRUE(D.isVisible()) << "Enter closed the dialog";
        // Stops here so nothing is done on a dialog Enter already closed.
        if (!D.isVisible()) return;
        Case.CheckOpen(D);
        D.Options_btnCancel->click();
      });
      // 1 when Enter pressed Ok, 0 after the Cancel above.
      EXPECT_EQ(iResult, Case.bPressesOk ? 1 : 0);
      Case.CheckLive(*lpLive);
    }
  }
}

// The typed value is stored from the open panel without leaving the node, applied to the live
// settings, and nothing is written.
TEST_F(FrmOptionsTest, OkStoresTheOpenPanelFirstAndAppliesWithoutSaving) {
  TfrmOptions Dlg(*Live);
  const std::int32_t iResult = RunDialog(Dlg, [](TfrmOptions& D) {
    TypeTabWidth(D, "4");  // typed, node not left
    D.Options_btnApply->click();
  });
  EXPECT_EQ(iResult, 1);
  EXPECT_EQ(Live->TabWidth, 4);
  EXPECT_FALSE(std::filesystem::exists(ConfigFile()));
}

TEST_F(FrmOptionsTest, SaveThenCancelReturnsZeroWithTheFileWritten) {
  TfrmOptions Dlg(*Live);
  std::shared_ptr<TModalSeen> Saved;
  const std::int32_t iResult = RunDialog(Dlg, [&](TfrmOptions& D) {
    TypeTabWidth(D, "6");
    // The answer is queued before Save is clicked, since Save shows its message modally.
    Saved = AnswerNextModalByClicking("OK");
    D.Options_btnSave->click();
    D.Options_btnCancel->click();
  });
  // Cancel after a Save still gives 0.
  EXPECT_EQ(iResult, 0);
  ASSERT_TRUE(Saved->bShown);
  EXPECT_EQ(Saved->sText.toStdString(), "Your settings saved successfully to: " + ConfigFile());
  // Save copies the working values into the live settings and then writes them to the file.
  EXPECT_EQ(Live->TabWidth, 6) << "the live settings already hold what was saved";
  TWDEditorOptions Read;
  ASSERT_TRUE(Read.bLoadEditorOptionsFromFile(nullptr, ConfigFile()));
  EXPECT_EQ(Read.TabWidth, 6);
}

TEST_F(FrmOptionsTest, SaveThenTitleBarCloseReturnsOne) {
  TfrmOptions Dlg(*Live);
  const std::int32_t iResult = RunDialog(Dlg, [](TfrmOptions& D) {
    TypeTabWidth(D, "5");
    AnswerNextModalByClicking("OK");
    D.Options_btnSave->click();
    D.close();
  });
  // Unlike a plain title-bar close, a close after a successful Save gives 1.
  EXPECT_EQ(iResult, 1);
  EXPECT_EQ(Live->TabWidth, 5);
}

TEST_F(FrmOptionsTest, TitleBarCloseWithoutSaveReturnsZero) {
  TfrmOptions Dlg(*Live);
  const std::int32_t iResult = RunDialog(Dlg, [](TfrmOptions& D) {
    TypeTabWidth(D, "5");
    D.close();
  });
  EXPECT_EQ(iResult, 0);
  // The live settings keep their default tab width of 8.
  EXPECT_EQ(Live->TabWidth, 8);
}

TEST_F(FrmOptionsTest, SaveThatCannotWriteLeavesEverythingAsItWas) {
  // The configuration home lies below a plain file: no folder can be made.
  const std::string saBlocker = saConfigDir + "/blocker";
  { std::ofstream(saBlocker) << "x"; }
  ::setenv("XDG_CONFIG_HOME", (saBlocker + "/cfg").c_str(), 1);
  const std::string saBefore = saSnapshot(*Live);
  TfrmOptions Dlg(*Live);
  Dlg.show();
  TypeTabWidth(Dlg, "2");
  auto Told = AnswerNextModalByClicking("OK");
  Dlg.Options_btnSave->click();
  // Drops the answer if no message appeared, so it cannot answer a later dialog.
  tavix_test::PendingAnswers().clear();
  ASSERT_TRUE(Told->bShown) << "a failed save must be told";
  EXPECT_EQ(Told->sText.toStdString(), "Unable to save your settings to: " + saBlocker + "/cfg/tavixeditor.cfg" +
                                           "\r\nIOError: " + saIOResult(3));
  EXPECT_EQ(Dlg.Panels->paneltextbox_edit->text(), QStringLiteral("2")) << "the values entered stay";
  // A failed save leaves the dialog's result at 0.
  EXPECT_EQ(Dlg.iResult, 0);
  EXPECT_TRUE(Dlg.isVisible()) << "the dialog stays open";
  EXPECT_SAME_SETTINGS(saSnapshot(*Live), saBefore);
}

TEST_F(FrmOptionsTest, SwitchingPagesClosesAndStoresThePanel) {
  for (const char* saPage : {"File Extentions", "Languages"}) {
    SCOPED_TRACE(saPage);
    TfrmOptions Dlg(*Live);
    Dlg.show();
    // Full width until the Editor page shows its panels.
    EXPECT_EQ(Dlg.Notebook1->width(), 600);
    ShowPage(Dlg, "Editor");
    EXPECT_EQ(Dlg.Notebook1->width(), 273);
    ChooseNode(Dlg.Editor_Tree, "Right Edge");
    Dlg.Panels->paneltextbox_edit->setText(QStringLiteral("100"));
    ShowPage(Dlg, saPage);
    EXPECT_EQ(Dlg.Notebook1->width(), 600);
    EXPECT_EQ(Dlg.Panels->VisiblePanel(), nullptr);
    // Leaving the Editor page stores the open panel's value into the working copy.
    EXPECT_EQ(Dlg.tempOptions->RightEdge, 100);
    EXPECT_TRUE(Dlg.saPanelPage.empty());
    EXPECT_FALSE(Dlg.cboLanguage->isVisible());
    // Back on the Editor page the node's panel opens again with the stored value.
    ShowPage(Dlg, "Editor");
    // The node stays chosen, so returning to the page reopens its panel.
    EXPECT_EQ(Dlg.Panels->VisiblePanel(), Dlg.Panels->panelTextBox);
    EXPECT_EQ(Dlg.Panels->paneltextbox_edit->text(), QStringLiteral("100"));
  }
}

TEST_F(FrmOptionsTest, ChoosingAnotherNodeLeavesOnlyTheNewPanelVisible) {
  TfrmOptions Dlg(*Live);
  Dlg.show();
  ShowPage(Dlg, "Editor");
  ChooseNode(Dlg.Editor_Tree, "Right Edge Color");
  // The color panel's heading follows the caption of the chosen node.
  EXPECT_EQ(Dlg.Panels->panelcolor_lbl->text(), QStringLiteral("Right Edge Color"));
  ChooseNode(Dlg.Editor_Tree, "Block Indent");
  ChooseNode(Dlg.Editor_Tree, "Color");
  EXPECT_EQ(Dlg.Panels->panelcolor_lbl->text(), QStringLiteral("Color"));
  // Every panel is counted, so a panel left over from an earlier node would show here.
  int iVisible = 0;
  for (QWidget* lpPanel : Dlg.Panels->Panels()) iVisible += lpPanel->isVisible() ? 1 : 0;
  EXPECT_EQ(iVisible, 1);
  EXPECT_EQ(Dlg.Panels->VisiblePanel(), Dlg.Panels->panelcolor);
}

TEST_F(FrmOptionsTest, SyntaxPageWithoutALanguageOpensNothing) {
  TfrmOptions Dlg(*Live);
  Dlg.show();
  ShowPage(Dlg, "Syntax");
  EXPECT_TRUE(Dlg.cboLanguage->isVisible());
  EXPECT_TRUE(Dlg.lblLanguage->isVisible());
  // No language is chosen at first, so the tree stays empty and no panel opens.
  EXPECT_EQ(Dlg.cboLanguage->currentIndex(), -1);
  EXPECT_EQ(Dlg.Notebook1->width(), 600);
  EXPECT_EQ(Dlg.Panels->VisiblePanel(), nullptr);
  EXPECT_EQ(Dlg.Syntax_Tree->topLevelItemCount(), 0);
  // The filter lists every language, sorted.
  ASSERT_EQ(Dlg.cboLanguage->count(), 15);
  EXPECT_EQ(Dlg.cboLanguage->itemText(0), QStringLiteral("BAS"));
  EXPECT_EQ(Dlg.cboLanguage->itemText(14), QStringLiteral("XML"));
}

TEST_F(FrmOptionsTest, LanguageFilterSwitchStoresIntoThePreviousLanguage) {
  TfrmOptions Dlg(*Live);
  Dlg.show();
  MakeCppKeywordsRedAndBold(Dlg);
  EXPECT_EQ(Dlg.Notebook1->width(), 273);
  ChooseComboEntry(Dlg.cboLanguage, "Java");
  // Switching the filter stored the C++ edits into CPP before Java's tree was loaded.
  const TWDLangOptions* lpCpp = Dlg.tempOptions->lpFindLangOptions("CPP");
  EXPECT_EQ(lpCpp->KeyAttri.Foreground, 0x0000FF);
  EXPECT_TRUE(lpCpp->KeyAttri.Style.Bold);
  EXPECT_FALSE(Dlg.tempOptions->lpFindLangOptions("JAVA")->KeyAttri.Style.Bold);
  // The tree is Java's now, nothing chosen, no panel.
  EXPECT_NE(lpTreeNode(Dlg.Syntax_Tree, "Document", "Colors and Attributes"), nullptr);
  EXPECT_EQ(lpTreeNode(Dlg.Syntax_Tree, "Assembler", "Colors and Attributes"), nullptr);
  EXPECT_EQ(Dlg.Syntax_Tree->currentItem(), nullptr);
  EXPECT_EQ(Dlg.Panels->VisiblePanel(), nullptr);
  // The same caption under two top-level nodes opens two different panels.
  ChooseComboEntry(Dlg.cboLanguage, "Text Files");
  // The same Keywords caption under two parents opens the memo panel in one case and the attribute
  // panel in the other.
  ChooseNode(Dlg.Syntax_Tree, "Keywords", "Syntax Properies");
  EXPECT_EQ(Dlg.Panels->VisiblePanel(), Dlg.Panels->panelMemo);
  ChooseNode(Dlg.Syntax_Tree, "Keywords", "Colors and Attributes");
  EXPECT_EQ(Dlg.Panels->VisiblePanel(), Dlg.Panels->panelAttri);
}

TEST_F(FrmOptionsTest, DebugModeShowsItsMessages) {
  TfrmOptions Dlg(*Live);
  Dlg.bDebug = true;
  // Queued before show, because the init message appears while the dialog opens.
  auto Init = AnswerNextModalByClicking("OK");
  Dlg.show();
  ASSERT_TRUE(Init->bShown);
  EXPECT_EQ(Init->sText.toStdString(),
            "DEBUG: bOptions_Init\r\nbOk: TRUE\r\nEditorOptions.ExtXDL.ListCount: 23\r\n"
            "tempOptions.ExtXDL.ListCount: 23\r\n");
  ShowPage(Dlg, "Syntax");
  auto Enter = AnswerNextModalByClicking("OK");
  ChooseComboEntry(Dlg.cboLanguage, "Perl");
  ASSERT_TRUE(Enter->bShown);
  EXPECT_EQ(Enter->sText.toStdString(), "panelpageenter - syntax name: PERL value:");
  // Two answers queued: leaving the Syntax page shows one message, and entering Languages shows
  // none.
  auto Leave = AnswerNextModalByClicking("OK");
  auto EnterAgain = AnswerNextModalByClicking("OK");
  ShowPage(Dlg, "Languages");
  EXPECT_EQ(Leave->sText.toStdString(), "panelpageleave - syntax: PERL");
  EXPECT_FALSE(EnterAgain->bShown);
  // The second answer was never used and is dropped here.
  tavix_test::PendingAnswers().clear();
}

TEST_F(FrmOptionsTest, RoundTripOfOneChangeOnEachPage) {
  TfrmOptions Dlg(*Live);
  std::string saWorkingCopy;
  const std::int32_t iResult = RunDialog(Dlg, [&](TfrmOptions& D) {
    ShowPage(D, "File Extentions");
    ChooseComboEntry(D.FileExt_cboLanguage, "C++");
    D.editNewExt->setText(QStringLiteral("cxx"));
    D.FileExt_btnAdd->click();
    ShowPage(D, "Languages");
    D.Language_editNew->setText(QStringLiteral("RUST"));
    D.Language_editNewDesc->setText(QStringLiteral("Rust"));
    D.Language_btnAdd->click();
    ChooseComboEntry(D.Language_cboDefaultHighlight, "Rust");
    TypeTabWidth(D, "3");
    MakeCppKeywordsRedAndBold(D);
    // Answers the success message of the Save below.
    AnswerNextModalByClicking("OK");
    D.Options_btnSave->click();
    // The working copy as it was saved, before Cancel closes the dialog.
    saWorkingCopy = saSnapshot(*D.tempOptions);
    D.Options_btnCancel->click();
  });
  EXPECT_EQ(iResult, 0);
  TWDEditorOptions Read;
  ASSERT_TRUE(Read.bLoadEditorOptionsFromFile(nullptr, ConfigFile()));
  // Language numbers are written but never read back.
  EXPECT_SAME_SETTINGS(saWithoutUids(saSnapshot(Read)), saWithoutUids(saWorkingCopy));
  // The live settings match the working copy, since Save applied them.
  EXPECT_SAME_SETTINGS(saSnapshot(*Live), saWorkingCopy);
  EXPECT_EQ(Read.saDefaultLang, "RUST");
  EXPECT_EQ(Read.TabWidth, 3);
  ASSERT_TRUE(Read.ExtXDL.FoundItem_saValue("cxx"));
  // The found "cxx" entry belongs to the CPP language.
  EXPECT_EQ(Read.ExtXDL.Item_saName(), "CPP");
  EXPECT_TRUE(Read.lpFindLangOptions("CPP")->KeyAttri.Style.Bold);
  EXPECT_NE(Read.lpFindLangOptions("RUST"), nullptr);
}
