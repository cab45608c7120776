// The row of status labels under the editor: last key, shift state, mouse,
// selection and column mode. Labels are reached by component name through
// the host; a missing one is skipped.
#pragma once

#include <string>

#include "platform/editor_types.h"

class TEditorHost;

// The words of the flags that are set, each followed by one blank, in a
// fixed order ("SHIFT LEFT "); the right mouse button adds nothing.
std::string saShiftState(TShiftState p_Shift);

// "normal", "line", "column" or "current".
std::string saSelectionModeName(TSelectionMode p_Mode);

void SetStatusLabel(const TEditorHost &p_Host, const std::string &p_saLabel, const std::string &p_saText);

// "SelStart:" and "SelEnd:" from the visible editor.
void ShowSelectionLabels(const TEditorHost &p_Host);
// "Shift State:".
void ShowShiftStateLabel(const TEditorHost &p_Host, TShiftState p_Shift);
// "Mouse:" as X,Y.
void ShowMouseLabel(const TEditorHost &p_Host, int p_i4X, int p_i4Y);
