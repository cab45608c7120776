// The Syntax page's nodes: the panel each node identifier opens on one
// language's settings, and how the panel is stored back.
#pragma once

#include <cstdint>
#include <string>

class TOptionPanels;
class TWDLangOptions;

// Opens the panel bound to a node identifier, headed with the node's
// caption. False for an identifier that edits nothing (the top-level nodes).
bool SyntaxNodeEnter(TOptionPanels& p_Panels, const TWDLangOptions& p_Lang, std::int32_t p_i4Id,
                     const std::string& p_saCaption);
// Stores the panel bound to a node identifier into the language's settings.
bool SyntaxNodeLeave(const TOptionPanels& p_Panels, TWDLangOptions& p_Lang, std::int32_t p_i4Id);
