// QScintilla's own lexers with the program's word lists, and the hook through
// which every lexer of the program tells its highlighter which editor it is on.
#pragma once

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexerpython.h>

#include <functional>
#include <map>
#include <string>

class QsciScintilla;

// Mixed into every lexer of the program.
class THlLexerHook {
 public:
  virtual ~THlLexerHook() = default;
  std::function<void(QsciScintilla *)> OnEditorChanged;

 protected:
  void pvt_NotifyEditor(QsciScintilla *p_Editor) {
    if (OnEditorChanged) OnEditorChanged(p_Editor);
  }
};

// A QScintilla lexer whose word lists and Scintilla lexer name can be replaced.
template <class TBase>
class TBuiltinLexer : public TBase, public THlLexerHook {
 public:
  TBuiltinLexer() : TBase(nullptr) {}

  // Word list p_i4Set (numbered from 1) replaces the lexer's own.
  void SetKeywords(int p_i4Set, std::string p_saWords) { pvt_Keywords[p_i4Set] = std::move(p_saWords); }
  // The Scintilla lexer chosen by name instead of the class's own.
  void SetLexerName(std::string p_saName) { pvt_saLexerName = std::move(p_saName); }

  const char *keywords(int p_i4Set) const override {
    const auto it = pvt_Keywords.find(p_i4Set);
    return it != pvt_Keywords.end() ? it->second.c_str() : TBase::keywords(p_i4Set);
  }
  const char *lexer() const override {
    return pvt_saLexerName.empty() ? TBase::lexer() : pvt_saLexerName.c_str();
  }
  void setEditor(QsciScintilla *p_Editor) override {
    TBase::setEditor(p_Editor);
    pvt_NotifyEditor(p_Editor);
  }

 private:
  std::map<int, std::string> pvt_Keywords;
  std::string pvt_saLexerName;
};

// Visual Basic: Scintilla's "vb" lexer, which QScintilla has no class for.
class TLexerVBBase : public QsciLexer {
 public:
  enum {
    Default = 0,
    Comment = 1,
    Number = 2,
    Keyword = 3,
    String = 4,
    Preprocessor = 5,
    Operator = 6,
    Identifier = 7,
    Date = 8,
    UnclosedString = 9,
    Keyword2 = 10,
    Keyword3 = 11,
    Keyword4 = 12,
    Constant = 13,
    Asm = 14,
    Label = 15,
    Error = 16,
    HexNumber = 17,
    BinNumber = 18,
  };

  explicit TLexerVBBase(QObject *p_Parent = nullptr);

  const char *language() const override { return "Visual Basic"; }
  const char *lexer() const override { return "vb"; }
  bool caseSensitive() const override { return false; }
  QString description(int p_i4Style) const override;
  QColor defaultColor(int p_i4Style) const override;
  bool defaultEolFill(int p_i4Style) const override;
  QColor defaultPaper(int p_i4Style) const override;
  const char *keywords(int p_i4Set) const override;
};

// Python with a style for non-reserved special words ("self", soft keywords).
class TLexerPython : public TBuiltinLexer<QsciLexerPython> {
 public:
  static constexpr int i4NonKeyStyle = 128;  // the first identifier sub-style

  TLexerPython();

  QString description(int p_i4Style) const override;
  QColor defaultColor(int p_i4Style) const override;
  void refreshProperties() override;
};
