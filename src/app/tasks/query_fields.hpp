#pragma once
// The query window (SQL).
#include <string>

namespace amplora::app {

struct QueryWindowFields {};

}  // namespace amplora::app
