// Unambiguous calls into Scintilla: QsciScintillaBase overloads SendScintilla
// so that plain integer arguments can pick a pointer overload by accident.
#pragma once

#include <Qsci/qsciscintillabase.h>

#include <cstdint>

inline long SciCall(const QsciScintillaBase &p_Sci, unsigned p_u4Msg, unsigned long p_u8W = 0,
                    long p_i8L = 0) {
  return p_Sci.SendScintilla(p_u4Msg, p_u8W, p_i8L);
}

inline long SciCallText(const QsciScintillaBase &p_Sci, unsigned p_u4Msg, unsigned long p_u8W,
                        const char *p_lpText) {
  return p_Sci.SendScintilla(p_u4Msg, static_cast<uintptr_t>(p_u8W), p_lpText);
}

// For the messages whose colour travels in wParam (edge, caret, caret line).
inline long SciCallColorW(const QsciScintillaBase &p_Sci, unsigned p_u4Msg, const QColor &p_Color) {
  return p_Sci.SendScintilla(p_u4Msg, p_Color);
}

// For the messages whose colour travels in lParam.
inline long SciCallColor(const QsciScintillaBase &p_Sci, unsigned p_u4Msg, unsigned long p_u8W,
                         const QColor &p_Color) {
  return p_Sci.SendScintilla(p_u4Msg, p_u8W, p_Color);
}
