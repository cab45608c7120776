// The highlighters of the language slots, and the attribute roles the options
// dialog lists for each language.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/highlighter.h"

// A new highlighter for a slot code, compared exactly: "PAS", "FPC", "CPP",
// "JAVA", "PERL", "HTML", "XML", "LFM", "SH", "CSS", "PHP", "TEX", "SQL",
// "PYTHON", "BASIC"; any other code ("TEXT", "", a language the user added)
// gets the general-purpose highlighter, whose saCode() is "TEXT".
std::unique_ptr<THighlighter> NewHighlighter(const std::string &p_saCode);

// The slot codes above, "TEXT" first.
const std::vector<std::string> &HighlighterSlotCodes();

// The roles of a language's "Colors and Attributes" tree, in tree order, by the
// language's short name (case ignored): "PAS", "FPC", "CPP", "JAVA", "PERL",
// "HTML", "XML", "LFM", "SH", "CSS", "BAS", "PHP", "TEX", "SQL", "PYTHON";
// any other name gets the general highlighter's roles.
std::vector<THlRole> SyntaxRoles(const std::string &p_saShortName);
// The same as node captions.
std::vector<std::string> SyntaxRoleNames(const std::string &p_saShortName);
