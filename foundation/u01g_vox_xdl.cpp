// u01g_vox_xdl - VOX_XDL, the name/value/description list.
#include "foundation/u01g_vox_xdl.h"

#include <cstdio>
#include <ctime>

namespace {

// Returned by reference from the Item_sa* getters when there is no current item, so it needs
// static lifetime for that reference to stay valid.
const std::string kEmpty;

// Local broken-down time of a time point, plus its millisecond part.
std::tm tmLocal(std::chrono::system_clock::time_point p_tp, std::int32_t* p_iMs) {
  using namespace std::chrono;
  // floor rounds down to a whole second, so p_tp - tpSec is never negative and the millisecond
  // part is always 0..999, even for points before the epoch.
  const auto tpSec = floor<seconds>(p_tp);
  if (p_iMs != nullptr) {
    *p_iMs = static_cast<std::int32_t>(duration_cast<milliseconds>(p_tp - tpSec).count());
  }
  // The second-aligned point is converted to local time with the reentrant variant; localtime_s
  // takes (result, time), the reverse of localtime_r's argument order.
  const std::time_t t = system_clock::to_time_t(tpSec);
  std::tm tmResult{};
#if defined(_WIN32)
  localtime_s(&tmResult, &t);
#else
  localtime_r(&t, &tmResult);
#endif
  return tmResult;
}

}  // namespace

// ------------------------------------------------------------- VOX_TIMESTAMP

VOX_TIMESTAMP VOX_TIMESTAMP::Now() {
  VOX_TIMESTAMP ts;
  ts.tpClock = std::chrono::system_clock::now();
  return ts;
}

std::int32_t VOX_TIMESTAMP::Time() const {
  std::int32_t iMs = 0;
  const std::tm tm = tmLocal(tpClock, &iMs);
  // Milliseconds since local midnight, e.g. 13:05:07.250 gives ((13*60+5)*60+7)*1000+250 =
  // 47107250.
  return ((tm.tm_hour * 60 + tm.tm_min) * 60 + tm.tm_sec) * 1000 + iMs;
}

std::int32_t VOX_TIMESTAMP::Date() const {
  using namespace std::chrono;
  const std::tm tm = tmLocal(tpClock, nullptr);
  // tm_year counts from 1900 and tm_mon from 0, hence the +1900 and +1. sys_days counts days from
  // 1970-01-01, so 1970-01-02 gives 1 + 719163 = 719164.
  const year_month_day ymd{year{tm.tm_year + 1900}, month{static_cast<unsigned>(tm.tm_mon + 1)},
                           day{static_cast<unsigned>(tm.tm_mday)}};
  // 1970-01-01 is day 719163 when 0001-01-01 is day 1.
  return static_cast<std::int32_t>(sys_days{ymd}.time_since_epoch().count() + 719163);
}

std::string VOX_TIMESTAMP::saFormat() const {
  const std::tm tm = tmLocal(tpClock, nullptr);
  char sz[64];
  // Local time as "YYYY-MM-DD hh:mm:ss", 19 characters and no milliseconds, so the 64-byte buffer
  // holds it.
  std::snprintf(sz, sizeof(sz), "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return sz;
}

// --------------------------------------------------------------- VOX_XDLITEM

VOX_XDLITEM::VOX_XDLITEM() : TS(VOX_TIMESTAMP::Now()) { saClassName = "VOX_XDLITEM"; }

// Clears the strings, then the VOX_DLITEM destructor runs.
VOX_XDLITEM::~VOX_XDLITEM() {
  saClassName.clear();
  saName.clear();
  saValue.clear();
  saDesc.clear();
}

// ------------------------------------------------------------------- VOX_XDL

VOX_XDL::VOX_XDL() { saClassName = "VOX_XDL"; }

// DeleteAll runs while the object is still a VOX_XDL, so the VOX_XDL hooks are the ones called;
// ~VOX_DL then finds the list empty.
VOX_XDL::~VOX_XDL() { DeleteAll(); }

// Every item is a VOX_XDLITEM, which lpXDLItem and saHTMLTable rely on when they static_cast; an
// override must return a VOX_XDLITEM-derived item, as VOX_TOKENIZER does with VOX_TOKENITEM.
VOX_DLITEM* VOX_XDL::pvt_CreateItem() { return new VOX_XDLITEM(); }

void VOX_XDL::pvt_CreateTask() {
  // AppendItem calls this with the new item current. AutoNumber never reuses a number, so UIDs
  // stay unique after deletions.
  if (lpItem != nullptr) static_cast<VOX_XDLITEM*>(lpItem)->UID = AutoNumber();
}

// Forwards to VOX_DL, so nested lists are still destroyed when bDestroyNestedLists is set.
void VOX_XDL::pvt_DestroyItem(VOX_DLITEM* p_lp) { VOX_DL::pvt_DestroyItem(p_lp); }

void VOX_XDL::pvt_DestroyTask(VOX_DLITEM* p_lp) { VOX_DL::pvt_DestroyTask(p_lp); }

// ---------------------------------------------------------------- properties

std::int64_t VOX_XDL::Item_UID() const { return lpItem != nullptr ? lpXDLItem()->UID : 0; }

// The getters return kEmpty on an empty list, and the setters below do nothing then.
const std::string& VOX_XDL::Item_saName() const {
  return lpItem != nullptr ? lpXDLItem()->saName : kEmpty;
}
void VOX_XDL::Item_saName(const std::string& p_sa) {
  if (lpItem != nullptr) lpXDLItem()->saName = p_sa;
}

const std::string& VOX_XDL::Item_saValue() const {
  return lpItem != nullptr ? lpXDLItem()->saValue : kEmpty;
}
void VOX_XDL::Item_saValue(const std::string& p_sa) {
  if (lpItem != nullptr) lpXDLItem()->saValue = p_sa;
}

const std::string& VOX_XDL::Item_saDesc() const {
  return lpItem != nullptr ? lpXDLItem()->saDesc : kEmpty;
}
void VOX_XDL::Item_saDesc(const std::string& p_sa) {
  if (lpItem != nullptr) lpXDLItem()->saDesc = p_sa;
}

std::int64_t VOX_XDL::Item_i8User() const { return lpItem != nullptr ? lpXDLItem()->i8User : 0; }
void VOX_XDL::Item_i8User(std::int64_t p_i8) {
  if (lpItem != nullptr) lpXDLItem()->i8User = p_i8;
}

// ------------------------------------------------------------------ searches

bool VOX_XDL::FoundItem_saName(const std::string& p_sa, bool p_bCaseSensitive) {
  // Searches the item's own saName (p_bUsePtr false) from the first item (p_bStartAtBegin true).
  return FoundAnsiString(p_sa, p_bCaseSensitive, &VOX_XDLITEM::saName, true, false);
}
// Without an explicit flag the comparison ignores letter case.
bool VOX_XDL::FoundItem_saName(const std::string& p_sa) { return FoundItem_saName(p_sa, false); }

bool VOX_XDL::FoundItem_saValue(const std::string& p_sa, bool p_bCaseSensitive) {
  return FoundAnsiString(p_sa, p_bCaseSensitive, &VOX_XDLITEM::saValue, true, false);
}
bool VOX_XDL::FoundItem_saValue(const std::string& p_sa) { return FoundItem_saValue(p_sa, false); }

// ------------------------------------------------------------------- appends

bool VOX_XDL::AppendItem_saName(const std::string& p_saName) {
  // AppendItem leaves the new item current, so lpXDLItem() refers to it. On failure, for instance
  // in a bCopy view, nothing is written.
  const bool bOk = AppendItem();
  if (bOk) lpXDLItem()->saName = p_saName;
  return bOk;
}

bool VOX_XDL::AppendItem_saName_N_saValue(const std::string& p_saName,
                                          const std::string& p_saValue) {
  const bool bOk = AppendItem();
  if (bOk) {
    lpXDLItem()->saName = p_saName;
    lpXDLItem()->saValue = p_saValue;
  }
  return bOk;
}

bool VOX_XDL::SortItem_saValue(bool p_bCaseSensitive, bool p_bAscending) {
  // Sorts by the item's own saValue, not by a payload record.
  return SortAnsiString(p_bCaseSensitive, &VOX_XDLITEM::saValue, p_bAscending, false);
}

// ---------------------------------------------------------------------- HTML

std::string VOX_XDL::saHTMLTable() {
  // Default layout: caption with row count, table head, default head texts, and the eight columns
  // at positions 1..8 in argument order.
  return saHTMLTable("", true, "ClassName: " + saClassName + " - Rows", true, true,
                     "", 1, "", 2, "", 3, "", 4, "", 5, "", 6, "", 7, "", 8);
}

std::string VOX_XDL::saHTMLTable(
    const std::string& p_saTableTagInsert, bool p_bTableCaption,
    const std::string& p_saTableCaption, bool p_bTableCaptionShowRowCount, bool p_bTableHead,
    const std::string& p_saNHeadText, std::int32_t p_iNCol,
    const std::string& p_saLpPtrHeadText, std::int32_t p_iLpPtrCol,
    const std::string& p_saUIDHeadText, std::int32_t p_iUIDCol,
    const std::string& p_saSANameHeadText, std::int32_t p_iSANameCol,
    const std::string& p_saSAValueHeadText, std::int32_t p_iSAValueCol,
    const std::string& p_saSADescHeadText, std::int32_t p_iSADescCol,
    const std::string& p_saI8UserHeadText, std::int32_t p_iI8UserCol,
    const std::string& p_saTSHeadText, std::int32_t p_iTSCol) {
  // The cursor position is saved so FoundNth can restore it at the end; nested tables save and
  // restore their own.
  const std::int32_t iSaveNN = iNN;

  // The eight columns in argument order.
  enum Col { cN, cLpPtr, cUID, cName, cValue, cDesc, cI8User, cTS, cCount };
  // aiCol[c] is the 1-based display position of column c; a column whose position is outside 1..8
  // is not shown.
  const std::int32_t aiCol[cCount] = {p_iNCol,      p_iLpPtrCol,  p_iUIDCol,     p_iSANameCol,
                                      p_iSAValueCol, p_iSADescCol, p_iI8UserCol, p_iTSCol};
  const std::string* asaHead[cCount] = {&p_saNHeadText,      &p_saLpPtrHeadText, &p_saUIDHeadText,
                                        &p_saSANameHeadText, &p_saSAValueHeadText, &p_saSADescHeadText,
                                        &p_saI8UserHeadText, &p_saTSHeadText};
  static const char* const kDefaultHead[cCount] = {"Nth",     "lpPTR",   "UID",    "saName",
                                                   "saValue", "saDesc", "i8User", "TS"};
  static const char* const kHeadOpen[cCount] = {
      "<td align=\"right\">", "<td align=\"right\">", "<td align=\"left\">", "<td align=\"left\">",
      "<td align=\"left\">",  "<td align=\"left\">",  "<td align=\"right\">", "<td align=\"right\">"};

  std::string sa = "<table class=\"gridresults\" ";
  sa += p_saTableTagInsert;
  sa += ">";

  if (p_bTableCaption) {
    sa += "<caption>";
    sa += p_saTableCaption;
    if (p_bTableCaptionShowRowCount) {
      sa += " ";
      sa += std::to_string(iItems);
    }
    sa += "</caption>";
  }

  if (p_bTableHead) {
    sa += "<thead><tr>";
    // The outer loop runs over positions and the inner over columns. With p_iSANameCol 1 and
    // p_iNCol 2, saName comes first; two columns given the same position both appear, in argument
    // order.
    for (std::int32_t iPos = 1; iPos <= 8; ++iPos) {
      for (int c = 0; c < cCount; ++c) {
        if (aiCol[c] != iPos) continue;
        sa += kHeadOpen[c];
        sa += asaHead[c]->empty() ? std::string(kDefaultHead[c]) : *asaHead[c];
        sa += "</td>";
      }
    }
    // A filler cell ends the head and every row.
    sa += "<td>&nbsp;</td>";
    sa += "</thead>";
  }

  sa += "<tbody>";
  if (iItems > 0) {
    std::int32_t iPosition = 0;
    for (VOX_DLITEM* lp = lpFirst; lp != nullptr; lp = lp->lpNext) {
      ++iPosition;
      const VOX_XDLITEM* lpX = static_cast<const VOX_XDLITEM*>(lp);
      // Odd rows get class r1 and even rows r2, counting from 1.
      sa += (iPosition % 2 == 0) ? "<tr class=\"r2\">" : "<tr class=\"r1\">";
      for (std::int32_t iPos = 1; iPos <= 8; ++iPos) {
        for (int c = 0; c < cCount; ++c) {
          if (aiCol[c] != iPos) continue;
          switch (c) {
            case cN:
              sa += "<td align=\"right\">" + std::to_string(iPosition);
              break;
            case cLpPtr:
              // The payload address is printed as a decimal integer.
              sa += "<td align=\"right\">" +
                    std::to_string(static_cast<unsigned long long>(
                        reinterpret_cast<std::uintptr_t>(lpX->lpPtr)));
              break;
            case cUID:
              sa += "<td align=\"right\">" + std::to_string(lpX->UID);
              break;
            case cName:
              sa += "<td align=\"left\">" + lpX->saName;
              break;
            case cValue:
              sa += "<td align=\"left\">" + lpX->saValue;
              break;
            case cDesc:
              sa += "<td align=\"left\">" + lpX->saDesc;
              // A nested table goes into the saDesc cell only when this list's bShowNestedLists is
              // set. This relies on payloads being stored as VOX_DL* (see the header), and
              // dynamic_cast skips lists that are not VOX_XDLs. The nested call gets the same
              // layout and uses its own bShowNestedLists.
              if (bShowNestedLists && lpX->lpPtr != nullptr) {
                VOX_XDL* lpNested =
                    dynamic_cast<VOX_XDL*>(static_cast<VOX_DL*>(lpX->lpPtr));
                if (lpNested != nullptr) {
                  sa += "<br />";
                  sa += lpNested->saHTMLTable(
                      p_saTableTagInsert, p_bTableCaption, p_saTableCaption,
                      p_bTableCaptionShowRowCount, p_bTableHead, p_saNHeadText, p_iNCol,
                      p_saLpPtrHeadText, p_iLpPtrCol, p_saUIDHeadText, p_iUIDCol,
                      p_saSANameHeadText, p_iSANameCol, p_saSAValueHeadText, p_iSAValueCol,
                      p_saSADescHeadText, p_iSADescCol, p_saI8UserHeadText, p_iI8UserCol,
                      p_saTSHeadText, p_iTSCol);
                }
              }
              break;
            case cI8User:
              sa += "<td align=\"right\">" + std::to_string(lpX->i8User);
              break;
            case cTS:
              sa += "<td align=\"left\">" + lpX->TS.saFormat();
              break;
            default:
              break;
          }
          sa += "</td>";
        }
      }
      sa += "<td>&nbsp;</td>";
      sa += "</tr>";
    }
  } else {
    // colspan counts every column with a positive position, plus the filler cell.
    std::int32_t iVisible = 0;
    for (int c = 0; c < cCount; ++c) {
      if (aiCol[c] > 0) ++iVisible;
    }
    sa += "<tr class=\"r1\"><td colspan=\"";
    sa += std::to_string(iVisible + 1);
    sa += "\" align=\"center\">No Data</td></tr>";
  }
  sa += "</tbody></table>";

  // Puts the cursor back on the saved position; iSaveNN is 0 for an empty list.
  FoundNth(iSaveNN);
  return sa;
}
