// The font panel: filling it from a font and writing it back, and the
// "Font Dialog..." button.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>

#include <type_traits>
#include <utility>

#include "options/color_box.h"
#include "tests/options/options_test_support.h"

using namespace options_test;

namespace {

// Collects every item caption of a combo box in index order, so a whole pick list can be compared
// with one EXPECT_EQ against a vector of std::string.
std::vector<std::string> NameEntries(const QComboBox* p_lpBox) {
  std::vector<std::string> asOut;
  for (int i = 0; i < p_lpBox->count(); ++i) asOut.push_back(p_lpBox->itemText(i).toStdString());
  return asOut;
}

}  // namespace

// A freshly built panel already holds fixed pick lists, and the comparison covers the whole list,
// so order counts. Before any font is loaded, the name list holds only the capitalised "Default"
// entry. The NameEntries test below shows the lowercase "default" after FontToFontPanel.
TEST(OptionsFontPanel, PickListsHoldTheirEntries) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  const std::vector<std::string> asCharSets = {
      "ANSI_CHARSET",   "ARABIC_CHARSET",  "BALTIC_CHARSET",   "CHINESEBIG5_CHARSET", "DEFAULT_CHARSET",
      "EASTEUROPE_CHARSET", "GB2312_CHARSET", "GREEK_CHARSET",  "HANGEUL_CHARSET",     "HEBREW_CHARSET",
      "JOHAB_CHARSET",  "MAC_CHARSET",     "OEM_CHARSET",      "RUSSIAN_CHARSET",     "SHIFTJIS_CHARSET",
      "SYMBOL_CHARSET", "THAI_CHARSET",    "TURKISH_CHARSET",  "VIETNAMESE_CHARSET"};
  EXPECT_EQ(NameEntries(P.panelfont_charset), asCharSets);
  EXPECT_EQ(NameEntries(P.panelfont_name), (std::vector<std::string>{"Default"}));
  EXPECT_EQ(NameEntries(P.panelfont_pitch), (std::vector<std::string>{"Default", "Fixed", "Variable"}));
  EXPECT_EQ(NameEntries(P.panelfont_quality),
            (std::vector<std::string>{"Antialiased", "Cleartype", "Cleartype Natural", "Default", "Draft",
                                      "Non-Antialiased", "Proof"}));
}

// Each case loads a font name, checks the name list and its current entry, may pick another entry,
// then writes back. An empty name and the name "default" both land on the built-in "default" entry
// and come back empty. "Default" with a capital is treated as an ordinary face added after it. In
// "a face, default chosen", Liberation Mono is shown first, and then picking "default" stores an
// empty name.
TEST(OptionsFontPanel, NameEntries) {
  struct TCase {
    const char* lpName;
    std::string saFontName;
    std::vector<std::string> asShown;
    std::string saChosen;
    const char* lpChoose;  // entry chosen before leaving; null keeps the shown choice
    std::string saStored;
  };
  const std::vector<TCase> Cases = {
      {"empty name", "", {"default"}, "default", nullptr, ""},
      {"the name default", "default", {"default"}, "default", nullptr, ""},
      {"a face", "Liberation Mono", {"default", "Liberation Mono"}, "Liberation Mono", nullptr, "Liberation Mono"},
      {"a face, default chosen", "Liberation Mono", {"default", "Liberation Mono"}, "Liberation Mono", "default", ""},
      {"another case of default is a name", "Default", {"default", "Default"}, "Default", nullptr, "Default"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.lpName);
    TPanelHost Host;
    TOptionPanels& P = Host.Panels;
    TWDFont Font;
    Font.Name = Case.saFontName;
    P.FontToFontPanel(Font);
    EXPECT_EQ(NameEntries(P.panelfont_name), Case.asShown);
    EXPECT_EQ(P.panelfont_name->currentText().toStdString(), Case.saChosen);
    if (Case.lpChoose) ChooseComboEntry(P.panelfont_name, Case.lpChoose);
    TWDFont Out;
    // The name is pre-filled with "left over", so an empty stored name proves that FontPanelToFont
    // overwrote the old value.
    Out.Name = "left over";
    P.FontPanelToFont(Out);
    EXPECT_EQ(Out.Name, Case.saStored);
  }
  // A typed name is taken as typed.
  TPanelHost Host;
  TWDFont Font;
  Host.Panels.FontToFontPanel(Font);
  // setEditText types into the editable combo without adding or selecting an entry. The stored
  // name is that edit text, even though no list entry holds it.
  Host.Panels.panelfont_name->setEditText(QStringLiteral("Noto Mono"));
  Host.Panels.FontPanelToFont(Font);
  EXPECT_EQ(Font.Name, "Noto Mono");
}

// Character set, pitch and quality are matched by caption, not by position. The Pitch list reads
// Default, Fixed, Variable, but those captions map to 0, 2 and 1.
TEST(OptionsFontPanel, CharSetPitchQualityAndNumbers) {
  const std::vector<std::pair<const char*, int>> aCharSets = {
      {"ANSI_CHARSET", 0},         {"ARABIC_CHARSET", 178},  {"BALTIC_CHARSET", 186},    {"CHINESEBIG5_CHARSET", 136},
      {"DEFAULT_CHARSET", 1},      {"EASTEUROPE_CHARSET", 238}, {"GB2312_CHARSET", 134}, {"GREEK_CHARSET", 161},
      {"HANGEUL_CHARSET", 129},    {"HEBREW_CHARSET", 177},  {"JOHAB_CHARSET", 130},     {"MAC_CHARSET", 77},
      {"OEM_CHARSET", 255},        {"RUSSIAN_CHARSET", 204}, {"SHIFTJIS_CHARSET", 128},  {"SYMBOL_CHARSET", 2},
      {"THAI_CHARSET", 222},       {"TURKISH_CHARSET", 162}, {"VIETNAMESE_CHARSET", 163}};
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  // Each choice shows its caption and comes back as its number, whatever
  // the font held before.
  auto RoundTrips = [&P](auto TWDFont::*lpField, QComboBox* lpCombo,
                         const std::vector<std::pair<const char*, int>>& p_Rows, int p_iStale) {
    using TValue = std::remove_reference_t<decltype(std::declval<TWDFont&>().*lpField)>;
    for (const auto& [saCaption, iValue] : p_Rows) {
      SCOPED_TRACE(saCaption);
      TWDFont Font;
      Font.*lpField = static_cast<TValue>(iValue);
      P.FontToFontPanel(Font);
      EXPECT_EQ(saComboChoice(lpCombo), saCaption);
      // The field is overwritten with p_iStale (99 or 9, which no table row uses) before reading
      // back. Getting iValue afterwards shows the value came from the combo and not from the font.
      Font.*lpField = static_cast<TValue>(p_iStale);
      P.FontPanelToFont(Font);
      EXPECT_EQ(Font.*lpField, static_cast<TValue>(iValue));
    }
  };
  RoundTrips(&TWDFont::CharSet, P.panelfont_charset, aCharSets, 99);
  // A character set without an entry shows no choice and comes back as 1.
  TWDFont Odd;
  // No row in aCharSets pairs with 3. The combo ends up with no choice, and reading back gives 1,
  // which the table pairs with DEFAULT_CHARSET.
  Odd.CharSet = 3;
  P.FontToFontPanel(Odd);
  EXPECT_EQ(saComboChoice(P.panelfont_charset), "<none>");
  P.FontPanelToFont(Odd);
  EXPECT_EQ(Odd.CharSet, 1);

  RoundTrips(&TWDFont::Pitch, P.panelfont_pitch, {{"Default", 0}, {"Fixed", 2}, {"Variable", 1}}, 9);
  RoundTrips(&TWDFont::Quality, P.panelfont_quality,
             {{"Antialiased", 4}, {"Cleartype", 5}, {"Cleartype Natural", 6}, {"Default", 0}, {"Draft", 1},
              {"Non-Antialiased", 3}, {"Proof", 2}},
             9);
  // A pitch outside the list leaves the previous choice on screen.
  TWDFont Fixed;
  // Fixed is loaded first so that there is a known choice on screen for the unknown pitch to leave
  // alone.
  Fixed.Pitch = 2;
  P.FontToFontPanel(Fixed);
  TWDFont Strange;
  // No row pairs with 7. Unlike the unknown character set above, the pitch combo keeps its earlier
  // choice instead of showing none.
  Strange.Pitch = 7;
  P.FontToFontPanel(Strange);
  EXPECT_EQ(saComboChoice(P.panelfont_pitch), "Fixed");

  struct TNumber {
    const char* lpTyped;
    std::int32_t i4Size;
  };
  // "abc" reads as 0 and "-9" stays negative. "4294967308" is 2^32 + 12 and is expected as 12, so
  // only the low 32 bits are kept. The orientation text 4294967296 is exactly 2^32, which leaves
  // 0.
  for (const TNumber& N : std::vector<TNumber>{{"abc", 0}, {"14", 14}, {"4294967308", 12}, {"-9", -9}}) {
    SCOPED_TRACE(N.lpTyped);
    TWDFont Font;
    // Loading a default font each round resets every field, so only the typed text differs between
    // cases.
    P.FontToFontPanel(Font);
    P.panelfont_size->setText(QString::fromLatin1(N.lpTyped));
    P.panelfont_orientation->setText(QStringLiteral("4294967296"));
    P.FontPanelToFont(Font);
    EXPECT_EQ(Font.Size, N.i4Size);
    EXPECT_EQ(Font.Orientation, 0) << "orientation gives 0 beyond 32 bits";
  }
}

// The source font sets a mix of style flags, a colour, a size and a negative orientation. Each
// widget is checked, and then the values are read back into a font whose Height already holds 17.
TEST(OptionsFontPanel, StyleAndColourTravelBothWays) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  TWDFont Font;
  Font.Style.Bold = true;
  Font.Style.Underline = true;
  Font.Color = 0x112233;
  Font.Size = 11;
  Font.Orientation = -450;
  P.FontToFontPanel(Font);
  EXPECT_TRUE(P.panelfont_bold->isChecked());
  EXPECT_FALSE(P.panelfont_italic->isChecked());
  EXPECT_TRUE(P.panelfont_underline->isChecked());
  EXPECT_EQ(P.panelfont_size->text(), QStringLiteral("11"));
  EXPECT_EQ(P.panelfont_orientation->text(), QStringLiteral("-450"));
  EXPECT_EQ(P.panelfont_color->i4Color(), 0x112233);
  TWDFont Back;
  Back.Height = 17;  // not on the panel: kept
  P.FontPanelToFont(Back);
  TWDFont Expected;
  // Expected is a full copy of Font with Height set to 17. The equality shows that every panel
  // field made the round trip and that nothing outside the panel was touched.
  Expected.bCopyFrom(Font);
  Expected.Height = 17;
  EXPECT_EQ(Back, Expected);
}

TEST(OptionsFontPanel, FontDialogButtonOpensOnThePanelAndTakesTheChoice) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  Host.Host.show();
  TWDFont Font;
  Font.Color = 0x0000FF;
  Font.CharSet = 204;
  P.FontToFontPanel(Font);
  // The size is typed after loading, so the check inside the answer shows the picker is seeded
  // from the panel's current text rather than from the font last loaded.
  P.panelfont_size->setText(QStringLiteral("15"));

  // Cancelled: the panel stays as it was.
  auto Cancelled = AnswerNextModal([](QWidget* p_lpBox) {
    // ASSERT_NE inside the lambda only returns from the lambda. If the next modal is not a
    // QFontDialog, the test fails without answering the dialog.
    auto* lpDialog = qobject_cast<QFontDialog*>(p_lpBox);
    ASSERT_NE(lpDialog, nullptr);
    EXPECT_EQ(lpDialog->currentFont().pointSize(), 15) << "the picker opens on what the panel shows";
    lpDialog->reject();
  });
  // The click opens the picker modally. The registered answer rejects it, which lets click()
  // return.
  P.panelfont_btn->click();
  EXPECT_TRUE(Cancelled->bShown);
  EXPECT_EQ(P.panelfont_size->text(), QStringLiteral("15"));
  // The loaded font had an empty name, so "default" is still the current entry after the cancel.
  EXPECT_EQ(P.panelfont_name->currentText(), QStringLiteral("default"));

  // The system's general font family is used so that the picked family exists on whichever machine
  // runs the test.
  const QString sFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  auto Chosen = AnswerNextModal([sFamily](QWidget* p_lpBox) {
    auto* lpDialog = qobject_cast<QFontDialog*>(p_lpBox);
    ASSERT_NE(lpDialog, nullptr);
    QFont Pick(sFamily, 21);
    Pick.setItalic(true);
    lpDialog->setCurrentFont(Pick);
    lpDialog->accept();
  });
  P.panelfont_btn->click();
  EXPECT_TRUE(Chosen->bShown);
  EXPECT_EQ(P.panelfont_size->text(), QStringLiteral("21"));
  EXPECT_TRUE(P.panelfont_italic->isChecked());
  // The expected name is the family QFont reports for sFamily, not sFamily itself.
  EXPECT_EQ(P.panelfont_name->currentText().toStdString(), QFont(sFamily).family().toStdString());
  // What the picker does not know stays as the panel had it.
  EXPECT_EQ(P.panelfont_color->i4Color(), 0x0000FF);
  // Colour and character set (204, shown as RUSSIAN_CHARSET) are not passed through the picker, so
  // both keep what was loaded before the dialog opened.
  EXPECT_EQ(saComboChoice(P.panelfont_charset), "RUSSIAN_CHARSET");
}
