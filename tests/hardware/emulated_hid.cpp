// SPDX-FileCopyrightText: 2026 The Pelnovo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "emulated_hid.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/hidraw.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <umockdev.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace hardware {

namespace {

// Builds emulated USB HID devices inside a umockdev test bed, so that hidapi can find, open and
// talk to them. plug creates the chain of sysfs devices, backs the node with a pseudo-terminal and
// starts a thread that passes requests to a VirtualProgrammer and writes back its answers. A
// device goes away through unplug or when the programmer's outcome is Unplug, and both lead to the
// same remove. A server thread has to be joined before its Device is destroyed. The last function
// gives up root's power to ignore file permissions, which denyAccess depends on when run as root.
std::vector<std::uint8_t> reportDescriptor(unsigned usagePage, unsigned usage) {
  // Two-byte values go low byte first, so usage page 0xFF00 is written as 06 00 FF. No report ID
  // is declared, so a report is 64 bytes of plain data. The whole descriptor is 26 bytes long.
  return {0x06,
          static_cast<std::uint8_t>(usagePage & 0xFF),
          static_cast<std::uint8_t>(usagePage >> 8),  // usage page (vendor)
          0x0A,
          static_cast<std::uint8_t>(usage & 0xFF),
          static_cast<std::uint8_t>(usage >> 8),  // usage
          0xA1,
          0x01,  // application collection
          0x15,
          0x00,
          0x26,
          0xFF,
          0x00,  // bytes 0-255
          0x75,
          0x08,
          0x95,
          0x40,  // 64 of them
          0x09,
          0x01,
          0x81,
          0x02,  // input report
          0x09,
          0x02,
          0x91,
          0x02,  // output report
          0xC0};
}

// Pads to at least four lower-case digits, as sysfs shows USB IDs: 0x5A gives 005a.
std::string hex4(unsigned value) {
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%04x", value);
  return text.data();
}

std::string hex8Upper(unsigned value) {
  std::array<char, 12> text{};
  std::snprintf(text.data(), text.size(), "%08X", value);
  return text.data();
}

// Adds one device; attributes and properties as name, value pairs.
std::string addDevice(UMockdevTestbed* bed, const char* subsystem, const std::string& name,
                      const std::string& parent, const std::vector<std::string>& attributes,
                      const std::vector<std::string>& properties) {
  // Both arrays borrow the characters of the caller's strings and end in a null pointer, by which
  // the library finds their end.
  std::vector<const char*> a;
  for (const auto& s : attributes) a.push_back(s.c_str());
  a.push_back(nullptr);
  std::vector<const char*> p;
  for (const auto& s : properties) p.push_back(s.c_str());
  p.push_back(nullptr);
  gchar* path = umockdev_testbed_add_devicev(
      bed, subsystem, name.c_str(), parent.empty() ? nullptr : parent.c_str(),
      const_cast<gchar**>(a.data()), const_cast<gchar**>(p.data()));
  // std::string cannot be built from a null pointer, so a failed call becomes an empty path. The
  // returned text belongs to the caller, hence g_free.
  std::string result = path != nullptr ? path : "";
  g_free(path);
  return result;
}

// Signal handler for ioctls on the node, with user pointing at the Device's descriptor. It answers
// the size request and reports others as unsupported; TRUE tells umockdev that the call is dealt
// with.
gboolean answerIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, gpointer user) {
  const auto* descriptor = static_cast<const std::vector<std::uint8_t>*>(user);
  const gulong request = umockdev_ioctl_client_get_request(client);
  UMockdevIoctlData* arg = umockdev_ioctl_client_get_arg(client);
  if (request == HIDIOCGRDESCSIZE) {
    // The ioctl's argument is a pointer in the client's memory. Resolving it gives a buffer of one
    // int, and the update sends the size, 26, back through it.
    UMockdevIoctlData* data = umockdev_ioctl_data_resolve(arg, 0, sizeof(int), nullptr);
    const int size = static_cast<int>(descriptor->size());
    umockdev_ioctl_data_update(data, 0, reinterpret_cast<guint8*>(const_cast<int*>(&size)),
                               sizeof(int));
    umockdev_ioctl_client_complete(client, 0, 0);
    return TRUE;
  }
  umockdev_ioctl_client_complete(client, -1, ENOTTY);
  return TRUE;
}

}  // namespace

struct Device {
  std::vector<std::string> sysPaths;  // top-down
  std::string node;
  std::string terminal;  // the pseudo-terminal the node leads to
  // The ioctl handler keeps a pointer to this vector, so a Device must stay at one address; the
  // map therefore holds it by unique_ptr.
  std::vector<std::uint8_t> descriptor;
  UMockdevIoctlBase* handler = nullptr;
  sim::VirtualProgrammer* programmer = nullptr;
  int fd = -1;
  // Must be joined before the Device is destroyed, or std::thread ends the process.
  std::thread server;
  std::atomic<bool> stop{false};
  std::atomic<bool> gone{false};

  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device() {
    if (handler != nullptr) g_object_unref(handler);
  }
};

struct EmulatedHid::Impl {
  UMockdevTestbed* bed = nullptr;
  std::map<std::string, std::unique_ptr<Device>> devices;
  int next = 0;

  void serve(Device& device);
  void stopServing(Device& device);
  void remove(Device& device);
};

// Reads each 65-byte request whole and answers with a 64-byte input report.
void EmulatedHid::Impl::serve(Device& device) {
  chip::ProgrammerReport request{};
  // A read may return part of a request: after 40 bytes, have is 40 and the next read asks for the
  // remaining 25.
  std::size_t have = 0;
  while (!device.stop) {
    pollfd waiting{device.fd, POLLIN, 0};
    // The 20 ms timeout lets the loop look at stop even when nothing arrives.
    if (::poll(&waiting, 1, 20) <= 0) continue;
    // While no one has the node open, the terminal hangs up: wait for the next open.
    if ((waiting.revents & POLLIN) == 0) {
      // poll returns at once on a hang-up, so without this pause the loop would spin.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      continue;
    }
    const ssize_t got = ::read(device.fd, request.data() + have, request.size() - have);
    if (got <= 0) continue;
    have += static_cast<std::size_t>(got);
    if (have < request.size()) continue;
    have = 0;
    const sim::Outcome outcome = device.programmer->exchange(request);
    // The thread takes its own device away and ends. The Device stays in the map until unplug or
    // the destructor joins the thread.
    if (outcome.delivery == sim::Delivery::Unplug) return remove(device);
    if (outcome.delivery != sim::Delivery::Answer) continue;
    // Byte 0 of an answer is the report number, which a device without report IDs does not send,
    // so at most 64 bytes go out, from index 1 on.
    std::size_t bytes = std::min<std::size_t>(outcome.answerBytes, chip::reportBytes - 1);
    if (::write(device.fd, outcome.answer.data() + 1, bytes) < 0) return;
  }
}

void EmulatedHid::Impl::stopServing(Device& device) {
  // The flag comes first, or the join would wait on a loop that goes on running. A thread cannot
  // join itself, hence the comparison of IDs.
  device.stop = true;
  if (device.server.joinable() && device.server.get_id() != std::this_thread::get_id())
    device.server.join();
}

// As the kernel does it: the remove notices while sysfs still holds the devices, then the
// devices bottom-up (the node stays openable while its hidraw device is there). Closing our
// end makes every read on the node fail.
void EmulatedHid::Impl::remove(Device& device) {
  // Both the server thread and unplug can get here. exchange reads and sets in one step, so only
  // the first call does the work.
  if (device.gone.exchange(true)) return;
  for (auto path = device.sysPaths.rbegin(); path != device.sysPaths.rend(); ++path)
    umockdev_testbed_uevent(bed, path->c_str(), "remove");
  umockdev_testbed_detach_ioctl(bed, device.node.c_str(), nullptr);
  for (auto path = device.sysPaths.rbegin(); path != device.sysPaths.rend(); ++path)
    umockdev_testbed_remove_device(bed, path->c_str());
  // Leaves -1 behind, so the destructor does not close the same number a second time.
  if (device.fd >= 0) ::close(std::exchange(device.fd, -1));
}

EmulatedHid::EmulatedHid(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<EmulatedHid> EmulatedHid::create(std::string& why) {
  auto impl = std::make_unique<Impl>();
  // The test bed first: whether this is a mocked environment is asked once and kept.
  impl->bed = umockdev_testbed_new();
  if (!umockdev_in_mock_environment()) {
    g_object_unref(impl->bed);
    why = "not under umockdev's preload: run through umockdev-wrapper";
    return nullptr;
  }
  return std::unique_ptr<EmulatedHid>(new EmulatedHid(std::move(impl)));
}

// Servers stop first, because a thread still polling a closed descriptor could read from whatever
// file next gets that number.
EmulatedHid::~EmulatedHid() {
  for (auto& [node, device] : impl_->devices) {
    impl_->stopServing(*device);
    if (device->fd >= 0) ::close(device->fd);
  }
  g_object_unref(impl_->bed);
}

std::string EmulatedHid::plug(const UsbHidDescription& d, sim::VirtualProgrammer* programmer) {
  // Counts up and is not reused after unplug. The first device gets n = 1: USB name 1-1, device
  // number 2 and node /dev/hidraw0.
  const int n = ++impl_->next;
  auto device = std::make_unique<Device>();
  UMockdevTestbed* bed = impl_->bed;
  const std::string usbName = "1-" + std::to_string(n);
  const std::string usb = addDevice(
      bed, "usb", usbName, "",
      {"idVendor", hex4(d.vendorId), "idProduct", hex4(d.productId), "bcdDevice", "0100",
       "manufacturer", d.manufacturer, "product", d.product, "serial", d.serial, "busnum", "1",
       "devnum", std::to_string(n + 1)},
      {"DEVTYPE", "usb_device", "PRODUCT", hex4(d.vendorId) + "/" + hex4(d.productId) + "/100",
       "BUSNUM", "001", "DEVNUM", std::to_string(n + 1)});
  const std::string interface = addDevice(bed, "usb", usbName + ":1.0", usb,
                                          {"bInterfaceNumber", "00", "bInterfaceClass", "03"},
                                          {"DEVTYPE", "usb_interface", "INTERFACE", "3/0/0"});
  const std::string hidName =
      "0003:" + hex4(d.vendorId) + ":" + hex4(d.productId) + "." + hex4(static_cast<unsigned>(n));
  const std::string hid =
      addDevice(bed, "hid", hidName, interface, {},
                {"HID_ID", "0003:" + hex8Upper(d.vendorId) + ":" + hex8Upper(d.productId),
                 "HID_NAME", d.manufacturer + " " + d.product, "HID_UNIQ", d.serial, "HID_PHYS",
                 "usb-0000:00:14.0-" + std::to_string(n) + "/input0"});
  device->descriptor = reportDescriptor(d.usagePage, d.usage);
  umockdev_testbed_set_attribute_binary(bed, hid.c_str(), "report_descriptor",
                                        device->descriptor.data(),
                                        static_cast<gssize>(device->descriptor.size()));
  const std::string rawName = "hidraw" + std::to_string(n - 1);
  device->node = "/dev/" + rawName;
  // The node is a pseudo-terminal of our own in raw mode, its true device number in sysfs:
  // fstat and poll on it then tell hidapi the truth.
  int slave = -1;
  if (::openpty(&device->fd, &slave, nullptr, nullptr, nullptr) == 0) {
    // Raw mode stops the terminal layer from echoing, translating line ends or acting on control
    // bytes, which would spoil binary reports.
    termios raw{};
    ::tcgetattr(device->fd, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(device->fd, TCSANOW, &raw);
  }
  struct stat slaveStat {};
  ::fstat(slave, &slaveStat);
  device->terminal = ::ptsname(device->fd);
  ::close(slave);
  const std::string number =
      std::to_string(major(slaveStat.st_rdev)) + ":" + std::to_string(minor(slaveStat.st_rdev));
  const std::string raw =
      addDevice(bed, "hidraw", rawName, hid, {"dev", number}, {"DEVNAME", device->node});
  // hidapi reads the descriptor through the node's "device" link to its HID device.
  umockdev_testbed_set_attribute_link(bed, raw.c_str(), "device", "..");
  device->sysPaths = {usb, interface, hid, raw};
  gchar* root = umockdev_testbed_get_root_dir(bed);
  // The node's place under the test bed's root becomes a link to the terminal, so opening the node
  // there opens the terminal.
  const std::string nodeFile = std::string(root) + device->node;
  g_free(root);
  if (::symlink(device->terminal.c_str(), nodeFile.c_str()) != 0)
    throw std::runtime_error("cannot link " + nodeFile + ": " + std::strerror(errno));

  device->handler = umockdev_ioctl_base_new();
  g_signal_connect(device->handler, "handle-ioctl", G_CALLBACK(answerIoctl), &device->descriptor);
  umockdev_testbed_attach_ioctl(bed, device->node.c_str(), device->handler, nullptr);

  device->programmer = programmer;
  // Without a programmer the device is present but does not answer. The thread holds the bare
  // pointer, which stays valid when the unique_ptr moves into the map.
  if (programmer != nullptr && device->fd >= 0)
    device->server = std::thread([this, dev = device.get()] { impl_->serve(*dev); });
  const std::string node = device->node;
  impl_->devices[node] = std::move(device);
  return node;
}

void EmulatedHid::unplug(const std::string& node) {
  const auto found = impl_->devices.find(node);
  if (found == impl_->devices.end()) return;
  // Stopping first keeps the server from using the descriptor that remove closes. If the device
  // had already unplugged itself, remove does nothing, and erase still finds the thread joined.
  impl_->stopServing(*found->second);
  impl_->remove(*found->second);
  impl_->devices.erase(found);
}

void EmulatedHid::denyAccess(const std::string& node) {
  const auto found = impl_->devices.find(node);
  // The mode is set on the terminal, since the node is only a link to it.
  if (found != impl_->devices.end()) ::chmod(found->second->terminal.c_str(), 0);
}

void EmulatedHid::shareWithEveryUser(const std::string& node) {
  const auto found = impl_->devices.find(node);
  if (found == impl_->devices.end()) return;
  ::chmod(found->second->terminal.c_str(), 0666);
  // The preload finds the node through the test bed, a private folder until now, and talks to
  // our ioctl handler through a socket in it.
  gchar* root = umockdev_testbed_get_root_dir(impl_->bed);
  const std::filesystem::path bed(root);
  g_free(root);
  // The iterator below visits the folder's contents and not the folder itself.
  std::filesystem::permissions(bed, std::filesystem::perms(0755));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(bed)) {
    // Setting permissions follows links, so the node's link would change the terminal instead.
    if (entry.is_symlink()) continue;
    if (entry.is_directory())
      std::filesystem::permissions(entry.path(), std::filesystem::perms(0755));
    // Connecting to a Unix socket needs write permission on it.
    if (entry.is_socket()) std::filesystem::permissions(entry.path(), std::filesystem::perms(0666));
  }
}

bool withoutFileAccessOverride() {
  if (::geteuid() != 0) return true;
  const std::array<int, 3> overrides{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
  // Dropping them from the bounding set keeps a program started later as root from getting them
  // back through exec.
  for (const int capability : overrides)
    if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) return false;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  std::array<__user_cap_data_struct, 2> data{};
  if (::syscall(SYS_capget, &header, data.data()) != 0) return false;
  for (const int capability : overrides) {
    // Capabilities fill 32-bit words, two in version 3. The three here are numbers 1 to 3, so bits
    // 0x2, 0x4 and 0x8 of word 0 are cleared.
    const auto bit = 1U << (capability % 32);
    data[capability / 32].effective &= ~bit;
    data[capability / 32].permitted &= ~bit;
  }
  // With pid 0 in the header this changes the calling thread only; threads already running keep
  // what they have.
  return ::syscall(SYS_capset, &header, data.data()) == 0;
}

}  // namespace hardware
