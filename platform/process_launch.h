// Starting external programs without a shell: a command template is split
// into words the way a POSIX shell splits them, then "%1" is replaced inside
// each word, so a file name stays one argument whatever it contains.
#pragma once

#include <string>
#include <vector>

// Splits like a POSIX shell splits words: blanks, tabs and newlines separate
// words; single quotes keep everything literal; double quotes keep all but
// \" \\ \$ \` and backslash-newline; a backslash outside quotes takes the
// next character literally. Nothing is expanded. An unterminated quote sets
// *p_bOk to false (the words found so far are still returned).
std::vector<std::string> SplitCommandLine(const std::string& p_saCommand, bool* p_bOk = nullptr);

// Replaces each "%1" of each word by p_saValue, left to right; a "%1" that
// arrives with the value is not expanded again.
std::vector<std::string> ExpandPlaceholder(const std::vector<std::string>& p_asaWords,
                                           const std::string& p_saValue);

// Starts argv[0] with the other words as its arguments and does not wait.
// False with a reason in p_saError when the program cannot be found or started.
bool bStartDetached(const std::vector<std::string>& p_asaArgv, std::string& p_saError);
