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

#include "app/toolbar_icons.h"

namespace {

enum class TRowKind { Submenu, Item, Separator, Button };

enum : unsigned { rfHidden = 1u, rfDisabled = 2u };

using THandler = void (*)(TfrmEditor&);

struct TActionRow {
  const char* saName;
  const char* saParent;  // a menu name, "" for the menu bar, "ToolBar1" for buttons
  TRowKind Kind;
  const char* saCaption;
  const char* saHint;
  THandler Handler;  // null: the item does nothing when chosen
  unsigned u4Flags = 0;
  int i4Image = -1;  // toolbar image index
};

using K = TRowKind;

// Captions as stored; Editor_Init appends the shortcut texts.
const TActionRow kRows[] = {
    {"mnuFile", "", K::Submenu, "&File", "", nullptr},
    {"mnuFile_New", "mnuFile", K::Item, "&New", "", +[](TfrmEditor& f) { f.bEditor_FileNew(); }},
    {"mnuFile_Open", "mnuFile", K::Item, "&Open", "", +[](TfrmEditor& f) { f.Editor_Open(); }},
    {"mnuFile_OpenSameDir", "mnuFile", K::Item, "Open from same &folder...", "",
     +[](TfrmEditor& f) { f.bEditor_FileOpenSameDir(); }},
    {"mnuFile_Sep01", "mnuFile", K::Separator, "-", "", nullptr},
    {"mnuFile_Revert", "mnuFile", K::Item, "&Revert", "", +[](TfrmEditor& f) { f.bEditor_FileRevert(); }},
    {"mnuFile_Sep02", "mnuFile", K::Separator, "-", "", nullptr},
    {"mnuFile_Save", "mnuFile", K::Item, "&Save", "", +[](TfrmEditor& f) { f.Editor_Save(); }},
    {"mnuFile_SaveAs", "mnuFile", K::Item, "Save &As...", "", +[](TfrmEditor& f) { f.bEditor_FileSaveAs(); }},
    {"mnuFile_Sep03", "mnuFile", K::Separator, "-", "", nullptr},
    {"mnuFile_Print", "mnuFile", K::Item, "&Print...", "", +[](TfrmEditor& f) { f.bEditor_Print(); },
     rfHidden | rfDisabled},
    {"mnuFile_Sep04", "mnuFile", K::Separator, "-", "", nullptr, rfHidden},
    {"mnuFile_DocInfo", "mnuFile", K::Item, "&Document Info", "", +[](TfrmEditor& f) { f.Editor_DocInfo(); }},
    {"mnuFile_Sep05", "mnuFile", K::Separator, "-", "", nullptr},
    {"mnuFile_Exit", "mnuFile", K::Item, "Exit", "", +[](TfrmEditor& f) { f.mnuFile_ExitClick(); }},

    {"mnuEdit", "", K::Submenu, "&Edit", "", nullptr},
    {"mnuEdit_Undo", "mnuEdit", K::Item, "Undo", "", +[](TfrmEditor& f) { f.bEditor_Undo(); }},
    {"mnuEdit_Redo", "mnuEdit", K::Item, "Redo", "", +[](TfrmEditor& f) { f.mnuEdit_RedoClick(); }},
    {"mnuEdit_Cut", "mnuEdit", K::Item, "&Cut", "CNTL + X", +[](TfrmEditor& f) { f.mnuEdit_CutClick(); }},
    {"mnuEdit_Copy", "mnuEdit", K::Item, "&Copy", "CNTL + C", +[](TfrmEditor& f) { f.mnuEdit_CopyClick(); }},
    {"mnuEdit_Paste", "mnuEdit", K::Item, "&Paste", "CNTL + V", +[](TfrmEditor& f) { f.mnuEdit_PasteClick(); }},
    {"mnuEdit_SelectAll", "mnuEdit", K::Item, "Select &All", "",
     +[](TfrmEditor& f) { f.mnuEdit_SelectAllClick(); }},
    {"mnuEdit_UpCase", "mnuEdit", K::Item, "Change to &Uppercase", "",
     +[](TfrmEditor& f) { f.mnuEdit_UpCaseClick(); }},
    {"mnuEdit_LoCase", "mnuEdit", K::Item, "Change to &Lowercase", "",
     +[](TfrmEditor& f) { f.mnuEdit_LoCaseClick(); }},
    {"mnuEdit_ProperCase", "mnuEdit", K::Item, "&Proper Case", "",
     +[](TfrmEditor& f) { f.mnuEdit_ProperCaseClick(); }},
    {"mnuEdit_Find", "mnuEdit", K::Item, "&Find...", "", +[](TfrmEditor& f) { f.Editor_Find(); }},
    {"mnuEdit_FindPrevious", "mnuEdit", K::Item, "Find &Previous...", "SHIFT + F3",
     +[](TfrmEditor& f) { f.Editor_FindPrevious(); }},
    {"mnuEdit_FindNext", "mnuEdit", K::Item, "Find &Next...", "F3", +[](TfrmEditor& f) { f.Editor_FindNext(); }},
    {"mnuEdit_Replace", "mnuEdit", K::Item, "R&eplace", "CNTL + H", +[](TfrmEditor& f) { f.Editor_Replace(); }},
    {"mnuEdit_GotoLine", "mnuEdit", K::Item, "&Go to line number...", "",
     +[](TfrmEditor& f) { f.mnuEdit_GotoLineClick(); }},
    {"mnuEdit_InsertFile", "mnuEdit", K::Item, "&Insert File", "",
     +[](TfrmEditor& f) { f.mnuEdit_InsertFileClick(); }},

    {"mnuTools", "", K::Submenu, "&Tools", "", nullptr},
    {"mnuTools_Macros", "mnuTools", K::Submenu, "&Macros", "", nullptr, rfHidden},
    {"mnuMac_Record", "mnuTools_Macros", K::Item, "&Begin Recording...", "", nullptr},
    {"mnuMac_01", "mnuTools_Macros", K::Item, "Macro &1", "", nullptr},
    {"mnuMac_02", "mnuTools_Macros", K::Item, "Macro &2", "", nullptr},
    {"mnuMac_03", "mnuTools_Macros", K::Item, "Macro &3", "", nullptr},
    {"mnuMac_04", "mnuTools_Macros", K::Item, "Macro &4", "", nullptr},
    {"mnuMac_05", "mnuTools_Macros", K::Item, "Macro &5", "", nullptr},
    {"mnuMac_06", "mnuTools_Macros", K::Item, "Macro &6", "", nullptr},
    {"mnuMac_07", "mnuTools_Macros", K::Item, "Macro &7", "", nullptr},
    {"mnuMac_08", "mnuTools_Macros", K::Item, "Macro &8", "", nullptr},
    {"mnuMac_09", "mnuTools_Macros", K::Item, "Macro &9", "", nullptr},
    {"mnuMac_10", "mnuTools_Macros", K::Item, "Macro 1&0", "", nullptr},
    {"mnuTools_Beautify", "mnuTools", K::Submenu, "&Beautify...", "", nullptr, rfHidden},
    {"mnuBea_SQL", "mnuTools_Beautify", K::Item, "SQL", "", +[](TfrmEditor& f) { f.mnuBea_SQLClick(); }},
    {"mnuBea_XML", "mnuTools_Beautify", K::Item, "XML/HTML", "", +[](TfrmEditor& f) { f.mnuBea_XMLClick(); }},
    {"mnuBea_C", "mnuTools_Beautify", K::Item, "C", "", nullptr},
    {"mnuBea_CPP", "mnuTools_Beautify", K::Item, "C++", "", nullptr},
    {"mnuBea_PHP", "mnuTools_Beautify", K::Item, "PHP", "", nullptr},
    {"mnuTools_Calculator", "mnuTools", K::Item, "Calculator", "",
     +[](TfrmEditor& f) { f.mnuTools_CalculatorClick(); }},
    {"mnuTool_OpenConfig", "mnuTools", K::Item, "Open &Config File Directly", "",
     +[](TfrmEditor& f) { f.mnuTool_OpenConfigClick(); }},
    {"mnuTools_Options", "mnuTools", K::Item, "&Options...", "", +[](TfrmEditor& f) { f.mnuTools_OptionsClick(); }},

    {"mnuRun", "", K::Submenu, "&Run", "", nullptr},
    {"mnuRun_Compile", "mnuRun", K::Item, "&Compile", "", +[](TfrmEditor& f) { f.bEditor_Compile(); }},
    {"mnuRun_Run", "mnuRun", K::Item, "&Run", "", +[](TfrmEditor& f) { f.bEditor_RunCompiled(); }},
    {"mnuRun_Browser", "mnuRun", K::Item, "Open In &Browser", "", +[](TfrmEditor& f) { f.bEditor_BrowserView(); }},
    {"mnuRun_User1", "mnuRun", K::Item, "User 1", "", +[](TfrmEditor& f) { f.Editor_UserCommand(1); }},
    {"mnuRun_User2", "mnuRun", K::Item, "User 2", "", +[](TfrmEditor& f) { f.Editor_UserCommand(2); }},
    {"mnuRun_User3", "mnuRun", K::Item, "User 3", "", +[](TfrmEditor& f) { f.Editor_UserCommand(3); }},
    {"mnuRun_User4", "mnuRun", K::Item, "User 4", "", +[](TfrmEditor& f) { f.Editor_UserCommand(4); }},
    {"mnuRun_User5", "mnuRun", K::Item, "User 5", "", +[](TfrmEditor& f) { f.Editor_UserCommand(5); }},

    {"mnuHelp", "", K::Submenu, "&Help", "", nullptr},
    {"mnuHelp_About", "mnuHelp", K::Item, "&About...", "", +[](TfrmEditor& f) { f.mnuHelp_AboutClick(); }},
    {"mnuHelp_Status", "mnuHelp", K::Item, "&Status", "", +[](TfrmEditor& f) { f.mnuHelp_StatusClick(); }},
    {"mnuHelp_Update", "mnuHelp", K::Item, "&Updates...", "", +[](TfrmEditor& f) { f.mnuHelp_UpdateClick(); }},
    {"mnuHelp_Sep01", "mnuHelp", K::Separator, "-", "", nullptr},
    {"mnuHelp_Feedback", "mnuHelp", K::Item, "Send us &feedback...", "",
     +[](TfrmEditor& f) { f.mnuHelp_FeedbackClick(); }},
    {"mnuHelp_BugReport", "mnuHelp", K::Item, "Submit a &Bug Report...", "",
     +[](TfrmEditor& f) { f.mnuHelp_BugReportClick(); }},
    {"mnuHelp_Sep02", "mnuHelp", K::Separator, "-", "", nullptr},
    {"mnuHelp_Help", "mnuHelp", K::Item, "Online &Help ...", "", +[](TfrmEditor& f) { f.mnuHelp_HelpClick(); }},

    {"tbNew", "ToolBar1", K::Button, "New", "New", +[](TfrmEditor& f) { f.bEditor_FileNew(); }, 0, 0},
    {"tbOpen", "ToolBar1", K::Button, "tbOpen", "Open", +[](TfrmEditor& f) { f.Editor_Open(); }, 0, 1},
    {"tbSave", "ToolBar1", K::Button, "tbSave", "Save", +[](TfrmEditor& f) { f.Editor_Save(); }, 0, 2},
    {"tbSaveAs", "ToolBar1", K::Button, "tbSaveAs", "Save As", +[](TfrmEditor& f) { f.bEditor_FileSaveAs(); }, 0,
     3},
    {"tbCut", "ToolBar1", K::Button, "tbCut", "Cut", +[](TfrmEditor& f) { f.mnuEdit_CutClick(); }, 0, 5},
    {"tbCopy", "ToolBar1", K::Button, "tbCopy", "Copy", +[](TfrmEditor& f) { f.mnuEdit_CopyClick(); }, 0, 4},
    {"tbPaste", "ToolBar1", K::Button, "tbPaste", "Paste", +[](TfrmEditor& f) { f.mnuEdit_PasteClick(); }, 0, 6},
    {"tbFind", "ToolBar1", K::Button, "tbFind", "Find", +[](TfrmEditor& f) { f.Editor_Find(); }, 0, 7},
    {"tbUndo", "ToolBar1", K::Button, "tbUndo", "Undo", +[](TfrmEditor& f) { f.bEditor_Undo(); }, 0, 8},
    {"tbRedo", "ToolBar1", K::Button, "tbRedo", "Redo", +[](TfrmEditor& f) { f.mnuEdit_RedoClick(); }, 0, 9},
    {"tbStopRecord", "ToolBar1", K::Button, "tbStopRecord",
     "Click this button to stop macro recording. \r\nShift+Ctrl+R: Start Recording  \r\n"
     "Shift+F5: Replay your recording.\r\nNote: Recording Column Editting is not supported at this time.",
     +[](TfrmEditor& f) { f.tbStopRecordClick(); }, rfDisabled, 10},
    {"tbCompile", "ToolBar1", K::Button, "&Compile", "Compile", +[](TfrmEditor& f) { f.bEditor_Compile(); }, 0, 11},
    {"tbRun", "ToolBar1", K::Button, "&Run", "Run", +[](TfrmEditor& f) { f.bEditor_RunCompiled(); }, 0, 12},
    {"tbBrowser", "ToolBar1", K::Button, "Open In &Browser", "Browser",
     +[](TfrmEditor& f) { f.bEditor_BrowserView(); }, 0, 13},
    {"tbUser1", "ToolBar1", K::Button, "User 1", "User 1 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(1); },
     0, 14},
    {"tbUser2", "ToolBar1", K::Button, "User 2", "User 2 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(2); },
     0, 15},
    {"tbUser3", "ToolBar1", K::Button, "User 3", "User 3 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(3); },
     0, 16},
    {"tbUser4", "ToolBar1", K::Button, "User 4", "User 4 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(4); },
     0, 17},
    {"tbUser5", "ToolBar1", K::Button, "User 5", "User 5 Command", +[](TfrmEditor& f) { f.Editor_UserCommand(5); },
     0, 18},
    {"tbCompilerWindowToggle", "ToolBar1", K::Button, "", "Toggle Compiler Output Pane",
     +[](TfrmEditor& f) { f.tbCompilerWindowToggleClick(); }, 0, 19},
};

// The shortcut texts Editor_Init appends to the stored captions.
const std::pair<const char*, const char*> kShortcutCaptions[] = {
    {"mnuFile_New", " (Cntl+N)"},          {"mnuFile_Open", " (Cntl+O)"},
    {"mnuFile_Save", " (Cntl+S)"},         {"mnuFile_Print", " (Cntl+P)"},
    {"mnuFile_Exit", " (Alt+F4)"},         {"mnuEdit_Undo", " (Cntl-Z)"},
    {"mnuEdit_Redo", " (Cntl-R)"},         {"mnuEdit_Copy", " (Cntl-C)"},
    {"mnuEdit_Cut", " (Cntl-X)"},          {"mnuEdit_Paste", " (Cntl-V)"},
    {"mnuEdit_UpCase", " (Cntl-U)"},       {"mnuEdit_LoCase", " (Cntl-L)"},
    {"mnuEdit_Find", " (Cntl-F)"},         {"mnuEdit_FindNext", " (F3)"},
    {"mnuEdit_FindPrevious", " (Shift+F3)"}, {"mnuEdit_GotoLine", " (Cntl+G)"},
    {"mnuEdit_Replace", " (Cntl+H)"},      {"mnuEdit_InsertFile", " (Cntl+I)"},
    {"mnuRun_Compile", " (Shift+F9)"},     {"mnuRun_Run", " (F9)"},
    {"mnuRun_Browser", " (Cntl+B)"},
};

struct TLabelRow {
  const char* saName;
  int i4Left;
  int i4Top;
  const char* saCaption;
};

// The diagnostic read-outs, three rows; their values are kept up to date by
// the selection tracking.
const TLabelRow kLabels[] = {
    {"Label4", 8, 48, "Selection Mode:"},     {"lblselectionmodevalue", 88, 48, "smvalue"},
    {"lblSelStart", 176, 48, "SelStart:"},    {"lblSelStartValue", 224, 48, ""},
    {"lblSelEnd", 264, 48, "SelEnd:"},        {"lblSelEndValue", 304, 48, ""},
    {"Label1", 360, 48, "Selection Available:"}, {"lblselavailvalue", 456, 48, "savalue"},
    {"lblMouse", 544, 48, "Mouse:"},          {"lblMouseValue", 584, 48, ""},
    {"Label5", 8, 64, "Column Mode On:"},     {"lblcolumnmodevalue", 102, 64, "cmonvalue"},
    {"Label7", 160, 64, "ColStartXY:"},       {"lblcolmodestartxyvalue", 224, 64, "spvalue"},
    {"Label6", 328, 64, "ColEndXY:"},         {"lblcolmodeendxyvalue", 384, 64, "epvalue"},
    {"lblKeyPress", 8, 80, "KeyPress:"},      {"lblKeyPressValue", 58, 80, ""},
    {"lblKey", 104, 80, "Key:"},              {"lblKeyValue", 128, 80, ""},
    {"lblShiftState", 160, 80, "Shift State:"}, {"lblShiftStateValue", 216, 80, ""},
};

}  // namespace

void TfrmEditor::pvt_BuildMenusAndToolbar() {
  QMenuBar* lpBar = menuBar();
  lpBar->setObjectName(QStringLiteral("mnuMain"));
  ToolBar1 = new QToolBar(pvt_lpClient);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar1->setIconSize(QSize(16, 16));
  ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
  ToolBar1->setMovable(false);
  ToolBar1->setFloatable(false);
  ToolBar1->setGeometry(0, 0, width(), 25);

  for (const TActionRow& Row : kRows) {
    const QString sName = QString::fromLatin1(Row.saName);
    const QString sCaption = QString::fromUtf8(Row.saCaption);
    const QString sHint = QString::fromUtf8(Row.saHint);
    QAction* lpAction = nullptr;
    if (Row.Kind == K::Submenu) {
      QMenu* lpParent = *Row.saParent ? pvt_Menus.at(Row.saParent) : nullptr;
      QMenu* lpMenu = lpParent ? lpParent->addMenu(sCaption) : lpBar->addMenu(sCaption);
      lpMenu->setObjectName(sName);
      pvt_Menus[Row.saName] = lpMenu;
      lpAction = lpMenu->menuAction();
    } else if (Row.Kind == K::Separator) {
      lpAction = pvt_Menus.at(Row.saParent)->addSeparator();
    } else {
      lpAction = new QAction(sCaption, this);
      if (Row.Kind == K::Button) {
        lpAction->setIcon(ToolbarIcon(Row.i4Image, style()));
        ToolBar1->addAction(lpAction);
        if (QWidget* lpButton = ToolBar1->widgetForAction(lpAction)) lpButton->setObjectName(sName);
      } else {
        pvt_Menus.at(Row.saParent)->addAction(lpAction);
      }
      if (Row.Handler) {
        const THandler Handler = Row.Handler;
        connect(lpAction, &QAction::triggered, this, [this, Handler] { pvt_Guarded([&] { Handler(*this); }); });
      }
    }
    lpAction->setObjectName(sName);
    // Buttons always show their hint; menu items show it in the status line.
    lpAction->setToolTip(sHint.isEmpty() ? lpAction->text() : sHint);
    lpAction->setStatusTip(sHint);
    if (Row.u4Flags & rfDisabled) lpAction->setEnabled(false);
    if (Row.u4Flags & rfHidden) lpAction->setVisible(false);
    pvt_Actions[Row.saName] = lpAction;
  }
}

void TfrmEditor::pvt_AppendShortcutCaptions() {
  for (const auto& [saName, saSuffix] : kShortcutCaptions) {
    QAction* lpAction = Action(saName);
    lpAction->setText(lpAction->text() + QString::fromLatin1(saSuffix));
  }
}

void TfrmEditor::pvt_BuildLabels() {
  for (const TLabelRow& Row : kLabels) {
    auto* lpLabel = new QLabel(QString::fromLatin1(Row.saCaption), pvt_lpClient);
    lpLabel->setObjectName(QString::fromLatin1(Row.saName));
    lpLabel->setProperty("i4StoredTop", Row.i4Top);
    lpLabel->move(Row.i4Left, Row.i4Top);
    lpLabel->adjustSize();
    pvt_Labels[Row.saName] = lpLabel;
  }
}

QAction* TfrmEditor::Action(const std::string& p_saName) const {
  const auto It = pvt_Actions.find(p_saName);
  return It == pvt_Actions.end() ? nullptr : It->second;
}

QMenu* TfrmEditor::Menu(const std::string& p_saName) const {
  const auto It = pvt_Menus.find(p_saName);
  return It == pvt_Menus.end() ? nullptr : It->second;
}

QLabel* TfrmEditor::Label(const std::string& p_saName) const {
  const auto It = pvt_Labels.find(p_saName);
  return It == pvt_Labels.end() ? nullptr : It->second;
}
