// u01g_filename - the pieces of a path, by this system's rules. Text only:
// nothing here asks the file system.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// True for the characters after which a file's own name starts: "/" here;
// "\", "/" and a drive's ":" on Windows.
bool bIsPathDelimiter(char p_ch);
// Where the file-name part starts: just after the last delimiter, else 0.
std::size_t uFileNameStart(std::string_view p_svPath);
// The file-name part: everything after the last delimiter.
std::string saExtractFileName(const std::string& p_saPath);
// The folder part, up to and including the last delimiter; empty without one.
std::string saExtractFilePath(const std::string& p_saPath);
// The extension with its dot, from the last "." of the file-name part; empty
// when that part has none.
std::string saExtractFileExt(const std::string& p_saPath);
// The folder to hand the system for a file in it: without a trailing
// separator, "." for a bare name and the root for a name straight under it
// ("C:" and "C:\" keep their drive on Windows).
std::string saFolderOf(const std::string& p_saPath);
