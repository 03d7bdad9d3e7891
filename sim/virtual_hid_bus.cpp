#include "virtual_hid_bus.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <thread>

#include <QMetaObject>

namespace sim {

using Clock = std::chrono::steady_clock;

struct VirtualHidBus::Device {
  hidlink::HidDeviceInfo info;
  std::shared_ptr<VirtualProgrammer> programmer;  // none for a decoy
  std::atomic<bool> plugged = true;
  std::atomic<VirtualHidBus*> bus = nullptr;  // none once unplugged or the bus is gone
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
        if (VirtualHidBus* bus = device_->bus) (void)bus->unplug(device_->info.path);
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
  const unsigned number = nextPathNumber_++;
  device->info.path = "/dev/hidraw-virtual-" + std::to_string(number);
  device->info.vendorId = identity.vendorId;
  device->info.productId = identity.productId;
  device->info.usagePage = identity.usagePage;
  device->info.usage = identity.usage;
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
  devices_.erase(found);
  postChangeNotice();
  return true;
}

bool VirtualHidBus::isPlugged(const std::string& path) const {
  const std::scoped_lock lock(mutex_);
  return std::ranges::any_of(devices_,
                             [&](const auto& device) { return device->info.path == path; });
}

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
  if (found == devices_.end()) return nullptr;
  return std::make_unique<VirtualConnection>(*found);
}

void VirtualHidBus::setChangeHandler(std::function<void()> handler) {
  changeHandler_ = std::move(handler);
}

void VirtualHidBus::postChangeNotice() {
  QMetaObject::invokeMethod(
      &noticeContext_,
      [this] {
        if (changeHandler_) changeHandler_();
      },
      Qt::QueuedConnection);
}

}  // namespace sim
