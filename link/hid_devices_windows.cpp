// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// windows.h first: the others need its types. MinGW's HID headers declare C functions
// without saying so.
// clang-format off
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <setupapi.h>
extern "C" {
#include <hidsdi.h>
#include <hidpi.h>
}
// clang-format on

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "hid_devices_windows.h"

namespace hidlink::windows {

namespace {

// A write goes to the driver's queue; one that stalls this long has a device that hangs.
constexpr std::chrono::milliseconds writeLimit{1000};
// HID.dll's strings are at most 126 characters and their terminator.
constexpr ULONG stringBytes = 127 * sizeof(wchar_t);

class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  Handle& operator=(Handle&&) = delete;
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) ::CloseHandle(handle_);
  }
  [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  [[nodiscard]] HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::wstring wide(const std::string& text) {
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                        length);
  return result;
}

std::string utf8(const wchar_t* text, std::size_t length) {
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                          nullptr, nullptr);
  std::string result(static_cast<std::size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), result.data(), bytes, nullptr,
                        nullptr);
  return result;
}

std::string utf8(const wchar_t* text) { return utf8(text, std::wcslen(text)); }

Handle openPath(const std::wstring& path, DWORD access, DWORD flags) {
  return Handle(::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, flags, nullptr));
}

// The device's top-level collection: its usage and its report lengths.
bool capabilities(HANDLE device, HIDP_CAPS& caps) {
  PHIDP_PREPARSED_DATA data = nullptr;
  if (!::HidD_GetPreparsedData(device, &data)) return false;
  const bool known = ::HidP_GetCaps(data, &caps) == HIDP_STATUS_SUCCESS;
  ::HidD_FreePreparsedData(data);
  return known;
}

template <typename Getter>
std::string deviceString(HANDLE device, Getter getter) {
  wchar_t text[stringBytes / sizeof(wchar_t) + 1] = {};
  if (!getter(device, text, stringBytes)) return {};
  return utf8(text);
}

std::string interfacePath(HDEVINFO set, SP_DEVICE_INTERFACE_DATA& entry) {
  DWORD needed = 0;
  ::SetupDiGetDeviceInterfaceDetailW(set, &entry, nullptr, 0, &needed, nullptr);
  if (needed < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W)) return {};
  std::vector<std::byte> buffer(needed);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
  if (!::SetupDiGetDeviceInterfaceDetailW(set, &entry, detail, needed, nullptr, nullptr)) return {};
  return utf8(detail->DevicePath);
}

// Nothing when the entry does not answer as a HID device (gone meanwhile, say).
std::optional<HidDeviceInfo> describe(const std::string& path) {
  // No access asked: only the attributes and the collection are read.
  const Handle device = openPath(wide(path), 0, 0);
  if (!device.valid()) return std::nullopt;
  HIDD_ATTRIBUTES attributes{};
  attributes.Size = sizeof attributes;
  HIDP_CAPS caps{};
  if (!::HidD_GetAttributes(device.get(), &attributes) || !capabilities(device.get(), caps))
    return std::nullopt;
  HidDeviceInfo info;
  info.path = path;
  info.vendorId = attributes.VendorID;
  info.productId = attributes.ProductID;
  info.usagePage = caps.UsagePage;
  info.usage = caps.Usage;
  info.serialNumber = deviceString(device.get(), ::HidD_GetSerialNumberString);
  info.manufacturer = deviceString(device.get(), ::HidD_GetManufacturerString);
  info.product = deviceString(device.get(), ::HidD_GetProductString);
  return info;
}

DWORD boundedWait(std::chrono::milliseconds limit) {
  return static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(limit.count(), 0, INT_MAX));
}

// One transfer in flight at a time, always settled before it returns: a transfer given up
// on is cancelled and waited for, so that its buffer and event are free for the next.
class OverlappedTransfer {
 public:
  OverlappedTransfer() : event_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

  [[nodiscard]] bool ready() const { return event_.valid(); }

  // The bytes moved, 0 when nothing came within `limit`, -1 on an error.
  template <typename Start>
  int run(HANDLE device, std::chrono::milliseconds limit, Start start) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = event_.get();
    ::ResetEvent(event_.get());
    DWORD moved = 0;
    if (!start(&overlapped) && ::GetLastError() != ERROR_IO_PENDING) return -1;
    if (::WaitForSingleObject(event_.get(), boundedWait(limit)) != WAIT_OBJECT_0) {
      ::CancelIoEx(device, &overlapped);
      // Whatever came meanwhile is kept; a cancelled transfer moved nothing.
      if (::GetOverlappedResult(device, &overlapped, &moved, TRUE)) return static_cast<int>(moved);
      return ::GetLastError() == ERROR_OPERATION_ABORTED ? 0 : -1;
    }
    if (!::GetOverlappedResult(device, &overlapped, &moved, FALSE)) return -1;
    return static_cast<int>(moved);
  }

 private:
  Handle event_;
};

class WindowsConnection : public HidConnection {
 public:
  WindowsConnection(Handle device, const HIDP_CAPS& caps)
      : device_(std::move(device)),
        outputBytes_(caps.OutputReportByteLength),
        inputBytes_(caps.InputReportByteLength) {}

  // The driver takes a report of exactly the device's output length: a shorter one is padded.
  int write(std::span<const std::uint8_t> report) override {
    if (!transfer_.ready() || report.empty() || report.size() > outputBytes_) return -1;
    std::vector<std::uint8_t> buffer(outputBytes_, 0);
    std::copy(report.begin(), report.end(), buffer.begin());
    const int wrote = transfer_.run(device_.get(), writeLimit, [&](OVERLAPPED* overlapped) {
      return ::WriteFile(device_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), nullptr,
                         overlapped) != FALSE;
    });
    return wrote > 0 ? static_cast<int>(std::min<std::size_t>(report.size(), wrote)) : -1;
  }

  // The driver hands over the report ID byte first; the payload is what follows it.
  int read(std::span<std::uint8_t> payload, std::chrono::milliseconds timeout) override {
    if (!transfer_.ready() || inputBytes_ < 2) return -1;
    std::vector<std::uint8_t> buffer(inputBytes_, 0);
    const int got = transfer_.run(device_.get(), timeout, [&](OVERLAPPED* overlapped) {
      return ::ReadFile(device_.get(), buffer.data(), static_cast<DWORD>(buffer.size()), nullptr,
                        overlapped) != FALSE;
    });
    if (got <= 0) return got;
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(got) - 1, payload.size());
    std::copy_n(buffer.begin() + 1, length, payload.begin());
    return static_cast<int>(length);
  }

 private:
  Handle device_;
  std::size_t outputBytes_;
  std::size_t inputBytes_;
  OverlappedTransfer transfer_;
};

}  // namespace

std::vector<HidDeviceInfo> listDevices() {
  GUID hidClass{};
  ::HidD_GetHidGuid(&hidClass);
  HDEVINFO set =
      ::SetupDiGetClassDevsW(&hidClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  std::vector<HidDeviceInfo> devices;
  if (set == INVALID_HANDLE_VALUE) return devices;
  SP_DEVICE_INTERFACE_DATA entry{};
  entry.cbSize = sizeof entry;
  for (DWORD index = 0; ::SetupDiEnumDeviceInterfaces(set, nullptr, &hidClass, index, &entry);
       ++index) {
    const std::string path = interfacePath(set, entry);
    if (path.empty()) continue;
    if (auto info = describe(path)) devices.push_back(std::move(*info));
  }
  ::SetupDiDestroyDeviceInfoList(set);
  return devices;
}

OpenedDevice openDevice(const std::string& path) {
  Handle device = openPath(wide(path), GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
  if (!device.valid()) return {nullptr, ::GetLastError()};
  HIDP_CAPS caps{};
  if (!capabilities(device.get(), caps)) return {nullptr, ::GetLastError()};
  return {std::make_unique<WindowsConnection>(std::move(device), caps), 0};
}

std::string errorText(unsigned long error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = length > 0 ? utf8(text, length) : std::string();
  ::LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.'))
    message.pop_back();
  if (message.empty()) message = "Win32 error " + std::to_string(error);
  return message;
}

}  // namespace hidlink::windows
