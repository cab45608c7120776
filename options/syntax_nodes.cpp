/*
 * Binds each Syntax-page node identifier to the part of one language's settings it edits, and
 * moves that part into an option panel and back. Five private lookups each map one group of
 * identifiers to pointers into TWDLangOptions (flags, texts, word lists, user name and command
 * pairs, pick-list choices) and return null outside their group. Colour attributes come from
 * lpAttriOf and comment styles from a fixed list. SyntaxNodeEnter and SyntaxNodeLeave try the
 * groups in the same order, so a node is read back from the same kind of panel it opened.
 */
#include "options/syntax_nodes.h"

#include <utility>
#include <vector>

#include "options/option_panels.h"
#include "options/syntax_tree.h"
#include "settings/laz_settings.h"

namespace {

// These identifiers open a single check box; each case points straight at its flag, so Enter reads
// and Leave writes the same field.
bool* lpCheckOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  switch (p_i4Id) {
    case nodeSaveOnCompile: return &p_Lang.SaveOnCompile;
    case nodeActiveDot: return &p_Lang.ActiveDot;
    case nodeDetectPreProcessor: return &p_Lang.DetectPreProcessor;
    case nodeDollarVariables: return &p_Lang.DollarVariables;
    case nodeEntity: return &p_Lang.Entity;
    case nodeMarkUp: return &p_Lang.MarkUp;
    case nodeNestedComments: return &p_Lang.NestedComments;
    case nodeParseBraces: return &p_Lang.WantBracesParsed;
    default: return nullptr;
  }
}

// Free-text nodes; nodeIdentifierChars is here, so its value is stored as typed, not split into
// words.
std::string* lpTextOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  switch (p_i4Id) {
    case nodeCompile: return &p_Lang.UserCompile;
    case nodeRun: return &p_Lang.UserRun;
    case nodeDefaultFilter: return &p_Lang.DefaultFilter;
    case nodeIdentifierChars: return &p_Lang.IdentifierChars;
    default: return nullptr;
  }
}

// Word-list nodes, shown as memo text and refilled from it on leave.
VOX_XDL* lpWordsOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  switch (p_i4Id) {
    case nodeConstants: return &p_Lang.Constants;
    case nodeKeyWords: return &p_Lang.KeyWords;
    case nodeObjects: return &p_Lang.Objects;
    case nodeSecondKeyWords: return &p_Lang.SecondKeyWords;
    case nodeTableNames: return &p_Lang.TableNames;
    default: return nullptr;
  }
}

// Each user command node edits two strings, set or null together, so callers test only the name
// pointer.
std::pair<std::string*, std::string*> UserPairOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  switch (p_i4Id) {
    case nodeUser1: return {&p_Lang.User1Name, &p_Lang.User1Command};
    case nodeUser2: return {&p_Lang.User2Name, &p_Lang.User2Command};
    case nodeUser3: return {&p_Lang.User3Name, &p_Lang.User3Command};
    case nodeUser4: return {&p_Lang.User4Name, &p_Lang.User4Command};
    case nodeUser5: return {&p_Lang.User5Name, &p_Lang.User5Command};
    default: return {nullptr, nullptr};
  }
}

// Besides the choice field, hands back through p_Table the pick list its values come from, so
// Enter and Leave map captions with the same table; p_Table is left as it was for other
// identifiers.
std::int32_t* lpChoiceOf(TWDLangOptions& p_Lang, std::int32_t p_i4Id, TListTable& p_Table) {
  switch (p_i4Id) {
    case nodeStringDelim: p_Table = StringDelimList(); return &p_Lang.StringDelim;
    case nodeSQLDialect: p_Table = SQLDialectList(); return &p_Lang.SQLDialect;
    default: return nullptr;
  }
}

// The comment styles in the order the check list shows and reads them.
std::vector<std::pair<const char*, bool*>> CommentStyles(TWDLangOptions& p_Lang) {
  // Built anew on each call, with pointers into p_Lang. Enter fills the check list in this order
  // and Leave stores item u into entry u, so both depend on this one order.
  TWDComments& C = p_Lang.Comments;
  return {{"Ansi Style", &C.AnsiStyle}, {"Asm Style", &C.AsmStyle}, {"Bas Style", &C.BasStyle},
          {"C Style", &C.CStyle},       {"Pas Style", &C.PasStyle}, {"VB Style", &C.VBStyle}};
}

}  // namespace

bool SyntaxNodeEnter(TOptionPanels& p_Panels, const TWDLangOptions& p_Lang, std::int32_t p_i4Id,
                     const std::string& p_saCaption) {
  // Read only: the lookups below hand out pointers into the settings.
  TWDLangOptions& Lang = const_cast<TWDLangOptions&>(p_Lang);
  // Colour ids start at nodeFirstAttribute, above every other group, and the groups share no id,
  // so testing them in this order picks the only match.
  if (const TWDAttri* lpAttri = lpAttriOf(Lang, p_i4Id)) {
    p_Panels.ColorPanelEnter(p_saCaption, *lpAttri);
    return true;
  }
  if (const bool* lpCheck = lpCheckOf(Lang, p_i4Id)) {
    p_Panels.OpenCheckBox(p_saCaption, *lpCheck);
    return true;
  }
  if (const std::string* lpText = lpTextOf(Lang, p_i4Id)) {
    p_Panels.OpenTextBox(p_saCaption, *lpText, "");
    return true;
  }
  if (const VOX_XDL* lpWords = lpWordsOf(Lang, p_i4Id)) {
    p_Panels.OpenMemo(p_saCaption, saWordListText(*lpWords));
    return true;
  }
  if (const auto [lpName, lpCommand] = UserPairOf(Lang, p_i4Id); lpName) {
    p_Panels.OpenNameValue(p_saCaption, *lpName, *lpCommand);
    return true;
  }
  // Filled by lpChoiceOf only when the identifier is a pick-list node.
  TListTable Table;
  if (const std::int32_t* lpChoice = lpChoiceOf(Lang, p_i4Id, Table)) {
    p_Panels.OpenListBox(p_saCaption, Table, *lpChoice);
    return true;
  }
  // Styles are copied out as caption and value pairs, so the settings stay untouched until leave.
  if (p_i4Id == nodeComments) {
    std::vector<std::pair<std::string, bool>> aItems;
    for (const auto& [saCaption, lpFlag] : CommentStyles(Lang)) aItems.emplace_back(saCaption, *lpFlag);
    p_Panels.OpenCheckList(p_saCaption, aItems);
    return true;
  }
  // Top-level nodes and any unknown id match no group, and no panel is opened.
  return false;
}

bool SyntaxNodeLeave(const TOptionPanels& p_Panels, TWDLangOptions& p_Lang, std::int32_t p_i4Id) {
  if (TWDAttri* lpAttri = lpAttriOf(p_Lang, p_i4Id)) {
    p_Panels.ColorPanelLeave(*lpAttri);
    return true;
  }
  if (bool* lpCheck = lpCheckOf(p_Lang, p_i4Id)) {
    *lpCheck = p_Panels.bCheckBoxValue();
    return true;
  }
  if (std::string* lpText = lpTextOf(p_Lang, p_i4Id)) {
    p_Panels.StoreTextBox(*lpText);
    return true;
  }
  if (VOX_XDL* lpWords = lpWordsOf(p_Lang, p_i4Id)) {
    p_Panels.StoreMemoWords(*lpWords);
    return true;
  }
  if (const auto [lpName, lpCommand] = UserPairOf(p_Lang, p_i4Id); lpName) {
    p_Panels.StoreNameValue(*lpName, *lpCommand);
    return true;
  }
  TListTable Table;
  if (std::int32_t* lpChoice = lpChoiceOf(p_Lang, p_i4Id, Table)) {
    // When the selection maps to no value in Table, the stored choice keeps its old value.
    if (const auto i4 = p_Panels.ListBoxValue(Table)) *lpChoice = *i4;
    return true;
  }
  if (p_i4Id == nodeComments) {
    const auto aStyles = CommentStyles(p_Lang);
    // With six styles, items 0 to 5 go to Ansi Style through VB Style in turn.
    for (std::size_t u = 0; u < aStyles.size(); ++u) *aStyles[u].second = p_Panels.bCheckListAt(static_cast<int>(u));
    return true;
  }
  // False tells the caller nothing was stored, as for nodeSyntaxProperties (3).
  return false;
}
