// TfrmEditor: the main window. It holds one document, shown in one of
// sixteen language editors, and offers the commands of the menu and toolbar.
//
// The commands are split by concern over several files:
//   frm_editor.cpp          start-up, layout, shutdown
//   frm_editor_menu.cpp     the menu tree and toolbar, built from one table
//   frm_editor_slots.cpp    the language slots, bound to the editing tools
//   frm_editor_options.cpp  ApplyOptions and the options dialog
//   frm_editor_file.cpp     the file commands
//   frm_editor_print.cpp    printing and PDF export
//   frm_editor_tools.cpp    the window as the editing tools' host
//   frm_editor_build.cpp    compile, run, browser view, user commands and
//                           the output pane, handed over to tools/
//   frm_editor_find_in_files.cpp  Edit > Find in Files, handed over to tools/
//   frm_editor_windows.cpp  calculator, about box, status window, online help
//   frm_editor_site.cpp     the windows that talk to the web site
//   frm_editor_recovery.cpp unsaved edits kept for after a crash
//   frm_editor_locations.cpp from an output-pane message to its file and line
//   status_line.cpp         the status bar under the editor
//   frm_editor_state.cpp    the state file: recent files, word wrap, zoom,
//                           running in a terminal
//
// Every command of the menu, the toolbar and the keys is a row of the action
// table in frm_editor_menu.cpp; the editing tools' commands are reached
// through Tools().
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/tarx_edit.h"
#include "platform/recovery_files.h"
#include "platform/site_address.h"
#include "platform/editor_types.h"
#include "platform/editor_keystrokes.h"
#include "tools/build_host.h"
#include "tools/output_locations.h"
#include "tools/status_labels.h"

class QAction;
class QFileDialog;
class QFileSystemWatcher;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;
class THighlighter;
class TMacroRecorder;
class TSourceEditor;
class TWDEditorOptions;
class TWDLangOptions;
class TWDErrorBox;
class TCompileRun;
class TEditingTools;
class TEditorEvents;
class TFindInFilesTool;
class TFocusKeeper;
class TEditRecorder;
class TStatusLine;
class TAppState;
struct TPrintRequest;
struct TAppStateValues;

class TfrmEditor : public QMainWindow, public TBuildHost {
  Q_OBJECT

public:
  // Creating the window runs FormCreate.
  explicit TfrmEditor(QWidget* p_lpParent = nullptr);
  ~TfrmEditor() override;

  // The documents named on the command line (program name excluded), as
  // OpenCommandLineFiles takes them once parsed.
  void OpenCommandLineDocument(const QStringList& p_asArguments);
  // The first file is this window's document, with the caret on its line and
  // column; a name not there yet is a new document of that name. Every
  // further file opens in a process of its own (saProgramPath), or is told.
  void OpenCommandLineFiles(const std::vector<TCommandLineFile>& p_Files);
  // The program that opens further files in windows of their own; empty
  // where the window is not run by the program (further files are told).
  std::string saProgramPath;

  // ------------------------------------------------ start-up and layout
  void FormCreate();
  void Editor_Init();
  void FormResize() override;
  bool bEditor_Shutdown();
  // The Exit menu item: shutdown, then end the process.
  void mnuFile_ExitClick();
  // True once a shutdown was confirmed: the document record and settings are gone.
  bool bShutDown() const { return pvt_bShutDown; }

  // "tavixeditor.cfg" in the per-user application-data folder.
  static std::string saConfigFilePath();
  // The same for a given folder: a separator is added unless it ends in one;
  // an empty folder gives the bare file name.
  static std::string saConfigFileIn(const std::string& p_saFolder);

  // ---------------------------------------------------- language slots
  // The visible language editor; changed only by ApplyOptions.
  TSourceEditor* SE = nullptr;
  // A language slot as the window's member: it reads as that slot's editor,
  // which is made the first time it is named (SEANY is made with the window).
  class TSlotEditor {
  public:
    TSlotEditor(TfrmEditor& p_Window, int p_i4Slot) : pvt_Window(p_Window), pvt_i4Slot(p_i4Slot) {}
    TSlotEditor(const TSlotEditor&) = delete;
    TSlotEditor& operator=(const TSlotEditor&) = delete;
    operator TSourceEditor*() const { return pvt_Window.SlotEditor(pvt_i4Slot); }
    TSourceEditor* operator->() const { return pvt_Window.SlotEditor(pvt_i4Slot); }
    // The editor if it was made, without making it.
    TSourceEditor* lpMade() const { return pvt_Window.pvt_Slots[static_cast<std::size_t>(pvt_i4Slot)]; }

  private:
    TfrmEditor& pvt_Window;
    int pvt_i4Slot;
  };
  TSlotEditor SEANY{*this, 0};
  TSlotEditor SEPAS{*this, 1};
  TSlotEditor SEFPC{*this, 2};
  TSlotEditor SECPP{*this, 3};
  TSlotEditor SEJAVA{*this, 4};
  TSlotEditor SEPERL{*this, 5};
  TSlotEditor SEHTML{*this, 6};
  TSlotEditor SEXML{*this, 7};
  TSlotEditor SELFM{*this, 8};
  TSlotEditor SESH{*this, 9};
  TSlotEditor SECSS{*this, 10};
  TSlotEditor SEPHP{*this, 11};
  TSlotEditor SETEX{*this, 12};
  TSlotEditor SESQL{*this, 13};
  TSlotEditor SEPY{*this, 14};
  TSlotEditor SEBAS{*this, 15};
  TSourceEditor* SECO = nullptr;  // the output pane

  // The sixteen slots in their fixed order, SEANY first; null for a slot
  // whose editor is not made yet.
  const std::array<TSourceEditor*, i4SlotCount>& Slots() const override { return pvt_Slots; }
  // A slot's editor by its place in the language table, made on first use
  // with everything the slots were given since the window was built.
  TSourceEditor* SlotEditor(int p_i4Slot);
  TSourceEditor* VisibleEditor() const override { return SE; }
  QWidget* HostWindow() override { return this; }
  bool bFileChanged() const override;
  void SetFileChanged(bool p_bValue) override;
  // The editing tools; null only while the window is being built or torn down.
  TEditingTools* Tools() const { return pvt_Tools.get(); }
  // Compile, run, browser view and user commands; null like Tools().
  TCompileRun* Build() const { return pvt_Build.get(); }
  // The window as host of compiling and running.
  TSourceEditor* OutputPane() const override { return SECO; }
  std::string saDocumentFileName() const override;
  TWDLangOptions* LangOptions() const override;
  std::int32_t i4CompileExitStatus() const override;
  void SetCompileExitStatus(std::int32_t p_i4Status) override;
  // The highlighter bound to a slot (null for the output pane).
  THighlighter* HighlighterOf(const TSourceEditor* p_lpEditor) const;
  // The slot a language code selects, compared exactly; SEANY for any other code.
  TSourceEditor* SlotForCode(const std::string& p_saCode);

  std::unique_ptr<TARXEdit> ARXEDIT;
  std::unique_ptr<TWDEditorOptions> EditorOptions;
  QPointer<QWidget> frmCalc;
  QPointer<QWidget> frmHelp;
  QPointer<QWidget> frmAbout;
  QPointer<QWidget> frmUpdates;
  // The web site the update check and the contact forms talk to.
  std::string saSiteAddress = tavix::kSiteAddress;

  // -------------------------------------------------- applying options
  void ApplyOptions();
  // Tools > "&Options...": the options dialog, modal; its changes taken over
  // (result 1) are applied at once.
  void mnuTools_OptionsClick();

  // ----------------------------------------------------- file commands
  bool bEditor_FileNew();
  void Editor_Open();
  bool bEditor_FileLoad();
  bool bEditor_FileOpenSameDir();
  bool bEditor_FileRevert();
  void Editor_Save();
  bool bEditor_FileSave() override;
  bool bEditor_FileSaveAs() override;
  void mnuEdit_InsertFileClick();
  // Opens a named file as Open does once a name is chosen: unsaved changes
  // asked about, a missing or unreadable file told. True when it was opened.
  bool bEditor_OpenFile(const std::string& p_saPath);
  void Editor_DocInfo();
  // File > Print: the print dialog, then the document (or the lines of the
  // selection) with a header and line numbers; true once the dialog was
  // confirmed. Export to PDF: the same pages into a file chosen in a save
  // dialog; true once it is written.
  bool bEditor_Print();
  bool bEditor_ExportPdf();

  // ------------------------------- encodings and line breaks (frm_editor_encoding.cpp)
  // File > "Reopen with Encoding": the document's file read again in that
  // encoding, after the unsaved-changes question; told when its bytes are
  // not such text. Bytes reads the file as it is.
  bool bEditor_ReopenWithEncoding(TEncodingId p_eId);
  // File > "Save with Encoding": the document saved in that encoding and
  // mark from now on (Save As first for an unnamed one).
  bool bEditor_SaveWithEncoding(const TTextEncoding& p_Encoding);
  // File > "Fallback Encoding": what text that is neither marked nor UTF-8
  // is read as, kept in the state file.
  void mnuFile_FallbackEncodingClick(TEncodingId p_eId);
  TEncodingId FallbackEncoding() const;
  // Edit > "Convert Line Breaks": every line break of the document made
  // p_saBreak in one undo step; new lines follow it.
  void mnuEdit_ConvertLineBreaksClick(const std::string& p_saBreak);
  void mnuTool_OpenConfigClick();

  // ------------------------------------------------------ changes on disk
  // Compares the document's file with the state it was loaded or saved in
  // and asks, once per change, whether to reload it; a file gone is told
  // once and the document counts as changed. Runs when the file or its
  // folder changes and when the window is activated.
  void CheckDiskFile();

  // ------------------------------------------ compile, run and the pane
  // The Run menu, its buttons and keys; they hand over to Build().
  bool bEditor_Compile();
  bool bEditor_RunCompiled();
  bool bEditor_BrowserView();
  // User command 1 to 5 of the current language.
  void Editor_UserCommand(int p_i4User);
  // The output pane shown or hidden, emptied either way.
  void tbCompilerWindowToggleClick();
  // A pane line (0-based) that names a file and line: that file opened (or
  // the document itself, also for its temporary copy) with the caret there,
  // the line selected in the pane. False for a line that names no place.
  bool bJumpToOutputLine(std::int32_t p_i4PaneLine);
  // F4 and Shift+F4: the next or previous message line of the pane.
  void mnuRun_NextMessageClick();
  void mnuRun_PreviousMessageClick();

  // ---------------------------------------------------- find in files
  // Edit > Find in Files: the dialog, the search and its lines in the pane.
  void Editor_FindInFiles();
  // The tool behind it, made on first use; it names the last searched folder.
  TFindInFilesTool* FindInFiles();
  // Run > "Run in a Terminal", a switch kept in the state file.
  void mnuRun_InTerminalClick();
  bool bRunInTerminal() const override;

  // ------------------------------------ the state file (frm_editor_state.cpp)
  // File > "Recent Files": entry p_i4Index (0 newest) opened as File > Open
  // opens a file, the caret on the line it had when it was last closed.
  void mnuFile_RecentClick(int p_i4Index);
  void mnuFile_RecentClearClick();
  // View > "Word Wrap", a switch kept in the state file, for every language editor.
  void mnuView_WordWrapClick();
  // View > "Zoom In" (+1), "Zoom Out" (-1) and "Reset Zoom" (0) of the document's editor.
  void mnuView_ZoomClick(int p_i4Step);

  // ------------------------------------ windows that talk to the web site
  // The update window, created on first use and kept.
  void mnuHelp_UpdateClick();
  // The contact form, new for each use, as feedback or as a bug report.
  void mnuHelp_FeedbackClick();
  void mnuHelp_BugReportClick();

  // ------------------------------------------------- auxiliary windows
  // Shows the calculator, creating it on first use; it does not block.
  void mnuTools_CalculatorClick();
  // The about box, shown modally and destroyed.
  void mnuHelp_AboutClick();
  // The status window; its debug switch goes back to the document record
  // and the window is laid out again.
  void mnuHelp_StatusClick();
  // The help page of the web site in the browser.
  void mnuHelp_HelpClick();

  // ---------------------------------------- menu, toolbar and labels
  // A menu item, submenu or toolbar button by its name ("mnuFile_Save",
  // "mnuRun" for the submenu's own entry, "tbSave"); null if there is none.
  QAction* Action(const std::string& p_saName) const override;
  QMenu* Menu(const std::string& p_saName) const;
  QToolBar* ToolBar1 = nullptr;
  // A label under the editor by component name ("lblSelStartValue").
  QLabel* Label(const std::string& p_saName) const;
  const TStatusReadouts& Readouts() const override { return pvt_Readouts; }
  // The client area holding toolbar, editors and labels at fixed positions.
  QWidget* Client() const { return pvt_lpClient; }
  // The status bar's read-outs (null while the window is being built).
  TStatusLine* StatusLine() const { return pvt_lpStatusLine; }

  // Built on first use (null until then): building them costs more than the
  // rest of the window's start.
  QFileDialog* OpenDialog1 = nullptr;
  QFileDialog* SaveDialog1 = nullptr;

  // Information box: the question box with "&No" hidden and "&Yes" as "Ok".
  void ShowInformation(const std::string& p_saTitle, const std::string& p_saText);
  // The toolkit's plain message box with one "OK" button.
  void ShowPlainMessage(const std::string& p_saText) override;

signals:
  // A shutdown was confirmed: the process is to end with exit code 0.
  void Terminated();

protected:
  void closeEvent(QCloseEvent* p_lpEvent) override;  // FormCloseQuery
  void resizeEvent(QResizeEvent* p_lpEvent) override;
  void changeEvent(QEvent* p_lpEvent) override;

private:

  // frm_editor.cpp
  // The window shrunk and moved onto its screen's available area.
  void pvt_FitOnScreen();
  // frm_editor_menu.cpp
  void pvt_BuildMenusAndToolbar();
  void pvt_BuildLabels();
  // The read-outs in rows from p_i4Top down, in debug mode.
  void pvt_LayOutReadOuts(int p_i4Top);
  void pvt_AppendShortcutCaptions();
  // The key preview's shortcut table, from the action table's keys.
  void pvt_InstallShortcuts();
  // frm_editor_slots.cpp
  void pvt_BuildSlots();
  void pvt_BindSlots();
  // Binds one slot's events, recorder and file drops to the tools and the window.
  void pvt_BindSlot(TSourceEditor& p_Editor);
  // Makes a slot's editor and gives it what a slot made with the window
  // would have received since.
  TSourceEditor* pvt_MakeSlot(int p_i4Slot);
  // The word wrap all slots were last given.
  void pvt_SetSlotsWordWrap(bool p_bOn);
  // Files dropped on an editor: the first opened as Open does, the others
  // each in a window of its own.
  void pvt_OpenDroppedFiles(const QStringList& p_asFiles);
  // frm_editor_options.cpp
  // The language ApplyOptions picks for a file name (the extension list's
  // cursor moves, nothing else changes).
  struct TLanguageChoice {
    std::string saDefaultLang;  // after forcing "TEXT" in debug mode
    bool bForcedDefault = false;
    std::string saExt;          // upper-cased, without its "."
    bool bExtFound = false;
    std::string saLang;         // the chosen code
  };
  TLanguageChoice pvt_ChooseLanguage(const std::string& p_saFileName) const;
  // The slot ApplyOptions will choose for a file name (the visible editor
  // while there are no settings).
  TSourceEditor* pvt_lpSlotFor(const std::string& p_saFileName);
  // Points the document record at the live settings of its language again,
  // after the live settings were replaced without an apply.
  void pvt_RelinkLangOptions();
  // Shows another slot in place of SE (moving the text along when asked) and
  // lets the keys follow.
  void pvt_SwitchSlot(TSourceEditor* p_lpTarget, bool p_bMoveText);
  // frm_editor_file.cpp
  // The unsaved-changes question: true to go on with the command.
  bool pvt_bAskUnsavedChanges(bool p_bSaveChangesText);
  // Loads a file as the document: its bytes go straight into the slot of its
  // language. False with the file code when it cannot be read; the document
  // is then as it was.
  bool pvt_bLoadDocument(const std::string& p_saPath, std::uint16_t& p_u2IOResult);
  void pvt_SetDocumentCaption(const std::string& p_saCaption);
  // The editors' accessible names: the document's for the language slots.
  void pvt_NameEditors(const QString& p_sDocument);
  // A new, empty document that the first Save writes to p_saPath; false
  // (and told) when its folder is not there.
  bool pvt_bNewNamedDocument(const std::string& p_saPath);
  // Files beyond the first, each in a window of its own.
  void pvt_OpenInOwnWindows(const std::vector<TCommandLineFile>& p_Files);
  QFileDialog* pvt_lpOpenDialog();
  QFileDialog* pvt_lpSaveDialog();
  // Runs a file dialog; false when cancelled.
  bool pvt_bRunFileDialog(QFileDialog* p_lpDialog, std::string& p_saChosen);
  // The chosen file as the document, after the unsaved-changes question was
  // answered: what File > Open and the recent files share.
  bool pvt_bOpenChosenFile(const std::string& p_saChosen);
  // frm_editor_encoding.cpp
  // Reads a file into an editor in its encoding (decided at its edge when
  // p_bDetect, with the fallback), which the document then keeps.
  bool pvt_bReadDocumentFile(TSourceEditor& p_Editor, const std::string& p_saPath, std::uint16_t& p_u2IOResult,
                             TTextEncoding& p_Encoding, bool p_bDetect);
  // The bytes Save writes for the text: in the document's encoding, or,
  // for a character it cannot hold, as UTF-8 when the user agrees (the
  // document's encoding becomes UTF-8). False when the save is cancelled.
  bool pvt_bEncodeForSave(std::string_view p_svText, std::string& p_saBytes, bool& p_bAsIs,
                          TTextEncoding& p_Encoding);
  // The encoding menus' items, made from the list of choices.
  void pvt_BuildEncodingMenus();
  void pvt_ShowEncodingChecks();
  // Runs a command, turning any exception into an error box.
  void pvt_Guarded(const std::function<void()>& p_Command);
  // frm_editor_locations.cpp
  // The place a pane line names and its file, resolved: true when that file
  // is there; the file stays empty for a line that names no place.
  bool pvt_bResolveOutputLine(std::int32_t p_i4PaneLine, TOutputLocation& p_Location, std::string& p_saFile) const;
  bool pvt_bJumpToOutputLine(std::int32_t p_i4PaneLine);
  void pvt_PutCaretAt(std::int32_t p_i4Line, std::int32_t p_i4Column);
  void pvt_WalkMessages(bool p_bDown);
  // frm_editor_disk.cpp
  // The document's file as it is now is the document's state on disk:
  // after a load or a save. Watches it from here on.
  void pvt_RememberDiskFile();
  // No file on disk belongs to the document any more (New).
  void pvt_ForgetDiskFile();
  // Before a save over the document's own file: true unless the file was
  // changed on disk since and the user does not want it overwritten.
  bool pvt_bMayOverwriteDiskFile();
  void pvt_CheckDiskFileLater();
  void pvt_ReloadFromDisk();
  void pvt_ShowDebugMessage(const std::string& p_saText);
  // frm_editor_recovery.cpp
  // Unsaved edits kept in a record under the state folder, offered back
  // after the program died. A new document (loaded, or untitled for "") is
  // a fresh record base; with p_bOffer, records an earlier run left for it
  // are offered.
  void pvt_StartRecovery();
  void pvt_RecoveryNewDocument(const std::string& p_saPath, bool p_bOffer);
  void pvt_RecoverySaved();
  // frm_editor_state.cpp
  void pvt_StartState();
  // The last window's place and size from the state file, else the default;
  // fitted onto the screen afterwards.
  void pvt_RestorePlace();
  // This window's place and size into the state file as it closes.
  void pvt_KeepPlace();
  // Changes the state file; a failure to write it is told once per window, on stderr.
  void pvt_ChangeState(const std::function<void(TAppStateValues&)>& p_Change);
  // The document's name for a printout's header and the remembered colours.
  TPrintRequest pvt_PrintRequest() const;
  // The document's file goes first in the recent files (after a load or a save).
  void pvt_NoteRecentFile();
  // The caret's line kept for the document's file, before the document is replaced.
  void pvt_RememberCaretLine();
  // The recent-file items from the state file; missing files dropped when asked.
  void pvt_ShowRecentFiles(bool p_bDropMissing);

  QWidget* pvt_lpClient = nullptr;
  std::array<TSourceEditor*, i4SlotCount> pvt_Slots{};
  std::array<std::unique_ptr<THighlighter>, i4SlotCount> pvt_Highlighters;
  // What every slot was given, kept for the slots made later.
  QString pvt_sSlotsName;         // the accessible name
  bool pvt_bSlotsWordWrap = false;
  bool pvt_bSlotsBound = false;   // the tools' bindings are made
  std::map<std::string, QAction*> pvt_Actions;
  std::map<std::string, QMenu*> pvt_Menus;
  std::map<std::string, QLabel*> pvt_Labels;
  TStatusReadouts pvt_Readouts;  // the value labels of pvt_Labels
  std::unique_ptr<TWDErrorBox> pvt_ErrorBox;
  std::unique_ptr<TEditingTools> pvt_Tools;
  std::unique_ptr<TCompileRun> pvt_Build;
  TFocusKeeper* pvt_lpFocusKeeper = nullptr;  // a child of the window
  TStatusLine* pvt_lpStatusLine = nullptr;    // a child of the window
  TFindInFilesTool* pvt_lpFindInFiles = nullptr;  // a child of the window, made on first use
  bool pvt_bShutDown = false;
  QFileSystemWatcher* pvt_lpDiskWatcher = nullptr;
  std::string pvt_saDiskFile;          // the path pvt_DiskState belongs to
  TFileIdentity pvt_DiskState;         // as loaded or last saved here
  TFileIdentity pvt_DiskStateTold;     // the change on disk last asked or told about
  bool pvt_bDiskCheckRunning = false;
  bool pvt_bDiskCheckQueued = false;
  std::unique_ptr<TAppState> pvt_State;
  bool pvt_bStateFailureTold = false;
  // Last, so it goes first: it writes what is pending from the editors.
  std::unique_ptr<TEditRecorder> pvt_Recovery;
};
