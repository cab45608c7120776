// From a line of the output pane to the place it names: a compiler message,
// an include chain, a traceback or a Find in Files line opens its file (as
// File > Open does, unsaved changes asked about first) and puts the caret
// on its line and column. F4 and Shift+F4 walk the pane's messages.
#include "app/frm_editor.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "foundation/u01g_common.h"
#include "platform/editor_buffer.h"
#include "platform/source_editor.h"
#include "tools/compile_run.h"
#include "tools/output_locations.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kFileNotFound = 2;

bool bSameFile(const fs::path& p_A, const fs::path& p_B) {
  std::error_code Ec;
  if (fs::equivalent(p_A, p_B, Ec)) return true;
  return !Ec ? false : fs::absolute(p_A, Ec).lexically_normal() == fs::absolute(p_B, Ec).lexically_normal();
}

bool bRegularFile(const fs::path& p_Path) {
  std::error_code Ec;
  return fs::is_regular_file(p_Path, Ec);
}

std::string_view svPaneLine(const TSourceEditor& p_Pane, std::int32_t p_i4Line) {
  const std::int64_t i8Start = i8EditorLineStart(p_Pane, p_i4Line);
  return svEditorBytes(p_Pane, i8Start, i8EditorLineEnd(p_Pane, p_i4Line) - i8Start);
}

}  // namespace

bool TfrmEditor::bEditor_OpenFile(const std::string& p_saPath) {
  if (!ARXEDIT || !pvt_bAskUnsavedChanges(false)) return false;
  return pvt_bOpenChosenFile(p_saPath);
}

bool TfrmEditor::bJumpToOutputLine(std::int32_t p_i4PaneLine) {
  // Reached from key and mouse handlers too: nothing may escape.
  bool bNamesPlace = false;
  pvt_Guarded([&] { bNamesPlace = pvt_bJumpToOutputLine(p_i4PaneLine); });
  return bNamesPlace;
}

bool TfrmEditor::pvt_bResolveOutputLine(std::int32_t p_i4PaneLine, TOutputLocation& p_Location,
                                        std::string& p_saFile) const {
  p_saFile.clear();
  const std::vector<TOutputLocation> aCandidates = OutputLocationsOf(svPaneLine(*SECO, p_i4PaneLine));
  if (aCandidates.empty()) return false;
  // Relative names start where the tool ran.
  std::error_code Ec;
  const fs::path Folder = pvt_Build && !pvt_Build->saOutputFolder().empty()
                              ? fs::path(pvt_Build->saOutputFolder())
                              : fs::current_path(Ec);
  const auto PathOf = [&](const TOutputLocation& p_Candidate) {
    const fs::path Path(p_Candidate.saPath);
    return (Path.is_absolute() ? Path : Folder / Path).lexically_normal();
  };
  for (const TOutputLocation& Candidate : aCandidates)
    if (bRegularFile(PathOf(Candidate))) {
      p_Location = Candidate;
      p_saFile = PathOf(Candidate).string();
      return true;
    }
  // Named, but not there: the first reading is the one to report.
  p_Location = aCandidates.front();
  p_saFile = PathOf(p_Location).string();
  return false;
}

bool TfrmEditor::pvt_bJumpToOutputLine(std::int32_t p_i4PaneLine) {
  if (!ARXEDIT || !SECO || p_i4PaneLine < 0 || p_i4PaneLine >= SECO->i4LineCount()) return false;
  TOutputLocation Location;
  std::string saFile;
  const bool bThere = pvt_bResolveOutputLine(p_i4PaneLine, Location, saFile);
  if (saFile.empty()) return false;
  // The pane keeps showing which message is being looked at.
  SECO->SetSelStart(i8EditorLineStart(*SECO, p_i4PaneLine) + 1);
  SECO->SetSelEnd(i8EditorLineEnd(*SECO, p_i4PaneLine) + 1);
  if (!bThere) {
    ShowInformation("IO Error", saIOResult(kFileNotFound) + "\r\n" + saFile);
    return true;
  }
  const std::string& saDocument = ARXEDIT->saFileName;
  // A compile of an unsaved document works on its temporary copy; its
  // messages belong to the document.
  const bool bDocument = !saDocument.empty() && (bSameFile(saFile, saDocument) ||
                                                 bSameFile(saFile, TCompileRun::saTempCopyPath(saDocument)));
  if (!bDocument && !bEditor_OpenFile(saFile)) return true;
  pvt_PutCaretAt(Location.i4Line, Location.i4Column);
  return true;
}

void TfrmEditor::pvt_PutCaretAt(std::int32_t p_i4Line, std::int32_t p_i4Column) {
  if (!SE) return;
  // A line past the end (the file changed since the tool ran) means the last one.
  const std::int32_t i4Line = std::min(p_i4Line, SE->i4LineCount()) - 1;
  if (i4Line < 0) return;
  const std::int64_t i8Start = i8EditorLineStart(*SE, i4Line);
  const std::string_view svLine = svEditorBytes(*SE, i8Start, i8EditorLineEnd(*SE, i4Line) - i8Start);
  SE->SetSelStart(i8Start + static_cast<std::int64_t>(uByteOfColumn(svLine, p_i4Column)) + 1);
  SE->setFocus(Qt::OtherFocusReason);
}

void TfrmEditor::pvt_WalkMessages(bool p_bDown) {
  if (!SECO || SECO->isHidden()) return;
  const std::int32_t i4Lines = SECO->i4LineCount();
  // From the message shown (selected), else from the pane's caret.
  const std::int32_t i4Here = i4EditorLineOf(*SECO, SECO->i8SelStart() - 1);
  const bool bOnMessage = SECO->bSelAvail();
  std::int32_t i4Line = p_bDown ? (bOnMessage ? i4Here + 1 : i4Here) : i4Here - 1;
  // Only lines whose file is there count, so a tool's own chatter that
  // happens to look like a place is passed over.
  TOutputLocation Location;
  std::string saFile;
  for (; i4Line >= 0 && i4Line < i4Lines; i4Line += p_bDown ? 1 : -1)
    if (pvt_bResolveOutputLine(i4Line, Location, saFile)) {
      pvt_bJumpToOutputLine(i4Line);
      return;
    }
}

void TfrmEditor::mnuRun_NextMessageClick() { pvt_WalkMessages(true); }

void TfrmEditor::mnuRun_PreviousMessageClick() { pvt_WalkMessages(false); }
