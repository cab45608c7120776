// The Syntax page's tree: which nodes each language shows, and the number
// each node carries. Enter and leave dispatch on that number, never on the
// caption, since several captions appear under two top-level nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TWDAttri;
class TWDLangOptions;

enum TSyntaxNodeId : std::int32_t {
  // The three top-level nodes edit nothing.
  nodeColorsAndAttributes = 1,
  nodeExternalCommands = 2,
  nodeSyntaxProperties = 3,
  // Children of "External Commands".
  nodeCompile = 20,
  nodeRun,
  nodeSaveOnCompile,
  nodeUser1,
  nodeUser2,
  nodeUser3,
  nodeUser4,
  nodeUser5,
  // Children of "Syntax Properies".
  nodeActiveDot = 40,
  nodeComments,
  nodeConstants,
  nodeDefaultFilter,
  nodeDetectPreProcessor,
  nodeDollarVariables,
  nodeEntity,
  nodeIdentifierChars,
  nodeKeyWords,
  nodeMarkUp,
  nodeObjects,
  nodeStringDelim,
  nodeNestedComments,
  nodeParseBraces,
  nodeSecondKeyWords,
  nodeTableNames,
  nodeSQLDialect,
  // Children of "Colors and Attributes": this plus the attribute's role
  // (its position in the role catalogue).
  nodeFirstAttribute = 100,
};

struct TSyntaxNode {
  std::string saCaption;
  std::int32_t i4Id;
};

struct TSyntaxTreeShape {
  std::vector<TSyntaxNode> Colors;    // children of "Colors and Attributes"
  std::vector<TSyntaxNode> Commands;  // children of "External Commands"
  std::vector<TSyntaxNode> Props;     // children of "Syntax Properies"
};

inline constexpr const char* kColorsAndAttributes = "Colors and Attributes";
inline constexpr const char* kExternalCommands = "External Commands";
inline constexpr const char* kSyntaxProperties = "Syntax Properies";

// The tree of a language short name (compared after upper-casing); a name
// without a row of its own gets the general-purpose row.
TSyntaxTreeShape SyntaxTreeFor(const std::string& p_saShortName);

// The attribute a "Colors and Attributes" node edits; null for any other id.
TWDAttri* lpAttriOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id);
const TWDAttri* lpAttriOf(const TWDLangOptions& p_Lang, std::int32_t p_i4Id);
// Every attribute node: its caption and id.
std::vector<TSyntaxNode> AllAttributeNodes();
