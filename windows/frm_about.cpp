/*
 * Builds the about box: a fixed-size sky-blue dialog with a picture painted in code on the left, a
 * title drawn twice to make a shadow, the credits text and two buttons. The credits keep the
 * [@VERSION@] and [@REVISION@] placeholders until the first non-spontaneous showEvent, so iVersion
 * and iRevision must be set before the box is shown. The visit button passes the site address to
 * RunBrowser and reports a std::exception in an info box.
 */
#include "windows/frm_about.h"

#include <QFont>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>
#include <exception>
#include <string>

#include "foundation/u01g_common.h"
#include "platform/browser_launch.h"
#include "platform/editor_colors.h"
#include "platform/qt_text.h"
#include "platform/site_address.h"
#include "windows/frm_yes_no.h"

namespace {

// The picture fills the left 216 pixels; the title, text and buttons are placed in the 309 pixels
// to its right.
constexpr int iClientWidth = 525;
constexpr int iClientHeight = 306;
constexpr int iPictureWidth = 216;
constexpr int iPictureHeight = 307;
constexpr int i4TitleColor = 2097813;  // dark red
constexpr int i4SkyBlue = 15780518;

// ColorOf gives an optional; black is used when it holds no colour.
QColor pvt_Color(int p_i4Color) { return ColorOf(p_i4Color, QPalette()).value_or(QColor(Qt::black)); }

// The typewriter hint and fixed pitch steer Qt to a monospaced face when Courier New is absent.
// The badge reuses this font at 36 pixels.
QFont pvt_TitleFont() {
  QFont Font(QStringLiteral("Courier New"));
  Font.setStyleHint(QFont::TypeWriter);
  Font.setFixedPitch(true);
  Font.setPixelSize(40);
  Font.setBold(true);
  return Font;
}

const char* const saCredits =
    "v[@VERSION@].[@REVISION@]\n"
    "\n"
    "A programmer's text editor:\n"
    "sixteen languages, column editing, macros,\n"
    "compilers at a key press and a calculator.\n"
    "\n"
    "Written by the Tavix Edit developers.\n"
    "Built with Qt and QScintilla.";

}  // namespace

// A new QPixmap's contents are undefined; the gradient fill over the whole rectangle covers them
// before anything else is drawn.
QPixmap AboutPicture() {
  QPixmap Picture(iPictureWidth, iPictureHeight);
  QPainter Painter(&Picture);
  Painter.setRenderHint(QPainter::Antialiasing);

  // Night-blue backdrop fading into the box's sky blue.
  QLinearGradient Sky(0, 0, 0, iPictureHeight);
  Sky.setColorAt(0, QColor(18, 40, 84));
  Sky.setColorAt(1, pvt_Color(i4SkyBlue));
  Painter.fillRect(Picture.rect(), Sky);

  // A sheet of source text, slightly turned.
  Painter.save();
  // The sheet is drawn around the point (108, 150) and turned 6 degrees anticlockwise. save and
  // restore keep this transform away from the band and badge drawn afterwards.
  Painter.translate(108, 150);
  Painter.rotate(-6);
  const QRectF Sheet(-78, -104, 156, 200);
  Painter.setPen(Qt::NoPen);
  Painter.setBrush(QColor(0, 0, 0, 70));
  Painter.drawRoundedRect(Sheet.translated(5, 6), 6, 6);
  Painter.setBrush(QColor(250, 250, 244));
  Painter.drawRoundedRect(Sheet, 6, 6);
  // The gutter with its line marks.
  Painter.setBrush(QColor(222, 226, 232));
  Painter.drawRect(QRectF(Sheet.left(), Sheet.top() + 6, 18, Sheet.height() - 12));
  const QColor aWords[] = {QColor(0, 0, 160), QColor(0, 128, 0), QColor(160, 0, 0), QColor(90, 90, 90),
                           QColor(128, 0, 128)};
  const int aIndent[] = {0, 1, 2, 2, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 1};
  const int aLength[] = {70, 52, 88, 40, 60, 76, 34, 58, 48, 30, 20, 64, 80, 46, 28};
  for (int iLine = 0; iLine < 15; ++iLine) {
    const qreal dTop = Sheet.top() + 14 + iLine * 12;
    Painter.setBrush(QColor(150, 150, 160));
    Painter.drawRect(QRectF(Sheet.left() + 5, dTop + 2, 8, 3));
    qreal dLeft = Sheet.left() + 24 + aIndent[iLine] * 10;
    // Two or three words of varying colour per line.
    int iRemaining = aLength[iLine];
    for (int iWord = 0; iRemaining > 0; ++iWord) {
      const int iWordLength = std::min(iRemaining, 14 + (iLine * 7 + iWord * 11) % 22);
      Painter.setBrush(aWords[(iLine + iWord) % 5]);
      Painter.drawRoundedRect(QRectF(dLeft, dTop, iWordLength, 6), 2, 2);
      dLeft += iWordLength + 5;
      iRemaining -= iWordLength + 5;
    }
  }
  // The caret blinking after the last word.
  Painter.setBrush(QColor(200, 20, 40));
  // The caret's x offset follows the last line's indent (10) and its length (28) plus 4; its top
  // is that line's top less 2.
  Painter.drawRect(QRectF(Sheet.left() + 24 + 10 + 28 + 4, Sheet.top() + 14 + 14 * 12 - 2, 2, 10));
  Painter.restore();

  // A column-selection band across the sheet.
  Painter.setBrush(QColor(255, 200, 60, 90));
  // Drawn after restore, so the band lies in the picture's own upright coordinates.
  Painter.drawRect(QRectF(96, 78, 26, 150));

  // The program's letter in a round badge.
  const QPointF Centre(172, 262);
  Painter.setBrush(pvt_Color(i4TitleColor));
  Painter.setPen(QPen(QColor(255, 255, 255), 3));
  Painter.drawEllipse(Centre, 28, 28);
  QFont Font = pvt_TitleFont();
  Font.setPixelSize(36);
  Painter.setFont(Font);
  Painter.setPen(QColor(255, 255, 255));
  Painter.drawText(QRectF(Centre.x() - 28, Centre.y() - 28, 56, 56), Qt::AlignCenter, QStringLiteral("T"));
  return Picture;
}

TfrmAbout::TfrmAbout(QWidget* p_lpParent)
    : QDialog(p_lpParent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      imgPicture(new QLabel(this)),
      lblTitleShadow(new QLabel(this)),
      lblTitle(new QLabel(this)),
      lblText(new QLabel(this)),
      btnClose(new QPushButton(QStringLiteral("Close"), this)),
      btnVisit(new QPushButton(QStringLiteral("Visit us online..."), this)) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About..."));
  setFixedSize(iClientWidth, iClientHeight);
  QPalette Palette = palette();
  Palette.setColor(QPalette::Window, pvt_Color(i4SkyBlue));
  setPalette(Palette);
  setAutoFillBackground(true);

  imgPicture->setObjectName(QStringLiteral("imgPicture"));
  imgPicture->setGeometry(0, 0, iPictureWidth, iPictureHeight);
  imgPicture->setPixmap(AboutPicture());

  // The title twice: the black copy, created first, lies under the dark-red
  // one and is moved 2 pixels right and down to make its shadow.
  const QRect TitleArea(iPictureWidth + 16, 16, iClientWidth - iPictureWidth - 24, 48);
  for (QLabel* lpTitle : {lblTitleShadow, lblTitle}) {
    lpTitle->setText(QStringLiteral("Tavix Edit"));
    lpTitle->setFont(pvt_TitleFont());
    lpTitle->setAlignment(Qt::AlignCenter);
    lpTitle->setGeometry(TitleArea);
    // Without a background on the upper label, the black copy beneath it shows through.
    lpTitle->setAttribute(Qt::WA_TranslucentBackground);
  }
  lblTitleShadow->setObjectName(QStringLiteral("lblTitleShadow"));
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QPalette ShadowPalette = lblTitleShadow->palette();
  ShadowPalette.setColor(QPalette::WindowText, Qt::black);
  lblTitleShadow->setPalette(ShadowPalette);
  QPalette TitlePalette = lblTitle->palette();
  TitlePalette.setColor(QPalette::WindowText, pvt_Color(i4TitleColor));
  lblTitle->setPalette(TitlePalette);
  lblTitleShadow->move(lblTitleShadow->pos() + QPoint(2, 2));
  // raise puts the coloured title on top, whatever the creation order.
  lblTitle->raise();

  lblText->setObjectName(QStringLiteral("lblText"));
  // Plain text, so the credits are never read as rich text.
  lblText->setTextFormat(Qt::PlainText);
  lblText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lblText->setGeometry(iPictureWidth + 8, 76, iClientWidth - iPictureWidth - 16, 170);
  lblText->setText(QString::fromUtf8(saCredits));

  btnVisit->setObjectName(QStringLiteral("btnVisit"));
  btnVisit->setGeometry(iPictureWidth + 24, 260, 150, 30);
  btnVisit->setVisible(true);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setGeometry(iClientWidth - 16 - 110, 260, 110, 30);
  btnClose->setDefault(true);

  connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnVisit, &QPushButton::clicked, this, [this] { btnVisitClick(); });
}

void TfrmAbout::btnVisitClick() {
  // The registered web-address command, started without a shell; a missing
  // or broken one is reported in an error box.
  try {
    RunBrowser(tavix::kSiteAddress, this);
  } catch (const std::exception& Error) {
    ShowInfoBox(this, "Error", std::string("ERROR: Visit us online - ") + Error.what());
  }
}

// Only showings started by the program fill in the version and recentre the box. Once replaced,
// the placeholders are gone, so later showings leave the line as it is. The box is centred on the
// owner's top-level frame using the dialog's own size.
void TfrmAbout::showEvent(QShowEvent* p_lpEvent) {
  if (!p_lpEvent->spontaneous()) {
    std::string saText = lblText->text().toStdString();
    saText = saSNRStr(saText, "[@VERSION@]", std::to_string(iVersion), true);
    saText = saSNRStr(saText, "[@REVISION@]", std::to_string(iRevision), true);
    lblText->setText(sFromUtf8Bytes(saText));
    // Centred on the window that opened it.
    if (QWidget* lpOwner = parentWidget()) {
      const QRect Owner = lpOwner->window()->frameGeometry();
      move(Owner.center() - QPoint(width() / 2, height() / 2));
    }
  }
  QDialog::showEvent(p_lpEvent);
}
