/*
 * Builds the Syntax page's tree for one language and maps colour node ids back to the attributes
 * they edit. A short name picks a row in Rows(); the colour nodes come from the role catalogue
 * through AttriRolesFor, every language gets the same command nodes, and the property nodes are
 * the row's captions turned into ids through kProps. A colour id is nodeFirstAttribute plus the
 * role's number, so lpAttriOf recovers the role by subtraction.
 */
#include "options/syntax_tree.h"

#include <cstring>
#include <stdexcept>

#include "foundation/u01g_vox_dl.h"
#include "settings/laz_roles.h"
#include "settings/laz_settings.h"

namespace {

struct TPropNode {
  const char* saCaption;
  std::int32_t i4Id;
};

// Every property caption a row may name, with its id; a row caption missing here makes i4PropId
// throw.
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

// Every language gets all eight command nodes, in this order.
constexpr TPropNode kCommands[] = {
    {"Compile", nodeCompile}, {"Run", nodeRun},     {"Save when compiled or run", nodeSaveOnCompile},
    {"User1", nodeUser1},     {"User2", nodeUser2}, {"User3", nodeUser3},
    {"User4", nodeUser4},     {"User5", nodeUser5},
};

// The colour nodes come from the role catalogue; a row here names only the
// property nodes of its languages.
struct TRow {
  std::vector<const char*> asCodes;  // empty: every other short name
  // Property captions in the order they are shown; each must match a kProps caption exactly, case
  // included.
  std::vector<const char*> asProps;
};

const std::vector<TRow>& Rows() {
  // Built once, on the first call. Rows are tried in order and the row with no codes matches any
  // name, so rows placed after it would never be reached.
  static const std::vector<TRow> Table = {
      {{"PAS", "FPC"}, {"Default Filter", "Nested Comments"}},
      {{"CPP"}, {"Default Filter"}},
      {{"JAVA"}, {"Default Filter"}},
      {{"PERL"}, {"Default Filter"}},
      {{"HTML"}, {"Default Filter"}},
      {{"XML"}, {"Default Filter", "Parse Braces"}},
      {{"LFM"}, {"Default Filter"}},
      {{"SH"}, {"Active Dot", "Default Filter", "Secondary Keywords"}},
      {{"CSS", "BAS"}, {"Default Filter"}},
      {{"PHP"}, {"Default Filter"}},
      {{"TEX"}, {"Default Filter"}},
      {{"SQL"}, {"Default Filter", "Table Names", "SQL Dialect"}},
      {{"PYTHON"}, {"Default Filter"}},
      {{},
       {"Active Dot", "Comments", "Constants", "Default Filter", "Detect Pre-Processor Directives",
        "Dollar Variables", "Entity", "IdentifierChars", "Keywords", "MarkUp", "Objects", "StringDelimiter"}},
  };
  return Table;
}

// A role numbered 3 gets id 103; lpAttriOf undoes this by subtracting nodeFirstAttribute.
std::int32_t i4AttributeId(TAttriRole p_Role) { return nodeFirstAttribute + static_cast<std::int32_t>(p_Role); }

// Linear search by exact, case-sensitive caption; a caption not in kProps throws std::logic_error.
std::int32_t i4PropId(const char* p_saCaption) {
  for (const TPropNode& Node : kProps)
    if (std::strcmp(Node.saCaption, p_saCaption) == 0) return Node.i4Id;
  throw std::logic_error(std::string("no property node ") + p_saCaption);
}

const TRow& RowFor(const std::string& p_saShortName) {
  // Upper-cased first, so "pas" and "Pas" both reach the "PAS" row.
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
  // Only the roles this language has are listed, but each id stays tied to its role, so one
  // attribute has the same id in every language.
  for (TAttriRole Role : AttriRolesFor(p_saShortName))
    Shape.Colors.push_back({AttriRole(Role).saCaption, i4AttributeId(Role)});
  for (const TPropNode& Node : kCommands) Shape.Commands.push_back({Node.saCaption, Node.i4Id});
  for (const char* saCaption : Row.asProps) Shape.Props.push_back({saCaption, i4PropId(saCaption)});
  return Shape;
}

TWDAttri* lpAttriOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  const std::int32_t i4Index = p_i4Id - nodeFirstAttribute;
  // Any other node id gives a negative index and is rejected; id 40 gives -60.
  if (i4Index < 0 || i4Index >= i4AttriRoleCount) return nullptr;
  // The role row's member pointer selects the attribute field inside p_Lang.
  return &(p_Lang.*AttriRole(static_cast<TAttriRole>(i4Index)).lpAttri);
}

const TWDAttri* lpAttriOf(const TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  // Reuses the non-const lookup and returns its result as const.
  return lpAttriOf(const_cast<TWDLangOptions&>(p_Lang), p_i4Id);
}

std::vector<TSyntaxNode> AllAttributeNodes() {
  std::vector<TSyntaxNode> Out;
  // Unlike SyntaxTreeFor, this lists every role in the catalogue, whatever the language.
  for (const TAttriRoleRow& Row : AttriRoleRows()) Out.push_back({Row.saCaption, i4AttributeId(Row.Role)});
  return Out;
}
