#pragma once
// The built-in list of standard vector primers for the "Standard Primers" search.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace amplora::insilico {

struct StandardPrimer {
    std::string_view name;
    std::string_view sequence;  // lower case, 5'->3'
};

const std::vector<StandardPrimer>& StandardPrimers();

// The list as FASTA text: ">" + name, the sequence, lines separated by CR LF, none after the last.
std::string StandardPrimerList();

}  // namespace amplora::insilico
