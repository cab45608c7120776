#pragma once
// Typing as a keyboard types, shared by the typing benchmarks.
#include <QApplication>
#include <QKeyEvent>

#include <string>

#include "platform/source_editor.h"

namespace tavix_bench {

// Lines of 49 letters, each ended with Enter: lines of the usual length,
// since Scintilla lays out the caret's line on every key.
inline std::string saMakeTyped(int p_i4Chars) {
  std::string sa;
  for (int i = 0; static_cast<int>(sa.size()) < p_i4Chars; ++i)
    sa += (i % 50 == 49) ? '\n' : static_cast<char>('a' + i % 26);
  return sa;
}

// One key press of a letter or Enter, sent to the editor.
inline void TypeKey(TSourceEditor &p_Editor, char p_ch) {
  const bool bEnter = p_ch == '\n';
  QKeyEvent ev(QEvent::KeyPress, bEnter ? int(Qt::Key_Return) : Qt::Key_A + (p_ch - 'a'), Qt::NoModifier,
               bEnter ? QStringLiteral("\r") : QString(QChar(p_ch)));
  QApplication::sendEvent(&p_Editor, &ev);
}

}  // namespace tavix_bench
