// A 1 GB log (about 13 million lines) in the main window: its whole open
// path, which takes such a file in large-file mode, against the engine's own
// view-less loader reading the same file into a document without styles
// (the least any editor built on this engine can spend on it); then memory
// while it is open against the file's size, and keys typed at its end with
// the window painted after each. The file lives in a temporary folder that
// is removed at the end.
#include <QApplication>
#include <QKeyEvent>
#include <QStringList>
#include <Qsci/qsciscintilla.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/frm_editor.h"
#include "bench/bench_keys.h"
#include "bench/bench_engine_loader.h"
#include "bench/bench_home.h"
#include "bench/bench_ratio.h"
#include "platform/source_editor.h"

namespace {

constexpr std::size_t kFileBytes = std::size_t{1} << 30;
constexpr int kShownChars = 50;

// Log lines of about 77 bytes up to the size; a word to find near the end.
std::size_t uWriteLog(const std::filesystem::path &p_File) {
  std::ofstream Out(p_File, std::ios::binary);
  std::string saBlock;
  std::size_t uTotal = 0;
  char acLine[128];
  for (unsigned u = 0; uTotal < kFileBytes - 200; ++u) {
    const int i = std::snprintf(acLine, sizeof acLine,
                                "2026-12-15T03:%02u:%02u.%03uZ worker-%02u request %09u served in %3u ms ok\n",
                                u / 60000 % 60, u / 1000 % 60, u % 1000, u % 17, u, u % 997);
    saBlock.append(acLine, static_cast<std::size_t>(i));
    uTotal += static_cast<std::size_t>(i);
    if (saBlock.size() >= (4u << 20)) {
      Out.write(saBlock.data(), static_cast<std::streamsize>(saBlock.size()));
      saBlock.clear();
    }
  }
  saBlock += "2026-12-15T04:00:00.000Z worker-00 needle found near the end\nlast line\n";
  uTotal += 70;
  Out.write(saBlock.data(), static_cast<std::streamsize>(saBlock.size()));
  Out.close();
  return Out ? static_cast<std::size_t>(std::filesystem::file_size(p_File)) : 0;
}

long i8RssKiB() {
  std::ifstream In("/proc/self/status");
  std::string sa;
  while (std::getline(In, sa))
    if (sa.rfind("VmRSS:", 0) == 0) return std::atol(sa.c_str() + 6);
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::filesystem::path Dir = tavix_bench::PrivateHome("huge");
  int iResult = 0;
  {
    QApplication App(argc, argv);
    const std::filesystem::path File = Dir / "huge.log";
    const std::size_t uBytes = uWriteLog(File);
    if (uBytes == 0) {
      std::fprintf(stderr, "cannot write %s\n", File.c_str());
      std::filesystem::remove_all(Dir);
      return 1;
    }

    TfrmEditor Window;
    Window.resize(1000, 800);
    Window.show();
    QApplication::processEvents();
    const QStringList asArgs{QString::fromStdString(File.string())};
    auto Ours = [&]() {
      Window.bEditor_FileNew();
      Window.OpenCommandLineDocument(asArgs);
      if (Window.SE->i8TextLength() != static_cast<std::int64_t>(uBytes) || !Window.SE->bLargeFile()) {
        std::fprintf(stderr, "the file did not arrive whole in large-file mode\n");
        std::exit(1);
      }
    };
    QsciScintilla Creator;
    auto EngineFloor = [&]() {
      // Without a style buffer either, as large-file mode opens it.
      if (tavix_bench::uEngineLoad(Creator, File.string(), uBytes, QsciScintillaBase::SC_DOCUMENTOPTION_STYLES_NONE) !=
          uBytes) {
        std::fprintf(stderr, "the engine's loader did not take the whole file\n");
        std::exit(1);
      }
    };

    std::printf("document %zu bytes\n", uBytes);
    // Memory with the file open, before the engine's loader has run in this
    // process: the window's own cost.
    const long i8Before = i8RssKiB();
    Ours();
    QApplication::processEvents();
    const long i8Open = i8RssKiB();
    std::printf("rss before %ld KiB, with the file open %ld KiB\n", i8Before, i8Open);
    std::printf("ratio rss_1gb_vs_file %.3f\n", static_cast<double>(i8Open) * 1024.0 / static_cast<double>(uBytes));
    std::fflush(stdout);

    tavix_bench::PrintRatio("open_1gb_vs_engine_loader", Ours, EngineFloor, 3);

    // Ctrl+End, then keys at the end, each shown before the next.
    Window.SE->setFocus();
    Window.SE->SetSelStart(Window.SE->i8TextLength() + 1);
    QApplication::processEvents();
    const std::string saTyped = tavix_bench::saMakeTyped(kShownChars);
    std::vector<double> aRounds;
    for (int r = 0; r < 6; ++r) {
      aRounds.push_back(tavix_bench::TimeOnce([&] {
        for (const char ch : saTyped) {
          tavix_bench::TypeKey(*Window.SE, ch);
          QApplication::processEvents();
        }
      }));
    }
    aRounds.erase(aRounds.begin());
    std::printf("typing_1gb_shown_ms_per_char %.3f\n", tavix_bench::MedianSeconds(aRounds) * 1000.0 / kShownChars);
    std::fflush(stdout);
    if (Window.SE->i8TextLength() <= static_cast<std::int64_t>(uBytes)) {
      std::fprintf(stderr, "the typed keys did not reach the document\n");
      iResult = 1;
    }
    Window.ARXEDIT->pvt_Write_pvt_bFileChanged(false);
  }
  std::error_code Ec;
  std::filesystem::remove_all(Dir, Ec);
  return iResult;
}
