#include "file_failure.h"

#include <system_error>

namespace files {

QString systemText(int code) {
  return QString::fromLocal8Bit(std::generic_category().message(code));
}

}  // namespace files
