/*
 * Connects the Find in Files dialog to the search. Editor_FindInFiles fills and shows the dialog;
 * its Find signal runs FIFFind_OnFind, which builds a request, runs the search on a worker thread
 * through pvt_RunWithProgress, and writes heading, matches and summary to the output pane.
 * Meanwhile the UI thread waits in short ticks, updating a progress window that appears only after
 * a delay and whose closing cancels the search. Scope guards cancel and join the worker and delete
 * the window on every way out, exceptions included.
 */
#include "tools/find_in_files_tool.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "platform/source_editor.h"
#include "tools/build_host.h"
#include "tools/busy_wait.h"
#include "tools/frm_find_in_files.h"
#include "tools/frm_search_dialog.h"
#include "platform/event_guard.h"
#include "windows/frm_yes_no.h"

namespace {

// Each wait for the worker lasts at most this long before the window is refreshed.
constexpr auto kTick = std::chrono::milliseconds(20);
// A search shorter than this shows no progress window, so it does not flicker.
constexpr auto kProgressDelay = std::chrono::milliseconds(250);

// The question box with "&Yes" hidden, as the compiler's progress window;
// "&No" is Cancel, and Escape or closing it cancel too.
TfrmYesNo *pvt_NewProgressWindow(QWidget *p_lpOwner) {
  auto *lpWindow = new TfrmYesNo(p_lpOwner);
  lpWindow->setObjectName(QStringLiteral("frmFindInFilesProgress"));
  lpWindow->setWindowTitle(QStringLiteral("Find in Files..."));
  lpWindow->bbtnYes->hide();
  lpWindow->bbtnNo->setText(QStringLiteral("Cancel"));
  lpWindow->bbtnNo->setDefault(true);
  return lpWindow;
}

QString pvt_sProgress(std::uint64_t p_u8Files, std::uint64_t p_u8Matches) {
  return QStringLiteral("Files searched: %1\nMatches: %2").arg(p_u8Files).arg(p_u8Matches);
}

// Whatever way the waiting ends, the search is told to stop and is waited for.
class TJoinOnExit {
public:
  TJoinOnExit(std::thread &p_Thread, std::atomic<bool> &p_bCancel) : pvt_Thread(p_Thread), pvt_bCancel(p_bCancel) {}
  // Setting the flag before joining makes an early exit, such as an exception in the wait, end the
  // search instead of waiting for it to finish.
  ~TJoinOnExit() {
    pvt_bCancel = true;
    if (pvt_Thread.joinable()) pvt_Thread.join();
  }
  TJoinOnExit(const TJoinOnExit &) = delete;
  TJoinOnExit &operator=(const TJoinOnExit &) = delete;

private:
  std::thread &pvt_Thread;
  std::atomic<bool> &pvt_bCancel;
};

}  // namespace

TFindInFilesTool::TFindInFilesTool(TBuildHost &p_Host, QObject *p_lpParent) : QObject(p_lpParent), pvt_Host(p_Host) {
  pvt_lpFIF = new TfrmFindInFiles(pvt_Host.HostWindow());
  connect(pvt_lpFIF, &TfrmFindInFiles::Find, this, [this] { RunGuarded(pvt_lpFIF, [this] { FIFFind_OnFind(); }); });
}

TfrmFindInFiles *TFindInFilesTool::FIF() const { return pvt_lpFIF; }

// The dialog is a child of the main window: whichever of the two goes first takes it.
TFindInFilesTool::~TFindInFilesTool() { delete pvt_lpFIF.data(); }

// The document's folder, or the current folder when no document is named; an error gives an empty
// string.
std::string TFindInFilesTool::pvt_saDocumentFolder() const {
  std::error_code Ec;
  const std::string saDocument = pvt_Host.saDocumentFileName();
  std::filesystem::path Folder = saDocument.empty()
                                     ? std::filesystem::current_path(Ec)
                                     : std::filesystem::absolute(std::filesystem::path(saDocument), Ec).parent_path();
  return Ec ? std::string() : Folder.lexically_normal().string();
}

void TFindInFilesTool::Editor_FindInFiles(const TfrmSearchDialog *p_lpFD) {
  if (!pvt_lpFIF) return;
  TfrmFindInFiles &FIF = *pvt_lpFIF;
  // The find dialog's options are copied only on the first show; after that the dialog keeps its
  // own.
  if (pvt_bFirstShow) {
    pvt_bFirstShow = false;
    if (p_lpFD) FIF.SetOptions(p_lpFD->Options());
  }
  // Find text fills only an empty field: the find dialog's text first, else the editor's
  // selection.
  if (FIF.saFindText().empty()) {
    const TSourceEditor *lpSE = pvt_Host.VisibleEditor();
    if (p_lpFD && !p_lpFD->saFindText().empty()) FIF.SetFindText(p_lpFD->saFindText());
    else if (lpSE && lpSE->bSelAvail()) FIF.SetFindText(lpSE->saSelText());
  }
  // A folder the user typed stays; one we filled in follows the document.
  const std::string saDefault = pvt_saDocumentFolder();
  // Example: filled as /a and left alone, it becomes /b when the document is in /b; a folder typed
  // as /c stays.
  if (FIF.saFolder().empty() || FIF.saFolder() == pvt_saDefaultFolder) FIF.SetFolder(saDefault);
  pvt_saDefaultFolder = saDefault;
  FIF.SetMessage({});
  FIF.show();
  FIF.raise();
  FIF.activateWindow();
  FIF.edtFind->setFocus(Qt::OtherFocusReason);
  FIF.edtFind->selectAll();
}

TFindInFilesResult TFindInFilesTool::pvt_RunWithProgress(const TFindInFilesRequest &p_Request, TBoundedLines &p_Out) {
  std::atomic<bool> bCancel{false};
  // Relaxed atomics suffice: they only feed the counts on display.
  std::atomic<std::uint64_t> u8Files{0}, u8Matches{0};
  std::mutex Lock;
  std::condition_variable Ended;
  bool bDone = false;  // under Lock
  TFindInFilesResult Result;
  std::exception_ptr lpError;

  std::thread Worker([&] {
    try {
      Result = TFindInFiles::Run(
          p_Request, p_Out,
          [&](const TFindInFilesProgress &p_Progress) {
            u8Files.store(p_Progress.u8Files, std::memory_order_relaxed);
            u8Matches.store(p_Progress.u8Matches, std::memory_order_relaxed);
          },
          &bCancel);
    } catch (...) {
      lpError = std::current_exception();
    }
    // bDone is set under the lock after Result and lpError are written, so a waiter that sees it
    // can read them.
    const std::lock_guard<std::mutex> Guard(Lock);
    bDone = true;
    Ended.notify_all();
  });
  // Declared after every local the worker captures, so it is destroyed before them and the worker
  // never outlives the state it writes.
  TJoinOnExit Join(Worker, bCancel);

  QPointer<TfrmYesNo> lpProgress = pvt_NewProgressWindow(pvt_Host.HostWindow());
  // Gone on every way out, the window's own closing included.
  struct TDropWindow {
    QPointer<TfrmYesNo> &lp;
    ~TDropWindow() { delete lp.data(); }
  } DropWindow{lpProgress};
  // Any close of the window, through Cancel, Escape or its close button, sets the cancel flag; the
  // connection ends with the window.
  QObject::connect(lpProgress.data(), &QDialog::finished, lpProgress.data(), [&bCancel] { bCancel = true; });
  TBusyWait Wait(lpProgress.data());
  const auto Started = std::chrono::steady_clock::now();
  for (;;) {
    {
      std::unique_lock<std::mutex> Guard(Lock);
      if (Ended.wait_for(Guard, kTick, [&] { return bDone; })) break;
    }
    // If the window was deleted elsewhere, the search is cancelled and the loop keeps waiting
    // until the worker ends.
    if (!lpProgress) {
      bCancel = true;
      continue;
    }
    lpProgress->Label1->setText(pvt_sProgress(u8Files.load(std::memory_order_relaxed),
                                              u8Matches.load(std::memory_order_relaxed)));
    // Shown only after kProgressDelay and never once cancelled, so a closed window does not come
    // back.
    if (lpProgress->isHidden() && !bCancel && std::chrono::steady_clock::now() - Started >= kProgressDelay)
      lpProgress->show();
    Wait.Pump();
  }
  // A worker exception is rethrown on this thread; leaving still joins the worker.
  if (lpError) std::rethrow_exception(lpError);
  return Result;
}

void TFindInFilesTool::FIFFind_OnFind() {
  // pvt_bBusy refuses a second Find arriving while the first waits; TNotBusy clears it on every
  // exit.
  if (!pvt_lpFIF || pvt_bBusy) return;
  pvt_bBusy = true;
  struct TNotBusy {
    bool &b;
    ~TNotBusy() { b = false; }
  } NotBusy{pvt_bBusy};
  TfrmFindInFiles &FIF = *pvt_lpFIF;
  FIF.SetMessage({});
  TFindInFilesRequest Request;
  Request.saFind = FIF.saFindText();
  Request.saFolder = FIF.saFolder();
  Request.saFilter = FIF.saFilter();
  Request.Options = FIF.Options();

  TBoundedLines Out;
  pvt_LastResult = pvt_RunWithProgress(Request, Out);
  const TFindInFilesResult &Result = pvt_LastResult;
  if (!Result.bValid) {
    // The dialog may be gone after the wait, so it is checked again before use.
    if (pvt_lpFIF) pvt_lpFIF->SetMessage(Result.saError);
    return;
  }
  pvt_saSearchedFolder = Result.saFolder;
  TSourceEditor *lpPane = pvt_Host.OutputPane();
  if (!lpPane) return;
  {
    TSourceEditor::TTextWriter Writer(*lpPane);
    // Commit runs only after all three parts were appended; a part that does not fit throws before
    // it.
    const bool bWritten = Writer.bAppend(TFindInFiles::saHeadingLine(Request, Result.saFolder) + "\n") &&
                          Writer.bAppend(Out.saText()) &&
                          Writer.bAppend(TFindInFiles::saSummaryLine(Result) + "\n");
    if (!bWritten) throw std::runtime_error("The output pane cannot hold the search's result.");
    Writer.Commit();
  }
  lpPane->setVisible(true);
  pvt_Host.FormResize();
  // A cancelled search still writes its output, its summary ending with the cancel note.
  if (pvt_lpFIF) pvt_lpFIF->accept();
}
