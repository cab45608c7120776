// u01g_vox_xdl - VOX_XDL, the name/value/description list.
//
// Items carry UID, saName, saValue, saDesc, i8User and a creation time stamp
// TS. Properties of the current item are getter/setter overloads:
// `Item_saName()` reads (const reference; an empty string when the list is
// empty), `Item_saName(const std::string&)` writes (no-op when empty).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "foundation/u01g_vox_dl.h"

// Creation time stamp. The clock is read once at construction (cheap); the
// Time and Date parts are derived from it, in local time, only when read.
struct VOX_TIMESTAMP {
  std::chrono::system_clock::time_point tpClock{};

  static VOX_TIMESTAMP Now();
  // Milliseconds since local midnight.
  std::int32_t Time() const;
  // Local day number, 1 January of year 1 = day 1 (1970-01-01 = 719163).
  std::int32_t Date() const;
  // Local date and time as "yyyy-mm-dd hh:mm:ss" (24 h).
  std::string saFormat() const;

  bool operator==(const VOX_TIMESTAMP&) const = default;
};

class VOX_XDLITEM : public VOX_DLITEM {
public:
  VOX_XDLITEM();  // saClassName "VOX_XDLITEM", TS = now
  ~VOX_XDLITEM() override;  // clears saClassName, saName, saValue, saDesc

  std::int64_t UID = 0;      // unique within the list, set when appended
  std::string saName;
  std::string saValue;
  std::string saDesc;
  std::int64_t i8User = 0;   // free number for the list's user
  VOX_TIMESTAMP TS;          // creation time
};

class VOX_XDL : public VOX_DL {
public:
  VOX_XDL();  // saClassName "VOX_XDL"
  ~VOX_XDL() override;  // DeleteAll (through VOX_XDL's hooks)

  // --- hooks ---
  VOX_DLITEM* pvt_CreateItem() override;          // new VOX_XDLITEM
  void pvt_CreateTask() override;                 // UID := AutoNumber()
  void pvt_DestroyItem(VOX_DLITEM* p_lp) override;  // as VOX_DL
  void pvt_DestroyTask(VOX_DLITEM* p_lp) override;  // nothing

  // The current item as a VOX_XDLITEM (null when the list is empty).
  VOX_XDLITEM* lpXDLItem() const { return static_cast<VOX_XDLITEM*>(lpItem); }

  // --- properties of the current item (the list must not be empty) ---
  std::int64_t Item_UID() const;
  const std::string& Item_saName() const;
  void Item_saName(const std::string& p_sa);
  const std::string& Item_saValue() const;
  void Item_saValue(const std::string& p_sa);
  const std::string& Item_saDesc() const;
  void Item_saDesc(const std::string& p_sa);
  std::int64_t Item_i8User() const;
  void Item_i8User(std::int64_t p_i8);

  // --- searches: from the first item; cursor on the first match, unchanged
  // on failure. Without p_bCaseSensitive: ASCII case ignored. ---
  bool FoundItem_saName(const std::string& p_sa, bool p_bCaseSensitive);
  bool FoundItem_saName(const std::string& p_sa);  // not case-sensitive
  bool FoundItem_saValue(const std::string& p_sa, bool p_bCaseSensitive);
  bool FoundItem_saValue(const std::string& p_sa);  // not case-sensitive

  // --- appends (no duplicate check; result of AppendItem) ---
  bool AppendItem_saName(const std::string& p_saName);
  bool AppendItem_saName_N_saValue(const std::string& p_saName,
                                   const std::string& p_saValue);

  // Stable sort by saValue; the current item stays current.
  bool SortItem_saValue(bool p_bCaseSensitive, bool p_bAscending);

  // --- HTML rendering ---
  // Standard layout: caption "ClassName: <saClassName> - Rows <n>", header
  // with default texts, columns Nth 1, lpPTR 2, UID 3, saName 4, saValue 5,
  // saDesc 6, i8User 7, TS 8.
  std::string saHTMLTable();
  std::string saHTMLTable(
      const std::string& p_saTableTagInsert, bool p_bTableCaption,
      const std::string& p_saTableCaption, bool p_bTableCaptionShowRowCount,
      bool p_bTableHead,
      const std::string& p_saNHeadText, std::int32_t p_iNCol,
      const std::string& p_saLpPtrHeadText, std::int32_t p_iLpPtrCol,
      const std::string& p_saUIDHeadText, std::int32_t p_iUIDCol,
      const std::string& p_saSANameHeadText, std::int32_t p_iSANameCol,
      const std::string& p_saSAValueHeadText, std::int32_t p_iSAValueCol,
      const std::string& p_saSADescHeadText, std::int32_t p_iSADescCol,
      const std::string& p_saI8UserHeadText, std::int32_t p_iI8UserCol,
      const std::string& p_saTSHeadText, std::int32_t p_iTSCol);
};
