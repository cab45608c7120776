// The system's half of whole-file saving, written once for POSIX systems
// (u01g_fileio.cpp) and once for Windows (u01g_fileio_win.cpp). What is the
// same on both, the public calls included, is written once on top of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fileio_os {

inline constexpr uint16_t kCodeReadFailed = 100;
inline constexpr uint16_t kCodeWriteFailed = 101;

// The whole save without append. p_bFollowLinks: a document (links followed,
// hard links kept) or the temporary copy (whatever stands at the name is
// replaced).
bool bSaveReplacing(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                    int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult, bool p_bFollowLinks);
// Appends to an existing file; a failed append leaves the file as it was.
bool bAppendFile(const std::string& p_saFileName, std::string_view p_saFileData, int32_t p_iRetryLimit,
                 int32_t p_iRetryDelayInMSecs, uint16_t& p_u2IOResult);

// Counts a failed attempt and sleeps the retry delay; true while another
// attempt is allowed.
bool bRetryAfterFailure(int32_t& p_iFailed, int32_t p_iRetryLimit, int32_t p_iRetryDelayInMSecs);
// Twelve hex digits from the low bits, for the names of helper files.
std::string saHexTag(unsigned long long p_u8Bits);

}  // namespace fileio_os
