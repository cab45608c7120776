// TSourceEditor: a whole new text, from memory (SetText) or from a file
// (bLoadFile).
//
// Each new text goes into a fresh Scintilla document rather than into the
// emptied old one. The old document keeps per-line records (change markers,
// fold levels, line states) that, once they exist, grow line by line with
// every line the new text brings; a fresh one has none until they are used.
// It is also what lets a failed read leave the editor as it was: the old
// document is only dropped once the new text is complete.
#include "platform/source_editor.h"

#include <Qsci/qscilexer.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>

#include "foundation/u01g_common.h"
#include "foundation/u01g_encoding.h"
#include "foundation/u01g_fileio.h"
#include "platform/editor_decorations.h"
#include "platform/editor_gutter.h"
#include "platform/recovery_files.h"
#include "platform/sci_call.h"

namespace {

using B = QsciScintillaBase;

// Room for the first edits after a load before Scintilla has to move the
// whole text into a larger buffer; a short text is quickly moved, and the
// room would only sit in every editor that holds one.
constexpr std::size_t kEditRoom = 64 * 1024;
constexpr std::size_t uRoomFor(std::size_t p_uBytes) { return p_uBytes + std::min(p_uBytes, kEditRoom); }
// Scintilla's keyword sets 0 to 8, which QScintilla fills from the lexer.
constexpr int kKeywordSets = 9;
// Properties QScintilla sets itself when it takes a lexer; the lexer's own
// come from the lexer object.
const char *const kEditorProperties[] = {"fold", "fold.html"};

std::string saTextResult(const QsciScintillaBase &p_Sci, unsigned p_u4Msg, unsigned long p_u8W = 0) {
  const long i8Length = p_Sci.SendScintilla(p_u4Msg, p_u8W, static_cast<void *>(nullptr));
  if (i8Length <= 0) return {};
  std::string sa(static_cast<std::size_t>(i8Length) + 1, '\0');
  p_Sci.SendScintilla(p_u4Msg, p_u8W, static_cast<void *>(sa.data()));
  sa.resize(static_cast<std::size_t>(i8Length));
  return sa;
}

std::string saProperty(const QsciScintillaBase &p_Sci, const char *p_lpName) {
  return saTextResult(p_Sci, B::SCI_GETPROPERTY, reinterpret_cast<uintptr_t>(p_lpName));
}

}  // namespace

// Swaps a fresh document in, carrying over what Scintilla keeps with the
// document rather than with the view; unless Keep is called, the old one
// comes back on destruction, with the caret and scroll position.
class TSourceEditor::TFreshDocument {
public:
  TFreshDocument(TSourceEditor &p_Editor, std::size_t p_uExpected, bool p_bLarge = false)
      : pvt_Ed(p_Editor), pvt_bLarge(p_bLarge) {
    const QsciScintillaBase &ed = pvt_Ed;
    pvt_i8CodePage = SciCall(ed, SCI_GETCODEPAGE);
    pvt_i8TabWidth = SciCall(ed, SCI_GETTABWIDTH);
    pvt_i8Indent = SciCall(ed, SCI_GETINDENT);
    pvt_i8UseTabs = SciCall(ed, SCI_GETUSETABS);
    pvt_i8TabIndents = SciCall(ed, SCI_GETTABINDENTS);
    pvt_i8BackspaceUnindents = SciCall(ed, SCI_GETBACKSPACEUNINDENTS);
    pvt_i8LineEndTypes = SciCall(ed, SCI_GETLINEENDTYPESALLOWED);
    pvt_i8EolMode = SciCall(ed, SCI_GETEOLMODE);
    pvt_bReadOnly = SciCall(ed, SCI_GETREADONLY) != 0;
    pvt_saWordChars = saTextResult(ed, SCI_GETWORDCHARS);
    pvt_saBlankChars = saTextResult(ed, SCI_GETWHITESPACECHARS);
    pvt_saPunctuationChars = saTextResult(ed, SCI_GETPUNCTUATIONCHARS);
    for (std::size_t u = 0; u < std::size(kEditorProperties); ++u)
      pvt_saProperties[u] = saProperty(ed, kEditorProperties[u]);
    pvt_i8OldLength = SciCall(ed, SCI_GETLENGTH);
    pvt_i8Anchor = SciCall(ed, SCI_GETANCHOR);
    pvt_i8Caret = SciCall(ed, SCI_GETCURRENTPOS);
    pvt_i8TopLine = SciCall(ed, SCI_DOCLINEFROMVISIBLE, SciCall(ed, SCI_GETFIRSTVISIBLELINE));
    pvt_i8XOffset = SciCall(ed, SCI_GETXOFFSET);

    pvt_lpOld = ed.SendScintillaPtrResult(SCI_GETDOCPOINTER);
    ed.SendScintilla(SCI_ADDREFDOCUMENT, 0UL, pvt_lpOld);
    // Allocated for the whole text at once: no buffer grows while it comes in.
    // Without a highlighter every byte has the default style: a text without
    // a style buffer does not carry a second buffer of its size. A large
    // file goes without one on purpose; the next text decides afresh.
    long i8Options = SciCall(ed, SCI_GETDOCUMENTOPTIONS) & ~static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE);
    if (p_bLarge || (pvt_Ed.Kind() == TEditorKind::OutputPane && pvt_Ed.Highlighter() == nullptr))
      i8Options |= SC_DOCUMENTOPTION_STYLES_NONE;
    void *lpNew = reinterpret_cast<void *>(SciCall(ed, SCI_CREATEDOCUMENT, uRoomFor(p_uExpected), i8Options));
    ed.SendScintilla(SCI_SETDOCPOINTER, 0UL, lpNew);
    ed.SendScintilla(SCI_RELEASEDOCUMENT, 0UL, lpNew);  // the view holds it now

    SciCall(ed, SCI_SETCODEPAGE, pvt_i8CodePage);
    SciCall(ed, SCI_SETLINEENDTYPESALLOWED, pvt_i8LineEndTypes);
    SciCall(ed, SCI_SETEOLMODE, pvt_i8EolMode);
    SciCall(ed, SCI_SETTABWIDTH, pvt_i8TabWidth);
    SciCall(ed, SCI_SETINDENT, pvt_i8Indent);
    SciCall(ed, SCI_SETUSETABS, pvt_i8UseTabs);
    SciCall(ed, SCI_SETTABINDENTS, pvt_i8TabIndents);
    SciCall(ed, SCI_SETBACKSPACEUNINDENTS, pvt_i8BackspaceUnindents);
    SciCallText(ed, SCI_SETWORDCHARS, 0, pvt_saWordChars.c_str());
    SciCallText(ed, SCI_SETWHITESPACECHARS, 0, pvt_saBlankChars.c_str());
    SciCallText(ed, SCI_SETPUNCTUATIONCHARS, 0, pvt_saPunctuationChars.c_str());
    pvt_BindHighlighter();
    SciCall(ed, SCI_SETUNDOCOLLECTION, 0);
  }

  ~TFreshDocument() {
    QsciScintillaBase &ed = pvt_Ed;
    if (pvt_bKept) {
      SciCall(ed, SCI_SETREADONLY, pvt_bReadOnly);
      ed.SendScintilla(SCI_RELEASEDOCUMENT, 0UL, pvt_lpOld);
      return;
    }
    // The old document still has its text, undo history, markers and
    // highlighter; only the view's part is set again.
    ed.SendScintilla(SCI_SETDOCPOINTER, 0UL, pvt_lpOld);
    ed.SendScintilla(SCI_RELEASEDOCUMENT, 0UL, pvt_lpOld);
    SciCall(ed, SCI_SETSEL, pvt_i8Anchor, pvt_i8Caret);
    SciCall(ed, SCI_SETFIRSTVISIBLELINE, pvt_i8TopLine);
    SciCall(ed, SCI_SETXOFFSET, pvt_i8XOffset);
  }

  TFreshDocument(const TFreshDocument &) = delete;
  TFreshDocument &operator=(const TFreshDocument &) = delete;

  // The editor takes the new document, in large-file mode or not.
  void Keep() {
    pvt_bKept = true;
    pvt_Ed.pvt_SetLargeFile(pvt_bLarge);
  }
  bool bHadText() const { return pvt_i8OldLength > 0; }

private:
  // The highlighter's part that Scintilla keeps with the document: the
  // lexer itself, its properties and its word lists. The styles belong to
  // the view and stay as they are. A large file's document gets no lexer;
  // the editor's properties go with every document, so the next one has them.
  void pvt_BindHighlighter() {
    QsciScintillaBase &ed = pvt_Ed;
    QsciLexer *lpLexer = pvt_bLarge ? nullptr : pvt_Ed.lexer();
    // The lexer first: it takes only the properties set after it.
    if (lpLexer != nullptr && lpLexer->lexer() != nullptr) SciCallText(ed, SCI_SETLEXERLANGUAGE, 0, lpLexer->lexer());
    else if (lpLexer != nullptr) SciCall(ed, SCI_SETLEXER, static_cast<unsigned long>(lpLexer->lexerId()));
    for (std::size_t u = 0; u < std::size(kEditorProperties); ++u)
      ed.SendScintilla(SCI_SETPROPERTY, kEditorProperties[u], pvt_saProperties[u].c_str());
    if (lpLexer == nullptr) return;
    lpLexer->refreshProperties();
    for (int k = 0; k < kKeywordSets; ++k) {
      const char *lpWords = lpLexer->keywords(k + 1);
      SciCallText(ed, SCI_SETKEYWORDS, static_cast<unsigned long>(k), lpWords != nullptr ? lpWords : "");
    }
  }

  TSourceEditor &pvt_Ed;
  bool pvt_bLarge;
  void *pvt_lpOld = nullptr;
  bool pvt_bKept = false;
  long pvt_i8CodePage = 0, pvt_i8TabWidth = 8, pvt_i8Indent = 0, pvt_i8UseTabs = 1, pvt_i8TabIndents = 1;
  long pvt_i8BackspaceUnindents = 0, pvt_i8LineEndTypes = 0, pvt_i8EolMode = 0;
  bool pvt_bReadOnly = false;
  std::string pvt_saWordChars, pvt_saBlankChars, pvt_saPunctuationChars;
  std::string pvt_saProperties[std::size(kEditorProperties)];
  long pvt_i8OldLength = 0;
  long pvt_i8Anchor = 0, pvt_i8Caret = 0, pvt_i8TopLine = 0, pvt_i8XOffset = 0;
};

const std::uint16_t TSourceEditor::kIOResultTooLarge = static_cast<std::uint16_t>(kIOResultOSBase + EFBIG);

void TSourceEditor::pvt_SetLargeFile(bool p_bLarge) {
  pvt_Gutter->SetFoldVisible(!p_bLarge);
  if (p_bLarge == pvt_bLargeFile) return;
  pvt_bLargeFile = p_bLarge;
  if (p_bLarge) pvt_lpHighlighter = lexer();
  QsciLexer *lpWanted = p_bLarge ? nullptr : pvt_lpHighlighter;
  if (lexer() == lpWanted) return;
  // QScintilla sets word characters with a highlighter, and a new lexer takes
  // only the properties set after it: both stay as the document had them.
  const std::string saWordChars = saTextResult(*this, SCI_GETWORDCHARS);
  std::string saProperties[std::size(kEditorProperties)];
  for (std::size_t u = 0; u < std::size(kEditorProperties); ++u)
    saProperties[u] = saProperty(*this, kEditorProperties[u]);
  setLexer(lpWanted);
  SciCallText(*this, SCI_SETWORDCHARS, 0, saWordChars.c_str());
  for (std::size_t u = 0; u < std::size(kEditorProperties); ++u)
    SendScintilla(SCI_SETPROPERTY, kEditorProperties[u], saProperties[u].c_str());
  pvt_ReapplyStyles();
}

void TSourceEditor::SetText(std::string_view p_saText, bool p_bLargeFile) {
  TEditScope edits(*this);
  // An edit made earlier in the scope is marked on the text it was made in.
  pvt_FinishPendingEdit();
  pvt_bLoading = true;
  try {
    TFreshDocument Doc(*this, p_saText.size(), p_bLargeFile);
    if (!p_saText.empty())
      SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(p_saText.size()), p_saText.data());
    Doc.Keep();
    if (Doc.bHadText()) pvt_bChangedInScope = true;
  } catch (...) {
    pvt_bLoading = false;
    throw;
  }
  pvt_bLoading = false;
  // Text the program sets counts as unsaved until it is marked saved.
  pvt_StartAfresh(false);
}

bool TSourceEditor::bLoadFile(const std::string &p_saPath, std::uint16_t &p_u2IOResult) {
  TTextEncoding Encoding{TEncodingId::Bytes, false};
  return bLoadFile(p_saPath, p_u2IOResult, Encoding, false);
}

bool TSourceEditor::bLoadFile(const std::string &p_saPath, std::uint16_t &p_u2IOResult, TTextEncoding &p_Encoding,
                              bool p_bDetect) {
  // The document is swapped once the file is open and its size known; the
  // text goes in piece by piece as it is read and decoded. A guess that the
  // file is UTF-8 (no mark, no NUL) or in its mark's encoding that fails on
  // the way stops the read (bNotText), and the whole file is looked at.
  class TEditorSink : public TReadSink {
  public:
    TEditorSink(TSourceEditor &p_Editor, TEncodingId p_eId, bool p_bDetect)
        : pvt_Ed(p_Editor), pvt_eId(p_eId), pvt_bDetect(p_bDetect) {}
    void Expect(std::size_t p_uBytes) override {
      pvt_uExpected = p_uBytes;
      bExpected = true;
    }
    bool bAppend(const char *p_lpBytes, std::size_t p_uLength) override {
      std::string_view sv(p_lpBytes, p_uLength);
      pvt_uRead += p_uLength;
      if (!Decoder) {
        // The mark needs the first four bytes.
        pvt_saHead.append(sv);
        if (pvt_saHead.size() < 4 && pvt_uRead < pvt_uExpected) return true;
        Start();
        sv = pvt_saHead;
      }
      return bFeed(sv);
    }
    // After the last piece; false when the bytes ended inside a character.
    bool bFinish() {
      if (!Decoder) {
        Start();
        if (!bFeed(pvt_saHead)) return false;
      }
      if (Decoder->bFinish()) return true;
      bNotText = true;
      return false;
    }
    std::unique_ptr<TFreshDocument> Doc;
    std::unique_ptr<TTextDecoder> Decoder;
    TTextEncoding Found;
    bool bNotText = false;
    bool bExpected = false;
    bool bTooLarge = false;

  private:
    static bool p_bWide(TEncodingId p_eId) {
      return p_eId == TEncodingId::Utf16LE || p_eId == TEncodingId::Utf16BE || p_eId == TEncodingId::Utf32LE ||
             p_eId == TEncodingId::Utf32BE;
    }
    bool bFeed(std::string_view p_svBytes) {
      std::string_view svText;
      if (!Decoder->bDecode(p_svBytes, svText)) {
        bNotText = true;
        return false;
      }
      return bPut(svText);
    }
    void Start() {
      TEncodingId eMarked = TEncodingId::Utf8;
      const std::size_t uBom = uBomLength(pvt_saHead, eMarked);
      if (pvt_bDetect) {
        // A mark wins; else UTF-8 is guessed, and a NUL may mean binary.
        Found = uBom > 0 ? TTextEncoding{eMarked, true} : TTextEncoding{TEncodingId::Utf8, false};
      } else {
        Found = TTextEncoding{pvt_eId, uBom > 0 && eMarked == pvt_eId && svBomOf(pvt_eId).size() == uBom};
      }
      if (Found.bBom) pvt_saHead.erase(0, svBomOf(Found.eId).size());
      Decoder = std::make_unique<TTextDecoder>(Found.eId, pvt_bDetect && !Found.bBom);
      // The document once the encoding is known: text from two-byte units
      // is mostly half their size, with room for some letters beyond ASCII,
      // and more text grows the buffer as it comes.
      const std::size_t uGuess = p_bWide(Found.eId) ? pvt_uExpected / 2 + pvt_uExpected / 16 : pvt_uExpected;
      Doc = std::make_unique<TFreshDocument>(pvt_Ed, uGuess, pvt_Ed.pvt_bLargeFor(pvt_uExpected));
      pvt_uRoom = uRoomFor(uGuess);
      SciCall(pvt_Ed, SCI_SETSTATUS, 0);
    }
    bool bPut(std::string_view p_svText) {
      if (p_svText.empty()) return true;
      const std::size_t uNeed = pvt_uLength + p_svText.size();
      // Text that decodes longer than the engine holds is never cut short.
      if (uNeed > kMaxFileBytes) {
        bTooLarge = true;
        return false;
      }
      if (uNeed > pvt_uRoom && p_bWide(Found.eId)) {
        // Decoded text longer than guessed: grown by half at a time, as
        // Scintilla's own steps copy the whole text each.
        const std::size_t uRoom = std::max(uNeed, pvt_uRoom + pvt_uRoom / 2);
        SciCall(pvt_Ed, SCI_ALLOCATE, static_cast<long>(uRoom));
        pvt_uRoom = uRoom;
      }
      pvt_Ed.SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(p_svText.size()), p_svText.data());
      pvt_uLength = uNeed;
      // Scintilla reports a buffer it could not grow only through its status.
      return SciCall(pvt_Ed, SCI_GETSTATUS) == 0;
    }

    TSourceEditor &pvt_Ed;
    TEncodingId pvt_eId;
    bool pvt_bDetect;
    std::string pvt_saHead;
    std::size_t pvt_uExpected = 0, pvt_uRead = 0, pvt_uRoom = 0, pvt_uLength = 0;
  };

  // Refused before a byte is read: the engine could not hold it whole.
  if (FileIdentityOf(p_saPath).u8Size > kMaxFileBytes) {
    p_u2IOResult = kIOResultTooLarge;
    return false;
  }
  TEditScope edits(*this);
  pvt_FinishPendingEdit();
  const bool bChangedBefore = pvt_bChangedInScope;
  pvt_bLoading = true;
  bool bLoaded = false;
  TTextEncoding Found = p_Encoding;
  try {
    auto Sink = std::make_unique<TEditorSink>(*this, p_Encoding.eId, p_bDetect);
    const bool bRead = bReadTextFile(p_saPath, *Sink, p_u2IOResult);
    bLoaded = bRead && Sink->bExpected && Sink->bFinish();
    std::unique_ptr<TFreshDocument> Doc = std::move(Sink->Doc);
    Found = Sink->Found;
    const bool bNotText = Sink->bNotText;
    const bool bTooLarge = Sink->bTooLarge;
    Sink.reset();
    if (bTooLarge) {
      Doc.reset();
      bLoaded = false;
      p_u2IOResult = kIOResultTooLarge;
    } else if (bNotText && p_bDetect) {
      // The guess was wrong: the whole file decides, as bytes when nothing
      // else gives them back unchanged.
      Doc.reset();
      std::string saBytes, saText;
      bLoaded = bLoadTextFile(p_saPath, saBytes, p_u2IOResult);
      if (bLoaded) {
        Found = DetectEncoding(saBytes, p_Encoding.eId);
        if (Found.eId != TEncodingId::Bytes && bDecodeText(saBytes, Found, saText)) saBytes = std::move(saText);
        else Found = TTextEncoding{TEncodingId::Bytes, false};
        Doc = std::make_unique<TFreshDocument>(*this, saBytes.size(), pvt_bLargeFor(saBytes.size()));
        SciCall(*this, SCI_SETSTATUS, 0);
        if (!saBytes.empty())
          SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(saBytes.size()), saBytes.data());
        bLoaded = SciCall(*this, SCI_GETSTATUS) == 0;
        if (!bLoaded) p_u2IOResult = 100;
      }
    } else if (bNotText) {
      p_u2IOResult = 0;
    } else if (bRead && !bLoaded && !bNotText) {
      // The reader announces the size before a successful end: no document, no load.
      bLoaded = false;
      p_u2IOResult = 100;
    }
    if (bLoaded) {
      Doc->Keep();
      if (Doc->bHadText()) pvt_bChangedInScope = true;
    }
  } catch (...) {
    pvt_bLoading = false;
    pvt_bChangedInScope = bChangedBefore;
    throw;
  }
  pvt_bLoading = false;
  if (!bLoaded) {
    // Back on the old text: the pieces that went in and out were no change.
    pvt_bChangedInScope = bChangedBefore;
    SciCall(*this, SCI_SETSTATUS, 0);
    return false;
  }
  p_Encoding = Found;
  // What the file holds is the saved text.
  pvt_StartAfresh(true);
  return true;
}

TSourceEditor::TTextWriter::TTextWriter(TSourceEditor &p_Editor) : pvt_Ed(p_Editor), pvt_Scope(p_Editor) {
  pvt_Ed.pvt_FinishPendingEdit();
  pvt_bChangedBefore = pvt_Ed.pvt_bChangedInScope;
  pvt_Ed.pvt_bLoading = true;
  try {
    pvt_Doc = std::make_unique<TFreshDocument>(pvt_Ed, 0);
  } catch (...) {
    pvt_Ed.pvt_bLoading = false;
    throw;
  }
  SciCall(pvt_Ed, SCI_SETSTATUS, 0);
}

TSourceEditor::TTextWriter::~TTextWriter() {
  if (pvt_bDone) return;
  // Back on the old text: what came and went was no change.
  pvt_Doc.reset();
  pvt_Ed.pvt_bLoading = false;
  pvt_Ed.pvt_bChangedInScope = pvt_bChangedBefore;
  SciCall(pvt_Ed, SCI_SETSTATUS, 0);
}

bool TSourceEditor::TTextWriter::bAppend(std::string_view p_saBytes) {
  if (pvt_bDone || p_saBytes.empty()) return !pvt_bDone;
  const std::size_t uNeed = pvt_uLength + p_saBytes.size();
  if (uNeed > pvt_uRoom) {
    // Grown by half at a time: Scintilla's own steps are a sixth of the
    // text, and each step copies all of it.
    const std::size_t uRoom = std::max({uNeed, pvt_uRoom + pvt_uRoom / 2, kEditRoom});
    SciCall(pvt_Ed, SCI_ALLOCATE, static_cast<long>(uRoom));
    if (SciCall(pvt_Ed, SCI_GETSTATUS) != 0) {
      SciCall(pvt_Ed, SCI_SETSTATUS, 0);
      return false;
    }
    pvt_uRoom = uRoom;
  }
  pvt_Ed.SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(p_saBytes.size()), p_saBytes.data());
  const bool bOk = SciCall(pvt_Ed, SCI_GETSTATUS) == 0;
  SciCall(pvt_Ed, SCI_SETSTATUS, 0);
  pvt_uLength = static_cast<std::size_t>(SciCall(pvt_Ed, SCI_GETLENGTH));
  if (pvt_uLength > 0) pvt_chLast = static_cast<char>(SciCall(pvt_Ed, SCI_GETCHARAT, static_cast<long>(pvt_uLength) - 1));
  return bOk;
}

void TSourceEditor::TTextWriter::Commit() {
  if (pvt_bDone) return;
  pvt_Doc->Keep();
  if (pvt_Doc->bHadText()) pvt_Ed.pvt_bChangedInScope = true;
  pvt_Doc.reset();
  pvt_Ed.pvt_bLoading = false;
  pvt_bDone = true;
  // Text the program sets counts as unsaved until it is marked saved.
  pvt_Ed.pvt_StartAfresh(false);
}

void TSourceEditor::pvt_StartAfresh(bool p_bSaved) {
  SciCall(*this, SCI_SETUNDOCOLLECTION, pvt_bUndo);
  SciCall(*this, SCI_EMPTYUNDOBUFFER);
  SciCall(*this, SCI_SETSAVEPOINT);
  SciCall(*this, SCI_GOTOPOS, 0);
  pvt_Gutter->Forget();
  pvt_Decorations->Forget();
  pvt_DetectLineBreak();
  pvt_i4CaretLine = 0;
  pvt_i4EditedLineHandle = -1;
  pvt_bEditedSinceCheck = false;
  pvt_i8TypingEnd = -1;
  pvt_bSavePointValid = p_bSaved;
  pvt_LineSel = TLineSelection{};
  pvt_Gutter->LinesChanged();
}

void TSourceEditor::pvt_FollowFirstLineBreak() {
  if (SciCall(*this, SCI_GETLINECOUNT) > 1) pvt_DetectLineBreak();
}

void TSourceEditor::pvt_DetectLineBreak() {
  // Enter inserts the document's own line break: the one that ends the
  // first line.
  const long i8Length = SciCall(*this, SCI_GETLENGTH);
  const long i8End = SciCall(*this, SCI_GETLINEENDPOSITION, 0);
  auto CharAt = [this](long p_i8Pos) { return static_cast<char>(SciCall(*this, SCI_GETCHARAT, p_i8Pos)); };
  const char *lpBreak = nullptr;
  if (i8End < i8Length)
    lpBreak = CharAt(i8End) == '\n' ? "\n" : i8End + 1 < i8Length && CharAt(i8End + 1) == '\n' ? "\r\n" : "\r";
  const std::string sa = lpBreak != nullptr ? std::string(lpBreak) : pvt_saPlatformLineBreak();
  pvt_saLineBreak = sa;
  SciCall(*this, SCI_SETEOLMODE, sa == "\r\n" ? SC_EOL_CRLF : sa == "\r" ? SC_EOL_CR : SC_EOL_LF);
}
