// The rows of diagnostic read-outs under the editor: last key, shift state,
// mouse, selection and column mode. The host hands them over as one record;
// a host without a read-out leaves its member null and it is skipped.
#pragma once

#include <string>

#include "platform/editor_types.h"

class QLabel;
class TEditorHost;

struct TStatusReadouts {
  QLabel *lpSelectionMode = nullptr;  // "Selection Mode:"
  QLabel *lpSelStart = nullptr;       // "SelStart:"
  QLabel *lpSelEnd = nullptr;         // "SelEnd:"
  QLabel *lpSelAvail = nullptr;       // "Selection Available:"
  QLabel *lpMouse = nullptr;          // "Mouse:"
  QLabel *lpColumnMode = nullptr;     // "Column Mode On:"
  QLabel *lpColStartXY = nullptr;     // "ColStartXY:"
  QLabel *lpColEndXY = nullptr;       // "ColEndXY:"
  QLabel *lpKeyPress = nullptr;       // "KeyPress:"
  QLabel *lpKey = nullptr;            // "Key:"
  QLabel *lpShiftState = nullptr;     // "Shift State:"
};

// The words of the flags that are set, each followed by one blank, in a
// fixed order ("SHIFT LEFT "); the right mouse button adds nothing.
std::string saShiftState(TShiftState p_Shift);

// "normal", "line", "column" or "current".
std::string saSelectionModeName(TSelectionMode p_Mode);

// A read-out's text; one out of sight does no layout work.
void SetReadout(QLabel *p_lpLabel, const std::string &p_saText);

// Shows or hides a read-out. Out of sight it leaves the accessibility tree
// and carries its object name as a fixed accessible name, which spares Qt an
// accessibility update at every change of its text (every Find Next); shown,
// its text is its name again.
void SetReadOutShown(QLabel &p_Label, bool p_bShown);

// "SelStart:" and "SelEnd:" from the visible editor.
void ShowSelectionLabels(const TEditorHost &p_Host);
// "Shift State:".
void ShowShiftStateLabel(const TEditorHost &p_Host, TShiftState p_Shift);
// "Mouse:" as X,Y.
void ShowMouseLabel(const TEditorHost &p_Host, int p_i4X, int p_i4Y);
