#pragma once

namespace temprix {

// The print output and what printing keeps while the print menu is up.
struct PrintState {};

}  // namespace temprix
