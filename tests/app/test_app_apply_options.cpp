// Choosing the language and slot from the file name, and copying the
// settings onto the visible editor.
#include <QAction>
#include <QMenu>

#include "app/frm_editor.h"
#include "platform/highlighter.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// Names a document and applies the options, as the file commands do.
void ApplyFor(TfrmEditor& p_W, const std::string& p_saFileName) {
  // The name must be set before ApplyOptions, which reads it to choose the language.
  p_W.ARXEDIT->saFileName = p_saFileName;
  p_W.ApplyOptions();
}

TWDLangOptions* Lang(TfrmEditor& p_W, const std::string& p_saCode) {
  return p_W.EditorOptions->lpFindLangOptions(p_saCode);
}

}  // namespace

// Each row names the expected current language, the object name of the visible slot, and which
// language's settings apply.
TEST_F(AppWindowTest, LanguageAndSlotFromTheFileName) {
  struct TCase {
    const char* lpName;
    std::string saFileName;
    std::function<void(TWDEditorOptions&)> Prepare;  // changes to the built-in lists
    std::string saLang;
    const char* lpSlot;
    const char* lpSettings;  // the language whose settings apply; null for none
  };
  // Only the last extension is looked up, so archive.tar.gz is read by its gz; the rows show that
  // a code matched by exact spelling chooses the slot, while the settings are found in any case,
  // so cpp gives the plain-text slot but the CPP settings.
  const std::vector<TCase> Cases = {
      {"upper-case Pascal extension", "/src/Main.PAS", nullptr, "FPC", "SEFPC", "FPC"},
      {"only the last extension counts", "/src/archive.tar.gz", nullptr, "TEXT", "SEANY", "TEXT"},
      {"no extension", "/src/Makefile", nullptr, "TEXT", "SEANY", "TEXT"},
      {"unnamed document", "", nullptr, "TEXT", "SEANY", "TEXT"},
      {"lower-case code from the extension list",
       "/src/x.cxx",
       [](TWDEditorOptions& o) { o.ExtXDL.AppendItem_saName_N_saValue("cpp", "cxx"); },
       "cpp", "SEANY", "CPP"},
      {"BASIC source", "/src/form.bas", nullptr, "BASIC", "SEBAS", "BAS"},
      {"the profile's own code also picks the BASIC slot",
       "/src/macro.vbs",
       [](TWDEditorOptions& o) { o.ExtXDL.AppendItem_saName_N_saValue("BAS", "vbs"); },
       "BAS", "SEBAS", "BAS"},
      {"a profile written as BASIC is found too",
       "/src/form.bas",
       [](TWDEditorOptions& o) {
         // ASSERT_TRUE inside a lambda that returns void leaves only the lambda, so a missing item
         // fails the case without stopping the loop.
         ASSERT_TRUE(o.LangXDL.FoundItem_saName("BAS"));
         o.LangXDL.Item_saName("BASIC");
       },
       "BASIC", "SEBAS", "BASIC"},
      {"code without settings", "/src/x.zz",
       [](TWDEditorOptions& o) { o.ExtXDL.AppendItem_saName_N_saValue("ZED", "zz"); },
       "ZED", "SEANY", nullptr},
      {"exact code picks the slot, any case finds the settings", "/src/x.py", nullptr, "PYTHON", "SEPY", "PYTHON"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    // Each case gets a fresh window; NewWindow replaces the previous one, so no case sees another
    // case's list changes.
    TfrmEditor& W = NewWindow();
    // List changes go in before the name is applied, because ApplyOptions reads the lists at that
    // point.
    if (Case.Prepare) Case.Prepare(*W.EditorOptions);
    ApplyFor(W, Case.saFileName);
    EXPECT_EQ(W.ARXEDIT->saCurrentLang, Case.saLang);
    EXPECT_EQ(W.SE->objectName().toStdString(), Case.lpSlot);
    EXPECT_TRUE(W.SE->isVisibleTo(W.Client()));
    if (Case.lpSettings) {
      ASSERT_NE(W.ARXEDIT->LangOptions, nullptr);
      EXPECT_EQ(W.ARXEDIT->LangOptions, Lang(W, Case.lpSettings));
    } else {
      EXPECT_EQ(W.ARXEDIT->LangOptions, nullptr);
    }
    // The Run menu is shown exactly when some language's settings were found.
    EXPECT_EQ(W.Action("mnuRun")->isVisible(), Case.lpSettings != nullptr);
  }
}

TEST_F(AppWindowTest, LanguageSettingsReachTheSlotsHighlighter) {
  TfrmEditor& W = NewWindow();
  // The BASIC profile is kept under "BAS"; its colours must reach the BASIC slot.
  TWDLangOptions* lpBas = Lang(W, "BAS");
  ASSERT_NE(lpBas, nullptr);
  // A changed foreground and an italic comment style make the copied attribute distinguishable
  // from the default.
  lpBas->CommentAttri.Foreground = 0x0000FF;
  lpBas->CommentAttri.Style.Italic = true;
  ApplyFor(W, "/src/form.bas");
  ASSERT_EQ(W.SE, W.SEBAS);
  // The whole comment attribute of the slot's highlighter must equal the profile's.
  EXPECT_EQ(W.HighlighterOf(W.SEBAS)->Attri(TAttriRole::Comment), lpBas->CommentAttri);

  // A lower-case code finds the C/C++ settings, which go to the plain-text slot's highlighter.
  W.EditorOptions->ExtXDL.AppendItem_saName_N_saValue("cpp", "cxx");
  TWDLangOptions* lpCpp = Lang(W, "CPP");
  lpCpp->KeyAttri.Foreground = 0x00FF00;
  ApplyFor(W, "/src/x.cxx");
  ASSERT_EQ(W.SE, W.SEANY);
  EXPECT_EQ(W.HighlighterOf(W.SEANY)->Attri(TAttriRole::Key), lpCpp->KeyAttri);
  // The C/C++ slot's highlighter keeps its own key attribute: the settings reach only the slot in
  // use.
  EXPECT_NE(W.HighlighterOf(W.SECPP)->Attri(TAttriRole::Key), lpCpp->KeyAttri);
}

TEST_F(AppWindowTest, EditorWideSettingsReachTheVisibleSlot) {
  TfrmEditor& W = NewWindow();
  // Editor-wide values apply to whichever slot becomes visible, here the Java one.
  W.EditorOptions->TabWidth = 5;
  W.EditorOptions->RightEdge = 100;
  ApplyFor(W, "/src/a.java");
  ASSERT_EQ(W.SE, W.SEJAVA);
  EXPECT_EQ(W.SE->tabWidth(), 5);
  EXPECT_EQ(W.SE->edgeColumn(), 100);
}

TEST_F(AppWindowTest, SlotSwitchKeepsUnsavedChanges) {
  TfrmEditor& W = NewWindow();
  ApplyFor(W, "/src/a.c");
  ASSERT_EQ(W.SE, W.SECPP);
  W.SE->SetSelText("int x;\n");
  ASSERT_TRUE(bSaveEnabled());
  // Switching slots moves the text to the new slot, empties and hides the old one, and keeps the
  // changed flag.
  ApplyFor(W, "/src/A.java");
  EXPECT_EQ(W.SE, W.SEJAVA);
  EXPECT_EQ(W.SEJAVA->saText(), "int x;\n");
  EXPECT_EQ(W.SECPP->saText(), "");
  EXPECT_TRUE(W.SECPP->isHidden());
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  EXPECT_TRUE(bSaveEnabled());

  // Unchanged documents stay unchanged through a switch.
  W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  // With the flag cleared, a further switch leaves it cleared, and the Save action follows the
  // flag.
  ApplyFor(W, "/src/a.pl");
  EXPECT_EQ(W.SE, W.SEPERL);
  EXPECT_EQ(W.SE->saText(), "int x;\n");
  EXPECT_FALSE(bSaveEnabled());
}

TEST_F(AppWindowTest, RunMenuUserCommands) {
  TfrmEditor& W = NewWindow();
  TWDLangOptions* lpCpp = Lang(W, "CPP");
  ASSERT_NE(lpCpp, nullptr);
  lpCpp->User1Name = "";
  lpCpp->User1Command = "indent %1";
  lpCpp->User2Name = "Lint";
  lpCpp->User2Command = "";
  lpCpp->User3Name = "&Lint";
  lpCpp->User3Command = "cppcheck %1";
  lpCpp->User4Command = "";
  lpCpp->User5Name = "Docs";
  ApplyFor(W, "/src/a.cpp");
  struct TCase {
    const char* lpItem;
    const char* lpCaption;
    bool bVisible;
  };
  // Per the rows: an empty name shows the command as the caption, a name with an empty command
  // stays hidden, and an item with neither keeps its numbered default caption "User &4" and stays
  // hidden.
  const std::vector<TCase> Cases = {
      {"mnuRun_User1", "indent %1", true}, {"mnuRun_User2", "Lint", false}, {"mnuRun_User3", "&Lint", true},
      {"mnuRun_User4", "User &4", false},   {"mnuRun_User5", "Docs", true},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpItem);
    EXPECT_EQ(W.Action(Case.lpItem)->text().toStdString(), Case.lpCaption);
    EXPECT_EQ(W.Action(Case.lpItem)->isVisible(), Case.bVisible);
  }
  // The toolbar buttons keep their own captions.
  EXPECT_EQ(W.Action("tbUser1")->text().toStdString(), "User 1");
  EXPECT_TRUE(W.Action("tbUser2")->isVisible());

  // A language without settings hides the menu; the next one with settings brings it back.
  W.EditorOptions->ExtXDL.AppendItem_saName_N_saValue("ZED", "zz");
  // The zz extension maps to ZED, a code with no settings, and that hides the Run menu.
  ApplyFor(W, "/src/a.zz");
  EXPECT_FALSE(W.Action("mnuRun")->isVisible());
  ApplyFor(W, "/src/a.cpp");
  EXPECT_TRUE(W.Action("mnuRun")->isVisible());
}

TEST_F(AppWindowTest, DebugModeNeverOverwritesTheDocumentWithTheExtensionTable) {
  TfrmEditor& W = NewWindow();
  W.SE->SetSelText("precious text\n");
  W.ARXEDIT->bDebug = true;
  W.ARXEDIT->saFileName = "/src/a.unknownext";
  // Every debug box of the call is answered; count them.
  std::vector<std::shared_ptr<TModalSeen>> Boxes;
  // Five answers are queued, one more than the four boxes expected, so an extra box would still be
  // answered and counted.
  for (int i = 0; i < 5; ++i) Boxes.push_back(AnswerNextModalByClicking(QStringLiteral("Ok")));
  W.ApplyOptions();
  // The unused answer is dropped so that it cannot answer a box raised by later code.
  DropPendingAnswers();
  std::vector<std::string> asTexts;
  for (const auto& Box : Boxes)
    if (Box->bShown) asTexts.push_back(Box->sText.toStdString());
  const std::vector<std::string> asExpected = {
      "ApplyOptions - Begin",
      "ApplyOptions - (Step1) CurrentLang: TEXT",
      "ApplyOptions - (Step2) Ext: UNKNOWNEXT Not found in ExtXDL.",
      "ApplyOptions - (Step3) Filename:/src/a.unknownext Ext: UNKNOWNEXT CurrentLang: TEXT",
  };
  // The extension is reported in upper case and the language stays TEXT.
  EXPECT_EQ(asTexts, asExpected);
  // The document text is untouched, while SECO receives the table markup.
  EXPECT_EQ(W.SE->saText(), "precious text\n");
  EXPECT_NE(W.SECO->saText().find("<table"), std::string::npos);
}
