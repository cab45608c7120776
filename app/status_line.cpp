/*
 * Six labels sit on the right of the window's status bar and show the current editor and document.
 * Each editor passed to Watch reports its state changes to RefreshLater, which queues at most one
 * zero-delay Refresh per event-loop turn, using pvt_bQueued as the guard. Refresh reads the
 * window's SE and ARXEDIT, so the labels follow whichever slot currently holds the document.
 * SetIfChanged keeps labels whose text is unchanged from being set again. The flag's writer calls
 * RefreshLater directly, because the changed flag is not an editor event.
 */
#include "app/status_line.h"

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include "app/frm_editor.h"
#include "platform/editor_buffer.h"
#include "platform/source_editor.h"

namespace {

// Only an exact CRLF or a lone CR gets its own name; every other value, the empty string included,
// is shown as LF.
QString sLineBreakName(const std::string& p_saBreak) {
  if (p_saBreak == "\r\n") return QStringLiteral("CRLF");
  if (p_saBreak == "\r") return QStringLiteral("CR");
  return QStringLiteral("LF");
}

// A refresh runs after every batch of edits, so skipping setText on equal text leaves the
// untouched labels alone.
void SetIfChanged(QLabel* p_lpLabel, const QString& p_sText) {
  if (p_lpLabel->text() != p_sText) p_lpLabel->setText(p_sText);
}

}  // namespace

// Parented to the window, so it is destroyed with the window whose SE and ARXEDIT it reads; the
// parts appear left to right in the order they are made here.
TStatusLine::TStatusLine(TfrmEditor& p_Window) : QObject(&p_Window), pvt_Window(p_Window) {
  pvt_lpBar = p_Window.statusBar();
  pvt_lpBar->setObjectName(QStringLiteral("stbMain"));
  // The window is resized by its own code; a grip would only overlap it.
  pvt_lpBar->setSizeGripEnabled(false);
  pvt_lpPosition = pvt_lpNewPart("stbPosition");
  pvt_lpSelection = pvt_lpNewPart("stbSelection");
  pvt_lpLineBreak = pvt_lpNewPart("stbLineBreak");
  pvt_lpEncoding = pvt_lpNewPart("stbEncoding");
  pvt_lpModified = pvt_lpNewPart("stbModified");
  pvt_lpLargeFile = pvt_lpNewPart("stbLargeFile");
  pvt_lpPosition->setAccessibleName(QStringLiteral("Caret position"));
  pvt_lpSelection->setAccessibleName(QStringLiteral("Selection length"));
  pvt_lpLineBreak->setAccessibleName(QStringLiteral("Line breaks"));
  pvt_lpEncoding->setAccessibleName(QStringLiteral("Encoding"));
  pvt_lpModified->setAccessibleName(QStringLiteral("Unsaved changes"));
  pvt_lpLargeFile->setAccessibleName(QStringLiteral("Large-file mode"));
}

// The label is owned by the bar, so it needs no delete here.
QLabel* TStatusLine::pvt_lpNewPart(const char* p_saName) {
  auto* lpLabel = new QLabel(pvt_lpBar);
  lpLabel->setObjectName(QString::fromLatin1(p_saName));
  // Parts on the right, as wide as their text, so the menu hints keep the left.
  pvt_lpBar->addPermanentWidget(lpLabel);
  return lpLabel;
}

void TStatusLine::Watch(TSourceEditor& p_Editor) {
  connect(&p_Editor, &TSourceEditor::StateChanged, this, [this](TSourceEditor*) { RefreshLater(); });
}

// However many calls come in one turn, only the first one queues the timer; for example, ten caret
// moves make a single Refresh.
void TStatusLine::RefreshLater() {
  if (pvt_bQueued) return;
  pvt_bQueued = true;
  QTimer::singleShot(0, this, [this] { Refresh(); });
}

// The flag is cleared first, so a change made while this runs queues one more refresh instead of
// being lost. With no editor or no document, the labels keep their last text.
void TStatusLine::Refresh() {
  pvt_bQueued = false;
  const TSourceEditor* lpSE = pvt_Window.SE;
  if (!lpSE || !pvt_Window.ARXEDIT) return;
  const TByteRange Caret = EditorAnchorAndCaret(*lpSE);
  const std::int32_t i4Line = i4EditorLineOf(*lpSE, Caret.i8End);
  const std::int64_t i8Column = i8EditorColumnOf(*lpSE, Caret.i8End);
  SetIfChanged(pvt_lpPosition, QStringLiteral("Ln %1, Col %2").arg(i4Line + 1).arg(i8Column + 1));
  std::int64_t i8Selected = 0;
  // Ranges are byte offsets, so each non-empty one is counted in characters; a two-byte character
  // counts as 1. Empty ranges (bare carets) add nothing.
  for (const TByteRange& Range : SelectionRanges(*lpSE))
    if (Range.i8End > Range.i8Start) i8Selected += i8EditorCharCount(*lpSE, Range.i8Start, Range.i8End);
  SetIfChanged(pvt_lpSelection, QStringLiteral("Sel %1").arg(i8Selected));
  SetIfChanged(pvt_lpLineBreak, sLineBreakName(lpSE->saLineBreak()));
  SetIfChanged(pvt_lpEncoding, QString::fromStdString(saEncodingName(pvt_Window.ARXEDIT->Encoding)));
  SetIfChanged(pvt_lpModified, pvt_Window.bFileChanged() ? QStringLiteral("Modified") : QString());
  SetIfChanged(pvt_lpLargeFile,
               lpSE->bLargeFile() ? QStringLiteral("Large file: no highlighting or folding") : QString());
}

// A hidden bar takes 0 from the window.
int TStatusLine::i4Height() const { return pvt_lpBar->isHidden() ? 0 : pvt_lpBar->sizeHint().height(); }
