#pragma once

#include <memory>

#include "device_watcher.h"
#include "hid_backend.h"

namespace hidlink {

// The machine's real HID devices, through hidapi. Change notices come from the platform's
// device watcher, started when someone first asks for them.
class HidapiBackend : public HidBackend {
 public:
  HidapiBackend();
  ~HidapiBackend() override;
  HidapiBackend(const HidapiBackend&) = delete;
  HidapiBackend& operator=(const HidapiBackend&) = delete;

  std::vector<HidDeviceInfo> enumerate() override;
  std::unique_ptr<HidConnection> open(const std::string& path) override;
  void setChangeHandler(std::function<void()> handler) override;

 private:
  std::function<void()> changeHandler_;
  std::unique_ptr<DeviceWatcher> watcher_;
};

}  // namespace hidlink
