// TSourceEditor: keyboard, mouse, focus and drag-and-drop events, each
// reported to the listeners before the editor acts on it. No exception
// leaves an event handler: Qt cannot unwind through its event loop.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QToolTip>

#include <exception>

#include "platform/editor_decorations.h"
#include "platform/macro_recorder.h"
#include "platform/sci_call.h"
#include "platform/source_editor.h"

namespace {

using B = QsciScintillaBase;

// Every exception that `Guarded` catches ends up here as a `qWarning` line, so a failing handler
// leaves a trace in the log and the event loop goes on.
void ReportHandlerError(const char *p_lpWhat) { qWarning("TSourceEditor event: %s", p_lpWhat); }

template <class F>
void Guarded(F &&p_Fn) {
  // Catches everything `p_Fn` throws, first as `std::exception` to keep its message, then any
  // other type as "unknown error"; nothing is rethrown.
  try {
    p_Fn();
  } catch (const std::exception &e) {
    ReportHandlerError(e.what());
  } catch (...) {
    ReportHandlerError("unknown error");
  }
}

// Ctrl or Alt alone never types. Both together may be AltGr (Windows
// reports it so): that types when it gives another character than the key's
// own letter or digit.
bool bTypes(const QKeyEvent &p_Event) {
  const Qt::KeyboardModifiers mods = p_Event.modifiers();
  const bool bCtrl = mods.testFlag(Qt::ControlModifier);
  const bool bAlt = mods.testFlag(Qt::AltModifier);
  // Meta never types, and neither does Ctrl without Alt or Alt without Ctrl; with none of the
  // three the key types.
  if (mods.testFlag(Qt::MetaModifier) || bCtrl != bAlt) return false;
  if (!bCtrl) return true;
  const int i4Key = p_Event.key();
  const QString text = p_Event.text();
  // `Key_A` to `Key_Z` and `Key_0` to `Key_9` have the codes of the upper-case letters and the
  // digits, so `QChar(i4Key)` compares with the upper-cased text. For example, Ctrl+Alt+Q with
  // text "q" gives 'Q' == `Key_Q`, a plain shortcut that does not type; text "@" from the same
  // keys types.
  const bool bPlainKey = (i4Key >= Qt::Key_A && i4Key <= Qt::Key_Z) || (i4Key >= Qt::Key_0 && i4Key <= Qt::Key_9);
  return !(bPlainKey && text.size() == 1 && text.at(0).toUpper() == QChar(i4Key));
}

}  // namespace

// Turns Qt's modifier and button flags into one `TShiftState` bit set; each flag sets its own bit,
// so Alt and AltGr can both be present.
TShiftState ShiftStateOf(Qt::KeyboardModifiers p_Modifiers, Qt::MouseButtons p_Buttons) {
  TShiftState s = 0;
  if (p_Modifiers.testFlag(Qt::ShiftModifier)) s |= ssShift;
  if (p_Modifiers.testFlag(Qt::AltModifier)) s |= ssAlt;
  if (p_Modifiers.testFlag(Qt::ControlModifier)) s |= ssCtrl;
  if (p_Modifiers.testFlag(Qt::MetaModifier)) s |= ssMeta;
  if (p_Modifiers.testFlag(Qt::GroupSwitchModifier)) s |= ssAltGr;
  if (p_Buttons.testFlag(Qt::LeftButton)) s |= ssLeft;
  if (p_Buttons.testFlag(Qt::RightButton)) s |= ssRight;
  if (p_Buttons.testFlag(Qt::MiddleButton)) s |= ssMiddle;
  if (p_Buttons.testFlag(Qt::BackButton)) s |= ssExtra1;
  if (p_Buttons.testFlag(Qt::ForwardButton)) s |= ssExtra2;
  return s;
}

// -------------------------------------------------------------- keyboard

Qt::KeyboardModifiers TSourceEditor::pvt_KeyModifiers(const QKeyEvent &p_Event) {
  // Back-tab is Shift+Tab whether or not the platform says Shift.
  Qt::KeyboardModifiers mods = p_Event.modifiers();
  // Platforms can report Backtab with or without Shift; adding it here makes both map to the same
  // virtual key and shortcut.
  if (p_Event.key() == Qt::Key_Backtab) mods |= Qt::ShiftModifier;
  return mods;
}

bool TSourceEditor::event(QEvent *e) {
  // Accepting a ShortcutOverride makes Qt deliver the key to `keyPressEvent` instead of firing the
  // window's shortcut; keys that map to no virtual key (0) are left to the window.
  if (e->type() == QEvent::ShortcutOverride) {
    // Keys of the table belong to the editor, whatever shortcut the window has.
    auto *ke = static_cast<QKeyEvent *>(e);
    const Qt::KeyboardModifiers mods = pvt_KeyModifiers(*ke);
    const std::uint16_t u2Vk = u2VirtualKey(ke->key(), mods);
    const std::uint16_t u2Sc = u2ShortCut(u2Vk, mods);
    if (u2Vk != 0 && (CommandForKey(u2Sc) != ecNone ||
                      (pvt_Recorder && (u2Sc == pvt_Recorder->u2RecordShortCut() ||
                                        u2Sc == pvt_Recorder->u2PlaybackShortCut())))) {
      e->accept();
      return true;
    }
  }
  bool bResult = false;
  // Every other event goes to QScintilla inside `Guarded`; if it throws, `bResult` stays false.
  Guarded([&] { bResult = QsciScintilla::event(e); });
  return bResult;
}

// Returning false keeps Tab from moving the focus, so it reaches `keyPressEvent` as a key; a
// read-only editor always lets the focus move on.
bool TSourceEditor::focusNextPrevChild(bool p_bNext) {
  // Tab moves the focus on unless the editor wants tabs.
  if (pvt_bWantTabs && !isReadOnly()) return false;
  return QAbstractScrollArea::focusNextPrevChild(p_bNext);
}

void TSourceEditor::keyPressEvent(QKeyEvent *e) {
  // Accepted up front: the press is never passed to QScintilla or to the parent, even when nothing
  // uses it or the handler throws.
  e->accept();
  Guarded([&] { pvt_HandleKeyPress(e); });
}

void TSourceEditor::pvt_HandleKeyPress(QKeyEvent *e) {
  // The override cursor is a stack; `pvt_bCursorHidden` keeps it to one push, which
  // `mouseMoveEvent` or `focusOutEvent` pops again.
  if (pvt_bCursorHidden == false && bOption(TEditorOption::AutoHideCursor) && !e->text().isEmpty()) {
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    pvt_bCursorHidden = true;
  }
  const Qt::KeyboardModifiers mods = pvt_KeyModifiers(*e);
  // Mouse buttons held during the key press are part of the shift state the listeners see.
  const TShiftState shift = ShiftStateOf(mods, QGuiApplication::mouseButtons());
  std::uint16_t u2Key = u2VirtualKey(e->key(), mods);
  if (u2Key != 0) {
    emit KeyDown(this, u2Key, shift);
    // `KeyDown` listeners can set the key to 0; then neither the recorder, the command table nor
    // typing sees it.
    if (u2Key == 0) return;  // a handler took the key
    const std::uint16_t u2Sc = u2ShortCut(u2Key, mods);
    // The macro recorder gets the shortcut before the command table, so its record and playback
    // keys win over any command bound to the same keys.
    if (pvt_Recorder && pvt_Recorder->bHandleShortCut(u2Sc)) return;
    const TEditorCommand cmd = CommandForKey(u2Sc);
    if (cmd != ecNone) {
      ExecuteCommand(cmd);
      return;
    }
  }
  const QString text = e->text();
  // Empty or non-printable text (control characters) and modifier chords that `bTypes` rejects do
  // not insert anything.
  if (text.isEmpty() || !text.at(0).isPrint() || !bTypes(*e)) return;
  const QByteArray utf8 = text.toUtf8();
  // The whole UTF-8 form of the text is kept, so a character of several bytes or of a surrogate
  // pair goes in as one piece.
  std::string saChar(utf8.constData(), static_cast<size_t>(utf8.size()));
  emit KeyPress(this, saChar);
  // A `KeyPress` listener that empties the string or puts NUL first cancels the typing.
  if (saChar.empty() || saChar[0] == '\0') return;
  ExecuteCommand(ecChar, saChar);
}

void TSourceEditor::keyReleaseEvent(QKeyEvent *e) {
  Guarded([&] {
    const Qt::KeyboardModifiers mods = pvt_KeyModifiers(*e);
    std::uint16_t u2Key = u2VirtualKey(e->key(), mods);
    if (u2Key != 0) {
      emit KeyUp(this, u2Key, ShiftStateOf(mods, QGuiApplication::mouseButtons()));
      // A key zeroed by a `KeyUp` listener is consumed here and never reaches QScintilla.
      if (u2Key == 0) {
        e->accept();
        return;
      }
    }
    QsciScintilla::keyReleaseEvent(e);
  });
}

// ----------------------------------------------------------------- mouse

void TSourceEditor::pvt_UpdateMouseLink(QMouseEvent *e) {
  // A link shows only while the option is on and Ctrl is held; any other move clears a link left
  // from an earlier move.
  if (!bOption(TEditorOption::ShowCtrlMouseLinks) || !e->modifiers().testFlag(Qt::ControlModifier)) {
    pvt_Decorations->ClearLink();
    return;
  }
  const QPoint p = e->position().toPoint();
  // `POSITIONFROMPOINTCLOSE` gives a negative position when the point is not close to text, so
  // empty space past a line end clears the link.
  const long i8Pos = SciCall(*this, SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
  if (i8Pos < 0) {
    pvt_Decorations->ClearLink();
    return;
  }
  // With word characters only (1), start and end span the word around the position; between words
  // they can coincide.
  const long i8Start = SciCall(*this, SCI_WORDSTARTPOSITION, i8Pos, 1);
  const long i8End = SciCall(*this, SCI_WORDENDPOSITION, i8Pos, 1);
  pvt_Decorations->ShowLink(i8Start, i8End);
}

void TSourceEditor::mousePressEvent(QMouseEvent *e) {
  Guarded([&] {
    const QPoint p = e->position().toPoint();
    // The press point and whether it was the left button are kept; `mouseReleaseEvent` emits
    // `Click` only after a left press here.
    pvt_i4PressX = p.x();
    pvt_i4PressY = p.y();
    pvt_bPressed = e->button() == Qt::LeftButton;
    emit MouseDown(this, e->button(), ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());

    const bool bCtrl = e->modifiers().testFlag(Qt::ControlModifier);
    const bool bAlt = e->modifiers().testFlag(Qt::AltModifier);
    // A Ctrl+left click on a shown link goes only to `ClickLink`; QScintilla never sees it, so the
    // caret and selection stay.
    if (e->button() == Qt::LeftButton && bCtrl && bOption(TEditorOption::ShowCtrlMouseLinks) &&
        pvt_Decorations->bLinkShown()) {
      emit ClickLink(this, e->button(), ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
      return;
    }
    if (e->button() == Qt::RightButton && bOption(TEditorOption::RightMouseMovesCursor)) {
      const long i8Pos = SciCall(*this, SCI_POSITIONFROMPOINT, p.x(), p.y());
      const long i8SelStart = SciCall(*this, SCI_GETSELECTIONSTART);
      const long i8SelEnd = SciCall(*this, SCI_GETSELECTIONEND);
      // The caret moves only outside the selection or when there is none. With selection 10..20, a
      // right click at 15 or 20 keeps it; one at 25 moves the caret to 25.
      if (i8Pos < i8SelStart || i8Pos > i8SelEnd || i8SelStart == i8SelEnd) SciCall(*this, SCI_GOTOPOS, i8Pos);
    }
    if (e->button() == Qt::LeftButton) {
      const long i8Pos = SciCall(*this, SCI_POSITIONFROMPOINTCLOSE, p.x(), p.y());
      // Only a click strictly inside a non-empty selection (start inclusive, end exclusive)
      // without Shift collapses it.
      if (!bOption(TEditorOption::DragDropEditing) && !e->modifiers().testFlag(Qt::ShiftModifier) && i8Pos >= 0 &&
          !SciCall(*this, SCI_GETSELECTIONEMPTY) && i8Pos >= SciCall(*this, SCI_GETSELECTIONSTART) &&
          i8Pos < SciCall(*this, SCI_GETSELECTIONEND)) {
        // No dragging of the selection: a click in it just places the caret.
        SciCall(*this, SCI_SETEMPTYSELECTION, i8Pos);
      }
      // `pvt_bAltColumnDrag` outlives the press so `mouseMoveEvent` keeps the column modifier; the
      // first plain left press after such a drag puts the default selection mode back.
      const bool bColumn = bAlt && bOption(TEditorOption::AltSetsColumnMode);
      if (bColumn) {
        pvt_bAltColumnDrag = true;
      } else if (pvt_bAltColumnDrag) {
        pvt_bAltColumnDrag = false;
        pvt_SelMode = pvt_DefaultSelMode;
      }
      // QScintilla starts a column selection from the modifier it reads as
      // Alt, which is Ctrl outside Windows and macOS; hand it only Shift and
      // that modifier when Alt asks for a column.
      Qt::KeyboardModifiers mods = e->modifiers() & Qt::ShiftModifier;
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
      if (bColumn) mods |= Qt::AltModifier;
#else
      if (bColumn) mods |= Qt::ControlModifier;
#endif
      // QScintilla gets a copy with the rewritten modifiers; Ctrl and Alt the user held are
      // dropped from it, while `e` itself is left as it was.
      QMouseEvent ev(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(),
                     e->buttons(), mods);
      QsciScintilla::mousePressEvent(&ev);
      // Checked after QScintilla has placed the caret, so the empty block starts at the click's
      // final caret position.
      if (pvt_SelMode == TSelectionMode::Column && !bColumn && !SciCall(*this, SCI_SELECTIONISRECTANGLE)) {
        // A click in column mode starts an empty block there.
        const long i8Caret = SciCall(*this, SCI_GETCURRENTPOS);
        SciCall(*this, SCI_SETRECTANGULARSELECTIONCARET, i8Caret);
        SciCall(*this, SCI_SETRECTANGULARSELECTIONANCHOR, i8Caret);
      }
      return;
    }
    // Right clicks also reach this point, besides the middle button.
    TEditScope edits(*this);  // a middle click pastes
    QsciScintilla::mousePressEvent(e);
  });
}

void TSourceEditor::mouseReleaseEvent(QMouseEvent *e) {
  Guarded([&] {
    const QPoint p = e->position().toPoint();
    // QScintilla finishes the selection first, so the caret-line check, the bracket marks and
    // `MouseUp` listeners see the final state.
    QsciScintilla::mouseReleaseEvent(e);
    pvt_CheckCaretLine();
    pvt_Decorations->UpdateBrackets();
    emit MouseUp(this, e->button(), ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
    if (e->button() == Qt::LeftButton && pvt_bPressed) emit Click(this);
    // Reset on every release, so a release without a matching press here never counts as a click.
    pvt_bPressed = false;
  });
}

void TSourceEditor::mouseDoubleClickEvent(QMouseEvent *e) {
  Guarded([&] {
    // The line is selected from its start to its end, without the line break. For example, a line
    // "abc\n" starting at 10 gives selection 10..13.
    if (e->button() == Qt::LeftButton && bOption(TEditorOption::DoubleClickSelectsLine)) {
      const QPoint p = e->position().toPoint();
      const long i8Pos = SciCall(*this, SCI_POSITIONFROMPOINT, p.x(), p.y());
      const long i8Line = SciCall(*this, SCI_LINEFROMPOSITION, i8Pos);
      SciCall(*this, SCI_SETSEL, SciCall(*this, SCI_POSITIONFROMLINE, i8Line),
              SciCall(*this, SCI_GETLINEENDPOSITION, i8Line));
    } else {
      QsciScintilla::mouseDoubleClickEvent(e);
    }
    // `DblClick` is emitted both for the whole-line selection and for QScintilla's own double
    // click.
    emit DblClick(this);
  });
}

void TSourceEditor::mouseMoveEvent(QMouseEvent *e) {
  Guarded([&] {
    // Any mouse movement brings back a cursor that typing hid.
    if (pvt_bCursorHidden) {
      QGuiApplication::restoreOverrideCursor();
      pvt_bCursorHidden = false;
    }
    const QPoint p = e->position().toPoint();
    emit MouseMove(this, ShiftStateOf(e->modifiers(), e->buttons()), p.x(), p.y());
    pvt_UpdateMouseLink(e);
    // QScintilla's drag leaves its QDrag object behind; a new one means a
    // drag of the selection started and ended inside this call.
    const QList<QDrag *> before = findChildren<QDrag *>(Qt::FindDirectChildrenOnly);
    // While a button is held, the same modifier rewriting as in `mousePressEvent` applies, so a
    // column drag stays a column drag until release.
    if (e->buttons() != Qt::NoButton) {
      // Column drags need QScintilla's column modifier for the whole drag.
      Qt::KeyboardModifiers mods = e->modifiers() & Qt::ShiftModifier;
      if (pvt_bAltColumnDrag) {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
        mods |= Qt::AltModifier;
#else
        mods |= Qt::ControlModifier;
#endif
      }
      QMouseEvent ev(e->type(), e->position(), e->scenePosition(), e->globalPosition(), e->button(),
                     e->buttons(), mods);
      QsciScintilla::mouseMoveEvent(&ev);
    } else {
      QsciScintilla::mouseMoveEvent(e);
    }
    for (QDrag *drag : findChildren<QDrag *>(Qt::FindDirectChildrenOnly)) {
      if (before.contains(drag)) continue;
      // The drag has already ended, so the drop point is taken from the cursor now, not from the
      // move event.
      const QPoint at = mapFromGlobal(QCursor::pos());
      emit EndDrag(this, drag->target(), at.x(), at.y());
      // `deleteLater` removes the `QDrag` from the children, so the next move does not report it
      // again.
      drag->deleteLater();
    }
  });
}

void TSourceEditor::enterEvent(QEnterEvent *e) {
  Guarded([&] {
    emit MouseEnter(this);
    QsciScintilla::enterEvent(e);
  });
}

void TSourceEditor::leaveEvent(QEvent *e) {
  Guarded([&] {
    // Leaving stops the move events that would clear a Ctrl link, so it is cleared here.
    pvt_Decorations->ClearLink();
    emit MouseLeave(this);
    QsciScintilla::leaveEvent(e);
  });
}

// ----------------------------------------------------------------- focus

void TSourceEditor::focusInEvent(QFocusEvent *e) {
  Guarded([&] {
    // With hide-selection on, `focusOutEvent` hides the selection; here it is shown again before
    // QScintilla takes the focus.
    if (pvt_bHideSelection) SciCall(*this, SCI_HIDESELECTION, 0);
    QsciScintilla::focusInEvent(e);
    // Emitted after QScintilla has the focus, so `Enter` listeners see the editor focused.
    emit Enter(this);
  });
}

void TSourceEditor::focusOutEvent(QFocusEvent *e) {
  Guarded([&] {
    // Pops the blank cursor that typing pushed, so it does not carry over to other widgets.
    if (pvt_bCursorHidden) {
      QGuiApplication::restoreOverrideCursor();
      pvt_bCursorHidden = false;
    }
    if (pvt_bHideSelection) SciCall(*this, SCI_HIDESELECTION, 1);
    if (bOption(TEditorOption::PersistentCaret)) {
      // Scintilla is not told: its caret goes on blinking.
      QAbstractScrollArea::focusOutEvent(e);
    } else {
      QsciScintilla::focusOutEvent(e);
    }
    // Clears the Ctrl link: no more key or move events arrive to clear it once the focus is gone.
    pvt_Decorations->ClearLink();
    emit Exit(this);
  });
}

// ------------------------------------------------------- drag and drop

bool TSourceEditor::pvt_bFileDrag(const QMimeData *p_Mime) const {
  // Null data or data without URLs is no file drag; one local-file URL is enough, even mixed with
  // remote ones.
  if (!p_Mime || !p_Mime->hasUrls()) return false;
  for (const QUrl &url : p_Mime->urls())
    if (url.isLocalFile()) return true;
  return false;
}

void TSourceEditor::pvt_AcceptFileDrop(QDropEvent &e) {
  // Opening a file copies it into the editor: a file manager that was told
  // "move" would delete the original.
  e.setDropAction(Qt::CopyAction);
  e.accept();
}

void TSourceEditor::dragEnterEvent(QDragEnterEvent *e) {
  Guarded([&] {
    const bool bFiles = pvt_bFileDrag(e->mimeData());
    // File drags follow the `DropFiles` option and other drags need text; `bAccept` is read again
    // after `DragOver`, so the listeners' value is the one that counts.
    bool bAccept = bFiles ? bOption(TEditorOption::DropFiles) : e->mimeData()->hasText();
    const QPoint p = e->position().toPoint();
    emit DragOver(this, e->source(), p.x(), p.y(), TDragState::Enter, bAccept);
    if (!bAccept) {
      e->ignore();
      return;
    }
    // Files are accepted here without QScintilla; text drags go to QScintilla's handler.
    if (bFiles) pvt_AcceptFileDrop(*e);
    else QsciScintilla::dragEnterEvent(e);
  });
}

void TSourceEditor::dragMoveEvent(QDragMoveEvent *e) {
  Guarded([&] {
    const bool bFiles = pvt_bFileDrag(e->mimeData());
    bool bAccept = bFiles ? bOption(TEditorOption::DropFiles) : e->mimeData()->hasText();
    const QPoint p = e->position().toPoint();
    emit DragOver(this, e->source(), p.x(), p.y(), TDragState::Move, bAccept);
    if (!bAccept) {
      e->ignore();
      return;
    }
    if (bFiles) pvt_AcceptFileDrop(*e);
    else QsciScintilla::dragMoveEvent(e);
  });
}

void TSourceEditor::dragLeaveEvent(QDragLeaveEvent *e) {
  Guarded([&] {
    bool bAccept = false;
    // A leave event has no position, so the current cursor is mapped into the editor.
    const QPoint p = mapFromGlobal(QCursor::pos());
    emit DragOver(this, nullptr, p.x(), p.y(), TDragState::Leave, bAccept);
    QsciScintilla::dragLeaveEvent(e);
  });
}

void TSourceEditor::dropEvent(QDropEvent *e) {
  Guarded([&] {
    const QPoint p = e->position().toPoint();
    // `DragDrop` is emitted for every drop, before the file or text handling and even when files
    // are refused.
    emit DragDrop(this, e->source(), p.x(), p.y());
    if (pvt_bFileDrag(e->mimeData())) {
      if (!bOption(TEditorOption::DropFiles)) {
        e->ignore();
        return;
      }
      QStringList files;
      // Only local paths are passed on; remote URLs in the same drop are skipped.
      for (const QUrl &url : e->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
      pvt_AcceptFileDrop(*e);
      emit DropFiles(this, p.x(), p.y(), files);
      return;
    }
    // A text drop happens within one edit scope.
    TEditScope edits(*this);
    QsciScintilla::dropEvent(e);
  });
}

void TSourceEditor::inputMethodEvent(QInputMethodEvent *e) {
  // Composed text arrives here instead of through the key handler.
  Guarded([&] {
    // Each composition step QScintilla applies happens within an edit scope.
    TEditScope edits(*this);
    QsciScintilla::inputMethodEvent(e);
  });
}
