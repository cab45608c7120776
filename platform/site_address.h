#pragma once
// The maker's web site (scheme, host, optional port; no path). Set at build
// time with -DTAVIX_SITE_ADDRESS=...; the default lies under a domain that is
// reserved for documentation, so a default build never contacts a stranger.
#ifndef TAVIX_SITE_ADDRESS
#error "TAVIX_SITE_ADDRESS is defined by the build (platform/CMakeLists.txt)"
#endif

namespace tavix {
inline constexpr const char *kSiteAddress = TAVIX_SITE_ADDRESS;
}
