// laz_settings - the settings tree of the editor, its built-in defaults, and
// the configuration file "tavixeditor.cfg" it is written to and read from.
//
// Standard C++ only: the GUI reaches the user through TWDErrorBox.
//
// Ownership: TWDEditorOptions owns LangXDL and ExtXDL. Every LangXDL item
// carries a TWDLangOptions* in its payload lpPtr; the list does not own it,
// TWDEditorOptions does (Init, EmptyThisClassOfData, the reader, the copy and
// the destructor free them). Use AppendLanguage and DeleteCurrentLanguage to
// add or drop a language so the payload is never leaked or freed twice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/u01g_vox_xdl.h"

// ------------------------------------------------------------------ colours
// 0..16777215 RGB with red in the low byte; negative values are system colours.
inline constexpr std::int32_t clNone = 536870911;     // no colour of its own
inline constexpr std::int32_t clDefault = 536870912;  // the toolkit's default colour
inline constexpr std::int32_t clHighlight = -2147483635;
inline constexpr std::int32_t clHighlightText = -2147483634;
inline constexpr std::int32_t clBtnFace = -2147483633;

// --------------------------------------------------------------- the model

class TWDStyle {
public:
  bool Bold = false;
  bool Italic = false;
  bool StrikeOut = false;
  bool Underline = false;

  bool bCopyFrom(const TWDStyle& p_Src);
  bool operator==(const TWDStyle&) const = default;
};

// Colour and style of one kind of token or of one editor decoration.
class TWDAttri {
public:
  std::int32_t Background = clNone;
  std::int32_t Foreground = clNone;
  std::int32_t FrameColor = clNone;
  TWDStyle Style;
  TWDStyle StyleMask;

  TWDAttri() = default;
  TWDAttri(std::int32_t p_i4Background, std::int32_t p_i4Foreground, std::int32_t p_i4FrameColor);

  bool bCopyFrom(const TWDAttri& p_Src);
  bool operator==(const TWDAttri&) const = default;
};

class TWDBookmarkOptions {
public:
  bool DrawBookmarksFirst = true;
  bool EnableKeys = true;
  bool GlyphsVisible = true;
  std::int32_t LeftMargin = 2;
  std::int32_t XOffset = 12;

  bool bCopyFrom(const TWDBookmarkOptions& p_Src);
  bool operator==(const TWDBookmarkOptions&) const = default;
};

// Cell alignment: 0 Fill, 1 LeftTop, 2 RightBottom, 3 Center.
class TWDBorderSpacing {
public:
  std::int32_t Around = 0;
  std::int32_t Bottom = 0;
  std::int32_t CellAlignHorizontal = 0;
  std::int32_t CellAlignVertical = 0;
  std::int32_t InnerBorder = 0;
  std::int32_t Left = 0;
  std::int32_t Right = 0;
  std::int32_t Top = 0;

  bool bCopyFrom(const TWDBorderSpacing& p_Src);
  bool operator==(const TWDBorderSpacing&) const = default;
};

class TWDGutter {
public:
  bool AutoSize = true;
  std::int32_t Color = clBtnFace;
  std::int16_t Cursor = -4;  // the toolkit's cursor number; -4 is IBeam
  std::int32_t LeftOffset = 0;
  std::int32_t RightOffset = 0;
  bool Visible = true;
  std::int32_t Width = 57;

  bool bCopyFrom(const TWDGutter& p_Src);
  bool operator==(const TWDGutter&) const = default;
};

// On/off behaviours of the editor component, each switching the option of the same name.
class TWDOptions {
public:
  bool AltSetsColumnMode = false;
  bool AutoIndent = true;
  bool AutoIndentOnPaste = false;
  bool AutoSizeMaxScrollWidth = false;
  bool BracketHighlight = true;
  bool DisableScrollArrows = false;
  bool DoubleClickSelectsLine = false;
  bool DragDropEditing = false;
  bool DropFiles = false;
  bool EnhanceHomeKey = false;
  bool GroupUndo = true;
  bool HalfPageScroll = false;
  bool HideRightMargin = false;
  bool HideShowScrollBars = false;
  bool KeepCaretX = false;
  bool NoCaret = false;
  bool NoSelection = false;
  bool PersistentCaret = false;
  bool RightMouseMovesCursor = false;
  bool ScrollByOneLess = false;
  bool ScrollHintFollows = false;
  bool ScrollPastEof = false;
  bool ScrollPastEol = true;
  bool ShowCtrlMouseLinks = false;
  bool ShowScrollHint = false;
  bool ShowSpecialChars = false;
  bool SmartTabDelete = false;
  bool SmartTabs = true;
  bool SpacesToTabs = false;
  bool TabIndent = false;
  bool TabsToSpaces = true;
  bool TrimTrailingSpaces = true;

  bool bCopyFrom(const TWDOptions& p_Src);
  bool operator==(const TWDOptions&) const = default;
};

class TWDOptions2 {
public:
  bool AlwaysHideVisibleCaret = false;
  bool AutoHideCursor = false;
  bool CaretSkipsSelection = false;
  bool EnhanceEndKey = false;
  bool FoldedCopyPaste = true;
  bool OverwriteBlock = true;
  bool PersistentBlock = false;

  bool bCopyFrom(const TWDOptions2& p_Src);
  bool operator==(const TWDOptions2&) const = default;
};

// Comment styles of the general-purpose highlighter.
class TWDComments {
public:
  bool AnsiStyle = false;
  bool AsmStyle = false;
  bool BasStyle = false;
  bool CStyle = false;
  bool PasStyle = false;
  bool VBStyle = false;

  bool bCopyFrom(const TWDComments& p_Src);
  bool operator==(const TWDComments&) const = default;
};

// The editor font. An empty name is the system's fixed-pitch font; height
// and size 0 are its default size.
// Pitch: 0 Default, 1 Variable, 2 Fixed. Quality: 0 Default, 1 Draft, 2 Proof,
// 3 NonAntialiased, 4 AntiAliased, 5 Cleartype, 6 CleartypeNatural.
class TWDFont {
public:
  std::uint8_t CharSet = 1;  // Windows character-set number; 1 is DEFAULT
  std::int32_t Color = clDefault;
  std::int32_t Height = 0;
  std::string Name;
  std::int32_t Orientation = 0;
  std::int32_t Pitch = 0;
  std::int32_t Quality = 0;
  std::int32_t Size = 0;
  TWDStyle Style;

  bool bCopyFrom(const TWDFont& p_Src);
  bool operator==(const TWDFont&) const = default;
};

// The settings of one language. The word lists hold one word per item, in saName.
// StringDelim: 0 SingleQuote, 1 DoubleQuote. SQLDialect: 0 Standard,
// 1 InterBase6, 2 MSSQL7, 3 MySQL, 4 Oracle, 5 Sybase, 6 Ingres, 7 MSSQL2K.
class TWDLangOptions {
public:
  TWDLangOptions(const std::string& p_saLang, const std::string& p_saValue);
  TWDLangOptions(const TWDLangOptions&) = delete;
  TWDLangOptions& operator=(const TWDLangOptions&) = delete;

  std::string saName;
  std::string saValue;
  bool ActiveDot = false;
  TWDAttri CommentAttri;
  TWDComments Comments;
  TWDAttri ConstantAttri;
  VOX_XDL Constants;
  std::string DefaultFilter;
  bool DetectPreProcessor = false;
  bool DollarVariables = false;
  TWDAttri DotAttri;
  bool Entity = false;
  TWDAttri EntityAttri;
  TWDAttri IdentifierAttri;
  std::string IdentifierChars;
  TWDAttri KeyAttri;
  VOX_XDL KeyWords;
  bool MarkUp = false;
  TWDAttri NumberAttri;
  TWDAttri ObjectAttri;
  VOX_XDL Objects;
  TWDAttri PreProcessorAttri;
  TWDAttri SpaceAttri;
  TWDAttri StringAttri;
  std::int32_t StringDelim = 0;
  TWDAttri SymbolAttri;
  TWDAttri VariableAttri;
  bool NestedComments = false;
  TWDAttri DirectiveAttri;
  TWDAttri InvalidAttri;
  TWDAttri DirectAttri;
  TWDAttri AsmAttri;
  TWDAttri DocumentAttri;
  TWDAttri OperatorAttri;
  TWDAttri PragmaAttri;
  TWDAttri TextAttri;
  TWDAttri UndefKeyAttri;
  TWDAttri ValueAttri;
  TWDAttri AttributeAttri;
  TWDAttri AttributeValueAttri;
  TWDAttri CDATAAttri;
  TWDAttri DocTypeAttri;
  TWDAttri ElementAttri;
  TWDAttri EntityRefAttri;
  TWDAttri NamespaceAttributeAttri;
  TWDAttri NamespaceAttributeValueAttri;
  TWDAttri ProcessingInstructionAttri;
  bool WantBracesParsed = false;
  TWDAttri SecondKeyAttri;
  VOX_XDL SecondKeyWords;
  TWDAttri VarAttri;
  TWDAttri InvalidSymbolAttri;
  TWDAttri BraceAttri;
  TWDAttri BracketAttri;
  TWDAttri ControlSequenceAttri;
  TWDAttri MathModeAttri;
  TWDAttri DataTypeAttri;
  TWDAttri DefaultPackageAttri;
  TWDAttri ExceptionAttri;
  TWDAttri FunctionAttri;
  TWDAttri PLSQLAttri;
  std::int32_t SQLDialect = 0;
  TWDAttri SQLPlusAttri;
  TWDAttri TableNameAttri;
  VOX_XDL TableNames;
  TWDAttri DocStringAttri;
  TWDAttri FloatAttri;
  TWDAttri NonKeyAttri;
  TWDAttri OctalAttri;
  TWDAttri SystemAttri;
  TWDAttri HexAttri;
  TWDAttri ErrorAttri;
  bool SaveOnCompile = true;
  std::string UserCompile = "compile_command_here %1";
  std::string UserRun = "%1";
  std::string User1Name = "User &1";
  std::string User1Command = "notepad %1";
  std::string User2Name = "User &2";
  std::string User2Command = "notepad %1";
  std::string User3Name = "User &3";
  std::string User3Command = "notepad %1";
  std::string User4Name = "User &4";
  std::string User4Command = "notepad %1";
  std::string User5Name = "User &5";
  std::string User5Command = "notepad %1";

  // Deep copy; word lists keep only their words, in order.
  bool bCopyFrom(const TWDLangOptions& p_Src);
};

// How the settings show an error to the user: a modal box with a title, the
// message and a single button. The GUI implements it with its question box.
class TWDErrorBox {
public:
  virtual ~TWDErrorBox() = default;
  virtual void ShowErrorBox(const std::string& p_saTitle, const std::string& p_saMessage,
                            const std::string& p_saButtonCaption) = 0;
};

// The root of the settings. BorderStyle: 0 None, 1 Single. BracketHighlightStyle:
// 0 LeftOfCursor, 1 RightOfCursor, 2 Both. DefaultSelectionMode: 0 Normal, 1 Line,
// 2 Column, 3 Current. ScrollBars: 0 None, 1 Horizontal, 2 Vertical, 3 Both,
// 4 AutoHorizontal, 5 AutoVertical, 6 AutoBoth.
//
// The Sender of the operations below is whoever shows error boxes for the
// call; it may be null (then nothing is shown). Only the reader uses it.
class TWDEditorOptions {
public:
  TWDEditorOptions();  // Init state: empty lists, empty saDefaultLang
  ~TWDEditorOptions(); // frees every language settings object
  TWDEditorOptions(const TWDEditorOptions&) = delete;
  TWDEditorOptions& operator=(const TWDEditorOptions&) = delete;

  VOX_XDL LangXDL;  // name = code, value = display name, payload = TWDLangOptions*
  VOX_XDL ExtXDL;   // name = code, value = extension without its period
  std::string saDefaultLang;
  std::int32_t BlockIndent = 2;
  TWDBookmarkOptions BookmarkOptions;
  TWDBorderSpacing BorderSpacing;
  std::int32_t BorderStyle = 1;
  std::int32_t BracketHighlightStyle = 2;
  TWDAttri BracketMatchColor;
  std::int32_t Color = 16777215;
  std::uint8_t DefaultSelectionMode = 0;
  std::int32_t ExtraCharSpacing = 0;
  std::int32_t ExtraLineSpacing = 0;
  TWDAttri FoldedCodeColor;
  TWDFont Font;
  TWDGutter Gutter;
  bool HideSelection = false;
  TWDAttri HighlightAllColor;
  TWDAttri IncrementColor;
  TWDAttri LineHighlightColor;
  std::int32_t MaxLeftChar = 1024;
  std::int32_t MaxUndo = 1024;
  TWDAttri MouseLinkColor;
  TWDOptions Options;
  TWDOptions2 Options2;
  std::int32_t RightEdge = 80;
  std::int32_t RightEdgeColor = 12632256;
  std::int32_t ScrollBars = 3;
  TWDAttri SelectedColor;
  std::int32_t TabWidth = 8;
  bool WantTabs = false;

  // Frees the language settings, empties both lists and resets the editor-wide
  // values. saDefaultLang, Font, Gutter, Options, Options2 and the style flags
  // of the decorations other than BracketMatchColor keep their values.
  void Init();
  void EmptyThisClassOfData();
  // The built-in languages, extensions and default language; for an object
  // whose lists are empty.
  void LoadDefaults();
  // Makes this object a deep copy of p_Src (language items keep their UID,
  // i8User and time stamp). True unless memory runs out.
  bool bCopyEditorOptionsFrom(TWDErrorBox* Sender, const TWDEditorOptions& p_Src);

  // Writes the whole configuration file. The old file survives any failure.
  // The cursors of both lists end on their last items.
  bool bSaveEditorOptionsToFile(TWDErrorBox* Sender, const std::string& p_saFile);
  // The same, with the I/O result code of the failing step (0 on success).
  bool bSaveEditorOptionsToFile(TWDErrorBox* Sender, const std::string& p_saFile,
                                std::uint16_t& p_u2IOResult);
  // Empties this object, then fills it from the file. False, after an error
  // box shown through Sender, when the file is missing or cannot be read;
  // the content of the lines never makes it fail.
  bool bLoadEditorOptionsFromFile(TWDErrorBox* Sender, const std::string& p_saFile);

  // Appends a language item (name p_saCode, value p_saValue) carrying a new
  // TWDLangOptions(p_saCode, ""); it becomes current. Returns that object.
  TWDLangOptions* AppendLanguage(const std::string& p_saCode, const std::string& p_saValue);
  // Frees the current language's settings and deletes its item.
  bool DeleteCurrentLanguage();
  // The settings of the current LangXDL item (null when the list is empty).
  TWDLangOptions* lpCurrentLangOptions() const;
  // The settings of the language named p_saCode (case ignored); the item
  // becomes current. Null when there is none.
  TWDLangOptions* lpFindLangOptions(const std::string& p_saCode);

private:
  void pvt_FreeLangOptions();
  void pvt_CopyFrom(const TWDEditorOptions& p_Src);
  std::string pvt_saConfigText();
};

// ------------------------------------------------ configuration file keys
// One table of keys drives both the writer and the reader, so every key is
// spelled once. Attribute groups are already expanded into their eleven keys.
namespace laz_settings_cfg {

enum class eKind {
  Integer,      // decimal (also colours)
  Boolean,      // "TRUE" / "FALSE"
  FontBoolean,  // "True" / "False": the four font-style flags only
  String,       // verbatim
  Enum,         // a name from the key's table; empty when the value has none
  WordList,     // every word followed by one blank
  ItemUID,      // language item fields: written, never read
  ItemValue,
  ItemDesc,
  ItemUser,
  Unsaved,      // a field of the model the file does not carry: copied, written
                // for no code and ignored when read
};

struct TEnumName {
  std::int32_t i4Value;
  const char* saName;
};

struct TEnumTable {
  const TEnumName* lpNames;
  std::size_t uCount;
  bool bCcaPrefix;  // the reader also takes the names with a "cca" prefix
};

using TFieldRef = std::variant<std::monostate, std::int32_t*, std::int16_t*, std::uint8_t*, bool*,
                               std::string*, VOX_XDL*>;

// Bits of the codes a language key is written for.
enum : std::uint32_t {
  cPAS = 1u << 0, cFPC = 1u << 1, cCPP = 1u << 2, cJAVA = 1u << 3, cPERL = 1u << 4,
  cHTML = 1u << 5, cXML = 1u << 6, cLFM = 1u << 7, cSH = 1u << 8, cCSS = 1u << 9,
  cPHP = 1u << 10, cTEX = 1u << 11, cSQL = 1u << 12, cPYTHON = 1u << 13, cBAS = 1u << 14,
  cGENERAL = 1u << 15,  // TEXT and every code not listed
  cEVERY = (1u << 16) - 1,
};

// The bit of a language code, compared without regard to case.
std::uint32_t u4CodeBit(const std::string& p_saCode);

template <class TOwner>
struct TCfgKey {
  std::string saKey;  // after "global." or after "lang." + code + "."
  eKind Kind;
  const TEnumTable* lpEnum;  // for eKind::Enum
  std::uint32_t u4Codes;     // language keys: the codes it is written for
  std::function<TFieldRef(TOwner&)> Field;
};

// Every global key in file order (without "global." and the extension lines).
const std::vector<TCfgKey<TWDEditorOptions>>& GlobalKeys();
// Every language key in block order.
const std::vector<TCfgKey<TWDLangOptions>>& LangKeys();

// Copies every field the key table names from p_Src to p_Dst: the copy of a
// settings record walks the same table as the reader and the writer.
void CopyKeyedFields(TWDEditorOptions& p_Dst, const TWDEditorOptions& p_Src);
void CopyKeyedFields(TWDLangOptions& p_Dst, const TWDLangOptions& p_Src);

}  // namespace laz_settings_cfg
