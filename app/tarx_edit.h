// TARXEdit: the record of the one document the main window holds.
#pragma once

#include <QPointer>

#include <cstdint>
#include <string>

#include "foundation/u01g_encoding.h"

class QAction;
class TWDLangOptions;

class TARXEdit {
public:
  // The Save menu item and the Save toolbar button follow the changed flag.
  TARXEdit(QAction* p_lpSaveItem, QAction* p_lpSaveButton);
  virtual ~TARXEdit();
  TARXEdit(const TARXEdit&) = delete;
  TARXEdit& operator=(const TARXEdit&) = delete;

  bool pvt_Read_pvt_bFileChanged() const { return pvt_bFileChanged; }
  // Stores the flag and enables Save exactly while it is true, on every write.
  void pvt_Write_pvt_bFileChanged(bool p_bValue);

  std::string saFileName;
  // The file's encoding and mark, kept for saving; UTF-8 for a new document.
  TTextEncoding Encoding;
  std::int32_t iCompileExitStatus = -1;  // -1: nothing compiled yet
  std::string saCurrentLang;
  bool bDebug = false;
  // Points into the live settings; null when the language has no settings.
  TWDLangOptions* LangOptions = nullptr;

private:
  bool pvt_bFileChanged = false;
  QPointer<QAction> pvt_lpSaveItem;
  QPointer<QAction> pvt_lpSaveButton;
};
