// Pieces of a document's path as the main window uses them.
#pragma once

#include <string>

#include "foundation/u01g_filename.h"

// The extension looked up in the extension list: from the last "." of the
// file-name part, upper-cased (ASCII only), without its leading "."; empty
// when the name has no ".".
std::string saLookupExtension(const std::string& p_saPath);
// A file is there: something exists at the path and it is not a folder.
bool bFileThere(const std::string& p_saPath);
// The path made absolute against the current folder and normalized, so it
// names the same file in the next run; empty stays empty.
std::string saAbsolutePath(const std::string& p_saPath);
