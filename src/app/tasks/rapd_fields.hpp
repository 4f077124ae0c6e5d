#pragma once
// Single-primer PCR panel.
#include <string>

namespace amplora::app {

struct RapdFields {
    bool ShowTagSeq = true;                // "Report the target inverted repeat"
    bool DesignPrimers = true;             // "Design PCR primers"
    std::string ReverseLen = "15";         // nt, 10..100, else 20
    std::string ReverseSim = "75";         // %, 50..100, else 85
    std::string ReverseProduct = "10000";  // nt, 20..100000, else 5000
};

}  // namespace amplora::app
