// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hid_device_controller.h"

#include <algorithm>

#include "programmer_identity.h"

namespace hidlink {

// The watcher starts before the first listing: a device plugged in between the two is then
// either listed or heard of, never missed.
HidDeviceController::HidDeviceController(HidBackend& backend, QObject* parent)
    : QObject(parent), backend_(backend) {
  backend_.setChangeHandler([this] { refresh(); });
  for (HidDeviceInfo& info : openablePresent())
    devices_.push_back(std::make_unique<HidDevice>(std::move(info)));
  QMetaObject::invokeMethod(this, &HidDeviceController::deviceChange, Qt::QueuedConnection);
}

HidDeviceController::~HidDeviceController() { backend_.setChangeHandler({}); }

std::vector<const HidDevice*> HidDeviceController::devices() const {
  std::vector<const HidDevice*> listed;
  for (const auto& device : devices_) listed.push_back(device.get());
  return listed;
}

HidDevice* HidDeviceController::checkOutByCallback(const DeviceTest& test) {
  for (const auto& device : devices_) {
    if (device->checkedOut_ || !device->pluggedIn_ || !test(*device)) continue;
    device->checkedOut_ = true;
    return device.get();
  }
  return nullptr;
}

void HidDeviceController::release(HidDevice* device) {
  const auto listed =
      std::ranges::find_if(devices_, [device](const auto& own) { return own.get() == device; });
  if (listed == devices_.end()) return;
  device->checkedOut_ = false;
  if (!device->pluggedIn_) devices_.erase(listed);
}

void HidDeviceController::refresh() {
  const std::vector<HidDeviceInfo> unopenableBefore = unopenable_;
  const std::vector<HidDeviceInfo> present = openablePresent();
  const bool removed = markRemoved(present);
  const bool arrived = addArrivals(present);
  if (removed || arrived || unopenable_ != unopenableBefore) emit deviceChange();
}

// Listing does not open a device on every platform, but a device we cannot open is of no use.
// Only the programmer's IDs are tried, and only until listed, so a listing stays cheap.
std::vector<HidDeviceInfo> HidDeviceController::openablePresent() {
  std::vector<HidDeviceInfo> present = backend_.enumerate();
  unopenable_.clear();
  std::erase_if(present, [this](const HidDeviceInfo& info) {
    const bool needsTest = info.vendorId == programmerVendorId &&
                           info.productId == programmerProductId && !isListed(info);
    if (!needsTest || backend_.open(info.path) != nullptr) return false;
    unopenable_.push_back(info);
    return true;
  });
  return present;
}

bool HidDeviceController::isListed(const HidDeviceInfo& info) const {
  return std::ranges::any_of(devices_, [&info](const auto& device) {
    return device->pluggedIn_ && device->info_ == info;
  });
}

// A device that went away is kept, marked unplugged, while it is checked out; the others
// leave the list.
bool HidDeviceController::markRemoved(const std::vector<HidDeviceInfo>& present) {
  bool changed = false;
  for (const auto& device : devices_) {
    if (!device->pluggedIn_ || std::ranges::find(present, device->info_) != present.end()) continue;
    device->pluggedIn_ = false;
    changed = true;
  }
  std::erase_if(devices_,
                [](const auto& device) { return !device->pluggedIn_ && !device->checkedOut_; });
  return changed;
}

// A device is the one already listed when a plugged-in entry has its path and identity; an
// unplugged entry is never revived, so a device plugged in again gets a new object.
bool HidDeviceController::addArrivals(const std::vector<HidDeviceInfo>& present) {
  bool changed = false;
  for (const HidDeviceInfo& info : present) {
    if (isListed(info)) continue;
    devices_.push_back(std::make_unique<HidDevice>(info));
    changed = true;
  }
  return changed;
}

}  // namespace hidlink
