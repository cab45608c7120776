// What assistive technology sees of the editor: an editable text whose
// offsets are UTF-16 units, as the accessibility interfaces count them.
//
// It stands in for QScintilla's own interface, which turns a byte position
// into an offset by counting every character before it, and does so on each
// caret move once the interface exists (Qt creates it as soon as the editor
// is shown, whether or not a screen reader listens). Here an offset comes
// from Scintilla's index of UTF-16 line starts plus the units within that
// one line, so no answer costs more than a line.
#pragma once

#include <QAccessibleWidget>

#include <cstdint>

class TSourceEditor;

// Makes Qt ask this file for every TSourceEditor's interface (once per program).
void InstallEditorAccessibility();

// Byte position to UTF-16 offset and back. A position inside a character
// counts as that character's start; an offset inside a surrogate pair gives
// the position after the pair.
int i4AccessOffset(const TSourceEditor &p_Editor, std::int64_t p_i8Pos);
std::int64_t i8AccessPosition(const TSourceEditor &p_Editor, int p_i4Offset);

class TEditorAccessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
  explicit TEditorAccessible(TSourceEditor *p_Editor);

  void *interface_cast(QAccessible::InterfaceType p_Type) override;
  QAccessible::State state() const override;

  // Only the main selection is reported.
  void selection(int p_i4Index, int *p_lpStart, int *p_lpEnd) const override;
  int selectionCount() const override;
  void addSelection(int p_i4Start, int p_i4End) override;
  void removeSelection(int p_i4Index) override;
  void setSelection(int p_i4Index, int p_i4Start, int p_i4End) override;

  int cursorPosition() const override;
  void setCursorPosition(int p_i4Position) override;

  QString text(int p_i4Start, int p_i4End) const override;
  // Characters, words (runs of one character class), lines and paragraphs
  // (a line each) are found around the offset; sentences fall back to Qt's
  // reading of the whole text.
  QString textBeforeOffset(int p_i4Offset, QAccessible::TextBoundaryType p_Boundary, int *p_lpStart,
                           int *p_lpEnd) const override;
  QString textAfterOffset(int p_i4Offset, QAccessible::TextBoundaryType p_Boundary, int *p_lpStart,
                          int *p_lpEnd) const override;
  QString textAtOffset(int p_i4Offset, QAccessible::TextBoundaryType p_Boundary, int *p_lpStart,
                       int *p_lpEnd) const override;
  int characterCount() const override;

  QRect characterRect(int p_i4Offset) const override;
  int offsetAtPoint(const QPoint &p_Point) const override;
  void scrollToSubstring(int p_i4Start, int p_i4End) override;
  // The font and colours of the style at the offset, over the run of that
  // style within its line.
  QString attributes(int p_i4Offset, int *p_lpStart, int *p_lpEnd) const override;

  void deleteText(int p_i4Start, int p_i4End) override;
  void insertText(int p_i4Offset, const QString &p_Text) override;
  void replaceText(int p_i4Start, int p_i4End, const QString &p_Text) override;

private:
  TSourceEditor &pvt_Editor() const;
  // The byte range of the piece of text at a position; false when there is none.
  bool pvt_bPiece(std::int64_t p_i8Pos, QAccessible::TextBoundaryType p_Boundary, std::int64_t &p_i8Start,
                  std::int64_t &p_i8End) const;
  QString pvt_Piece(std::int64_t p_i8Start, std::int64_t p_i8End, int *p_lpStart, int *p_lpEnd) const;
  void pvt_Replace(int p_i4Start, int p_i4End, const QString &p_Text);
};
