#pragma once
// LTR panel: the LTR clustering threshold and the clustering after the search. The LTR length box
// and its caption live with the main window's fields.
#include <string>

namespace amplora::app {

struct LtrFields {
    // "Similarity between sequences, 60-99%:" (a percentage or a fraction).
    std::string LTRsimText = "85";
    // "Clustering LTRs after searching".
    bool ClustLTRsCheck = false;
};

}  // namespace amplora::app
