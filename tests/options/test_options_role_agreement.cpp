// One language's attribute roles as the three parts that handle them see
// them: the options tree's colour nodes, the highlighter's roles and the
// attribute groups the configuration file writes and reads back. Each part
// is reached through its own way in (node ids, file keys, highlighter roles),
// so a part that stops reading the role catalogue shows here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "options/syntax_tree.h"
#include "platform/highlighter.h"
#include "platform/highlighter_factory.h"
#include "settings/laz_languages.h"
#include "settings/laz_settings.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

struct TLanguageCase {
  std::string saSlot;     // the code a highlighter is made for
  std::string saProfile;  // the language list's code, the file's block
};

void PrintTo(const TLanguageCase& p_Case, std::ostream* p_os) { *p_os << p_Case.saProfile; }

std::vector<TLanguageCase> Cases() {
  std::vector<TLanguageCase> out;
  for (const TLanguageRow& Row : kLanguages) out.push_back({Row.saCode, std::string(Row.svProfileCode())});
  out.push_back({"MYLANG", "MYLANG"});  // a language the user added
  return out;
}

// The colour each node is given: distinct, and never a default.
std::int32_t i4ColorOf(std::size_t p_uNode) { return 0x010203 + static_cast<std::int32_t>(p_uNode); }

class RoleAgreement : public ::testing::TestWithParam<TLanguageCase> {
protected:
  void SetUp() override { Dir = tavix_test::MakeTempFolder("tavix_roles_"); }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  fs::path Dir;
};

TEST_P(RoleAgreement, TreeColoursHighlighterRolesAndFileKeysAreTheSame) {
  const TLanguageCase& c = GetParam();
  const std::vector<TSyntaxNode> Nodes = SyntaxTreeFor(c.saProfile).Colors;
  ASSERT_FALSE(Nodes.empty());

  TWDEditorOptions o;
  o.LoadDefaults();
  TWDLangOptions* lpLang = o.lpFindLangOptions(c.saProfile);
  if (lpLang == nullptr) lpLang = o.AppendLanguage(c.saProfile, c.saProfile);
  for (std::size_t u = 0; u < Nodes.size(); ++u) {
    TWDAttri* lpAttri = lpAttriOf(*lpLang, Nodes[u].i4Id);
    ASSERT_NE(lpAttri, nullptr) << Nodes[u].saCaption;
    lpAttri->Foreground = i4ColorOf(u);
  }

  // The file: one attribute group per node, in tree order, each carrying
  // the colour its node set.
  const fs::path File = Dir / "tavixeditor.cfg";
  ASSERT_TRUE(o.bSaveEditorOptionsToFile(nullptr, File.string()));
  std::ifstream In(File, std::ios::binary);
  const std::string saPrefix = "lang." + c.saProfile + ".";
  const std::string saSuffix = ".Foreground=";
  std::vector<std::string> Written;
  std::vector<std::string> Expected;
  for (std::size_t u = 0; u < Nodes.size(); ++u)
    Expected.push_back(Nodes[u].saCaption + "=" + std::to_string(i4ColorOf(u)));
  for (std::string saLine; std::getline(In, saLine);) {
    if (!saLine.empty() && saLine.back() == '\r') saLine.pop_back();
    const std::size_t uAt = saLine.find(saSuffix);
    if (saLine.rfind(saPrefix, 0) != 0 || uAt == std::string::npos) continue;
    const std::string saKey = saLine.substr(saPrefix.size(), uAt - saPrefix.size());
    const std::string saValue = saLine.substr(uAt + saSuffix.size());
    // Name the group by the node whose colour it carries.
    std::string saNode = "(no node) " + saKey;
    for (std::size_t u = 0; u < Nodes.size(); ++u)
      if (saValue == std::to_string(i4ColorOf(u))) saNode = Nodes[u].saCaption;
    Written.push_back(saNode + "=" + saValue);
  }
  EXPECT_EQ(Written, Expected);

  // Read back, each node finds its colour again.
  TWDEditorOptions Back;
  ASSERT_TRUE(Back.bLoadEditorOptionsFromFile(nullptr, File.string()));
  TWDLangOptions* lpBack = Back.lpFindLangOptions(c.saProfile);
  ASSERT_NE(lpBack, nullptr);
  for (std::size_t u = 0; u < Nodes.size(); ++u)
    EXPECT_EQ(lpAttriOf(*lpBack, Nodes[u].i4Id)->Foreground, i4ColorOf(u)) << Nodes[u].saCaption;

  // The highlighter: the same roles in the same order, each given the
  // attribute of its node, and each painting some style.
  const auto Hl = NewHighlighter(c.saSlot);
  Hl->ApplyLangOptions(*lpBack);
  const std::vector<TAttriRole> Roles = Hl->Roles();
  std::vector<std::string> Captions;
  for (TAttriRole Role : Roles) Captions.push_back(AttriRole(Role).saCaption);
  std::vector<std::string> NodeCaptions;
  for (const TSyntaxNode& Node : Nodes) NodeCaptions.push_back(Node.saCaption);
  ASSERT_EQ(Captions, NodeCaptions);
  for (std::size_t u = 0; u < Roles.size(); ++u) {
    EXPECT_EQ(Hl->Attri(Roles[u]).Foreground, i4ColorOf(u)) << Captions[u];
    EXPECT_FALSE(Hl->Styles(Roles[u]).empty()) << Captions[u];
  }
}

INSTANTIATE_TEST_SUITE_P(EachLanguage, RoleAgreement, ::testing::ValuesIn(Cases()),
                         [](const auto& p_Info) { return p_Info.param.saProfile; });

}  // namespace
