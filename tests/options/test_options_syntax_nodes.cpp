// The Syntax page's trees and node bindings, driven on language settings
// without the dialog.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <functional>
#include <set>
#include <tuple>
#include <vector>

#include "options/color_box.h"
#include "options/syntax_nodes.h"
#include "options/syntax_tree.h"
#include "tests/options/options_test_support.h"

using namespace options_test;

namespace {

// Collects captions in node order, so the tree checks below compare the order of rows as well as
// which rows appear.
std::vector<std::string> Captions(const std::vector<TSyntaxNode>& p_Nodes) {
  std::vector<std::string> asOut;
  for (const TSyntaxNode& Node : p_Nodes) asOut.push_back(Node.saCaption);
  return asOut;
}

// A language's settings as the file writes them under every code, so each
// field of the object appears (the file keeps per code only what applies).
std::string saLangSnapshot(const TWDLangOptions& p_Lang) {
  // A holder of every listed code is used because the file keeps, per code, only the fields that
  // apply; copying one language under all of them makes every field show up in the snapshot text.
  TWDEditorOptions Holder;
  // The same settings are appended under each code, with the code as both arguments, so two
  // snapshots differ only when some field of p_Lang differs.
  for (const char* saCode : {"PAS", "FPC", "CPP", "JAVA", "PERL", "HTML", "XML", "LFM", "SH", "CSS", "PHP", "TEX",
                             "SQL", "PYTHON", "BAS", "TEXT"})
    Holder.AppendLanguage(saCode, saCode)->bCopyFrom(p_Lang);
  // Tests compare these texts with EXPECT_SAME_SETTINGS, so any field written by a node leave
  // shows up as a text difference.
  return saSnapshot(Holder);
}

// The attribute each caption edits.
const std::vector<std::pair<const char*, TWDAttri TWDLangOptions::*>>& AttributeBindings() {
  using L = TWDLangOptions;
  // Built once on first call. Captions don't always match member names ("Element Ref" edits
  // EntityRefAttri, "Namespace" edits NamespaceAttributeAttri), so this table, not the caption
  // wording, decides which member a node must change.
  static const std::vector<std::pair<const char*, TWDAttri L::*>> Table = {
      {"Comments", &L::CommentAttri},
      {"Constants", &L::ConstantAttri},
      {"Dot", &L::DotAttri},
      {"Entity", &L::EntityAttri},
      {"Identifiers", &L::IdentifierAttri},
      {"Keywords", &L::KeyAttri},
      {"Numbers", &L::NumberAttri},
      {"Objects", &L::ObjectAttri},
      {"Pre-Processing Directives", &L::PreProcessorAttri},
      {"Whitespace", &L::SpaceAttri},
      {"Strings", &L::StringAttri},
      {"Symbols", &L::SymbolAttri},
      {"Variables", &L::VariableAttri},
      {"Directives", &L::DirectiveAttri},
      {"Invalid", &L::InvalidAttri},
      {"Direct", &L::DirectAttri},
      {"Assembler", &L::AsmAttri},
      {"Document", &L::DocumentAttri},
      {"Operator", &L::OperatorAttri},
      {"Pragma", &L::PragmaAttri},
      {"Text", &L::TextAttri},
      {"Undefined Key", &L::UndefKeyAttri},
      {"Value", &L::ValueAttri},
      {"Document Strings", &L::DocStringAttri},
      {"Non Key", &L::NonKeyAttri},
      {"System", &L::SystemAttri},
      {"Error", &L::ErrorAttri},
      {"Attribute", &L::AttributeAttri},
      {"Attribute Value", &L::AttributeValueAttri},
      {"CDATA", &L::CDATAAttri},
      {"Doc Type", &L::DocTypeAttri},
      {"Element", &L::ElementAttri},
      {"Element Ref", &L::EntityRefAttri},
      {"Namespace", &L::NamespaceAttributeAttri},
      {"Namespace Attribute Value", &L::NamespaceAttributeValueAttri},
      {"Processing Instruction", &L::ProcessingInstructionAttri},
      {"Secondary Keywords", &L::SecondKeyAttri},
      {"Var", &L::VarAttri},
      {"Invalid Symbols", &L::InvalidSymbolAttri},
      {"Braces", &L::BraceAttri},
      {"Brackets", &L::BracketAttri},
      {"Control Sequences", &L::ControlSequenceAttri},
      {"Math Mode", &L::MathModeAttri},
      {"Data Type", &L::DataTypeAttri},
      {"Default Package", &L::DefaultPackageAttri},
      {"Exceptions", &L::ExceptionAttri},
      {"Functions", &L::FunctionAttri},
      {"PLSQL", &L::PLSQLAttri},
      {"SQL Plus", &L::SQLPlusAttri},
      {"TableNames", &L::TableNameAttri},
      {"Floats", &L::FloatAttri},
      {"Octal", &L::OctalAttri},
      {"Hexadecimal", &L::HexAttri},
  };
  // Returned by reference to the static table, so lpBinding and the size check in the attribute
  // test see the same entries.
  return Table;
}

// Linear scan that returns the first caption that matches exactly, or nullptr for an unknown
// caption; the attribute test asserts against that null.
TWDAttri TWDLangOptions::*lpBinding(const std::string& p_saCaption) {
  for (const auto& [saCaption, lpAttri] : AttributeBindings())
    if (p_saCaption == saCaption) return lpAttri;
  return nullptr;
}

}  // namespace

// For each code, the colour, command and property captions must appear in the listed order.
TEST(OptionsSyntaxTree, EveryLanguageRowBuildsItsTree) {
  using V = std::vector<std::string>;
  // One row stands for every code in asCodes that is expected to build the same tree.
  struct TRow {
    std::vector<const char*> asCodes;
    V asColors;
    V asProps;
  };
  // Properties of the fallback tree, which offers every general switch and text at once.
  const V asGeneralProps = {"Active Dot", "Comments", "Constants", "Default Filter",
                            "Detect Pre-Processor Directives", "Dollar Variables", "Entity", "IdentifierChars",
                            "Keywords", "MarkUp", "Objects", "StringDelimiter"};
  // "fpc", "cpp" and "Xml" build the same trees as their upper-case codes. "BASIC", "MYLANG" and
  // "" fall to the general TEXT tree while "BAS" shares CSS's, so a code must match as a whole,
  // not by prefix.
  const std::vector<TRow> Rows = {
      {{"PAS", "FPC", "fpc"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Directives"},
       {"Default Filter", "Nested Comments"}},
      {{"CPP", "cpp"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Invalid", "Direct",
        "Assembler"},
       {"Default Filter"}},
      {{"JAVA"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Invalid", "Document"},
       {"Default Filter"}},
      {{"PERL"},
       {"Comments", "Identifiers", "Keywords", "Numbers", "Whitespace", "Strings", "Symbols", "Variables", "Invalid",
        "Operator", "Pragma"},
       {"Default Filter"}},
      {{"HTML"},
       {"Comments", "Identifiers", "Keywords", "Whitespace", "Symbols", "Text", "Undefined Key", "Value"},
       {"Default Filter"}},
      {{"XML", "Xml"},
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
      {{"TEXT", "MYLANG", "BASIC", ""},
       {"Comments", "Constants", "Dot", "Entity", "Identifiers", "Keywords", "Numbers", "Objects",
        "Pre-Processing Directives", "Whitespace", "Strings", "Symbols", "Variables"},
       asGeneralProps},
  };
  // Command rows don't depend on the language, so one list serves every row.
  const V asCommands = {"Compile", "Run", "Save when compiled or run", "User1", "User2", "User3", "User4", "User5"};
  for (const TRow& Row : Rows) {
    for (const char* saCode : Row.asCodes) {
      SCOPED_TRACE(saCode);
      // Built from the code alone, with no language settings or dialog involved.
      const TSyntaxTreeShape Shape = SyntaxTreeFor(saCode);
      EXPECT_EQ(Captions(Shape.Colors), Row.asColors);
      EXPECT_EQ(Captions(Shape.Commands), asCommands);
      EXPECT_EQ(Captions(Shape.Props), Row.asProps);
      // Identifiers are distinct per node and never those of the top-level nodes.
      std::set<std::int32_t> Ids = {nodeColorsAndAttributes, nodeExternalCommands, nodeSyntaxProperties};
      // The set starts with the three top-level ids, so insert(...).second is false, and the check
      // fails naming the caption, both when a child reuses a top-level id and when two children
      // share one.
      for (const auto* lpNodes : {&Shape.Colors, &Shape.Commands, &Shape.Props})
        for (const TSyntaxNode& Node : *lpNodes) EXPECT_TRUE(Ids.insert(Node.i4Id).second) << Node.saCaption;
    }
  }
}

// Each attribute node must load into the attribute panel and, on leave, write only the member that
// its caption binds to.
TEST(OptionsSyntaxNodes, EveryAttributeNodeEditsItsOwnAttribute) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  int iAttributes = 0;
  for (const TSyntaxNode& Node : AllAttributeNodes()) {
    SCOPED_TRACE(Node.saCaption);
    ++iAttributes;
    // The node's caption picks the member it should edit; the ASSERT below stops at a caption that
    // has no binding.
    TWDAttri TWDLangOptions::*lpExpected = lpBinding(Node.saCaption);
    ASSERT_NE(lpExpected, nullptr);
    // A fresh CPP language for each node keeps earlier edits from piling up and spoiling the
    // "nothing else moved" check.
    TWDLangOptions Lang("CPP", "");
    const std::string saBefore = saLangSnapshot(Lang);
    // Enter shows the attribute panel and labels it with the node's caption; the panel's controls
    // are then set to values unlike the defaults.
    ASSERT_TRUE(SyntaxNodeEnter(P, Lang, Node.i4Id, Node.saCaption));
    EXPECT_EQ(P.VisiblePanel(), P.panelAttri);
    EXPECT_EQ(P.panelattri_lbl->text().toStdString(), Node.saCaption);
    // By the expectations below, style[1] is Italic and stylemask[2] is StrikeOut, and both
    // colours must come back exactly as set.
    P.panelattri_background->SetColor(0x0000FF);
    P.panelattri_frame->SetColor(-2147483635);
    P.panelattri_style[1]->setChecked(true);
    P.panelattri_stylemask[2]->setChecked(true);
    // Leave is what copies the panel back into Lang; before it, Lang is untouched.
    ASSERT_TRUE(SyntaxNodeLeave(P, Lang, Node.i4Id));
    TWDAttri& Edited = Lang.*lpExpected;
    EXPECT_EQ(Edited.Background, 0x0000FF);
    EXPECT_EQ(Edited.FrameColor, -2147483635);
    EXPECT_TRUE(Edited.Style.Italic);
    EXPECT_TRUE(Edited.StyleMask.StrikeOut);
    // Nothing else moved.
    Edited.bCopyFrom(TWDLangOptions("CPP", "").*lpExpected);
    EXPECT_SAME_SETTINGS(saLangSnapshot(Lang), saBefore);
  }
  // Together with the non-null ASSERT, this ties the number of attribute nodes to the size of the
  // binding table.
  EXPECT_EQ(iAttributes, static_cast<int>(AttributeBindings().size()));
}

// Entering and then leaving a node with no edit made must round-trip the settings exactly, for
// every node of these languages.
TEST(OptionsSyntaxNodes, EveryTreeNodeOfEveryLanguageEntersAndLeavesWithoutChange) {
  TPanelHost Host;
  // Languages come from the default options, so lpFindLangOptions finds each listed code.
  auto lpOptions = DefaultOptions();
  for (const char* saCode : {"CPP", "XML", "SQL", "TEXT", "SH", "FPC"}) {
    SCOPED_TRACE(saCode);
    TWDLangOptions* lpLang = lpOptions->lpFindLangOptions(saCode);
    ASSERT_NE(lpLang, nullptr);
    // Bytes that aren't valid UTF-8 must pass through the text widgets and come back unchanged, or
    // the snapshot would differ.
    lpLang->UserCompile = "gcc \xE9t\xE9 %1";  // not UTF-8: kept byte for byte
    lpLang->KeyWords.AppendItem_saName("alpha");
    // A keyword made of raw bytes checks the same for the word-list memo.
    lpLang->KeyWords.AppendItem_saName("\xFF\xFE");
    // 7 is neither of the string-delimiter list's values (1 and 0), so that list shows no choice
    // and leaving it has to keep 7.
    lpLang->StringDelim = 7;
    const std::string saBefore = saLangSnapshot(*lpLang);
    const TSyntaxTreeShape Shape = SyntaxTreeFor(saCode);
    for (const auto* lpNodes : {&Shape.Colors, &Shape.Commands, &Shape.Props}) {
      for (const TSyntaxNode& Node : *lpNodes) {
        SCOPED_TRACE(Node.saCaption);
        ASSERT_TRUE(SyntaxNodeEnter(Host.Panels, *lpLang, Node.i4Id, Node.saCaption));
        ASSERT_TRUE(SyntaxNodeLeave(Host.Panels, *lpLang, Node.i4Id));
        // Checked after each node, so the trace names the first node that changed something.
        EXPECT_SAME_SETTINGS(saLangSnapshot(*lpLang), saBefore);
      }
    }
    // The top-level colours node has no panel of its own, so entering it returns false.
    EXPECT_FALSE(SyntaxNodeEnter(Host.Panels, *lpLang, nodeColorsAndAttributes, kColorsAndAttributes));
  }
}

// Each user node must show and edit only its own name and command pair.
TEST(OptionsSyntaxNodes, UserCommandsEachEditTheirOwnPair) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  using S = std::string TWDLangOptions::*;
  // Each entry: node id, the caption shown, and the two members that the panel's two edits load
  // and save.
  const std::vector<std::tuple<std::int32_t, const char*, S, S>> Users = {
      {nodeUser1, "User1", &TWDLangOptions::User1Name, &TWDLangOptions::User1Command},
      {nodeUser2, "User2", &TWDLangOptions::User2Name, &TWDLangOptions::User2Command},
      {nodeUser3, "User3", &TWDLangOptions::User3Name, &TWDLangOptions::User3Command},
      {nodeUser4, "User4", &TWDLangOptions::User4Name, &TWDLangOptions::User4Command},
      {nodeUser5, "User5", &TWDLangOptions::User5Name, &TWDLangOptions::User5Command},
  };
  for (const auto& [i4Id, saCaption, lpName, lpCommand] : Users) {
    SCOPED_TRACE(saCaption);
    TWDLangOptions Lang("PHP", "");
    const std::string saBefore = saLangSnapshot(Lang);
    // The name/value panel is reused for all five nodes; its heading comes from the caption passed
    // in, while its field labels stay fixed.
    ASSERT_TRUE(SyntaxNodeEnter(P, Lang, i4Id, saCaption));
    EXPECT_EQ(P.panelnamevaluepair_lbl->text().toStdString(), saCaption);
    EXPECT_EQ(P.panelnamevaluepair_lbl1->text(), QStringLiteral("Name:"));
    EXPECT_EQ(P.panelnamevaluepair_lbl2->text(), QStringLiteral("Command:"));
    EXPECT_EQ(P.panelnamevaluepair_edit1->text().toStdString(), Lang.*lpName);
    // The ampersand and quotes must be stored as typed, with nothing dropped or escaped.
    P.panelnamevaluepair_edit1->setText(QStringLiteral("&Lint"));
    P.panelnamevaluepair_edit2->setText(QStringLiteral("lint \"%1\""));
    ASSERT_TRUE(SyntaxNodeLeave(P, Lang, i4Id));
    EXPECT_EQ(Lang.*lpName, "&Lint");
    EXPECT_EQ(Lang.*lpCommand, "lint \"%1\"");
    // Both members are reset from a fresh PHP language, so a write to any other user pair would
    // break the snapshot equality.
    TWDLangOptions Fresh("PHP", "");
    Lang.*lpName = Fresh.*lpName;
    Lang.*lpCommand = Fresh.*lpCommand;
    EXPECT_SAME_SETTINGS(saLangSnapshot(Lang), saBefore);
  }
}

// Word-list nodes share one memo panel; text is split into words on blanks and line breaks, and
// each node writes only its own list.
TEST(OptionsSyntaxNodes, WordListsFollowTheWordRules) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  const std::vector<std::pair<std::int32_t, VOX_XDL TWDLangOptions::*>> Lists = {
      {nodeConstants, &TWDLangOptions::Constants},   {nodeKeyWords, &TWDLangOptions::KeyWords},
      {nodeObjects, &TWDLangOptions::Objects},       {nodeSecondKeyWords, &TWDLangOptions::SecondKeyWords},
      {nodeTableNames, &TWDLangOptions::TableNames},
  };
  for (const auto& [i4Id, lpList] : Lists) {
    SCOPED_TRACE(i4Id);
    // TEXT starts these lists empty, which the count of other words below relies on.
    TWDLangOptions Lang("TEXT", "");
    (Lang.*lpList).AppendItem_saName("begin");
    (Lang.*lpList).AppendItem_saName("end");
    ASSERT_TRUE(SyntaxNodeEnter(P, Lang, i4Id, "Words"));
    EXPECT_EQ(P.VisiblePanel(), P.panelMemo);
    // Both words end with a line break, the last one included.
    EXPECT_EQ(P.panelmemo_memo->toPlainText(), QStringLiteral("begin\nend\n")) << "every word ends its line";
    // Two words on one line, an empty line, a third word after tabs.
    P.panelmemo_memo->setPlainText(QStringLiteral("if  then\n\n\t else \n"));
    ASSERT_TRUE(SyntaxNodeLeave(P, Lang, i4Id));
    // "if  then\n\n\t else \n" gives if, then and else: runs of blanks, tabs and empty lines split
    // words and add none, and the list writes each word with CRLF.
    EXPECT_EQ(saWordListText(Lang.*lpList), "if\r\nthen\r\nelse\r\n");
    // Sums the items of every other list, which must still be zero.
    std::size_t uOtherWords = 0;
    for (const auto& [i4Other, lpOther] : Lists)
      if (lpOther != lpList) uOtherWords += static_cast<std::size_t>((Lang.*lpOther).iItems);
    EXPECT_EQ(uOtherWords, 0u) << "only its own list changed";
    // An emptied memo empties the list.
    ASSERT_TRUE(SyntaxNodeEnter(P, Lang, i4Id, "Words"));
    // A memo holding only blanks and line breaks leaves no words, so the list ends empty rather
    // than keeping its old items.
    P.panelmemo_memo->setPlainText(QStringLiteral(" \n \n"));
    ASSERT_TRUE(SyntaxNodeLeave(P, Lang, i4Id));
    EXPECT_EQ((Lang.*lpList).iItems, 0);
  }
}

// The comment checklist maps its items to comment flags by index, in the alphabetical order shown.
TEST(OptionsSyntaxNodes, CommentStylesAreReadByPosition) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  TWDLangOptions Lang("TEXT", "");
  // Pas Style is the fifth caption, so it shows at index 4, checked.
  Lang.Comments.PasStyle = true;
  ASSERT_TRUE(SyntaxNodeEnter(P, Lang, nodeComments, "Comments"));
  EXPECT_EQ(P.VisiblePanel(), P.panelCheckList);
  const std::vector<std::string> asShown = {"Ansi Style", "Asm Style", "Bas Style", "C Style", "Pas Style", "VB Style"};
  ASSERT_EQ(P.panelchecklist_checklist->count(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(P.panelchecklist_checklist->item(i)->text().toStdString(), asShown[i]);
  EXPECT_EQ(P.panelchecklist_checklist->item(4)->checkState(), Qt::Checked);
  // One item is changed by index and one by caption; both must reach the flags.
  P.panelchecklist_checklist->item(4)->setCheckState(Qt::Unchecked);
  lpListItem(P.panelchecklist_checklist, "C Style")->setCheckState(Qt::Checked);
  ASSERT_TRUE(SyntaxNodeLeave(P, Lang, nodeComments));
  // A default TWDComments with only CStyle set: the leave rewrites all six flags from the checks,
  // so PasStyle is cleared.
  TWDComments Expected;
  Expected.CStyle = true;
  EXPECT_EQ(Lang.Comments, Expected);
}

// List choices map values to captions on enter and back to values on leave; a value with no
// caption leaves the list without a choice.
TEST(OptionsSyntaxNodes, ChoiceListsMapBothWays) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  struct TList {
    std::int32_t i4Id;
    std::int32_t TWDLangOptions::*lpField;
    std::vector<std::pair<const char*, int>> aEntries;
  };
  // Captions are listed sorted while their values aren't (Ingres is 6, Standard is 0), so the
  // mapping can't follow the display order.
  const std::vector<TList> Lists = {
      {nodeStringDelim, &TWDLangOptions::StringDelim, {{"Double Quote", 1}, {"Single Quote", 0}}},
      {nodeSQLDialect,
       &TWDLangOptions::SQLDialect,
       {{"Ingres", 6}, {"InterBase6", 1}, {"MSSQL2K", 7}, {"MSSQL7", 2}, {"MySQL", 3}, {"Oracle", 4},
        {"Standard", 0}, {"Sybase", 5}}},
  };
  for (const TList& List : Lists) {
    for (const auto& [saCaption, iValue] : List.aEntries) {
      SCOPED_TRACE(saCaption);
      TWDLangOptions Lang("SQL", "");
      // Sets the stored value, which enter must turn into the matching chosen caption.
      Lang.*List.lpField = iValue;
      ASSERT_TRUE(SyntaxNodeEnter(P, Lang, List.i4Id, "List"));
      EXPECT_EQ(saChosenListItem(P.panellistbox_listbox), saCaption);
      // 99 is written between enter and leave, so only a leave that writes the chosen value back
      // can give iValue again.
      Lang.*List.lpField = 99;
      ASSERT_TRUE(SyntaxNodeLeave(P, Lang, List.i4Id));
      EXPECT_EQ(Lang.*List.lpField, iValue);
    }
    TWDLangOptions Lang("SQL", "");
    Lang.*List.lpField = 42;
    ASSERT_TRUE(SyntaxNodeEnter(P, Lang, List.i4Id, "List"));
    EXPECT_EQ(saChosenListItem(P.panellistbox_listbox), "<none>");
    ASSERT_TRUE(SyntaxNodeLeave(P, Lang, List.i4Id));
    EXPECT_EQ(Lang.*List.lpField, 42) << "no choice keeps the value";
  }
}

// Each check node flips exactly its own bool, and each text node copies its string without
// trimming.
TEST(OptionsSyntaxNodes, SwitchesAndTextsEachEditTheirOwnSetting) {
  TPanelHost Host;
  TOptionPanels& P = Host.Panels;
  const std::vector<std::pair<std::int32_t, bool TWDLangOptions::*>> Checks = {
      {nodeSaveOnCompile, &TWDLangOptions::SaveOnCompile},
      {nodeActiveDot, &TWDLangOptions::ActiveDot},
      {nodeDetectPreProcessor, &TWDLangOptions::DetectPreProcessor},
      {nodeDollarVariables, &TWDLangOptions::DollarVariables},
      {nodeEntity, &TWDLangOptions::Entity},
      {nodeMarkUp, &TWDLangOptions::MarkUp},
      {nodeNestedComments, &TWDLangOptions::NestedComments},
      {nodeParseBraces, &TWDLangOptions::WantBracesParsed},
  };
  for (const auto& [i4Id, lpFlag] : Checks) {
    SCOPED_TRACE(i4Id);
    TWDLangOptions Lang("TEXT", "");
    const std::string saBefore = saLangSnapshot(Lang);
    // The flag is flipped from whatever TEXT's default is, so the test doesn't depend on that
    // default.
    const bool bWas = Lang.*lpFlag;
    ASSERT_TRUE(SyntaxNodeEnter(P, Lang, i4Id, "Switch"));
    EXPECT_EQ(P.panelCheckBox_chk->isChecked(), bWas);
    P.panelCheckBox_chk->setChecked(!bWas);
    ASSERT_TRUE(SyntaxNodeLeave(P, Lang, i4Id));
    EXPECT_EQ(Lang.*lpFlag, !bWas);
    // Putting the flag back must give the first snapshot again, which proves no other field moved.
    Lang.*lpFlag = bWas;
    EXPECT_SAME_SETTINGS(saLangSnapshot(Lang), saBefore);
  }
  const std::vector<std::pair<std::int32_t, std::string TWDLangOptions::*>> Texts = {
      {nodeCompile, &TWDLangOptions::UserCompile},
      {nodeRun, &TWDLangOptions::UserRun},
      {nodeDefaultFilter, &TWDLangOptions::DefaultFilter},
      {nodeIdentifierChars, &TWDLangOptions::IdentifierChars},
  };
  for (const auto& [i4Id, lpText] : Texts) {
    SCOPED_TRACE(i4Id);
    TWDLangOptions Lang("TEXT", "");
    const std::string saBefore = saLangSnapshot(Lang);
    const std::string saWas = Lang.*lpText;
    // A stale tooltip is set before enter, so the test shows that enter clears it.
    P.panelTextbox_lbl->setToolTip(QStringLiteral("left over"));
    ASSERT_TRUE(SyntaxNodeEnter(P, Lang, i4Id, "Text"));
    EXPECT_TRUE(P.panelTextbox_lbl->toolTip().isEmpty());
    EXPECT_EQ(P.paneltextbox_edit->text().toStdString(), saWas);
    // Leading and trailing blanks and the quotes must survive; the expectation below wants the
    // string unchanged.
    P.paneltextbox_edit->setText(QStringLiteral("  g++ -o out \"%1\"  "));
    ASSERT_TRUE(SyntaxNodeLeave(P, Lang, i4Id));
    EXPECT_EQ(Lang.*lpText, "  g++ -o out \"%1\"  ") << "copied unchanged";
    Lang.*lpText = saWas;
    EXPECT_SAME_SETTINGS(saLangSnapshot(Lang), saBefore);
  }
}

namespace {

// Every colour the tree offers for a language is kept by the configuration
// file for that language: set through the node's binding, saved, read back.
// (XML's Dot colour was offered and applied but never written.)
TEST(SyntaxTreeStorage, EveryOfferedColourSurvivesTheFile) {
  // mkstemp replaces the X's and creates the file; its descriptor is closed at once and only the
  // path is used.
  char saTemplate[] = "/tmp/tavix_opt_colours_XXXXXX";
  const int iFd = ::mkstemp(saTemplate);
  ASSERT_GE(iFd, 0);
  ::close(iFd);
  const std::string saPath = saTemplate;
  auto lpWritten = DefaultOptions();
  std::vector<std::tuple<std::string, std::int32_t, std::int32_t>> aSet;  // code, node, colour
  // Each colour node gets the next value from 0x010204 up, all distinct, so a colour that is saved
  // or read under the wrong attribute or language fails.
  std::int32_t i4Colour = 0x010203;
  // Walks the language list; each item's lpPtr is the language's settings and saName is the code
  // used to build its tree.
  for (const VOX_DLITEM* lpItem = lpWritten->LangXDL.lpFirst; lpItem; lpItem = lpItem->lpNext) {
    const auto* lpXItem = static_cast<const VOX_XDLITEM*>(lpItem);
    auto& Lang = *static_cast<TWDLangOptions*>(lpXItem->lpPtr);
    for (const TSyntaxNode& Node : SyntaxTreeFor(lpXItem->saName).Colors) {
      // The node id picks the attribute that the tree's colour node edits; a colour node with no
      // attribute fails here, naming the code and caption.
      TWDAttri* lpAttri = lpAttriOf(Lang, Node.i4Id);
      ASSERT_NE(lpAttri, nullptr) << lpXItem->saName << " " << Node.saCaption;
      lpAttri->Foreground = ++i4Colour;
      aSet.emplace_back(lpXItem->saName, Node.i4Id, i4Colour);
    }
  }
  // Saved to the temporary path, then loaded into a separate, fresh options object, so only what
  // the file holds can reach Read.
  ASSERT_TRUE(lpWritten->bSaveEditorOptionsToFile(nullptr, saPath));
  TWDEditorOptions Read;
  ASSERT_TRUE(Read.bLoadEditorOptionsFromFile(nullptr, saPath));
  // The file is removed before the checks below, so failed expectations don't leave it behind.
  std::remove(saPath.c_str());
  // Each colour set before saving must come back on the same language and node.
  for (const auto& [saCode, i4Node, i4Expected] : aSet) {
    TWDLangOptions* lpLang = Read.lpFindLangOptions(saCode);
    ASSERT_NE(lpLang, nullptr) << saCode;
    const TWDAttri* lpAttri = lpAttriOf(*lpLang, i4Node);
    ASSERT_NE(lpAttri, nullptr);
    EXPECT_EQ(lpAttri->Foreground, i4Expected) << saCode << " node " << i4Node;
  }
}

}  // namespace
