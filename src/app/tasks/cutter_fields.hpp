#pragma once
// Restriction analysis panel.
#include <string>

namespace amplora::app {

struct CutterFields {};

}  // namespace amplora::app
