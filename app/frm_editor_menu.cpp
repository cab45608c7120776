// The menu tree, the toolbar and the diagnostic labels of the main window,
// all built from tables.
#include "app/frm_editor.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "app/toolbar_icons.h"
#include "tools/beautifier.h"
#include "tools/editing_tools.h"
#include "tools/find_replace.h"
#include "tools/key_preview.h"
#include "tools/macros.h"
#include "tools/text_commands.h"

namespace {

// How pvt_BuildMenusAndToolbar treats a row. A Submenu becomes a QMenu that later rows can name as
// their parent. An Item becomes a QAction added to its parent menu. A Separator becomes a
// separator in its parent menu. A Button becomes a QAction on ToolBar1, drawn with the icon at
// i4Image.
enum class TRowKind { Submenu, Item, Separator, Button };

// Bits OR-ed into TActionRow::u4Flags. Hidden, disabled and checkable only shape the QAction. The
// key bits are read only by pvt_InstallShortcuts, whose preview calls the handler directly, so
// hiding or disabling an item never silences its key.
enum : unsigned {
  rfHidden = 1u,
  rfDisabled = 2u,
  // The key is shown in the caption but belongs to the editor (undo,
  // clipboard) or the window system (Alt+F4): the key preview leaves it alone.
  rfKeyShownOnly = 4u,
  // The key works whatever the state of Ctrl (F3 with or without it).
  rfAnyCtrl = 8u,
  // The key runs the command only when the document has language settings;
  // otherwise it goes on to the editor.
  rfNeedsLanguage = 16u,
  // A switch: the item shows a check mark, which its handler keeps right.
  rfCheckable = 32u,
  // Alt matters on this function key (F4 alone, while Alt+F4 closes the window).
  rfAltMatters = 64u,
};

using THandler = void (*)(TfrmEditor&);

// One row of kRows per menu entry, submenu, separator or toolbar button. A row whose parent is a
// menu must come after that menu's Submenu row, because the parent is looked up by name while the
// rows are built in table order.
struct TActionRow {
  // The name is the key for Action() and for the key preview. It also becomes the object name of
  // the action, and of the menu or button built for the row.
  const char* saName;
  const char* saParent;  // a menu name, "" for the menu bar, "ToolBar1" for buttons
  // Decides which branch of pvt_BuildMenusAndToolbar builds the row, and so which of the other
  // fields are read.
  TRowKind Kind;
  // Decoded as UTF-8. An "&" marks the Qt mnemonic letter. Separator rows carry "-", which is
  // never shown.
  const char* saCaption;
  // The key as the caption shows it, "" for none: "Cntl+N" (or "Cntl-N"),
  // "Shift+F3", "F9", "Alt+F4", "Cntl++"; several keys with ", " between
  // them. The main window runs the handler for it before the editor sees it
  // (see the flags).
  const char* saKey;
  // Used as the tooltip and status tip. For a button, its first line is also the accessible name.
  // An empty hint makes the tooltip fall back to the caption.
  const char* saHint;
  THandler Handler;  // null: the item does nothing when chosen
  // Defaults to 0, so most rows can leave both this field and the image index out.
  unsigned u4Flags = 0;
  int i4Image = -1;  // toolbar image index
};

using K = TRowKind;

// The menu, the toolbar and the keys. Captions as stored; Editor_Init
// appends each key's text.
const TActionRow kRows[] = {
    {"mnuFile", "", K::Submenu, "&File", "", "", nullptr},
    {"mnuFile_New", "mnuFile", K::Item, "&New", "Cntl+N", "", +[](TfrmEditor& f) { f.bEditor_FileNew(); }},
    {"mnuFile_Open", "mnuFile", K::Item, "&Open", "Cntl+O", "", +[](TfrmEditor& f) { f.Editor_Open(); }},
    {"mnuFile_OpenSameDir", "mnuFile", K::Item, "Open from same &folder...", "", "",
     +[](TfrmEditor& f) { f.bEditor_FileOpenSameDir(); }},
    // Captions and visibility of the entries come from the state file when the menu opens.
    {"mnuFile_Recent", "mnuFile", K::Submenu, "Recen&t Files", "", "", nullptr},
    {"mnuFile_Recent01", "mnuFile_Recent", K::Item, "1", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(0); }},
    {"mnuFile_Recent02", "mnuFile_Recent", K::Item, "2", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(1); }},
    {"mnuFile_Recent03", "mnuFile_Recent", K::Item, "3", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(2); }},
    {"mnuFile_Recent04", "mnuFile_Recent", K::Item, "4", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(3); }},
    {"mnuFile_Recent05", "mnuFile_Recent", K::Item, "5", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(4); }},
    {"mnuFile_Recent06", "mnuFile_Recent", K::Item, "6", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(5); }},
    {"mnuFile_Recent07", "mnuFile_Recent", K::Item, "7", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(6); }},
    {"mnuFile_Recent08", "mnuFile_Recent", K::Item, "8", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(7); }},
    {"mnuFile_Recent09", "mnuFile_Recent", K::Item, "9", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(8); }},
    {"mnuFile_Recent10", "mnuFile_Recent", K::Item, "10", "", "", +[](TfrmEditor& f) { f.mnuFile_RecentClick(9); }},
    {"mnuFile_RecentSep", "mnuFile_Recent", K::Separator, "-", "", "", nullptr},
    {"mnuFile_RecentClear", "mnuFile_Recent", K::Item, "&Clear List", "", "",
     +[](TfrmEditor& f) { f.mnuFile_RecentClearClick(); }},
    {"mnuFile_Sep01", "mnuFile", K::Separator, "-", "", "", nullptr},
    {"mnuFile_Revert", "mnuFile", K::Item, "&Revert", "", "", +[](TfrmEditor& f) { f.bEditor_FileRevert(); }},
    // The encodings' items come from their list (frm_editor_encoding.cpp).
    {"mnuFile_ReopenEncoding", "mnuFile", K::Submenu, "Reopen with En&coding", "", "", nullptr},
    {"mnuFile_FallbackEncoding", "mnuFile", K::Submenu, "Fa&llback Encoding", "", "", nullptr},
    {"mnuFile_Sep02", "mnuFile", K::Separator, "-", "", "", nullptr},
    {"mnuFile_Save", "mnuFile", K::Item, "&Save", "Cntl+S", "", +[](TfrmEditor& f) { f.Editor_Save(); }},
    {"mnuFile_SaveAs", "mnuFile", K::Item, "Save &As...", "", "", +[](TfrmEditor& f) { f.bEditor_FileSaveAs(); }},
    {"mnuFile_SaveEncoding", "mnuFile", K::Submenu, "Save &with Encoding", "", "", nullptr},
    {"mnuFile_Sep03", "mnuFile", K::Separator, "-", "", "", nullptr},
    {"mnuFile_Print", "mnuFile", K::Item, "&Print...", "Cntl+P", "", +[](TfrmEditor& f) { f.bEditor_Print(); }},
    {"mnuFile_ExportPdf", "mnuFile", K::Item, "&Export to PDF...", "", "", +[](TfrmEditor& f) { f.bEditor_ExportPdf(); }},
    {"mnuFile_Sep04", "mnuFile", K::Separator, "-", "", "", nullptr},
    {"mnuFile_DocInfo", "mnuFile", K::Item, "&Document Info", "", "", +[](TfrmEditor& f) { f.Editor_DocInfo(); }},
    {"mnuFile_Sep05", "mnuFile", K::Separator, "-", "", "", nullptr},
    {"mnuFile_Exit", "mnuFile", K::Item, "Exit", "Alt+F4", "", +[](TfrmEditor& f) { f.mnuFile_ExitClick(); }, rfKeyShownOnly},

    {"mnuEdit", "", K::Submenu, "&Edit", "", "", nullptr},
    {"mnuEdit_Undo", "mnuEdit", K::Item, "Undo", "Cntl-Z", "", +[](TfrmEditor& f) { f.Tools()->TextCommands().bEditor_Undo(); }, rfKeyShownOnly},
    {"mnuEdit_Redo", "mnuEdit", K::Item, "Redo", "Cntl-R", "", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_RedoClick(); }},
    {"mnuEdit_Cut", "mnuEdit", K::Item, "&Cut", "Cntl-X", "CNTL + X", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_CutClick(); }, rfKeyShownOnly},
    {"mnuEdit_Copy", "mnuEdit", K::Item, "&Copy", "Cntl-C", "CNTL + C", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_CopyClick(); }, rfKeyShownOnly},
    {"mnuEdit_Paste", "mnuEdit", K::Item, "&Paste", "Cntl-V", "CNTL + V", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_PasteClick(); }, rfKeyShownOnly},
    {"mnuEdit_SelectAll", "mnuEdit", K::Item, "Select &All", "", "",
     +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_SelectAllClick(); }},
    {"mnuEdit_UpCase", "mnuEdit", K::Item, "Change to &Uppercase", "Cntl-U", "",
     +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_UpCaseClick(); }},
    {"mnuEdit_LoCase", "mnuEdit", K::Item, "Change to &Lowercase", "Cntl-L", "",
     +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_LoCaseClick(); }},
    {"mnuEdit_ProperCase", "mnuEdit", K::Item, "&Proper Case", "", "",
     +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_ProperCaseClick(); }},
    {"mnuEdit_Find", "mnuEdit", K::Item, "&Find...", "Cntl-F", "", +[](TfrmEditor& f) { f.Tools()->FindReplace().Editor_Find(); }},
    {"mnuEdit_FindPrevious", "mnuEdit", K::Item, "Find &Previous...", "Shift+F3", "SHIFT + F3",
     +[](TfrmEditor& f) { f.Tools()->FindReplace().mnuEdit_FindPreviousClick(); }, rfAnyCtrl},
    {"mnuEdit_FindNext", "mnuEdit", K::Item, "Find &Next...", "F3", "F3", +[](TfrmEditor& f) { f.Tools()->FindReplace().mnuEdit_FindNextClick(); }, rfAnyCtrl},
    {"mnuEdit_Replace", "mnuEdit", K::Item, "R&eplace", "Cntl+H", "CNTL + H", +[](TfrmEditor& f) { f.Tools()->FindReplace().Editor_Replace(); }},
    {"mnuEdit_FindInFiles", "mnuEdit", K::Item, "Fin&d in Files...", "Cntl+Shift+F", "",
     +[](TfrmEditor& f) { f.Editor_FindInFiles(); }},
    {"mnuEdit_GotoLine", "mnuEdit", K::Item, "&Go to line number...", "Cntl+G", "",
     +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_GotoLineClick(); }},
    {"mnuEdit_InsertFile", "mnuEdit", K::Item, "&Insert File", "Cntl+I", "",
     +[](TfrmEditor& f) { f.mnuEdit_InsertFileClick(); }},
    {"mnuEdit_LineBreaks", "mnuEdit", K::Submenu, "Convert Line &Breaks", "", "", nullptr},
    {"mnuEdit_LineBreaksCRLF", "mnuEdit_LineBreaks", K::Item, "To &CRLF (Windows)", "", "",
     +[](TfrmEditor& f) { f.mnuEdit_ConvertLineBreaksClick("\r\n"); }},
    {"mnuEdit_LineBreaksLF", "mnuEdit_LineBreaks", K::Item, "To &LF (Unix)", "", "",
     +[](TfrmEditor& f) { f.mnuEdit_ConvertLineBreaksClick("\n"); }},
    {"mnuEdit_LineBreaksCR", "mnuEdit_LineBreaks", K::Item, "To C&R (classic Mac)", "", "",
     +[](TfrmEditor& f) { f.mnuEdit_ConvertLineBreaksClick("\r"); }},

    {"mnuView", "", K::Submenu, "&View", "", "", nullptr},
    {"mnuView_WordWrap", "mnuView", K::Item, "&Word Wrap", "", "", +[](TfrmEditor& f) { f.mnuView_WordWrapClick(); },
     rfCheckable},
    {"mnuView_Sep01", "mnuView", K::Separator, "-", "", "", nullptr},
    // Ctrl+0 goes to bookmark 0 in the editor, so resetting takes Ctrl+Alt+0.
    {"mnuView_ZoomIn", "mnuView", K::Item, "Zoom &In", "Cntl+=, Cntl++", "", +[](TfrmEditor& f) { f.mnuView_ZoomClick(1); }},
    {"mnuView_ZoomOut", "mnuView", K::Item, "Zoom &Out", "Cntl+-", "", +[](TfrmEditor& f) { f.mnuView_ZoomClick(-1); }},
    {"mnuView_ZoomReset", "mnuView", K::Item, "&Reset Zoom", "Cntl+Alt+0", "",
     +[](TfrmEditor& f) { f.mnuView_ZoomClick(0); }},

    {"mnuTools", "", K::Submenu, "&Tools", "", "", nullptr},
    {"mnuTools_Macros", "mnuTools", K::Submenu, "&Macros", "", "", nullptr, rfHidden},
    {"mnuMac_Record", "mnuTools_Macros", K::Item, "&Begin Recording...", "", "", nullptr},
    {"mnuMac_01", "mnuTools_Macros", K::Item, "Macro &1", "", "", nullptr},
    {"mnuMac_02", "mnuTools_Macros", K::Item, "Macro &2", "", "", nullptr},
    {"mnuMac_03", "mnuTools_Macros", K::Item, "Macro &3", "", "", nullptr},
    {"mnuMac_04", "mnuTools_Macros", K::Item, "Macro &4", "", "", nullptr},
    {"mnuMac_05", "mnuTools_Macros", K::Item, "Macro &5", "", "", nullptr},
    {"mnuMac_06", "mnuTools_Macros", K::Item, "Macro &6", "", "", nullptr},
    {"mnuMac_07", "mnuTools_Macros", K::Item, "Macro &7", "", "", nullptr},
    {"mnuMac_08", "mnuTools_Macros", K::Item, "Macro &8", "", "", nullptr},
    {"mnuMac_09", "mnuTools_Macros", K::Item, "Macro &9", "", "", nullptr},
    {"mnuMac_10", "mnuTools_Macros", K::Item, "Macro 1&0", "", "", nullptr},
    {"mnuTools_Beautify", "mnuTools", K::Submenu, "&Beautify...", "", "", nullptr, rfHidden},
    {"mnuBea_SQL", "mnuTools_Beautify", K::Item, "SQL", "", "", +[](TfrmEditor& f) { f.Tools()->Beautifier().mnuBea_SQLClick(); }},
    {"mnuBea_XML", "mnuTools_Beautify", K::Item, "XML/HTML", "", "", +[](TfrmEditor& f) { f.Tools()->Beautifier().mnuBea_XMLClick(); }},
    {"mnuBea_C", "mnuTools_Beautify", K::Item, "C", "", "", nullptr},
    {"mnuBea_CPP", "mnuTools_Beautify", K::Item, "C++", "", "", nullptr},
    {"mnuBea_PHP", "mnuTools_Beautify", K::Item, "PHP", "", "", nullptr},
    {"mnuTools_Calculator", "mnuTools", K::Item, "Calculator", "", "",
     +[](TfrmEditor& f) { f.mnuTools_CalculatorClick(); }},
    {"mnuTool_OpenConfig", "mnuTools", K::Item, "Open &Config File Directly", "", "",
     +[](TfrmEditor& f) { f.mnuTool_OpenConfigClick(); }},
    {"mnuTools_Options", "mnuTools", K::Item, "&Options...", "", "", +[](TfrmEditor& f) { f.mnuTools_OptionsClick(); }},

    {"mnuRun", "", K::Submenu, "&Run", "", "", nullptr},
    {"mnuRun_Compile", "mnuRun", K::Item, "&Compile", "Shift+F9", "", +[](TfrmEditor& f) { f.bEditor_Compile(); }, rfNeedsLanguage},
    {"mnuRun_Run", "mnuRun", K::Item, "&Run", "F9", "", +[](TfrmEditor& f) { f.bEditor_RunCompiled(); }, rfNeedsLanguage},
    {"mnuRun_InTerminal", "mnuRun", K::Item, "Run in a &Terminal", "", "",
     +[](TfrmEditor& f) { f.mnuRun_InTerminalClick(); }, rfCheckable},
    {"mnuRun_Browser", "mnuRun", K::Item, "Open In &Browser", "Cntl+B", "", +[](TfrmEditor& f) { f.bEditor_BrowserView(); }},
    {"mnuRun_User1", "mnuRun", K::Item, "User 1", "", "", +[](TfrmEditor& f) { f.Editor_UserCommand(1); }},
    {"mnuRun_User2", "mnuRun", K::Item, "User 2", "", "", +[](TfrmEditor& f) { f.Editor_UserCommand(2); }},
    {"mnuRun_User3", "mnuRun", K::Item, "User 3", "", "", +[](TfrmEditor& f) { f.Editor_UserCommand(3); }},
    {"mnuRun_User4", "mnuRun", K::Item, "User 4", "", "", +[](TfrmEditor& f) { f.Editor_UserCommand(4); }},
    {"mnuRun_User5", "mnuRun", K::Item, "User 5", "", "", +[](TfrmEditor& f) { f.Editor_UserCommand(5); }},
    {"mnuRun_Sep01", "mnuRun", K::Separator, "-", "", "", nullptr},
    {"mnuRun_NextMessage", "mnuRun", K::Item, "Next &Message", "F4", "", +[](TfrmEditor& f) { f.mnuRun_NextMessageClick(); },
     rfAltMatters},
    {"mnuRun_PreviousMessage", "mnuRun", K::Item, "Pre&vious Message", "Shift+F4", "",
     +[](TfrmEditor& f) { f.mnuRun_PreviousMessageClick(); }, rfAltMatters},

    {"mnuHelp", "", K::Submenu, "&Help", "", "", nullptr},
    {"mnuHelp_About", "mnuHelp", K::Item, "&About...", "", "", +[](TfrmEditor& f) { f.mnuHelp_AboutClick(); }},
    {"mnuHelp_Status", "mnuHelp", K::Item, "&Status", "", "", +[](TfrmEditor& f) { f.mnuHelp_StatusClick(); }},
    {"mnuHelp_Update", "mnuHelp", K::Item, "&Updates...", "", "", +[](TfrmEditor& f) { f.mnuHelp_UpdateClick(); }},
    {"mnuHelp_Sep01", "mnuHelp", K::Separator, "-", "", "", nullptr},
    {"mnuHelp_Feedback", "mnuHelp", K::Item, "Send us &feedback...", "", "",
     +[](TfrmEditor& f) { f.mnuHelp_FeedbackClick(); }},
    {"mnuHelp_BugReport", "mnuHelp", K::Item, "Submit a &Bug Report...", "", "",
     +[](TfrmEditor& f) { f.mnuHelp_BugReportClick(); }},
    {"mnuHelp_Sep02", "mnuHelp", K::Separator, "-", "", "", nullptr},
    {"mnuHelp_Help", "mnuHelp", K::Item, "Online &Help ...", "", "", +[](TfrmEditor& f) { f.mnuHelp_HelpClick(); }},

    {"tbNew", "ToolBar1", K::Button, "New", "", "New", +[](TfrmEditor& f) { f.bEditor_FileNew(); }, 0, 0},
    {"tbOpen", "ToolBar1", K::Button, "tbOpen", "", "Open", +[](TfrmEditor& f) { f.Editor_Open(); }, 0, 1},
    {"tbSave", "ToolBar1", K::Button, "tbSave", "", "Save", +[](TfrmEditor& f) { f.Editor_Save(); }, 0, 2},
    {"tbSaveAs", "ToolBar1", K::Button, "tbSaveAs", "", "Save As", +[](TfrmEditor& f) { f.bEditor_FileSaveAs(); }, 0,
     3},
    {"tbCut", "ToolBar1", K::Button, "tbCut", "", "Cut", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_CutClick(); }, 0, 5},
    {"tbCopy", "ToolBar1", K::Button, "tbCopy", "", "Copy", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_CopyClick(); }, 0, 4},
    {"tbPaste", "ToolBar1", K::Button, "tbPaste", "", "Paste", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_PasteClick(); }, 0, 6},
    {"tbFind", "ToolBar1", K::Button, "tbFind", "", "Find", +[](TfrmEditor& f) { f.Tools()->FindReplace().Editor_Find(); }, 0, 7},
    {"tbUndo", "ToolBar1", K::Button, "tbUndo", "", "Undo", +[](TfrmEditor& f) { f.Tools()->TextCommands().bEditor_Undo(); }, 0, 8},
    {"tbRedo", "ToolBar1", K::Button, "tbRedo", "", "Redo", +[](TfrmEditor& f) { f.Tools()->TextCommands().mnuEdit_RedoClick(); }, 0, 9},
    {"tbStopRecord", "ToolBar1", K::Button, "tbStopRecord", "",
     "Click this button to stop macro recording. \r\nShift+Ctrl+R: Start Recording  \r\n"
     "Shift+F5: Replay your recording.\r\nNote: Recording Column Editting is not supported at this time.",
     +[](TfrmEditor& f) { f.Tools()->Macros().tbStopRecordClick(); }, rfDisabled, 10},
    {"tbCompile", "ToolBar1", K::Button, "&Compile", "", "Compile", +[](TfrmEditor& f) { f.bEditor_Compile(); }, 0, 11},
    {"tbRun", "ToolBar1", K::Button, "&Run", "", "Run", +[](TfrmEditor& f) { f.bEditor_RunCompiled(); }, 0, 12},
    {"tbBrowser", "ToolBar1", K::Button, "Open In &Browser", "", "Browser",
     +[](TfrmEditor& f) { f.bEditor_BrowserView(); }, 0, 13},
    {"tbUser1", "ToolBar1", K::Button, "User 1", "", "User 1 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(1); },
     0, 14},
    {"tbUser2", "ToolBar1", K::Button, "User 2", "", "User 2 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(2); },
     0, 15},
    {"tbUser3", "ToolBar1", K::Button, "User 3", "", "User 3 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(3); },
     0, 16},
    {"tbUser4", "ToolBar1", K::Button, "User 4", "", "User 4 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(4); },
     0, 17},
    {"tbUser5", "ToolBar1", K::Button, "User 5", "", "User 5 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(5); },
     0, 18},
    {"tbCompilerWindowToggle", "ToolBar1", K::Button, "", "", "Toggle Compiler Output Pane",
     +[](TfrmEditor& f) { f.tbCompilerWindowToggleClick(); }, 0, 19},
};

// One physical key combination the key preview matches. u2Key is a Windows virtual-key code and
// Held is the set of modifiers that must be down. One table key may give several of these.
struct TParsedKey {
  std::uint16_t u2Key = 0;
  TShiftState Held = 0;
  TShiftState Ignored = 0;  // modifiers whose state does not matter
  // Set only for F1 to F24. pvt_InstallShortcuts then lets Alt be ignored on them unless the row
  // has rfAltMatters.
  bool bFunctionKey = false;
};

// One key: modifiers ("Cntl", "Shift", "Alt"), each followed by "+" or "-",
// then a letter, a digit, a function key, "=", "+" or "-". A key may stand
// for more than one physical key: "+" is Shift+= on most layouts and a key of
// its own on others and on the keypad; "-" is also the keypad's.
std::vector<TParsedKey> ParseOneKey(std::string_view p_svKey) {
  // Collects the modifiers first; With then copies them into each variant of the key.
  TParsedKey Key;
  std::string_view svRest = p_svKey;
  // A last "+" or "-" is the key itself, not a separator.
  while (svRest.size() > 1) {
    // Either sign separates, so "Cntl-Z" and "Cntl+Z" parse the same.
    const std::size_t uSep = svRest.find_first_of("+-");
    if (uSep == std::string_view::npos) break;
    const std::string_view svMod = svRest.substr(0, uSep);
    // The modifiers are OR-ed in, so naming one twice changes nothing.
    if (svMod == "Cntl") Key.Held |= ssCtrl;
    else if (svMod == "Shift") Key.Held |= ssShift;
    else if (svMod == "Alt") Key.Held |= ssAlt;
    else throw std::logic_error("unknown modifier in the key " + std::string(p_svKey));
    svRest.remove_prefix(uSep + 1);
  }
  // The values of the Windows constants VK_ADD and VK_SUBTRACT (the keypad keys) and VK_OEM_PLUS
  // and VK_OEM_MINUS (the main-keyboard "=" and "-" keys).
  constexpr std::uint16_t vkAdd = 107, vkSubtract = 109, vkOemPlus = 187, vkOemMinus = 189;
  // Builds one variant from the modifiers collected so far, giving it its own key code and the
  // modifiers whose state it ignores.
  auto With = [&Key](std::uint16_t p_u2Key, TShiftState p_Ignored = 0) {
    TParsedKey Other = Key;
    Other.u2Key = p_u2Key;
    Other.Ignored = p_Ignored;
    return Other;
  };
  // Longer names give '\0' here, so they skip the single-character cases and reach the
  // function-key test. A lone "F" counts as the letter F.
  const char ch = svRest.size() == 1 ? svRest[0] : '\0';
  if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')) {
    return {With(static_cast<std::uint16_t>(ch))};  // letters and digits are their own virtual-key codes
  }
  // "=" is the main-keyboard key pressed without Shift.
  if (ch == '=') return {With(vkOemPlus)};
  // "Cntl++" gives two entries: {Ctrl, 187, Shift ignored} and {Ctrl, 107}. The first matches
  // whether or not the layout needs Shift to type "+"; the second matches the keypad plus.
  if (ch == '+') return {With(vkOemPlus, ssShift), With(vkAdd)};
  // The main-keyboard minus and the keypad minus both count, and no modifier is ignored on either.
  if (ch == '-') return {With(vkOemMinus), With(vkSubtract)};
  // "F3" gives std::stoi("3") = 3, so code 111 + 3 = 114. A tail with no leading digits makes
  // std::stoi throw.
  if (svRest.size() >= 2 && svRest[0] == 'F') {
    const int i4N = std::stoi(std::string(svRest.substr(1)));
    if (i4N < 1 || i4N > 24) throw std::logic_error("bad function key " + std::string(p_svKey));
    TParsedKey Function = With(static_cast<std::uint16_t>(111 + i4N));  // VK_F1 is 112
    Function.bFunctionKey = true;
    return {Function};
  }
  // Also reached for lowercase letters, other punctuation and an empty name.
  throw std::logic_error("unknown key " + std::string(p_svKey));
}

// A row's keys, ", " between them. A malformed key is a fault of the table above.
std::vector<TParsedKey> ParseKey(std::string_view p_svKeys) {
  // "Cntl+=, Cntl++" splits into "Cntl+=" (one key) and "Cntl++" (two keys), which gives three
  // entries.
  std::vector<TParsedKey> aKeys;
  for (;;) {
    // Splits only at comma-plus-space; the last piece (npos) is parsed whole.
    const std::size_t uComma = p_svKeys.find(", ");
    const std::vector<TParsedKey> aOne = ParseOneKey(p_svKeys.substr(0, uComma));
    aKeys.insert(aKeys.end(), aOne.begin(), aOne.end());
    if (uComma == std::string_view::npos) return aKeys;
    // Skips the comma and the space.
    p_svKeys.remove_prefix(uComma + 2);
  }
}

// One diagnostic label: its name, its position in pixels inside the client area, and its starting
// text.
struct TLabelRow {
  const char* saName;
  int i4Left;
  int i4Top;
  const char* saCaption;
  QLabel* TStatusReadouts::*Readout = nullptr;  // the value a tool writes; none for a caption
};

// The diagnostic read-outs, three rows; their values are kept up to date by
// the selection tracking.
const TLabelRow kLabels[] = {
    {"Label4", 8, 48, "Selection Mode:"},
    {"lblselectionmodevalue", 88, 48, "smvalue", &TStatusReadouts::lpSelectionMode},
    {"lblSelStart", 176, 48, "SelStart:"},
    {"lblSelStartValue", 224, 48, "", &TStatusReadouts::lpSelStart},
    {"lblSelEnd", 264, 48, "SelEnd:"},
    {"lblSelEndValue", 304, 48, "", &TStatusReadouts::lpSelEnd},
    {"Label1", 360, 48, "Selection Available:"},
    {"lblselavailvalue", 456, 48, "savalue", &TStatusReadouts::lpSelAvail},
    {"lblMouse", 544, 48, "Mouse:"},
    {"lblMouseValue", 584, 48, "", &TStatusReadouts::lpMouse},
    {"Label5", 8, 64, "Column Mode On:"},
    {"lblcolumnmodevalue", 102, 64, "cmonvalue", &TStatusReadouts::lpColumnMode},
    {"Label7", 160, 64, "ColStartXY:"},
    {"lblcolmodestartxyvalue", 224, 64, "spvalue", &TStatusReadouts::lpColStartXY},
    {"Label6", 328, 64, "ColEndXY:"},
    {"lblcolmodeendxyvalue", 384, 64, "epvalue", &TStatusReadouts::lpColEndXY},
    {"lblKeyPress", 8, 80, "KeyPress:"},
    {"lblKeyPressValue", 58, 80, "", &TStatusReadouts::lpKeyPress},
    {"lblKey", 104, 80, "Key:"},
    {"lblKeyValue", 128, 80, "", &TStatusReadouts::lpKey},
    {"lblShiftState", 160, 80, "Shift State:"},
    {"lblShiftStateValue", 216, 80, "", &TStatusReadouts::lpShiftState},
};

}  // namespace

// Builds kRows in order, filling pvt_Menus and pvt_Actions. The encoding menus are built last
// because they fill submenus that rows create. pvt_AppendShortcutCaptions needs this to have run
// first.
void TfrmEditor::pvt_BuildMenusAndToolbar() {
  QMenuBar* lpBar = menuBar();
  lpBar->setObjectName(QStringLiteral("mnuMain"));
  // The toolbar is a child of the client widget rather than a main-window tool bar. Its place is
  // set by hand: the top left, 25 pixels high, the window's width at build time.
  ToolBar1 = new QToolBar(pvt_lpClient);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setGeometry(0, 0, width(), 25);

  // The table order is the menu order and the toolbar order.
  for (const TActionRow& Row : kRows) {
    const QString sName = QString::fromLatin1(Row.saName);
    const QString sCaption = QString::fromUtf8(Row.saCaption);
    const QString sHint = QString::fromUtf8(Row.saHint);
    QAction* lpAction = nullptr;
    if (Row.Kind == K::Submenu) {
      // An empty parent (first character '\0') puts the submenu on the menu bar.
      QMenu* lpParent = *Row.saParent ? pvt_Menus.at(Row.saParent) : nullptr;
      QMenu* lpMenu = lpParent ? lpParent->addMenu(sCaption) : lpBar->addMenu(sCaption);
      lpMenu->setObjectName(sName);
      // Registered before the next row is read, so that rows below can use this menu as their
      // parent.
      pvt_Menus[Row.saName] = lpMenu;
      // The submenu's own action goes into pvt_Actions too. So rfHidden on "mnuTools_Macros" hides
      // the whole submenu, and Action() can reach it by name.
      lpAction = lpMenu->menuAction();
    } else if (Row.Kind == K::Separator) {
      // Separators get no handler and no caption; only the object name and tips below apply to
      // them.
      lpAction = pvt_Menus.at(Row.saParent)->addSeparator();
    } else {
      // Parented to the window, which owns it.
      lpAction = new QAction(sCaption, this);
      if (Row.Kind == K::Button) {
        lpAction->setIcon(ToolbarIcon(Row.i4Image));
        ToolBar1->addAction(lpAction);
        // widgetForAction gives the button Qt made for the action, or null if there is none. In
        // that case the button keeps no name.
        if (QWidget* lpButton = ToolBar1->widgetForAction(lpAction)) {
          lpButton->setObjectName(sName);
          // Screen readers say the hint's first line, never the internal name.
          const QString sFirstLine = sHint.section(QLatin1Char('\n'), 0, 0).trimmed();
          lpButton->setAccessibleName(sFirstLine);
          if (sFirstLine != sHint) lpButton->setAccessibleDescription(sHint);
        }
      } else {
        pvt_Menus.at(Row.saParent)->addAction(lpAction);
      }
      // Rows with a null handler (the macro entries, three beautifier entries) get no connection,
      // so choosing them does nothing.
      if (Row.Handler) {
        const THandler Handler = Row.Handler;
        // The handler runs inside pvt_Guarded, as the key preview's does, so a command behaves the
        // same from a menu, a button or a key.
        connect(lpAction, &QAction::triggered, this, [this, Handler] { pvt_Guarded([&] { Handler(*this); }); });
      }
    }
    // For a submenu this gives its menu action the same name as the menu.
    lpAction->setObjectName(sName);
    // Buttons always show their hint; menu items show it in the status line.
    lpAction->setToolTip(sHint.isEmpty() ? lpAction->text() : sHint);
    lpAction->setStatusTip(sHint);
    // Only the check mark is enabled here; its state is left to the handler.
    if (Row.u4Flags & rfCheckable) lpAction->setCheckable(true);
    if (Row.u4Flags & rfDisabled) lpAction->setEnabled(false);
    if (Row.u4Flags & rfHidden) lpAction->setVisible(false);
    // Keyed by row name; every row, separators included, can be found by Action() afterwards.
    pvt_Actions[Row.saName] = lpAction;
  }
  pvt_BuildEncodingMenus();
}

// Turns "&New" into "&New (Cntl+N)". Each call appends again, so this runs once, after
// pvt_BuildMenusAndToolbar has made every named action.
void TfrmEditor::pvt_AppendShortcutCaptions() {
  for (const TActionRow& Row : kRows)
    if (*Row.saKey) {
      QAction* lpAction = Action(Row.saName);
      lpAction->setText(lpAction->text() + QStringLiteral(" (") + QString::fromLatin1(Row.saKey) + QStringLiteral(")"));
    }
}

// Rows with no key, or with rfKeyShownOnly, are skipped: Cut's "Cntl-X", for example, is left to
// the editor. Each parsed variant becomes its own preview entry, bound to the row's handler.
void TfrmEditor::pvt_InstallShortcuts() {
  std::vector<TPreviewKey> aKeys;
  for (const TActionRow& Row : kRows) {
    if (!*Row.saKey || (Row.u4Flags & rfKeyShownOnly)) continue;
    for (const TParsedKey& Key : ParseKey(Row.saKey)) {
      TPreviewKey Preview;
      Preview.saName = Row.saName;
      Preview.u2Key = Key.u2Key;
      Preview.Held = Key.Held;
      // Alt does not matter on a function key; Ctrl only where the row says so.
      const bool bAltIgnored = Key.bFunctionKey && !(Row.u4Flags & rfAltMatters);
      Preview.Ignored = (bAltIgnored ? (ssAlt & ~Key.Held) : 0) | ((Row.u4Flags & rfAnyCtrl) ? ssCtrl : 0) |
                        Key.Ignored;
      const THandler Handler = Row.Handler;
      const bool bNeedsLanguage = (Row.u4Flags & rfNeedsLanguage) != 0;
      // The handler itself, not the action: a hidden or disabled item still
      // answers its key.
      Preview.Run = [this, Handler, bNeedsLanguage] {
        // Checked each time the key is pressed, not at install, so it follows the current
        // document. Returning false passes the key on to the editor.
        if (bNeedsLanguage && !(ARXEDIT && ARXEDIT->LangOptions)) return false;
        pvt_Guarded([&] { Handler(*this); });
        return true;
      };
      aKeys.push_back(std::move(Preview));
    }
  }
  pvt_Tools->KeyPreview().SetShortcuts(std::move(aKeys));
}

// Builds every label hidden. Its table position is kept in two properties beside the position it
// is moved to. Read-out rows are also wired into pvt_Readouts.
void TfrmEditor::pvt_BuildLabels() {
  for (const TLabelRow& Row : kLabels) {
    auto* lpLabel = new QLabel(QString::fromLatin1(Row.saCaption), pvt_lpClient);
    lpLabel->setObjectName(QString::fromLatin1(Row.saName));
    lpLabel->setProperty("i4StoredTop", Row.i4Top);
    lpLabel->setProperty("i4StoredLeft", Row.i4Left);
    lpLabel->move(Row.i4Left, Row.i4Top);
    lpLabel->adjustSize();
    SetReadOutShown(*lpLabel, false);
    pvt_Labels[Row.saName] = lpLabel;
    // Stores the label in the TStatusReadouts member the row names. Caption-only rows leave
    // pvt_Readouts alone.
    if (Row.Readout) pvt_Readouts.*Row.Readout = lpLabel;
  }
}

// Null for an unknown name, where the build steps above use at() and fail instead.
QAction* TfrmEditor::Action(const std::string& p_saName) const {
  const auto It = pvt_Actions.find(p_saName);
  return It == pvt_Actions.end() ? nullptr : It->second;
}

// Null for an unknown name; the names are those of the Submenu rows.
QMenu* TfrmEditor::Menu(const std::string& p_saName) const {
  const auto It = pvt_Menus.find(p_saName);
  return It == pvt_Menus.end() ? nullptr : It->second;
}

// Null for an unknown name; the names are those of kLabels.
QLabel* TfrmEditor::Label(const std::string& p_saName) const {
  const auto It = pvt_Labels.find(p_saName);
  return It == pvt_Labels.end() ? nullptr : It->second;
}
