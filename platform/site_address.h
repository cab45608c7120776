#pragma once
// The maker's web site (scheme, host, optional port; no path). Set at build
// time with -DTAVIX_SITE_ADDRESS=...; the default lies under a domain that is
// reserved for documentation, so a default build never contacts a stranger.
#include "platform/build_info.h"

namespace tavix {
inline constexpr const char *kSiteAddress = kBuiltSiteAddress;
}
