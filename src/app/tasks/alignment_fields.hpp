#pragma once
// The alignment window (Dialog).
#include <string>

namespace amplora::app {

struct AlignmentWindowFields {
    std::string Text1;  // the query editor
};

}  // namespace amplora::app
