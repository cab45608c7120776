#include "platform/editor_print.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/sci_call.h"
#include "platform/source_editor.h"

namespace {

using B = QsciScintillaBase;

constexpr int i4HeaderPoints = 9;

// The editor's print settings for one job, put back on every path out.
// Scintilla prints only a line-number margin that is shown, so one is shown
// for the job (its width is Scintilla's own choice when printing).
class TPrintSettings {
public:
  TPrintSettings(TSourceEditor& p_Editor, bool p_bBlackOnWhite) : pvt_Editor(p_Editor) {
    pvt_i8ColourMode = SciCall(p_Editor, B::SCI_GETPRINTCOLOURMODE);
    pvt_i8WrapMode = SciCall(p_Editor, B::SCI_GETPRINTWRAPMODE);
    pvt_i8Magnification = SciCall(p_Editor, B::SCI_GETPRINTMAGNIFICATION);
    // Colours on white: a dark editor background would not do on paper.
    SciCall(p_Editor, B::SCI_SETPRINTCOLOURMODE, p_bBlackOnWhite ? B::SC_PRINT_BLACKONWHITE : B::SC_PRINT_COLOURONWHITE);
    SciCall(p_Editor, B::SCI_SETPRINTWRAPMODE, B::SC_WRAP_WORD);
    SciCall(p_Editor, B::SCI_SETPRINTMAGNIFICATION, 0);
    // The long-line guide helps on screen; on paper it is a stray rule.
    pvt_i8EdgeMode = SciCall(p_Editor, B::SCI_GETEDGEMODE);
    SciCall(p_Editor, B::SCI_SETEDGEMODE, B::EDGE_NONE);

    pvt_i8Margins = SciCall(p_Editor, B::SCI_GETMARGINS);
    long i8Hidden = -1;
    for (long i = 0; i < pvt_i8Margins; ++i) {
      if (SciCall(p_Editor, B::SCI_GETMARGINTYPEN, static_cast<unsigned long>(i)) != B::SC_MARGIN_NUMBER) continue;
      if (SciCall(p_Editor, B::SCI_GETMARGINWIDTHN, static_cast<unsigned long>(i)) > 0) return;
      if (i8Hidden < 0) i8Hidden = i;
    }
    if (i8Hidden < 0) {
      // No number margin at all: one more, for the job only.
      i8Hidden = pvt_i8Margins;
      SciCall(p_Editor, B::SCI_SETMARGINS, static_cast<unsigned long>(pvt_i8Margins + 1));
      SciCall(p_Editor, B::SCI_SETMARGINTYPEN, static_cast<unsigned long>(i8Hidden), B::SC_MARGIN_NUMBER);
      pvt_bAddedMargin = true;
    }
    pvt_i8ShownMargin = i8Hidden;
    SciCall(p_Editor, B::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(i8Hidden), 1);
  }

  ~TPrintSettings() {
    if (pvt_i8ShownMargin >= 0) SciCall(pvt_Editor, B::SCI_SETMARGINWIDTHN, static_cast<unsigned long>(pvt_i8ShownMargin), 0);
    if (pvt_bAddedMargin) SciCall(pvt_Editor, B::SCI_SETMARGINS, static_cast<unsigned long>(pvt_i8Margins));
    SciCall(pvt_Editor, B::SCI_SETEDGEMODE, static_cast<unsigned long>(pvt_i8EdgeMode));
    SciCall(pvt_Editor, B::SCI_SETPRINTCOLOURMODE, static_cast<unsigned long>(pvt_i8ColourMode));
    SciCall(pvt_Editor, B::SCI_SETPRINTWRAPMODE, static_cast<unsigned long>(pvt_i8WrapMode));
    SciCall(pvt_Editor, B::SCI_SETPRINTMAGNIFICATION, static_cast<unsigned long>(pvt_i8Magnification));
  }

  TPrintSettings(const TPrintSettings&) = delete;
  TPrintSettings& operator=(const TPrintSettings&) = delete;

private:
  TSourceEditor& pvt_Editor;
  long pvt_i8ColourMode = 0;
  long pvt_i8WrapMode = 0;
  long pvt_i8Magnification = 0;
  long pvt_i8EdgeMode = 0;
  long pvt_i8Margins = 0;
  long pvt_i8ShownMargin = -1;
  bool pvt_bAddedMargin = false;
};

// The 0-based byte range to print: whole lines from the first line to the
// end of the last one (without its line break). A range ending at the start
// of a line does not take that line: a document's final line break, or a
// selection of whole lines, adds no empty numbered line.
void pvt_PrintRange(const TSourceEditor& p_Editor, bool p_bSelectionOnly, long& p_i8Start, long& p_i8End) {
  long i8From = 0;
  long i8To = SciCall(p_Editor, B::SCI_GETLENGTH);
  if (p_bSelectionOnly) {
    i8From = SciCall(p_Editor, B::SCI_GETSELECTIONSTART);
    i8To = SciCall(p_Editor, B::SCI_GETSELECTIONEND);
  }
  const long i8FirstLine = SciCall(p_Editor, B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(i8From));
  long i8LastLine = SciCall(p_Editor, B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(i8To));
  if (i8LastLine > i8FirstLine && SciCall(p_Editor, B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(i8LastLine)) == i8To)
    --i8LastLine;
  p_i8Start = SciCall(p_Editor, B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(i8FirstLine));
  p_i8End = SciCall(p_Editor, B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(i8LastLine));
}

// Ends a job that went wrong; a printer drops what it was sent, where it can.
void pvt_Abandon(QPainter& p_Painter, QPagedPaintDevice& p_Device) {
  if (auto* lpPrinter = dynamic_cast<QPrinter*>(&p_Device)) lpPrinter->abort();
  p_Painter.end();
}

}  // namespace

void ReadPrintChoices(const QPrinter& p_Printer, TPrintRequest& p_Request) {
  p_Request.bSelectionOnly = p_Printer.printRange() == QPrinter::Selection;
  p_Request.i4FromPage = 0;
  p_Request.i4ToPage = 0;
  if (p_Printer.printRange() == QPrinter::PageRange) {
    p_Request.i4FromPage = p_Printer.fromPage();
    p_Request.i4ToPage = p_Printer.toPage();
  }
  p_Request.i4Copies = p_Printer.supportsMultipleCopies() ? 1 : std::max(1, p_Printer.copyCount());
  p_Request.bCollate = p_Printer.collateCopies();
  p_Request.bLastPageFirst = p_Printer.pageOrder() == QPrinter::LastPageFirst;
}

TPrintResult PrintEditor(TSourceEditor& p_Editor, QPagedPaintDevice& p_Device, const TPrintRequest& p_Request) {
  TPrintResult Result;
  QPainter Painter;
  if (!Painter.begin(&p_Device)) {
    Result.saError = "The printer could not be started.";
    return Result;
  }
  TPrintSettings Settings(p_Editor, p_Request.bBlackOnWhite);

  // A fixed font, as the text: no ligature turns a name's "fi" into another character.
  QFont HeaderFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  HeaderFont.setPointSize(i4HeaderPoints);
  Painter.setFont(HeaderFont);
  const QFontMetrics Metrics = Painter.fontMetrics();
  const QRect Page(0, 0, p_Device.width(), p_Device.height());
  const int i4RuleY = Metrics.height() + Metrics.height() / 4;
  const QRect TextArea(Page.left(), i4RuleY + Metrics.height() / 2, Page.width(),
                       Page.height() - i4RuleY - Metrics.height() / 2);
  if (TextArea.height() < Metrics.height()) {
    pvt_Abandon(Painter, p_Device);
    Result.saError = "The page is too small to print on.";
    return Result;
  }

  long i8Start = 0, i8End = 0;
  pvt_PrintRange(p_Editor, p_Request.bSelectionOnly, i8Start, i8End);

  // Where each page starts, measured without drawing, so every header knows the page count.
  std::vector<long> ai8PageStarts{i8Start};
  for (long i8Pos = i8Start; i8Pos < i8End;) {
    const long i8Next = p_Editor.SendScintilla(B::SCI_FORMATRANGE, 0UL, &Painter, TextArea, i8Pos, i8End);
    if (i8Next <= i8Pos) {
      pvt_Abandon(Painter, p_Device);
      Result.saError = "The page is too small for a line of text.";
      return Result;
    }
    if (i8Next < i8End) ai8PageStarts.push_back(i8Next);
    i8Pos = i8Next;
  }
  Result.i4Pages = static_cast<std::int32_t>(ai8PageStarts.size());

  const QString sTitle = QFile::decodeName(QByteArray::fromStdString(p_Request.saTitle));
  const std::int32_t i4First = std::max<std::int32_t>(1, p_Request.i4FromPage);
  const std::int32_t i4Last =
      p_Request.i4ToPage > 0 ? std::min(p_Request.i4ToPage, Result.i4Pages) : Result.i4Pages;
  if (i4First > i4Last) {
    pvt_Abandon(Painter, p_Device);
    Result.saError = "The chosen pages are not in the printout of " + std::to_string(Result.i4Pages) + " pages.";
    return Result;
  }
  // The sheets in the order asked for: copies collated (1 2 3, 1 2 3) or not
  // (1 1, 2 2, 3 3), first page first or last.
  std::vector<std::int32_t> ai4Sheets;
  const std::int32_t i4Copies = std::max(1, p_Request.i4Copies);
  for (std::int32_t i4Page = i4First; i4Page <= i4Last; ++i4Page) ai4Sheets.push_back(i4Page);
  if (p_Request.bLastPageFirst) std::reverse(ai4Sheets.begin(), ai4Sheets.end());
  std::vector<std::int32_t> ai4Order;
  for (std::int32_t i4Copy = 0; i4Copy < (p_Request.bCollate ? i4Copies : 1); ++i4Copy)
    for (std::int32_t i4Page : ai4Sheets)
      for (std::int32_t i4Same = 0; i4Same < (p_Request.bCollate ? 1 : i4Copies); ++i4Same) ai4Order.push_back(i4Page);

  bool bFirstSheet = true;
  for (std::int32_t i4Page : ai4Order) {
    if (!bFirstSheet && !p_Device.newPage()) {
      pvt_Abandon(Painter, p_Device);
      Result.saError = "The printer did not take a new page.";
      return Result;
    }
    bFirstSheet = false;
    // Scintilla leaves its clip and pens behind: the header starts clean.
    Painter.save();
    Painter.setClipping(false);
    Painter.setFont(HeaderFont);
    Painter.setPen(Qt::black);
    const QString sPage = QStringLiteral("Page %1 of %2").arg(i4Page).arg(Result.i4Pages);
    const int i4PageWidth = Metrics.horizontalAdvance(sPage);
    const QString sName =
        Metrics.elidedText(sTitle, Qt::ElideMiddle, std::max(0, Page.width() - i4PageWidth - Metrics.height()));
    const QRect HeaderLine(Page.left(), Page.top(), Page.width(), Metrics.height());
    Painter.drawText(HeaderLine, Qt::AlignLeft | Qt::AlignVCenter, sName);
    Painter.drawText(HeaderLine, Qt::AlignRight | Qt::AlignVCenter, sPage);
    Painter.drawLine(Page.left(), i4RuleY, Page.right(), i4RuleY);
    Painter.restore();
    const long i8PageStart = ai8PageStarts[static_cast<std::size_t>(i4Page - 1)];
    if (i8PageStart < i8End) p_Editor.SendScintilla(B::SCI_FORMATRANGE, 1UL, &Painter, TextArea, i8PageStart, i8End);
  }
  if (!Painter.end()) {
    Result.saError = "The printout could not be finished.";
    return Result;
  }
  Result.bOk = true;
  return Result;
}
