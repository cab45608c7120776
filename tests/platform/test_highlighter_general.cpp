// The general-purpose highlighter's settings, and the line-by-line styling
// that the program's own lexers share.
#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "settings/laz_settings.h"

namespace {

using B = QsciScintillaBase;
using R = TAttriRole;

// Sends a Scintilla message with numeric arguments. The read-only helpers below take the editor by
// const reference.
long Send(const QsciScintilla &p_Ed, unsigned p_u4Msg, unsigned long p_u8W = 0, long p_i8L = 0) {
  return p_Ed.SendScintilla(p_u4Msg, p_u8W, p_i8L);
}

void SetText(QsciScintilla &p_Ed, const std::string &p_saText) {
  Send(p_Ed, B::SCI_CLEARALL);
  // An explicit length keeps embedded NULs and bytes that are not UTF-8 exactly as given.
  p_Ed.SendScintilla(B::SCI_ADDTEXT, static_cast<uintptr_t>(p_saText.size()), p_saText.data());
}

std::string RoleName(std::optional<TAttriRole> p_Role) {
  // Turns a role into its caption so a mismatch prints readable names. A style with no role gives
  // "(no role)".
  return p_Role ? AttriRole(*p_Role).saCaption : std::string("(no role)");
}

std::vector<int> AllStyles(const QsciScintilla &p_Ed) {
  std::vector<int> out;
  const long n = Send(p_Ed, B::SCI_GETLENGTH);
  // The style of each position, kept to its low 8 bits, so two editors can be compared position by
  // position.
  for (long i = 0; i < n; ++i) out.push_back(static_cast<int>(Send(p_Ed, B::SCI_GETSTYLEAT, i) & 0xff));
  return out;
}

// Fold level and header flag of every line.
std::vector<long> AllFolds(const QsciScintilla &p_Ed) {
  std::vector<long> out;
  const long n = Send(p_Ed, B::SCI_GETLINECOUNT);
  for (long i = 0; i < n; ++i) out.push_back(Send(p_Ed, B::SCI_GETFOLDLEVEL, i));
  return out;
}

// ------------------------------------------------- settings, text, roles

struct TProbe {
  std::string saNeedle;  // first occurrence, plus an offset into it
  int i4Offset;
  TAttriRole Role;
};

// A settings case: Setup changes a fresh TWDLangOptions, the whole text is styled, and each probe
// names the role expected at one byte.
struct TCase {
  std::string saName;
  std::function<void(TWDLangOptions &)> Setup;  // null: the design-time state
  std::string saText;
  std::vector<TProbe> Probes;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const TCase &p_Case, std::ostream *p_Out) { *p_Out << p_Case.saName; }

void Words(VOX_XDL &p_List, std::initializer_list<const char *> p_Words) {
  for (const char *w : p_Words) p_List.AppendItem_saName(w);
}

const std::vector<TCase> &Cases() {
  // Without Setup, ApplyLangOptions is never called and the highlighter keeps its first state. In
  // that state comments, preprocessor lines, dollar variables, markup, entities and the active dot
  // are off, yet single-quoted strings are on (StringDelimiterEndsAWord). StringDelim 0 selects
  // single quotes and 1 double quotes.
  static const std::vector<TCase> cases = {
      {"DesignTimeHasNoComments",
       nullptr,
       "x (* a *) { b } /* c */ // d ; e",
       {{"(*", 0, R::Identifier},
        {"{", 0, R::Identifier},
        {"/*", 0, R::Identifier},
        {"//", 0, R::Identifier},
        {";", 0, R::Identifier},
        {" ", 0, R::Space}}},
      {"AnsiComment",
       [](TWDLangOptions &o) { o.Comments.AnsiStyle = true; },
       "x (* a\nb *) y",
       {{"(*", 0, R::Comment},
        {"b *)", 0, R::Comment},
        {"*)", 1, R::Comment},
        {"y", 0, R::Identifier},
        {"x", 0, R::Identifier}}},
      {"PasComment",
       [](TWDLangOptions &o) { o.Comments.PasStyle = true; },
       "x { a\nb } y",
       {{"{", 0, R::Comment}, {"b }", 0, R::Comment}, {"y", 0, R::Identifier}}},
      {"CComments",
       [](TWDLangOptions &o) { o.Comments.CStyle = true; },
       "a /* b\nc */ d // e\nf",
       {{"/*", 0, R::Comment},
        {"c */", 0, R::Comment},
        {"d", 0, R::Identifier},
        {"// e", 0, R::Comment},
        {"f", 0, R::Identifier}}},
      {"CCommentsOffLeaveWords",
       [](TWDLangOptions &o) { o.Comments.AnsiStyle = true; },
       "a // b /* c",
       {{"//", 0, R::Identifier}, {"/*", 0, R::Identifier}}},
      {"AsmComment",
       [](TWDLangOptions &o) { o.Comments.AsmStyle = true; },
       "mov ax, 1 ; note\nret",
       {{"; note", 0, R::Comment}, {"note", 0, R::Comment}, {"ret", 0, R::Identifier}}},
      {"BasComment",
       [](TWDLangOptions &o) { o.Comments.BasStyle = true; },
       "x = 1 ' note\nrem y",
       {{"' note", 0, R::Comment}, {"rem", 0, R::Identifier}}},
      {"VBCommentAndRem",
       [](TWDLangOptions &o) { o.Comments.VBStyle = true; },
       "x ' note\nREM all of it\nremark",
       {{"' note", 0, R::Comment},
        {"REM", 0, R::Comment},
        {"all", 0, R::Comment},
        {"remark", 0, R::Identifier}}},
      {"CommentOpenerEndsAWord",
       [](TWDLangOptions &o) { o.Comments.CStyle = true; },
       "http://x",
       {{"http:", 0, R::Identifier}, {"//x", 0, R::Comment}}},
      {"KeywordsInAnyCase",
       [](TWDLangOptions &o) {
         // Matching ignores case on both sides but needs the whole word, so "beginning" stays an
         // identifier.
         Words(o.KeyWords, {"Begin", "END"});
       },
       "BEGIN begin bEgIn end beginning",
       {{"BEGIN", 0, R::Key},
        {"begin", 0, R::Key},
        {"bEgIn", 0, R::Key},
        {"end", 0, R::Key},
        {"beginning", 0, R::Identifier}}},
      {"ConstantsAndObjects",
       [](TWDLangOptions &o) {
         Words(o.Constants, {"True", "nil"});
         Words(o.Objects, {"Form"});
       },
       "TRUE Nil form x",
       {{"TRUE", 0, R::Constant}, {"Nil", 0, R::Constant}, {"form", 0, R::Object}, {"x", 0, R::Identifier}}},
      {"SingleQuotedStrings",
       [](TWDLangOptions &o) { o.StringDelim = 0; },
       "a 'x y' \"z\" 'open\nb",
       {{"'x", 0, R::String},
        {"y'", 1, R::String},
        {"\"z\"", 0, R::Identifier},
        {"'open", 0, R::String},
        {"\nb", 1, R::Identifier}}},
      {"DoubleQuotedStrings",
       [](TWDLangOptions &o) { o.StringDelim = 1; },
       "a \"x y\" 'z'",
       {{"\"x", 0, R::String}, {"y\"", 1, R::String}, {"'z'", 0, R::Identifier}}},
      {"StringDelimiterEndsAWord",
       nullptr,
       "print('hi')",
       {{"print(", 0, R::Identifier},
        {"'hi'", 0, R::String},
        {"'hi'", 3, R::String},
        {")", 0, R::Identifier}}},
      {"Preprocessor",
       [](TWDLangOptions &o) { o.DetectPreProcessor = true; },
       "  #define X 1\nx # y",
       {{"#define", 0, R::PreProcessor}, {"X 1", 0, R::PreProcessor}, {"# y", 0, R::Identifier}}},
      {"PreprocessorOff", nullptr, "#define X", {{"#define", 0, R::Identifier}}},
      {"PreprocessorNotAfterATag",
       [](TWDLangOptions &o) {
         // The tag runs over two lines. The #x after its end stays an identifier even with
         // preprocessor detection on.
         o.DetectPreProcessor = true;
         o.MarkUp = true;
       },
       "<a\n b='1'> #x",
       {{"#x", 0, R::Identifier}}},
      {"DollarVariables",
       [](TWDLangOptions &o) { o.DollarVariables = true; },
       "echo $HOME a$b $ x",
       {{"$HOME", 0, R::Variable},
        {"$HOME", 4, R::Variable},
        {"a$b", 0, R::Identifier},
        {"$b", 0, R::Variable},
        {"$ x", 0, R::Identifier}}},
      {"DollarVariablesOff", nullptr, "echo $HOME", {{"$HOME", 0, R::Identifier}}},
      {"Markup",
       [](TWDLangOptions &o) { o.MarkUp = true; },
       "<p class=\"a\" id='b'>Hi <!-- note --></p> a < b",
       {{"<p", 0, R::Symbol},
        {"p class", 0, R::Key},
        {"class", 0, R::Identifier},
        {"\"a\"", 0, R::String},
        {"'b'", 0, R::String},
        {">Hi", 0, R::Symbol},
        {"Hi", 0, R::Identifier},
        {"<!--", 0, R::Comment},
        {"note", 0, R::Comment},
        {"</p>", 0, R::Symbol},
        {"</p>", 2, R::Key},
        {"< b", 0, R::Identifier}}},
      {"MarkupTagAcrossLines",
       [](TWDLangOptions &o) { o.MarkUp = true; },
       "<a\n  href='x'>t",
       {{"href", 0, R::Identifier}, {"'x'", 0, R::String}, {">t", 1, R::Identifier}}},
      {"MarkupOff", nullptr, "<p>x</p>", {{"<p>x", 0, R::Identifier}}},
      {"Entities",
       [](TWDLangOptions &o) { o.Entity = true; },
       "a &amp; &#65; &#x41; & c &bad",
       {{"&amp;", 0, R::Entity},
        {"&#65;", 0, R::Entity},
        {"&#x41;", 5, R::Entity},
        {"& c", 0, R::Identifier},
        {"&bad", 0, R::Identifier}}},
      {"EntitiesOff", nullptr, "a &amp;", {{"&amp;", 0, R::Identifier}}},
      {"ActiveDot",
       [](TWDLangOptions &o) { o.ActiveDot = true; },
       "obj.field 1.5 x. .y a .b",
       {{".field", 0, R::Dot},
        {".b", 0, R::Symbol},
        {"field", 0, R::Identifier},
        {"obj", 0, R::Identifier},
        {"1.5", 1, R::Number},
        {". ", 0, R::Symbol},
        {".y", 0, R::Symbol}}},
      {"ActiveDotOff", nullptr, "obj.field", {{".field", 0, R::Identifier}}},
      {"IdentifierChars",
       [](TWDLangOptions &o) { o.IdentifierChars = "abc_"; },
       "abcd a_b (x) c1",
       {{"abcd", 0, R::Identifier},
        {"abcd", 3, R::Symbol},
        {"a_b", 1, R::Identifier},
        {"(x)", 0, R::Symbol},
        {"(x)", 1, R::Symbol},
        {"c1", 1, R::Number}}},
      {"DesignTimeIdentifierChars",
       nullptr,
       "x=y;\x7f",
       {{"=", 0, R::Identifier}, {"\x7f", 0, R::Identifier}}},
      {"Numbers",
       nullptr,
       "x 42 0x1F 3.14e-2 12px",
       {{"42", 0, R::Number},
        {"0x1F", 3, R::Number},
        {"3.14e-2", 6, R::Number},
        {"12px", 1, R::Number},
        {"px", 0, R::Identifier}}},
      {"Utf8LettersStayInWords",
       [](TWDLangOptions &o) { o.IdentifierChars = "abcdefghijklmnopqrstuvwxyz"; },
       "caf\xc3\xa9 x",
       {{"caf", 0, R::Identifier}, {"\xc3\xa9", 0, R::Identifier}, {"\xc3\xa9", 1, R::Identifier}}},
  };
  return cases;
}

class GeneralHighlighter : public ::testing::TestWithParam<TCase> {};

TEST_P(GeneralHighlighter, StylesTheTextAsTheSettingsSay) {
  // Each case gets a new highlighter and editor, so no settings carry over from the case before.
  const TCase &c = GetParam();
  auto hl = NewHighlighter("TEXT");
  if (c.Setup) {
    TWDLangOptions o("MYLANG", "");
    c.Setup(o);
    hl->ApplyLangOptions(o);
  }
  QsciScintilla ed;
  ed.setLexer(hl->lpLexer());
  SetText(ed, c.saText);
  // An end of -1 styles to the end of the text.
  Send(ed, B::SCI_COLOURISE, 0, -1);
  for (const auto &probe : c.Probes) {
    const auto uAt = c.saText.find(probe.saNeedle);
    ASSERT_NE(uAt, std::string::npos) << probe.saNeedle;
    // The probe is the needle's first occurrence plus the offset. For example "*)" with offset 1
    // checks the ")" of the closer, so the whole closer is checked and not only its first byte.
    const long i8Pos = static_cast<long>(uAt) + probe.i4Offset;
    // RoleOfStyle maps the lexer's style number, kept to 8 bits, to a role.
    const int i4Style = static_cast<int>(Send(ed, B::SCI_GETSTYLEAT, i8Pos) & 0xff);
    EXPECT_EQ(RoleName(hl->RoleOfStyle(i4Style)), AttriRole(probe.Role).saCaption)
        << "at \"" << probe.saNeedle << "\" + " << probe.i4Offset;
  }
}

INSTANTIATE_TEST_SUITE_P(Settings, GeneralHighlighter, ::testing::ValuesIn(Cases()),
                         [](const auto &p_Info) { return p_Info.param.saName; });

// ------------------------------------------------------------ word lists

struct TEditorWith {
  // Hl is declared before Ed, so it is built first and destroyed last, and the editor never
  // outlives the lexer it was given.
  std::unique_ptr<THighlighter> Hl = NewHighlighter("TEXT");
  QsciScintilla Ed;

  TEditorWith() { Ed.setLexer(Hl->lpLexer()); }
  // Styles the whole text again and returns the role caption at the needle's first occurrence.
  std::string RoleOf(const std::string &p_saText, const std::string &p_saNeedle) {
    SetText(Ed, p_saText);
    Send(Ed, B::SCI_COLOURISE, 0, -1);
    const long i8Pos = static_cast<long>(p_saText.find(p_saNeedle));
    return RoleName(Hl->RoleOfStyle(static_cast<int>(Send(Ed, B::SCI_GETSTYLEAT, i8Pos) & 0xff)));
  }
};

// A language whose lists are empty leaves the earlier words in place. A non-empty keyword list
// replaces the old keywords and does not add to them, while lists not given, here the constants,
// remain.
TEST(GeneralHighlighterWords, AnEmptyListKeepsTheWordsOfTheLanguageBefore) {
  TEditorWith t;
  TWDLangOptions first("MYLANG", "");
  Words(first.KeyWords, {"alpha"});
  Words(first.Constants, {"beta"});
  Words(first.Objects, {"gamma"});
  t.Hl->ApplyLangOptions(first);

  TWDLangOptions second("OTHER", "");  // a user language with no word lists
  t.Hl->ApplyLangOptions(second);
  EXPECT_EQ(t.RoleOf("alpha beta gamma", "alpha"), "Keywords");
  EXPECT_EQ(t.RoleOf("alpha beta gamma", "beta"), "Constants");
  EXPECT_EQ(t.RoleOf("alpha beta gamma", "gamma"), "Objects");

  TWDLangOptions third("THIRD", "");
  Words(third.KeyWords, {"delta"});
  t.Hl->ApplyLangOptions(third);
  EXPECT_EQ(t.RoleOf("alpha delta", "alpha"), "Identifiers");  // replaced, not added to
  EXPECT_EQ(t.RoleOf("alpha delta", "delta"), "Keywords");
  EXPECT_EQ(t.RoleOf("beta", "beta"), "Constants");
}

// Switches behave unlike word lists. Applying fresh options turns C comments off and brings back
// single-quoted strings.
TEST(GeneralHighlighterWords, SwitchesAreSetAgainEachTime) {
  TEditorWith t;
  TWDLangOptions on("A", "");
  on.Comments.CStyle = true;
  on.StringDelim = 1;
  t.Hl->ApplyLangOptions(on);
  EXPECT_EQ(t.RoleOf("x // c", "//"), "Comments");
  EXPECT_EQ(t.RoleOf("x \"s\"", "\"s"), "Strings");

  TWDLangOptions off("B", "");
  t.Hl->ApplyLangOptions(off);
  EXPECT_EQ(t.RoleOf("x // c", "//"), "Identifiers");
  EXPECT_EQ(t.RoleOf("x 's'", "'s"), "Strings");
}

// A StringDelim other than 0 or 1 leaves the delimiter from the previous call, here the double
// quote.
TEST(GeneralHighlighterWords, UnknownStringDelimiterKeepsTheLastOne) {
  TEditorWith t;
  TWDLangOptions o("A", "");
  o.StringDelim = 1;
  t.Hl->ApplyLangOptions(o);
  o.StringDelim = 7;
  t.Hl->ApplyLangOptions(o);
  EXPECT_EQ(t.RoleOf("x \"s\"", "\"s"), "Strings");
}

// grab() paints the editor, which makes Scintilla style the visible text. The byte can only change
// to Keywords if applying the new options discarded the old styling.
TEST(GeneralHighlighterWords, NewSettingsRestyleTextAlreadyOnScreen) {
  TEditorWith t;
  t.Ed.resize(400, 200);
  t.Ed.show();
  SetText(t.Ed, "alpha x\n");
  t.Ed.grab();  // drawn, so styled
  const auto roleNow = [&] {
    return RoleName(t.Hl->RoleOfStyle(static_cast<int>(Send(t.Ed, B::SCI_GETSTYLEAT, 0))));
  };
  ASSERT_EQ(roleNow(), "Identifiers");
  TWDLangOptions o("A", "");
  Words(o.KeyWords, {"alpha"});
  t.Hl->ApplyLangOptions(o);
  t.Ed.grab();
  EXPECT_EQ(roleNow(), "Keywords");
}

// ------------------------------------------------------- line-by-line styling

// Texts whose constructs run across lines, one per lexer of the program's own.
struct TMultiLine {
  // Each case holds text whose constructs cross line breaks, plus an edit that opens a new
  // construct inside that text.
  std::string saCode;
  std::function<void(TWDLangOptions &)> Setup;
  std::string saText;
  std::string saEdit;  // inserted at the start of line 2
};

void PrintTo(const TMultiLine &p_Case, std::ostream *p_Out) { *p_Out << p_Case.saCode; }

// Concatenates p_i4Times copies. Zero or fewer gives an empty string.
std::string Repeat(const std::string &p_sa, int p_i4Times) {
  std::string out;
  for (int i = 0; i < p_i4Times; ++i) out += p_sa;
  return out;
}

const std::vector<TMultiLine> &MultiLineCases() {
  // TEXT turns on every comment style and markup. The other lexers use their own settings.
  // Repeating each block five times makes state carry across many line ends.
  static const std::vector<TMultiLine> cases = {
      {"TEXT",
       [](TWDLangOptions &o) {
         o.Comments.AnsiStyle = o.Comments.PasStyle = o.Comments.CStyle = true;
         o.MarkUp = true;
       },
       Repeat("a (* b\nc *) d { e\nf } /* g\nh */ <t\n x='1'> <!-- i\nj --> 'k'\n", 5), "/* "},
      {"TEX", nullptr, Repeat("a $x\ny$ $$z\nw$$ \\[ q\nr \\] % c\n{b} [c]\n", 5), "$$ "},
      {"SQL", nullptr, Repeat("select /* a\nb */ 'c\nd' \"e\nf\" -- g\n", 5), "/* "},
      {"LFM", nullptr, Repeat("object A: TA\n  D = {\n  0A0B\n  0C0D\n  }\n  S = 'x'\nend\n", 5), "{ "},
  };
  return cases;
}

class LineStyling : public ::testing::TestWithParam<TMultiLine> {
 protected:
  struct TEd {
    std::unique_ptr<THighlighter> Hl;
    QsciScintilla Ed;
    // Builds the lexer for the case's code, applies its settings if it has any, then attaches the
    // lexer. Hl is declared first, so it outlives the editor.
    TEd(const TMultiLine &p_Case) : Hl(NewHighlighter(p_Case.saCode)) {
      if (p_Case.Setup) {
        TWDLangOptions o(p_Case.saCode, "");
        p_Case.Setup(o);
        Hl->ApplyLangOptions(o);
      }
      Ed.setLexer(Hl->lpLexer());
    }
  };
};

// Styling three lines per SCI_COLOURISE call, each call starting where the last stopped, gives the
// same styles and fold levels as one call over all the text. The state at a line's end is
// therefore all that a later piece needs.
TEST_P(LineStyling, StylingInPiecesMatchesStylingAtOnce) {
  const TMultiLine &c = GetParam();
  TEd whole(c);
  SetText(whole.Ed, c.saText);
  Send(whole.Ed, B::SCI_COLOURISE, 0, -1);

  TEd pieces(c);
  SetText(pieces.Ed, c.saText);
  const long i8Lines = Send(pieces.Ed, B::SCI_GETLINECOUNT);
  for (long i8Line = 0; i8Line < i8Lines; i8Line += 3) {
    const long i8To = Send(pieces.Ed, B::SCI_POSITIONFROMLINE, std::min(i8Line + 3, i8Lines));
    Send(pieces.Ed, B::SCI_COLOURISE, Send(pieces.Ed, B::SCI_POSITIONFROMLINE, i8Line), i8To);
  }
  EXPECT_EQ(AllStyles(pieces.Ed), AllStyles(whole.Ed));
  EXPECT_EQ(AllFolds(pieces.Ed), AllFolds(whole.Ed));
}

TEST_P(LineStyling, AnEditRestylesFromItsLineWithTheStatesBefore) {
  const TMultiLine &c = GetParam();
  TEd edited(c);
  SetText(edited.Ed, c.saText);
  Send(edited.Ed, B::SCI_COLOURISE, 0, -1);
  const long i8At = Send(edited.Ed, B::SCI_POSITIONFROMLINE, 2);
  edited.Ed.SendScintilla(B::SCI_INSERTTEXT, static_cast<uintptr_t>(i8At), c.saEdit.c_str());
  // Scintilla knows the styles before the edit are still good.
  EXPECT_LE(Send(edited.Ed, B::SCI_GETENDSTYLED), i8At);
  Send(edited.Ed, B::SCI_COLOURISE, Send(edited.Ed, B::SCI_GETENDSTYLED), -1);

  std::string saExpected = c.saText;
  // The expected text is the original with saEdit at the same byte offset.
  saExpected.insert(static_cast<std::size_t>(i8At), c.saEdit);
  TEd fresh(c);
  SetText(fresh.Ed, saExpected);
  Send(fresh.Ed, B::SCI_COLOURISE, 0, -1);
  EXPECT_EQ(AllStyles(edited.Ed), AllStyles(fresh.Ed));
  EXPECT_EQ(AllFolds(edited.Ed), AllFolds(fresh.Ed));
}

TEST_P(LineStyling, StylesOnlyTheLinesAskedFor) {
  const TMultiLine &c = GetParam();
  TEd t(c);
  SetText(t.Ed, Repeat(c.saText, 200));
  const long i8Line20 = Send(t.Ed, B::SCI_POSITIONFROMLINE, 20);
  const long i8Line21 = Send(t.Ed, B::SCI_POSITIONFROMLINE, 21);
  Send(t.Ed, B::SCI_COLOURISE, 0, i8Line20 + 1);
  EXPECT_EQ(Send(t.Ed, B::SCI_GETENDSTYLED), i8Line21);

  // Typing on line 10 restyles from there, not to the end of the text.
  const long i8Line10 = Send(t.Ed, B::SCI_POSITIONFROMLINE, 10);
  t.Ed.SendScintilla(B::SCI_INSERTTEXT, static_cast<uintptr_t>(i8Line10 + 1), "x");
  const long i8Line12 = Send(t.Ed, B::SCI_POSITIONFROMLINE, 12);
  Send(t.Ed, B::SCI_COLOURISE, i8Line10, i8Line12 - 1);
  EXPECT_EQ(Send(t.Ed, B::SCI_GETENDSTYLED), i8Line12);
}

// ------------------------------------------------------------- folding

struct TFoldCase {
  std::string saName;
  std::string saCode;
  std::string saText;
  std::vector<std::string> Levels;  // per line: the depth, "+" when the line opens a block
};

void PrintTo(const TFoldCase &p_Case, std::ostream *p_Out) { *p_Out << p_Case.saName; }

class OwnLexerFolding : public ::testing::TestWithParam<TFoldCase> {};

TEST_P(OwnLexerFolding, BlocksFoldFromTheLineThatOpensThem) {
  const TFoldCase &c = GetParam();
  auto hl = NewHighlighter(c.saCode);
  QsciScintilla ed;
  ed.setLexer(hl->lpLexer());
  SetText(ed, c.saText);
  Send(ed, B::SCI_COLOURISE, 0, -1);
  std::vector<std::string> levels;
  for (std::size_t i = 0; i < c.Levels.size(); ++i) {
    const long i8Level = Send(ed, B::SCI_GETFOLDLEVEL, static_cast<long>(i));
    // The depth above SC_FOLDLEVELBASE, with "+" when the header flag is set. For example
    // SC_FOLDLEVELBASE + 1 with the flag becomes "1+". A closing line keeps the depth it started
    // at.
    levels.push_back(std::to_string((i8Level & B::SC_FOLDLEVELNUMBERMASK) - B::SC_FOLDLEVELBASE) +
                     ((i8Level & B::SC_FOLDLEVELHEADERFLAG) != 0 ? "+" : ""));
  }
  EXPECT_EQ(levels, c.Levels);
}

// LFM object and item lines open blocks that end closes. In SQL, begin and if…begin open blocks,
// while "begin tran", a case closed on its own line and "if … then … end if" leave the depth
// unchanged. TeX \begin and \end nest. Plain TEXT has no blocks.
INSTANTIATE_TEST_SUITE_P(
    Blocks, OwnLexerFolding,
    ::testing::Values(
        TFoldCase{"FormObjectsAndItems", "LFM", "object A: TA\n  object B: TB\n  end\n  item\n  end\nend\n",
                  {"0+", "1+", "2", "1+", "2", "1"}},
        TFoldCase{"SqlBeginEndAndCase", "SQL",
                  "create proc p as\nbegin\n  begin tran\n  select case when a then 1 end\n  if x begin\n"
                  "    print 1\n  end\nend\n",
                  {"0", "0+", "1", "1", "1+", "2", "2", "1"}},
        TFoldCase{"SqlEndIfClosesNothingCounted", "SQL", "begin\n  if a then\n  end if;\nend\nselect 1\n",
                  {"0+", "1", "1", "1", "0"}},
        TFoldCase{"TexEnvironments", "TEX",
                  "\\begin{document}\n\\begin{itemize}\n\\item x\n\\end{itemize}\n\\end{document}\n",
                  {"0+", "1+", "2", "2", "1"}},
        TFoldCase{"PlainTextHasNoBlocks", "TEXT", "begin\nend\n", {"0", "0"}}),
    [](const auto &p_Info) { return p_Info.param.saName; });

INSTANTIATE_TEST_SUITE_P(OwnLexers, LineStyling, ::testing::ValuesIn(MultiLineCases()),
                         [](const auto &p_Info) { return p_Info.param.saCode; });

}  // namespace
