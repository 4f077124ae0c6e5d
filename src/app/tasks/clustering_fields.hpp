#pragma once
// Clustering and MITE panel.
#include <string>

namespace amplora::app {

struct ClusteringFields {};

}  // namespace amplora::app
