// The process entry: application title and icon, the main window, the
// document named on the command line, then the message loop.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <exception>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/app_icon.h"
#include "app/frm_editor.h"
#include "platform/app_title.h"

int main(int argc, char** argv) {
  QApplication App(argc, argv);
  SetApplicationTitle(QStringLiteral("Tavix Edit"));
  QApplication::setWindowIcon(TavixAppIcon());
  // Names the installed menu entry, whose icon and name the desktop shows.
  QApplication::setDesktopFileName(QStringLiteral("tavixedit"));
  try {
    TfrmEditor frmEditor;
    // Once the user confirmed leaving, nothing else may hold the process.
    QObject::connect(&frmEditor, &TfrmEditor::Terminated, &App, [] { QCoreApplication::exit(0); });
    QStringList asArguments = QApplication::arguments();
    asArguments.removeFirst();
    frmEditor.OpenCommandLineDocument(asArguments);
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
