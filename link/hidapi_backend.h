#pragma once

#include "hid_backend.h"

namespace hidlink {

// The machine's real HID devices, through hidapi.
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
};

}  // namespace hidlink
