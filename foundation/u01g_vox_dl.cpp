// u01g_vox_dl - VOX_DL, the doubly linked list with a cursor.
#include "foundation/u01g_vox_dl.h"

#include "foundation/u01g_ascii.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

char VOX_UpCaseChar(char p_ch) { return chUpperAscii(p_ch); }

std::string VOX_UpCase(const std::string& p_sa) { return saUpperAscii(p_sa); }

namespace {

bool bEqualNoCase(const std::string& p_saA, const std::string& p_saB) { return bEqualNoCaseAscii(p_saA, p_saB); }

}  // namespace

// ---------------------------------------------------------------- VOX_DLITEM

VOX_DLITEM::VOX_DLITEM() : saClassName("VOX_DLITEM") {}

VOX_DLITEM::~VOX_DLITEM() { saClassName.clear(); }

// -------------------------------------------------------------------- VOX_DL

VOX_DL::VOX_DL() { saClassName = "VOX_DL"; }

// DeleteAll returns at once for a view list, so only an owning list frees its items here.
VOX_DL::~VOX_DL() {
  // Runs VOX_DL's own hooks (derived overrides are no longer reachable here);
  // a view list (bCopy) leaves the shared chain alone.
  DeleteAll();
  saClassName.clear();
}

VOX_DLITEM* VOX_DL::pvt_CreateItem() { return new VOX_DLITEM(); }

void VOX_DL::pvt_CreateTask() {}

void VOX_DL::pvt_DestroyItem(VOX_DLITEM* p_lp) {
  if (p_lp == nullptr) return;
  // With bDestroyNestedLists set, an item's lpPtr is taken to be a VOX_DL that the item owns; its
  // items are deleted and the list freed before the item itself.
  if (bDestroyNestedLists && p_lp->lpPtr != nullptr) {
    VOX_DL* lpNested = static_cast<VOX_DL*>(p_lp->lpPtr);
    lpNested->DeleteAll();
    delete lpNested;
    p_lp->lpPtr = nullptr;
  }
  delete p_lp;
}

void VOX_DL::pvt_DestroyTask(VOX_DLITEM* /*p_lp*/) {}

// Only a view list copies the source's ends, cursor, count and position; the items stay shared, so
// the view is stale after the source changes until Sync runs again.
void VOX_DL::Sync(VOX_DL* p_lpSameTypeOfClass) {
  if (!bCopy || p_lpSameTypeOfClass == nullptr) return;
  lpFirst = p_lpSameTypeOfClass->lpFirst;
  lpLast = p_lpSameTypeOfClass->lpLast;
  lpItem = p_lpSameTypeOfClass->lpItem;
  iItems = p_lpSameTypeOfClass->iItems;
  iNN = p_lpSameTypeOfClass->iNN;
}

// ------------------------------------------------------ appending, removing

bool VOX_DL::AppendItem() {
  if (bCopy) return false;  // refused: do not create an item only to leak it
  VOX_DLITEM* lpNew = pvt_CreateItem();
  if (!AppendItemToList(lpNew)) {
    delete lpNew;
    return false;
  }
  pvt_CreateTask();
  return true;
}

bool VOX_DL::AppendItemToList(VOX_DLITEM* p_lpNewItem) {
  if (bCopy || p_lpNewItem == nullptr) return false;
  // Keep the chain's invariants even for an item that was linked before
  // (RemoveItemFromList leaves the removed item's links as they were).
  p_lpNewItem->lpNext = nullptr;
  // The new item becomes the cursor, and iNN becomes the new count, which is its 1-based position.
  lpItem = p_lpNewItem;
  if (iItems <= 0 || lpLast == nullptr) {
    p_lpNewItem->lpPrev = nullptr;
    lpFirst = p_lpNewItem;
  } else {
    p_lpNewItem->lpPrev = lpLast;
    lpLast->lpNext = p_lpNewItem;
  }
  lpLast = p_lpNewItem;
  ++iItems;
  iNN = iItems;
  return true;
}

// Unlinks the cursor's item and hands it to the caller undestroyed; an empty list, a view or a
// missing cursor returns null and only sets iNN to the count.
VOX_DLITEM* VOX_DL::RemoveItemFromList() {
  if (iItems <= 0 || bCopy || lpItem == nullptr) {
    iNN = iItems;
    return nullptr;
  }
  VOX_DLITEM* lpResult = lpItem;
  --iItems;
  // The single-item case is tested first because with one item both BOL and EOL hold.
  if (iItems == 0) {
    lpFirst = nullptr;
    lpLast = nullptr;
    lpItem = nullptr;
    iNN = 0;
  } else if (BOL()) {
    lpFirst = lpResult->lpNext;
    lpFirst->lpPrev = nullptr;
    lpItem = lpFirst;
    iNN = 1;
  } else if (EOL()) {
    lpLast = lpResult->lpPrev;
    lpLast->lpNext = nullptr;
    lpItem = lpLast;
    iNN = iItems;
  } else {
    lpResult->lpPrev->lpNext = lpResult->lpNext;
    lpResult->lpNext->lpPrev = lpResult->lpPrev;
    lpItem = lpResult->lpNext;
    // iNN unchanged: the successor now has the removed item's position
  }
  return lpResult;
}

bool VOX_DL::DeleteItem() {
  VOX_DLITEM* lp = RemoveItemFromList();
  if (lp == nullptr) return false;
  // The destroy hook runs while the item is still allocated, then the item (and any owned nested
  // list) is freed.
  pvt_DestroyTask(lp);
  pvt_DestroyItem(lp);
  return true;
}

bool VOX_DL::DeleteAll() {
  bool bResult = !bCopy;
  if (bCopy || iItems <= 0) return bResult;
  while (bResult && iItems > 0) bResult = DeleteItem();
  return bResult;
}

// -------------------------------------------------------------------- cursor

bool VOX_DL::BOL() const { return lpItem == lpFirst; }

// On an empty list every pointer is null, so BOL and EOL both hold.
bool VOX_DL::EOL() const { return lpItem == lpLast; }

bool VOX_DL::MoveFirst() {
  lpItem = lpFirst;
  iNN = (iItems > 0) ? 1 : 0;
  return iItems > 0;
}

bool VOX_DL::MoveLast() {
  lpItem = lpLast;
  iNN = iItems;
  return iItems > 0;
}

bool VOX_DL::MoveNext() {
  // At the end the cursor is parked on the last item and iNN on the count, and false is returned;
  // the loops in FoundNth and the searches stop on this.
  if (EOL()) {
    lpItem = lpLast;
    iNN = iItems;
    return false;
  }
  lpItem = lpItem->lpNext;
  ++iNN;
  return true;
}

bool VOX_DL::MovePrevious() {
  if (BOL()) return false;
  lpItem = lpItem->lpPrev;
  --iNN;
  return true;
}

bool VOX_DL::FoundNth(std::int32_t p_iNN) {
  if (iItems <= 0 || p_iNN < 1 || p_iNN > iItems) return false;
  if (p_iNN == iNN) return true;
  if (p_iNN > iNN) {
    // The walk starts from whichever of the cursor and the last item is nearer: with 10 items,
    // cursor 2 and target 9, 7 is not below 1, so it jumps to the last item and steps back once.
    if (p_iNN - iNN < iItems - p_iNN) {
      while (iNN != p_iNN && MoveNext()) {
      }
    } else {
      MoveLast();
      while (iNN != p_iNN && MovePrevious()) {
      }
    }
  } else {
    // For a lower target the distance from the cursor is weighed against the distance from the
    // first item: with cursor 8 and target 3, 5 is not below 3, so it starts at the first item and
    // steps forward twice.
    if (iNN - p_iNN < p_iNN) {
      while (iNN != p_iNN && MovePrevious()) {
      }
    } else {
      MoveFirst();
      while (iNN != p_iNN && MoveNext()) {
      }
    }
  }
  return true;
}

// ----------------------------------------------------------------- searching

bool VOX_DL::FoundBinary(const void* p_lpWhat, std::int32_t p_iSize,
                         const VOX_BYTESFIELD& p_lpOffset, bool p_bStartAtBegin,
                         bool p_bUsePtr) {
  if (iItems <= 0) return false;
  VOX_DLITEM* lpSaveItem = lpItem;
  const std::int32_t iSaveNN = iNN;
  // Without p_bStartAtBegin the search begins after the cursor, so repeated calls reach successive
  // matches; a match leaves the cursor on it.
  bool bMore = p_bStartAtBegin ? MoveFirst() : MoveNext();
  while (bMore) {
    const void* lpRecord = p_bUsePtr ? static_cast<const void*>(lpItem->lpPtr)
                                     : static_cast<const void*>(lpItem);
    const void* lpField = p_lpOffset ? p_lpOffset(lpRecord) : nullptr;
    // A size of 0 or less matches any record whose accessor yields a non-null field.
    if (lpField != nullptr &&
        (p_iSize <= 0 || (p_lpWhat != nullptr &&
                          std::memcmp(lpField, p_lpWhat, static_cast<std::size_t>(p_iSize)) == 0))) {
      return true;
    }
    bMore = MoveNext();
  }
  // When nothing matches, the cursor and its position are put back as they were.
  lpItem = lpSaveItem;
  iNN = iSaveNN;
  return false;
}

bool VOX_DL::FoundAnsiString(const std::string& p_saString, bool p_bCaseSensitive,
                             const VOX_STRINGFIELD& p_lpOffset, bool p_bStartAtBegin,
                             bool p_bUsePtr) {
  if (iItems <= 0) return false;
  VOX_DLITEM* lpSaveItem = lpItem;
  const std::int32_t iSaveNN = iNN;
  bool bMore = p_bStartAtBegin ? MoveFirst() : MoveNext();
  while (bMore) {
    const void* lpRecord = p_bUsePtr ? static_cast<const void*>(lpItem->lpPtr)
                                     : static_cast<const void*>(lpItem);
    const std::string* lpField = p_lpOffset ? p_lpOffset(lpRecord) : nullptr;
    if (lpField != nullptr &&
        (p_bCaseSensitive ? (*lpField == p_saString) : bEqualNoCase(*lpField, p_saString))) {
      return true;
    }
    bMore = MoveNext();
  }
  lpItem = lpSaveItem;
  iNN = iSaveNN;
  return false;
}

bool VOX_DL::FoundItem(VOX_DLITEM* p_lp) {
  if (iItems <= 0) return false;
  if (p_lp == lpItem) return true;
  // Unlike the searches, a miss leaves the cursor on the last item rather than restoring it.
  if (MoveFirst()) {
    while (lpItem != p_lp && MoveNext()) {
    }
  }
  return lpItem == p_lp;
}

bool VOX_DL::FoundItem_lpPtr(const void* p_lp) {
  // The address of p_lp is passed, so each item's lpPtr value is compared byte for byte with p_lp,
  // always starting at the first item.
  return FoundBinary(&p_lp, static_cast<std::int32_t>(sizeof(void*)), &VOX_DLITEM::lpPtr,
                     true, false);
}

// ---------------------------------------------------------------- reordering

void VOX_DL::SwapItems(VOX_DLITEM* p_lpItem1, VOX_DLITEM* p_lpItem2) {
  if (p_lpItem1 == nullptr || p_lpItem2 == nullptr || p_lpItem1 == p_lpItem2) return;
  VOX_DLITEM* a = p_lpItem1;
  VOX_DLITEM* b = p_lpItem2;

  // 1. Ends (item 1 first, then item 2).
  if (a->lpPrev == nullptr) lpFirst = b;
  if (a->lpNext == nullptr) lpLast = b;
  if (b->lpPrev == nullptr) lpFirst = a;
  if (b->lpNext == nullptr) lpLast = a;

  // 2. Adjacent pair: relink in reverse order.
  if (b->lpNext == a || a->lpNext == b) {
    // Whichever order the pair was passed in, x is the front item, and the outer neighbours are
    // captured before any link changes.
    VOX_DLITEM* x = (a->lpNext == b) ? a : b;  // the one in front
    VOX_DLITEM* y = (x == a) ? b : a;          // the one behind
    VOX_DLITEM* lpOuterPrev = x->lpPrev;
    VOX_DLITEM* lpOuterNext = y->lpNext;
    y->lpPrev = lpOuterPrev;
    y->lpNext = x;
    x->lpPrev = y;
    x->lpNext = lpOuterNext;
    if (lpOuterPrev != nullptr) lpOuterPrev->lpNext = y;
    if (lpOuterNext != nullptr) lpOuterNext->lpPrev = x;
    return;
  }

  // 3. Apart: exchange the link pairs and re-point the four neighbours.
  std::swap(a->lpPrev, b->lpPrev);
  std::swap(a->lpNext, b->lpNext);
  if (a->lpPrev != nullptr) a->lpPrev->lpNext = a;
  if (a->lpNext != nullptr) a->lpNext->lpPrev = a;
  if (b->lpPrev != nullptr) b->lpPrev->lpNext = b;
  if (b->lpNext != nullptr) b->lpNext->lpPrev = b;
}

bool VOX_DL::SortAnsiString(bool p_bCaseSensitive, const VOX_STRINGFIELD& p_lpOffset,
                            bool p_bAscending, bool p_bUsePtr) {
  // A view or an empty list returns false; a single item needs no reordering and returns true.
  const bool bResult = !bCopy && iItems > 0;
  if (!bResult || iItems < 2) return bResult;

  VOX_DLITEM* lpBookmarkItem = lpItem;
  // Sorting by lpPtr restores the cursor by that pointer rather than by the item.
  void* lpBookmarkPtr = (lpItem != nullptr) ? lpItem->lpPtr : nullptr;

  // A stable exchange sort yields the unique stable order; a stable
  // merge sort on precomputed keys gives the same order in O(n log n).
  struct Entry {
    std::string saKey;
    VOX_DLITEM* lp;
  };
  std::vector<Entry> aEntries;
  aEntries.reserve(static_cast<std::size_t>(iItems));
  for (VOX_DLITEM* lp = lpFirst; lp != nullptr; lp = lp->lpNext) {
    const void* lpRecord = p_bUsePtr ? static_cast<const void*>(lp->lpPtr)
                                     : static_cast<const void*>(lp);
    const std::string* lpField = p_lpOffset ? p_lpOffset(lpRecord) : nullptr;
    std::string saKey = lpField != nullptr ? *lpField : std::string();
    // Case-insensitive keys are upper-cased once here, not on every comparison.
    if (!p_bCaseSensitive) saKey = VOX_UpCase(saKey);
    aEntries.push_back(Entry{std::move(saKey), lp});
  }
  // std::string comparison is byte-wise on unsigned values (char_traits),
  // and a prefix is smaller.
  if (p_bAscending) {
    // stable_sort keeps items with equal keys in their previous order.
    std::stable_sort(aEntries.begin(), aEntries.end(),
                     [](const Entry& l, const Entry& r) { return l.saKey < r.saKey; });
  } else {
    std::stable_sort(aEntries.begin(), aEntries.end(),
                     [](const Entry& l, const Entry& r) { return l.saKey > r.saKey; });
  }

  // Relink the chain in the new order.
  VOX_DLITEM* lpPrevItem = nullptr;
  for (Entry& e : aEntries) {
    e.lp->lpPrev = lpPrevItem;
    if (lpPrevItem != nullptr) lpPrevItem->lpNext = e.lp;
    lpPrevItem = e.lp;
  }
  lpFirst = aEntries.front().lp;
  lpLast = aEntries.back().lp;
  // The new last item may still point at another item, so its next link is cleared here.
  lpLast->lpNext = nullptr;
  lpItem = lpFirst;
  iNN = 1;

  if (p_bUsePtr) {
    // With p_bUsePtr the cursor lands on the first item holding the bookmarked pointer, which can
    // differ from the old item when several items share it.
    FoundItem_lpPtr(lpBookmarkPtr);
  } else {
    FoundItem(lpBookmarkItem);
  }
  return bResult;
}

// ---------------------------------------------------------------------- misc

std::int64_t VOX_DL::AutoNumber() { return ++pvt_i8AutoNumber; }

void* VOX_DL::Item_lpPtr() const { return lpItem != nullptr ? lpItem->lpPtr : nullptr; }

void VOX_DL::Item_lpPtr(void* p_lp) {
  // Without a cursor the value is silently dropped.
  if (lpItem != nullptr) lpItem->lpPtr = p_lp;
}
