// Tests of VOX_DL.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "foundation/u01g_vox_dl.h"
#include "foundation/u01g_vox_xdl.h"

namespace {

// ------------------------------------------------------------------ helpers

int g_iLiveItems = 0;  // live TestItem objects

// TestItem bumps g_iLiveItems in its constructor and drops it in its destructor, so tests can
// compare the count before and after to catch leaks or double frees. The override shows that
// VOX_DLITEM's destructor is virtual.
struct TestItem : VOX_DLITEM {
  TestItem() { ++g_iLiveItems; }
  ~TestItem() override { --g_iLiveItems; }
  std::string saKey;
  int iNum = 0;
};

// A record hung on an item payload (for p_bUsePtr searches and sorts).
struct Rec {
  // saText is the key read by the string searches and sorts on payload records, and iNum is the
  // key for FoundBinary.
  std::string saText;
  int iNum = 0;
};

// Records the hook calls.
class TestList : public VOX_DL {
public:
  // During the base destructor, virtual calls resolve to the base class, so items freed there
  // would skip the logging hooks. Calling DeleteAll here frees them while TestList is still the
  // dynamic type.
  ~TestList() override { DeleteAll(); }  // so the overrides below run
  // asaLog holds hook calls in the order they happened; tests compare it whole.
  std::vector<std::string> asaLog;

  // This is the factory AppendItem uses, and it makes every appended item a TestItem. That makes
  // the static_casts to TestItem throughout these tests valid.
  VOX_DLITEM* pvt_CreateItem() override {
    asaLog.push_back("CreateItem");
    return new TestItem();
  }
  // This runs with the new item already current and iNN at its position, as the "CreateTask:n" log
  // entries show. It stamps the item with the next AutoNumber, so the first item gets 1.
  void pvt_CreateTask() override {
    asaLog.push_back("CreateTask:" + std::to_string(iNN));
    static_cast<TestItem*>(lpItem)->iNum = static_cast<int>(AutoNumber());
  }
  // The destroy tasks run before pvt_DestroyItem for the same item, as DeleteItemCursorTable
  // expects.
  void pvt_DestroyTask(VOX_DLITEM* p_lp) override {
    asaLog.push_back("DestroyTask:" + static_cast<TestItem*>(p_lp)->saKey);
  }
  void pvt_DestroyItem(VOX_DLITEM* p_lp) override {
    asaLog.push_back("DestroyItem:" + static_cast<TestItem*>(p_lp)->saKey);
    // The base call does the actual freeing; without it the item would never be destroyed and the
    // live-item counts would not return.
    VOX_DL::pvt_DestroyItem(p_lp);
  }

  // Cur returns null when the list is empty, since the cursor is then null.
  TestItem* Cur() const { return static_cast<TestItem*>(lpItem); }
  // The key is set after AppendItem returns, so pvt_CreateTask still sees an empty saKey.
  bool Add(const std::string& p_sa) {
    if (!AppendItem()) return false;
    Cur()->saKey = p_sa;
    return true;
  }
};

// CurKey gives "<null>" instead of dereferencing a missing cursor, so a failed expectation prints
// a value rather than crashing.
std::string CurKey(const TestList& p_L) { return p_L.Cur() ? p_L.Cur()->saKey : "<null>"; }

// Keys in chain order (does not move the cursor).
std::vector<std::string> Keys(const VOX_DL& p_L) {
  std::vector<std::string> a;
  for (VOX_DLITEM* lp = p_L.lpFirst; lp != nullptr; lp = lp->lpNext) {
    a.push_back(static_cast<TestItem*>(lp)->saKey);
  }
  return a;
}

// Checks the list invariants (chain, counts, cursor position).
void CheckInvariants(const VOX_DL& p_L, bool p_bCursor = true) {
  // The ASSERTs end only this helper on the first broken rule. The rules are: lpFirst and lpLast
  // are null exactly when the list is empty, each lpPrev points at the item before, the chain
  // length equals iItems, and iNN is the 1-based position of lpItem.
  ASSERT_GE(p_L.iItems, 0);
  ASSERT_EQ(p_L.lpFirst == nullptr, p_L.iItems == 0);
  ASSERT_EQ(p_L.lpLast == nullptr, p_L.iItems == 0);
  int iCount = 0;
  int iCursorPos = 0;
  VOX_DLITEM* lpPrev = nullptr;
  for (VOX_DLITEM* lp = p_L.lpFirst; lp != nullptr; lp = lp->lpNext) {
    ++iCount;
    // Stopping once the count passes iItems keeps a cyclic or overlong chain from looping forever.
    ASSERT_LE(iCount, p_L.iItems) << "chain longer than iItems";
    ASSERT_EQ(lp->lpPrev, lpPrev);
    if (lp == p_L.lpItem) iCursorPos = iCount;
    lpPrev = lp;
  }
  ASSERT_EQ(iCount, p_L.iItems);
  ASSERT_EQ(lpPrev, p_L.lpLast);
  // With p_bCursor false the cursor check is skipped; SwapItems tests need this because swapping
  // does not update iNN.
  if (p_L.iItems == 0) {
    ASSERT_EQ(p_L.lpItem, nullptr);
    ASSERT_EQ(p_L.iNN, 0);
  } else if (p_bCursor) {
    ASSERT_NE(iCursorPos, 0) << "cursor not on an item of the list";
    ASSERT_EQ(iCursorPos, p_L.iNN);
  }
}

void Fill(TestList& p_L, const std::vector<std::string>& p_asa) {
  // An ASSERT failure here returns only from Fill, so callers continue with a partly filled list.
  for (const auto& sa : p_asa) ASSERT_TRUE(p_L.Add(sa));
}

// Nth is 1-based and walks from lpFirst without touching the cursor. A p_i of 1 or less gives the
// first item, and a p_i past the end gives null.
VOX_DLITEM* Nth(const VOX_DL& p_L, int p_i) {
  VOX_DLITEM* lp = p_L.lpFirst;
  while (lp != nullptr && --p_i > 0) lp = lp->lpNext;
  return lp;
}

// --------------------------------------------------------------- new list

TEST(VoxDlTest, NewListEdgeCases) {
  // Because a VOX_DL carries lpPtr, lpPrev and lpNext, a list is itself an item, a fact used by
  // ListDeletedThroughItemPointerFreesItsItems. On an empty list DeleteAll succeeds but DeleteItem
  // fails. AutoNumber counts from 1 whether or not there are items.
  VOX_DL L;
  EXPECT_EQ(L.saClassName, "VOX_DL");
  EXPECT_EQ(L.iItems, 0);
  EXPECT_EQ(L.iNN, 0);
  EXPECT_EQ(L.lpFirst, nullptr);
  EXPECT_EQ(L.lpLast, nullptr);
  EXPECT_EQ(L.lpItem, nullptr);
  EXPECT_FALSE(L.bCopy);
  EXPECT_FALSE(L.bDestroyNestedLists);
  EXPECT_FALSE(L.bShowNestedLists);
  EXPECT_FALSE(L.bDebug);
  EXPECT_EQ(L.lpOwner, nullptr);
  EXPECT_EQ(L.iType, 0);
  EXPECT_EQ(L.pvt_i8AutoNumber, 0);
  EXPECT_EQ(L.lpPtr, nullptr);
  EXPECT_EQ(L.lpPrev, nullptr);
  EXPECT_EQ(L.lpNext, nullptr);
  EXPECT_TRUE(L.BOL());
  EXPECT_TRUE(L.EOL());
  // A bogus iNN shows that a failed move on an empty list resets iNN to 0.
  L.iNN = 5;
  EXPECT_FALSE(L.MoveFirst());
  EXPECT_EQ(L.iNN, 0);
  L.iNN = 5;
  EXPECT_FALSE(L.MoveLast());
  EXPECT_EQ(L.iNN, 0);
  EXPECT_FALSE(L.MoveNext());
  EXPECT_FALSE(L.MovePrevious());
  EXPECT_TRUE(L.DeleteAll());
  EXPECT_FALSE(L.DeleteItem());
  EXPECT_EQ(L.RemoveItemFromList(), nullptr);
  EXPECT_FALSE(L.FoundNth(1));
  EXPECT_FALSE(L.FoundItem(nullptr));
  EXPECT_FALSE(L.FoundItem_lpPtr(nullptr));
  EXPECT_FALSE(L.FoundAnsiString("", true, &TestItem::saKey, true, false));
  EXPECT_FALSE(L.SortAnsiString(true, &TestItem::saKey, true, false));
  EXPECT_EQ(L.Item_lpPtr(), nullptr);
  EXPECT_EQ(L.AutoNumber(), 1);
  EXPECT_EQ(L.AutoNumber(), 2);
  CheckInvariants(L);
}

TEST(VoxDlTest, ItemConstruction) {
  VOX_DLITEM I;
  EXPECT_EQ(I.saClassName, "VOX_DLITEM");
  EXPECT_EQ(I.lpPrev, nullptr);
  EXPECT_EQ(I.lpNext, nullptr);
  EXPECT_EQ(I.lpPtr, nullptr);
}

// ------------------------------------------------------------- appending

TEST(VoxDlTest, AppendThreeLeavesCursorOnThird) {
  // Each append makes the new item current, so iNN ends equal to the count and the cursor is on
  // lpLast.
  TestList L;
  Fill(L, {"a", "b", "c"});
  EXPECT_EQ(L.iItems, 3);
  EXPECT_EQ(L.iNN, 3);
  EXPECT_EQ(CurKey(L), "c");
  EXPECT_EQ(L.lpItem, L.lpLast);
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"a", "b", "c"}));
  CheckInvariants(L);
  // Hooks: the new item is current when pvt_CreateTask runs.
  EXPECT_EQ(L.asaLog, (std::vector<std::string>{"CreateItem", "CreateTask:1", "CreateItem",
                                                "CreateTask:2", "CreateItem", "CreateTask:3"}));
}

TEST(VoxDlTest, PlainVoxDlAppendCreatesDlItems) {
  // Without an override, the factory creates plain VOX_DLITEM objects.
  VOX_DL L;
  EXPECT_TRUE(L.AppendItem());
  EXPECT_TRUE(L.AppendItem());
  EXPECT_EQ(L.lpItem->saClassName, "VOX_DLITEM");
  EXPECT_EQ(L.iItems, 2);
  EXPECT_EQ(L.iNN, 2);
  CheckInvariants(L);
}

TEST(VoxDlTest, AppendItemToList) {
  TestList L;
  Fill(L, {"a"});
  // A null item is refused and the count stays at 1.
  EXPECT_FALSE(L.AppendItemToList(nullptr));
  EXPECT_EQ(L.iItems, 1);
  // The test builds this item itself, so no CreateItem or CreateTask entry is logged for it. Once
  // appended, it becomes both the current and the last item.
  auto* lpNew = new TestItem();
  lpNew->saKey = "x";
  EXPECT_TRUE(L.AppendItemToList(lpNew));
  EXPECT_EQ(L.lpItem, lpNew);
  EXPECT_EQ(L.iNN, 2);
  EXPECT_EQ(L.lpLast, lpNew);
  EXPECT_EQ(lpNew->lpPrev, L.lpFirst);
  CheckInvariants(L);
  // AppendItemToList does not run pvt_CreateTask.
  EXPECT_EQ(L.asaLog, (std::vector<std::string>{"CreateItem", "CreateTask:1"}));
}

// -------------------------------------------------------------- deleting

struct DeleteCase {
  int iPos;
  std::vector<std::string> asaRemaining;
  std::string saCursor;
  int iNN;
};

TEST(VoxDlTest, DeleteItemCursorTable) {
  // Deleting a first or middle item moves the cursor to the next item, which takes over the same
  // iNN. Deleting the last item moves the cursor back, so for position 3 the cursor lands on "b"
  // with iNN 2.
  const std::vector<DeleteCase> aCases = {
      {1, {"b", "c"}, "b", 1},
      {2, {"a", "c"}, "c", 2},
      {3, {"a", "b"}, "b", 2},
  };
  for (const auto& tc : aCases) {
    SCOPED_TRACE("delete position " + std::to_string(tc.iPos));
    TestList L;
    Fill(L, {"a", "b", "c"});
    ASSERT_TRUE(L.FoundNth(tc.iPos));
    // Clearing the log leaves only the delete hooks to compare.
    L.asaLog.clear();
    // The key is read before deleting because the item is freed by DeleteItem.
    const std::string saDeleted = CurKey(L);
    EXPECT_TRUE(L.DeleteItem());
    EXPECT_EQ(Keys(L), tc.asaRemaining);
    EXPECT_EQ(CurKey(L), tc.saCursor);
    EXPECT_EQ(L.iNN, tc.iNN);
    EXPECT_EQ(L.iItems, 2);
    CheckInvariants(L);
    EXPECT_EQ(L.asaLog,
              (std::vector<std::string>{"DestroyTask:" + saDeleted, "DestroyItem:" + saDeleted}));
  }
}

// Deleting "c" at position 3 of five puts the cursor on "d", which now sits at position 3.
TEST(VoxDlTest, DeleteInLongerListMiddleKeepsPosition) {
  TestList L;
  Fill(L, {"a", "b", "c", "d", "e"});
  ASSERT_TRUE(L.FoundNth(3));
  EXPECT_TRUE(L.DeleteItem());
  EXPECT_EQ(CurKey(L), "d");
  EXPECT_EQ(L.iNN, 3);
  CheckInvariants(L);
}

TEST(VoxDlTest, DeleteOnlyItemEmptiesList) {
  // The inner scope makes TestList's destructor run before the live count is compared.
  const int iLiveBefore = g_iLiveItems;
  {
    TestList L;
    Fill(L, {"a"});
    EXPECT_TRUE(L.DeleteItem());
    EXPECT_EQ(L.iItems, 0);
    EXPECT_EQ(L.iNN, 0);
    EXPECT_EQ(L.lpItem, nullptr);
    EXPECT_EQ(L.lpFirst, nullptr);
    EXPECT_EQ(L.lpLast, nullptr);
    EXPECT_TRUE(L.BOL());
    EXPECT_TRUE(L.EOL());
    // A second delete on the now empty list fails.
    EXPECT_FALSE(L.DeleteItem());
    CheckInvariants(L);
  }
  EXPECT_EQ(g_iLiveItems, iLiveBefore);
}

TEST(VoxDlTest, DeleteAllFromAnyCursor) {
  // DeleteAll must free every item whatever the cursor position; the live count checks this for
  // each start from 1 to 5.
  for (int iStart = 1; iStart <= 5; ++iStart) {
    SCOPED_TRACE(iStart);
    const int iLiveBefore = g_iLiveItems;
    TestList L;
    Fill(L, {"a", "b", "c", "d", "e"});
    ASSERT_TRUE(L.FoundNth(iStart));
    EXPECT_TRUE(L.DeleteAll());
    EXPECT_EQ(L.iItems, 0);
    EXPECT_EQ(L.iNN, 0);
    CheckInvariants(L);
    EXPECT_EQ(g_iLiveItems, iLiveBefore);
  }
}

// RemoveItemFromList unlinks the current item the same way DeleteItem does, moving the cursor to
// "c" with iNN 2. It hands the item back without running any destroy hook, so the caller must free
// it or link it again.
TEST(VoxDlTest, RemoveItemFromListHandsItemBack) {
  TestList L;
  Fill(L, {"a", "b", "c"});
  ASSERT_TRUE(L.FoundNth(2));
  VOX_DLITEM* lp = L.RemoveItemFromList();
  ASSERT_NE(lp, nullptr);
  EXPECT_EQ(static_cast<TestItem*>(lp)->saKey, "b");
  EXPECT_EQ(CurKey(L), "c");
  EXPECT_EQ(L.iNN, 2);
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"a", "c"}));
  CheckInvariants(L);
  // The removed item's links are left as they were.
  EXPECT_EQ(lp->lpPrev, L.lpFirst);
  EXPECT_EQ(lp->lpNext, L.lpLast);
  // No destroy hook ran.
  EXPECT_TRUE(std::none_of(L.asaLog.begin(), L.asaLog.end(),
                           [](const std::string& s) { return s.rfind("Destroy", 0) == 0; }));
  // The caller owns it; re-appending it keeps the chain consistent.
  ASSERT_TRUE(L.FoundNth(1));
  // The item is appended after "c" even though the cursor is on the first item, and its stale
  // links are replaced.
  EXPECT_TRUE(L.AppendItemToList(lp));
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(L.iNN, 3);
  CheckInvariants(L);
}

// ------------------------------------------------------- view lists (bCopy)

TEST(VoxDlTest, CopyViewRefusesChangesAndSharesChain) {
  // A list with bCopy set shares the source's chain and cursor through Sync but refuses every
  // change. Destroying it must not free the items, which the live count confirms.
  const int iLiveBefore = g_iLiveItems;
  {
    TestList Src;
    Fill(Src, {"a", "b", "c"});
    ASSERT_TRUE(Src.FoundNth(2));
    {
      VOX_DL View;
      View.Sync(&Src);  // not a view yet: nothing happens
      EXPECT_EQ(View.iItems, 0);
      EXPECT_EQ(View.lpFirst, nullptr);
      // Only after bCopy is set does Sync copy the source's first, last and current pointers, its
      // count and its position.
      View.bCopy = true;
      View.Sync(&Src);
      EXPECT_EQ(View.lpFirst, Src.lpFirst);
      EXPECT_EQ(View.lpLast, Src.lpLast);
      EXPECT_EQ(View.lpItem, Src.lpItem);
      EXPECT_EQ(View.iItems, 3);
      EXPECT_EQ(View.iNN, 2);
      EXPECT_FALSE(View.AppendItem());
      // AppendItemToList refuses the item, so ownership stays with the test, which must delete it.
      auto* lpNew = new TestItem();
      EXPECT_FALSE(View.AppendItemToList(lpNew));
      delete lpNew;
      EXPECT_FALSE(View.DeleteItem());
      EXPECT_FALSE(View.DeleteAll());
      EXPECT_FALSE(View.SortAnsiString(true, &TestItem::saKey, true, false));
      EXPECT_EQ(View.RemoveItemFromList(), nullptr);
      EXPECT_EQ(View.iNN, 3);  // set to iItems
      EXPECT_EQ(View.iItems, 3);
      // Navigation works on the shared chain.
      EXPECT_TRUE(View.MoveFirst());
      EXPECT_EQ(static_cast<TestItem*>(View.lpItem)->saKey, "a");
      // Searches move the view's own cursor over the shared chain; "c" is found at position 3.
      EXPECT_TRUE(View.FoundAnsiString("c", true, &TestItem::saKey, true, false));
      EXPECT_EQ(View.iNN, 3);
    }  // destroying the view must not free the shared items
    EXPECT_EQ(Keys(Src), (std::vector<std::string>{"a", "b", "c"}));
    CheckInvariants(Src);
  }
  EXPECT_EQ(g_iLiveItems, iLiveBefore);
}

// ---------------------------------------------------------------- cursor

TEST(VoxDlTest, MoveAtEnds) {
  // Right after Fill the cursor is on the last item, so EOL is already true. A move past either
  // end returns false and leaves the cursor and iNN where they were.
  TestList L;
  Fill(L, {"a", "b", "c"});
  EXPECT_TRUE(L.EOL());
  EXPECT_FALSE(L.BOL());
  EXPECT_FALSE(L.MoveNext());
  EXPECT_EQ(CurKey(L), "c");
  EXPECT_EQ(L.iNN, 3);
  EXPECT_TRUE(L.MoveFirst());
  EXPECT_EQ(L.iNN, 1);
  EXPECT_TRUE(L.BOL());
  EXPECT_FALSE(L.MovePrevious());
  EXPECT_EQ(CurKey(L), "a");
  EXPECT_EQ(L.iNN, 1);
  EXPECT_TRUE(L.MoveNext());
  EXPECT_EQ(CurKey(L), "b");
  EXPECT_EQ(L.iNN, 2);
  EXPECT_TRUE(L.MoveLast());
  EXPECT_EQ(CurKey(L), "c");
  EXPECT_EQ(L.iNN, 3);
  EXPECT_TRUE(L.MovePrevious());
  EXPECT_EQ(CurKey(L), "b");
  EXPECT_EQ(L.iNN, 2);
  CheckInvariants(L);
}

// With one item, both BOL and EOL hold and neither move succeeds.
TEST(VoxDlTest, SingleItemIsBothEnds) {
  TestList L;
  Fill(L, {"a"});
  EXPECT_TRUE(L.BOL());
  EXPECT_TRUE(L.EOL());
  EXPECT_FALSE(L.MoveNext());
  EXPECT_FALSE(L.MovePrevious());
  EXPECT_EQ(L.iNN, 1);
}

// MoveFirst guards against an empty list. MoveNext returns false on the last item, so the loop
// ends without visiting any item twice.
TEST(VoxDlTest, WalkingIdiomVisitsAllInOrder) {
  TestList L;
  Fill(L, {"a", "b", "c", "d"});
  std::vector<std::string> aVisited;
  std::vector<int> aiNN;
  if (L.MoveFirst()) {
    do {
      aVisited.push_back(CurKey(L));
      aiNN.push_back(L.iNN);
    } while (L.MoveNext());
  }
  EXPECT_EQ(aVisited, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(aiNN, (std::vector<int>{1, 2, 3, 4}));
}

// All 81 start and target pairs on nine items check that FoundNth lands on the right item and iNN
// in whichever direction it walks.
TEST(VoxDlTest, FoundNthFromEveryStartToEveryTarget) {
  const int n = 9;
  TestList L;
  for (int i = 1; i <= n; ++i) ASSERT_TRUE(L.Add(std::to_string(i)));
  for (int iFrom = 1; iFrom <= n; ++iFrom) {
    for (int iTo = 1; iTo <= n; ++iTo) {
      ASSERT_TRUE(L.FoundNth(iFrom));
      ASSERT_TRUE(L.FoundNth(iTo)) << iFrom << "->" << iTo;
      EXPECT_EQ(L.iNN, iTo);
      EXPECT_EQ(CurKey(L), std::to_string(iTo));
      CheckInvariants(L);
    }
  }
}

// An out-of-range index such as 0, -1, 4 or 100 returns false and leaves the cursor on "b" at
// position 2.
TEST(VoxDlTest, FoundNthOutOfRangeDoesNotMove) {
  TestList L;
  Fill(L, {"a", "b", "c"});
  ASSERT_TRUE(L.FoundNth(2));
  for (int i : {0, -1, 4, 100}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(L.FoundNth(i));
    EXPECT_EQ(L.iNN, 2);
    EXPECT_EQ(CurKey(L), "b");
  }
  EXPECT_TRUE(L.FoundNth(2));
  EXPECT_EQ(CurKey(L), "b");
}

// --------------------------------------------------------------- searching

TEST(VoxDlTest, FoundAnsiStringTable) {
  // iStart is the cursor before the search, and iNNAfter is the expected position afterward. With
  // bStartAtBegin false the search begins after the current item.
  struct Case {
    int iStart;  // cursor before the search
    std::string saWhat;
    bool bCaseSensitive;
    bool bStartAtBegin;
    bool bFound;
    int iNNAfter;
  };
  // Items: 1 "a", 2 "B", 3 "c", 4 "b", 5 "a"
  const std::vector<Case> aCases = {
      {5, "a", true, true, true, 1},    // first match from the start
      {1, "a", true, false, true, 5},   // begins after the current item
      {3, "b", true, true, true, 4},    // exact case
      {3, "b", false, true, true, 2},   // case ignored: first "B"
      {1, "b", false, false, true, 2},
      {2, "b", false, false, true, 4},  // after the current "B"
      {4, "B", true, false, false, 4},  // no "B" after position 4: restored
      {3, "zz", false, true, false, 3}, // absent: restored
      {5, "a", true, false, false, 5},  // cursor on the last: nothing after
      {2, "", true, true, false, 2},
      {2, "A", true, true, false, 2},
      {2, "A", false, true, true, 1},
  };
  // Each case builds a fresh list so that no cursor position carries over from an earlier case. A
  // miss must leave the very same item current.
  for (const auto& tc : aCases) {
    SCOPED_TRACE(tc.saWhat + " from " + std::to_string(tc.iStart));
    TestList L;
    Fill(L, {"a", "B", "c", "b", "a"});
    ASSERT_TRUE(L.FoundNth(tc.iStart));
    VOX_DLITEM* lpBefore = L.lpItem;
    // The last argument, false, makes the field be read from the item itself; true reads it
    // through the item's lpPtr payload.
    EXPECT_EQ(L.FoundAnsiString(tc.saWhat, tc.bCaseSensitive, &TestItem::saKey,
                                tc.bStartAtBegin, false),
              tc.bFound);
    EXPECT_EQ(L.iNN, tc.iNNAfter);
    if (!tc.bFound) {
      EXPECT_EQ(L.lpItem, lpBefore);
    }
    CheckInvariants(L);
  }
}

TEST(VoxDlTest, FoundAnsiStringOnPayloadRecords) {
  // Item 2 has a null payload and is skipped, as the inline comment says. The case-insensitive
  // "two" matches "Two" at position 3.
  Rec r1{"one", 1}, r2{"Two", 2}, r3{"three", 3};
  TestList L;
  Fill(L, {"a", "b", "c", "d"});
  Nth(L, 1)->lpPtr = &r1;
  Nth(L, 2)->lpPtr = nullptr;  // null payloads never match
  Nth(L, 3)->lpPtr = &r2;
  Nth(L, 4)->lpPtr = &r3;
  EXPECT_TRUE(L.FoundAnsiString("two", false, &Rec::saText, true, true));
  EXPECT_EQ(L.iNN, 3);
  // The case-sensitive search for "two" misses, and the cursor stays on position 3.
  EXPECT_FALSE(L.FoundAnsiString("two", true, &Rec::saText, true, true));
  EXPECT_EQ(L.iNN, 3);
  // Starting after position 3 finds "three" at 4.
  EXPECT_TRUE(L.FoundAnsiString("three", true, &Rec::saText, false, true));
  EXPECT_EQ(L.iNN, 4);
  // The same search through a lambda accessor.
  VOX_STRINGFIELD fld = [](const void* p) -> const std::string* {
    return p ? &static_cast<const Rec*>(p)->saText : nullptr;
  };
  EXPECT_TRUE(L.FoundAnsiString("ONE", false, fld, true, true));
  EXPECT_EQ(L.iNN, 1);
}

TEST(VoxDlTest, FoundAnsiStringWithItemLambda) {
  TestList L;
  Fill(L, {"x", "y", "z"});
  // With the last argument false the accessor is handed the item itself as const void*. It is cast
  // back to VOX_DLITEM* first because a void pointer must return to its original type before any
  // downcast.
  VOX_STRINGFIELD fld = [](const void* p) -> const std::string* {
    return &static_cast<const TestItem*>(static_cast<const VOX_DLITEM*>(p))->saKey;
  };
  EXPECT_TRUE(L.FoundAnsiString("Y", false, fld, true, false));
  EXPECT_EQ(L.iNN, 2);
}

TEST(VoxDlTest, FoundBinary) {
  TestList L;
  Fill(L, {"a", "b", "c", "d"});
  int i = 0;
  // The keys become 10, 20, 30 and 40; item 4 is then set to 20 so that there are two matches.
  for (VOX_DLITEM* lp = L.lpFirst; lp; lp = lp->lpNext) static_cast<TestItem*>(lp)->iNum = (++i) * 10;
  static_cast<TestItem*>(Nth(L, 4))->iNum = 20;  // a second 20
  const int iWhat = 20;
  ASSERT_TRUE(L.MoveFirst());
  // Searching from the beginning finds the first 20 at position 2. Searching from after it finds
  // the one at 4, and one more search finds nothing after 4, leaving the cursor there.
  EXPECT_TRUE(L.FoundBinary(&iWhat, sizeof(int), &TestItem::iNum, true, false));
  EXPECT_EQ(L.iNN, 2);
  EXPECT_TRUE(L.FoundBinary(&iWhat, sizeof(int), &TestItem::iNum, false, false));
  EXPECT_EQ(L.iNN, 4);
  EXPECT_FALSE(L.FoundBinary(&iWhat, sizeof(int), &TestItem::iNum, false, false));
  EXPECT_EQ(L.iNN, 4);
  const int iAbsent = 99;
  ASSERT_TRUE(L.FoundNth(3));
  // A value that is absent leaves the cursor on "c" at position 3.
  EXPECT_FALSE(L.FoundBinary(&iAbsent, sizeof(int), &TestItem::iNum, true, false));
  EXPECT_EQ(L.iNN, 3);
  EXPECT_EQ(CurKey(L), "c");
  // A size larger than the field never matches (no over-read).
  const long long i8What = 20;
  EXPECT_FALSE(L.FoundBinary(&i8What, sizeof(long long), &TestItem::iNum, true, false));
  // On payload records, through a bytes accessor.
  Rec r{"p", 7};
  // Only item 2 gets a payload, so the payload search must pass over the other items, whose lpPtr
  // is null.
  Nth(L, 2)->lpPtr = &r;
  const int iSeven = 7;
  EXPECT_TRUE(L.FoundBinary(&iSeven, sizeof(int), &Rec::iNum, true, true));
  EXPECT_EQ(L.iNN, 2);
  ASSERT_TRUE(L.FoundNth(4));
  // A bytes accessor returns the address of the bytes to compare. Starting from position 4 with
  // bStartAtBegin true still finds item 2.
  VOX_BYTESFIELD fld = [](const void* p) -> const void* {
    return p ? &static_cast<const Rec*>(p)->iNum : nullptr;
  };
  EXPECT_TRUE(L.FoundBinary(&iSeven, sizeof(int), fld, true, true));
  EXPECT_EQ(L.iNN, 2);
}

TEST(VoxDlTest, FoundItem) {
  // FoundItem matches by pointer identity. A miss, such as the stranger below, leaves the cursor
  // on the last item with iNN 3, unlike the string searches, which restore the cursor.
  TestList L;
  Fill(L, {"a", "b", "c"});
  VOX_DLITEM* lpFirst = L.lpFirst;
  ASSERT_TRUE(L.FoundNth(3));
  EXPECT_TRUE(L.FoundItem(lpFirst));
  EXPECT_EQ(L.iNN, 1);
  EXPECT_EQ(L.lpItem, lpFirst);
  EXPECT_TRUE(L.FoundItem(lpFirst));  // current: at once
  EXPECT_EQ(L.iNN, 1);
  VOX_DLITEM* lpMiddle = Nth(L, 2);
  EXPECT_TRUE(L.FoundItem(lpMiddle));
  EXPECT_EQ(L.iNN, 2);
  TestItem Stranger;
  EXPECT_FALSE(L.FoundItem(&Stranger));
  EXPECT_EQ(L.lpItem, L.lpLast);
  EXPECT_EQ(L.iNN, 3);
  EXPECT_FALSE(L.FoundItem(nullptr));
  CheckInvariants(L);
}

TEST(VoxDlTest, FoundItemLpPtr) {
  // FoundItem_lpPtr compares payload pointers and stops at the first equal one, so &b finds item 2
  // and not item 3. A null argument matches item 4, whose payload is null.
  int a = 1, b = 2, c = 3;
  TestList L;
  Fill(L, {"w", "x", "y", "z"});
  Nth(L, 1)->lpPtr = &a;
  Nth(L, 2)->lpPtr = &b;
  Nth(L, 3)->lpPtr = &b;
  Nth(L, 4)->lpPtr = nullptr;
  EXPECT_TRUE(L.FoundItem_lpPtr(&b));  // the first with that pointer
  EXPECT_EQ(L.iNN, 2);
  EXPECT_FALSE(L.FoundItem_lpPtr(&c));
  EXPECT_EQ(L.iNN, 2);
  EXPECT_TRUE(L.FoundItem_lpPtr(nullptr));
  EXPECT_EQ(L.iNN, 4);
  EXPECT_TRUE(L.FoundItem_lpPtr(&a));
  EXPECT_EQ(L.iNN, 1);
}

TEST(VoxDlTest, ItemLpPtrReadWrite) {
  TestList L;
  Fill(L, {"a", "b"});
  int x = 0;
  // The one-argument form writes the current item's payload, which is the last item after Fill.
  L.Item_lpPtr(&x);
  EXPECT_EQ(L.Item_lpPtr(), &x);
  EXPECT_EQ(L.lpLast->lpPtr, &x);
  EXPECT_EQ(L.lpFirst->lpPtr, nullptr);
}

// ---------------------------------------------------------------- swapping

TEST(VoxDlTest, SwapFirstAndLastOfTwo) {
  // SwapItems relinks the two items and updates lpFirst and lpLast. It leaves the cursor on the
  // same object without changing iNN, so after the first swap lpB is first while iNN still says 2.
  // That mismatch is why the cursor check is off here.
  TestList L;
  Fill(L, {"a", "b"});
  VOX_DLITEM* lpA = L.lpFirst;
  VOX_DLITEM* lpB = L.lpLast;
  L.SwapItems(lpA, lpB);
  EXPECT_EQ(L.lpFirst, lpB);
  EXPECT_EQ(L.lpLast, lpA);
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"b", "a"}));
  CheckInvariants(L, false);
  // Cursor keeps pointing at the same object, iNN unchanged.
  EXPECT_EQ(L.lpItem, lpB);
  EXPECT_EQ(L.iNN, 2);
  // The second swap passes the items against chain order. It restores the original order, so the
  // full invariants hold again.
  L.SwapItems(lpA, lpB);  // argument order reversed relative to the chain
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(L.lpFirst, lpA);
  EXPECT_EQ(L.lpLast, lpB);
  CheckInvariants(L);
}

TEST(VoxDlTest, SwapTable) {
  struct Case {
    int i1, i2;
    std::vector<std::string> asaAfter;
  };
  // The rows cover adjacent items in both argument orders, both ends, items one apart, and an item
  // swapped with itself, which is a no-op.
  const std::vector<Case> aCases = {
      {1, 2, {"b", "a", "c", "d", "e"}}, {2, 1, {"b", "a", "c", "d", "e"}},
      {2, 3, {"a", "c", "b", "d", "e"}}, {3, 2, {"a", "c", "b", "d", "e"}},
      {4, 5, {"a", "b", "c", "e", "d"}}, {5, 4, {"a", "b", "c", "e", "d"}},
      {1, 5, {"e", "b", "c", "d", "a"}}, {5, 1, {"e", "b", "c", "d", "a"}},
      {2, 4, {"a", "d", "c", "b", "e"}}, {1, 3, {"c", "b", "a", "d", "e"}},
      {3, 5, {"a", "b", "e", "d", "c"}}, {3, 3, {"a", "b", "c", "d", "e"}},
  };
  for (const auto& tc : aCases) {
    SCOPED_TRACE(std::to_string(tc.i1) + "<->" + std::to_string(tc.i2));
    TestList L;
    Fill(L, {"a", "b", "c", "d", "e"});
    L.SwapItems(Nth(L, tc.i1), Nth(L, tc.i2));
    EXPECT_EQ(Keys(L), tc.asaAfter);
    CheckInvariants(L, false);
    // Backward walk agrees too.
    std::vector<std::string> asaBack;
    // Walking back through lpPrev checks that the reverse links were rewired to match the forward
    // chain.
    for (VOX_DLITEM* lp = L.lpLast; lp; lp = lp->lpPrev) asaBack.push_back(static_cast<TestItem*>(lp)->saKey);
    std::reverse(asaBack.begin(), asaBack.end());
    EXPECT_EQ(asaBack, tc.asaAfter);
  }
}

// ----------------------------------------------------------------- sorting

TEST(VoxDlTest, SortMixedCaseKeys) {
  struct Case {
    bool bCaseSensitive;
    bool bAscending;
    std::vector<std::string> asaAfter;
  };
  // The sort is stable in both directions. Ignoring case, "A" stays ahead of "a", and "b" ahead of
  // "B", as they came in. With case counted, upper-case letters sort before lower-case ones.
  const std::vector<Case> aCases = {
      {false, true, {"A", "a", "b", "B"}},
      {true, true, {"A", "B", "a", "b"}},
      {false, false, {"b", "B", "A", "a"}},
      {true, false, {"b", "a", "B", "A"}},
  };
  for (const auto& tc : aCases) {
    SCOPED_TRACE(std::to_string(tc.bCaseSensitive) + std::to_string(tc.bAscending));
    TestList L;
    Fill(L, {"b", "A", "a", "B"});
    // The cursor stays on the same object after sorting, while iNN follows it to its new position,
    // as CheckInvariants confirms.
    ASSERT_TRUE(L.FoundNth(3));  // "a"
    VOX_DLITEM* lpCur = L.lpItem;
    EXPECT_TRUE(L.SortAnsiString(tc.bCaseSensitive, &TestItem::saKey, tc.bAscending, false));
    EXPECT_EQ(Keys(L), tc.asaAfter);
    EXPECT_EQ(L.lpItem, lpCur);
    CheckInvariants(L);
  }
}

TEST(VoxDlTest, SortBytewiseUnsignedAndPrefix) {
  TestList L;
  // Bytes compare as unsigned, so 0xE9 sorts after 'z'. The empty key comes first, and a prefix
  // sorts before any longer key that starts with it.
  Fill(L, {"\xE9t\xE9", "abc", "ab", "z", "", "Z", "a"});
  EXPECT_TRUE(L.SortAnsiString(true, &TestItem::saKey, true, false));
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"", "Z", "a", "ab", "abc", "z", "\xE9t\xE9"}));
  // Only ASCII letters are upper-cased: 0xE9 stays above everything.
  EXPECT_TRUE(L.SortAnsiString(false, &TestItem::saKey, true, false));
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"", "a", "ab", "abc", "Z", "z", "\xE9t\xE9"}));
  CheckInvariants(L);
}

TEST(VoxDlTest, SortSmallLists) {
  TestList L;
  // Sorting an empty list returns false; sorting a single item returns true and keeps it at
  // position 1.
  EXPECT_FALSE(L.SortAnsiString(true, &TestItem::saKey, true, false));
  Fill(L, {"x"});
  EXPECT_TRUE(L.SortAnsiString(true, &TestItem::saKey, true, false));
  EXPECT_EQ(L.iNN, 1);
}

TEST(VoxDlTest, SortAnyNumberFullyOrderedStableCursorKept) {
  // The fixed seed makes each run the same. Keys of 0 to 2 characters from "aAbB" produce many
  // duplicates, which tests stability at every size up to 1000.
  std::mt19937 rng(12345);
  for (int n : {2, 3, 5, 17, 64, 300, 1000}) {
    for (bool bAsc : {true, false}) {
      for (bool bCS : {true, false}) {
        SCOPED_TRACE("n=" + std::to_string(n) + " asc=" + std::to_string(bAsc) +
                     " cs=" + std::to_string(bCS));
        TestList L;
        std::vector<std::pair<std::string, int>> aExpected;
        for (int i = 0; i < n; ++i) {
          std::string sa;
          const int iLen = static_cast<int>(rng() % 3);
          for (int k = 0; k < iLen; ++k) sa += "aAbB"[rng() % 4];
          ASSERT_TRUE(L.Add(sa));
          // iNum records the insertion index, so the order of equal keys can be checked after
          // sorting.
          L.Cur()->iNum = i;  // identity, for stability
          aExpected.emplace_back(sa, i);
        }
        const int iCur = static_cast<int>(rng() % n) + 1;
        ASSERT_TRUE(L.FoundNth(iCur));
        VOX_DLITEM* lpCur = L.lpItem;
        ASSERT_TRUE(L.SortAnsiString(bCS, &TestItem::saKey, bAsc, false));
        // The expected order comes from std::stable_sort on the same key. Descending swaps the
        // comparison's operands rather than negating it, so equal keys keep their input order.
        auto key = [bCS](const std::string& s) { return bCS ? s : VOX_UpCase(s); };
        std::stable_sort(aExpected.begin(), aExpected.end(), [&](const auto& l, const auto& r) {
          return bAsc ? key(l.first) < key(r.first) : key(r.first) < key(l.first);
        });
        int i = 0;
        for (VOX_DLITEM* lp = L.lpFirst; lp; lp = lp->lpNext, ++i) {
          ASSERT_EQ(static_cast<TestItem*>(lp)->iNum, aExpected[i].second) << "at " << i;
        }
        EXPECT_EQ(L.lpItem, lpCur);
        CheckInvariants(L);
      }
    }
  }
}

// With the last argument true the payloads' saText is compared. The cursor follows its payload r1,
// whose key "c" moves it to position 3.
TEST(VoxDlTest, SortOnPayloadRecordsRestoresByPointer) {
  Rec r1{"c", 1}, r2{"a", 2}, r3{"b", 3};
  TestList L;
  Fill(L, {"1", "2", "3"});
  Nth(L, 1)->lpPtr = &r1;
  Nth(L, 2)->lpPtr = &r2;
  Nth(L, 3)->lpPtr = &r3;
  ASSERT_TRUE(L.FoundNth(1));  // payload r1 ("c")
  EXPECT_TRUE(L.SortAnsiString(true, &Rec::saText, true, true));
  EXPECT_EQ(Keys(L), (std::vector<std::string>{"2", "3", "1"}));
  EXPECT_EQ(L.Item_lpPtr(), &r1);
  EXPECT_EQ(L.iNN, 3);
  CheckInvariants(L);
}

// --------------------------------------------------------- counter, nested

TEST(VoxDlTest, AutoNumberNeverReused) {
  // DeleteAll does not reset the counter, so the item added afterward gets 3 and the next call
  // returns 4. pvt_i8AutoNumber holds the last number issued.
  TestList L;
  Fill(L, {"a", "b"});
  // The null check keeps the expectation from dereferencing an empty list.
  EXPECT_EQ(L.lpFirst == nullptr ? 0 : static_cast<TestItem*>(L.lpFirst)->iNum, 1);
  EXPECT_EQ(L.Cur()->iNum, 2);
  EXPECT_TRUE(L.DeleteAll());
  Fill(L, {"c"});
  EXPECT_EQ(L.Cur()->iNum, 3);
  EXPECT_EQ(L.AutoNumber(), 4);
  EXPECT_EQ(L.pvt_i8AutoNumber, 4);
}

TEST(VoxDlTest, DestructorRunsDerivedHooksAndFreesAll) {
  const int iLiveBefore = g_iLiveItems;
  std::vector<std::string> asaLog;
  {
    // Only TestList's own DeleteAll in its destructor frees the items, and the live count
    // returning to its start shows that it did.
    TestList L;
    Fill(L, {"a", "b"});
    EXPECT_EQ(g_iLiveItems, iLiveBefore + 2);
  }
  EXPECT_EQ(g_iLiveItems, iLiveBefore);
}

TEST(VoxDlTest, NestedListsDestroyedWithItems) {
  const int iLiveBefore = g_iLiveItems;
  {
    // With bDestroyNestedLists set, each item's payload is treated as a list and destroyed along
    // with the item. Each inner TestList holds two TestItems, so three give six live items. The
    // VOX_XDL items are not TestItems and are not counted.
    VOX_DL Outer;
    Outer.bDestroyNestedLists = true;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(Outer.AppendItem());
      auto* lpInner = new TestList();
      ASSERT_TRUE(lpInner->Add("x"));
      ASSERT_TRUE(lpInner->Add("y"));
      // A nested list that itself has nested lists (plain VOX_DL items).
      lpInner->bDestroyNestedLists = true;
      auto* lpInner2 = new VOX_XDL();
      lpInner2->AppendItem_saName("deep");
      lpInner->Item_lpPtr(static_cast<VOX_DL*>(lpInner2));
      Outer.Item_lpPtr(static_cast<VOX_DL*>(lpInner));
    }
    // An item with a null payload must also be handled when nested lists are destroyed.
    ASSERT_TRUE(Outer.AppendItem());  // an item without payload
    EXPECT_EQ(g_iLiveItems, iLiveBefore + 6);
    // DeleteItem destroys the nested list of the deleted item.
    ASSERT_TRUE(Outer.FoundNth(2));
    EXPECT_TRUE(Outer.DeleteItem());
    EXPECT_EQ(g_iLiveItems, iLiveBefore + 4);
    EXPECT_EQ(Outer.iItems, 3);
  }  // the destructor frees the rest (ASan reports any leak)
  EXPECT_EQ(g_iLiveItems, iLiveBefore);
}

TEST(VoxDlTest, PayloadsNotOwnedWithoutDestroyNestedLists) {
  // Without bDestroyNestedLists the payload is left alone by DeleteAll. It is still intact
  // afterward, so the test must delete it itself.
  auto* lpInner = new VOX_XDL();
  lpInner->AppendItem_saName("kept");
  {
    VOX_DL Outer;
    ASSERT_TRUE(Outer.AppendItem());
    Outer.Item_lpPtr(static_cast<VOX_DL*>(lpInner));
    EXPECT_TRUE(Outer.DeleteAll());
  }
  EXPECT_EQ(lpInner->iItems, 1);
  EXPECT_EQ(lpInner->Item_saName(), "kept");
  delete lpInner;
}

TEST(VoxDlTest, ListDeletedThroughItemPointerFreesItsItems) {
  // A list held through a VOX_DLITEM pointer (as in a nested payload) is
  // destroyed completely: every item goes with it.
  const int iLiveBefore = g_iLiveItems;
  // This compiles because VOX_DL derives from VOX_DLITEM. Deleting through the base pointer runs
  // ~TestList because the destructor is virtual, and so both items are freed.
  VOX_DLITEM* lp = new TestList();
  auto* lpList = static_cast<TestList*>(lp);
  ASSERT_TRUE(lpList->AppendItem());
  ASSERT_TRUE(lpList->AppendItem());
  EXPECT_EQ(g_iLiveItems, iLiveBefore + 2);
  delete lp;
  EXPECT_EQ(g_iLiveItems, iLiveBefore);
}

}  // namespace
