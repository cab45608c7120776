/*
 * Builds the highlighter of a language slot: a lexer, a file filter and, for every role the role
 * catalogue gives the language, the lexer styles that paint it. Each role function returns rows of
 * role, own styles and shared styles. StyleTable picks the rows for a highlighter kind, and
 * RolesOf puts them in catalogue order, throwing std::logic_error when table and catalogue
 * disagree. NewHighlighter finds the slot row by exact code and chooses lexer and filter by kind.
 * The SQL and general highlighters override pvt_ApplyProperties to copy language options into
 * their lexers, and an unknown code gets the general highlighter.
 */
#include "platform/highlighter_factory.h"

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexercss.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexerjava.h>
#include <Qsci/qscilexerpascal.h>
#include <Qsci/qscilexerperl.h>
#include <Qsci/qscilexerpython.h>
#include <Qsci/qscilexerxml.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "platform/lexer_builtin.h"
#include "platform/lexer_general.h"
#include "platform/lexer_lfm.h"
#include "platform/lexer_sql.h"
#include "platform/lexer_tex.h"
#include "settings/laz_languages.h"
#include "settings/laz_roles.h"

namespace {

using R = TAttriRole;
using TLang = THighlighterKind;

// ----------------------------------------------------------- style tables
// One row per role of the kind's languages (the role catalogue says which):
// the styles of that kind, then the styles it shares where the lexer has none.

std::vector<THlRoleStyles> PascalRoles() {
  using P = QsciLexerPascal;
  // Three comment styles, two number styles and three string styles each collapse into one role,
  // and every Pascal role has styles of its own.
  return {
      {R::Comment, {P::Comment, P::CommentParenthesis, P::CommentLine}, {}},
      {R::Identifier, {P::Identifier}, {}},
      {R::Key, {P::Keyword}, {}},
      {R::Number, {P::Number, P::HexNumber}, {}},
      {R::Space, {P::Default}, {}},
      {R::String, {P::SingleQuotedString, P::UnclosedString, P::Character}, {}},
      {R::Symbol, {P::Operator}, {}},
      {R::Directive, {P::PreProcessor, P::PreProcessorParenthesis}, {}},
  };
}

std::vector<THlRoleStyles> CppRoles() {
  using C = QsciLexerCPP;
  // The preprocessor comment styles and the task marker count as Comment. Asm gets KeywordSet2,
  // which NewHighlighter fills with the asm words after taking "asm" out of list 1.
  return {
      {R::Comment,
       {C::Comment, C::CommentLine, C::CommentDoc, C::CommentLineDoc, C::CommentDocKeyword,
        C::CommentDocKeywordError, C::PreProcessorComment, C::PreProcessorCommentLineDoc, C::TaskMarker},
       {}},
      {R::Identifier, {C::Identifier, C::GlobalClass}, {}},
      {R::Key, {C::Keyword}, {}},
      {R::Number, {C::Number, C::UserLiteral}, {}},
      {R::Space, {C::Default}, {}},
      {R::String,
       {C::DoubleQuotedString, C::SingleQuotedString, C::VerbatimString, C::Regex, C::RawString,
        C::TripleQuotedVerbatimString, C::HashQuotedString, C::EscapeSequence},
       {}},
      {R::Symbol, {C::Operator}, {}},
      {R::Invalid, {C::UnclosedString}, {}},
      {R::Direct, {C::PreProcessor}, {}},
      {R::Asm, {C::KeywordSet2}, {}},  // the asm keywords, word list 2
  };
}

std::vector<THlRoleStyles> JavaRoles() {
  using C = QsciLexerCPP;
  // The Java lexer is read with the C++ lexer's style numbers. The doc-comment styles that C++
  // counts as Comment belong to Document here, and KeywordSet2 counts as Key.
  return {
      {R::Comment, {C::Comment, C::CommentLine, C::PreProcessorComment, C::TaskMarker}, {}},
      {R::Identifier, {C::Identifier, C::GlobalClass}, {}},
      {R::Key, {C::Keyword, C::KeywordSet2}, {}},
      {R::Number, {C::Number, C::UserLiteral}, {}},
      {R::Space, {C::Default}, {}},
      {R::String,
       {C::DoubleQuotedString, C::SingleQuotedString, C::VerbatimString, C::Regex, C::RawString,
        C::TripleQuotedVerbatimString, C::HashQuotedString, C::EscapeSequence},
       {}},
      {R::Symbol, {C::Operator}, {}},
      {R::Invalid, {C::UnclosedString}, {}},
      {R::Document, {C::CommentDoc, C::CommentLineDoc, C::CommentDocKeyword, C::CommentDocKeywordError}, {}},
  };
}

std::vector<THlRoleStyles> PerlRoles() {
  using P = QsciLexerPerl;
  // Interpolated variables count as Variable, so a variable inside a string does not take the
  // String role's look.
  return {
      {R::Comment, {P::Comment, P::POD, P::PODVerbatim}, {}},
      {R::Identifier, {P::Identifier, P::SubroutinePrototype, P::FormatIdentifier}, {}},
      {R::Key, {P::Keyword}, {}},
      {R::Number, {P::Number}, {}},
      {R::Space, {P::Default}, {}},
      {R::String,
       {P::DoubleQuotedString, P::SingleQuotedString, P::Regex, P::Substitution, P::Backticks, P::DataSection,
        P::HereDocumentDelimiter, P::SingleQuotedHereDocument, P::DoubleQuotedHereDocument,
        P::BacktickHereDocument, P::QuotedStringQ, P::QuotedStringQQ, P::QuotedStringQX, P::QuotedStringQR,
        P::QuotedStringQW, P::FormatBody, P::Translation},
       {}},
      {R::Symbol, {P::Operator}, {}},
      // Variables, also where they are interpolated into strings.
      {R::Variable,
       {P::Scalar, P::Array, P::Hash, P::SymbolTable, P::DoubleQuotedStringVar, P::RegexVar,
        P::SubstitutionVar, P::BackticksVar, P::DoubleQuotedHereDocumentVar, P::BacktickHereDocumentVar,
        P::QuotedStringQQVar, P::QuotedStringQXVar, P::QuotedStringQRVar},
       {}},
      {R::Invalid, {P::Error}, {}},
      // The Perl lexer styles word operators as keywords and pragmas as
      // "use" lines of keywords; these two share those styles.
      {R::Operator, {}, {P::Operator}},
      {R::Pragma, {}, {P::Keyword}},
  };
}

// Styles of the embedded JavaScript, VBScript, Python and PHP code fold into the same general
// roles as the HTML ones. Default is Text's own style and is also shared by Space.
std::vector<THlRoleStyles> HtmlRoles() {
  using H = QsciLexerHTML;
  return {
      {R::Comment,
       {H::HTMLComment, H::ASPXCComment, H::SGMLComment, H::SGMLParameterComment, H::JavaScriptComment,
        H::JavaScriptCommentLine, H::JavaScriptCommentDoc, H::ASPJavaScriptComment,
        H::ASPJavaScriptCommentLine, H::ASPJavaScriptCommentDoc, H::VBScriptComment, H::ASPVBScriptComment,
        H::PythonComment, H::ASPPythonComment, H::PHPComment, H::PHPCommentLine},
       {}},
      {R::Identifier,
       {H::Attribute, H::JavaScriptWord, H::ASPJavaScriptWord, H::VBScriptIdentifier,
        H::ASPVBScriptIdentifier, H::PythonIdentifier, H::ASPPythonIdentifier, H::PythonClassName,
        H::PythonFunctionMethodName, H::ASPPythonClassName, H::ASPPythonFunctionMethodName},
       {}},
      {R::Key,
       {H::Tag, H::JavaScriptKeyword, H::ASPJavaScriptKeyword, H::VBScriptKeyword, H::ASPVBScriptKeyword,
        H::PythonKeyword, H::ASPPythonKeyword, H::PHPKeyword},
       {}},
      // Between tags the blanks are text.
      {R::Space,
       {H::JavaScriptDefault, H::ASPJavaScriptDefault, H::VBScriptDefault, H::ASPVBScriptDefault,
        H::PythonDefault, H::ASPPythonDefault},
       {H::Default}},
      {R::Symbol,
       {H::OtherInTag, H::XMLTagEnd, H::JavaScriptSymbol, H::ASPJavaScriptSymbol, H::PythonOperator,
        H::ASPPythonOperator, H::PHPOperator},
       {}},
      {R::Text, {H::Default}, {}},
      {R::UndefKey, {H::UnknownTag, H::UnknownAttribute}, {}},
      {R::Value, {H::HTMLNumber, H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue}, {}},
  };
}

std::vector<THlRoleStyles> XmlRoles() {
  using H = QsciLexerHTML;
  // OtherInTag and XMLTagEnd are Symbol's own styles, and Dot shares both of them. Space shares
  // Default and OtherInTag.
  return {
      {R::Comment, {H::HTMLComment, H::SGMLComment, H::SGMLParameterComment}, {}},
      {R::Dot, {}, {H::OtherInTag, H::XMLTagEnd}},
      {R::Space, {}, {H::Default, H::OtherInTag}},
      {R::Symbol, {H::OtherInTag, H::XMLTagEnd}, {}},
      {R::Text, {H::Default}, {}},
      {R::Attribute, {H::Attribute, H::UnknownAttribute}, {}},
      {R::AttributeValue,
       {H::HTMLNumber, H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue},
       {}},
      {R::CDATA, {H::CDATA}, {}},
      {R::DocType,
       {H::SGMLDefault, H::SGMLCommand, H::SGMLParameter, H::SGMLDoubleQuotedString,
        H::SGMLSingleQuotedString, H::SGMLError, H::SGMLSpecial, H::SGMLEntity, H::SGMLBlockDefault},
       {}},
      {R::Element, {H::Tag, H::UnknownTag}, {}},
      {R::EntityRef, {H::Entity}, {}},
      // The XML lexer does not tell namespace declarations from other attributes.
      {R::NamespaceAttribute, {}, {H::Attribute, H::UnknownAttribute}},
      {R::NamespaceAttributeValue, {}, {H::HTMLDoubleQuotedString, H::HTMLSingleQuotedString, H::HTMLValue}},
      {R::ProcessingInstruction, {H::XMLStart, H::XMLEnd}, {}},
  };
}

std::vector<THlRoleStyles> LfmRoles() {
  using F = TLexerLfm;
  // One style of the form lexer per role.
  return {
      {R::Comment, {F::stComment}, {}}, {R::Identifier, {F::stIdentifier}, {}},
      {R::Key, {F::stKey}, {}},         {R::Number, {F::stNumber}, {}},
      {R::Space, {F::stSpace}, {}},     {R::String, {F::stString}, {}},
  };
}

std::vector<THlRoleStyles> ShRoles() {
  using S = QsciLexerBash;
  // Only Keyword marks words, so SecondKey has no style of its own and shares it.
  return {
      {R::Comment, {S::Comment}, {}},
      {R::Identifier, {S::Identifier}, {}},
      {R::Key, {S::Keyword}, {}},
      {R::Number, {S::Number}, {}},
      {R::Space, {S::Default}, {}},
      {R::String,
       {S::DoubleQuotedString, S::SingleQuotedString, S::Backticks, S::HereDocumentDelimiter,
        S::SingleQuotedHereDocument},
       {}},
      {R::Symbol, {S::Operator}, {}},
      // The shell lexer has one word list.
      {R::SecondKey, {}, {S::Keyword}},
      {R::Var, {S::Scalar, S::ParameterExpansion}, {}},
  };
}

std::vector<THlRoleStyles> CssRoles() {
  using C = QsciLexerCSS;
  // Every selector style counts as Identifier, every property and at-rule style as Key, and Value
  // as Number.
  return {
      {R::Comment, {C::Comment}, {}},
      {R::Identifier,
       {C::Tag, C::ClassSelector, C::PseudoClass, C::UnknownPseudoClass, C::UnknownProperty, C::IDSelector,
        C::Attribute, C::PseudoElement, C::ExtendedPseudoClass, C::ExtendedPseudoElement, C::Variable},
       {}},
      {R::Key,
       {C::CSS1Property, C::Important, C::AtRule, C::CSS2Property, C::CSS3Property, C::ExtendedCSSProperty,
        C::MediaRule},
       {}},
      {R::Number, {C::Value}, {}},  // property values: sizes, counts, colours
      {R::Space, {C::Default}, {}},
      {R::String, {C::DoubleQuotedString, C::SingleQuotedString}, {}},
      {R::Symbol, {C::Operator}, {}},
  };
}

std::vector<THlRoleStyles> PhpRoles() {
  using H = QsciLexerHTML;
  // PHPDefault is Identifier's own style and is shared by Space. InvalidSymbol shares PHPOperator
  // with Symbol.
  return {
      {R::Comment, {H::PHPComment, H::PHPCommentLine}, {}},
      {R::Identifier, {H::PHPDefault}, {}},
      {R::Key, {H::PHPKeyword}, {}},
      {R::Number, {H::PHPNumber}, {}},
      {R::Space, {}, {H::PHPDefault}},  // the PHP lexer styles blanks as plain code
      {R::String, {H::PHPDoubleQuotedString, H::PHPSingleQuotedString}, {}},
      {R::Symbol, {H::PHPOperator}, {}},
      {R::Variable, {H::PHPVariable, H::PHPDoubleQuotedVariable}, {}},
      {R::InvalidSymbol, {}, {H::PHPOperator}},
  };
}

std::vector<THlRoleStyles> TexRoles() {
  using T = TLexerTex;
  // One TeX lexer style per role, and no Identifier, Key or Number rows.
  return {
      {R::Comment, {T::stComment}, {}}, {R::Space, {T::stSpace}, {}},
      {R::Text, {T::stText}, {}},       {R::Brace, {T::stBrace}, {}},
      {R::Bracket, {T::stBracket}, {}}, {R::ControlSequence, {T::stControl}, {}},
      {R::MathMode, {T::stMath}, {}},
  };
}

std::vector<THlRoleStyles> SqlRoles() {
  using S = TLexerSql;
  // One style of the SQL lexer per role.
  return {
      {R::Comment, {S::stComment}, {}},
      {R::Identifier, {S::stIdentifier}, {}},
      {R::Key, {S::stKey}, {}},
      {R::Number, {S::stNumber}, {}},
      {R::Space, {S::stSpace}, {}},
      {R::String, {S::stString}, {}},
      {R::Symbol, {S::stSymbol}, {}},
      {R::Variable, {S::stVariable}, {}},
      {R::DataType, {S::stDataType}, {}},
      {R::DefaultPackage, {S::stDefaultPackage}, {}},
      {R::Exception, {S::stException}, {}},
      {R::Function, {S::stFunction}, {}},
      {R::PLSQL, {S::stPLSQL}, {}},
      {R::SQLPlus, {S::stSQLPlus}, {}},
      {R::TableName, {S::stTableName}, {}},
  };
}

std::vector<THlRoleStyles> PythonRoles() {
  using P = QsciLexerPython;
  // Float, Octal and Hex all share Number. NonKey uses a style number that TLexerPython adds
  // beyond the Python lexer's own styles.
  return {
      {R::Comment, {P::Comment, P::CommentBlock}, {}},
      {R::Identifier, {P::Identifier, P::ClassName, P::FunctionMethodName, P::Decorator}, {}},
      {R::Key, {P::Keyword}, {}},
      {R::Number, {P::Number}, {}},
      {R::Space, {P::Default}, {}},
      {R::String,
       {P::DoubleQuotedString, P::SingleQuotedString, P::DoubleQuotedFString, P::SingleQuotedFString},
       {}},
      {R::Symbol, {P::Operator}, {}},
      {R::DocString,
       {P::TripleSingleQuotedString, P::TripleDoubleQuotedString, P::TripleSingleQuotedFString,
        P::TripleDoubleQuotedFString},
       {}},
      // The Python lexer has one style for every kind of number.
      {R::Float, {}, {P::Number}},
      {R::NonKey, {TLexerPython::i4NonKeyStyle}, {}},
      {R::Octal, {}, {P::Number}},
      {R::System, {P::HighlightedIdentifier}, {}},
      {R::Hex, {}, {P::Number}},
      {R::Error, {P::UnclosedString}, {}},
  };
}

std::vector<THlRoleStyles> BasicRoles() {
  using V = TLexerVBBase;
  // All four keyword lists paint Key, and all three number styles paint Number.
  return {
      {R::Comment, {V::Comment}, {}},
      {R::Identifier, {V::Identifier}, {}},
      {R::Key, {V::Keyword, V::Keyword2, V::Keyword3, V::Keyword4}, {}},
      {R::Number, {V::Number, V::HexNumber, V::BinNumber}, {}},
      {R::Space, {V::Default}, {}},
      {R::String, {V::String, V::UnclosedString}, {}},
      {R::Symbol, {V::Operator}, {}},
  };
}

std::vector<THlRoleStyles> GeneralRoles() {
  using G = TLexerGeneral;
  // One style of the general lexer per role.
  return {
      {R::Comment, {G::stComment}, {}},
      {R::Constant, {G::stConstant}, {}},
      {R::Dot, {G::stDot}, {}},
      {R::Entity, {G::stEntity}, {}},
      {R::Identifier, {G::stIdentifier}, {}},
      {R::Key, {G::stKey}, {}},
      {R::Number, {G::stNumber}, {}},
      {R::Object, {G::stObject}, {}},
      {R::PreProcessor, {G::stPreProcessor}, {}},
      {R::Space, {G::stSpace}, {}},
      {R::String, {G::stString}, {}},
      {R::Symbol, {G::stSymbol}, {}},
      {R::Variable, {G::stVariable}, {}},
  };
}

// General breaks out of the switch, and so does any value the switch does not list; both get the
// general table.
std::vector<THlRoleStyles> StyleTable(TLang p_Lang) {
  switch (p_Lang) {
    case TLang::Pascal: return PascalRoles();
    case TLang::Cpp: return CppRoles();
    case TLang::Java: return JavaRoles();
    case TLang::Perl: return PerlRoles();
    case TLang::Html: return HtmlRoles();
    case TLang::Xml: return XmlRoles();
    case TLang::Lfm: return LfmRoles();
    case TLang::Sh: return ShRoles();
    case TLang::Css: return CssRoles();
    case TLang::Php: return PhpRoles();
    case TLang::Tex: return TexRoles();
    case TLang::Sql: return SqlRoles();
    case TLang::Python: return PythonRoles();
    case TLang::Basic: return BasicRoles();
    case TLang::General: break;
  }
  return GeneralRoles();
}

// The roles of a language (by its settings bit) in catalogue order, each with
// the styles its highlighter kind paints for it. A role without styles, or
// styles for a role the language does not have, is a table out of step.
std::vector<THlRoleStyles> RolesOf(const TLanguageRow &p_Row) {
  // For each catalogue role the matching row is moved out and erased. For example, if the
  // catalogue gives Comment and Key and the table has Comment, Key and Number, then Out holds
  // Comment and Key, and the Number row left behind makes the second throw.
  std::vector<THlRoleStyles> Styles = StyleTable(p_Row.Kind);
  std::vector<THlRoleStyles> Out;
  for (R Role : AttriRolesOf(p_Row.u4Bit)) {
    const auto it = std::find_if(Styles.begin(), Styles.end(),
                                 [Role](const THlRoleStyles &p_Row) { return p_Row.Role == Role; });
    if (it == Styles.end())
      throw std::logic_error(std::string("no styles for the role ") + AttriRole(Role).saKey +
                             " in the highlighter of " + p_Row.saCode);
    // Erasing the row means a role the catalogue lists twice finds no second row and throws.
    Out.push_back(std::move(*it));
    Styles.erase(it);
  }
  // Only the first leftover role is named in the message.
  if (!Styles.empty())
    throw std::logic_error(std::string("the highlighter of ") + p_Row.saCode + " has styles for " +
                           AttriRole(Styles.front().Role).saKey + ", a role the language does not have");
  return Out;
}

// ---------------------------------------------------------- highlighters

std::vector<std::string> Words(const VOX_XDL &p_List) {
  // Walks the list from lpFirst through lpNext, reading each item's saName as a VOX_XDLITEM. The
  // words keep their list order, and an empty list gives an empty vector.
  std::vector<std::string> out;
  for (const VOX_DLITEM *lp = p_List.lpFirst; lp != nullptr; lp = lp->lpNext) {
    out.push_back(static_cast<const VOX_XDLITEM *>(lp)->saName);
  }
  return out;
}

class TBuiltinHighlighter : public THighlighter {
 public:
  // The code comes from the row and the filter is passed as given. The roles come from RolesOf, so
  // a table out of step throws here. Lexer properties are left as THighlighter handles them.
  TBuiltinHighlighter(const TLanguageRow &p_Row, std::unique_ptr<QsciLexer> p_Lexer, std::string p_saFilter)
      : THighlighter(p_Row.saCode, std::move(p_Lexer), RolesOf(p_Row), std::move(p_saFilter)) {}
};

class TGeneralHighlighter : public THighlighter {
 public:
  // Code and roles come from the first slot row, and the filter is empty.
  TGeneralHighlighter()
      : THighlighter(kLanguages[0].saCode, std::make_unique<TLexerGeneral>(), RolesOf(kLanguages[0]),
                     std::string()) {}

 protected:
  void pvt_ApplyProperties(const TWDLangOptions &p_Options) override {
    // The cast holds because the constructor always creates a TLexerGeneral.
    auto &lx = static_cast<TLexerGeneral &>(*lpLexer());
    // Alphabetical, as the settings are copied; an empty word list keeps the
    // words the highlighter has.
    lx.SetActiveDot(p_Options.ActiveDot);
    lx.SetComments(p_Options.Comments);
    // The three word lists replace the lexer's words only when they have items; the other settings
    // are always copied.
    if (p_Options.Constants.iItems > 0) lx.SetConstants(Words(p_Options.Constants));
    lx.SetDetectPreprocessor(p_Options.DetectPreProcessor);
    lx.SetDollarVariables(p_Options.DollarVariables);
    lx.SetEntity(p_Options.Entity);
    lx.SetIdentifierChars(p_Options.IdentifierChars);
    if (p_Options.KeyWords.iItems > 0) lx.SetKeywords(Words(p_Options.KeyWords));
    lx.SetMarkup(p_Options.MarkUp);
    if (p_Options.Objects.iItems > 0) lx.SetObjects(Words(p_Options.Objects));
    lx.SetStringDelim(p_Options.StringDelim);
  }
};

class TSqlHighlighter : public THighlighter {
 public:
  // The filter is fixed here rather than passed in.
  explicit TSqlHighlighter(const TLanguageRow &p_Row)
      : THighlighter(p_Row.saCode, std::make_unique<TLexerSql>(), RolesOf(p_Row),
                     "SQL Files (*.sql)|*.sql") {}

 protected:
  void pvt_ApplyProperties(const TWDLangOptions &p_Options) override {
    // Table names take the word-list rule: an empty list keeps the names.
    if (p_Options.TableNames.iItems > 0) {
      static_cast<TLexerSql &>(*lpLexer()).SetTableNames(Words(p_Options.TableNames));
    }
  }
};

// The C/C++ word list with the asm keywords moved to list 2, the Assembler role's.
std::string CppKeywordsWithoutAsm() {
  // A default-constructed C++ lexer supplies its list 1, and a null list counts as empty. The
  // words are split on whitespace, exactly "asm" is dropped, and the rest are joined with single
  // spaces, e.g. "and asm auto" gives "and auto".
  QsciLexerCPP plain;
  std::istringstream in(plain.keywords(1) != nullptr ? plain.keywords(1) : "");
  std::string out, w;
  while (in >> w) {
    if (w == "asm") continue;
    if (!out.empty()) out += ' ';
    out += w;
  }
  return out;
}

template <class TLexer>
std::unique_ptr<QsciLexer> Builtin() {
  return std::make_unique<TBuiltinLexer<TLexer>>();
}

// The slot row whose code is exactly p_saCode (an alias does not count here).
const TLanguageRow *lpSlotRow(const std::string &p_saCode) {
  // Linear scan of kLanguages in which the first row with an equal code wins.
  for (const TLanguageRow &Row : kLanguages)
    if (p_saCode == Row.saCode) return &Row;
  return nullptr;
}

}  // namespace

std::unique_ptr<THighlighter> NewHighlighter(const std::string &p_saCode) {
  const TLanguageRow *lpRow = lpSlotRow(p_saCode);
  // A code with no slot row gets the general highlighter.
  if (lpRow == nullptr) return std::make_unique<TGeneralHighlighter>();
  // Every builtin kind passes its own lexer and filter through this. Pascal and Basic pass an
  // empty filter.
  const auto make = [&](std::unique_ptr<QsciLexer> p_Lexer, const char *p_saFilter) {
    return std::make_unique<TBuiltinHighlighter>(*lpRow, std::move(p_Lexer), p_saFilter);
  };
  switch (lpRow->Kind) {
    case TLang::Pascal: return make(Builtin<QsciLexerPascal>(), "");
    case TLang::Cpp: {
      auto lx = std::make_unique<TBuiltinLexer<QsciLexerCPP>>();
      // The two lists are filled together, so "asm" is in list 2 only. List 2 also gets three
      // other spellings, which list 1 is not checked for.
      lx->SetKeywords(1, CppKeywordsWithoutAsm());
      lx->SetKeywords(2, "asm _asm __asm __asm__");
      return make(std::move(lx), "C++ Files (*.c,*.cpp,*.h,*.hpp,*.hh)|*.c;*.cpp;*.h;*.hpp;*.hh");
    }
    case TLang::Java: return make(Builtin<QsciLexerJava>(), "Java Files (*.java)|*.java");
    case TLang::Perl: return make(Builtin<QsciLexerPerl>(), "Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi");
    case TLang::Html: return make(Builtin<QsciLexerHTML>(), "HTML Document (*.htm,*.html)|*.htm;*.html");
    case TLang::Xml:
      return make(Builtin<QsciLexerXML>(),
                  "XML Document (*.xml,*.xsd,*.xsl,*.xslt,*.dtd)|*.xml;*.xsd;*.xsl;*.xslt;*.dtd");
    case TLang::Lfm: return make(std::make_unique<TLexerLfm>(), "Lazarus Form Files (*.lfm)|*.lfm");
    case TLang::Sh: return make(Builtin<QsciLexerBash>(), "UNIX Shell Scripts (*.sh)|*.sh");
    case TLang::Css: return make(Builtin<QsciLexerCSS>(), "Cascading Stylesheets (*.css)|*.css");
    case TLang::Php: {
      // The whole file is PHP code, whether or not it opens with "<?php".
      auto lx = std::make_unique<TBuiltinLexer<QsciLexerHTML>>();
      // Renaming the lexer switches the HTML lexer to its PHP-only mode.
      lx->SetLexerName("phpscript");
      return make(std::move(lx), "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc");
    }
    case TLang::Tex: return make(std::make_unique<TLexerTex>(), "TeX Files (*.tex)|*.tex");
    // SQL uses its own subclass so that table names from the options reach TLexerSql.
    case TLang::Sql: return std::make_unique<TSqlHighlighter>(*lpRow);
    case TLang::Python: return make(std::make_unique<TLexerPython>(), "Python Files (*.py)|*.py");
    case TLang::Basic: return make(Builtin<TLexerVBBase>(), "");
    case TLang::General: break;
  }
  // A slot row of the General kind ends here too, so it gets the general highlighter, with the
  // first slot row's code rather than its own.
  return std::make_unique<TGeneralHighlighter>();
}
