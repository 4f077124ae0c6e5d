#pragma once
// The repeats window (Repeats).
#include <string>

namespace amplora::app {

struct RepeatsWindowFields {};

}  // namespace amplora::app
