// The Editor page's nodes: which panel each of the 27 opens and how its
// setting travels between the settings and the panel.
#pragma once

#include <string>

class TOptionPanels;
class TWDEditorOptions;

// Opens the panel of a node (exact caption) filled from the settings.
// False for a caption without a node: nothing opens.
bool EditorNodeEnter(TOptionPanels& p_Panels, const TWDEditorOptions& p_Options, const std::string& p_saNode);
// Stores the panel of a node into the settings. False for an unknown caption.
bool EditorNodeLeave(const TOptionPanels& p_Panels, TWDEditorOptions& p_Options, const std::string& p_saNode);
