// Opening a large C file: the main window's own load path (read the file,
// put it in the visible editor, move it into the C/C++ slot, apply the
// settings) against a fresh QScintilla editor taking the same bytes, and
// against the engine's own loader reading the file into a document that no
// view, highlighter or notification sees: the least any editor built on this
// engine can spend on the same file.
#include <QApplication>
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
#include "bench/bench_engine_loader.h"
#include "bench/bench_home.h"
#include "bench/bench_ratio.h"
#include "platform/source_editor.h"

namespace {

// C source of about p_uBytes bytes: functions with comments, strings and numbers.
std::string saMakeSource(std::size_t p_uBytes) {
  std::string saOut;
  saOut.reserve(p_uBytes + 512);
  for (unsigned u = 0; saOut.size() < p_uBytes; ++u) {
    saOut += "/* function " + std::to_string(u) + " adds a few numbers */\n";
    saOut += "static int add_" + std::to_string(u) + "(int a, int b) {\n";
    saOut += "  const char *name = \"add_" + std::to_string(u) + "\";\n";
    saOut += "  if (a > " + std::to_string(u % 977) + ") return a - b; // small ones\n";
    saOut += "  return a + b + 0x" + std::to_string(u % 4096) + ";\n}\n\n";
  }
  return saOut;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::filesystem::path Dir = tavix_bench::PrivateHome("open");
  QApplication App(argc, argv);

  const std::string saDoc = saMakeSource(50u * 1024u * 1024u);
  const std::filesystem::path File = Dir / "big.c";
  {
    std::ofstream Out(File, std::ios::binary);
    Out.write(saDoc.data(), static_cast<std::streamsize>(saDoc.size()));
    if (!Out) {
      std::fprintf(stderr, "cannot write %s\n", File.c_str());
      return 1;
    }
  }

  TfrmEditor Window;
  const QStringList asArgs{QString::fromStdString(File.string())};
  auto Ours = [&]() {
    // Back to an empty, unnamed document in the plain-text slot first.
    Window.bEditor_FileNew();
    Window.OpenCommandLineDocument(asArgs);
    if (Window.SE != Window.SECPP || Window.SE->i8TextLength() != static_cast<std::int64_t>(saDoc.size())) {
      std::fprintf(stderr, "the document did not arrive in the C/C++ editor\n");
      std::exit(1);
    }
  };
  auto Baseline = [&saDoc]() {
    QsciScintilla Editor;
    Editor.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(saDoc.size()),
                         saDoc.data());
    benchmark::DoNotOptimize(Editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
  };

  QsciScintilla Creator;
  auto EngineFloor = [&]() {
    if (tavix_bench::uEngineLoad(Creator, File.string(), saDoc.size()) != saDoc.size()) {
      std::fprintf(stderr, "the engine's loader did not take the whole file\n");
      std::exit(1);
    }
  };

  std::printf("document %zu bytes\n", saDoc.size());
  tavix_bench::PrintRatio("open_file", Ours, Baseline);
  tavix_bench::PrintRatio("open_vs_engine_loader", Ours, EngineFloor);

  tavix_bench::RegisterPair("open_file", Ours, Baseline);
  const int iResult = tavix_bench::iRunRegistered(argc, argv);
  std::error_code Ec;
  std::filesystem::remove_all(Dir, Ec);
  return iResult;
}
