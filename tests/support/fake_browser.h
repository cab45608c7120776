// A stand-in for the command registered for web addresses: a small script
// that writes the arguments it was started with into a file, so a test can
// see which page a command opened.
//
//   TFakeBrowser Browser;                 // registers itself until destroyed
//   About.btnVisit->click();
//   EXPECT_EQ(Browser.Arguments(), TFakeBrowser::TWords{"https://..."});
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <string>
#include <vector>

#include "platform/browser_launch.h"

class TFakeBrowser {
public:
  using TWords = std::vector<std::string>;

  TFakeBrowser() {
    pvt_saOut = pvt_Dir.path().toStdString() + "/arguments";
    const std::string saScript = pvt_Dir.path().toStdString() + "/fake browser";
    QFile Script(QString::fromStdString(saScript));
    if (Script.open(QIODevice::WriteOnly)) {
      // Written beside and moved, so a reader never sees half of it.
      Script.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/arguments\"\n"
                   "printf '%s\\0' \"$#\" \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n");
      Script.close();
      Script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    SetHttpOpenCommandForTesting("\"" + saScript + "\" \"%1\"");
  }
  ~TFakeBrowser() { ClearHttpOpenCommandForTesting(); }
  TFakeBrowser(const TFakeBrowser&) = delete;
  TFakeBrowser& operator=(const TFakeBrowser&) = delete;

  // The arguments of the last start, waiting up to 30 s for the detached
  // script; nothing when it did not run. Each call consumes that start.
  std::optional<TWords> Arguments() {
    QFile File(QString::fromStdString(pvt_saOut));
    for (int i = 0; i < 3000 && !File.exists(); ++i) QThread::msleep(10);
    if (!File.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray Bytes = File.readAll();
    File.close();
    File.remove();
    return ParseArguments(Bytes);
  }

  // What the recording script writes: its argument count, then each
  // argument, every one ended by a NUL; nothing when that does not add up.
  static std::optional<TWords> ParseArguments(const QByteArray& p_Bytes) {
    TWords asaParts;
    std::string saPart;
    for (char ch : p_Bytes) {
      if (ch == '\0') {
        asaParts.push_back(saPart);
        saPart.clear();
      } else {
        saPart += ch;
      }
    }
    if (asaParts.empty() || asaParts.front() != std::to_string(asaParts.size() - 1)) return std::nullopt;
    return TWords(asaParts.begin() + 1, asaParts.end());
  }

  // True when no start has written its arguments (checked without waiting).
  bool bNothingStarted() const { return !QFile::exists(QString::fromStdString(pvt_saOut)); }

private:
  QTemporaryDir pvt_Dir;
  std::string pvt_saOut;
};
