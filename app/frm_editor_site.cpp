// The Help menu's windows that talk to the web site: the update check and
// the contact form as feedback or as a bug report.
#include <QPointer>

#include "app/frm_editor.h"
#include "windows/frm_feed_back.h"
#include "windows/frm_updates.h"

namespace {

// This program's release as the site knows it: version 0, revision 5.
constexpr int32_t kTavixEditVersion = 0;
constexpr int32_t kTavixEditRevision = 5;

}  // namespace

void TfrmEditor::mnuHelp_UpdateClick() {
  // Kept between uses, so the last check's answer is still on it.
  auto* lpUpdates = qobject_cast<TfrmUpdates*>(frmUpdates.data());
  if (!lpUpdates) {
    lpUpdates = new TfrmUpdates(this, saSiteAddress);
    frmUpdates = lpUpdates;
  }
  lpUpdates->bDebug = ARXEDIT && ARXEDIT->bDebug;
  lpUpdates->iTavixEditVersion = kTavixEditVersion;
  lpUpdates->iTavixEditRevision = kTavixEditRevision;
  lpUpdates->ShowModal();
}

namespace {

void pvt_ShowContactForm(TfrmEditor& p_Window, const std::string& p_saCaption, const std::string& p_saMsg) {
  QPointer<TfrmFeedBack> lpForm = new TfrmFeedBack(&p_Window, p_Window.saSiteAddress);
  lpForm->saCaption = p_saCaption;
  lpForm->saMsg = p_saMsg;
  lpForm->bDebug = p_Window.ARXEDIT && p_Window.ARXEDIT->bDebug;
  lpForm->iTavixEditVersion = kTavixEditVersion;
  lpForm->iTavixEditRevision = kTavixEditRevision;
  lpForm->ShowModal();
  delete lpForm.data();
}

}  // namespace

void TfrmEditor::mnuHelp_FeedbackClick() {
  pvt_ShowContactForm(*this, "Send feedback to Tavix, LLC about Tavix Edit...",
                      "Tell what you think! We'd love to hear from you. ");
}

void TfrmEditor::mnuHelp_BugReportClick() {
  pvt_ShowContactForm(
      *this, "Submit Bug Report to Tavix, LLC",
      "Please include any and all relevant information about your bug, the file you were editing, your operating "
      "system, how to reproduce the error or problem and any thoughts you might have about how to remedy the "
      "problem: You never know what will be helpful! The more information you send us, the easier it will likely "
      "be for us to troubleshoot and hopefully get your problem resolved.");
}
