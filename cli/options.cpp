#include "options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <array>
#include <utility>

#include "chip_names.h"
#include "production_options.h"

namespace cli {

namespace {

struct CommandName {
  const char* name;
  Command command;
  bool takesFile;
  bool needsFile;
};

constexpr std::array<CommandName, 8> commandNames{{
    {"list", Command::list, false, false},
    {"read", Command::read, true, true},
    {"write", Command::write, true, true},
    {"verify", Command::verify, true, true},
    {"erase", Command::erase, false, false},
    {"blank", Command::blank, false, false},
    {"checksum", Command::checksum, true, false},
    {"program", Command::program, true, true},
}};

QString description() {
  return QCoreApplication::translate(
      "pelnovo-cli",
      "Reads, writes, verifies, erases and blank-checks 24Cxx EEPROMs on Pelnovo's USB "
      "programmer.\n\n"
      "Commands:\n"
      "  list             every programmer found, and whether it can be opened\n"
      "  read FILE        the whole chip into FILE\n"
      "  write FILE       only the pages that differ, then read back (--full, --no-verify)\n"
      "  verify FILE      compare the chip with the file's bytes\n"
      "  erase            every byte 0xFF (only pages not yet blank unless --full), then the\n"
      "                   programmer's blank check\n"
      "  blank            the programmer's blank check\n"
      "  checksum [FILE]  the programmer's checksum, compared with FILE's when given\n"
      "  program FILE     chip after chip: optional erase or blank check, write, verify,\n"
      "                   serial number (--serial), one log record each (--log)\n\n"
      "Virtual programmer: --programmer sim:FILE[,OPTION...] keeps the chip in FILE (created\n"
      "blank when missing). OPTIONs: pace=real|none, and faults at exchange N (from 0; without\n"
      "@N every exchange): no-answer@N, bad-markers@N (a page not confirmed, a bad read answer),\n"
      "bad-copies@N, bad-status@N, unplug@N, hang@N, lose-write@N (confirmed, not kept),\n"
      "write-protect@N (confirmed, nothing kept), garble=SEED[:N] (about one read answer in N\n"
      "with a data byte flipped, default 8).\n\n"
      "Exit codes: 0 success; 1 chip differs, not blank or checksums differ; 2 usage error;\n"
      "3 file error; 4 no programmer, cannot open, or several without --device; 5 device "
      "error.");
}

void addOptions(QCommandLineParser& parser) {
  parser.addOptions({
      {{"c", "chip"},
       QCoreApplication::translate("pelnovo-cli", "Chip type, 24C02 to 24C512."),
       QCoreApplication::translate("pelnovo-cli", "type")},
      {"a0", QCoreApplication::translate("pelnovo-cli", "The chip's A0 pin is wired high.")},
      {"a1", QCoreApplication::translate("pelnovo-cli", "The chip's A1 pin is wired high.")},
      {{"d", "device"},
       QCoreApplication::translate("pelnovo-cli",
                                   "Programmer by path or serial number (repeatable)."),
       QCoreApplication::translate("pelnovo-cli", "device")},
      {"all", QCoreApplication::translate("pelnovo-cli", "Every programmer present.")},
      {"programmer",
       QCoreApplication::translate("pelnovo-cli",
                                   "A virtual programmer: sim:FILE[,OPTION...] (repeatable)."),
       QCoreApplication::translate("pelnovo-cli", "sim:FILE")},
      {"format",
       QCoreApplication::translate("pelnovo-cli",
                                   "File format: bin, ihex or srec (else by extension)."),
       QCoreApplication::translate("pelnovo-cli", "format")},
      {"full", QCoreApplication::translate(
                   "pelnovo-cli", "Write or erase every page, not only the pages that differ.")},
      {"no-verify", QCoreApplication::translate(
                        "pelnovo-cli", "Do not read written pages back (erase: no blank check).")},
      {"trace", QCoreApplication::translate("pelnovo-cli",
                                            "Every report sent and received, on standard error.")},
      {{"q", "quiet"}, QCoreApplication::translate("pelnovo-cli", "Only errors.")},
      {"json", QCoreApplication::translate("pelnovo-cli", "One JSON document on standard output.")},
  });
  addProductionOptions(parser);
  parser.addPositionalArgument(
      "command", QCoreApplication::translate(
                     "pelnovo-cli", "list, read, write, verify, erase, blank, checksum, program"));
  parser.addPositionalArgument(
      "file",
      QCoreApplication::translate("pelnovo-cli", "Image file; - for standard input or output."),
      "[FILE]");
}

ParsedCommandLine usageError(const QString& message) {
  return {std::nullopt, ExitCode::usage,
          message + '\n' + QCoreApplication::translate("pelnovo-cli", "Try --help.")};
}

std::optional<QString> readCommand(const QStringList& positional, Options& options) {
  if (positional.isEmpty()) return QCoreApplication::translate("pelnovo-cli", "No command given.");
  const auto found = std::ranges::find_if(
      commandNames, [&](const CommandName& c) { return positional[0] == QLatin1String(c.name); });
  if (found == commandNames.end())
    return QCoreApplication::translate("pelnovo-cli", "Unknown command: %1").arg(positional[0]);
  options.command = found->command;
  if (positional.size() > (found->takesFile ? 2 : 1))
    return QCoreApplication::translate("pelnovo-cli", "Too many arguments for %1.")
        .arg(positional[0]);
  if (found->needsFile && positional.size() < 2)
    return QCoreApplication::translate("pelnovo-cli", "%1 needs a FILE.").arg(positional[0]);
  if (positional.size() == 2) options.file = positional[1];
  return std::nullopt;
}

std::optional<QString> readChip(const QCommandLineParser& parser, Options& options) {
  options.a0 = parser.isSet("a0");
  options.a1 = parser.isSet("a1");
  if (parser.isSet("chip")) {
    options.chip = chipTypeFromName(parser.value("chip"));
    if (options.chip == nullptr)
      return QCoreApplication::translate(
                 "pelnovo-cli",
                 "Unknown chip: %1 (24C02, 24C04, 24C08, 24C16, 24C32, 24C64, 24C128, 24C256, "
                 "24C512)")
          .arg(parser.value("chip"));
    const QString refusal = pinRefusal(*options.chip, options.a0, options.a1);
    if (!refusal.isEmpty()) return refusal;
  } else if (needsChip(options.command)) {
    return QCoreApplication::translate("pelnovo-cli", "--chip is required for this command.");
  }
  return std::nullopt;
}

std::optional<QString> readRest(const QCommandLineParser& parser, Options& options) {
  options.devices = parser.values("device");
  options.all = parser.isSet("all");
  options.programmers = parser.values("programmer");
  options.full = parser.isSet("full");
  options.verify = !parser.isSet("no-verify");
  options.trace = parser.isSet("trace");
  options.quiet = parser.isSet("quiet");
  options.json = parser.isSet("json");
  if (options.all && !options.devices.isEmpty())
    return QCoreApplication::translate("pelnovo-cli", "--all and --device exclude each other.");
  if (options.json && options.command == Command::read && options.file == QLatin1String("-"))
    return QCoreApplication::translate("pelnovo-cli",
                                       "--json and reading to standard output exclude each other.");
  if (parser.isSet("format")) {
    options.format = formats::formatFromName(parser.value("format").toStdString());
    if (!options.format)
      return QCoreApplication::translate("pelnovo-cli", "Unknown format: %1")
          .arg(parser.value("format"));
  }
  for (const QString& programmer : options.programmers)
    if (!programmer.startsWith(QLatin1String("sim:")))
      return QCoreApplication::translate("pelnovo-cli", "Unknown programmer: %1 (only sim:FILE)")
          .arg(programmer);
  return std::nullopt;
}

}  // namespace

bool needsChip(Command command) { return command != Command::list; }

ParsedCommandLine parseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(description());
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  addOptions(parser);
  if (!parser.parse(arguments)) return usageError(parser.errorText());
  if (parser.isSet(help)) return {std::nullopt, ExitCode::success, parser.helpText()};
  if (parser.isSet(version))
    return {std::nullopt, ExitCode::success,
            QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion()};
  Options options;
  for (const auto& step :
       {readCommand(parser.positionalArguments(), options), readChip(parser, options),
        readRest(parser, options), readProductionOptions(parser, options)})
    if (step) return usageError(*step);
  return {std::move(options), ExitCode::success, {}};
}

}  // namespace cli
