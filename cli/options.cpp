// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <algorithm>
#include <utility>

#include "chip_names.h"
#include "command_table.h"
#include "help_text.h"
#include "production_options.h"
#include "range_options.h"
#include "trace_option.h"

namespace cli {

namespace {

// The paragraphs break where the terminal's width says, in either language.
QString description() {
  // Only the first and last parts go through wrapped(); the table from commandHelp() is inserted
  // as it comes. The long text is one translatable string whose own \n\n breaks survive the
  // wrapping, so it still prints as separate paragraphs. Each call translates anew, so the
  // translators main installs must be in place first.
  return wrapped(QCoreApplication::translate("pelnovo-cli",
                                             "Reads, writes, verifies, erases and blank-checks "
                                             "24Cxx EEPROMs on Pelnovo's USB programmer.")) +
         "\n\n" + QCoreApplication::translate("pelnovo-cli", "Commands:") + '\n' + commandHelp() +
         "\n\n" +
         wrapped(QCoreApplication::translate(
             "pelnovo-cli",
             "A FILE that begins with - follows --, which ends the options: read -- -dump.bin\n\n"
             "Virtual programmer: --programmer sim:FILE[,OPTION...] keeps the chip in FILE "
             "(created blank when missing). OPTIONs: pace=real|none, and faults at exchange N "
             "(from 0; without @N every exchange): no-answer@N, bad-markers@N (a page not "
             "confirmed, a bad read answer), bad-copies@N, bad-status@N, unplug@N, hang@N, "
             "lose-write@N (confirmed, not kept), write-protect@N (confirmed, nothing kept), "
             "garble=SEED[:N] (about one read answer in N with a data byte flipped, default 8).\n\n"
             "Exit codes: 0 success; 1 chip differs, not blank or checksums differ; 2 usage "
             "error; 3 file error; 4 no programmer, cannot open, or several without --device; "
             "5 device error."));
}

// Registers what the parser may accept, so it has to run before parse(). An entry with a third
// text, such as "type", takes a value; the others are flags that only isSet() answers. "trace" is
// a flag here because takeTraceFile() has already removed the --trace=FILE form.
void addOptions(QCommandLineParser& parser) {
  parser.addOptions({
      {{"c", "chip"},
       QCoreApplication::translate("pelnovo-cli", "Chip type: %1.").arg(chipNameList()),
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
                                   "A virtual programmer: sim:FILE[,OPTION...] (repeatable), or "
                                   "replay:FILE answering from a capture."),
       QCoreApplication::translate("pelnovo-cli", "sim:FILE")},
      {"format",
       QCoreApplication::translate("pelnovo-cli",
                                   "File format: bin, ihex or srec (else by extension)."),
       QCoreApplication::translate("pelnovo-cli", "format")},
      {"full", QCoreApplication::translate(
                   "pelnovo-cli", "Write or erase every page, not only the pages that differ.")},
      {"no-verify", QCoreApplication::translate(
                        "pelnovo-cli", "Do not read written pages back (erase: no blank check).")},
      {"trace", QCoreApplication::translate(
                    "pelnovo-cli",
                    "Every report sent and received, on standard error; --trace=FILE writes "
                    "them to FILE as a capture that --programmer replay:FILE answers from.")},
      {{"q", "quiet"}, QCoreApplication::translate("pelnovo-cli", "Only errors.")},
      {"json", QCoreApplication::translate("pelnovo-cli", "One JSON document on standard output.")},
      {"version", QCoreApplication::translate(
                      "pelnovo-cli", "The program's version (alone on the command line).")},
  });
  addProductionOptions(parser);
  addRangeOptions(parser);
  // The names come from the command table, so the help lists the same commands that findCommand()
  // looks up.
  QStringList names;
  for (const CommandRow& row : commandRows()) names << QLatin1String(row.name);
  // Qt uses positional arguments declared here for the help text only. How many there are, and
  // whether they fit the command, is checked in readCommand().
  parser.addPositionalArgument("command", names.join(QStringLiteral(", ")));
  parser.addPositionalArgument(
      "file",
      QCoreApplication::translate("pelnovo-cli", "Image file; - for standard input or output."),
      "[FILE]");
}

// No options are returned, which tells the caller to print the message and leave with the usage
// code. json travels along so that a refusal can still be told in the form the user asked for.
ParsedCommandLine usageError(const QString& message, bool json) {
  return {std::nullopt, ExitCode::usage, message, json};
}

// Whether --json stands among the options of a line the parser refused.
bool wantsJson(const QStringList& arguments) {
  // Arguments after -- are positional, so the search stops there: in "read -- --json" the last
  // word is a file name and the answer is false. Without a -- the search runs to the end of the
  // list.
  const auto end = std::ranges::find(arguments, QStringLiteral("--"));
  return std::find(arguments.begin(), end, QStringLiteral("--json")) != end;
}

// Fills in command and file, which the later steps read from options. Returns the usage error, or
// nothing when the line is fine.
std::optional<QString> readCommand(const QStringList& positional, Options& options) {
  if (positional.isEmpty()) return QCoreApplication::translate("pelnovo-cli", "No command given.");
  const CommandRow* row = findCommand(positional[0]);
  if (row == nullptr)
    return QCoreApplication::translate("pelnovo-cli", "Unknown command: %1").arg(positional[0]);
  // Set before the counts are checked, because the remaining steps run even when this one refuses
  // the line.
  options.command = row->command;
  // The command name itself counts as one: a command that takes no file allows 1 positional
  // argument, the others 2.
  if (positional.size() > (row->file == FileUse::none ? 1 : 2))
    return QCoreApplication::translate("pelnovo-cli", "Too many arguments for %1.")
        .arg(positional[0]);
  // A file use other than input or output passes here without a FILE, and options.file then stays
  // empty.
  if ((row->file == FileUse::input || row->file == FileUse::output) && positional.size() < 2)
    return QCoreApplication::translate("pelnovo-cli", "%1 needs a FILE.").arg(positional[0]);
  if (positional.size() == 2) {
    // An unset shell variable gives an empty name; no file is ever meant by it.
    if (positional[1].isEmpty())
      return QCoreApplication::translate("pelnovo-cli", "%1: the FILE name is empty.")
          .arg(positional[0]);
    options.file = positional[1];
  }
  return std::nullopt;
}

// Options that take one value: given twice, which one was meant is unknown.
std::optional<QString> readSingleValues(const QCommandLineParser& parser) {
  // The parser itself accepts repeated options, and value() would quietly give the last one.
  // Options meant to be repeated, such as device and programmer, are absent from this list. A new
  // option with a single value has to be added here to get the check.
  for (const char* name : {"chip", "format", "serial", "serial-file", "serial-start", "serial-step",
                           "log", "repeat", "verify", "offset", "length", "passes", "progress"})
    if (parser.values(name).size() > 1)
      return QCoreApplication::translate("pelnovo-cli", "--%1 is given more than once.")
          .arg(QLatin1String(name));
  return std::nullopt;
}

// Needs options.command from readCommand(). For a command without write choices, giving either
// flag is an error rather than being ignored, so nobody believes it had an effect.
std::optional<QString> readWriteOptions(const QCommandLineParser& parser, Options& options) {
  options.full = parser.isSet("full");
  // The option is worded negatively and the field positively: verify stays true unless --no-verify
  // is given.
  options.verify = !parser.isSet("no-verify");
  if (optionsOf(options.command).writeChoices) return std::nullopt;
  for (const char* name : {"full", "no-verify"})
    if (parser.isSet(name))
      return QCoreApplication::translate("pelnovo-cli",
                                         "--%1 applies only to write and erase, not to %2.")
          .arg(QLatin1String(name), QLatin1String(commandRow(options.command).name));
  return std::nullopt;
}

// Needs options.command from readCommand() to know whether a chip is required. options.chip stays
// null when the command can do without one and none is given.
std::optional<QString> readChip(const QCommandLineParser& parser, Options& options) {
  options.a0 = parser.isSet("a0");
  options.a1 = parser.isSet("a1");
  if (parser.isSet("chip")) {
    options.chip = chipTypeFromName(parser.value("chip"));
    if (options.chip == nullptr)
      return QCoreApplication::translate("pelnovo-cli", "Unknown chip: %1 (%2)")
          .arg(parser.value("chip"), chipNameList());
    // An address pin can only be judged once the chip type is known, since the type decides which
    // select bits are free.
    const QString refusal = pinRefusal(*options.chip, options.a0, options.a1);
    if (!refusal.isEmpty()) return refusal;
  } else if (commandRow(options.command).needsChip) {
    return QCoreApplication::translate("pelnovo-cli", "--chip is required for this command.");
  }
  return std::nullopt;
}

// Reads the options that need no chip. It runs after readCommand(), since the check on standard
// output looks at both the command and the file.
std::optional<QString> readRest(const QCommandLineParser& parser, Options& options) {
  options.devices = parser.values("device");
  options.all = parser.isSet("all");
  options.trace = parser.isSet("trace");
  options.quiet = parser.isSet("quiet");
  options.json = parser.isSet("json");
  if (options.all && !options.devices.isEmpty())
    return QCoreApplication::translate("pelnovo-cli", "--all and --device exclude each other.");
  // The image bytes and the JSON document would be mixed in one stream, and neither could be read
  // back.
  if (options.json && savesImage(options.command) && options.file == QLatin1String("-"))
    return QCoreApplication::translate("pelnovo-cli",
                                       "--json and reading to standard output exclude each other.");
  if (parser.isSet("format")) {
    // Left empty when --format is not given, which is different from a name that is not known:
    // only the latter is refused.
    options.format = formats::formatFromName(parser.value("format").toStdString());
    if (!options.format)
      return QCoreApplication::translate("pelnovo-cli", "Unknown format: %1")
          .arg(parser.value("format"));
  }
  // The result holds either a refusal text or the parsed choice, so the text is looked for first;
  // std::get on the wrong alternative would throw.
  auto programmers = parseProgrammerChoice(parser.values("programmer"));
  if (auto* refusal = std::get_if<QString>(&programmers)) return std::move(*refusal);
  options.programmers = std::get<ProgrammerChoice>(std::move(programmers));
  return std::nullopt;
}

}  // namespace

// Asks the same table row that readChip() uses to demand --chip, so the two agree.
bool needsChip(Command command) { return commandRow(command).needsChip; }

ParsedCommandLine parseCommandLine(const QStringList& givenArguments) {
  // Has to come before parsing: the parser knows --trace only as a flag and would refuse a value
  // on it. From here on, arguments is the line without --trace=FILE.
  const TraceFileArgument traceFile = takeTraceFile(givenArguments);
  const QStringList& arguments = traceFile.rest;
  QCommandLineParser parser;
  parser.setApplicationDescription(description());
  const QCommandLineOption help = parser.addHelpOption();
  addOptions(parser);
  // parse() reports failure through its return value, while process() would print and end the
  // program itself.
  const bool parsed = parser.parse(arguments);
  // After a failed parse the parser's view of the options is incomplete, so the raw arguments are
  // searched instead.
  const bool json = parsed ? parser.isSet("json") : wantsJson(arguments);
  if (!parsed) return usageError(parser.errorText(), json);
  // Help comes before every check of the command, so "--help" works without a command or a chip.
  // --help-all is a second option that Qt registers along with --help, so it is asked for by name.
  if (parser.isSet(help) || parser.isSet("help-all"))
    return {std::nullopt, ExitCode::success, parser.helpText(), json};
  if (parser.isSet("version")) {
    // Two arguments are the program's name and --version itself.
    if (arguments.size() != 2)
      return usageError(QCoreApplication::translate("pelnovo-cli", "--version is given alone."),
                        json);
    return {std::nullopt, ExitCode::success,
            QCoreApplication::applicationName() + ' ' + QCoreApplication::applicationVersion(),
            false};
  }
  // Reported only now, so that a request for help or the version is answered first.
  if (traceFile.error) return usageError(*traceFile.error, json);
  Options options;
  options.traceFile = traceFile.file;
  // Taken from the arguments as given, so --trace=FILE is still among them; mid(1) drops the
  // program's name.
  options.arguments = givenArguments.mid(1);
  // The list is built in full, from left to right, before the loop looks at it: every step runs,
  // even after an earlier one has failed, and the first error in this order is the one shown.
  // readCommand() must stay first, because the steps from readChip() on depend on the command. A
  // step must therefore cope with options left at their defaults.
  for (const auto& step :
       {readCommand(parser.positionalArguments(), options), readSingleValues(parser),
        readChip(parser, options), readWriteOptions(parser, options), readRest(parser, options),
        readProductionOptions(parser, options), readRangeOptions(parser, options)})
    if (step) return usageError(*step, json);
  return {std::move(options), ExitCode::success, {}, json};
}

}  // namespace cli
