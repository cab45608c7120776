// File > Print and File > Export to PDF: the same pages (platform's
// PrintEditor), on a printer chosen in the print dialog or in a PDF file.
#include "app/frm_editor.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QVBoxLayout>

#include "app/doc_names.h"
#include "platform/app_state.h"
#include "platform/editor_print.h"
#include "platform/source_editor.h"

TPrintRequest TfrmEditor::pvt_PrintRequest() const {
  TPrintRequest Request;
  // The header names the file as a user finds it again; an unnamed document by its caption.
  Request.saTitle = ARXEDIT->saFileName.empty() ? std::string("No Name") : saAbsolutePath(ARXEDIT->saFileName);
  Request.bBlackOnWhite = pvt_State && pvt_State->Values().bPrintBlackOnWhite;
  return Request;
}

bool TfrmEditor::bEditor_Print() {
  if (!ARXEDIT) return false;
  TPrintRequest Request = pvt_PrintRequest();
  QPrinter Printer(QPrinter::HighResolution);
  Printer.setDocName(QFile::decodeName(QByteArray::fromStdString(saExtractFileName(Request.saTitle))));
  QPrintDialog Dialog(&Printer, this);
  Dialog.setObjectName(QStringLiteral("PrintDialog1"));
  Dialog.setOption(QAbstractPrintDialog::PrintSelection, SE->bSelAvail());
  Dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  // A tab of the dialog's options; the choice is remembered for the next job and for PDF export.
  auto* lpColours = new QWidget(&Dialog);
  lpColours->setObjectName(QStringLiteral("PrintColoursTab"));
  lpColours->setWindowTitle(QStringLiteral("Colours"));
  auto* lpBlackOnWhite = new QCheckBox(QStringLiteral("&Black on white (no highlighting)"), lpColours);
  lpBlackOnWhite->setObjectName(QStringLiteral("chkPrintBlackOnWhite"));
  lpBlackOnWhite->setChecked(Request.bBlackOnWhite);
  auto* lpLayout = new QVBoxLayout(lpColours);
  lpLayout->addWidget(lpBlackOnWhite);
  lpLayout->addStretch();
  Dialog.setOptionTabs({lpColours});
  if (Dialog.exec() != QDialog::Accepted) return false;

  Request.bBlackOnWhite = lpBlackOnWhite->isChecked();
  if (!pvt_State || pvt_State->Values().bPrintBlackOnWhite != Request.bBlackOnWhite)
    pvt_ChangeState([&](TAppStateValues& p_Values) { p_Values.bPrintBlackOnWhite = Request.bBlackOnWhite; });
  ReadPrintChoices(Printer, Request);
  const TPrintResult Result = PrintEditor(*SE, Printer, Request);
  if (!Result.bOk) ShowInformation("Unable to print.", Result.saError);
  return true;
}

bool TfrmEditor::bEditor_ExportPdf() {
  if (!ARXEDIT) return false;
  const TPrintRequest Request = pvt_PrintRequest();
  QFileDialog Dialog(this, QStringLiteral("Export to PDF"));
  Dialog.setObjectName(QStringLiteral("ExportPdfDialog"));
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
  Dialog.setNameFilters({QStringLiteral("PDF files (*.pdf)"), QStringLiteral("All files (*)")});
  Dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // Beside the document, its whole name kept: "main.c" and "main.h" do not meet in one "main.pdf".
  if (!ARXEDIT->saFileName.empty()) {
    const QFileInfo Document(QFile::decodeName(QByteArray::fromStdString(ARXEDIT->saFileName)));
    Dialog.setDirectory(Document.absolutePath());
    Dialog.selectFile(Document.fileName() + QStringLiteral(".pdf"));
  }
  std::string saChosen;
  if (!pvt_bRunFileDialog(&Dialog, saChosen) || saChosen.empty()) return false;

  // Written aside and renamed over the target: a failed export leaves an older file whole.
  QSaveFile File(QFile::decodeName(QByteArray::fromStdString(saChosen)));
  if (!File.open(QIODevice::WriteOnly)) {
    ShowInformation("Unable to export.", File.errorString().toStdString() + "\r\nError saving: " + saChosen);
    return false;
  }
  TPrintResult Result;
  {
    QPdfWriter Writer(&File);
    // The default printer's paper, so the file holds the pages Print makes.
    const QPrinter Paper(QPrinter::HighResolution);
    Writer.setPageLayout(Paper.pageLayout());
    Writer.setResolution(Paper.resolution());
    Writer.setTitle(QFile::decodeName(QByteArray::fromStdString(saExtractFileName(Request.saTitle))));
    Writer.setCreator(QStringLiteral("Tavix Edit"));
    Result = PrintEditor(*SE, Writer, Request);
  }
  if (!Result.bOk) {
    File.cancelWriting();
    ShowInformation("Unable to export.", Result.saError + "\r\nError saving: " + saChosen);
    return false;
  }
  if (!File.commit()) {
    ShowInformation("Unable to export.", File.errorString().toStdString() + "\r\nError saving: " + saChosen);
    return false;
  }
  return true;
}
