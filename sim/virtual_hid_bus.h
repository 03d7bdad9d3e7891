// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <QObject>

#include "link/hid_backend.h"
#include "virtual_programmer.h"

namespace sim {

struct DeviceIdentity {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t usagePage = 0;
  std::uint16_t usage = 0;
};

inline constexpr DeviceIdentity programmerIdentity{0x16C0, 0x0480, 0xFFAB, 0x0200};
inline constexpr DeviceIdentity keyboardIdentity{0x046D, 0xC31C, 0x0001, 0x0006};
// The programmer's vendor and product ID on another top-level collection.
inline constexpr DeviceIdentity otherUsagePageIdentity{0x16C0, 0x0480, 0xFF00, 0x0200};
inline constexpr DeviceIdentity otherUsageIdentity{0x16C0, 0x0480, 0xFFAB, 0x0001};

// A HID bus where tests plug and unplug devices. Each plug gets a path of its own
// ("/dev/hidraw-virtual-N", never reused); enumerate() lists the plugged devices in the order
// they arrived. Change notices reach the handler from the Qt event loop, never inside plug()
// or unplug(), like the machine's own notices.
//
// A programmer's connection: write() hands the 65-byte request to the programmer and returns
// 65 (-1 for another length or a report ID other than 0); read() returns the answer's bytes
// 1-64 once it is due by the programmer's timing model, 0 when none is ready within the
// timeout, -1 once the device is unplugged. Without the timing model a missing answer returns 0
// at once; a programmer that never answers, or any missing answer with the timing model on,
// waits the whole timeout. Listing, plugging and opening may happen from any thread; one open
// connection is used by one thread at a time. An answer that comes later than the timeout stays
// queued for the next read, as on a real device, even one on a later connection to the same
// plug. A decoy opens, takes every write and never answers.
// A change while no handler is set is not heard later, as with a watcher not yet started.
class VirtualHidBus : public hidlink::HidBackend {
 public:
  VirtualHidBus();
  ~VirtualHidBus() override;
  VirtualHidBus(const VirtualHidBus&) = delete;
  VirtualHidBus& operator=(const VirtualHidBus&) = delete;

  // Returns the new device's path. The same programmer may be plugged again after an unplug.
  // Its serial number is "VIRTUAL-N" unless one is given.
  std::string plugProgrammer(std::shared_ptr<VirtualProgrammer> programmer,
                             const DeviceIdentity& identity = programmerIdentity,
                             const std::string& serialNumber = {});
  std::string plugDecoy(const DeviceIdentity& identity);
  // False when nothing is plugged at `path`. Open connections to it fail from then on.
  bool unplug(const std::string& path);
  [[nodiscard]] bool isPlugged(const std::string& path) const;
  // While refused, opening `path` fails, as a hidraw node without access rights does; the
  // device stays listed. Changing it raises no notice (a rule takes effect on the next one).
  void refuseOpen(const std::string& path, bool refuse);

  std::vector<hidlink::HidDeviceInfo> enumerate() override;
  std::unique_ptr<hidlink::HidConnection> open(const std::string& path) override;
  void setChangeHandler(std::function<void()> handler) override;

  // Connections opened and closed over the bus's life, for tests that every open is closed.
  struct ConnectionCount {
    std::size_t opened = 0;
    std::size_t closed = 0;
  };
  [[nodiscard]] ConnectionCount connections() const {
    return {connections_->opened.load(), connections_->closed.load()};
  }
  // Connections open and close on whichever thread runs them (one per programmer in a gang).
  struct ConnectionCounters {
    std::atomic<std::size_t> opened{0};
    std::atomic<std::size_t> closed{0};
  };

  struct Device;  // one plug of a device

 private:
  std::string plug(const DeviceIdentity& identity, std::shared_ptr<VirtualProgrammer> programmer,
                   const std::string& serialNumber);
  void postChangeNotice();

  // Each open device may run on a thread of its own; the list is shared by all of them.
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<Device>> devices_;
  std::function<void()> changeHandler_;
  unsigned nextPathNumber_ = 0;
  std::shared_ptr<ConnectionCounters> connections_ = std::make_shared<ConnectionCounters>();
  QObject noticeContext_;  // pending notices die with the bus
};

}  // namespace sim
