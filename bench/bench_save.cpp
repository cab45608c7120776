// Saving a 200 MB document: the main window's Save (the editor's buffer
// written as it lies, to a synced temporary file renamed over the old one)
// against the same bytes written with one write() and fsync() into a file
// opened for writing. Before each save a character is typed in the middle,
// as a user's edit would leave the editor's buffer.
#include <QApplication>
#include <QStringList>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/frm_editor.h"
#include "bench/bench_data.h"
#include "bench/bench_home.h"
#include "bench/bench_ratio.h"
#include "platform/source_editor.h"

namespace {

bool bWriteAndSync(const std::string &p_saPath, const std::string &p_saBytes) {
  const int iFd = ::open(p_saPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (iFd < 0) return false;
  std::size_t uDone = 0;
  while (uDone < p_saBytes.size()) {
    const ssize_t iGot = ::write(iFd, p_saBytes.data() + uDone, p_saBytes.size() - uDone);
    if (iGot <= 0) break;
    uDone += static_cast<std::size_t>(iGot);
  }
  const bool bOk = uDone == p_saBytes.size() && ::fsync(iFd) == 0;
  return ::close(iFd) == 0 && bOk;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::filesystem::path Dir = tavix_bench::PrivateHome("save");
  QApplication App(argc, argv);
  int iResult = 0;
  {
    const std::string saDoc = tavix_bench::saMakeCSource(200u * 1024u * 1024u, true);
    const std::filesystem::path Ours = Dir / "doc.c";
    const std::filesystem::path Plain = Dir / "plain.c";
    if (!bWriteAndSync(Ours, saDoc)) {
      std::fprintf(stderr, "cannot write %s\n", Ours.c_str());
      return 1;
    }
    TfrmEditor Window;
    Window.OpenCommandLineDocument({QString::fromStdString(Ours.string())});
    if (Window.SE->i8TextLength() != static_cast<std::int64_t>(saDoc.size())) {
      std::fprintf(stderr, "the document did not load\n");
      return 1;
    }
    // The baseline writes as many bytes as the document has after its edit.
    std::string saPlain = saDoc;
    std::int64_t i8Middle = static_cast<std::int64_t>(saDoc.size() / 2);
    auto Edit = [&] {
      Window.SE->SetSelStart(i8Middle);
      Window.SE->SetSelText("x");
      i8Middle -= 4096;  // a different place each round
      saPlain.push_back('x');
    };
    std::string saError;
    auto Save = [&] {
      if (!Window.bEditor_FileSave()) saError = "the window's Save failed";
    };
    auto Baseline = [&] {
      if (!bWriteAndSync(Plain, saPlain)) saError = "write() and fsync() failed";
    };

    std::printf("document %zu bytes\n", saDoc.size());
    // Alternating, medians; the edit before each save is not timed.
    std::vector<double> a, b;
    Edit();
    Save();
    Baseline();
    for (int i = 0; i < 11; ++i) {
      Edit();
      // Each goes first every other round: a write after the other's sync
      // meets the disk in another state.
      if (i % 2 == 0) {
        a.push_back(tavix_bench::TimeOnce(Save));
        b.push_back(tavix_bench::TimeOnce(Baseline));
      } else {
        b.push_back(tavix_bench::TimeOnce(Baseline));
        a.push_back(tavix_bench::TimeOnce(Save));
      }
    }
    if (!saError.empty()) {
      std::fprintf(stderr, "%s\n", saError.c_str());
      iResult = 1;
    } else if (std::filesystem::file_size(Ours) != static_cast<std::uintmax_t>(Window.SE->i8TextLength())) {
      std::fprintf(stderr, "the saved file has the wrong size\n");
      iResult = 1;
    } else {
      std::printf("save_200mb ours");
      for (double d : a) std::printf(" %.0f", d * 1e3);
      std::printf(" ms, write+fsync");
      for (double d : b) std::printf(" %.0f", d * 1e3);
      std::printf(" ms\n");
      std::printf("ratio save_200mb %.3f\n", tavix_bench::MedianSeconds(a) / tavix_bench::MedianSeconds(b));
    }
  }
  std::error_code Ec;
  std::filesystem::remove_all(Dir, Ec);
  return iResult;
}
