// The XML reader and writer: every document the reader accepts (with at
// least one element) is written, read back into the same tree and written
// again into the same text, also on one line; the written text stays a
// small multiple of the document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "foundation/u01g_vox_xml.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The first difference between two trees, or empty when they are the same
// (names, values, attributes, child lists; the CDATA mark where there is a
// value to write it on).
std::string saTreeDifference(const VOX_XML& p_A, const VOX_XML& p_B, const std::string& p_saPath) {
  const VOX_DLITEM* lpA = p_A.lpFirst;
  const VOX_DLITEM* lpB = p_B.lpFirst;
  for (int i = 1; lpA != nullptr && lpB != nullptr; ++i, lpA = lpA->lpNext, lpB = lpB->lpNext) {
    const auto* lpXA = static_cast<const VOX_XMLITEM*>(lpA);
    const auto* lpXB = static_cast<const VOX_XMLITEM*>(lpB);
    const std::string saAt = p_saPath + "/" + std::to_string(i) + ":" + tavix_fuzz::saEscaped(lpXA->saName, 40);
    if (lpXA->saName != lpXB->saName) return saAt + " name becomes \"" + tavix_fuzz::saEscaped(lpXB->saName) + "\"";
    if (lpXA->saValue != lpXB->saValue)
      return saAt + " value \"" + tavix_fuzz::saEscaped(lpXA->saValue) + "\" becomes \"" +
             tavix_fuzz::saEscaped(lpXB->saValue) + "\"";
    if (!lpXA->saValue.empty() && lpXA->bCData != lpXB->bCData) return saAt + " CDATA mark changes";
    const VOX_DLITEM* lpAttrA = lpXA->AttrXDL.lpFirst;
    const VOX_DLITEM* lpAttrB = lpXB->AttrXDL.lpFirst;
    for (; lpAttrA != nullptr && lpAttrB != nullptr; lpAttrA = lpAttrA->lpNext, lpAttrB = lpAttrB->lpNext) {
      const auto* lpNA = static_cast<const VOX_XDLITEM*>(lpAttrA);
      const auto* lpNB = static_cast<const VOX_XDLITEM*>(lpAttrB);
      if (lpNA->saName != lpNB->saName || lpNA->saValue != lpNB->saValue)
        return saAt + " attribute " + tavix_fuzz::saEscaped(lpNA->saName) + "=\"" +
               tavix_fuzz::saEscaped(lpNA->saValue) + "\" becomes " + tavix_fuzz::saEscaped(lpNB->saName) + "=\"" +
               tavix_fuzz::saEscaped(lpNB->saValue) + "\"";
    }
    if ((lpAttrA == nullptr) != (lpAttrB == nullptr)) return saAt + " number of attributes changes";
    const VOX_XML* lpChildA = lpXA->lpChildXML();
    const VOX_XML* lpChildB = lpXB->lpChildXML();
    if ((lpChildA == nullptr) != (lpChildB == nullptr)) return saAt + " child list appears or goes";
    if (lpChildA != nullptr) {
      if (std::string sa = saTreeDifference(*lpChildA, *lpChildB, saAt); !sa.empty()) return sa;
    }
  }
  if ((lpA == nullptr) != (lpB == nullptr)) return p_saPath + " number of elements changes";
  return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* p_lpData, std::size_t p_uSize) {
  const std::string saDoc(reinterpret_cast<const char*>(p_lpData), p_uSize);
  tavix_fuzz::g_saInput = saDoc;

  VOX_XML First;
  if (!First.bParseXML(saDoc)) {
    FUZZ_CHECK(!First.saLastError.empty(), "a failed parse says why");
    return 0;
  }
  FUZZ_CHECK(First.saLastError.empty(), First.saLastError);
  // A document without an element ("hello", "</a>") gives an empty tree,
  // which writes as the empty text; the reader refuses that as no document.
  if (First.iItems == 0) {
    FUZZ_CHECK(First.saXML().empty(), "an empty tree writes nothing");
    return 0;
  }

  std::string saWritten;
  FUZZ_CHECK(First.bXML(saWritten), First.saLastError);
  FUZZ_CHECK(saWritten.size() <= 8 * saDoc.size() + 64,
             "written " + std::to_string(saWritten.size()) + " bytes of " + std::to_string(saDoc.size()));

  VOX_XML Second;
  FUZZ_CHECK(Second.bParseXML(saWritten),
             "the written text does not read: " + Second.saLastError + "\nwritten: \"" +
                 tavix_fuzz::saEscaped(saWritten) + "\"");
  const std::string saDiff = saTreeDifference(First, Second, "");
  FUZZ_CHECK(saDiff.empty(), saDiff + "\nwritten: \"" + tavix_fuzz::saEscaped(saWritten) + "\"");
  const std::string saAgain = Second.saXML();
  FUZZ_CHECK(saAgain == saWritten, "written: \"" + tavix_fuzz::saEscaped(saWritten) + "\"\nagain:   \"" +
                                       tavix_fuzz::saEscaped(saAgain) + "\"");

  // The one-line form reads back into the same tree as well.
  const std::string saLine = First.saXML(false, -1);
  VOX_XML Third;
  FUZZ_CHECK(Third.bParseXML(saLine), "one line does not read: " + Third.saLastError);
  const std::string saLineDiff = saTreeDifference(First, Third, "");
  FUZZ_CHECK(saLineDiff.empty(), saLineDiff + "\none line: \"" + tavix_fuzz::saEscaped(saLine) + "\"");
  return 0;
}
