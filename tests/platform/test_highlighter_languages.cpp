// The sixteen slot highlighters: what they call each part of a sample in
// their language, and how a language's settings reach the editor's styles.
#include <gtest/gtest.h>

#include <Qsci/qscilexercustom.h>

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "platform/lexer_sql.h"
#include "platform/source_editor.h"
#include "settings/laz_languages.h"
#include "settings/laz_roles.h"
#include "settings/laz_settings.h"

namespace {

using B = QsciScintillaBase;
using R = TAttriRole;

// Thin wrapper over SendScintilla that fills in zero for unused arguments; SendScintilla is a
// const member, so the const style queries of TStyled can use it on a const editor.
long Send(const QsciScintilla &p_Ed, unsigned p_u4Msg, unsigned long p_u8W = 0, long p_i8L = 0) {
  return p_Ed.SendScintilla(p_u4Msg, p_u8W, p_i8L);
}

// An editor showing one highlighter's styling of a text.
struct TStyled {
  // Declared before Ed, so the highlighter is built first and destroyed last; the editor therefore
  // never outlives the lexer it was given.
  std::unique_ptr<THighlighter> Hl;
  QsciScintilla Ed;

  // The lexer is handed to the editor only in the body, once both members exist; a code with no
  // highlighter of its own still gets one, since NewHighlighter falls back to the general one.
  explicit TStyled(const std::string &p_saCode) : Hl(NewHighlighter(p_saCode)) { Ed.setLexer(Hl->lpLexer()); }

  // Replaces the whole text and styles it at once, so the style queries that follow see final
  // styles rather than waiting for painting.
  void SetText(const std::string &p_saText) {
    Send(Ed, B::SCI_CLEARALL);
    // The byte count is passed explicitly, so the text need not end in a NUL and is copied byte
    // for byte.
    Ed.SendScintilla(B::SCI_ADDTEXT, static_cast<uintptr_t>(p_saText.size()), p_saText.data());
    // Colourising from 0 to -1 styles the whole document now, not just the visible part.
    Send(Ed, B::SCI_COLOURISE, 0, -1);
  }
  // Scintilla answers with a signed byte.
  int i4StyleAt(long p_i8Pos) const { return static_cast<int>(Send(Ed, B::SCI_GETSTYLEAT, p_i8Pos) & 0xff); }
  // Maps the byte's style number to the role that owns it; an empty optional means no role claims
  // that style, which RoleName shows as "(no role)".
  std::optional<TAttriRole> RoleAt(long p_i8Pos) const { return Hl->RoleOfStyle(i4StyleAt(p_i8Pos)); }
  // Colours as the editor draws them: Scintilla keeps red in the low byte, as the settings do.
  std::int32_t i4Fore(int p_i4Style) const {
    // The result has the same layout as the settings' colours, so 0x0000FF is pure red and can be
    // compared directly with a configured Foreground.
    return static_cast<std::int32_t>(Send(Ed, B::SCI_STYLEGETFORE, p_i4Style));
  }
  // Same colour layout as i4Fore, but for the style's background.
  std::int32_t i4Back(int p_i4Style) const {
    return static_cast<std::int32_t>(Send(Ed, B::SCI_STYLEGETBACK, p_i4Style));
  }
  // QScintilla hands Scintilla the Qt weight, negated.
  bool bBold(int p_i4Style) const { return -Send(Ed, B::SCI_STYLEGETWEIGHT, p_i4Style) >= QFont::Bold; }
  // Any non-zero answer counts as italic.
  bool bItalic(int p_i4Style) const { return Send(Ed, B::SCI_STYLEGETITALIC, p_i4Style) != 0; }
  // Any non-zero answer counts as underlined.
  bool bUnderline(int p_i4Style) const { return Send(Ed, B::SCI_STYLEGETUNDERLINE, p_i4Style) != 0; }
};

// Packs a Qt colour into the editor's layout, red lowest; for example QColor(0xEE, 0xDD, 0xCC)
// becomes 0xCCDDEE.
std::int32_t i4Rgb(const QColor &p_Color) {
  return p_Color.red() | (p_Color.green() << 8) | (p_Color.blue() << 16);
}

// Expectations compare role captions rather than enum values, so a failure prints readable names
// on both sides.
std::string RoleName(std::optional<TAttriRole> p_Role) {
  return p_Role ? AttriRole(*p_Role).saCaption : std::string("(no role)");
}

// The options dialog names the Visual Basic profile "BAS"; its slot is "BASIC".
std::string ShortName(const std::string &p_saCode) { return p_saCode == "BASIC" ? "BAS" : p_saCode; }

// -------------------------------------------------------------- samples

struct TProbe {
  std::string saNeedle;  // the first occurrence of this text ...
  TAttriRole Role;          // ... starts with a character of this role
};

// One parameter of the sample test: saName names the test, saCode picks the slot, saText is styled
// and each probe is then checked against it.
struct TSample {
  std::string saName;
  std::string saCode;
  std::string saText;
  std::vector<TProbe> Probes;
  // Left empty for most samples; when set, it edits a fresh options object before the highlighter
  // is styled.
  std::function<void(TWDLangOptions &)> Setup = nullptr;  // settings applied first, if any
};

// Found by argument-dependent lookup in this namespace, so test output shows the sample's name
// instead of a dump of its bytes.
void PrintTo(const TSample &p_Sample, std::ostream *p_Out) { *p_Out << p_Sample.saName; }

// Built once on first call; the function-local static keeps the vector alive for as long as the
// parameter generator refers to it.
const std::vector<TSample> &Samples() {
  static const std::vector<TSample> samples = {
      {"PlainTextWithSettings",
       "TEXT",
       "begin x := 'str'; // note\n  count 42 end",
       {{"begin", R::Key},
        {"'str'", R::String},
        {"// note", R::Comment},
        {"42", R::Number},
        {"count", R::Identifier},
        {" ", R::Space}},
       [](TWDLangOptions &o) {
         // Keywords are given in upper and lower case while the text has "begin" in lower case, so
         // the Key probe for "begin" only holds if matching ignores case.
         o.KeyWords.AppendItem_saName("BEGIN");
         o.KeyWords.AppendItem_saName("end");
         // Switches on comments in C style, which is what makes "// note" a comment in plain text.
         o.Comments.CStyle = true;
         // Digits are not in this set, so "42" cannot be taken as part of an identifier and is
         // left for the Number probe.
         o.IdentifierChars = "abcdefghijklmnopqrstuvwxyz_";
       }},
      {"Pascal",
       "PAS",
       "program P; { note } var s: string; begin s := 'x'; i := 42; {$R+} end.",
       {{"program", R::Key},
        {"{ note }", R::Comment},
        {"'x'", R::String},
        {"42", R::Number},
        {"P;", R::Identifier},
        {";", R::Symbol},
        {"{$R+}", R::Directive}}},
      {"FreePascal",
       "FPC",
       "(* note *) begin x := $FF + 1.5; // line\nend.",
       {{"(* note", R::Comment},
        {"begin", R::Key},
        {"$FF", R::Number},
        {"1.5", R::Number},
        {"// line", R::Comment},
        {"x", R::Identifier}}},
      {"Cpp",
       "CPP",
       "#include <x>\nint main() { // note\n  char *s = \"str\"; return 42; /* b */ asm(\"nop\");\n  s = "
       "\"open\n}",
       {{"#include", R::Direct},
        {"int", R::Key},
        {"// note", R::Comment},
        {"\"str\"", R::String},
        {"42", R::Number},
        {"/* b */", R::Comment},
        {"main", R::Identifier},
        {"{", R::Symbol},
        {"asm", R::Asm},
        {"\"open", R::Invalid}}},
      {"Java",
       "JAVA",
       "/** doc */ class A { int x = 5; String s = \"s\"; // note\n}",
       {{"/** doc", R::Document},
        {"class", R::Key},
        {"5", R::Number},
        {"\"s\"", R::String},
        {"// note", R::Comment},
        {"A {", R::Identifier}}},
      {"Perl",
       "PERL",
       "use strict;\nmy $x = 42; # note\nprint \"s\", @list;\n",
       {{"my", R::Key},
        {"$x", R::Variable},
        {"@list", R::Variable},
        {"42", R::Number},
        {"# note", R::Comment},
        {"\"s\"", R::String},
        {"strict", R::Identifier},
        {"=", R::Symbol}}},
      {"Html",
       "HTML",
       "<p class=\"a\" zork=1>Hi<zz>u</zz><!-- note --></p>",
       {{"<p", R::Key},
        {"class", R::Identifier},
        {"\"a\"", R::Value},
        {"Hi", R::Text},
        {"<zz>", R::UndefKey},
        {"zork", R::UndefKey},
        {"<!-- note", R::Comment}}},
      {"Xml",
       "XML",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r a='1'>text &amp; <![CDATA[raw]]><!-- note --><e/></r>",
       {{"<?", R::ProcessingInstruction},
        {"<r", R::Element},
        {"a=", R::Attribute},
        {"'1'", R::AttributeValue},
        {"text", R::Text},
        {"&amp;", R::EntityRef},
        {"<![CDATA[", R::CDATA},
        {"<!-- note", R::Comment},
        {"DOCTYPE", R::DocType},
        {"/>", R::Symbol}}},
      {"FormDescription",
       "LFM",
       "object Form1: TForm1\n  Caption = 'Hi'#13\n  Left = -10\n  Data = {0A1B}\n  // note\nend\n",
       {{"object", R::Key},
        {"Form1", R::Identifier},
        {"'Hi'", R::String},
        {"#13", R::String},
        {"-10", R::Number},
        {"0A1B", R::Number},
        {"// note", R::Comment},
        {"end", R::Key},
        {"  Caption", R::Space}}},
      {"Shell",
       "SH",
       "# note\nif [ -f x ]; then echo \"s\" $HOME 12; fi\n",
       {{"# note", R::Comment},
        {"if", R::Key},
        {"\"s\"", R::String},
        {"$HOME", R::Var},
        {"12", R::Number},
        {";", R::Symbol},
        {"x ]", R::Identifier}}},
      {"Css",
       "CSS",
       "/* note */ body { color: red; margin: 12px; } a { content: \"s\"; }",
       {{"/* note", R::Comment},
        {"body", R::Identifier},
        {"color", R::Key},
        {"12px", R::Number},
        {"\"s\"", R::String},
        {"{", R::Symbol}}},
      {"PhpWithoutOpeningTag",
       "PHP",
       "$x = 42; // note\necho 'str'; function f() {}\n",
       {{"$x", R::Variable},
        {"42", R::Number},
        {"// note", R::Comment},
        {"echo", R::Key},
        {"'str'", R::String},
        {"function", R::Key},
        {"f()", R::Identifier},
        {";", R::Symbol}}},
      {"PhpWithOpeningTag",
       "PHP",
       "<?php\n/* note */ $y = \"s\";\n",
       {{"/* note", R::Comment}, {"$y", R::Variable}, {"\"s\"", R::String}}},
      {"TeX",
       "TEX",
       "\\section{Intro} % note\nText $x^2$ [opt]\n",
       {{"\\section", R::ControlSequence},
        {"{", R::Brace},
        {"% note", R::Comment},
        {"Text", R::Text},
        {"$x", R::MathMode},
        {"^2", R::MathMode},
        {"[", R::Bracket},
        {" [", R::Space}}},
      {"Sql",
       "SQL",
       "select count(*) from t where @v = 'x' -- note\n/* b */ 42 varchar no_data_found "
       "dbms_output.put_line\n"
       "spool out.txt\n",
       {{"select", R::Key},
        {"count", R::Function},
        {"@v", R::Variable},
        {"'x'", R::String},
        {"-- note", R::Comment},
        {"/* b", R::Comment},
        {"42", R::Number},
        {"varchar", R::DataType},
        {"no_data_found", R::Exception},
        {"dbms_output", R::DefaultPackage},
        {"spool", R::SQLPlus},
        {"t where", R::Identifier},
        {"(", R::Symbol}}},
      {"Python",
       "PYTHON",
       "def f(self):\n    \"\"\"doc\"\"\"\n    return len('s') + 0x1F # note\n",
       {{"def", R::Key},
        {"self", R::NonKey},
        {"\"\"\"doc", R::DocString},
        {"len", R::System},
        {"'s'", R::String},
        {"0x1F", R::Number},
        {"# note", R::Comment},
        {"f(", R::Identifier},
        {"+", R::Symbol}}},
      {"VisualBasic",
       "BASIC",
       "' note\nDim x As Integer = 42\ns = \"str\"\n",
       {{"' note", R::Comment},
        {"Dim", R::Key},
        {"42", R::Number},
        {"\"str\"", R::String},
        {"x As", R::Identifier},
        {"=", R::Symbol}}},
  };
  // The same static vector is returned on every call.
  return samples;
}

// Runs once per entry of Samples(), with GetParam() giving the sample.
class HighlighterSample : public ::testing::TestWithParam<TSample> {};

// Probes are checked in order, and each looks only at the first character of its needle's first
// occurrence.
TEST_P(HighlighterSample, NamesEachPartOfTheSample) {
  const TSample &s = GetParam();
  TStyled t(s.saCode);
  // Options are applied before SetText, so the colouring already follows them; samples without
  // Setup keep the highlighter's defaults.
  if (s.Setup) {
    TWDLangOptions o(s.saCode, "");
    s.Setup(o);
    t.Hl->ApplyLangOptions(o);
  }
  t.SetText(s.saText);
  for (const auto &probe : s.Probes) {
    // Only the first occurrence counts; in the Pascal sample the probe ";" therefore lands on the
    // semicolon right after "P", not a later one.
    const auto i8Pos = s.saText.find(probe.saNeedle);
    // A missing needle stops this sample, because a position of npos would probe beyond the text.
    ASSERT_NE(i8Pos, std::string::npos) << probe.saNeedle;
    // The style number is printed with any mismatch, so a wrong role can be traced to the exact
    // style.
    EXPECT_EQ(RoleName(t.RoleAt(static_cast<long>(i8Pos))), AttriRole(probe.Role).saCaption)
        << "at \"" << probe.saNeedle << "\" (style " << t.i4StyleAt(static_cast<long>(i8Pos)) << ")";
  }
}

// Test names come from saName, so each sample must have a distinct name made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(EachSlot, HighlighterSample, ::testing::ValuesIn(Samples()),
                         [](const auto &p_Info) { return p_Info.param.saName; });

// ------------------------------------------------- settings on the styles

class HighlighterSlot : public ::testing::TestWithParam<std::string> {};

// A distinct colour per role, so a style painted by the wrong role shows.
std::int32_t i4RoleColor(TAttriRole p_Role) { return 0x102030 + static_cast<int>(p_Role) * 0x010305; }

// The highlighter must offer exactly the roles the options tree lists for its language; "BASIC" is
// looked up as "BAS" through ShortName.
TEST_P(HighlighterSlot, ListsTheRolesOfItsAttributeTree) {
  const auto hl = NewHighlighter(GetParam());
  EXPECT_EQ(hl->Roles(), AttriRolesFor(ShortName(GetParam())));
}

// Every role gets a distinct foreground, its own background and bold, and every style of every
// role is then checked against the role that owns it.
TEST_P(HighlighterSlot, ColourAndBoldOfEveryRoleReachEveryStyleOfThatRole) {
  TStyled t(GetParam());
  TWDLangOptions o(GetParam(), "");
  for (TAttriRole r : t.Hl->Roles()) {
    TWDAttri &a = o.*AttriRole(r).lpAttri;
    a.Foreground = i4RoleColor(r);
    // Subtracting the role's number gives each role a different background, so a style painted
    // from the wrong role fails the comparison.
    a.Background = 0xF0F0F0 - static_cast<int>(r);
    a.Style.Bold = true;
  }
  // Applied once, after all roles are set, so the order of the loop does not decide the result.
  t.Hl->ApplyLangOptions(o);
  for (TAttriRole r : t.Hl->Roles()) {
    for (int s : t.Hl->Styles(r)) {
      // Shared styles show their owner; everything set, so the owner wins.
      const TAttriRole shown = *t.Hl->RoleOfStyle(s);
      // A style shared by several roles is compared with its owner's colour, not with that of the
      // role being looped over.
      EXPECT_EQ(t.i4Fore(s), i4RoleColor(shown)) << AttriRole(r).saCaption << " style " << s;
      EXPECT_EQ(t.i4Back(s), 0xF0F0F0 - static_cast<int>(shown)) << AttriRole(r).saCaption << " style " << s;
      EXPECT_TRUE(t.bBold(s)) << AttriRole(r).saCaption << " style " << s;
    }
  }
}

// Each role is tried alone on a fresh editor and fresh options, so no colour is left over from an
// earlier role.
TEST_P(HighlighterSlot, EveryRoleAloneVisiblyChangesSomeStyle) {
  // Each node of the options tree must change what the editor shows.
  for (TAttriRole r : AttriRolesFor(ShortName(GetParam()))) {
    TStyled t(GetParam());
    TWDLangOptions o(GetParam(), "");
    // Object and variable attributes are reset to a blank TWDAttri, so the only colour set is that
    // of the role under test.
    o.ObjectAttri = TWDAttri();
    o.VariableAttri = TWDAttri();
    (o.*AttriRole(r).lpAttri).Foreground = 0x00FF00;
    t.Hl->ApplyLangOptions(o);
    const auto styles = t.Hl->Styles(r);
    // A role without styles could never show its setting, so an empty list stops this role's
    // check.
    ASSERT_FALSE(styles.empty()) << AttriRole(r).saCaption;
    bool bShown = false;
    // One style in green is enough, since other styles of the role may be shared with a role that
    // owns them.
    for (int s : styles) bShown = bShown || t.i4Fore(s) == 0x00FF00;
    EXPECT_TRUE(bShown) << AttriRole(r).saCaption;
  }
}

// Colours and flags are first set on every role, so that the colourless pass afterwards has
// something to undo.
TEST_P(HighlighterSlot, NoColourKeepsTheLexersOwnColourAndClearsStyleFlags) {
  TStyled t(GetParam());
  const QsciLexer &lx = *t.Hl->lpLexer();
  TWDLangOptions red(GetParam(), "");
  for (TAttriRole r : t.Hl->Roles()) {
    TWDAttri &a = red.*AttriRole(r).lpAttri;
    // In this layout 0x0000FF is red and 0x00FFFF is yellow.
    a.Foreground = 0x0000FF;
    a.Background = 0x00FFFF;
    a.Style.Italic = true;
    a.Style.Underline = true;
  }
  // After this call every style of the slot carries red on yellow with italic and underline.
  t.Hl->ApplyLangOptions(red);
  // Then settings without colours: every style is back to the lexer's own.
  TWDLangOptions none(GetParam(), "");
  none.ObjectAttri = TWDAttri();
  none.VariableAttri = TWDAttri();
  // Only object and variable attributes are blanked explicitly before this call, so every other
  // attribute keeps what a fresh options object gives it.
  t.Hl->ApplyLangOptions(none);
  for (TAttriRole r : t.Hl->Roles()) {
    for (int s : t.Hl->Styles(r)) {
      // The expected foreground is the lexer's own colour for that style number, which can differ
      // per style.
      EXPECT_EQ(t.i4Fore(s), i4Rgb(lx.defaultColor(s))) << AttriRole(r).saCaption << " style " << s;
      // The background is expected to return to the lexer's single default paper, whatever the
      // style.
      EXPECT_EQ(t.i4Back(s), i4Rgb(lx.defaultPaper())) << AttriRole(r).saCaption << " style " << s;
      EXPECT_FALSE(t.bItalic(s)) << s;
      EXPECT_FALSE(t.bUnderline(s)) << s;
      // Bold was never set here, so it must be off as well.
      EXPECT_FALSE(t.bBold(s)) << s;
    }
  }
}

// TEXT, PAS, FPC and BASIC come without a built-in file filter; every other slot has one, and a
// configured filter replaces it either way.
TEST_P(HighlighterSlot, DefaultFilterReplacesTheBuiltInOne) {
  const auto hl = NewHighlighter(GetParam());
  const bool bHasOwn =
      GetParam() != "TEXT" && GetParam() != "PAS" && GetParam() != "FPC" && GetParam() != "BASIC";
  EXPECT_EQ(!hl->saDefaultFilter().empty(), bHasOwn);
  TWDLangOptions o(GetParam(), "");
  // A filter is a caption and a mask separated by "|".
  o.DefaultFilter = "Mine (*.m)|*.m";
  hl->ApplyLangOptions(o);
  EXPECT_EQ(hl->saDefaultFilter(), "Mine (*.m)|*.m");
  // An empty filter also replaces the built-in one: the result is empty, not the lexer's own.
  o.DefaultFilter.clear();
  hl->ApplyLangOptions(o);
  EXPECT_EQ(hl->saDefaultFilter(), "");
}

// One slot code per row of the language table, in the table's order; these parameterise the slot
// tests.
std::vector<std::string> SlotCodes() {
  std::vector<std::string> out;
  for (const TLanguageRow &Row : kLanguages) out.emplace_back(Row.saCode);
  return out;
}

// The slot code itself is the test name, so the codes must be valid and distinct test names.
INSTANTIATE_TEST_SUITE_P(EachSlot, HighlighterSlot, ::testing::ValuesIn(SlotCodes()),
                         [](const auto &p_Info) { return p_Info.param; });

// --------------------------------------------- details of the own lexers

struct TDetail {
  // The test name.
  std::string saName;
  // The slot code the highlighter is made for.
  std::string saCode;
  // The text styled before the check.
  std::string saText;
  // The first occurrence of this text marks where to look.
  std::string saNeedle;
  // Added to the needle's position to probe inside it; in "  Color = $00FF00" the needle starts at
  // 10 and offset 3 probes index 13, an F inside the number.
  int i4Offset;
  // The role expected at that position.
  TAttriRole Role;
};

// Lets test output name a case by saName rather than by its fields.
void PrintTo(const TDetail &p_Detail, std::ostream *p_Out) { *p_Out << p_Detail.saName; }

// Runs once per TDetail listed in its instantiation.
class OwnLexerDetail : public ::testing::TestWithParam<TDetail> {};

// Each case styles its text on a fresh editor with default options and checks a single position.
TEST_P(OwnLexerDetail, NamesThePart) {
  const TDetail &d = GetParam();
  TStyled t(d.saCode);
  t.SetText(d.saText);
  const auto uAt = d.saText.find(d.saNeedle);
  // A missing needle would make the position meaningless, so the case stops here.
  ASSERT_NE(uAt, std::string::npos);
  // For "#$0D" with offset 2, the probe lands on the "0" after "#$", so the whole character code
  // must be a string.
  EXPECT_EQ(RoleName(t.RoleAt(static_cast<long>(uAt) + d.i4Offset)), AttriRole(d.Role).saCaption);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnLexerDetail,
    ::testing::Values(
        TDetail{"TexEscapedDollarIsNoMath", "TEX", "\\$ 5 $x$", "5", 0, R::Text},
        TDetail{"TexEscapedPercentIsNoComment", "TEX", "50\\% off", "off", 0, R::Text},
        TDetail{"TexTwoFormulasInARow", "TEX", "$a$$b$ c", "c", 0, R::Text},
        TDetail{"TexSecondOfTwoFormulas", "TEX", "$a$$b$ c", "b", 0, R::MathMode},
        TDetail{"TexParenMath", "TEX", "\\(x\\) y", "y", 0, R::Text},
        TDetail{"TexDisplayMathAcrossLines", "TEX", "$$\nx + 1\n$$ y", "x", 0, R::MathMode},
        TDetail{"TexAfterDisplayMath", "TEX", "\\[\nx\n\\] y", "y", 0, R::Text},
        TDetail{"TexCommentInsideMath", "TEX", "$x % c\ny$", "c", 0, R::Comment},
        TDetail{"SqlDoubledQuoteStaysInString", "SQL", "'it''s' x", "s'", 0, R::String},
        TDetail{"SqlAfterString", "SQL", "'it''s' x", "x", 0, R::Identifier},
        TDetail{"SqlStringAcrossLines", "SQL", "'a\nb' c", "b'", 0, R::String},
        TDetail{"SqlBracketedName", "SQL", "select [order details] from x", "details", 0, R::Identifier},
        TDetail{"SqlGlobalVariable", "SQL", "select @@rowcount", "rowcount", 0, R::Variable},
        TDetail{"SqlBindVariable", "SQL", "where a = :id", "id", 0, R::Variable},
        TDetail{"SqlAssignmentIsASymbol", "SQL", "a := 1", ":", 0, R::Symbol},
        TDetail{"SqlKeywordsInAnyCase", "SQL", "SeLeCt 1", "SeLeCt", 0, R::Key},
        TDetail{"SqlKeywordBeatsSqlPlusAtLineStart", "SQL", "set nocount on", "set", 0, R::Key},
        TDetail{"SqlPlusOnlyAtLineStart", "SQL", "x spool", "spool", 0, R::Identifier},
        TDetail{"SqlPlusAfterBlanks", "SQL", "  prompt hello", "prompt", 0, R::SQLPlus},
        TDetail{"SqlDottedPackage", "SQL", "dbms_output.put_line('x')", "put_line", 0, R::Identifier},
        TDetail{"LfmPropertyPath", "LFM", "  Font.Style = [fsBold]", "Style", 0, R::Identifier},
        TDetail{"LfmHexNumber", "LFM", "  Color = $00FF00", "$00FF00", 3, R::Number},
        TDetail{"LfmFloat", "LFM", "  Ratio = 1.5E3", "1.5E3", 4, R::Number},
        TDetail{"LfmCharCodeInHex", "LFM", "  Caption = #$0D'x'", "#$0D", 2, R::String},
        TDetail{"LfmCollectionItem", "LFM", "  Items = <\n    item\n    end>", "item", 0, R::Key},
        TDetail{"LfmBooleanIsAnIdentifier", "LFM", "  Visible = True", "True", 0, R::Identifier},
        TDetail{"LfmBinaryAcrossLines", "LFM", "  Data = {\n  0A\n  FF }\n  X = 1", "FF", 0, R::Number},
        TDetail{"LfmAfterBinary", "LFM", "  Data = {\n  0A\n  FF }\n  X = 1", "X", 0, R::Identifier},
        TDetail{"LfmBraceCommentLetters", "LFM", "  { comment }\n  X = 1", "comment", 2, R::Comment},
        TDetail{"LfmBraceCommentCloses", "LFM", "  { comment }\n  X = 1", "}", 0, R::Comment},
        TDetail{"LfmAfterBraceComment", "LFM", "  { comment } Y = 1", "Y", 0, R::Identifier},
        TDetail{"LfmBraceCommentAcrossLines", "LFM", "{ note\n  about 12 }\nX = 1", "12", 0, R::Comment},
        TDetail{"LfmIdentifierStaysWhole", "LFM", "  Caption = 'Form1'", "pt", 0, R::Identifier}),
    [](const auto &p_Info) { return p_Info.param.saName; });

// Table names are set in mixed case and matched against "ORDERS", so matching ignores case; index
// 14 is its "O" and index 22 the "i" of "items".
TEST(SqlHighlighter, TableNamesFollowTheWordListRule) {
  TStyled t("SQL");
  TWDLangOptions o("SQL", "");
  o.TableNames.AppendItem_saName("Orders");
  // Options are applied before each SetText, so every SetText styles with the current list.
  t.Hl->ApplyLangOptions(o);
  t.SetText("select * from ORDERS, items");
  EXPECT_EQ(RoleName(t.RoleAt(14)), "TableNames");
  EXPECT_EQ(RoleName(t.RoleAt(22)), "Identifiers");
  // An empty list keeps the names; a new list replaces them.
  t.Hl->ApplyLangOptions(TWDLangOptions("SQL", ""));
  t.SetText("select * from ORDERS, items");
  EXPECT_EQ(RoleName(t.RoleAt(14)), "TableNames");
  TWDLangOptions other("SQL", "");
  other.TableNames.AppendItem_saName("items");
  // A non-empty list replaces the old one entirely, so "ORDERS" falls back to an identifier.
  t.Hl->ApplyLangOptions(other);
  t.SetText("select * from ORDERS, items");
  EXPECT_EQ(RoleName(t.RoleAt(14)), "Identifiers");
  EXPECT_EQ(RoleName(t.RoleAt(22)), "TableNames");
}

// ------------------------------------------------------------ particulars

TEST(HighlighterFactory, UnlistedAndMiscasedCodesGetTheGeneralHighlighter) {
  // Empty, lower-case, dialog-only ("BAS") and unknown codes all fall back to the general
  // highlighter; the string is copied from each literal.
  for (const std::string code : {"TEXT", "", "cpp", "BAS", "MYLANG"}) {
    const auto hl = NewHighlighter(code);
    EXPECT_EQ(hl->saCode(), "TEXT") << code;
    EXPECT_EQ(hl->Roles(), AttriRolesFor("TEXT")) << code;
  }
  // The upper-case slot code does get its own highlighter.
  EXPECT_EQ(NewHighlighter("CPP")->saCode(), "CPP");
}

TEST(HighlighterSharedStyles, AnExtraRoleShowsOnlyWhileTheOwningRoleHasNothingSet) {
  // Python numbers have one style; Floats, Hexadecimal and Octal share it.
  TStyled t("PYTHON");
  // Index 4 is the "1" of "1.5".
  t.SetText("x = 1.5\n");
  const int s = t.i4StyleAt(4);
  // The style at that position must belong to Numbers, or the rest of the test checks the wrong
  // style.
  ASSERT_EQ(RoleName(t.RoleAt(4)), "Numbers");

  TWDLangOptions o("PYTHON", "");
  o.FloatAttri.Foreground = 0x0000FF;
  // With only Floats set, the shared style shows the Floats colour.
  t.Hl->ApplyLangOptions(o);
  EXPECT_EQ(t.i4Fore(s), 0x0000FF);

  o.HexAttri.Foreground = 0x00FF00;  // later in alphabetical order than Floats
  t.Hl->ApplyLangOptions(o);
  // Floats and Hexadecimal are both set here, and the style shows Hexadecimal.
  EXPECT_EQ(t.i4Fore(s), 0x00FF00);

  o.NumberAttri.Foreground = 0xFF0000;
  t.Hl->ApplyLangOptions(o);
  // Once the owning role has a colour of its own, it wins over every extra role.
  EXPECT_EQ(t.i4Fore(s), 0xFF0000);
}

// System colour constants are resolved from the editor's palette in its active group, not stored
// as fixed values.
TEST(HighlighterAttri, SystemColoursFollowThePalette) {
  TStyled t("CPP");
  TWDAttri a;
  a.Foreground = clHighlightText;
  a.Background = clHighlight;
  // SetAttri sets a single role directly, without a full options object.
  t.Hl->SetAttri(R::Key, a);
  const QPalette pal = t.Ed.palette();
  for (int s : t.Hl->Styles(R::Key)) {
    EXPECT_EQ(t.i4Fore(s), i4Rgb(pal.color(QPalette::Active, QPalette::HighlightedText)));
    EXPECT_EQ(t.i4Back(s), i4Rgb(pal.color(QPalette::Active, QPalette::Highlight)));
  }
}

// TEX has no Key role, so the call must change neither the stored attribute nor any style.
TEST(HighlighterAttri, RoleTheLanguageLacksIsIgnored) {
  TStyled t("TEX");
  TWDAttri a;
  a.Foreground = 0x0000FF;
  t.Hl->SetAttri(R::Key, a);
  EXPECT_FALSE(t.Hl->bHasRole(R::Key));
  // Reading back a role the language lacks gives an attribute without colour.
  EXPECT_EQ(t.Hl->Attri(R::Key).Foreground, clNone);
  // Styles 0 to 6 are checked, and none of them may have turned red.
  for (int s = 0; s < 7; ++s) EXPECT_NE(t.i4Fore(s), 0x0000FF) << s;
}

// The style mask is stored as given: only Italic was set, so Bold stays off.
TEST(HighlighterAttri, StyleMaskIsKeptWithTheRole) {
  TStyled t("JAVA");
  TWDLangOptions o("JAVA", "");
  o.CommentAttri.StyleMask.Italic = true;
  t.Hl->ApplyLangOptions(o);
  EXPECT_TRUE(t.Hl->Attri(R::Comment).StyleMask.Italic);
  EXPECT_FALSE(t.Hl->Attri(R::Comment).StyleMask.Bold);
}

// Frame colour and strike-out are drawn as indicators over the visible text.
TEST(HighlighterDecorations, FrameAndStrikeOutMarkTheRolesText) {
  TStyled t("CPP");
  // The editor is sized and shown so there is visible text for the indicators to cover.
  t.Ed.resize(600, 300);
  t.Ed.show();
  const std::string text = "int x; // note\nreturn 1;\n";
  t.SetText(text);
  TWDLangOptions o("CPP", "");
  o.CommentAttri.FrameColor = 0x0000FF;
  o.KeyAttri.Style.StrikeOut = true;
  o.KeyAttri.Foreground = 0x00FF00;
  t.Hl->ApplyLangOptions(o);

  const long i8Comment = static_cast<long>(text.find("note"));
  const long i8Key = static_cast<long>(text.find("return"));
  const long i8Plain = static_cast<long>(text.find("x;"));
  // Reads an indicator's value at a position, keeping the low 24 bits, the colour part.
  const auto value = [&](int p_i4Ind, long p_i8Pos) {
    return Send(t.Ed, B::SCI_INDICATORVALUEAT, p_i4Ind, p_i8Pos) & 0xFFFFFF;
  };
  // INDICATORALLONFOR returns a bit set with one bit per indicator number; this reads that
  // indicator's bit.
  const auto on = [&](int p_i4Ind, long p_i8Pos) {
    return ((Send(t.Ed, B::SCI_INDICATORALLONFOR, p_i8Pos) >> p_i4Ind) & 1) != 0;
  };
  EXPECT_TRUE(on(THighlighter::i4IndFrame, i8Comment));
  EXPECT_EQ(value(THighlighter::i4IndFrame, i8Comment), 0x0000FF);
  EXPECT_TRUE(on(THighlighter::i4IndStrikeOut, i8Key));
  // The strike-out mark takes the key role's foreground, 0x00FF00, as its value.
  EXPECT_EQ(value(THighlighter::i4IndStrikeOut, i8Key), 0x00FF00);
  EXPECT_FALSE(on(THighlighter::i4IndFrame, i8Plain));
  // Text of no marked role carries neither indicator.
  EXPECT_FALSE(on(THighlighter::i4IndStrikeOut, i8Plain));

  // Settings without them take the marks away again.
  t.Hl->ApplyLangOptions(TWDLangOptions("CPP", ""));
  // Both indicators are gone once the settings no longer ask for them.
  EXPECT_FALSE(on(THighlighter::i4IndFrame, i8Comment));
  EXPECT_FALSE(on(THighlighter::i4IndStrikeOut, i8Key));
}

// Roles without their own colour follow the lexer's default colour and paper, even after the
// editor changed them.
TEST(HighlighterEditor, RolesWithoutColourTakeTheColoursTheEditorGaveTheLexer) {
  TStyled t("CPP");
  QsciLexer &lx = *t.Hl->lpLexer();
  // The operator's plain black is checked first, because it is what gets replaced by the new
  // default colour.
  ASSERT_EQ(lx.defaultColor(QsciLexerCPP::Operator), QColor(Qt::black));
  // The editor's text colour; packed red lowest it reads 0xCCDDEE.
  lx.setDefaultColor(QColor(0xEE, 0xDD, 0xCC));
  lx.setDefaultPaper(QColor(0x10, 0x20, 0x30));
  TWDLangOptions o("CPP", "");
  o.KeyAttri.Background = 0x0000FF;
  t.Hl->ApplyLangOptions(o);
  // The operator's black follows the new default colour, while the comment keeps its own colour.
  EXPECT_EQ(t.i4Fore(QsciLexerCPP::Operator), 0xCCDDEE);  // plain black became the editor's text colour
  EXPECT_EQ(t.i4Fore(QsciLexerCPP::Comment), i4Rgb(lx.defaultColor(QsciLexerCPP::Comment)));
  EXPECT_NE(t.i4Fore(QsciLexerCPP::Comment), 0xCCDDEE);
  // The new paper QColor(0x10, 0x20, 0x30) packs to 0x302010 and shows on every comment style.
  for (int s : t.Hl->Styles(R::Comment)) EXPECT_EQ(t.i4Back(s), 0x302010) << s;
  // A role with its own background keeps it.
  EXPECT_EQ(t.i4Back(QsciLexerCPP::Keyword), 0x0000FF);
}

// Editor-wide font and colours are applied first, then the language settings, and each SQL style
// is checked for both.
TEST(HighlighterEditor, OnTheSourceEditorEditorSettingsThenLanguageSettings) {
  // As the options are applied: the editor-wide settings, then the language's.
  TSourceEditor ed(TEditorKind::Language);
  // The highlighter is separate from the editor; the editor only receives its lexer pointer.
  auto hl = NewHighlighter("SQL");
  ed.SetHighlighter(hl->lpLexer());
  TWDEditorOptions global;
  global.Font.Name = "DejaVu Sans Mono";
  global.Font.Size = 13;
  global.Color = 0x202020;
  global.Font.Color = 0xE0E0E0;
  // Applied before the language settings, in the order the options are applied.
  ed.ApplyEditorOptions(global);
  TWDLangOptions lang("SQL", "");
  lang.KeyAttri.Foreground = 0x00FFFF;
  lang.KeyAttri.Style.Bold = true;
  // Blanking the variable attribute leaves Key as the only role with its own colour or style.
  lang.VariableAttri = TWDAttri();
  hl->ApplyLangOptions(lang);

  for (TAttriRole r : hl->Roles()) {
    for (int s : hl->Styles(r)) {
      // The buffer starts zeroed, so the returned font name ends in a NUL.
      char saFace[128] = {};
      ed.SendScintilla(B::SCI_STYLEGETFONT, static_cast<unsigned long>(s), static_cast<void *>(saFace));
      EXPECT_STREQ(saFace, "DejaVu Sans Mono") << s;
      EXPECT_EQ(Send(ed, B::SCI_STYLEGETSIZE, s), 13) << s;
      // The editor's background, 0x202020, reaches every style without a background of its own.
      EXPECT_EQ(Send(ed, B::SCI_STYLEGETBACK, s), 0x202020) << s;  // no colour of its own: the editor's
      // Only styles of the Key role may be bold.
      EXPECT_EQ(-Send(ed, B::SCI_STYLEGETWEIGHT, s) >= QFont::Bold, r == R::Key) << s;
    }
  }
  // The key style shows its configured colour.
  EXPECT_EQ(Send(ed, B::SCI_STYLEGETFORE, TLexerSql::stKey), 0x00FFFF);
  // The identifier style has no foreground of its own and shows the editor's font colour 0xE0E0E0.
  EXPECT_EQ(Send(ed, B::SCI_STYLEGETFORE, TLexerSql::stIdentifier), 0xE0E0E0);
}

// Settings are applied while the lexer is on no editor; setLexer must carry them over when the
// lexer is attached.
TEST(HighlighterEditor, SettingsAppliedBeforeTheLexerIsOnAnEditorShowThere) {
  auto hl = NewHighlighter("PERL");
  TWDLangOptions o("PERL", "");
  o.CommentAttri.Foreground = 0x123456;
  o.CommentAttri.Style.Bold = true;
  hl->ApplyLangOptions(o);
  QsciScintilla ed;
  ed.setLexer(hl->lpLexer());
  for (int s : hl->Styles(R::Comment)) {
    EXPECT_EQ(Send(ed, B::SCI_STYLEGETFORE, s), 0x123456) << s;
    // Bold shows as a weight of at least QFont::Bold, read back negated.
    EXPECT_GE(-Send(ed, B::SCI_STYLEGETWEIGHT, s), QFont::Bold) << s;
  }
}

}  // namespace

// The own lexers set fold levels and line states while styling; whoever
// listens to those changes may ask for styles again in the middle of it (a
// desktop's accessibility bridge does). The result must not depend on that.
class OwnLexerReentry : public ::testing::TestWithParam<std::string> {};

// Styling with a listener that styles again mid-run must give the same bytes as styling without
// one.
TEST_P(OwnLexerReentry, AStyleRequestDuringStylingChangesNothing) {
  // Samples exist only for the three codes instantiated below; any other code would make at()
  // throw.
  const std::map<std::string, std::string> samples = {
      {"TEX", "% a comment on line one\n\\documentclass{article}\n\\begin{document}\nHello $x$\n\\end{document}\n"},
      {"LFM", "object Form1: TForm1\n  Caption = 'Form1'\n  { comment }\n  object B: TButton\n  end\nend\n"},
      {"SQL", "/* note\n  more */\nselect a, 'x\ny' from t\nwhere b = 1\n"}};
  const std::string &saText = samples.at(GetParam());
  // Styled with no listener, this gives the reference result.
  TStyled plain(GetParam());
  plain.SetText(saText);

  TStyled t(GetParam());
  // The cast takes the lexer to be a QsciLexerCustom, so styleText can be called on it directly.
  auto &lexer = static_cast<QsciLexerCustom &>(*t.Hl->lpLexer());
  // i4Nested blocks recursion when the nested styling itself reports fold or line-state changes;
  // i4Requests counts how often the listener asked.
  int i4Nested = 0, i4Requests = 0;
  QObject::connect(&t.Ed, &QsciScintillaBase::SCN_MODIFIED, &t.Ed,
                   [&](int, int p_i4Type, const char *, int, int, int, int, int, int, int) {
                     // Only fold and line-state changes trigger a request, and only from the
                     // outermost notification.
                     if (!(p_i4Type & (B::SC_MOD_CHANGEFOLD | B::SC_MOD_CHANGELINESTATE)) || i4Nested > 0) return;
                     ++i4Nested;
                     ++i4Requests;
                     // Another range than the one being styled, as a listener asks.
                     lexer.styleText(static_cast<int>(Send(t.Ed, B::SCI_POSITIONFROMLINE, 2)),
                                     static_cast<int>(Send(t.Ed, B::SCI_GETLENGTH)));
                     --i4Nested;
                   });
  t.SetText(saText);
  // If the listener never fired, matching styles would prove nothing.
  ASSERT_GT(i4Requests, 0) << "the listener never asked";
  // Compared byte by byte, so the first differing position and its character are reported.
  for (long i = 0; i < static_cast<long>(saText.size()); ++i)
    ASSERT_EQ(t.i4StyleAt(i), plain.i4StyleAt(i)) << "byte " << i << " '" << saText[static_cast<size_t>(i)] << "'";
}

// Only the three lexers styled here by their own code are tested for re-entry.
INSTANTIATE_TEST_SUITE_P(Lexers, OwnLexerReentry, ::testing::Values("TEX", "LFM", "SQL"));
