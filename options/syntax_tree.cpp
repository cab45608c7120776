#include "options/syntax_tree.h"

#include <array>
#include <cstring>
#include <stdexcept>

#include "foundation/u01g_vox_dl.h"
#include "settings/laz_settings.h"

namespace {

struct TAttriNode {
  const char* saCaption;
  TWDAttri TWDLangOptions::*lpAttri;
};

constexpr TAttriNode kAttributes[] = {
    {"Comments", &TWDLangOptions::CommentAttri},
    {"Constants", &TWDLangOptions::ConstantAttri},
    {"Dot", &TWDLangOptions::DotAttri},
    {"Entity", &TWDLangOptions::EntityAttri},
    {"Identifiers", &TWDLangOptions::IdentifierAttri},
    {"Keywords", &TWDLangOptions::KeyAttri},
    {"Numbers", &TWDLangOptions::NumberAttri},
    {"Objects", &TWDLangOptions::ObjectAttri},
    {"Pre-Processing Directives", &TWDLangOptions::PreProcessorAttri},
    {"Whitespace", &TWDLangOptions::SpaceAttri},
    {"Strings", &TWDLangOptions::StringAttri},
    {"Symbols", &TWDLangOptions::SymbolAttri},
    {"Variables", &TWDLangOptions::VariableAttri},
    {"Directives", &TWDLangOptions::DirectiveAttri},
    {"Invalid", &TWDLangOptions::InvalidAttri},
    {"Direct", &TWDLangOptions::DirectAttri},
    {"Assembler", &TWDLangOptions::AsmAttri},
    {"Document", &TWDLangOptions::DocumentAttri},
    {"Operator", &TWDLangOptions::OperatorAttri},
    {"Pragma", &TWDLangOptions::PragmaAttri},
    {"Text", &TWDLangOptions::TextAttri},
    {"Undefined Key", &TWDLangOptions::UndefKeyAttri},
    {"Value", &TWDLangOptions::ValueAttri},
    {"Document Strings", &TWDLangOptions::DocStringAttri},
    {"Non Key", &TWDLangOptions::NonKeyAttri},
    {"System", &TWDLangOptions::SystemAttri},
    {"Error", &TWDLangOptions::ErrorAttri},
    {"Attribute", &TWDLangOptions::AttributeAttri},
    {"Attribute Value", &TWDLangOptions::AttributeValueAttri},
    {"CDATA", &TWDLangOptions::CDATAAttri},
    {"Doc Type", &TWDLangOptions::DocTypeAttri},
    {"Element", &TWDLangOptions::ElementAttri},
    {"Element Ref", &TWDLangOptions::EntityRefAttri},
    {"Namespace", &TWDLangOptions::NamespaceAttributeAttri},
    {"Namespace Attribute Value", &TWDLangOptions::NamespaceAttributeValueAttri},
    {"Processing Instruction", &TWDLangOptions::ProcessingInstructionAttri},
    {"Secondary Keywords", &TWDLangOptions::SecondKeyAttri},
    {"Var", &TWDLangOptions::VarAttri},
    {"Invalid Symbols", &TWDLangOptions::InvalidSymbolAttri},
    {"Braces", &TWDLangOptions::BraceAttri},
    {"Brackets", &TWDLangOptions::BracketAttri},
    {"Control Sequences", &TWDLangOptions::ControlSequenceAttri},
    {"Math Mode", &TWDLangOptions::MathModeAttri},
    {"Data Type", &TWDLangOptions::DataTypeAttri},
    {"Default Package", &TWDLangOptions::DefaultPackageAttri},
    {"Exceptions", &TWDLangOptions::ExceptionAttri},
    {"Functions", &TWDLangOptions::FunctionAttri},
    {"PLSQL", &TWDLangOptions::PLSQLAttri},
    {"SQL Plus", &TWDLangOptions::SQLPlusAttri},
    {"TableNames", &TWDLangOptions::TableNameAttri},
    {"Floats", &TWDLangOptions::FloatAttri},
    {"Octal", &TWDLangOptions::OctalAttri},
    {"Hexadecimal", &TWDLangOptions::HexAttri},
};

struct TPropNode {
  const char* saCaption;
  std::int32_t i4Id;
};

constexpr TPropNode kProps[] = {
    {"Active Dot", nodeActiveDot},
    {"Comments", nodeComments},
    {"Constants", nodeConstants},
    {"Default Filter", nodeDefaultFilter},
    {"Detect Pre-Processor Directives", nodeDetectPreProcessor},
    {"Dollar Variables", nodeDollarVariables},
    {"Entity", nodeEntity},
    {"IdentifierChars", nodeIdentifierChars},
    {"Keywords", nodeKeyWords},
    {"MarkUp", nodeMarkUp},
    {"Objects", nodeObjects},
    {"StringDelimiter", nodeStringDelim},
    {"Nested Comments", nodeNestedComments},
    {"Parse Braces", nodeParseBraces},
    {"Secondary Keywords", nodeSecondKeyWords},
    {"Table Names", nodeTableNames},
    {"SQL Dialect", nodeSQLDialect},
};

constexpr TPropNode kCommands[] = {
    {"Compile", nodeCompile}, {"Run", nodeRun},     {"Save when compiled or run", nodeSaveOnCompile},
    {"User1", nodeUser1},     {"User2", nodeUser2}, {"User3", nodeUser3},
    {"User4", nodeUser4},     {"User5", nodeUser5},
};

struct TRow {
  std::vector<const char*> asCodes;  // empty: every other short name
  std::vector<const char*> asColors;
  std::vector<const char*> asProps;
};

const std::vector<TRow>& Rows() {
  static const std::vector<TRow> Table = {
      {{"PAS", "FPC"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Directives"},
       {"Default Filter", "Nested Comments"}},
      {{"CPP"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Invalid", "Direct",
        "Assembler"},
       {"Default Filter"}},
      {{"JAVA"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Invalid",
        "Document"},
       {"Default Filter"}},
      {{"PERL"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Variables",
        "Invalid", "Operator", "Pragma"},
       {"Default Filter"}},
      {{"HTML"},
       {"Comments", "Identifiers", "Keywords", "Whitespace", "Symbols", "Text", "Undefined Key", "Value"},
       {"Default Filter"}},
      {{"XML"},
       {"Comments", "Dot", "Whitespace", "Symbols", "Text", "Attribute", "Attribute Value", "CDATA", "Doc Type",
        "Element", "Element Ref", "Namespace", "Namespace Attribute Value", "Processing Instruction"},
       {"Default Filter", "Parse Braces"}},
      {{"LFM"}, {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings"}, {"Default Filter"}},
      {{"SH"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Secondary Keywords",
        "Var"},
       {"Active Dot", "Default Filter", "Secondary Keywords"}},
      {{"CSS", "BAS"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols"},
       {"Default Filter"}},
      {{"PHP"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Variables",
        "Invalid Symbols"},
       {"Default Filter"}},
      {{"TEX"},
       {"Comments", "Whitespace", "Text", "Braces", "Brackets", "Control Sequences", "Math Mode"},
       {"Default Filter"}},
      {{"SQL"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Variables",
        "Data Type", "Default Package", "Exceptions", "Functions", "PLSQL", "SQL Plus", "TableNames"},
       {"Default Filter", "Table Names", "SQL Dialect"}},
      {{"PYTHON"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Document Strings",
        "Floats", "Non Key", "Octal", "System", "Hexadecimal", "Error"},
       {"Default Filter"}},
      {{},
       {"Comments", "Constants", "Dot", "Entity", "Identifiers", "Keywords", "Numbers", "Objects",
        "Pre-Processing Directives", "Whitespace", "Strings", "Symbols", "Variables"},
       {"Active Dot", "Comments", "Constants", "Default Filter", "Detect Pre-Processor Directives",
        "Dollar Variables", "Entity", "IdentifierChars", "Keywords", "MarkUp", "Objects", "StringDelimiter"}},
  };
  return Table;
}

std::int32_t i4AttributeId(const char* p_saCaption) {
  for (std::size_t u = 0; u < std::size(kAttributes); ++u)
    if (std::strcmp(kAttributes[u].saCaption, p_saCaption) == 0)
      return nodeFirstAttribute + static_cast<std::int32_t>(u);
  throw std::logic_error(std::string("no attribute node ") + p_saCaption);
}

std::int32_t i4PropId(const char* p_saCaption) {
  for (const TPropNode& Node : kProps)
    if (std::strcmp(Node.saCaption, p_saCaption) == 0) return Node.i4Id;
  throw std::logic_error(std::string("no property node ") + p_saCaption);
}

const TRow& RowFor(const std::string& p_saShortName) {
  const std::string saCode = VOX_UpCase(p_saShortName);
  for (const TRow& Row : Rows()) {
    if (Row.asCodes.empty()) return Row;
    for (const char* saRowCode : Row.asCodes)
      if (saCode == saRowCode) return Row;
  }
  return Rows().back();
}

}  // namespace

TSyntaxTreeShape SyntaxTreeFor(const std::string& p_saShortName) {
  const TRow& Row = RowFor(p_saShortName);
  TSyntaxTreeShape Shape;
  for (const char* saCaption : Row.asColors) Shape.Colors.push_back({saCaption, i4AttributeId(saCaption)});
  for (const TPropNode& Node : kCommands) Shape.Commands.push_back({Node.saCaption, Node.i4Id});
  for (const char* saCaption : Row.asProps) Shape.Props.push_back({saCaption, i4PropId(saCaption)});
  return Shape;
}

TWDAttri* lpAttriOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  const std::int32_t i4Index = p_i4Id - nodeFirstAttribute;
  if (i4Index < 0 || i4Index >= static_cast<std::int32_t>(std::size(kAttributes))) return nullptr;
  return &(p_Lang.*kAttributes[i4Index].lpAttri);
}

const TWDAttri* lpAttriOf(const TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  return lpAttriOf(const_cast<TWDLangOptions&>(p_Lang), p_i4Id);
}

std::vector<TSyntaxNode> AllAttributeNodes() {
  std::vector<TSyntaxNode> Out;
  for (std::size_t u = 0; u < std::size(kAttributes); ++u)
    Out.push_back({kAttributes[u].saCaption, nodeFirstAttribute + static_cast<std::int32_t>(u)});
  return Out;
}
