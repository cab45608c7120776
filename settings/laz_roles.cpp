/*
 * Expands TAVIX_ATTRI_ROLES into a constant table in enumerator order, so a role cast to an index
 * finds its row; the lookups by role, bit or code all read it.
 */
#include "settings/laz_roles.h"

namespace {

using namespace laz_settings_cfg;

constexpr std::array<TAttriRoleRow, i4AttriRoleCount> kRoles = {{
#define TAVIX_ATTRI_ROLE_ROW(p_Name, p_saCaption, p_saKey, p_Member, p_u4Langs) \
  {TAttriRole::p_Name, p_saCaption, p_saKey, &TWDLangOptions::p_Member, (p_u4Langs)},
    TAVIX_ATTRI_ROLES(TAVIX_ATTRI_ROLE_ROW)
#undef TAVIX_ATTRI_ROLE_ROW
}};

}  // namespace

const std::array<TAttriRoleRow, i4AttriRoleCount>& AttriRoleRows() { return kRoles; }

// at() throws std::out_of_range for Count or any value past the last role.
const TAttriRoleRow& AttriRole(TAttriRole p_Role) { return kRoles.at(static_cast<std::size_t>(p_Role)); }

std::vector<TAttriRole> AttriRolesOf(std::uint32_t p_u4Bit) {
  std::vector<TAttriRole> Out;
  for (const TAttriRoleRow& Row : kRoles)
    if ((Row.u4Langs & p_u4Bit) != 0) Out.push_back(Row.Role);
  return Out;
}

std::vector<TAttriRole> AttriRolesFor(const std::string& p_saCode) { return AttriRolesOf(u4CodeBit(p_saCode)); }
