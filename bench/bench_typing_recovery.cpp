// Typing into a 50 MB C source read from a file, with the recovery record
// kept against the same typing with no record: both editors are the C/C++
// slot set-up, the keys go through the editor's key path, and each round of
// the recorded one ends with its edits handed to the writing thread (far
// more often than the second after an edit the program waits). Also opening
// the file, with the fresh record base and the look for an earlier run's
// records, against opening it alone, and the one-time cost of the first edit.
#include <QApplication>
#include <QKeyEvent>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_data.h"
#include "bench/bench_home.h"
#include "bench/bench_ratio.h"
#include "foundation/u01g_journal.h"
#include "platform/edit_recorder.h"
#include "platform/highlighter_factory.h"
#include "platform/recovery_files.h"
#include "bench/bench_keys.h"
#include "platform/source_editor.h"
#include "settings/laz_settings.h"

namespace {

constexpr int kChars = 2000;

using tavix_bench::TypeKey;

// The slot as the program sets it up, with the file read into it.
struct TSlot {
  TSourceEditor Editor{TEditorKind::Language};
  std::unique_ptr<THighlighter> Highlighter = NewHighlighter("CPP");
  TSlot() {
    Editor.SetHighlighter(Highlighter->lpLexer());
    TWDEditorOptions options;
    Editor.ApplyEditorOptions(options);
    TWDLangOptions lang("CPP", "C++");
    Highlighter->ApplyLangOptions(lang);
  }
  bool bLoad(const std::string &p_saPath) {
    std::uint16_t u2IOResult = 0;
    if (!Editor.bLoadFile(p_saPath, u2IOResult)) return false;
    Editor.MarkSaved();
    Editor.SetSelStart(Editor.i8TextLength() + 1);  // typing at the end, as the typing benchmark does
    return true;
  }
};

std::string saRead(const std::string &p_saPath) {
  std::ifstream In(p_saPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const std::filesystem::path Dir = tavix_bench::PrivateHome("recovery");
  QApplication app(argc, argv);
  int iResult = 0;
  {
    const std::string saPath = (Dir / "big.c").string();
    {
      const std::string saSource = tavix_bench::saMakeCSource(50u * 1024u * 1024u, false);
      std::ofstream Out(saPath, std::ios::binary);
      Out.write(saSource.data(), static_cast<std::streamsize>(saSource.size()));
      std::printf("document %zu bytes, %d characters a round\n", saSource.size(), kChars);
    }
    const std::string saTyped = tavix_bench::saMakeTyped(kChars);

    // ---- opening: nothing extra until the first edit
    {
      TSlot Opened;
      TEditRecorder Recorder([&] { return &Opened.Editor; });
      Recorder.Watch(Opened.Editor);
      bool bOk = true;
      auto Ours = [&] {
        bOk = Opened.bLoad(saPath) && bOk;
        Recorder.NewDocument(saPath);
        benchmark::DoNotOptimize(FindRecoveryRecords(saPath));
      };
      TSlot Plain;
      auto Baseline = [&] { bOk = Plain.bLoad(saPath) && bOk; };
      tavix_bench::PrintRatio("open_recovery", Ours, Baseline, 5);
      if (!bOk) {
        std::fprintf(stderr, "the file did not load\n");
        return 1;
      }
      // The one-time cost of the first edit: the digest of the text as read.
      std::vector<double> First, FirstPlain;
      for (int r = 0; r < 5; ++r) {
        Ours();
        First.push_back(tavix_bench::TimeOnce([&] { TypeKey(Opened.Editor, 'a'); }));
        Baseline();
        FirstPlain.push_back(tavix_bench::TimeOnce([&] { TypeKey(Plain.Editor, 'a'); }));
      }
      Recorder.NewDocument(saPath);
      std::printf("recovery_first_edit_ms %.1f (without a record %.1f)\n", tavix_bench::MedianSeconds(First) * 1e3,
                  tavix_bench::MedianSeconds(FirstPlain) * 1e3);
      std::fflush(stdout);
    }

    // ---- typing
    TSlot Recorded, Plain;
    if (!Recorded.bLoad(saPath) || !Plain.bLoad(saPath)) {
      std::fprintf(stderr, "the file did not load\n");
      return 1;
    }
    TEditRecorder Recorder([&] { return &Recorded.Editor; });
    Recorder.Watch(Recorded.Editor);
    Recorder.NewDocument(saPath);
    auto Ours = [&] {
      for (const char ch : saTyped) TypeKey(Recorded.Editor, ch);
      Recorder.Flush();
    };
    auto Baseline = [&] {
      for (const char ch : saTyped) TypeKey(Plain.Editor, ch);
    };
    std::vector<double> OursSeconds, BaseSeconds;
    auto TimedOurs = [&] { OursSeconds.push_back(tavix_bench::TimeOnce(Ours)); };
    auto TimedBase = [&] { BaseSeconds.push_back(tavix_bench::TimeOnce(Baseline)); };
    tavix_bench::PrintRatio("typing_recovery", TimedOurs, TimedBase, 15);
    std::printf("typing_recovery_ms_per_char %.4f (without a record %.4f)\n",
                tavix_bench::MedianSeconds(OursSeconds) * 1e3 / kChars,
                tavix_bench::MedianSeconds(BaseSeconds) * 1e3 / kChars);

    // The record holds exactly what was typed.
    Recorder.Flush(true);
    TJournalContent Content;
    std::string saText;
    if (Recorder.saRecordFile().empty() || !bReadJournal(saRead(Recorder.saRecordFile()), Content) ||
        ReplayJournal(Content, saRead(saPath), saText) != TJournalReplay::Ok || saText != Recorded.Editor.saText()) {
      std::fprintf(stderr, "the record does not give back the typed text\n");
      iResult = 1;
    } else {
      std::printf("record %zu bytes for %zu typed\n", static_cast<std::size_t>(std::filesystem::file_size(
                                                           Recorder.saRecordFile())),
                  static_cast<std::size_t>(Recorded.Editor.i8TextLength()) - saRead(saPath).size());
    }
    std::fflush(stdout);
    if (iResult == 0) {
      tavix_bench::RegisterPair("typing_recovery", Ours, Baseline);
      benchmark::Initialize(&argc, argv);
      if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
    }
  }
  std::error_code Ec;
  std::filesystem::remove_all(Dir, Ec);
  return iResult;
}
