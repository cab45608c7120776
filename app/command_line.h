// The command line: options answered before any window exists (--help,
// --version need no display), and the documents to open with their caret
// places (FILE, +LINE FILE, FILE:LINE, FILE:LINE:COLUMN).
#pragma once

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

// One document named on the command line.
struct TCommandLineFile {
  std::string saPath;        // as given, the ":LINE" part taken off
  std::int32_t i4Line = 0;   // 1-based; 0 when none was given
  std::int32_t i4Column = 0; // 1-based character column; 0 when none was given
  QStringList asWords;       // the words that named it, to hand to another process
};

struct TCommandLine {
  // True when the program ends at once with i4ExitCode, after printing
  // sOutput to standard output and sError to standard error.
  bool bExit = false;
  int i4ExitCode = 0;
  QString sOutput;
  QString sError;
  std::vector<TCommandLineFile> Files;
};

// Parses the arguments, the program name first, as main() gets them. Names
// are checked against the file system: a name that exists as given wins over
// its ":LINE" reading.
TCommandLine ParseCommandLine(const QStringList& p_asArguments);

// The program's version as --version prints it.
QString sProgramVersion();
