#pragma once
// Single-primer PCR panel.
#include <string>

namespace amplora::app {

struct RapdFields {};

}  // namespace amplora::app
