// The role catalogue: one row per attribute role, read by the key table, the
// options tree and the highlighters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "foundation/u01g_vox_dl.h"
#include "settings/laz_roles.h"
#include "settings/laz_settings.h"

namespace {

using namespace laz_settings_cfg;

std::vector<std::string> Captions(const std::vector<TAttriRole>& p_Roles) {
  std::vector<std::string> out;
  for (TAttriRole Role : p_Roles) out.push_back(AttriRole(Role).saCaption);
  return out;
}

}  // namespace

// The reader finds a key without regard to case, and the options tree finds
// a node by caption: two rows sharing either, or sharing a member, would
// edit or load one setting through the other's name.
TEST(RoleCatalogue, EachRowHasItsOwnCaptionKeyAndMember) {
  std::set<std::string> Seen;
  TWDLangOptions Lang("TEXT", "");
  int i = 0;
  for (const TAttriRoleRow& Row : AttriRoleRows()) {
    SCOPED_TRACE(Row.saKey);
    EXPECT_EQ(static_cast<int>(Row.Role), i);
    EXPECT_TRUE(Seen.insert(std::string("caption:") + Row.saCaption).second);
    EXPECT_TRUE(Seen.insert("key:" + VOX_UpCase(Row.saKey)).second);
    EXPECT_NE(Row.u4Langs, 0u);
    EXPECT_EQ(Row.u4Langs & ~cEVERY, 0u);
    (Lang.*Row.lpAttri).Foreground = 1000 + i++;
  }
  // A member shared by two rows keeps only the later row's value.
  i = 0;
  for (const TAttriRoleRow& Row : AttriRoleRows())
    EXPECT_EQ((Lang.*Row.lpAttri).Foreground, 1000 + i++) << Row.saKey;
}

TEST(RoleCatalogue, RolesFollowTheLanguageListsCode) {
  EXPECT_EQ(Captions(AttriRolesFor("xml")),
            (std::vector<std::string>{"Comments", "Dot", "Whitespace", "Symbols", "Text", "Attribute",
                                      "Attribute Value", "CDATA", "Doc Type", "Element", "Element Ref",
                                      "Namespace", "Namespace Attribute Value", "Processing Instruction"}));
  const std::vector<std::string> General = {"Comments", "Constants", "Dot", "Entity", "Identifiers", "Keywords",
                                            "Numbers", "Objects", "Pre-Processing Directives", "Whitespace",
                                            "Strings", "Symbols", "Variables"};
  EXPECT_EQ(Captions(AttriRolesFor("MyLanguage")), General);
  EXPECT_EQ(Captions(AttriRolesFor("")), General);
  // The Basic slot's list code is "BAS"; "BASIC" is a language of its own.
  EXPECT_EQ(Captions(AttriRolesFor("BASIC")), General);
  EXPECT_EQ(AttriRolesFor("BAS"), AttriRolesFor("CSS"));
  EXPECT_EQ(AttriRolesFor("FPC"), AttriRolesFor("PAS"));
  EXPECT_EQ(AttriRolesFor("Tex"), AttriRolesOf(cTEX));
}
