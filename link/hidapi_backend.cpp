// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hidapi_backend.h"

#include "node_access.h"

#include <hidapi/hidapi.h>

#include <QLoggingCategory>
#include <algorithm>
#include <climits>
#include <cstring>

namespace hidlink {

namespace {

// Lists and opens HID devices through hidapi, turning its C list, handles and wide strings into
// C++ values. An opened handle lives in a connection that closes it when destroyed; a failed open
// returns null and leaves one info line in the log. The watcher is made with the first non-empty
// change handler and gets enumerate() as its lister. Quieting works through Qt's process-wide
// category filter, with the filter it replaced kept in a file-level pointer.
constexpr char hidLogName[] = "pelnovo.hid";
Q_LOGGING_CATEGORY(hidLog, hidLogName)

QLoggingCategory::CategoryFilter filterBeforeQuiet = nullptr;

// By name: the filter also runs while the category itself is being made.
void quietFilter(QLoggingCategory* category) {
  // installFilter() runs the new filter over the known categories before it returns the old one,
  // so on first use the pointer is still null here. The old filter goes first; otherwise it could
  // turn the info level back on.
  if (filterBeforeQuiet != nullptr) filterBeforeQuiet(category);
  if (std::strcmp(category->categoryName(), hidLogName) == 0)
    category->setEnabled(QtInfoMsg, false);
}

// hidapi gives null for a string it could not get; that becomes an empty string.
std::string utf8(const wchar_t* text) {
  return text != nullptr ? QString::fromWCharArray(text).toStdString() : std::string();
}

QString reason(hid_device* device) {
  const wchar_t* text = hid_error(device);
  return text != nullptr ? QString::fromWCharArray(text) : QString();
}

// Owns the handle: a copy would close it a second time.
class HidapiConnection : public HidConnection {
 public:
  explicit HidapiConnection(hid_device* device) : device_(device) {}
  ~HidapiConnection() override { hid_close(device_); }
  HidapiConnection(const HidapiConnection&) = delete;
  HidapiConnection& operator=(const HidapiConnection&) = delete;

  int write(std::span<const std::uint8_t> report) override {
    return hid_write(device_, report.data(), report.size());
  }

  int read(std::span<std::uint8_t> payload, std::chrono::milliseconds timeout) override {
    // hidapi takes an int and waits forever on a negative one: -1 ms becomes 0, which returns at
    // once, and a count above INT_MAX is cut to it.
    const auto limitMs = std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX);
    return hid_read_timeout(device_, payload.data(), payload.size(), static_cast<int>(limitMs));
  }

 private:
  hid_device* device_;
};

}  // namespace

HidapiBackend::HidapiBackend(WatcherMaker makeWatcher) : makeWatcher_(std::move(makeWatcher)) {
  if (hid_init() != 0) qCWarning(hidLog) << "hidapi did not start:" << reason(nullptr);
}

HidapiBackend::~HidapiBackend() {
  // The watcher's lister calls into hidapi, so the watcher goes before the library is shut down.
  watcher_.reset();
  hid_exit();
}

std::string HidapiBackend::libraryVersion() { return hid_version_str(); }

std::vector<HidDeviceInfo> HidapiBackend::enumerate() {
  std::vector<HidDeviceInfo> devices;
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* d = list; d != nullptr; d = d->next)
    devices.push_back({d->path, d->vendor_id, d->product_id, d->usage_page, d->usage,
                       utf8(d->serial_number), utf8(d->manufacturer_string),
                       utf8(d->product_string)});
  hid_free_enumeration(list);
  return devices;
}

std::unique_ptr<HidConnection> HidapiBackend::open(const std::string& path) {
  hid_device* device = hid_open_path(path.c_str());
  if (device == nullptr) {
    // Most often missing access rights: see the udev rules in the README.
    qCInfo(hidLog) << "cannot open" << path.c_str() << reason(nullptr);
    return nullptr;
  }
  return std::make_unique<HidapiConnection>(device);
}

// hidapi does not tell why an open failed (its error text then is unreliable): the node does.
bool HidapiBackend::accessDenied(const std::string& path) const {
  const NodeAccess node = nodeAccess(path);
  return node.exists && !node.mayReadAndWrite;
}

void HidapiBackend::setChangeHandler(std::function<void()> handler) {
  changeHandler_ = std::move(handler);
  // A watcher once made is kept: its slot looks up changeHandler_ at each signal, so a new handler
  // takes over without reconnecting and an empty one silences the notices.
  if (watcher_ || !changeHandler_) return;
  watcher_ = makeWatcher_([this] { return enumerate(); });
  QObject::connect(watcher_.get(), &DeviceWatcher::devicesMayHaveChanged, watcher_.get(), [this] {
    if (changeHandler_) changeHandler_();
  });
}

QuietOpenFailures::QuietOpenFailures() {
  filterBeforeQuiet = QLoggingCategory::installFilter(quietFilter);
}

QuietOpenFailures::~QuietOpenFailures() { QLoggingCategory::installFilter(filterBeforeQuiet); }

}  // namespace hidlink
