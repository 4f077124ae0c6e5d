#pragma once
// LTR panel.
#include <string>

namespace amplora::app {

struct LtrFields {};

}  // namespace amplora::app
