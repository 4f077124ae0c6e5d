#pragma once
// Restriction analysis panel.
#include <cstddef>
#include <string>
#include <vector>

namespace amplora::app {

enum class EnzymeSort { ByName, BySite };

struct CutterFields {
    std::string EnzymeInput;  // a site typed by the user, analysed alone as "Input"
    bool AllEnzymesCheck = true;
    bool MinCheck = false;
    std::string EnzymeLengthList = "2";  // list index k: recognition length k + 4
    bool NotCutCheck = false;
    EnzymeSort sort = EnzymeSort::ByName;  // SortEnzymeName / SortEnzymeSeq
    bool Over5Check = true, Over3Check = true, BluntCheck = true, NickCheck = true;
    // Enabled states that AllEnzymesCheck switches.
    bool MinCheckEnabled = false;
    bool EnzymeLengthListEnabled = false;
    // The enzyme table's current order (indexes into the built-in table): each run sorts it in
    // place, so that ties keep the order the previous sort left. Empty: the built-in order.
    std::vector<std::size_t> enzymeOrder;
};

}  // namespace amplora::app
