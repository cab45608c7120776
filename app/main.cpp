// The process entry: the command line's own answers (no display needed for
// them), then application title and icon, the main window, the documents
// named on the command line, and the message loop.
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <exception>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/app_icon.h"
#include "app/command_line.h"
#include "app/frm_editor.h"
#include "platform/app_title.h"

int main(int argc, char** argv) {
  // Before the toolkit, which would look for a display (and abort without one).
  QStringList asArguments;
  for (int i = 0; i < argc; ++i) asArguments << QFile::decodeName(argv[i]);
  const TCommandLine CommandLine = ParseCommandLine(asArguments);
  if (CommandLine.bExit) {
    std::fputs(CommandLine.sOutput.toLocal8Bit().constData(), stdout);
    std::fputs(CommandLine.sError.toLocal8Bit().constData(), stderr);
    return CommandLine.i4ExitCode;
  }
  QApplication App(argc, argv);
  SetApplicationTitle(QStringLiteral("Tavix Edit"));
  QApplication::setWindowIcon(TavixAppIcon());
  // Names the installed menu entry, whose icon and name the desktop shows.
  QApplication::setDesktopFileName(QStringLiteral("tavixedit"));
  try {
    TfrmEditor frmEditor;
    // Once the user confirmed leaving, nothing else may hold the process.
    QObject::connect(&frmEditor, &TfrmEditor::Terminated, &App, [] { QCoreApplication::exit(0); });
    frmEditor.saProgramPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    frmEditor.OpenCommandLineFiles(CommandLine.Files);
    frmEditor.show();
#ifdef __GLIBC__
    // Start-up's passing allocations (menus, highlighters, the document's
    // read buffers) leave free pages inside the heap: given back once the
    // window is up, they do not stay with the process for its whole run.
    QTimer::singleShot(0, &App, [] { malloc_trim(0); });
#endif
    return QApplication::exec();
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    return 1;
  }
}
