#include "tools/editor_events.h"

#include "platform/source_editor.h"
#include "tools/column_mode.h"
#include "tools/editor_host.h"
#include "tools/status_labels.h"
#include "platform/event_guard.h"

namespace {

// The Alt key's virtual-key code.
constexpr std::uint16_t u2VkMenu = 18;

}  // namespace

TEditorEvents::TEditorEvents(TEditorHost &p_Host, TColumnMode &p_ColumnMode)
    : pvt_Host(p_Host), pvt_ColumnMode(p_ColumnMode) {}

void TEditorEvents::Bind(TSourceEditor &p_Editor) {
  // Each signal to the handler of the same name, run through the guard.
  auto On = [this, &p_Editor](auto p_Signal, auto p_Handler) {
    connect(&p_Editor, p_Signal, this, [this, p_Handler](auto &&...p_Args) {
      RunGuarded(pvt_Host.HostWindow(), [&] { (this->*p_Handler)(p_Args...); });
    });
  };
  On(&TSourceEditor::Change, &TEditorEvents::SEChange);
  On(&TSourceEditor::Click, &TEditorEvents::SEClick);
  On(&TSourceEditor::DblClick, &TEditorEvents::SEDblClick);
  On(&TSourceEditor::ClickLink, &TEditorEvents::SEClickLink);
  On(&TSourceEditor::DragDrop, &TEditorEvents::SEDragDrop);
  On(&TSourceEditor::DragOver, &TEditorEvents::SEDragOver);
  On(&TSourceEditor::DropFiles, &TEditorEvents::SEDropFiles);
  On(&TSourceEditor::EndDock, &TEditorEvents::SEEndDock);
  On(&TSourceEditor::EndDrag, &TEditorEvents::SEEndDrag);
  On(&TSourceEditor::Enter, &TEditorEvents::SEEnter);
  On(&TSourceEditor::Exit, &TEditorEvents::SEExit);
  On(&TSourceEditor::GutterClick, &TEditorEvents::SEGutterClick);
  On(&TSourceEditor::KeyDown, &TEditorEvents::SEKeyDown);
  On(&TSourceEditor::KeyPress, &TEditorEvents::SEKeyPress);
  On(&TSourceEditor::KeyUp, &TEditorEvents::SEKeyUp);
  On(&TSourceEditor::MouseDown, &TEditorEvents::SEMouseDown);
  On(&TSourceEditor::MouseMove, &TEditorEvents::SEMouseMove);
  On(&TSourceEditor::MouseUp, &TEditorEvents::SEMouseUp);
}

void TEditorEvents::SEChange(TSourceEditor *p_lpSender) {
  // Only the document's own editor changes the document; a hidden slot
  // (emptied on a switch, or reached by a stray key) never does.
  if (p_lpSender != nullptr && p_lpSender != pvt_Host.VisibleEditor()) return;
  // Undo or redo back to the saved text leaves the document unchanged.
  pvt_Host.SetFileChanged(p_lpSender == nullptr || p_lpSender->bModified());
}

void TEditorEvents::SEClick(TSourceEditor *) { ShowSelectionLabels(pvt_Host); }

void TEditorEvents::SEDblClick(TSourceEditor *) { ShowSelectionLabels(pvt_Host); }

void TEditorEvents::SEClickLink(TSourceEditor *, Qt::MouseButton, TShiftState p_Shift, int p_i4X, int p_i4Y) {
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TEditorEvents::SEDragDrop(TSourceEditor *, QObject *, int p_i4X, int p_i4Y) {
  ShowSelectionLabels(pvt_Host);
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TEditorEvents::SEDragOver(TSourceEditor *, QObject *, int p_i4X, int p_i4Y, TDragState, bool &) {
  ShowSelectionLabels(pvt_Host);
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TEditorEvents::SEDropFiles(TSourceEditor *, int p_i4X, int p_i4Y, const QStringList &) {
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TEditorEvents::SEEndDock(TSourceEditor *, QObject *, int p_i4X, int p_i4Y) {
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TEditorEvents::SEEndDrag(TSourceEditor *, QObject *, int p_i4X, int p_i4Y) {
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TEditorEvents::SEEnter(TSourceEditor *) {
  ShowSelectionLabels(pvt_Host);
  SetReadout(pvt_Host.Readouts().lpShiftState, "On Enter Event");
}

void TEditorEvents::SEExit(TSourceEditor *) { SetReadout(pvt_Host.Readouts().lpShiftState, "On Exit Event"); }

void TEditorEvents::SEGutterClick(TSourceEditor *, int p_i4X, int p_i4Y, int, int) {
  SetReadout(pvt_Host.Readouts().lpShiftState, "OnGutterClick Event");
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
}

void TEditorEvents::SEKeyDown(TSourceEditor *, std::uint16_t &p_u2Key, TShiftState p_Shift) {
  pvt_ColumnMode.ColumnModeKeyDown(p_u2Key, p_Shift);
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  SetReadout(pvt_Host.Readouts().lpKey, std::to_string(p_u2Key));
}

void TEditorEvents::SEKeyPress(TSourceEditor *, std::string &p_saChar) {
  ShowSelectionLabels(pvt_Host);
  SetReadout(pvt_Host.Readouts().lpKeyPress, p_saChar);
}

void TEditorEvents::SEKeyUp(TSourceEditor *, std::uint16_t &p_u2Key, TShiftState p_Shift) {
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  SetReadout(pvt_Host.Readouts().lpKey, std::to_string(p_u2Key));
}

void TEditorEvents::SEMouseDown(TSourceEditor *, Qt::MouseButton, TShiftState p_Shift, int p_i4X, int p_i4Y) {
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
  pvt_ColumnMode.ColumnModeOff();
  pvt_ColumnMode.UpdateSelection();
}

void TEditorEvents::SEMouseMove(TSourceEditor *, TShiftState p_Shift, int p_i4X, int p_i4Y) {
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
  if ((p_Shift & ssAlt) && (p_Shift & ssLeft)) {
    // An Alt-drag is where a block is made. Windows repeats a held Alt key
    // all through the drag, and each repeat reaches column mode as a key:
    // it switches on and follows the block. Other systems do not repeat
    // modifiers, so the drag itself stands in for those keys.
    std::uint16_t u2Key = u2VkMenu;
    pvt_ColumnMode.ColumnModeKeyDown(u2Key, p_Shift);
  }
  pvt_ColumnMode.UpdateColumnMode();
  pvt_ColumnMode.UpdateSelection();
}

void TEditorEvents::SEMouseUp(TSourceEditor *, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X,
                              int p_i4Y) {
  ShowSelectionLabels(pvt_Host);
  ShowShiftStateLabel(pvt_Host, p_Shift);
  ShowMouseLabel(pvt_Host, p_i4X, p_i4Y);
  // The last moves of an Alt-drag reach the editor after their event: the
  // block's final extent is known only now (the held Alt repeats again here).
  if (p_Button == Qt::LeftButton && (p_Shift & ssAlt)) pvt_ColumnMode.UpdateColumnMode();
}
