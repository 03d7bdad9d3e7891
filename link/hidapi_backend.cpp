#include "hidapi_backend.h"

#include <hidapi/hidapi.h>

namespace hidlink {

HidapiBackend::HidapiBackend() { hid_init(); }
HidapiBackend::~HidapiBackend() { hid_exit(); }

std::vector<HidDeviceInfo> HidapiBackend::enumerate() {
  std::vector<HidDeviceInfo> devices;
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* d = list; d != nullptr; d = d->next)
    devices.push_back({d->path, d->vendor_id, d->product_id, d->usage_page, d->usage});
  hid_free_enumeration(list);
  return devices;
}

std::unique_ptr<HidConnection> HidapiBackend::open(const std::string&) { return nullptr; }

void HidapiBackend::setChangeHandler(std::function<void()> handler) {
  changeHandler_ = std::move(handler);
}

}  // namespace hidlink
