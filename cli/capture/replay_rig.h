// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "capture/capture_format.h"
#include "chip/report_channel.h"
#include "link/hid_backend.h"

namespace cli {

// The programmers of --programmer replay:FILE: each one a capture made earlier lists, answering
// every request with the answer recorded for it. A request other than the recorded one, or one
// past the capture's end, stops the programmer's job (a device error naming the exchange and
// the first byte that differs), so that a change in what we send never passes unseen.
class ReplayRig {
 public:
  [[nodiscard]] static std::variant<std::unique_ptr<ReplayRig>, QString> load(const QString& path);
  ~ReplayRig();
  ReplayRig(const ReplayRig&) = delete;
  ReplayRig& operator=(const ReplayRig&) = delete;

  [[nodiscard]] hidlink::HidBackend& backend();
  // The channel answering for the programmer at `path`, which the backend lists.
  [[nodiscard]] std::unique_ptr<chip::ReportChannel> channel(const std::string& path) const;
  // The serial numbers the programmer at `path` stamped, in order.
  [[nodiscard]] std::vector<std::uint64_t> serials(const std::string& path) const;
  // The SHA-256 of the image the recorded read saved; empty when it saved none.
  [[nodiscard]] const QString& readSha256() const { return capture_.readSha256; }

 private:
  class Backend;
  explicit ReplayRig(Capture capture);
  [[nodiscard]] int number(const std::string& path) const;

  Capture capture_;
  std::unique_ptr<Backend> backend_;
};

}  // namespace cli
