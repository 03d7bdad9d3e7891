#include "open_check.h"

namespace hidlink {

OpenProblem openProblem(HidBackend& backend, const HidDeviceInfo& info) {
  if (backend.open(info.path)) return OpenProblem::none;
  return backend.accessDenied(info.path) ? OpenProblem::noAccess : OpenProblem::cannotOpen;
}

}  // namespace hidlink
