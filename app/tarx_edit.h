// TARXEdit: the record of the one document the main window holds. It knows
// no widgets; whoever shows the changed flag listens to it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "foundation/u01g_encoding.h"

class TWDLangOptions;

class TARXEdit {
public:
  using TChangedListener = std::function<void(bool p_bChanged)>;

  // p_OnChanged hears every write of the changed flag (null: nobody listens).
  explicit TARXEdit(TChangedListener p_OnChanged = {}) : pvt_OnChanged(std::move(p_OnChanged)) {}
  virtual ~TARXEdit() = default;
  TARXEdit(const TARXEdit&) = delete;
  TARXEdit& operator=(const TARXEdit&) = delete;

  bool pvt_Read_pvt_bFileChanged() const { return pvt_bFileChanged; }
  // Stores the flag and reports it on every write, so that what shows it
  // (Save enabled exactly while it is true) never drifts from it.
  void pvt_Write_pvt_bFileChanged(bool p_bValue) {
    pvt_bFileChanged = p_bValue;
    if (pvt_OnChanged) pvt_OnChanged(p_bValue);
  }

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
  TChangedListener pvt_OnChanged;
};
