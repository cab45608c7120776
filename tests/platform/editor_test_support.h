// Helpers shared by the editor tests: a shown editor of a given kind and a
// few one-line queries of its Scintilla state.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>
#include <Qsci/qsciscintillabase.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/source_editor.h"

inline long Sci(const TSourceEditor &p_Editor, unsigned p_u4Msg, unsigned long p_u8W = 0, long p_i8L = 0) {
  return p_Editor.SendScintilla(p_u4Msg, p_u8W, p_i8L);
}

inline void PrintTo(const TTextPoint &p_Point, std::ostream *p_lpOut) {
  *p_lpOut << "(" << p_Point.i4X << ", " << p_Point.i4Y << ")";
}

// A visible editor of a fixed size, so paging and hit tests have a view.
inline std::unique_ptr<TSourceEditor> MakeShownEditor(TEditorKind p_Kind = TEditorKind::Language) {
  auto editor = std::make_unique<TSourceEditor>(p_Kind);
  editor->resize(640, 400);
  editor->show();
  (void)QTest::qWaitForWindowExposed(editor.get());
  return editor;
}

// Caret as a 1-based position.
inline std::int64_t CaretPos(const TSourceEditor &p_Editor) {
  return Sci(p_Editor, QsciScintillaBase::SCI_GETCURRENTPOS) + 1;
}

inline std::string Repeat(const std::string &p_sa, int p_i4Times) {
  std::string sa;
  for (int i = 0; i < p_i4Times; ++i) sa += p_sa;
  return sa;
}

// A test with a folder of its own for the files it opens.
class EditorFileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

  std::string WriteFile(const std::string &p_saName, const std::string &p_saBytes) {
    const std::string saPath = Dir.filePath(QString::fromStdString(p_saName)).toStdString();
    std::ofstream Out(saPath, std::ios::binary);
    Out.write(p_saBytes.data(), static_cast<std::streamsize>(p_saBytes.size()));
    return saPath;
  }

  QTemporaryDir Dir;
};
