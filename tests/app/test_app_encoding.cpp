// Encodings and line breaks in the real window: files in every encoding
// shown as text and saved back byte for byte, typed characters saved in the
// file's encoding, the question for a character it cannot hold, reopening
// and saving with another encoding, the fallback kept in the state file, and
// line breaks converted in one undo step.
#include <QLabel>
#include <QMenu>
#include <QStatusBar>

#include "app/tarx_edit.h"
#include "platform/app_state.h"
#include "platform/source_editor.h"
#include "tests/app/app_test_support.h"
#include "tests/support/process_probe.h"

using namespace app_test;
using namespace std::string_literals;

namespace {

class AppEncoding : public AppWindowTest {
protected:
  TfrmEditor& Open(const std::string& p_saName, const std::string& p_saBytes) {
    MakeFile(p_saName, p_saBytes);
    TfrmEditor& W = Window ? *Window : NewWindow();
    W.OpenCommandLineDocument({QString::fromStdString(Path(p_saName))});
    return W;
  }
  static QString Part(TfrmEditor& p_W, const char* p_saName) {
    auto* lpLabel = p_W.statusBar()->findChild<QLabel*>(QString::fromLatin1(p_saName));
    return lpLabel ? lpLabel->text() : QStringLiteral("(missing)");
  }
  static void ExpectPart(TfrmEditor& p_W, const char* p_saName, const std::string& p_saExpected) {
    const QString sExpected = QString::fromStdString(p_saExpected);
    tavix_test::bWaitFor([&] { return Part(p_W, p_saName) == sExpected; }, 2000);
    EXPECT_EQ(Part(p_W, p_saName).toStdString(), p_saExpected) << p_saName;
  }
  static void Type(TfrmEditor& p_W, const std::string& p_saChar) { p_W.SE->ExecuteCommand(ecChar, p_saChar); }
};

std::string saAllBytes() {
  std::string sa;
  for (int i = 0; i < 256; ++i) sa.push_back(static_cast<char>(i));
  return sa;
}

TEST_F(AppEncoding, OpenedAsTextAndSavedBackUnchanged) {
  struct TCase {
    const char* saName;
    std::string saBytes;
    std::string saText;  // what the editor shows, as UTF-8
    std::string saStatus;
  };
  const std::vector<TCase> aCases = {
      {"plain.txt", "caf\xC3\xA9\r\n", "caf\xC3\xA9\r\n", "UTF-8"},
      {"marked.txt", "\xEF\xBB\xBFhi\n", "hi\n", "UTF-8 BOM"},
      {"utf16le.txt", "\xFF\xFEh\0\xE9\0\r\0\n\0"s, "h\xC3\xA9\r\n", "UTF-16 LE BOM"},
      {"utf16be.txt", "\xFE\xFF\0h\x20\xAC\xD8\x3D\xDE\x00"s, "h\xE2\x82\xAC\xF0\x9F\x98\x80", "UTF-16 BE BOM"},
      {"utf32le.txt", "\xFF\xFE\0\0h\0\0\0"s, "h", "UTF-32 LE BOM"},
      {"nobom16.txt", "h\0i\0\n\0"s, "hi\n", "UTF-16 LE"},
      {"latin.txt", "caf\xE9 \x80\n", "caf\xC3\xA9 \xE2\x82\xAC\n", "Windows-1252"},
      // Not decodable without loss: kept as bytes.
      {"unpaired.txt", "\xFF\xFEh\0\x3D\xD8h\0"s, "\xFF\xFEh\0\x3D\xD8h\0"s, "Bytes"},
      {"odd.txt", "\xFF\xFEh\0i"s, "\xFF\xFEh\0i"s, "Bytes"},
      {"binary.bin", saAllBytes(), saAllBytes(), "Bytes"},
  };
  for (const TCase& Case : aCases) {
    SCOPED_TRACE(Case.saName);
    TfrmEditor& W = Open(Case.saName, Case.saBytes);
    EXPECT_TRUE(W.SE->saText() == Case.saText);
    ExpectPart(W, "stbEncoding", Case.saStatus);
    ASSERT_TRUE(W.bEditor_FileSave());
    EXPECT_TRUE(saReadBytes(Path(Case.saName)) == Case.saBytes);
  }
}

TEST_F(AppEncoding, TypedCharactersAreSavedInTheFilesEncoding) {
  struct TCase {
    const char* saName;
    std::string saBytes;
    bool bAtStart;
    std::string saTyped;
    std::string saSaved;
  };
  const std::vector<TCase> aCases = {
      {"a16.txt", "\xFF\xFEh\0i\0"s, true, "A", "\xFF\xFE" "A\0h\0i\0"s},
      {"e16be.txt", "\xFE\xFF\0h"s, false, "\xC3\xA9", "\xFE\xFF\0h\0\xE9"s},
      {"e1252.txt", "caf\xE9", false, "\xC3\xA9", "caf\xE9\xE9"},
      {"euro1252.txt", "\x80", false, "\xE2\x82\xAC", "\x80\x80"},
      {"euro32.txt", "\0\0\xFE\xFF\0\0\0h"s, false, "\xE2\x82\xAC", "\0\0\xFE\xFF\0\0\0h\0\0\x20\xAC"s},
  };
  for (const TCase& Case : aCases) {
    SCOPED_TRACE(Case.saName);
    TfrmEditor& W = Open(Case.saName, Case.saBytes);
    W.SE->SetSelStart(Case.bAtStart ? 1 : W.SE->i8TextLength() + 1);
    Type(W, Case.saTyped);
    ASSERT_TRUE(W.bEditor_FileSave());
    EXPECT_EQ(QByteArray::fromStdString(saReadBytes(Path(Case.saName))).toHex().toStdString(),
              QByteArray::fromStdString(Case.saSaved).toHex().toStdString());
  }
}

TEST_F(AppEncoding, CharacterTheEncodingCannotHoldIsAskedAbout) {
  struct TCase {
    const char* saAnswer;
    bool bSaved;
  };
  for (const TCase& Case : {TCase{"&No", false}, TCase{"&Yes", true}}) {
    SCOPED_TRACE(Case.saAnswer);
    TfrmEditor& W = Open("latin.txt", "caf\xE9\r\nab");
    // Line 2, after "ab": a character Windows-1252 has not.
    W.SE->SetSelStart(W.SE->i8TextLength() + 1);
    Type(W, "\xE4\xB8\xAD");
    auto Seen = AnswerNextModalByClicking(QString::fromLatin1(Case.saAnswer));
    EXPECT_EQ(W.bEditor_FileSave(), Case.bSaved);
    ASSERT_TRUE(Seen->bShown);
    EXPECT_TRUE(Seen->sText.contains(QStringLiteral("Line 2, column 3"))) << Seen->sText.toStdString();
    EXPECT_TRUE(Seen->sText.contains(QStringLiteral("Windows-1252"))) << Seen->sText.toStdString();
    if (Case.bSaved) {
      EXPECT_TRUE(saReadBytes(Path("latin.txt")) == "caf\xC3\xA9\r\nab\xE4\xB8\xAD");
      ExpectPart(W, "stbEncoding", "UTF-8");
      EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
    } else {
      // Nothing replaced, nothing written: the work is still unsaved.
      EXPECT_TRUE(saReadBytes(Path("latin.txt")) == "caf\xE9\r\nab");
      ExpectPart(W, "stbEncoding", "Windows-1252");
      EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
      W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
    }
  }
}

TEST_F(AppEncoding, ReopenWithEncoding) {
  TfrmEditor& W = Open("doc.txt", "caf\xC3\xA9");
  ExpectPart(W, "stbEncoding", "UTF-8");
  // The same bytes read as Windows-1252: two characters, saved back the same.
  W.Action("mnuFile_Reopen_windows-1252")->trigger();
  EXPECT_TRUE(W.SE->saText() == "caf\xC3\x83\xC2\xA9");
  ExpectPart(W, "stbEncoding", "Windows-1252");
  EXPECT_FALSE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  ASSERT_TRUE(W.bEditor_FileSave());
  EXPECT_TRUE(saReadBytes(Path("doc.txt")) == "caf\xC3\xA9");

  // All 256 bytes: binary when guessed, text when Windows-1252 is chosen,
  // and saved back unchanged.
  Open("all.bin", saAllBytes());
  ExpectPart(W, "stbEncoding", "Bytes");
  ASSERT_TRUE(W.bEditor_ReopenWithEncoding(TEncodingId::Windows1252));
  // 128 ASCII bytes, 0x80-0x9F as 5 two-byte C1 controls, 10 two-byte and
  // 17 three-byte letters and signs, 0xA0-0xFF as two bytes each.
  EXPECT_EQ(W.SE->i8TextLength(), 128 + 5 * 2 + 10 * 2 + 17 * 3 + 96 * 2);
  EXPECT_NE(W.SE->saText().find("\xE2\x82\xAC"), std::string::npos);
  ExpectPart(W, "stbEncoding", "Windows-1252");
  ASSERT_TRUE(W.bEditor_FileSave());
  EXPECT_TRUE(saReadBytes(Path("all.bin")) == saAllBytes());

  // Bytes that are not UTF-16: told, and the document stays as it was.
  Open("odd.txt", "abc");
  auto Seen = AnswerNextModalByClosing();
  EXPECT_FALSE(W.bEditor_ReopenWithEncoding(TEncodingId::Utf16LE));
  EXPECT_TRUE(Seen->bShown);
  EXPECT_TRUE(Seen->sText.contains(QStringLiteral("UTF-16 LE"))) << Seen->sText.toStdString();
  EXPECT_TRUE(W.SE->saText() == "abc");
  ExpectPart(W, "stbEncoding", "UTF-8");

  // Unsaved changes are asked about first; closing the question keeps them.
  Type(W, "x");
  auto Question = AnswerNextModalByClosing();
  EXPECT_FALSE(W.bEditor_ReopenWithEncoding(TEncodingId::Latin1));
  EXPECT_TRUE(Question->bShown);
  EXPECT_TRUE(W.SE->saText() == "xabc");
  EXPECT_TRUE(W.ARXEDIT->pvt_Read_pvt_bFileChanged());
  W.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
}

TEST_F(AppEncoding, SaveWithEncodingAndOpenAgain) {
  struct TCase {
    const char* saItem;
    std::string saSaved;
    std::string saStatus;
  };
  const std::vector<TCase> aCases = {
      {"mnuFile_SaveIn_utf-16-be-bom", "\xFE\xFF\0\xE9\0\r\0\n"s, "UTF-16 BE BOM"},
      {"mnuFile_SaveIn_utf-16-le-bom", "\xFF\xFE\xE9\0\r\0\n\0"s, "UTF-16 LE BOM"},
      {"mnuFile_SaveIn_utf-8-bom", "\xEF\xBB\xBF\xC3\xA9\r\n", "UTF-8 BOM"},
      {"mnuFile_SaveIn_iso-8859-1", "\xE9\r\n", "ISO-8859-1"},
      {"mnuFile_SaveIn_utf-8", "\xC3\xA9\r\n", "UTF-8"},
  };
  for (const TCase& Case : aCases) {
    SCOPED_TRACE(Case.saItem);
    TfrmEditor& W = Open("saved.txt", "\xC3\xA9\r\n");
    QAction* lpItem = W.Action(Case.saItem);
    ASSERT_NE(lpItem, nullptr);
    lpItem->trigger();
    EXPECT_TRUE(saReadBytes(Path("saved.txt")) == Case.saSaved);
    ExpectPart(W, "stbEncoding", Case.saStatus);
    // Saved again, it stays in that encoding.
    ASSERT_TRUE(W.bEditor_FileSave());
    EXPECT_TRUE(saReadBytes(Path("saved.txt")) == Case.saSaved);
    // Opened afresh it is found to be that encoding (the single-byte one by
    // the fallback chosen).
    if (Case.saStatus == "ISO-8859-1") W.mnuFile_FallbackEncodingClick(TEncodingId::Latin1);
    W.OpenCommandLineDocument({QString::fromStdString(Path("saved.txt"))});
    EXPECT_TRUE(W.SE->saText() == "\xC3\xA9\r\n");
    ExpectPart(W, "stbEncoding", Case.saStatus);
    W.mnuFile_FallbackEncodingClick(TEncodingId::Windows1252);
  }
}

TEST_F(AppEncoding, FallbackIsKeptInTheStateFile) {
  TfrmEditor& W = NewWindow();
  EXPECT_EQ(W.FallbackEncoding(), TEncodingId::Windows1252);
  W.Action("mnuFile_Fallback_iso-8859-1")->trigger();
  EXPECT_NE(saReadBytes(saStateDir + "/tavixedit/state.ini").find("file.fallback_encoding=iso-8859-1\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(saConfigDir + "/tavixeditor.cfg"));
  // A new window reads it: 0x80 is a C1 control in ISO-8859-1, the euro sign in Windows-1252.
  Window.reset();
  TfrmEditor& Again = Open("c1.txt", "\x80");
  EXPECT_EQ(Again.FallbackEncoding(), TEncodingId::Latin1);
  emit Again.Menu("mnuFile_FallbackEncoding")->aboutToShow();
  EXPECT_TRUE(Again.Action("mnuFile_Fallback_iso-8859-1")->isChecked());
  EXPECT_FALSE(Again.Action("mnuFile_Fallback_windows-1252")->isChecked());
  EXPECT_TRUE(Again.SE->saText() == "\xC2\x80");
  ExpectPart(Again, "stbEncoding", "ISO-8859-1");
}

TEST_F(AppEncoding, ConvertLineBreaksInOneUndoStep) {
  struct TCase {
    const char* saItem;
    std::string saBreak;
    std::string saConverted;
    std::string saStatus;
  };
  const std::string saMixed = "a\r\nb\nc\rd\r\n\r\n";
  const std::vector<TCase> aCases = {
      {"mnuEdit_LineBreaksCRLF", "\r\n", "a\r\nb\r\nc\r\nd\r\n\r\n", "CRLF"},
      {"mnuEdit_LineBreaksLF", "\n", "a\nb\nc\nd\n\n", "LF"},
      {"mnuEdit_LineBreaksCR", "\r", "a\rb\rc\rd\r\r", "CR"},
  };
  for (const TCase& Case : aCases) {
    SCOPED_TRACE(Case.saItem);
    // Starting from the one style that is not the target's.
    TfrmEditor& W = Open("breaks.txt", Case.saBreak == "\n" ? "x\r\n" + saMixed : "x\n" + saMixed);
    W.SE->SetSelStart(2);
    Type(W, "y");  // an edit before, which must stay when the conversion is undone
    W.Action(Case.saItem)->trigger();
    EXPECT_TRUE(W.SE->saText() == "xy" + Case.saBreak + Case.saConverted);
    ExpectPart(W, "stbLineBreak", Case.saStatus);
    // A new line follows the new style.
    W.SE->SetSelStart(W.SE->i8TextLength() + 1);
    W.SE->ExecuteCommand(ecLineBreak);
    EXPECT_TRUE(W.SE->saText() == "xy" + Case.saBreak + Case.saConverted + Case.saBreak);
    W.SE->Undo();
    W.SE->Undo();
    const std::string saOldBreak = Case.saBreak == "\n" ? "\r\n" : "\n";
    EXPECT_TRUE(W.SE->saText() == "xy" + saOldBreak + saMixed);
    // The style comes back with the text; redone, it goes again.
    EXPECT_EQ(W.SE->saLineBreak(), saOldBreak);
    ExpectPart(W, "stbLineBreak", saOldBreak == "\n" ? "LF" : "CRLF");
    W.SE->Redo();
    EXPECT_EQ(W.SE->saLineBreak(), Case.saBreak);
    EXPECT_TRUE(W.SE->saText() == "xy" + Case.saBreak + Case.saConverted);
    ASSERT_TRUE(W.bEditor_FileSave());
  }
}

}  // namespace
