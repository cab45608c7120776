// The generic handlers every language editor's events go to. They always
// act on the visible editor and keep the status labels and column mode up
// to date.
#pragma once

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <string>

#include "platform/editor_types.h"

class TColumnMode;
class TEditorHost;
class TSourceEditor;

class TEditorEvents : public QObject {
  Q_OBJECT

public:
  TEditorEvents(TEditorHost &p_Host, TColumnMode &p_ColumnMode);

  // Connects one editor's events to the handlers below, each guarded so
  // that nothing thrown leaves the editor's event handling.
  void Bind(TSourceEditor &p_Editor);

  void SEChange(TSourceEditor *p_Sender);
  void SEClick(TSourceEditor *p_Sender);
  void SEDblClick(TSourceEditor *p_Sender);
  void SEClickLink(TSourceEditor *p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X, int p_i4Y);
  void SEDragDrop(TSourceEditor *p_Sender, QObject *p_Source, int p_i4X, int p_i4Y);
  void SEDragOver(TSourceEditor *p_Sender, QObject *p_Source, int p_i4X, int p_i4Y, TDragState p_State,
                  bool &p_bAccept);
  void SEDropFiles(TSourceEditor *p_Sender, int p_i4X, int p_i4Y, const QStringList &p_asFiles);
  void SEEndDock(TSourceEditor *p_Sender, QObject *p_Target, int p_i4X, int p_i4Y);
  void SEEndDrag(TSourceEditor *p_Sender, QObject *p_Target, int p_i4X, int p_i4Y);
  void SEEnter(TSourceEditor *p_Sender);
  void SEExit(TSourceEditor *p_Sender);
  void SEGutterClick(TSourceEditor *p_Sender, int p_i4X, int p_i4Y, int p_i4Line, int p_i4Mark);
  // Column mode first; "Key:" then shows the key as column mode left it (0 when it took it).
  void SEKeyDown(TSourceEditor *p_Sender, std::uint16_t &p_u2Key, TShiftState p_Shift);
  void SEKeyPress(TSourceEditor *p_Sender, std::string &p_saChar);
  void SEKeyUp(TSourceEditor *p_Sender, std::uint16_t &p_u2Key, TShiftState p_Shift);
  // A mouse button in the editor ends column mode.
  void SEMouseDown(TSourceEditor *p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X, int p_i4Y);
  void SEMouseMove(TSourceEditor *p_Sender, TShiftState p_Shift, int p_i4X, int p_i4Y);
  void SEMouseUp(TSourceEditor *p_Sender, Qt::MouseButton p_Button, TShiftState p_Shift, int p_i4X, int p_i4Y);

private:
  TEditorHost &pvt_Host;
  TColumnMode &pvt_ColumnMode;
};
