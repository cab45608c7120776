// The command line, parsed without a display: main() answers --help and
// --version before the toolkit looks for one.
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

#include "platform/build_info.h"

namespace {

// The toolkit's own options (QApplication takes them out later); accepted
// here so that "-style fusion" is not refused as unknown.
const char* const kToolkitValueOptions[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                            "qwindowgeometry", "qwindowicon", "qwindowtitle", "session",
                                            "style", "stylesheet", "display", "geometry"};
const char* const kToolkitFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

const QString kUsage = QStringLiteral(
    "Usage: tavixedit [OPTION]... [FILE]...\n"
    "Edit FILE in Tavix Edit, a programmer's text editor; every further FILE\n"
    "opens in a window of its own. A FILE that does not exist yet is a new\n"
    "document, written there by the first Save.\n"
    "\n"
    "  +LINE FILE              open FILE with the caret on LINE\n"
    "  FILE:LINE[:COLUMN]      the same, with an optional character column\n"
    "                          (a file whose name really ends so is opened as named)\n"
    "  -h, --help              show this help and exit\n"
    "  -v, --version           show the version and exit\n"
    "  --                      every argument after it is a FILE\n"
    "\n"
    "The settings are read from $XDG_CONFIG_HOME/tavixeditor.cfg\n"
    "(else ~/.config/tavixeditor.cfg); see tavixedit(1).\n");

std::optional<std::int32_t> LineNumber(const QString& p_sDigits) {
  bool bOk = false;
  const int i4 = p_sDigits.toInt(&bOk);
  if (!bOk || i4 < 1) return std::nullopt;
  return i4;
}

bool bExists(const QString& p_sName) {
  // Also a dangling link or a special file: it is there, and it is told.
  return QFileInfo::exists(p_sName) || QFileInfo(p_sName).isSymLink();
}

// "FILE:LINE" or "FILE:LINE:COLUMN" unless FILE as given exists.
TCommandLineFile FileOf(const QString& p_sWord) {
  TCommandLineFile File;
  File.asWords = {p_sWord};
  File.saPath = QFile::encodeName(p_sWord).toStdString();
  if (bExists(p_sWord)) return File;
  static const QRegularExpression Place(QStringLiteral("^(.+?):([0-9]+)(?::([0-9]+))?$"));
  const QRegularExpressionMatch Match = Place.match(p_sWord);
  if (!Match.hasMatch()) return File;
  const auto i4Line = LineNumber(Match.captured(2));
  if (!i4Line) return File;
  File.saPath = QFile::encodeName(Match.captured(1)).toStdString();
  File.i4Line = *i4Line;
  if (Match.hasCaptured(3))
    if (const auto i4Column = LineNumber(Match.captured(3))) File.i4Column = *i4Column;
  return File;
}

}  // namespace

QString sProgramVersion() { return QStringLiteral("tavixedit ") + QString::fromLatin1(tavix::kProgramVersion); }

TCommandLine ParseCommandLine(const QStringList& p_asArguments) {
  TCommandLine Result;
  QCommandLineParser Parser;
  // "-style fusion" as the toolkit spells its options; "-h" and "-v" still work.
  Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption Help(QStringList{QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")});
  const QCommandLineOption Version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  Parser.addOption(Help);
  Parser.addOption(Version);
  for (const char* lpName : kToolkitValueOptions) {
    QCommandLineOption Option(QString::fromLatin1(lpName), QString(), QStringLiteral("value"));
    Option.setFlags(QCommandLineOption::HiddenFromHelp);
    Parser.addOption(Option);
  }
  for (const char* lpName : kToolkitFlagOptions) {
    QCommandLineOption Option(QString::fromLatin1(lpName));
    Option.setFlags(QCommandLineOption::HiddenFromHelp);
    Parser.addOption(Option);
  }
  if (!Parser.parse(p_asArguments)) {
    Result.bExit = true;
    Result.i4ExitCode = 2;
    Result.sError = QStringLiteral("tavixedit: ") + Parser.errorText() +
                    QStringLiteral("\nTry 'tavixedit --help' for more information.\n");
    return Result;
  }
  if (Parser.isSet(Help)) {
    Result.bExit = true;
    Result.sOutput = kUsage;
    return Result;
  }
  if (Parser.isSet(Version)) {
    Result.bExit = true;
    Result.sOutput = sProgramVersion() + QLatin1Char('\n');
    return Result;
  }
  const QStringList asWords = Parser.positionalArguments();
  static const QRegularExpression PlusLine(QStringLiteral("^\\+([0-9]+)$"));
  for (qsizetype i = 0; i < asWords.size(); ++i) {
    const QString& sWord = asWords[i];
    // "+LINE" belongs to the name after it; alone at the end, or naming a
    // file that is there, it is a name itself.
    const QRegularExpressionMatch Match = PlusLine.match(sWord);
    if (Match.hasMatch() && i + 1 < asWords.size() && !bExists(sWord)) {
      TCommandLineFile File = FileOf(asWords[i + 1]);
      File.i4Line = LineNumber(Match.captured(1)).value_or(File.i4Line);
      File.asWords = {sWord, asWords[i + 1]};
      Result.Files.push_back(std::move(File));
      ++i;
      continue;
    }
    Result.Files.push_back(FileOf(sWord));
  }
  return Result;
}
