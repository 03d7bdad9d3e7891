#pragma once

#include <QString>
#include <optional>

namespace view {

// What went wrong, in the words the error box shows; nothing when the operation succeeded.
using FileError = std::optional<QString>;

}  // namespace view
