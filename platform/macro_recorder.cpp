/*
 * Records editor commands into a list while recording and replays that list through the editor's
 * command runner. Each state change goes through pvt_SetState, which emits StateChange only when
 * the state really changes. The replay flag makes AddCommand ignore the commands the editor
 * reports during playback.
 */
#include "platform/macro_recorder.h"

#include "platform/source_editor.h"

// With the editor as QObject parent, the editor owns the recorder and deletes it with itself.
TMacroRecorder::TMacroRecorder(TSourceEditor &p_Editor) : QObject(&p_Editor), pvt_Editor(p_Editor) {}

void TMacroRecorder::pvt_SetState(TMacroState p_State) {
  // Setting the same state again emits nothing, so Stop on a stopped recorder stays silent.
  if (pvt_State == p_State) return;
  pvt_State = p_State;
  emit StateChange(this);
}

void TMacroRecorder::RecordMacro() {
  if (pvt_State != TMacroState::Stopped) return;
  pvt_Events.clear();
  pvt_SetState(TMacroState::Recording);
}

void TMacroRecorder::Stop() { pvt_SetState(TMacroState::Stopped); }

void TMacroRecorder::PlaybackMacro() {
  if (pvt_State != TMacroState::Stopped || pvt_Events.empty()) return;
  pvt_SetState(TMacroState::Playing);
  // The editor must not record its own replay, and the state must come
  // back to stopped whatever a command does.
  const std::vector<TEvent> events = pvt_Events;  // a command could start a new recording
  pvt_bReplaying = true;
  try {
    TUndoBlock undo(pvt_Editor);
    for (const TEvent &e : events) {
      if (pvt_State != TMacroState::Playing) break;  // stopped from a handler
      pvt_Editor.ExecuteCommand(e.Command, e.saChar);
    }
  } catch (...) {
    // By the time this runs, the undo block has left scope; the flag and state are reset before
    // the exception goes on.
    pvt_bReplaying = false;
    pvt_SetState(TMacroState::Stopped);
    throw;
  }
  pvt_bReplaying = false;
  pvt_SetState(TMacroState::Stopped);
}

void TMacroRecorder::AddCommand(TEditorCommand p_Command, const std::string &p_saChar) {
  if (pvt_bReplaying || pvt_State != TMacroState::Recording) return;
  pvt_Events.push_back(TEvent{p_Command, p_saChar});
}

bool TMacroRecorder::bHandleShortCut(std::uint16_t p_u2ShortCut) {
  // While playing, RecordMacro refuses, yet the key still counts as handled.
  if (p_u2ShortCut == pvt_u2RecordShortCut) {
    if (pvt_State == TMacroState::Recording) Stop();
    else RecordMacro();
    return true;
  }
  if (p_u2ShortCut == pvt_u2PlaybackShortCut) {
    PlaybackMacro();
    return true;
  }
  return false;
}
