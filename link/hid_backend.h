// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace hidlink {

struct HidDeviceInfo {
  std::string path;  // passed on unchanged; it is the device's identity while plugged in
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t usagePage = 0;  // of the top-level collection
  std::uint16_t usage = 0;
  std::string serialNumber{};  // UTF-8; empty when the device gives none
  std::string manufacturer{};
  std::string product{};

  friend bool operator==(const HidDeviceInfo&, const HidDeviceInfo&) = default;
};

// One open device. Destroying it closes the device.
class HidConnection {
 public:
  virtual ~HidConnection() = default;
  // Writes a whole output report, byte 0 the report ID. Returns the bytes written, -1 on error.
  [[nodiscard]] virtual int write(std::span<const std::uint8_t> report) = 0;
  // Reads one input report's payload, without the report ID byte. Returns the bytes read,
  // 0 when nothing came within the timeout, -1 on error (the device is gone).
  [[nodiscard]] virtual int read(std::span<std::uint8_t> payload,
                                 std::chrono::milliseconds timeout) = 0;
};

// The machine's HID devices: the real ones through hidapi, or the virtual bus in tests and
// the demo.
class HidBackend {
 public:
  virtual ~HidBackend() = default;
  [[nodiscard]] virtual std::vector<HidDeviceInfo> enumerate() = 0;
  // Null when the path cannot be opened.
  [[nodiscard]] virtual std::unique_ptr<HidConnection> open(const std::string& path) = 0;
  // Called from the event loop whenever the set of devices may have changed.
  virtual void setChangeHandler(std::function<void()> handler) = 0;
  // Whether other processes reach the same devices, so that an operation must lock its
  // programmer against them.
  [[nodiscard]] virtual bool sharedWithOtherProcesses() const { return false; }
  // Whether a failed open of `path` was for want of access rights. A virtual bus refuses an
  // open only the way a node without rights does.
  [[nodiscard]] virtual bool accessDenied(const std::string& path) const {
    (void)path;
    return true;
  }
};

}  // namespace hidlink
