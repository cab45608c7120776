// Readable under any desktop theme: where the settings leave the editor's
// text or background open, both come from one source. Under a dark palette
// with the default settings every language's styles keep their contrast;
// menus and dialogs still follow the desktop.
#include <QMenuBar>
#include <QPalette>
#include <Qsci/qscilexer.h>
#include <Qsci/qsciscintillabase.h>

#include <cmath>
#include <set>

#include "platform/highlighter.h"
#include "tests/app/app_test_support.h"

using namespace app_test;

namespace {

// Contrast ratio as accessibility guidelines define it: 1 (none) to 21.
double dLuminance(const QColor& p_Color) {
  const auto Linear = [](double p_d) { return p_d <= 0.03928 ? p_d / 12.92 : std::pow((p_d + 0.055) / 1.055, 2.4); };
  return 0.2126 * Linear(p_Color.redF()) + 0.7152 * Linear(p_Color.greenF()) + 0.0722 * Linear(p_Color.blueF());
}

double dContrast(const QColor& p_A, const QColor& p_B) {
  const double dA = dLuminance(p_A), dB = dLuminance(p_B);
  return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}

// A dark desktop theme as the GTK bridge hands it to the program.
QPalette DarkPalette() {
  QPalette Pal;
  const QColor Dark(0x24, 0x24, 0x24), Light(0xEE, 0xEE, 0xEE);
  for (QPalette::ColorRole Role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
    Pal.setColor(Role, Dark);
  for (QPalette::ColorRole Role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
    Pal.setColor(Role, Light);
  Pal.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xE4));
  Pal.setColor(QPalette::HighlightedText, Qt::white);
  return Pal;
}

QColor StyleColor(TSourceEditor& p_Editor, unsigned p_u4Message, int p_i4Style) {
  const long i8 = p_Editor.SendScintilla(p_u4Message, static_cast<unsigned long>(p_i4Style));
  return QColor(static_cast<int>(i8 & 0xFF), static_cast<int>((i8 >> 8) & 0xFF), static_cast<int>((i8 >> 16) & 0xFF));
}

class TPaletteScope {
public:
  explicit TPaletteScope(const QPalette& p_Palette) : pvt_Old(QApplication::palette()) {
    QApplication::setPalette(p_Palette);
  }
  ~TPaletteScope() { QApplication::setPalette(pvt_Old); }
  TPaletteScope(const TPaletteScope&) = delete;
  TPaletteScope& operator=(const TPaletteScope&) = delete;

private:
  QPalette pvt_Old;
};

}  // namespace

TEST_F(AppWindowTest, EveryLanguageIsReadableWithDefaultSettingsUnderADarkDesktopTheme) {
  TPaletteScope Dark(DarkPalette());
  TfrmEditor& W = NewWindow();
  // One file per language the default extension table reaches.
  const char* const kFiles[] = {"a.txt", "a.c",   "a.java", "a.sql", "a.py",   "a.lfm", "a.pas", "a.php",
                                "a.bas", "a.xml", "a.sh",   "a.html", "a.css", "a.tex", "a.pl"};
  std::set<std::string> Slots;
  for (const char* lpFile : kFiles) {
    SCOPED_TRACE(lpFile);
    ASSERT_TRUE(W.bEditor_OpenFile(MakeFile(lpFile, "x = y + 1;\n")));
    TSourceEditor* lpSlot = W.SE;
    Slots.insert(lpSlot->objectName().toStdString());
    // The editor's own pair, and the default style as it is drawn.
    EXPECT_GE(dContrast(lpSlot->TextColor(), lpSlot->PaperColor()), 4.5);
    for (int i4Style : {0, static_cast<int>(QsciScintillaBase::STYLE_DEFAULT)}) {
      const QColor Fore = StyleColor(*lpSlot, QsciScintillaBase::SCI_STYLEGETFORE, i4Style);
      const QColor Back = StyleColor(*lpSlot, QsciScintillaBase::SCI_STYLEGETBACK, i4Style);
      EXPECT_GE(dContrast(Fore, Back), 3.0) << "style " << i4Style << ": " << Fore.name().toStdString() << " on "
                                            << Back.name().toStdString();
    }
    // Plain words of the language: identifiers and operators, where it has
    // them. Some lexers mark unknown words in pure red (4:1 on white), so
    // these need the guidelines' floor for readable text, not their ideal.
    THighlighter* lpHighlighter = W.HighlighterOf(lpSlot);
    ASSERT_NE(lpHighlighter, nullptr);
    QsciLexer* lpLexer = lpHighlighter->lpLexer();
    for (TAttriRole Role : {TAttriRole::Identifier, TAttriRole::Symbol, TAttriRole::Operator, TAttriRole::Text})
      for (int i4Style : lpHighlighter->Styles(Role))
        EXPECT_GE(dContrast(lpLexer->color(i4Style), lpLexer->paper(i4Style)), 3.0)
            << AttriRole(Role).saCaption << " style " << i4Style << ": " << lpLexer->color(i4Style).name().toStdString()
            << " on " << lpLexer->paper(i4Style).name().toStdString();
  }
  EXPECT_EQ(Slots.size(), std::size(kFiles));
  // The window's own parts keep following the desktop.
  EXPECT_EQ(W.menuBar()->palette().color(QPalette::Window), DarkPalette().color(QPalette::Window));
}

TEST_F(AppWindowTest, TextAndBackgroundNeverComeFromTwoSources) {
  struct TCase {
    const char* lpName;
    std::int32_t i4Background;  // the settings' editor colour
    std::int32_t i4Text;        // the settings' font colour
    QColor Paper, Text;         // expected on the editor
  };
  const QPalette Pal = DarkPalette();
  const std::int32_t clWindow = static_cast<std::int32_t>(0x80000005u);
  const std::int32_t clWindowText = static_cast<std::int32_t>(0x80000008u);
  const std::vector<TCase> Cases = {
      {"fixed white background, text left open", 0xFFFFFF, clDefault, Qt::white, Qt::black},
      {"fixed white background, text a system colour", 0xFFFFFF, clWindowText, Qt::white, Qt::black},
      {"fixed dark background, text left open", 0x302010, clDefault, QColor(0x10, 0x20, 0x30), Qt::white},
      {"both system colours: both from the palette", clWindow, clWindowText, Pal.color(QPalette::Base),
       Pal.color(QPalette::Text)},
      {"fixed black text, background a system colour", clWindow, 0x000000, Qt::white, Qt::black},
      {"both fixed: as the settings say", 0x00FFFF, 0x800000, QColor(0xFF, 0xFF, 0x00), QColor(0x00, 0x00, 0x80)},
  };
  TPaletteScope Dark(Pal);
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TfrmEditor& W = NewWindow();
    W.EditorOptions->Color = Case.i4Background;
    W.EditorOptions->Font.Color = Case.i4Text;
    W.ApplyOptions();
    W.OpenCommandLineDocument({QString::fromStdString(MakeFile("t.c", "int x = y + 1;\n"))});
    EXPECT_EQ(W.SE->PaperColor(), Case.Paper);
    EXPECT_EQ(W.SE->TextColor(), Case.Text);
    // Drawn so: the default style, and C's identifiers, which have no colour of their own.
    EXPECT_EQ(StyleColor(*W.SE, QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT), Case.Paper);
    QsciLexer* lpLexer = W.HighlighterOf(W.SE)->lpLexer();
    for (int i4Style : W.HighlighterOf(W.SE)->Styles(TAttriRole::Identifier)) {
      EXPECT_EQ(lpLexer->color(i4Style), Case.Text) << i4Style;
      EXPECT_EQ(lpLexer->paper(i4Style), Case.Paper) << i4Style;
    }
  }
}
