/*
 * Builds the calculator window around a TCalcEngine: display and hex fields, a 4 by 5 keypad, a
 * middle column and a column of functions. Each button runs an engine action through pvt_Do, which
 * then copies the engine's display, current and Last texts into the fields. Each change of the
 * display text refits its font and width and recomputes the hex field from the engine. An event
 * filter on the window and its children sends single ASCII keys to bKeyTyped, and each
 * non-spontaneous show resets the engine.
 */
#include "windows/frm_calc.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <exception>
#include <functional>

#include "platform/editor_colors.h"
#include "platform/qt_text.h"
#include "windows/frm_yes_no.h"

namespace {

constexpr int iClientWidth = 440;
constexpr int iClientHeight = 239;
// Colours in the integer form ColorOf takes; pvt_Color falls back to the palette's window colour
// when ColorOf gives none.
constexpr int i4WindowColor = 10057242;
constexpr int i4ButtonColor = 14528087;
constexpr int iDisplayPixels = 20;
constexpr int iSmallestDisplayPixels = 12;
// The display sits right of the hex field. The wide rectangle spans both, from (8, 8) to (431,
// 39), giving 424 by 32 pixels.
const QRect kDisplayRect(208, 8, 224, 32);
const QRect kHexRect(8, 8, 192, 32);
// Both fields' room together, for a text longer than a number.
const QRect kWideDisplayRect(kHexRect.topLeft(), kDisplayRect.bottomRight());

QColor pvt_Color(int p_i4Color, const QPalette& p_Palette) {
  return ColorOf(p_i4Color, p_Palette).value_or(p_Palette.color(QPalette::Window));
}

// Room for text in p_lpEdit when it is p_iWidth wide: the frame, the text
// margins, the line edit's own side margins and the caret take the rest.
int pvt_iTextRoom(const QLineEdit* p_lpEdit, int p_iWidth) {
  QStyleOptionFrame Option;
  Option.initFrom(p_lpEdit);
  Option.rect = QRect(0, 0, p_iWidth, p_lpEdit->height());
  Option.lineWidth =
      p_lpEdit->hasFrame() ? p_lpEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &Option, p_lpEdit) : 0;
  const QMargins Margins = p_lpEdit->textMargins();
  const QRect Contents = p_lpEdit->style()->subElementRect(QStyle::SE_LineEditContents, &Option, p_lpEdit);
  return Contents.width() - Margins.left() - Margins.right() - 2 * 2 - 2;
}

// The user's decimal separator, as the display writes and reads it.
std::string pvt_saLocaleDecimal() {
  const QByteArray Bytes = QLocale().decimalPoint().toUtf8();
  return Bytes.isEmpty() ? std::string(".") : Bytes.toStdString();
}

// Zero pixels keeps the widget's current size and only sets the weight.
void pvt_SetFont(QWidget* p_lpWidget, int p_iPixels, bool p_bBold) {
  QFont Font = p_lpWidget->font();
  if (p_iPixels > 0) Font.setPixelSize(p_iPixels);
  Font.setBold(p_bBold);
  p_lpWidget->setFont(Font);
}

}  // namespace

TfrmCalc::TfrmCalc(QWidget* p_lpParent)
    : QWidget(p_lpParent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                              Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint |
                              Qt::WindowCloseButtonHint),
      editDisplay(new QLineEdit(this)),
      editDisplayHex(new QLineEdit(this)),
      lblWarning(new QLabel(this)),
      editCurrent(new QLineEdit(this)),
      editOperator(new QLineEdit(this)),
      editLast(new QLineEdit(this)),
      pvt_Calc(pvt_saLocaleDecimal()) {
  setObjectName(QStringLiteral("frmCalc"));
  setWindowTitle(QStringLiteral("Calculator"));
  setFixedSize(iClientWidth, iClientHeight);
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, pvt_Color(i4WindowColor, Palette));
  setPalette(Palette);
  setAutoFillBackground(true);

  editDisplay->setObjectName(QStringLiteral("editDisplay"));
  editDisplay->setReadOnly(true);
  editDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pvt_SetFont(editDisplay, iDisplayPixels, true);
  editDisplay->setGeometry(kDisplayRect);
  // No maximum length: the messages are longer than a number and must show whole.

  editDisplayHex->setObjectName(QStringLiteral("editDisplayHex"));
  editDisplayHex->setReadOnly(true);
  editDisplayHex->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  pvt_SetFont(editDisplayHex, 0, true);
  editDisplayHex->setToolTip(QStringLiteral("Hexdecimal Output"));
  editDisplayHex->setGeometry(kHexRect);

  // The buttons must exist before the filters are installed below, or findChildren would miss
  // them.
  pvt_BuildButtons();

  // Below the client area: kept with the window, never seen at its fixed size.
  lblWarning->setObjectName(QStringLiteral("lblWarning"));
  lblWarning->setText(
      QStringLiteral("WE RECOMMEND SAVING YOUR WORK BEFORE USING THE CALCULATOR (Experimental but useful)"));
  lblWarning->setAutoFillBackground(true);
  QPalette WarningPalette = lblWarning->palette();
  WarningPalette.setColor(QPalette::Window, Qt::red);
  WarningPalette.setColor(QPalette::WindowText, Qt::white);
  lblWarning->setPalette(WarningPalette);
  pvt_SetFont(lblWarning, 0, true);
  lblWarning->setGeometry(8, iClientHeight + 16, 424, 20);
  const struct {
    QLineEdit* lpEdit;
    const char* lpName;
    const char* lpCaption;
    int iLeft;
  } Fields[] = {{editCurrent, "editCurrent", "current", 8},
                {editOperator, "editOperator", "Oper", 152},
                {editLast, "editLast", "Last", 296}};
  for (const auto& Field : Fields) {
    auto* lpLabel = new QLabel(QString::fromLatin1(Field.lpCaption), this);
    // The captions and the current, Oper and Last fields also lie below the fixed height, at y 283
    // and 301.
    lpLabel->setGeometry(Field.iLeft, iClientHeight + 44, 136, 16);
    Field.lpEdit->setObjectName(QString::fromLatin1(Field.lpName));
    Field.lpEdit->setGeometry(Field.iLeft, iClientHeight + 62, 136, 24);
  }

  // pvt_ShowState sets the display only when its text differs, so an unchanged text triggers no
  // refit and no hex refresh.
  connect(editDisplay, &QLineEdit::textChanged, this, [this] {
    pvt_FitDisplay();
    pvt_RefreshHex();
  });

  // Every key typed anywhere in the window goes through the keyboard table.
  installEventFilter(this);
  // Only children existing at this point are filtered; widgets added later would not pass keys to
  // bKeyTyped.
  for (QWidget* lpChild : findChildren<QWidget*>()) lpChild->installEventFilter(this);

  pvt_ShowState();
  // Needed when the display already held the engine's text, since textChanged would then not have
  // fired.
  pvt_RefreshHex();
}

// Buttons are stored by caption, so a repeated caption replaces the earlier map entry, while both
// buttons stay children of the window.
QPushButton* TfrmCalc::pvt_AddButton(const std::string& p_saCaption, const char* p_lpHint, int p_iLeft,
                                     int p_iTop, int p_iWidth, int p_iHeight) {
  auto* lpButton = new QPushButton(sFromUtf8Bytes(p_saCaption), this);
  lpButton->setObjectName(QStringLiteral("btn") + sFromUtf8Bytes(p_saCaption));
  lpButton->setToolTip(QString::fromUtf8(p_lpHint));
  lpButton->setGeometry(p_iLeft, p_iTop, p_iWidth, p_iHeight);
  // Enter and "=" on the keyboard do nothing: no button is a default one.
  lpButton->setAutoDefault(false);
  lpButton->setDefault(false);
  QPalette Palette = lpButton->palette();
  Palette.setColor(QPalette::Button, pvt_Color(i4ButtonColor, Palette));
  lpButton->setPalette(Palette);
  pvt_SetFont(lpButton, 16, true);
  pvt_Buttons[p_saCaption] = lpButton;
  return lpButton;
}

// Keypad buttons are placed at x 200 + 48 × column and y 48 + 48 × row; for example, "/" is at
// (344, 48).
void TfrmCalc::pvt_BuildButtons() {
  // The keypad: five columns of 40 x 40 buttons, 48 pixels apart.
  struct TKey {
    const char* lpCaption;
    const char* lpHint;
    std::function<void(TCalcEngine&)> Action;
  };
  // Captures the literal's pointer; a std::string is built from it on each press.
  auto Digit = [](const char* p_lpDigit) {
    return std::function<void(TCalcEngine&)>([p_lpDigit](TCalcEngine& Calc) { Calc.DigitPress(p_lpDigit); });
  };
  auto Normal = [](char p_chOp) {
    return std::function<void(TCalcEngine&)>([p_chOp](TCalcEngine& Calc) { Calc.NormalOperator(p_chOp); });
  };
  auto Immediate = [](const char* p_lpName) {
    return std::function<void(TCalcEngine&)>(
        [p_lpName](TCalcEngine& Calc) { Calc.ImmediateOperator(p_lpName); });
  };
  const TKey Keypad[4][5] = {
      {{"7", "", Digit("7")},
       {"8", "", Digit("8")},
       {"9", "", Digit("9")},
       {"/", "Divide", Normal('/')},
       {"sqrt", "Square Root", Immediate("sqrt")}},
      {{"4", "", Digit("4")},
       {"5", "", Digit("5")},
       {"6", "", Digit("6")},
       {"x", "Multiply", Normal('*')},
       {"%",
        "Percent - ( Note: This one works great first call, but consecutive calls might have undesired results "
        "until you hit \"C\" to Cancel (reset) everything.",
        Immediate("%")}},
      {{"1", "", Digit("1")},
       {"2", "", Digit("2")},
       {"3", "", Digit("3")},
       {"-", "Subtract", Normal('-')},
       {"1/x", "1 Divided by number on Display", Immediate("onedivideby")}},
      {{"0", "", Digit("0")},
       {"+/-", "Change Sign of Number - Positive/Negative Toggle", Immediate("signflip")},
       {".", "Decimal Point", Digit(".")},
       {"+", "Add", Normal('+')},
       {"=", "Equal", Normal('=')}},
  };
  for (int iRow = 0; iRow < 4; ++iRow) {
    for (int iCol = 0; iCol < 5; ++iCol) {
      const TKey& Key = Keypad[iRow][iCol];
      // The action is copied into the slot, so the table can end with this function.
      QPushButton* lpButton = pvt_AddButton(Key.lpCaption, Key.lpHint, 200 + 48 * iCol, 48 + 48 * iRow, 40, 40);
      connect(lpButton, &QPushButton::clicked, this, [this, Action = Key.Action] { pvt_Do(Action); });
    }
  }

  // The middle column: reset and clear entry, then three functions.
  const struct {
    const char* lpCaption;
    const char* lpHint;
    int iTop;
    int iHeight;
    std::function<void(TCalcEngine&)> Action;
  } Middle[] = {
      {"C", "Cancel - Resets Everything", 48, 40, [](TCalcEngine& Calc) { Calc.Reset(); }},
      {"CE", "Clear Current Entry", 96, 40, [](TCalcEngine& Calc) { Calc.ClearEntry(); }},
      {"sqr", "Square", 144, 24, Immediate("sqr")},
      {"exp", "Exponentiate", 176, 24, Immediate("exp")},
      {"ln", "Calculate logarithm", 208, 24, Immediate("ln")},
  };
  for (const auto& Key : Middle) {
    // The middle column is at x 112 and 72 pixels wide; "C" and "CE" are 40 pixels high, the three
    // functions 24.
    QPushButton* lpButton = pvt_AddButton(Key.lpCaption, Key.lpHint, 112, Key.iTop, 72, Key.iHeight);
    connect(lpButton, &QPushButton::clicked, this, [this, Action = Key.Action] { pvt_Do(Action); });
  }

  // The left column: inverse and hyperbolic functions.
  const struct {
    const char* lpName;
    const char* lpHint;
  } Functions[] = {
      {"arccos", "Return inverse cosine"},   {"arcsin", "Return inverse sine"},
      {"arcosh", "Return inverse hyperbolic cosine"}, {"cosh", "Return hyperbolic cosine"},
      {"sinh", "Return hyperbolic sine"},    {"tanh", "Return hyperbolic tangent"},
  };
  // The function column is at x 8, 88 pixels wide, with tops at 48, 80, and so on up to 208.
  int iTop = 48;
  for (const auto& Function : Functions) {
    QPushButton* lpButton = pvt_AddButton(Function.lpName, Function.lpHint, 8, iTop, 88, 24);
    connect(lpButton, &QPushButton::clicked, this, [this, lpName = Function.lpName] {
      pvt_Do([lpName](TCalcEngine& Calc) { Calc.ImmediateOperator(lpName); });
    });
    iTop += 32;
  }
}

// find inserts nothing; an unknown caption gives nullptr.
QPushButton* TfrmCalc::Button(const std::string& p_saCaption) const {
  const auto It = pvt_Buttons.find(p_saCaption);
  return It == pvt_Buttons.end() ? nullptr : It->second;
}

// The fields are refreshed only when the action returns; after a caught std::exception they keep
// their previous texts.
template <typename TAction>
void TfrmCalc::pvt_Do(TAction&& p_Action) {
  try {
    p_Action(pvt_Calc);
    pvt_ShowState();
  } catch (const std::exception& Error) {
    ShowInfoBox(this, "Error", std::string("ERROR: Calculator - ") + Error.what());
  }
}

void TfrmCalc::pvt_ShowState() {
  const QString sDisplay = sFromUtf8Bytes(pvt_Calc.saDisplay());
  if (editDisplay->text() != sDisplay) editDisplay->setText(sDisplay);
  editCurrent->setText(sFromUtf8Bytes(pvt_Calc.saCurrent()));
  editLast->setText(sFromUtf8Bytes(pvt_Calc.saLast()));
}

// Reads the display field rather than the engine; after pvt_ShowState both hold the same text.
void TfrmCalc::pvt_RefreshHex() {
  const QByteArray Display = editDisplay->text().toUtf8();
  editDisplayHex->setText(sFromUtf8Bytes(pvt_Calc.saHexOf(Display.toStdString())));
}

void TfrmCalc::pvt_FitDisplay() {
  const QString sText = editDisplay->text();
  QFont Font = editDisplay->font();
  auto bFits = [&](int p_iPixels, const QRect& p_Room) {
    Font.setPixelSize(p_iPixels);
    return QFontMetrics(Font).horizontalAdvance(sText) <= pvt_iTextRoom(editDisplay, p_Room.width());
  };
  // A number fits as it is. A message is longer: it takes the hex field's
  // room too (a message has no hex value) and a smaller font when it must.
  QRect Room = kDisplayRect;
  int iPixels = iDisplayPixels;
  if (!bFits(iPixels, Room)) {
    // A display that does not fit at 20 pixels takes the wide room, then tries 20, 19 and down to
    // 13.
    Room = kWideDisplayRect;
    while (iPixels > iSmallestDisplayPixels && !bFits(iPixels, Room)) --iPixels;
  }
  // The loop stops at 12 without measuring it, which leaves Font at the last trial size, so the
  // chosen size is set again here.
  Font.setPixelSize(iPixels);
  editDisplay->setFont(Font);
  editDisplay->setGeometry(Room);
  editDisplayHex->setVisible(Room == kDisplayRect);
}

void TfrmCalc::showEvent(QShowEvent* p_lpEvent) {
  QWidget::showEvent(p_lpEvent);
  // Restoring from the task bar is not a new showing.
  if (p_lpEvent->spontaneous()) return;
  // Resetting through pvt_Do also writes the zeroed texts into the fields.
  pvt_Do([](TCalcEngine& Calc) { Calc.Reset(); });
  // With focus here, keys reach the filter through editOperator first.
  editOperator->setFocus(Qt::OtherFocusReason);
}

bool TfrmCalc::eventFilter(QObject* p_lpWatched, QEvent* p_lpEvent) {
  if (p_lpEvent->type() != QEvent::KeyPress) return QWidget::eventFilter(p_lpWatched, p_lpEvent);
  // A key a child ignores travels on to its parents: act on it only where it
  // arrived first, the focused control (or the window when none has focus).
  QWidget* lpFocus = focusWidget();
  // Example: a key typed into editOperator arrives there first. If ignored, it travels to the
  // window, where the watched object is no longer the focus widget, so the key is not applied
  // twice.
  if (p_lpWatched != (lpFocus ? static_cast<QObject*>(lpFocus) : static_cast<QObject*>(this))) return false;
  const QString sText = static_cast<QKeyEvent*>(p_lpEvent)->text();
  // Keys with no text, such as arrows, or with more than one or non-ASCII characters reach no
  // calculator action. bKeyTyped's result is not used.
  if (sText.size() == 1 && sText[0].unicode() < 128) {
    const char ch = static_cast<char>(sText[0].unicode());
    pvt_Do([ch](TCalcEngine& Calc) { Calc.bKeyTyped(ch); });
  }
  // The focused control gets the key as well.
  return false;
}
