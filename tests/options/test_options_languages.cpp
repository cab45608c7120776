// The "File Extentions" and "Languages" pages, typed into and clicked as a
// user does; each case starts from the built-in lists.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <functional>

#include "options/frm_options.h"
#include "options/language_lists.h"
#include "tests/options/options_test_support.h"

using namespace options_test;

namespace {

// Collects the item texts of a list widget in row order.
std::vector<std::string> Items(const QListWidget* p_lpList) {
  std::vector<std::string> asOut;
  for (int i = 0; i < p_lpList->count(); ++i) asOut.push_back(p_lpList->item(i)->text().toStdString());
  return asOut;
}

// Collects the item captions of a combo box in index order.
std::vector<std::string> Entries(const QComboBox* p_lpBox) {
  std::vector<std::string> asOut;
  for (int i = 0; i < p_lpBox->count(); ++i) asOut.push_back(p_lpBox->itemText(i).toStdString());
  return asOut;
}

// A linear search, used where only membership matters and not position.
bool bContains(const std::vector<std::string>& p_as, const std::string& p_sa) {
  return std::find(p_as.begin(), p_as.end(), p_sa) != p_as.end();
}

// The page's action: the message box it shows (if any) is answered and
// recorded; the returned text is empty when no box appeared.
std::string saClickAndAnswer(QPushButton* p_lpButton) {
  // The answer is registered before the click because any message box appears while click() is
  // still running.
  auto Seen = AnswerNextModalByClicking("OK");
  // Qt ignores a click on a disabled button. Checking first turns a silently ignored click into a
  // failure that names the button.
  EXPECT_TRUE(p_lpButton->isEnabled()) << p_lpButton->objectName().toStdString();
  p_lpButton->click();
  // Answers that no box used are cleared, so a leftover OK cannot answer a box raised by a later
  // case.
  tavix_test::PendingAnswers().clear();
  return Seen->bShown ? Seen->sText.toStdString() : std::string();
}

void AddExtension(TfrmOptions& D, const char* p_saLanguage, const char* p_saTyped) {
  // Page 0 is the extension page. Choosing a language there is what fills FileExt_Listbox with
  // that language's extensions.
  D.Notebook1->setCurrentIndex(0);
  ChooseComboEntry(D.FileExt_cboLanguage, p_saLanguage);
  D.editNewExt->setText(QString::fromLatin1(p_saTyped));
}

void AddLanguage(TfrmOptions& D, const char* p_saShort, const char* p_saDesc) {
  // Page 1 is the language page. Only the two fields are filled here, and the caller clicks the
  // add button.
  D.Notebook1->setCurrentIndex(1);
  D.Language_editNew->setText(QString::fromLatin1(p_saShort));
  D.Language_editNewDesc->setText(QString::fromLatin1(p_saDesc));
}

}  // namespace

// Each case fills a page and names the button to press. Clicking it must raise exactly saMessage
// (or no box when saMessage is empty), and then Check inspects the dialog and its working copy.
TEST(OptionsLanguagePages, EdgeCases) {
  struct TCase {
    const char* lpName;
    std::function<QPushButton*(TfrmOptions&)> Do;  // fills the page, returns the button to click
    std::string saMessage;                         // empty: no box
    std::function<void(TfrmOptions&)> Check;
  };
  const std::string saCharsExt = "Periods and spaces are not allowed in file extenstions. Periods are implied.";
  const std::string saCharsLang = "Periods, Equal signs and Spaces are not allowed in language shortname.";
  const std::vector<TCase> Cases = {
      {"extension typed with blanks around it is stored trimmed",
       [](TfrmOptions& D) {
         AddExtension(D, "C++", "  cxx  ");
         return D.FileExt_btnAdd;
       },
       "",
       [](TfrmOptions& D) {
         EXPECT_TRUE(bContains(Items(D.FileExt_Listbox), "cxx"));
         EXPECT_TRUE(D.editNewExt->text().isEmpty());
         // Once the value is found, Item_saName gives the language code it is stored under. The
         // language chosen as "C++" stores its extensions under CPP.
         ASSERT_TRUE(D.tempOptions->ExtXDL.FoundItem_saValue("cxx", true));
         EXPECT_EQ(D.tempOptions->ExtXDL.Item_saName(), "CPP");
       }},
      {"letter case of a new extension is kept",
       [](TfrmOptions& D) {
         AddExtension(D, "Perl", "PM");
         return D.FileExt_btnAdd;
       },
       "", [](TfrmOptions& D) { EXPECT_TRUE(D.tempOptions->ExtXDL.FoundItem_saValue("PM", true)); }},
      {"extension with an inner blank",
       [](TfrmOptions& D) {
         AddExtension(D, "C++", " c xx ");
         return D.FileExt_btnAdd;
       },
       saCharsExt,
       [](TfrmOptions& D) {
         // The text is trimmed before it is checked, so a rejected entry leaves the trimmed text
         // in the field.
         EXPECT_EQ(D.editNewExt->text(), QStringLiteral("c xx")) << "the trimmed text stays in the field";
         EXPECT_FALSE(D.tempOptions->ExtXDL.FoundItem_saValue("c xx"));
       }},
      {"extension with a period",
       [](TfrmOptions& D) {
         AddExtension(D, "C++", ".cxx");
         return D.FileExt_btnAdd;
       },
       saCharsExt, [](TfrmOptions& D) { EXPECT_FALSE(D.tempOptions->ExtXDL.FoundItem_saValue(".cxx")); }},
      {"extension already used, other letter case",
       [](TfrmOptions& D) {
         // "PAS" matches FPC's "pas" regardless of letter case. The box names the owning language,
         // and C++ keeps its three extensions.
         AddExtension(D, "C++", "PAS");
         return D.FileExt_btnAdd;
       },
       "That File Extension is already in use for FPC",
       [](TfrmOptions& D) { EXPECT_EQ(Items(D.FileExt_Listbox), (std::vector<std::string>{"c", "cpp", "h"})); }},
      {"deleting an extension",
       [](TfrmOptions& D) {
         D.Notebook1->setCurrentIndex(0);
         ChooseComboEntry(D.FileExt_cboLanguage, "FreePascal");
         // FreePascal starts with pas and pp. After pp is deleted, no row stays selected, so the
         // delete button is disabled.
         ChooseListItem(D.FileExt_Listbox, "pp");
         return D.FileExt_btnDelete;
       },
       "",
       [](TfrmOptions& D) {
         EXPECT_EQ(Items(D.FileExt_Listbox), (std::vector<std::string>{"pas"}));
         EXPECT_FALSE(D.tempOptions->ExtXDL.FoundItem_saValue("pp"));
         EXPECT_FALSE(D.FileExt_btnDelete->isEnabled());
       }},
      {"short name equal to a display name apart from case",
       [](TfrmOptions& D) {
         // A new short name is compared against display names as well as short names, ignoring
         // case. The box shows the clash as code:display name, and the count stays at the built-in
         // 15.
         AddLanguage(D, "freepascal", "Another Pascal");
         return D.Language_btnAdd;
       },
       "That Language is already in use for FPC:FreePascal",
       [](TfrmOptions& D) {
         EXPECT_EQ(D.tempOptions->LangXDL.iItems, 15);
         EXPECT_EQ(D.Language_editNewDesc->text(), QStringLiteral("Another Pascal"));
       }},
      {"short name equal to a short name apart from case",
       [](TfrmOptions& D) {
         // The blanks are trimmed before the comparison, and the field keeps the trimmed "cpp".
         AddLanguage(D, " cpp ", "My C");
         return D.Language_btnAdd;
       },
       "That Language is already in use for CPP:C++",
       [](TfrmOptions& D) {
         EXPECT_EQ(D.tempOptions->LangXDL.iItems, 15);
         EXPECT_EQ(D.Language_editNew->text(), QStringLiteral("cpp"));
       }},
      {"short name with an equal sign",
       [](TfrmOptions& D) {
         AddLanguage(D, "A=B", "");
         return D.Language_btnAdd;
       },
       saCharsLang, [](TfrmOptions& D) { EXPECT_EQ(D.tempOptions->LangXDL.iItems, 15); }},
      {"short name with a period",
       [](TfrmOptions& D) {
         AddLanguage(D, "A.B", "");
         return D.Language_btnAdd;
       },
       saCharsLang, [](TfrmOptions& D) { EXPECT_EQ(D.tempOptions->LangXDL.iItems, 15); }},
      {"short name with an inner blank",
       [](TfrmOptions& D) {
         AddLanguage(D, "A B", "");
         return D.Language_btnAdd;
       },
       saCharsLang, [](TfrmOptions& D) { EXPECT_EQ(D.tempOptions->LangXDL.iItems, 15); }},
      {"new language with an empty description is named by its short name",
       [](TfrmOptions& D) {
         // The short name is trimmed to RUST. The blank description is trimmed to nothing, so the
         // short name is used as the display name as well. A non-null lpCurrentLangOptions shows
         // the language received its own options.
         AddLanguage(D, "  RUST ", "   ");
         return D.Language_btnAdd;
       },
       "",
       [](TfrmOptions& D) {
         ASSERT_TRUE(D.tempOptions->LangXDL.FoundItem_saName("RUST", true));
         EXPECT_EQ(D.tempOptions->LangXDL.Item_saValue(), "RUST");
         EXPECT_NE(D.tempOptions->lpCurrentLangOptions(), nullptr);
         // Every page and both drop-downs show it, the fields are emptied.
         EXPECT_TRUE(bContains(Items(D.Language_List), "RUST"));
         EXPECT_TRUE(bContains(Entries(D.Language_cboDefaultHighlight), "RUST"));
         EXPECT_TRUE(bContains(Entries(D.FileExt_cboLanguage), "RUST"));
         EXPECT_TRUE(bContains(Entries(D.cboLanguage), "RUST"));
         EXPECT_TRUE(D.Language_editNew->text().isEmpty());
         EXPECT_TRUE(D.Language_editNewDesc->text().isEmpty());
       }},
      {"deleting the default language",
       [](TfrmOptions& D) {
         // "Text Files" is the default highlight language at the start, stored as TEXT.
         D.Notebook1->setCurrentIndex(1);
         EXPECT_EQ(saComboChoice(D.Language_cboDefaultHighlight), "Text Files");
         ChooseListItem(D.Language_List, "Text Files");
         return D.Language_btnDelete;
       },
       "",
       [](TfrmOptions& D) {
         EXPECT_EQ(D.tempOptions->LangXDL.iItems, 14);
         EXPECT_EQ(D.tempOptions->lpFindLangOptions("TEXT"), nullptr);
         // Deleting the default language leaves saDefaultLang at TEXT even though no options
         // remain for it. The default drop-down then shows no choice.
         EXPECT_EQ(D.tempOptions->saDefaultLang, "TEXT");
         EXPECT_EQ(saComboChoice(D.Language_cboDefaultHighlight), "<none>");
         EXPECT_TRUE(D.tempOptions->ExtXDL.FoundItem_saValue("txt")) << "its extensions stay";
         EXPECT_FALSE(bContains(Items(D.Language_List), "Text Files"));
       }},
      {"the extension list is empty after the pages are filled again",
       [](TfrmOptions& D) {
         // The HTML extensions are on screen first, so the check can show that adding a language
         // refills the pages and drops that choice.
         D.Notebook1->setCurrentIndex(0);
         ChooseComboEntry(D.FileExt_cboLanguage, "HTML - HyperText Markup Language");
         EXPECT_EQ(Items(D.FileExt_Listbox), (std::vector<std::string>{"arx", "htm", "html"}));
         AddLanguage(D, "GO", "Go");
         return D.Language_btnAdd;
       },
       "",
       [](TfrmOptions& D) {
         EXPECT_EQ(D.FileExt_cboLanguage->currentIndex(), -1);
         EXPECT_EQ(D.FileExt_Listbox->count(), 0);
         EXPECT_FALSE(D.FileExt_btnAdd->isEnabled());
       }},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Every case gets fresh defaults and a new dialog bound to them. The check at the end confirms
    // that the live options still hold 15 languages, so edits reach only tempOptions.
    auto lpLive = DefaultOptions();
    TfrmOptions Dlg(*lpLive);
    Dlg.show();
    QPushButton* lpButton = Case.Do(Dlg);
    EXPECT_EQ(saClickAndAnswer(lpButton), Case.saMessage);
    Case.Check(Dlg);
    EXPECT_EQ(lpLive->LangXDL.iItems, 15) << "only the working copy changes";
  }
}

TEST(OptionsLanguagePages, ButtonsFollowTheFieldsAndChoices) {
  auto lpLive = DefaultOptions();
  TfrmOptions Dlg(*lpLive);
  Dlg.show();
  Dlg.editNewExt->setText(QStringLiteral("zz"));
  // Add needs both a chosen language and non-blank text. Blanks alone keep it disabled, as the
  // check at 445 shows.
  EXPECT_FALSE(Dlg.FileExt_btnAdd->isEnabled()) << "no language chosen yet";
  ChooseComboEntry(Dlg.FileExt_cboLanguage, "SQL");
  EXPECT_TRUE(Dlg.FileExt_btnAdd->isEnabled());
  Dlg.editNewExt->setText(QStringLiteral("   "));
  EXPECT_FALSE(Dlg.FileExt_btnAdd->isEnabled());
  EXPECT_FALSE(Dlg.FileExt_btnDelete->isEnabled());
  ChooseListItem(Dlg.FileExt_Listbox, "sql");
  EXPECT_TRUE(Dlg.FileExt_btnDelete->isEnabled());

  Dlg.Language_editNew->setText(QStringLiteral(" "));
  EXPECT_FALSE(Dlg.Language_btnAdd->isEnabled());
  Dlg.Language_editNew->setText(QStringLiteral("X"));
  EXPECT_TRUE(Dlg.Language_btnAdd->isEnabled());
  ChooseListItem(Dlg.Language_List, "SQL");
  EXPECT_TRUE(Dlg.Language_btnDelete->isEnabled());
  // The default drop-down lists the languages in list order and sets the default.
  EXPECT_EQ(Entries(Dlg.Language_cboDefaultHighlight).front(), "BAS");
  ChooseComboEntry(Dlg.Language_cboDefaultHighlight, "Python");
  // The drop-down shows display names, but choosing "Python" stores the code PYTHON as the
  // default.
  EXPECT_EQ(Dlg.tempOptions->saDefaultLang, "PYTHON");
}

// A language added in the dialog can immediately take an extension, which is stored under its
// code. It also receives a syntax tree on page 3.
TEST(OptionsLanguagePages, ANewLanguageGetsItsExtensionAndItsOwnTree) {
  auto lpLive = DefaultOptions();
  TfrmOptions Dlg(*lpLive);
  Dlg.show();
  AddLanguage(Dlg, "RUST", "Rust");
  EXPECT_EQ(saClickAndAnswer(Dlg.Language_btnAdd), "");
  AddExtension(Dlg, "Rust", "rs");
  EXPECT_EQ(saClickAndAnswer(Dlg.FileExt_btnAdd), "");
  ASSERT_TRUE(Dlg.tempOptions->ExtXDL.FoundItem_saValue("rs"));
  EXPECT_EQ(Dlg.tempOptions->ExtXDL.Item_saName(), "RUST");
  Dlg.Notebook1->setCurrentIndex(3);
  ChooseComboEntry(Dlg.cboLanguage, "Rust");
  // An added language gets the general-purpose tree.
  EXPECT_NE(lpTreeNode(Dlg.Syntax_Tree, "StringDelimiter", "Syntax Properies"), nullptr);
}

TEST(OptionsLanguageLists, TrimAndLookupsWithoutTheDialog) {
  // Spaces, tabs, CR and LF are removed from both ends, while the inner blank is kept.
  EXPECT_EQ(saTrimField(" \t ab c\r\n"), "ab c");
  auto lpOptions = DefaultOptions();
  // The lookup goes by display name regardless of letter case, so "c++" finds C++. An unknown name
  // gives an empty list.
  EXPECT_EQ(ExtensionsOf(*lpOptions, "c++"), (std::vector<std::string>{"c", "cpp", "h"}));
  EXPECT_TRUE(ExtensionsOf(*lpOptions, "No Such Language").empty());
  std::string saEmpty = "   ";
  // A blank extension is neither added nor reported: nothing changes and no message is returned.
  const TPageChange Nothing = AddExtension(*lpOptions, "C++", saEmpty);
  EXPECT_FALSE(Nothing.bChanged);
  EXPECT_TRUE(Nothing.saMessage.empty());
  std::string saExt = "zz";
  // A real extension for an unknown language returns an error message instead of being placed.
  EXPECT_EQ(AddExtension(*lpOptions, "No Such Language", saExt).saMessage,
            "ERROR: 201008150336 - Unable to place new extension.");
  // Deleting or defaulting an unknown language returns false and leaves the default at TEXT.
  EXPECT_FALSE(DeleteLanguage(*lpOptions, "No Such Language"));
  EXPECT_FALSE(SetDefaultLanguage(*lpOptions, "No Such Language"));
  EXPECT_EQ(lpOptions->saDefaultLang, "TEXT");
}
