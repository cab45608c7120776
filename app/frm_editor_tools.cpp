// The editing tools of the main window: the window is their host, and its
// menu, toolbar and editor-event handlers hand over to them.
#include "app/frm_editor.h"

#include "tools/beautifier.h"
#include "tools/editing_tools.h"
#include "tools/editor_events.h"
#include "tools/find_replace.h"
#include "tools/macros.h"
#include "tools/text_commands.h"

bool TfrmEditor::bFileChanged() const { return ARXEDIT && ARXEDIT->pvt_Read_pvt_bFileChanged(); }

void TfrmEditor::SetFileChanged(bool p_bValue) {
  if (ARXEDIT) ARXEDIT->pvt_Write_pvt_bFileChanged(p_bValue);
}

bool TfrmEditor::bHasLanguageOptions() const { return ARXEDIT && ARXEDIT->LangOptions; }

void TfrmEditor::Editor_Find() { pvt_Tools->FindReplace().Editor_Find(); }
void TfrmEditor::Editor_FindNext() { pvt_Tools->FindReplace().mnuEdit_FindNextClick(); }
void TfrmEditor::Editor_FindPrevious() { pvt_Tools->FindReplace().mnuEdit_FindPreviousClick(); }
void TfrmEditor::Editor_Replace() { pvt_Tools->FindReplace().Editor_Replace(); }

void TfrmEditor::mnuEdit_UpCaseClick() { pvt_Tools->TextCommands().mnuEdit_UpCaseClick(); }
void TfrmEditor::mnuEdit_LoCaseClick() { pvt_Tools->TextCommands().mnuEdit_LoCaseClick(); }
void TfrmEditor::mnuEdit_ProperCaseClick() { pvt_Tools->TextCommands().mnuEdit_ProperCaseClick(); }
void TfrmEditor::mnuEdit_GotoLineClick() { pvt_Tools->TextCommands().mnuEdit_GotoLineClick(); }

void TfrmEditor::mnuBea_XMLClick() { pvt_Tools->Beautifier().mnuBea_XMLClick(); }
void TfrmEditor::mnuBea_SQLClick() { pvt_Tools->Beautifier().mnuBea_SQLClick(); }

void TfrmEditor::sranyStateChange(TMacroRecorder* p_Sender) {
  pvt_Guarded([&] { pvt_Tools->Macros().sranyStateChange(p_Sender); });
}

void TfrmEditor::Editor_MacroState() { pvt_Tools->Macros().Editor_MacroState(); }

void TfrmEditor::tbStopRecordClick() { pvt_Tools->Macros().tbStopRecordClick(); }

// The editors' events: each runs inside the editor's own event handling,
// so nothing may leave it.
void TfrmEditor::pvt_ToEvents(const std::function<void(TEditorEvents&)>& p_Handler) {
  if (!pvt_Tools) return;
  pvt_Guarded([&] { p_Handler(pvt_Tools->Events()); });
}

void TfrmEditor::SEClick(TSourceEditor* p_Sender) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEClick(p_Sender); });
}

void TfrmEditor::SEDblClick(TSourceEditor* p_Sender) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEDblClick(p_Sender); });
}

void TfrmEditor::SEClickLink(TSourceEditor* p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X,
                             int p_i4Y) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEClickLink(p_Sender, p_Button, p_Shift, p_i4X, p_i4Y); });
}

void TfrmEditor::SEDragDrop(TSourceEditor* p_Sender, QObject* p_Source, int p_i4X, int p_i4Y) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEDragDrop(p_Sender, p_Source, p_i4X, p_i4Y); });
}

void TfrmEditor::SEDragOver(TSourceEditor* p_Sender, QObject* p_Source, int p_i4X, int p_i4Y, TDragState p_State,
                            bool& p_bAccept) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEDragOver(p_Sender, p_Source, p_i4X, p_i4Y, p_State, p_bAccept); });
}

void TfrmEditor::SEDropFiles(TSourceEditor* p_Sender, int p_i4X, int p_i4Y, const QStringList& p_asFiles) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEDropFiles(p_Sender, p_i4X, p_i4Y, p_asFiles); });
}

void TfrmEditor::SEEndDock(TSourceEditor* p_Sender, QObject* p_Target, int p_i4X, int p_i4Y) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEEndDock(p_Sender, p_Target, p_i4X, p_i4Y); });
}

void TfrmEditor::SEEndDrag(TSourceEditor* p_Sender, QObject* p_Target, int p_i4X, int p_i4Y) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEEndDrag(p_Sender, p_Target, p_i4X, p_i4Y); });
}

void TfrmEditor::SEEnter(TSourceEditor* p_Sender) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEEnter(p_Sender); });
}

void TfrmEditor::SEExit(TSourceEditor* p_Sender) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEExit(p_Sender); });
}

void TfrmEditor::SEGutterClick(TSourceEditor* p_Sender, int p_i4X, int p_i4Y, int p_i4Line, int p_i4Mark) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEGutterClick(p_Sender, p_i4X, p_i4Y, p_i4Line, p_i4Mark); });
}

void TfrmEditor::SEKeyDown(TSourceEditor* p_Sender, std::uint16_t& p_u2Key, TShiftState p_Shift) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEKeyDown(p_Sender, p_u2Key, p_Shift); });
}

void TfrmEditor::SEKeyPress(TSourceEditor* p_Sender, std::string& p_saChar) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEKeyPress(p_Sender, p_saChar); });
}

void TfrmEditor::SEKeyUp(TSourceEditor* p_Sender, std::uint16_t& p_u2Key, TShiftState p_Shift) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEKeyUp(p_Sender, p_u2Key, p_Shift); });
}

void TfrmEditor::SEMouseDown(TSourceEditor* p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X,
                             int p_i4Y) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEMouseDown(p_Sender, p_Button, p_Shift, p_i4X, p_i4Y); });
}

void TfrmEditor::SEMouseMove(TSourceEditor* p_Sender, TShiftState p_Shift, int p_i4X, int p_i4Y) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEMouseMove(p_Sender, p_Shift, p_i4X, p_i4Y); });
}

void TfrmEditor::SEMouseUp(TSourceEditor* p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X,
                           int p_i4Y) {
  pvt_ToEvents([&](TEditorEvents& e) { e.SEMouseUp(p_Sender, p_Button, p_Shift, p_i4X, p_i4Y); });
}
