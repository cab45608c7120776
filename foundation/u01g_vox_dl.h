// u01g_vox_dl - VOX_DL, the doubly linked list with a cursor.
//
// Every list of the system derives from VOX_DL. A list owns its items
// (heap-allocated VOX_DLITEM or derived objects, deleted through their
// virtual destructor). It does not own item payloads (lpPtr), except that
// with bDestroyNestedLists set a non-null payload is taken to be a nested
// VOX_DL and destroyed together with its item.
//
// Field selectors (p_lpOffset):
//   * String searches and sorts take either a data-member pointer
//     `std::string T::*` (template overloads) or a VOX_STRINGFIELD callable.
//     With p_bUsePtr false, T must derive from VOX_DLITEM and the member is
//     read from the item itself (cast to T). With p_bUsePtr true, the member
//     is read from the record the item's payload lpPtr points to (cast to T);
//     items with a null payload never match and sort with an empty key.
//   * FoundBinary takes either a data-member pointer `F T::*` (the bytes of
//     that field; p_iSize must not exceed sizeof(F), else nothing matches) or
//     a VOX_BYTESFIELD callable returning a pointer to the field's bytes.
//   * A VOX_STRINGFIELD / VOX_BYTESFIELD callable receives the record: the
//     item (a `const VOX_DLITEM*` passed as `const void*`) when p_bUsePtr is
//     false, the payload lpPtr when true (may be null). Returning null means
//     "no such field" (no match / empty sort key).
//
// Destruction: ~VOX_DL deletes all items with VOX_DL's own hook behaviour
// (nested lists destroyed when bDestroyNestedLists is set; items deleted via
// their virtual destructor). Virtual calls in a base destructor do not reach
// derived overrides, so a derived list whose pvt_DestroyTask/pvt_DestroyItem
// do more than that must call DeleteAll() in its own destructor (VOX_XDL and
// VOX_TOKENIZER do so).
//
// A list with bCopy set (a view sharing another list's chain) refuses to
// add, remove or delete items and does not delete the chain when destroyed.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>

class VOX_DL;

// The item of a VOX_DL.
class VOX_DLITEM {
public:
  VOX_DLITEM();
  virtual ~VOX_DLITEM();

  VOX_DLITEM(const VOX_DLITEM&) = delete;
  VOX_DLITEM& operator=(const VOX_DLITEM&) = delete;

  VOX_DLITEM* lpPrev = nullptr;  // previous item; null for the first item
  VOX_DLITEM* lpNext = nullptr;  // next item; null for the last item
  void* lpPtr = nullptr;         // payload of the item's user
  std::string saClassName;       // "VOX_DLITEM"
};

// Field accessors, see the comment at the top of this file.
using VOX_STRINGFIELD = std::function<const std::string*(const void* p_lpRecord)>;
using VOX_BYTESFIELD = std::function<const void*(const void* p_lpRecord)>;

// The list. A list is itself an item, so it can hang on another list's item
// payload (store it as `static_cast<VOX_DL*>(list)` converted to void*).
class VOX_DL : public VOX_DLITEM {
public:
  VOX_DL();  // Create
  ~VOX_DL() override;  // Destroy: DeleteAll, then clears saClassName

  bool bDebug = false;       // not used here
  void* lpOwner = nullptr;   // not used here
  std::int32_t iType = 0;    // not used here
  std::int32_t iItems = 0;   // number of items
  std::int32_t iNN = 0;      // 1-based position of the cursor; 0 when empty
  VOX_DLITEM* lpFirst = nullptr;
  VOX_DLITEM* lpLast = nullptr;
  bool bCopy = false;        // view list: refuses appends, removals, deletions
  std::int64_t pvt_i8AutoNumber = 0;  // last number handed out by AutoNumber
  VOX_DLITEM* lpItem = nullptr;       // the cursor (current item)
  bool bDestroyNestedLists = false;   // item payloads are nested VOX_DLs to destroy
  bool bShowNestedLists = false;      // used by VOX_XDL::saHTMLTable

  // --- virtual hooks (in slot order) ---
  // Returns a new VOX_DLITEM (derived lists return their item type).
  virtual VOX_DLITEM* pvt_CreateItem();
  // Called by AppendItem after a successful append; the new item is current.
  virtual void pvt_CreateTask();
  // Called by DeleteItem after pvt_DestroyTask: destroys a nested list in the
  // payload when bDestroyNestedLists is set (DeleteAll, delete, payload :=
  // null), then deletes the item.
  virtual void pvt_DestroyItem(VOX_DLITEM* p_lp);
  // Called by DeleteItem for the unlinked item, before pvt_DestroyItem.
  virtual void pvt_DestroyTask(VOX_DLITEM* p_lp);
  // When bCopy is set: copy lpFirst, lpLast, lpItem, iItems, iNN from the
  // other list; otherwise nothing.
  virtual void Sync(VOX_DL* p_lpSameTypeOfClass);

  // --- appending and removing ---
  bool AppendItem();  // pvt_CreateItem + AppendItemToList + pvt_CreateTask
  bool AppendItemToList(VOX_DLITEM* p_lpNewItem);  // link at end, make current
  VOX_DLITEM* RemoveItemFromList();  // unlink the current item; caller owns it
  bool DeleteItem();                 // unlink and destroy the current item
  bool DeleteAll();                  // delete every item

  // --- cursor ---
  bool MoveFirst();
  bool MoveLast();
  bool MovePrevious();
  bool MoveNext();
  bool BOL() const;  // cursor on the first item (true when empty)
  bool EOL() const;  // cursor on the last item (true when empty)
  bool FoundNth(std::int32_t p_iNN);

  // --- searching ---
  bool FoundBinary(const void* p_lpWhat, std::int32_t p_iSize,
                   const VOX_BYTESFIELD& p_lpOffset, bool p_bStartAtBegin,
                   bool p_bUsePtr);
  template <class T, class F>
  bool FoundBinary(const void* p_lpWhat, std::int32_t p_iSize, F T::*p_lpOffset,
                   bool p_bStartAtBegin, bool p_bUsePtr) {
    if (p_iSize < 0 || static_cast<std::size_t>(p_iSize) > sizeof(F)) {
      return FoundBinary(p_lpWhat, p_iSize, VOX_BYTESFIELD([](const void*) -> const void* { return nullptr; }),
                         p_bStartAtBegin, p_bUsePtr);
    }
    return FoundBinary(p_lpWhat, p_iSize, VOX_BYTESFIELD(pvt_BytesAccessor(p_lpOffset, p_bUsePtr)),
                       p_bStartAtBegin, p_bUsePtr);
  }

  bool FoundAnsiString(const std::string& p_saString, bool p_bCaseSensitive,
                       const VOX_STRINGFIELD& p_lpOffset, bool p_bStartAtBegin,
                       bool p_bUsePtr);
  template <class T>
  bool FoundAnsiString(const std::string& p_saString, bool p_bCaseSensitive,
                       std::string T::*p_lpOffset, bool p_bStartAtBegin,
                       bool p_bUsePtr) {
    return FoundAnsiString(p_saString, p_bCaseSensitive,
                           VOX_STRINGFIELD(pvt_StringAccessor(p_lpOffset, p_bUsePtr)),
                           p_bStartAtBegin, p_bUsePtr);
  }

  bool FoundItem(VOX_DLITEM* p_lp);     // make a given item current
  bool FoundItem_lpPtr(const void* p_lp);  // first item whose lpPtr == p_lp

  // --- reordering ---
  void SwapItems(VOX_DLITEM* p_lpItem1, VOX_DLITEM* p_lpItem2);
  bool SortAnsiString(bool p_bCaseSensitive, const VOX_STRINGFIELD& p_lpOffset,
                      bool p_bAscending, bool p_bUsePtr);
  template <class T>
  bool SortAnsiString(bool p_bCaseSensitive, std::string T::*p_lpOffset,
                      bool p_bAscending, bool p_bUsePtr) {
    return SortAnsiString(p_bCaseSensitive,
                          VOX_STRINGFIELD(pvt_StringAccessor(p_lpOffset, p_bUsePtr)),
                          p_bAscending, p_bUsePtr);
  }

  // --- misc ---
  std::int64_t AutoNumber();  // 1, 2, 3 ... never reused
  // Payload of the current item (read / write). The list must not be empty
  // (reading an empty list gives null, writing does nothing).
  void* Item_lpPtr() const;
  void Item_lpPtr(void* p_lp);

private:
  template <class T>
  static auto pvt_StringAccessor(std::string T::*p_lpOffset, bool p_bUsePtr) {
    return [p_lpOffset, p_bUsePtr](const void* p_lpRecord) -> const std::string* {
      if (p_lpRecord == nullptr) return nullptr;
      if (p_bUsePtr) return &(static_cast<const T*>(p_lpRecord)->*p_lpOffset);
      if constexpr (std::is_base_of_v<VOX_DLITEM, T>) {
        const auto* lpItem = static_cast<const VOX_DLITEM*>(p_lpRecord);
        return &(static_cast<const T*>(lpItem)->*p_lpOffset);
      } else {
        return nullptr;
      }
    };
  }
  template <class T, class F>
  static auto pvt_BytesAccessor(F T::*p_lpOffset, bool p_bUsePtr) {
    return [p_lpOffset, p_bUsePtr](const void* p_lpRecord) -> const void* {
      if (p_lpRecord == nullptr) return nullptr;
      if (p_bUsePtr) return &(static_cast<const T*>(p_lpRecord)->*p_lpOffset);
      if constexpr (std::is_base_of_v<VOX_DLITEM, T>) {
        const auto* lpItem = static_cast<const VOX_DLITEM*>(p_lpRecord);
        return &(static_cast<const T*>(lpItem)->*p_lpOffset);
      } else {
        return nullptr;
      }
    };
  }
};

// ASCII-only upper-casing (only a-z change), shared by the foundation lists.
char VOX_UpCaseChar(char p_ch);
std::string VOX_UpCase(const std::string& p_sa);
