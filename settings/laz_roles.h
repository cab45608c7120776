// The attribute roles of the language settings: every kind of token whose
// colour and style a language's settings keep. Each row says everything the
// program knows about a role apart from the lexer style numbers it paints:
//   the enumerator, the node caption in the options dialog's tree, the
//   configuration-file key (the file's own spelling, irregular capitals
//   included), the TWDLangOptions member it edits, and the languages that
//   have it (bits of laz_settings_cfg, the u4Bit of kLanguages).
// The row order is the order of the options tree and of the file.
//
// Adding a role: one row here, then its style numbers in every highlighter
// kind of the languages in its mask (platform/highlighter_factory.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/laz_settings.h"

// clang-format off
#define TAVIX_ATTRI_ROLES(X) \
  X(Comment,                 "Comments",                  "CommentAttri",                 CommentAttri,                 cEVERY) \
  X(Constant,                "Constants",                 "ConstantAttri",                ConstantAttri,                cGENERAL) \
  X(Dot,                     "Dot",                       "DotAttri",                     DotAttri,                     cGENERAL | cXML) \
  X(Entity,                  "Entity",                    "EntityAttri",                  EntityAttri,                  cGENERAL) \
  X(Identifier,              "Identifiers",               "IdentifierAttri",              IdentifierAttri,              cEVERY & ~(cXML | cTEX)) \
  X(Key,                     "Keywords",                  "KeyAttri",                     KeyAttri,                     cEVERY & ~(cXML | cTEX)) \
  X(Number,                  "Numbers",                   "NumberAttri",                  NumberAttri,                  cEVERY & ~(cHTML | cXML | cTEX)) \
  X(Object,                  "Objects",                   "ObjectAttri",                  ObjectAttri,                  cGENERAL) \
  X(PreProcessor,            "Pre-Processing Directives", "PreProcessorAttri",            PreProcessorAttri,            cGENERAL) \
  X(Space,                   "Whitespace",                "SpaceAttri",                   SpaceAttri,                   cEVERY) \
  X(String,                  "Strings",                   "StringAttri",                  StringAttri,                  cEVERY & ~(cHTML | cXML | cTEX)) \
  X(Symbol,                  "Symbols",                   "SymbolAttri",                  SymbolAttri,                  cEVERY & ~(cLFM | cTEX)) \
  X(Variable,                "Variables",                 "VariableAttri",                VariableAttri,                cPERL | cPHP | cSQL | cGENERAL) \
  X(Directive,               "Directives",                "DirectiveAttri",               DirectiveAttri,               cPAS | cFPC) \
  X(Invalid,                 "Invalid",                   "InvalidAttri",                 InvalidAttri,                 cCPP | cJAVA | cPERL) \
  X(Direct,                  "Direct",                    "DirectAttri",                  DirectAttri,                  cCPP) \
  X(Asm,                     "Assembler",                 "ASMAttri",                     AsmAttri,                     cCPP) \
  X(Document,                "Document",                  "DocumentAttri",                DocumentAttri,                cJAVA) \
  X(Operator,                "Operator",                  "OperatorAttri",                OperatorAttri,                cPERL) \
  X(Pragma,                  "Pragma",                    "PragmaAttri",                  PragmaAttri,                  cPERL) \
  X(Text,                    "Text",                      "TextAttri",                    TextAttri,                    cHTML | cXML | cTEX) \
  X(UndefKey,                "Undefined Key",             "UnDefKeyAttri",                UndefKeyAttri,                cHTML) \
  X(Value,                   "Value",                     "ValueAttri",                   ValueAttri,                   cHTML) \
  X(Attribute,               "Attribute",                 "AttributeAttri",               AttributeAttri,               cXML) \
  X(AttributeValue,          "Attribute Value",           "AttributeValueAttri",          AttributeValueAttri,          cXML) \
  X(CDATA,                   "CDATA",                     "CDATAAttri",                   CDATAAttri,                   cXML) \
  X(DocType,                 "Doc Type",                  "DocTypeAttri",                 DocTypeAttri,                 cXML) \
  X(Element,                 "Element",                   "ElementAttri",                 ElementAttri,                 cXML) \
  X(EntityRef,               "Element Ref",               "EntityRefAttri",               EntityRefAttri,               cXML) \
  X(NamespaceAttribute,      "Namespace",                 "NameSpaceAttributeAttri",      NamespaceAttributeAttri,      cXML) \
  X(NamespaceAttributeValue, "Namespace Attribute Value", "NameSpaceAttributeValueAttri", NamespaceAttributeValueAttri, cXML) \
  X(ProcessingInstruction,   "Processing Instruction",    "ProcessingInstructionAttri",   ProcessingInstructionAttri,   cXML) \
  X(SecondKey,               "Secondary Keywords",        "SecondKeyAttri",               SecondKeyAttri,               cSH) \
  X(Var,                     "Var",                       "VarAttri",                     VarAttri,                     cSH) \
  X(InvalidSymbol,           "Invalid Symbols",           "InvalidSymbolAttri",           InvalidSymbolAttri,           cPHP) \
  X(Brace,                   "Braces",                    "BraceAttri",                   BraceAttri,                   cTEX) \
  X(Bracket,                 "Brackets",                  "BracketAttri",                 BracketAttri,                 cTEX) \
  X(ControlSequence,         "Control Sequences",         "ControlSequenceAttri",         ControlSequenceAttri,         cTEX) \
  X(MathMode,                "Math Mode",                 "MathModeAttri",                MathModeAttri,                cTEX) \
  X(DataType,                "Data Type",                 "DataTypeAttri",                DataTypeAttri,                cSQL) \
  X(DefaultPackage,          "Default Package",           "DefaultPackageAttri",          DefaultPackageAttri,          cSQL) \
  X(Exception,               "Exceptions",                "ExceptionAttri",               ExceptionAttri,               cSQL) \
  X(Function,                "Functions",                 "FunctionAttri",                FunctionAttri,                cSQL) \
  X(PLSQL,                   "PLSQL",                     "PLSQLAttri",                   PLSQLAttri,                   cSQL) \
  X(SQLPlus,                 "SQL Plus",                  "SQLPlusAttri",                 SQLPlusAttri,                 cSQL) \
  X(TableName,               "TableNames",                "TableNameAttri",               TableNameAttri,               cSQL) \
  X(DocString,               "Document Strings",          "DocStringAttri",               DocStringAttri,               cPYTHON) \
  X(Float,                   "Floats",                    "FloatAttri",                   FloatAttri,                   cPYTHON) \
  X(NonKey,                  "Non Key",                   "NonKeyAttri",                  NonKeyAttri,                  cPYTHON) \
  X(Octal,                   "Octal",                     "OctalAttri",                   OctalAttri,                   cPYTHON) \
  X(System,                  "System",                    "SystemAttri",                  SystemAttri,                  cPYTHON) \
  X(Hex,                     "Hexadecimal",               "HexAttri",                     HexAttri,                     cPYTHON) \
  X(Error,                   "Error",                     "ErrorAttri",                   ErrorAttri,                   cPYTHON)
// clang-format on

enum class TAttriRole : std::uint8_t {
#define TAVIX_ATTRI_ROLE_ENUM(p_Name, ...) p_Name,
  TAVIX_ATTRI_ROLES(TAVIX_ATTRI_ROLE_ENUM)
#undef TAVIX_ATTRI_ROLE_ENUM
  Count
};

inline constexpr int i4AttriRoleCount = static_cast<int>(TAttriRole::Count);

struct TAttriRoleRow {
  TAttriRole Role;
  const char* saCaption;  // the node text of the options dialog's tree
  const char* saKey;      // the file's key, before ".Background" and the rest
  TWDAttri TWDLangOptions::*lpAttri;
  std::uint32_t u4Langs;  // the languages that have it
};

// Every role, in catalogue order.
const std::array<TAttriRoleRow, i4AttriRoleCount>& AttriRoleRows();
const TAttriRoleRow& AttriRole(TAttriRole p_Role);

// The roles a language bit has, in catalogue order.
std::vector<TAttriRole> AttriRolesOf(std::uint32_t p_u4Bit);
// The same by a language list's code (case ignored, laz_settings_cfg::u4CodeBit):
// "BAS" for the Basic slot; any code not in the language table gets the
// general-purpose roles.
std::vector<TAttriRole> AttriRolesFor(const std::string& p_saCode);
