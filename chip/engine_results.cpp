// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "engine_results.h"

namespace chip {

// Turns a transfer's outcome into an engine failure, blaming a write only when an exchange failed;
// disagreeingBlock stays unset here.
EngineFailure failureOf(const TransferResult& transfer, bool writing) {
  EngineFailure failure;
  failure.exchange = transfer.failure;
  failure.whileWriting = writing && transfer.failure.has_value();
  failure.outOfRange = transfer.outOfRange;
  failure.stopped = transfer.stopped;
  return failure;
}

}  // namespace chip
