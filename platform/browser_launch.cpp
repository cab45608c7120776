#include "platform/browser_launch.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

#include "platform/app_title.h"
#include "platform/os_registry.h"
#include "platform/process_launch.h"

namespace {

std::optional<std::string>& pvt_TestTemplate() {
  static std::optional<std::string> saTemplate;
  return saTemplate;
}

bool pvt_bIsBlank(const std::string& p_saText) {
  for (unsigned char ch : p_saText)
    if (ch > ' ') return false;
  return true;
}

}  // namespace

void SetHttpOpenCommandForTesting(const std::string& p_saTemplate) { pvt_TestTemplate() = p_saTemplate; }

void ClearHttpOpenCommandForTesting() { pvt_TestTemplate().reset(); }

bool bRunBrowser(const std::string& p_saPage, std::string& p_saError) {
  p_saError.clear();
  const std::string saTemplate = pvt_TestTemplate() ? *pvt_TestTemplate() : saRegistryHttpOpenCommand();
  if (pvt_bIsBlank(saTemplate)) {
    p_saError = "No command is registered for opening web addresses, so \"" + p_saPage + "\" cannot be opened.";
    return false;
  }
  bool bOk = true;
  const std::vector<std::string> asaWords = SplitCommandLine(saTemplate, &bOk);
  if (!bOk) {
    p_saError = "The command for opening web addresses has an unterminated quote: " + saTemplate;
    return false;
  }
  if (asaWords.empty() || asaWords.front().empty()) {
    p_saError = "The command for opening web addresses names no program: " + saTemplate;
    return false;
  }
  // "%1" is replaced inside each word after splitting, so the page stays one
  // argument whatever blanks or quotes it holds.
  std::string saReason;
  if (!bStartDetached(ExpandPlaceholder(asaWords, p_saPage), saReason)) {
    p_saError = "Unable to run the command " + saTemplate + "\n" + saReason;
    return false;
  }
  return true;
}

void RunBrowser(const std::string& p_saPage, QWidget* p_lpParent) {
  std::string saError;
  if (bRunBrowser(p_saPage, saError)) return;
  QString sTitle = ApplicationTitle();
  if (sTitle.isEmpty()) sTitle = QStringLiteral("Error");
  // Plain text: a page name with "<" must not be read as markup. The box may
  // lose its parent while it waits, hence the guarded pointer.
  QPointer<QMessageBox> lpBox =
      new QMessageBox(QMessageBox::Critical, sTitle,
                      QString::fromUtf8(saError.data(), static_cast<qsizetype>(saError.size())), QMessageBox::Ok,
                      p_lpParent);
  lpBox->setTextFormat(Qt::PlainText);
  lpBox->exec();
  delete lpBox.data();
}
