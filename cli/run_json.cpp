// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_json.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "chip_names.h"
#include "command_table.h"

namespace cli {

namespace {

// Builds the JSON text for a run, or for a command line that ends before one, as a single indented
// object without a trailing newline.
QString indented(const QJsonObject& json) {
  return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Indented)).trimmed();
}

}  // namespace

QString runJson(const Options& options, ExitCode code, const QString& error,
                const QJsonArray& listed, const std::vector<ProgrammerOutcome>& outcomes) {
  QJsonObject json{{"command", QLatin1String(commandRow(options.command).jsonName)},
                   {"exitCode", static_cast<int>(code)}};
  if (options.chip != nullptr) json["chip"] = chipName(*options.chip);
  if (!error.isEmpty()) json["error"] = error;
  // Both branches fill the same key, so "programmers" is present in each run's document, if only
  // as an empty array. `outcomes` is ignored for list, and `listed` for the rest.
  if (options.command == Command::list) {
    json["programmers"] = listed;
  } else {
    QJsonArray programmers;
    for (const auto& outcome : outcomes) programmers.append(outcomeJson(outcome));
    json["programmers"] = programmers;
  }
  return indented(json);
}

QString refusalJson(const ParsedCommandLine& parsed) {
  QJsonObject json{{"exitCode", static_cast<int>(parsed.code)}};
  // Text that comes with success goes under "text"; with any other code it is the refusal, under
  // "error".
  json[parsed.code == ExitCode::success ? "text" : "error"] = parsed.text.trimmed();
  return indented(json);
}

}  // namespace cli
