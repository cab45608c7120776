// u01g_vox_xml - VOX_XML, the small XML tree with its reader and writer.
//
// Each level of the tree is one VOX_XML list whose items are VOX_XMLITEMs,
// one per element. An element's children form a further VOX_XML list that
// the item owns through its payload lpPtr (stored as a VOX_DL*, like every
// nested list); lpPtr is null while the element has no child list.
//
// The reader is lenient: elements, attributes, text, CDATA sections, comments
// and one fixed declaration; closing tags are not matched against names.
// Choices made where the format leaves room:
//  * Text pieces of one element (runs, comments, CDATA, CR, TAB, LF) are
//    joined in document order. A lone piece in an element without children
//    is kept exactly; otherwise the joined text loses its leading and
//    trailing blanks, tabs, CRs and LFs. A value of only such characters is
//    empty, so indentation between child elements never becomes a value.
//  * A child level that meets a closing tag while none of its own elements is
//    open hands it back to the parent, which closes on it.
//  * A closing slash that ends a tag closes the element also right after an
//    attribute without a value ('<input disabled />').
//  * Nesting deeper than VOX_XML::kMaxNest levels fails with a message
//    instead of exhausting the stack.
//  * An empty tag ("<>", or one that splits into no token such as '< ">')
//    adds nothing, not even an empty child list.
//  * An element name the writer could not write back is refused ("Invalid
//    Node Name."): empty, holding a blank, "=" or a double quote (possible
//    through a quoted name), or beginning with "/", "?", "!--" or "![CDATA[".
//  * Running out of memory fails the parse or the write with saLastError;
//    no exception leaves the reader or the writer.
//
// The writer writes what the reader reads back into the same tree (names,
// values, attributes, children), so write, read, write gives the same text:
//  * markup characters in values and attribute values become entities, and
//    bytes below 32 character references ("&#09;"), which the reader decodes;
//  * a CDATA value that holds "]]>" is split into several sections, which
//    read back into the same value;
//  * indentation grows two blanks a level down to depth kMaxIndentNest and
//    stays there, so the output of any document the reader accepts is at
//    most a few times its size (escaping a quote costs six bytes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u01g_vox_xdl.h"

class VOX_TOKENIZER;
class VOX_XML;

// One token of a tag's text: the name, an attribute, "=", or a value.
struct VOX_XMLTAGTOKEN {
  std::string saToken;
  bool bQuoted = false;  // stood between double quotes
};

// Splits a tag's text (what stands between "<" and ">") exactly as a
// VOX_TOKENIZER with separators blank and "=", whitespace blank and the
// double quote as quote character would, into p_aTokens[0 .. result - 1].
// The vector only grows, so its strings are reused from tag to tag instead
// of allocating a token item each.
std::int32_t i4SplitXMLTag(std::string_view p_saTag, std::vector<VOX_XMLTAGTOKEN>& p_aTokens);

// One token of a document, viewing into the document's text.
struct VOX_XMLDOCTOKEN {
  std::string_view saToken;  // without the quote texts
  std::int32_t iQuoteID = 0; // 0 text, 1 CDATA section, 2 comment, 3 tag
};

// Splits a document exactly as the reader's VOX_TOKENIZER would (separators
// CR, LF and TAB; quote pairs "<![CDATA[" "]]>", "<!--" "-->", "<" ">", in
// that order; quote texts not case-sensitive), replacing p_aTokens. Every
// token is a stretch of the text, so none is copied: the tokens stay valid
// while p_saXML does.
void SplitXMLDocument(std::string_view p_saXML, std::vector<VOX_XMLDOCTOKEN>& p_aTokens);

class VOX_XMLITEM : public VOX_XDLITEM {
public:
  VOX_XMLITEM();  // saClassName "VOX_XMLITEM"
  // Frees the attributes and the child list (the whole subtree).
  ~VOX_XMLITEM() override;

  bool bCData = false;  // the value came from a CDATA section; written back as one
  VOX_XDL AttrXDL;      // attributes in document order: saName, saValue (decoded)

  // The child list hung on lpPtr, or null.
  VOX_XML* lpChildXML() const;
  // The child list, created empty when there is none yet.
  VOX_XML* lpEnsureChildXML();
};

class VOX_XML : public VOX_XDL {
public:
  // Deepest nesting the reader accepts; a document nested deeper fails.
  static constexpr std::int32_t kMaxNest = 1000;
  // Depth whose indentation (2 x (depth - 1) blanks) the writer uses for
  // every deeper level.
  static constexpr std::int32_t kMaxIndentNest = 16;

  VOX_XML();  // saClassName "VOX_XML", saLastError empty
  ~VOX_XML() override;

  std::string saLastError;  // text of the last parse error; emptied when a parse starts

  // --- hooks ---
  VOX_DLITEM* pvt_CreateItem() override;            // new VOX_XMLITEM
  void pvt_DestroyItem(VOX_DLITEM* p_lp) override;  // child list first when bDestroyNestedLists

  // The current item as a VOX_XMLITEM (null when the list is empty).
  VOX_XMLITEM* lpXMLItem() const { return static_cast<VOX_XMLITEM*>(lpItem); }
  // The current item's child list, or null (also when the list is empty).
  VOX_XML* Item_lpChildXML() const;

  // Parses p_saXML and appends the elements found to this list (the list is
  // not emptied first). False with saLastError on failure; elements built
  // before the failure stay. The cursor goes back to its old position when
  // that still exists. The document is split with SplitXMLDocument, which
  // cuts as bParseNode's tokenizer would without a list item per token.
  bool bParseXML(const std::string& p_saXML);

  // The whole list as indented text, CR LF line ends: saXML(false, 1).
  // Empty when memory runs out (see bXML).
  std::string saXML();
  // All items (or only the current one) at nesting depth i4Nest. A negative
  // depth writes one line without indentation or line breaks.
  std::string saXML(bool p_bRenderThisNodeAndChildrenOnly, std::int32_t i4Nest);
  // The same into p_saOut; false with saLastError (and p_saOut empty) when
  // memory runs out.
  bool bXML(std::string& p_saOut);
  bool bXML(std::string& p_saOut, bool p_bRenderThisNodeAndChildrenOnly, std::int32_t i4Nest);

  // Parses one level of a document into p_XML, and the levels below it,
  // starting at p_TK's current token; p_TK holds the document tokenized with
  // the reader's settings (see SplitXMLDocument). Errors go to this object's
  // saLastError. The level's result is bOk.
  bool bParseNode(VOX_TOKENIZER& p_TK, std::int32_t& p_i4Line, bool& bOk, VOX_XML& p_XML,
                  std::int32_t p_i4Nest);

private:
  // One level of the document, walking the tokens through p_Cursor.
  template <class CURSOR>
  bool pvt_bParseLevel(CURSOR& p_Cursor, std::int32_t& p_i4Line, bool& bOk, VOX_XML& p_XML,
                       std::int32_t p_i4Nest);
  void pvt_AppendXML(std::string& p_saOut, bool p_bCurrentOnly, std::int32_t p_i4Nest);
  // Opens the element of the tag p_saTag in p_XML. Null for an empty tag and
  // for a refused name (then in pvt_saRefusedName); p_bOpen tells whether
  // the element stays open (not self-closing).
  VOX_XMLITEM* pvt_lpOpenElement(std::string_view p_saTag, VOX_XML& p_XML, bool& p_bOpen);
  // A tag that splits into no token at all, such as "<>".
  bool pvt_bEmptyTag(std::string_view p_saTag);
  std::string pvt_saRefusedName;
  // The tokens of the tag being opened; shared by all levels of one parse,
  // since a level is done with them before it starts a child level.
  std::vector<VOX_XMLTAGTOKEN> pvt_aTagTokens;
};
