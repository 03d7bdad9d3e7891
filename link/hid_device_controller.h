// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <vector>

#include "hid_backend.h"

namespace hidlink {

// One listed HID device. A checked-out device belongs to whoever checked it out until it is
// released; the controller keeps it listed, marked unplugged, if it goes away before that.
class HidDevice : public QObject {
  Q_OBJECT

 public:
  explicit HidDevice(HidDeviceInfo info) : info_(std::move(info)) {}

  [[nodiscard]] const HidDeviceInfo& info() const { return info_; }
  [[nodiscard]] const std::string& path() const { return info_.path; }
  [[nodiscard]] bool pluggedIn() const { return pluggedIn_; }
  [[nodiscard]] bool checkedOut() const { return checkedOut_; }

 private:
  friend class HidDeviceController;

  HidDeviceInfo info_;
  bool pluggedIn_ = true;
  bool checkedOut_ = false;
};

// The window's view of the HID devices: a list in the platform's order, later arrivals after
// the devices already listed, and a notice each time the set changes. The first notice is
// posted on creation and arrives once the event loop runs, whatever is attached. A device
// with the programmer's vendor and product ID that cannot be opened is not listed; it is
// tried again at each change, so access granted meanwhile lists it at the next notice.
class HidDeviceController : public QObject {
  Q_OBJECT

 public:
  using DeviceTest = std::function<bool(const HidDevice&)>;

  explicit HidDeviceController(HidBackend& backend, QObject* parent = nullptr);
  ~HidDeviceController() override;

  [[nodiscard]] std::vector<const HidDevice*> devices() const;
  // Present, but left out of the list because opening them failed.
  [[nodiscard]] const std::vector<HidDeviceInfo>& unopenable() const { return unopenable_; }

  // Offers the devices not yet checked out to `test` in list order and checks out the first
  // one it accepts. Null when none is accepted.
  [[nodiscard]] HidDevice* checkOutByCallback(const DeviceTest& test);

  // Ends a check-out. An unplugged device is destroyed and leaves the list; one still plugged
  // in can be checked out again.
  void release(HidDevice* device);

 signals:
  void deviceChange();

 private:
  void refresh();
  // The backend's listing without the entries that need the open test and fail it.
  [[nodiscard]] std::vector<HidDeviceInfo> openablePresent();
  [[nodiscard]] bool isListed(const HidDeviceInfo& info) const;
  [[nodiscard]] bool markRemoved(const std::vector<HidDeviceInfo>& present);
  [[nodiscard]] bool addArrivals(const std::vector<HidDeviceInfo>& present);

  HidBackend& backend_;
  std::vector<std::unique_ptr<HidDevice>> devices_;
  std::vector<HidDeviceInfo> unopenable_;
};

}  // namespace hidlink
