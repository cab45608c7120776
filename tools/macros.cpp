/*
 * Connects each slot editor's macro recorder to the host. Bind sets the default record and
 * playback keys and routes every StateChange, inside RunGuarded, to sranyStateChange, which
 * toggles the toolbar's tbStopRecord action. tbStopRecordClick stops every recorder.
 */
#include "tools/macros.h"

#include <QAction>

#include "platform/macro_recorder.h"
#include "platform/source_editor.h"
#include "tools/editor_host.h"
#include "platform/event_guard.h"

TMacroTools::TMacroTools(TEditorHost &p_Host) : pvt_Host(p_Host) {}

void TMacroTools::Bind() {
  for (TSourceEditor *lpEditor : pvt_Host.Slots())
    if (lpEditor) Bind(*lpEditor);
}

void TMacroTools::Bind(TSourceEditor &p_Editor) {
  TMacroRecorder *lpRecorder = p_Editor.MacroRecorder();
  // An editor without a recorder is skipped: no keys are set and no connection is made.
  if (!lpRecorder) return;
  lpRecorder->SetRecordShortCut(TMacroRecorder::u2DefaultRecordShortCut);
  lpRecorder->SetPlaybackShortCut(TMacroRecorder::u2DefaultPlaybackShortCut);
  // With this as the context object, the connection ends when this object is destroyed.
  connect(lpRecorder, &TMacroRecorder::StateChange, this,
          [this](TMacroRecorder *p_Sender) { RunGuarded(pvt_Host.HostWindow(), [&] { sranyStateChange(p_Sender); }); });
}

void TMacroTools::sranyStateChange(TMacroRecorder *) { Editor_MacroState(); }

void TMacroTools::Editor_MacroState() {
  if (QAction *lpStop = pvt_Host.Action("tbStopRecord")) lpStop->setEnabled(!lpStop->isEnabled());
}

void TMacroTools::tbStopRecordClick() {
  for (TSourceEditor *lpEditor : pvt_Host.Slots())
    if (TMacroRecorder *lpRecorder = lpEditor ? lpEditor->MacroRecorder() : nullptr) lpRecorder->Stop();
}
