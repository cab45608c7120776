// A keystroke macro recorder bound to one editor: it records the editor
// commands the keys run (typed characters included) and plays them back in
// that editor only. Its own keys start and stop recording and play back.
#pragma once

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/editor_keystrokes.h"

class TSourceEditor;

enum class TMacroState : std::uint8_t {
  Stopped,
  Recording,
  Playing,
  Paused,
};

class TMacroRecorder : public QObject {
  Q_OBJECT

public:
  // Record: Ctrl+Shift+R (24658); playback: Shift+F5 (8308).
  static constexpr std::uint16_t u2DefaultRecordShortCut = 24658;
  static constexpr std::uint16_t u2DefaultPlaybackShortCut = 8308;

  explicit TMacroRecorder(TSourceEditor &p_Editor);

  TSourceEditor &Editor() const { return pvt_Editor; }
  TMacroState State() const { return pvt_State; }
  bool bIsEmpty() const { return pvt_Events.empty(); }
  std::size_t uEventCount() const { return pvt_Events.size(); }

  std::uint16_t u2RecordShortCut() const { return pvt_u2RecordShortCut; }
  std::uint16_t u2PlaybackShortCut() const { return pvt_u2PlaybackShortCut; }
  void SetRecordShortCut(std::uint16_t p_u2ShortCut) { pvt_u2RecordShortCut = p_u2ShortCut; }
  void SetPlaybackShortCut(std::uint16_t p_u2ShortCut) { pvt_u2PlaybackShortCut = p_u2ShortCut; }

  // Starts a new recording (the old macro is dropped). Nothing while playing.
  void RecordMacro();
  // Ends recording or playback; a stopped recorder does nothing and reports nothing.
  void Stop();
  // Runs the recorded commands in the editor as one undoable step.
  void PlaybackMacro();

  // The editor reports each command it runs; those of a replay are not recorded.
  void AddCommand(TEditorCommand p_Command, const std::string &p_saChar);
  // The recorder's keys: true when the key was one of them and has been acted on.
  bool bHandleShortCut(std::uint16_t p_u2ShortCut);

signals:
  void StateChange(TMacroRecorder *p_Sender);

private:
  void pvt_SetState(TMacroState p_State);

  struct TEvent {
    TEditorCommand Command;
    std::string saChar;
  };

  TSourceEditor &pvt_Editor;
  TMacroState pvt_State = TMacroState::Stopped;
  std::vector<TEvent> pvt_Events;
  std::uint16_t pvt_u2RecordShortCut = u2DefaultRecordShortCut;
  std::uint16_t pvt_u2PlaybackShortCut = u2DefaultPlaybackShortCut;
  bool pvt_bReplaying = false;  // the editor is running this recorder's commands
};
