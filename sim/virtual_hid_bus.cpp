// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "virtual_hid_bus.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

#include <QMetaObject>

namespace sim {

using Clock = std::chrono::steady_clock;

// What the device keeps of its input lives with the plug, not with a connection: the
// programmer holds an answer in its endpoint until the host polls, and the host stops polling
// while nobody has the device open, so an answer nobody read is handed to the next open.
struct VirtualHidBus::Device {
  // An answer on its way to the host.
  struct Pending {
    chip::ProgrammerReport answer;
    // Set when the request is written, from the outcome's latency; a read does not hand the answer
    // over earlier.
    Clock::time_point readyAt;
    // Payload length without the report ID, which read() leaves out.
    std::size_t bytes = chip::reportBytes - 1;
    bool late = false;  // comes once a read has given up on it
  };

  hidlink::HidDeviceInfo info;
  std::shared_ptr<VirtualProgrammer> programmer;  // none for a decoy
  // Atomic because connections test it without holding the bus's mutex.
  std::atomic<bool> plugged = true;
  std::atomic<bool> openRefused = false;
  std::atomic<VirtualHidBus*> bus = nullptr;  // none once unplugged or the bus is gone
  // Oldest first. read() looks only at the front, so a slow answer holds back those behind it.
  std::deque<Pending> answers;
  bool waitsWholeTimeout = false;  // for the answer to the last request
};

namespace {

// One open device, as hidraw gives it.
class VirtualConnection : public hidlink::HidConnection {
 public:
  // Shares ownership of the device and the counters, so a connection can outlive both the
  // unplugging and the bus; its calls then return -1.
  VirtualConnection(std::shared_ptr<VirtualHidBus::Device> device,
                    std::shared_ptr<VirtualHidBus::ConnectionCounters> count)
      : device_(std::move(device)), count_(std::move(count)) {
    ++count_->opened;
  }
  ~VirtualConnection() override { ++count_->closed; }
  VirtualConnection(const VirtualConnection&) = delete;
  VirtualConnection& operator=(const VirtualConnection&) = delete;

  // Takes a whole report with ID 0 in front; anything else returns -1. The programmer works out
  // its answer during this call, and take() queues it with the time at which a read may have it.
  int write(std::span<const std::uint8_t> report) override {
    if (!device_->plugged) return -1;
    chip::ProgrammerReport request{};
    if (report.size() != request.size() || report[0] != 0) return -1;
    if (!device_->programmer) return static_cast<int>(report.size());  // a decoy ignores it
    std::ranges::copy(report, request.begin());
    const Outcome outcome = device_->programmer->exchange(request);
    if (outcome.delivery == Delivery::WriteFailed) return -1;
    take(outcome);
    return static_cast<int>(report.size());
  }

  // Returns the number of payload bytes, 0 when nothing came within the timeout, or -1 once the
  // device is unplugged.
  int read(std::span<std::uint8_t> payload, std::chrono::milliseconds timeout) override {
    if (!device_->plugged) return -1;
    const auto deadline = Clock::now() + timeout;
    auto& answers = device_->answers;
    if (answers.empty()) {
      // With the flag clear there is nothing to wait for, and the 0 comes back at once.
      if (device_->waitsWholeTimeout) std::this_thread::sleep_until(deadline);
      return 0;
    }
    auto& next = answers.front();
    // The answer stays queued when the timeout is too short: one ready in 8 ms makes a 5 ms read
    // sleep 5 ms and return 0, and a second such read gets it after 3 ms.
    if (next.late || next.readyAt > deadline) {
      std::this_thread::sleep_until(deadline);
      // The read that gives up makes the late answer ready from now on. The next read gets it,
      // ahead of the answer to any newer request.
      if (next.late) {
        next.late = false;
        next.readyAt = Clock::now();
      }
      return 0;
    }
    std::this_thread::sleep_until(next.readyAt);
    const auto bytes = std::min(payload.size(), next.bytes);
    // Skips the report ID in byte 0. A payload shorter than the answer cuts it, and the rest is
    // lost with pop_front().
    std::copy_n(next.answer.begin() + 1, bytes, payload.begin());
    answers.pop_front();
    return static_cast<int>(bytes);
  }

 private:
  void take(const Outcome& outcome) {
    switch (outcome.delivery) {
      case Delivery::Answer:
        device_->answers.push_back(
            {outcome.answer, Clock::now() + outcome.latency, outcome.answerBytes, outcome.late});
        device_->waitsWholeTimeout = false;
        break;
      case Delivery::Dropped:
        // With timing off a dropped answer costs the reader no time; with timing on the reader
        // sits out its timeout.
        device_->waitsWholeTimeout = device_->programmer->timing().enabled;
        break;
      case Delivery::Hang:
        // A hang makes reads wait in full even with timing off.
        device_->waitsWholeTimeout = true;
        break;
      case Delivery::Unplug:
        // unplug() locks the bus's mutex, so it must not be held here. The bus drops its reference
        // to the device, and device_ keeps it alive. write() still reports success; the calls
        // after it return -1.
        if (VirtualHidBus* bus = device_->bus) (void)bus->unplug(device_->info.path);
        device_->plugged = false;
        break;
      // write() returns before take() for this outcome.
      case Delivery::WriteFailed:
        break;
    }
  }

  std::shared_ptr<VirtualHidBus::Device> device_;
  std::shared_ptr<VirtualHidBus::ConnectionCounters> count_;
};

}  // namespace

VirtualHidBus::VirtualHidBus() = default;

// Connections may still be open, so each device is marked unplugged and loses its pointer to the
// bus that is going away.
VirtualHidBus::~VirtualHidBus() {
  const std::scoped_lock lock(mutex_);
  for (const auto& device : devices_) {
    device->plugged = false;
    device->bus = nullptr;
  }
}

std::string VirtualHidBus::plugProgrammer(std::shared_ptr<VirtualProgrammer> programmer,
                                          const DeviceIdentity& identity,
                                          const std::string& serialNumber) {
  return plug(identity, std::move(programmer), serialNumber);
}

std::string VirtualHidBus::plugDecoy(const DeviceIdentity& identity) {
  return plug(identity, nullptr, {});
}

std::string VirtualHidBus::plug(const DeviceIdentity& identity,
                                std::shared_ptr<VirtualProgrammer> programmer,
                                const std::string& serialNumber) {
  const std::scoped_lock lock(mutex_);
  auto device = std::make_shared<Device>();
  // The number only counts up and is not given back on unplugging, so a device plugged in again
  // gets a new path.
  const unsigned number = nextPathNumber_++;
  device->info.path = "/dev/hidraw-virtual-" + std::to_string(number);
  device->info.vendorId = identity.vendorId;
  device->info.productId = identity.productId;
  device->info.usagePage = identity.usagePage;
  device->info.usage = identity.usage;
  // Must come before the std::move below, which leaves `programmer` null. A decoy gets none of
  // these strings.
  if (programmer) {
    device->info.serialNumber =
        serialNumber.empty() ? "VIRTUAL-" + std::to_string(number) : serialNumber;
    device->info.manufacturer = "Pelnovo";
    device->info.product = "Virtual 24Cxx programmer";
  }
  device->programmer = std::move(programmer);
  device->bus = this;
  devices_.push_back(device);
  postChangeNotice();
  return device->info.path;
}

bool VirtualHidBus::unplug(const std::string& path) {
  const std::scoped_lock lock(mutex_);
  const auto found =
      std::ranges::find_if(devices_, [&](const auto& device) { return device->info.path == path; });
  if (found == devices_.end()) return false;
  (*found)->plugged = false;
  (*found)->bus = nullptr;
  // Open connections share ownership of the device, so erasing it here does not pull it from under
  // them.
  devices_.erase(found);
  postChangeNotice();
  return true;
}

bool VirtualHidBus::isPlugged(const std::string& path) const {
  const std::scoped_lock lock(mutex_);
  return std::ranges::any_of(devices_,
                             [&](const auto& device) { return device->info.path == path; });
}

// Returns copies in plugging order; later changes on the bus do not show in them.
std::vector<hidlink::HidDeviceInfo> VirtualHidBus::enumerate() {
  const std::scoped_lock lock(mutex_);
  std::vector<hidlink::HidDeviceInfo> listed;
  listed.reserve(devices_.size());
  for (const auto& device : devices_) listed.push_back(device->info);
  return listed;
}

std::unique_ptr<hidlink::HidConnection> VirtualHidBus::open(const std::string& path) {
  const std::scoped_lock lock(mutex_);
  const auto found =
      std::ranges::find_if(devices_, [&](const auto& device) { return device->info.path == path; });
  // An unknown path and a refused open look the same to the caller: both give null.
  if (found == devices_.end() || (*found)->openRefused) return nullptr;
  return std::make_unique<VirtualConnection>(*found, connections_);
}

// Affects later opens only; connections already open go on working. An unknown path is ignored.
void VirtualHidBus::refuseOpen(const std::string& path, bool refuse) {
  const std::scoped_lock lock(mutex_);
  for (const auto& device : devices_)
    if (device->info.path == path) device->openRefused = refuse;
}

void VirtualHidBus::setChangeHandler(std::function<void()> handler) {
  changeHandler_ = std::move(handler);
}

void VirtualHidBus::postChangeNotice() {
  if (!changeHandler_) return;
  // Queued, not called directly: plug() and unplug() still hold mutex_ here, and a handler that
  // calls enumerate() would ask for it again. With noticeContext_ as the receiver, Qt drops
  // notices still waiting when that object is destroyed.
  QMetaObject::invokeMethod(
      &noticeContext_,
      [this] {
        // Tested again because the handler may have been cleared between posting and delivery.
        if (changeHandler_) changeHandler_();
      },
      Qt::QueuedConnection);
}

}  // namespace sim
