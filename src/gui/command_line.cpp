#include "gui/command_line.h"

#include <QCommandLineParser>
#include <QStringList>

namespace stratomat {
namespace {

constexpr const char* kUsage =
    "Usage: stratomat [--help | --version] [Qt options]\n"
    "Opens the Stratomat window, which renumbers the layer groups and layers of Jw_cad\n"
    "files (.jww, .jws, .jwc, .jwk) and writes the converted files into another folder.\n"
    "\n"
    "  --help      show this text\n"
    "  --version   show the program version\n"
    "\n"
    "Qt's own options (such as -platform offscreen) are passed on to Qt.\n"
    "The settings are kept in ~/.config/Stratomat/stratomat.dat when the program is\n"
    "installed, or beside the program when it runs from a folder of its own.\n"
    "For the command line, see stratomat-cli --help.\n";

// Qt's own options, known here so that they pass through to QApplication.
constexpr const char* kQtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",          "qmljsdebugger",
    "style",    "stylesheet",         "session",       "display",         "title",
    "geometry", "qwindowgeometry",    "qwindowtitle",  "qwindowicon",     "name"};
constexpr const char* kQtSwitches[] = {"reverse", "nograb", "dograb", "sync", "widgetcount", "testability"};

// The argument as typed that gave the option name ("--verbose" for "verbose").
std::string ArgumentOf(const QStringList& arguments, const QString& name) {
  for (const QString& argument : arguments) {
    QString bare = argument;
    while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
    if (bare.section(QLatin1Char('='), 0, 0) == name) return argument.toStdString();
  }
  return "-" + name.toStdString();
}

}  // namespace

CommandLineAction ParseCommandLine(const std::vector<std::string>& args, const std::string& version) {
  QStringList arguments{QStringLiteral("stratomat")};
  for (const std::string& arg : args) arguments << QString::fromLocal8Bit(arg.c_str());

  QCommandLineParser parser;
  // Qt's options are single-dash words ("-platform"), not bundled letters.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption versionOption(QStringLiteral("version"));
  parser.addOption(help);
  parser.addOption(versionOption);
  for (const char* name : kQtOptionsWithValue) {
    parser.addOption(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
  }
  for (const char* name : kQtSwitches) parser.addOption(QCommandLineOption(QString::fromLatin1(name)));
  parser.parse(arguments);

  // As QCommandLineParser::process: a wrong argument is told before --help and --version.
  if (!parser.unknownOptionNames().isEmpty()) {
    return {CommandLineAction::PrintAndExit, "",
            "stratomat: unknown option '" + ArgumentOf(arguments.mid(1), parser.unknownOptionNames().first()) +
                "'; see stratomat --help for the options\n",
            2};
  }
  if (!parser.positionalArguments().isEmpty()) {
    return {CommandLineAction::PrintAndExit, "",
            "stratomat: unexpected argument '" + parser.positionalArguments().first().toStdString() +
                "'; the window takes no files (use stratomat-cli convert for a command-line run)\n",
            2};
  }
  if (parser.isSet(help)) return {CommandLineAction::PrintAndExit, kUsage, "", 0};
  if (parser.isSet(versionOption)) return {CommandLineAction::PrintAndExit, "Stratomat " + version + "\n", "", 0};
  return {};
}

}  // namespace stratomat
