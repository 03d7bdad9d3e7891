#include "virtual_hid_bus.h"

#include <algorithm>
#include <deque>
#include <thread>

#include <QMetaObject>

namespace sim {

using Clock = std::chrono::steady_clock;

struct VirtualHidBus::Device {
  hidlink::HidDeviceInfo info;
  std::shared_ptr<VirtualProgrammer> programmer;  // none for a decoy
  bool plugged = true;
  bool openRefused = false;
  VirtualHidBus* bus = nullptr;  // none once unplugged or the bus is gone
};

namespace {

// One open device, as hidraw gives it: answers queue up until they are read.
class VirtualConnection : public hidlink::HidConnection {
 public:
  explicit VirtualConnection(std::shared_ptr<VirtualHidBus::Device> device)
      : device_(std::move(device)) {}

  int write(std::span<const std::uint8_t> report) override {
    if (!device_->plugged) return -1;
    chip::ProgrammerReport request{};
    if (report.size() != request.size() || report[0] != 0) return -1;
    if (!device_->programmer) return static_cast<int>(report.size());  // a decoy ignores it
    std::ranges::copy(report, request.begin());
    take(device_->programmer->exchange(request));
    return static_cast<int>(report.size());
  }

  int read(std::span<std::uint8_t> payload, std::chrono::milliseconds timeout) override {
    if (!device_->plugged) return -1;
    const auto deadline = Clock::now() + timeout;
    if (answers_.empty()) {
      if (waitsWholeTimeout_) std::this_thread::sleep_until(deadline);
      return 0;
    }
    const Pending& next = answers_.front();
    if (next.readyAt > deadline) {
      std::this_thread::sleep_until(deadline);
      return 0;
    }
    std::this_thread::sleep_until(next.readyAt);
    const auto bytes = std::min(payload.size(), next.answer.size() - 1);
    std::copy_n(next.answer.begin() + 1, bytes, payload.begin());
    answers_.pop_front();
    return static_cast<int>(bytes);
  }

 private:
  struct Pending {
    chip::ProgrammerReport answer;
    Clock::time_point readyAt;
  };

  void take(const Outcome& outcome) {
    switch (outcome.delivery) {
      case Delivery::Answer:
        answers_.push_back({outcome.answer, Clock::now() + outcome.latency});
        waitsWholeTimeout_ = false;
        break;
      case Delivery::Dropped:
        waitsWholeTimeout_ = device_->programmer->timing().enabled;
        break;
      case Delivery::Hang:
        waitsWholeTimeout_ = true;
        break;
      case Delivery::Unplug:
        if (device_->bus) (void)device_->bus->unplug(device_->info.path);
        device_->plugged = false;
        break;
    }
  }

  std::shared_ptr<VirtualHidBus::Device> device_;
  std::deque<Pending> answers_;
  bool waitsWholeTimeout_ = false;
};

}  // namespace

VirtualHidBus::VirtualHidBus() = default;

VirtualHidBus::~VirtualHidBus() {
  for (const auto& device : devices_) {
    device->plugged = false;
    device->bus = nullptr;
  }
}

std::string VirtualHidBus::plugProgrammer(std::shared_ptr<VirtualProgrammer> programmer,
                                          const DeviceIdentity& identity) {
  return plug(identity, std::move(programmer));
}

std::string VirtualHidBus::plugDecoy(const DeviceIdentity& identity) {
  return plug(identity, nullptr);
}

std::string VirtualHidBus::plug(const DeviceIdentity& identity,
                                std::shared_ptr<VirtualProgrammer> programmer) {
  auto device = std::make_shared<Device>();
  device->info = {"/dev/hidraw-virtual-" + std::to_string(nextPathNumber_++), identity.vendorId,
                  identity.productId, identity.usagePage, identity.usage};
  device->programmer = std::move(programmer);
  device->bus = this;
  devices_.push_back(device);
  postChangeNotice();
  return device->info.path;
}

bool VirtualHidBus::unplug(const std::string& path) {
  const auto found =
      std::ranges::find_if(devices_, [&](const auto& device) { return device->info.path == path; });
  if (found == devices_.end()) return false;
  (*found)->plugged = false;
  (*found)->bus = nullptr;
  devices_.erase(found);
  postChangeNotice();
  return true;
}

bool VirtualHidBus::isPlugged(const std::string& path) const {
  return std::ranges::any_of(devices_,
                             [&](const auto& device) { return device->info.path == path; });
}

std::vector<hidlink::HidDeviceInfo> VirtualHidBus::enumerate() {
  std::vector<hidlink::HidDeviceInfo> listed;
  listed.reserve(devices_.size());
  for (const auto& device : devices_) listed.push_back(device->info);
  return listed;
}

std::unique_ptr<hidlink::HidConnection> VirtualHidBus::open(const std::string& path) {
  const auto found =
      std::ranges::find_if(devices_, [&](const auto& device) { return device->info.path == path; });
  if (found == devices_.end() || (*found)->openRefused) return nullptr;
  return std::make_unique<VirtualConnection>(*found);
}

void VirtualHidBus::refuseOpen(const std::string& path, bool refuse) {
  for (const auto& device : devices_)
    if (device->info.path == path) device->openRefused = refuse;
}

void VirtualHidBus::setChangeHandler(std::function<void()> handler) {
  changeHandler_ = std::move(handler);
}

void VirtualHidBus::postChangeNotice() {
  if (!changeHandler_) return;
  QMetaObject::invokeMethod(
      &noticeContext_,
      [this] {
        if (changeHandler_) changeHandler_();
      },
      Qt::QueuedConnection);
}

}  // namespace sim
