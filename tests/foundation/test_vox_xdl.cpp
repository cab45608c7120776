// Tests of VOX_XDL.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "foundation/u01g_vox_xdl.h"

namespace {

// Walks the raw links from lpFirst, so it reads the order without moving the cursor and iNN checks
// after a sort stay valid. The cast treats every node as a VOX_XDLITEM.
std::vector<std::string> Names(const VOX_XDL& p_L) {
  std::vector<std::string> a;
  for (VOX_DLITEM* lp = p_L.lpFirst; lp != nullptr; lp = lp->lpNext) {
    a.push_back(static_cast<VOX_XDLITEM*>(lp)->saName);
  }
  return a;
}

// A local time as a time point (with milliseconds).
std::chrono::system_clock::time_point LocalTP(int y, int mo, int d, int h, int mi, int s, int ms) {
  // Builds a local wall-clock time. tm_isdst = -1 lets mktime work out daylight saving itself, and
  // milliseconds are added afterwards because std::tm holds whole seconds only.
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  return std::chrono::system_clock::from_time_t(t) + std::chrono::milliseconds(ms);
}

// The header of the no-argument saHTMLTable: eight columns in a fixed order plus a trailing filler
// cell, which is why an empty table's "No Data" cell spans 9 columns.
const std::string kStdHead =
    "<thead><tr><td align=\"right\">Nth</td><td align=\"right\">lpPTR</td>"
    "<td align=\"left\">UID</td><td align=\"left\">saName</td><td align=\"left\">saValue</td>"
    "<td align=\"left\">saDesc</td><td align=\"right\">i8User</td><td align=\"right\">TS</td>"
    "<td>&nbsp;</td></thead>";

// ------------------------------------------------------------- construction

TEST(VoxXdlTest, Construction) {
  VOX_XDL L;
  EXPECT_EQ(L.saClassName, "VOX_XDL");
  EXPECT_EQ(L.iItems, 0);
  VOX_XDLITEM I;
  EXPECT_EQ(I.saClassName, "VOX_XDLITEM");
  EXPECT_EQ(I.UID, 0);
  EXPECT_EQ(I.i8User, 0);
  EXPECT_TRUE(I.saName.empty());
  EXPECT_TRUE(I.saValue.empty());
  EXPECT_TRUE(I.saDesc.empty());
  EXPECT_EQ(I.lpPtr, nullptr);
  // TS: taken at construction, close to now.
  const auto d = std::chrono::system_clock::now() - I.TS.tpClock;
  EXPECT_GE(d.count(), 0);
  EXPECT_LT(d, std::chrono::seconds(5));
}

TEST(VoxXdlTest, AppendCreatesXdlItems) {
  VOX_XDL L;
  EXPECT_TRUE(L.AppendItem());
  EXPECT_EQ(L.lpItem->saClassName, "VOX_XDLITEM");
  // The first item appended to a new list gets UID 1, and the list creates VOX_XDLITEM nodes.
  EXPECT_EQ(L.Item_UID(), 1);
}

// -------------------------------------------------------------- time stamp

TEST(VoxXdlTest, TimeStampParts) {
  VOX_TIMESTAMP ts;
  ts.tpClock = LocalTP(2010, 8, 13, 14, 1, 30, 250);
  EXPECT_EQ(ts.Date(), 733997);  // 0001-01-01 is day 1
  // Time is milliseconds since local midnight: ((14*60+1)*60+30)*1000+250 = 50490250.
  EXPECT_EQ(ts.Time(), ((14 * 60 + 1) * 60 + 30) * 1000 + 250);
  // saFormat drops the milliseconds.
  EXPECT_EQ(ts.saFormat(), "2010-08-13 14:01:30");
  ts.tpClock = LocalTP(1970, 1, 1, 0, 0, 0, 0);
  EXPECT_EQ(ts.Date(), 719163);
  EXPECT_EQ(ts.Time(), 0);
  ts.tpClock = LocalTP(2000, 2, 29, 23, 59, 59, 999);
  EXPECT_EQ(ts.Date(), 730179);
  // 23:59:59.999 gives 86399999, the largest value Time can take, which is why the next test
  // requires Time below 86400000.
  EXPECT_EQ(ts.Time(), 86399999);
  EXPECT_EQ(ts.saFormat(), "2000-02-29 23:59:59");
}

TEST(VoxXdlTest, TimeStampNowIsToday) {
  VOX_XDL L;
  ASSERT_TRUE(L.AppendItem());
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
#ifdef _WIN32
  // localtime_s and localtime_r take their arguments in opposite orders, hence the platform
  // switch.
  localtime_s(&tm, &t);
#else
  localtime_r(&t, &tm);
#endif
  const VOX_TIMESTAMP& ts = L.lpXDLItem()->TS;
  // Allow for midnight passing between the two readings.
  VOX_TIMESTAMP tsNoon;
  // Builds today's date from the local calendar reading, so the appended item's Date can be
  // compared by day count.
  tsNoon.tpClock = LocalTP(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 12, 0, 0, 0);
  const int iDiff = ts.Date() - tsNoon.Date();
  EXPECT_LE(std::abs(iDiff), 1);
  EXPECT_GE(ts.Time(), 0);
  EXPECT_LT(ts.Time(), 86400000);
}

// -------------------------------------------------------------------- UIDs

TEST(VoxXdlTest, UidsAreNotReused) {
  VOX_XDL L;
  ASSERT_TRUE(L.AppendItem_saName("a"));
  ASSERT_TRUE(L.AppendItem_saName("b"));
  ASSERT_TRUE(L.AppendItem_saName("c"));
  std::vector<std::int64_t> aUID;
  if (L.MoveFirst()) {
    do aUID.push_back(L.Item_UID());
    while (L.MoveNext());
  }
  // UIDs 1, 2, 3 follow append order.
  EXPECT_EQ(aUID, (std::vector<std::int64_t>{1, 2, 3}));
  ASSERT_TRUE(L.FoundItem_saName("c"));
  ASSERT_TRUE(L.DeleteItem());
  ASSERT_TRUE(L.AppendItem_saName("d"));
  // Deleting item 3 does not free its UID: the next append gets 4.
  EXPECT_EQ(L.Item_UID(), 4);
  EXPECT_EQ(L.Item_saName(), "d");
  ASSERT_TRUE(L.DeleteAll());
  ASSERT_TRUE(L.AppendItem_saName("e"));
  // DeleteAll does not reset the counter either, so after 1 to 4 the next UID is 5.
  EXPECT_EQ(L.Item_UID(), 5);
}

// --------------------------------------------------------------- properties

TEST(VoxXdlTest, PropertiesReadWrite) {
  VOX_XDL L;
  ASSERT_TRUE(L.AppendItem_saName_N_saValue("n1", "v1"));
  EXPECT_EQ(L.iNN, 1);
  ASSERT_TRUE(L.AppendItem_saName_N_saValue("n2", "v2"));
  // Each append leaves the cursor on the new item, so iNN equals iItems.
  EXPECT_EQ(L.iNN, L.iItems);
  const std::int64_t iUID = L.Item_UID();
  const VOX_TIMESTAMP ts = L.lpXDLItem()->TS;
  L.Item_saName("N2");
  L.Item_saValue("V2");
  L.Item_saDesc("D2");
  L.Item_i8User(-7);
  EXPECT_EQ(L.Item_saName(), "N2");
  EXPECT_EQ(L.Item_saValue(), "V2");
  EXPECT_EQ(L.Item_saDesc(), "D2");
  EXPECT_EQ(L.Item_i8User(), -7);
  EXPECT_EQ(L.Item_UID(), iUID);
  // The setters change only the four written fields: the UID and time stamp stay as they were at
  // append.
  EXPECT_TRUE(L.lpXDLItem()->TS == ts);
  ASSERT_TRUE(L.MoveFirst());
  EXPECT_EQ(L.Item_saName(), "n1");
  EXPECT_EQ(L.Item_saValue(), "v1");
  EXPECT_EQ(L.Item_saDesc(), "");
}

TEST(VoxXdlTest, PropertiesOnEmptyListAreHarmless) {
  VOX_XDL L;
  EXPECT_EQ(L.Item_saName(), "");
  EXPECT_EQ(L.Item_UID(), 0);
  // With no current item the setter has nowhere to write, and no item is created.
  L.Item_saName("x");  // ignored
  EXPECT_EQ(L.iItems, 0);
}

TEST(VoxXdlTest, AppendsDoNotCheckDuplicates) {
  VOX_XDL L;
  ASSERT_TRUE(L.AppendItem_saName("a"));
  ASSERT_TRUE(L.AppendItem_saName("a"));
  EXPECT_EQ(L.iItems, 2);
}

TEST(VoxXdlTest, AppendRefusedByView) {
  VOX_XDL L;
  L.bCopy = true;
  // With bCopy set, both append forms return false and add nothing.
  EXPECT_FALSE(L.AppendItem_saName("a"));
  EXPECT_FALSE(L.AppendItem_saName_N_saValue("a", "b"));
  EXPECT_EQ(L.iItems, 0);
}

// ----------------------------------------------------------------- searches

TEST(VoxXdlTest, SearchTable) {
  // iStart is the cursor position before the search. iNNAfter is where the cursor must be
  // afterwards: the match when found, unchanged when not found.
  struct Case {
    int iStart;
    bool bByName;  // else by value
    std::string saWhat;
    int iCase;  // -1: one-argument form; 0/1: case flag
    bool bFound;
    int iNNAfter;
  };
  // Items (name/value): 1 CPP/c, 2 PAS/pp, 3 cpp/CPP, 4 TEXT/txt, 5 CPP/cc
  const std::vector<Case> aCases = {
      {5, true, "cpp", -1, true, 1},  {5, true, "cpp", 1, true, 3},
      {5, true, "cpp", 0, true, 1},   {2, true, "CPP", 1, true, 1},
      {2, true, "java", -1, false, 2}, {4, true, "Text", 1, false, 4},
      {4, true, "Text", -1, true, 4}, {1, false, "PP", -1, true, 2},
      {1, false, "PP", 1, false, 1},  {5, false, "cpp", -1, true, 3},
      {5, false, "C", -1, true, 1},   {3, false, "xyz", 0, false, 3},
      {3, false, "", 0, false, 3},
  };
  // The table shows that every search scans from the first item, whatever iStart is. For example,
  // from 5, "cpp" case-insensitive finds item 1 and case-sensitive finds item 3. The one-argument
  // form matches like case flag 0, e.g. "Text" finds TEXT. A miss, such as "java", leaves the
  // cursor where it was.
  for (const auto& tc : aCases) {
    SCOPED_TRACE(tc.saWhat + " byName=" + std::to_string(tc.bByName) +
                 " case=" + std::to_string(tc.iCase));
    VOX_XDL L;
    for (auto [n, v] : std::vector<std::pair<const char*, const char*>>{
             {"CPP", "c"}, {"PAS", "pp"}, {"cpp", "CPP"}, {"TEXT", "txt"}, {"CPP", "cc"}}) {
      ASSERT_TRUE(L.AppendItem_saName_N_saValue(n, v));
    }
    ASSERT_TRUE(L.FoundNth(tc.iStart));
    bool b;
    if (tc.bByName) {
      b = tc.iCase < 0 ? L.FoundItem_saName(tc.saWhat) : L.FoundItem_saName(tc.saWhat, tc.iCase == 1);
    } else {
      b = tc.iCase < 0 ? L.FoundItem_saValue(tc.saWhat) : L.FoundItem_saValue(tc.saWhat, tc.iCase == 1);
    }
    EXPECT_EQ(b, tc.bFound);
    EXPECT_EQ(L.iNN, tc.iNNAfter);
    // Walks iNNAfter-1 links from lpFirst, so the check also confirms that lpItem and iNN point at
    // the same node.
    EXPECT_EQ(L.lpItem, [&] {
      VOX_DLITEM* lp = L.lpFirst;
      for (int i = 1; i < tc.iNNAfter; ++i) lp = lp->lpNext;
      return lp;
    }());
  }
}

TEST(VoxXdlTest, SearchEmptyList) {
  VOX_XDL L;
  EXPECT_FALSE(L.FoundItem_saName("a"));
  EXPECT_FALSE(L.FoundItem_saValue("a", true));
}

TEST(VoxXdlTest, FoundThenWriteThroughProperties) {
  VOX_XDL L;
  L.AppendItem_saName_N_saValue("CPP", "C++");
  L.AppendItem_saName_N_saValue("PAS", "Pascal");
  // A successful search leaves the cursor on the match, so Item_saDesc writes into "CPP" and not
  // into the last item appended.
  ASSERT_TRUE(L.FoundItem_saName("cpp"));
  L.Item_saDesc("desc");
  ASSERT_TRUE(L.MoveFirst());
  EXPECT_EQ(L.Item_saDesc(), "desc");
}

// -------------------------------------------------------------------- sort

TEST(VoxXdlTest, SortItemSaValue) {
  VOX_XDL L;
  const std::vector<std::pair<std::string, std::string>> aItems = {
      {"1", "b"}, {"2", "A"}, {"3", "a"}, {"4", "B"}, {"5", "a"}};
  for (const auto& [n, v] : aItems) ASSERT_TRUE(L.AppendItem_saName_N_saValue(n, v));
  ASSERT_TRUE(L.FoundItem_saName("3"));
  // Values b,A,a,B,a. With the first flag false, case is ignored, giving A,a,a,b,B (names
  // 2,3,5,1,4). Items with equal keys keep their previous order, and the cursor follows item "3"
  // to position 2.
  EXPECT_TRUE(L.SortItem_saValue(false, true));
  EXPECT_EQ(Names(L), (std::vector<std::string>{"2", "3", "5", "1", "4"}));
  EXPECT_EQ(L.Item_saName(), "3");
  EXPECT_EQ(L.iNN, 2);
  // Case-sensitive ascending puts upper case first: A,B,a,a,b. Item "3" moves to position 3.
  EXPECT_TRUE(L.SortItem_saValue(true, true));
  EXPECT_EQ(Names(L), (std::vector<std::string>{"2", "4", "3", "5", "1"}));
  EXPECT_EQ(L.Item_saName(), "3");
  EXPECT_EQ(L.iNN, 3);
  // Second flag false sorts descending: b,a,a,B,A. Items 3 and 5 keep their earlier relative
  // order.
  EXPECT_TRUE(L.SortItem_saValue(true, false));
  EXPECT_EQ(Names(L), (std::vector<std::string>{"1", "3", "5", "4", "2"}));
  EXPECT_EQ(L.iNN, 2);
  // UIDs travel with their items.
  ASSERT_TRUE(L.FoundItem_saName("4"));
  EXPECT_EQ(L.Item_UID(), 4);
  VOX_XDL Empty;
  // Sorting an empty list returns false.
  EXPECT_FALSE(Empty.SortItem_saValue(true, true));
}

// -------------------------------------------------------------------- HTML

TEST(VoxXdlTest, HtmlEmptyListStandardLayoutExact) {
  VOX_XDL L;
  const std::string sa = L.saHTMLTable();
  // An empty list still gets a caption with "Rows 0" and the standard head; the body is a single
  // "No Data" row spanning all 9 columns. The cursor stays at 0.
  EXPECT_EQ(sa, "<table class=\"gridresults\" ><caption>ClassName: VOX_XDL - Rows 0</caption>" +
                    kStdHead +
                    "<tbody><tr class=\"r1\"><td colspan=\"9\" align=\"center\">No Data</td></tr>"
                    "</tbody></table>");
  const std::string saEnd =
      "<tbody><tr class=\"r1\"><td colspan=\"9\" align=\"center\">No Data</td></tr></tbody></table>";
  ASSERT_GE(sa.size(), saEnd.size());
  EXPECT_EQ(sa.substr(sa.size() - saEnd.size()), saEnd);
  EXPECT_EQ(L.iNN, 0);
}

TEST(VoxXdlTest, HtmlThreeItemsCaptionStart) {
  VOX_XDL L;
  L.AppendItem_saName("a");
  L.AppendItem_saName("b");
  L.AppendItem_saName("c");
  const std::string saStart =
      "<table class=\"gridresults\" ><caption>ClassName: VOX_XDL - Rows 3</caption>"
      "<thead><tr><td align=\"right\">Nth</td>";
  // The caption counts the rows, 3 here.
  EXPECT_EQ(L.saHTMLTable().substr(0, saStart.size()), saStart);
}

TEST(VoxXdlTest, HtmlStandardLayoutExactRowsAndCursorRestored) {
  VOX_XDL L;
  int x = 0;
  ASSERT_TRUE(L.AppendItem_saName_N_saValue("n1", "v1"));
  L.Item_saDesc("d1");
  L.Item_i8User(-5);
  L.Item_lpPtr(&x);
  ASSERT_TRUE(L.AppendItem_saName_N_saValue("n2", "<b>&"));
  ASSERT_TRUE(L.AppendItem_saName("n3"));
  const auto tp = LocalTP(2010, 8, 13, 14, 1, 30, 0);
  // All time stamps are set to one fixed time so the TS column of every row can be written out
  // exactly.
  for (VOX_DLITEM* lp = L.lpFirst; lp; lp = lp->lpNext) static_cast<VOX_XDLITEM*>(lp)->TS.tpClock = tp;
  ASSERT_TRUE(L.FoundNth(2));
  // lpPtr is rendered as the pointer's decimal value, and as "0" when it is null.
  const std::string saPtr = std::to_string(static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&x)));
  const std::string saTS = "2010-08-13 14:01:30";
  auto row = [&](const char* cls, int n, const std::string& ptr, int uid, const std::string& name,
                 const std::string& value, const std::string& desc, const std::string& user) {
    return std::string("<tr class=\"") + cls + "\"><td align=\"right\">" + std::to_string(n) +
           "</td><td align=\"right\">" + ptr + "</td><td align=\"right\">" + std::to_string(uid) +
           "</td><td align=\"left\">" + name + "</td><td align=\"left\">" + value +
           "</td><td align=\"left\">" + desc + "</td><td align=\"right\">" + user +
           "</td><td align=\"left\">" + saTS + "</td><td>&nbsp;</td></tr>";
  };
  // Row classes alternate r1, r2, r1. Values are written as they are: "<b>&" appears unescaped.
  const std::string saExpected =
      "<table class=\"gridresults\" ><caption>ClassName: VOX_XDL - Rows 3</caption>" + kStdHead +
      "<tbody>" + row("r1", 1, saPtr, 1, "n1", "v1", "d1", "-5") +
      row("r2", 2, "0", 2, "n2", "<b>&", "", "0") + row("r1", 3, "0", 3, "n3", "", "", "0") +
      "</tbody></table>";
  EXPECT_EQ(L.saHTMLTable(), saExpected);
  // Rendering walks every row, yet afterwards the cursor is back on item 2.
  EXPECT_EQ(L.iNN, 2);
  EXPECT_EQ(L.Item_saName(), "n2");
}

TEST(VoxXdlTest, HtmlCustomLayout) {
  VOX_XDL L;
  L.AppendItem_saName_N_saValue("n1", "v1");
  L.AppendItem_saName_N_saValue("n2", "v2");
  ASSERT_TRUE(L.MoveFirst());
  // Value in column 1, name and UID both in column 2 (argument order: UID
  // first), i8User hidden (0), TS hidden (-1), lpPtr in column 9 (never
  // placed, but counted), Nth in column 3 with a custom header.
  const std::string sa = L.saHTMLTable(
      "id=\"t\"", true, "Cap", false, true,
      "Pos", 3, "", 9, "", 2, "Name", 2, "", 1, "", 0, "", 0, "", -1);
  EXPECT_EQ(sa,
            "<table class=\"gridresults\" id=\"t\"><caption>Cap</caption>"
            "<thead><tr><td align=\"left\">saValue</td><td align=\"left\">UID</td>"
            "<td align=\"left\">Name</td><td align=\"right\">Pos</td><td>&nbsp;</td></thead>"
            "<tbody>"
            "<tr class=\"r1\"><td align=\"left\">v1</td><td align=\"right\">1</td>"
            "<td align=\"left\">n1</td><td align=\"right\">1</td><td>&nbsp;</td></tr>"
            "<tr class=\"r2\"><td align=\"left\">v2</td><td align=\"right\">2</td>"
            "<td align=\"left\">n2</td><td align=\"right\">2</td><td>&nbsp;</td></tr>"
            "</tbody></table>");
  EXPECT_EQ(L.iNN, 1);
  // Empty: colspan counts every column number > 0 (5 here) plus one; no
  // caption, no head.
  VOX_XDL E;
  // Column numbers 3,9,2,2,1 are above zero (five), plus one gives colspan 6. With the caption and
  // head both off, only the body is written.
  EXPECT_EQ(E.saHTMLTable("", false, "Cap", true, false, "", 3, "", 9, "", 2, "", 2, "", 1, "", 0,
                          "", 0, "", -1),
            "<table class=\"gridresults\" ><tbody><tr class=\"r1\"><td colspan=\"6\" "
            "align=\"center\">No Data</td></tr></tbody></table>");
  // Caption with the row count but a custom text.
  EXPECT_EQ(E.saHTMLTable("", true, "Rows:", true, false, "", 0, "", 0, "", 0, "", 0, "", 0, "", 0,
                          "", 0, "", 0),
            "<table class=\"gridresults\" ><caption>Rows: 0</caption><tbody><tr class=\"r1\">"
            "<td colspan=\"1\" align=\"center\">No Data</td></tr></tbody></table>");
}

TEST(VoxXdlTest, HtmlHeaderTextsReplaceDefaults) {
  VOX_XDL L;
  // All eight texts replace the defaults in order. Alignment stays tied to the field: right for
  // Nth, lpPtr, i8User and TS, left for the rest.
  const std::string sa = L.saHTMLTable("", false, "", false, true, "a", 1, "b", 2, "c", 3, "d", 4,
                                       "e", 5, "f", 6, "g", 7, "h", 8);
  EXPECT_EQ(sa,
            "<table class=\"gridresults\" ><thead><tr><td align=\"right\">a</td>"
            "<td align=\"right\">b</td><td align=\"left\">c</td><td align=\"left\">d</td>"
            "<td align=\"left\">e</td><td align=\"left\">f</td><td align=\"right\">g</td>"
            "<td align=\"right\">h</td><td>&nbsp;</td></thead><tbody><tr class=\"r1\">"
            "<td colspan=\"9\" align=\"center\">No Data</td></tr></tbody></table>");
}

TEST(VoxXdlTest, HtmlNestedLists) {
  VOX_XDL L;
  L.bDestroyNestedLists = true;
  L.AppendItem_saName("outer");
  L.Item_saDesc("D");
  // The test never deletes lpInner; with bDestroyNestedLists set on L, L's destruction is relied
  // on to free it, as the next test checks.
  auto* lpInner = new VOX_XDL();
  lpInner->AppendItem_saName("inner");
  L.Item_lpPtr(static_cast<VOX_DL*>(lpInner));
  auto args = [](VOX_XDL& X) {
    // Shows only saName in column 1 and saDesc in column 2, with no caption or head.
    return X.saHTMLTable("", false, "", false, false, "", 0, "", 0, "", 0, "", 1, "", 0, "", 2, "",
                         0, "", 0);
  };
  const std::string saInner =
      "<table class=\"gridresults\" ><tbody><tr class=\"r1\"><td align=\"left\">inner</td>"
      "<td align=\"left\"></td><td>&nbsp;</td></tr></tbody></table>";
  EXPECT_EQ(args(*lpInner), saInner);
  EXPECT_EQ(args(L),
            "<table class=\"gridresults\" ><tbody><tr class=\"r1\"><td align=\"left\">outer</td>"
            "<td align=\"left\">D</td><td>&nbsp;</td></tr></tbody></table>");
  L.bShowNestedLists = true;
  // With bShowNestedLists set, the table of the list held in lpPtr follows the saDesc text after
  // "<br />". Here it matches the inner list rendered on its own with the same arguments.
  EXPECT_EQ(args(L),
            "<table class=\"gridresults\" ><tbody><tr class=\"r1\"><td align=\"left\">outer</td>"
            "<td align=\"left\">D<br />" +
                saInner + "</td><td>&nbsp;</td></tr></tbody></table>");
}

// --------------------------------------------------- destruction, leaks

class CountingXdl : public VOX_XDL {
public:
  static int iLive;
  CountingXdl() { ++iLive; }
  // The override compiles only because VOX_XDL's destructor is virtual, so deleting through a base
  // pointer still updates the count.
  ~CountingXdl() override { --iLive; }
};
int CountingXdl::iLive = 0;

TEST(VoxXdlTest, NestedTreeDestroyedWithoutLeaks) {
  {
    VOX_XDL Root;
    Root.bDestroyNestedLists = true;
    for (int i = 0; i < 4; ++i) {
      Root.AppendItem_saName("r" + std::to_string(i));
      auto* lpChild = new CountingXdl();
      lpChild->bDestroyNestedLists = true;
      for (int j = 0; j < 3; ++j) {
        lpChild->AppendItem_saName("c");
        auto* lpGrand = new CountingXdl();
        lpGrand->AppendItem_saName("g");
        lpChild->Item_lpPtr(static_cast<VOX_DL*>(lpGrand));
      }
      Root.Item_lpPtr(static_cast<VOX_DL*>(lpChild));
    }
    // 4 children, each with 3 grandchildren: 4 + 12 = 16 live lists.
    EXPECT_EQ(CountingXdl::iLive, 16);
    ASSERT_TRUE(Root.FoundItem_saName("r1"));
    ASSERT_TRUE(Root.DeleteItem());
    // Deleting item "r1" destroys its child and that child's 3 grandchildren, which takes 4 lists
    // off 16.
    EXPECT_EQ(CountingXdl::iLive, 12);
  }
  // Leaving the scope destroys Root, and through the flags every remaining nested list.
  EXPECT_EQ(CountingXdl::iLive, 0);
}

TEST(VoxXdlTest, ManyItemsAppendQuickly) {
  // TS is cheap: 200000 appends and a full walk stay fast.
  VOX_XDL L;
  for (int i = 0; i < 200000; ++i) ASSERT_TRUE(L.AppendItem_saName_N_saValue("n", "v"));
  EXPECT_EQ(L.iItems, 200000);
  EXPECT_EQ(L.Item_UID(), 200000);
  ASSERT_TRUE(L.FoundNth(100000));
  // No item was deleted, so UIDs equal positions: the 100000th item has UID 100000.
  EXPECT_EQ(L.Item_UID(), 100000);
}

}  // namespace
