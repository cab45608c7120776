// Compiling with a compiler that writes 16 MB, just within what the pane
// keeps: the whole compile command (progress window, capture through the
// pipe, the output pane filled) against reading the same command's output
// from a pipe into memory. A second line compares the capture alone (into
// memory, with the waiting loop that keeps the windows painting) with the
// same baseline. A third compiles one that writes 160 MB, of which the pane
// keeps the first and the latest part, against reading all of it.
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>


#include "bench/bench_process.h"
#include "bench/bench_ratio.h"
#include "platform/process_launch.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"
#include "tools/build_host.h"
#include "tools/compile_run.h"


namespace {

// The main window as compiling sees it; the document is already on disk.
class TBenchHost : public QWidget, public TBuildHost {
public:
  TBenchHost() : Lang("CPP", "C++") {
    SE = new TSourceEditor(TEditorKind::Language, this);
    pvt_Slots.fill(SE);
    SECO = new TSourceEditor(TEditorKind::OutputPane, this);
    SECO->hide();
  }
  QWidget *HostWindow() override { return this; }
  TSourceEditor *VisibleEditor() const override { return SE; }
  const std::array<TSourceEditor *, i4SlotCount> &Slots() const override { return pvt_Slots; }
  QAction *Action(const std::string &) const override { return nullptr; }
  void SetFileChanged(bool) override {}
  TSourceEditor *OutputPane() const override { return SECO; }
  void FormResize() override {}
  std::string saDocumentFileName() const override { return saFileName; }
  bool bFileChanged() const override { return false; }
  TWDLangOptions *LangOptions() const override { return &Lang; }
  std::int32_t i4CompileExitStatus() const override { return i4Exit; }
  void SetCompileExitStatus(std::int32_t p_i4Status) override { i4Exit = p_i4Status; }
  bool bRunInTerminal() const override { return false; }  // compiling only: nothing is run
  bool bEditor_FileSave() override { return true; }
  bool bEditor_FileSaveAs() override { return true; }
  void ShowPlainMessage(const std::string &p_saText) override { std::fprintf(stderr, "%s\n", p_saText.c_str()); }

  TSourceEditor *SE;
  TSourceEditor *SECO;
  mutable TWDLangOptions Lang;
  std::string saFileName;
  std::int32_t i4Exit = -1;

private:
  std::array<TSourceEditor *, i4SlotCount> pvt_Slots{};
};

// Reads a program's standard output into memory: the plain way.
std::string saReadCommand(const std::vector<std::string> &p_asaArgv) {
  std::string saOut;
  tavix_bench::bReadCommand(p_asaArgv, [&](const char *p_lpData, std::size_t p_uSize) { saOut.append(p_lpData, p_uSize); });
  return saOut;
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  QTemporaryDir Dir;
  if (!Dir.isValid()) return 1;
  const std::string saDir = Dir.path().toStdString();
  // 16 MB of what a chatty compiler says.
  const std::string saLine = "src/module.c:1234:56: warning: unused variable 'counter' [-Wunused-variable]\n";
  const std::size_t uBytes = 16u * 1000u * 1000u;
  std::string saMessages;
  saMessages.reserve(uBytes);
  while (saMessages.size() + saLine.size() <= uBytes) saMessages += saLine;
  saMessages.append(uBytes - saMessages.size(), '.');
  const std::string saMessagesFile = saDir + "/messages.txt";
  std::ofstream(saMessagesFile, std::ios::binary) << saMessages;
  const std::string saSource = saDir + "/prog.c";
  std::ofstream(saSource, std::ios::binary) << "";

  TBenchHost Host;
  Host.resize(800, 600);
  Host.show();
  Host.saFileName = saSource;
  const std::string saShortCompile = "cat '" + saMessagesFile + "'";
  TCompileRun Tools(Host);
  const std::size_t uWant = TCompileRun::saCompileCommandLine(saShortCompile, saSource).size() + 2 + uBytes;

  std::size_t uPane = 0;
  auto Ours = [&] {
    Host.Lang.UserCompile = saShortCompile;
    Tools.bEditor_Compile();
    uPane = static_cast<std::size_t>(Host.SECO->i8TextLength());
    benchmark::DoNotOptimize(uPane);
  };
  std::size_t uRead = 0;
  auto Baseline = [&] {
    uRead = saReadCommand({"cat", saMessagesFile, saSource}).size();
    benchmark::DoNotOptimize(uRead);
  };

  std::size_t uCaptured = 0;
  auto CaptureOnly = [&] {
    std::string saOut;
    const TWaitedRun Run = RunAndWait({"cat", saMessagesFile, saSource}, {},
               [&saOut](const char *p_lpData, std::size_t p_uSize) { saOut.append(p_lpData, p_uSize); },
               [] {
                 QCoreApplication::processEvents();
                 return false;
               });
    uCaptured = saOut.size();
    if (uCaptured != uBytes)
      std::fprintf(stderr, "capture: %zu bytes, started %d, exit %d, stopped %d %s\n", uCaptured, Run.bStarted,
                   Run.i4ExitCode, Run.bStopped, Run.saError.c_str());
    benchmark::DoNotOptimize(uCaptured);
  };

  // Ten times as much: the pane stays within its bound.
  const std::size_t uCopies = 10;
  const std::vector<std::string> asaLong(uCopies, saMessagesFile);
  std::string saLongCompile = "cat";
  for (const std::string &saFile : asaLong) saLongCompile += " '" + saFile + "'";
  std::size_t uLongPane = 0;
  auto OursLong = [&] {
    Host.Lang.UserCompile = saLongCompile;
    Tools.bEditor_Compile();
    uLongPane = static_cast<std::size_t>(Host.SECO->i8TextLength());
    benchmark::DoNotOptimize(uLongPane);
  };
  std::size_t uLongRead = 0;
  auto BaselineLong = [&] {
    std::vector<std::string> asaArgv{"cat"};
    asaArgv.insert(asaArgv.end(), asaLong.begin(), asaLong.end());
    asaArgv.push_back(saSource);
    uLongRead = saReadCommand(asaArgv).size();
    benchmark::DoNotOptimize(uLongRead);
  };

  tavix_bench::PrintRatio("compile_capture", Ours, Baseline);
  tavix_bench::PrintRatio("compile_capture_pipe", CaptureOnly, Baseline);
  tavix_bench::PrintRatio("compile_capture_bounded", OursLong, BaselineLong, 5);
  const std::size_t uBound = TCompileRun::kOutputHeadBytes + TCompileRun::kOutputTailBytes + 4096;
  if (uPane != uWant || uRead != uBytes || uCaptured != uBytes || Host.i4Exit != 0 || uLongPane > uBound ||
      uLongPane < uBytes || uLongRead != uCopies * uBytes) {
    std::fprintf(stderr, "pane %zu of %zu bytes, read %zu, captured %zu, exit %d; long: pane %zu, read %zu\n", uPane,
                 uWant, uRead, uCaptured, Host.i4Exit, uLongPane, uLongRead);
    return 1;
  }

  tavix_bench::RegisterPair("compile_capture", Ours, Baseline);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
