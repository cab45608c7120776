// The highlighters of the language slots. Which roles a language has comes
// from the role catalogue (settings/laz_roles.h); here each highlighter kind
// says only which lexer styles paint each of its roles.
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
