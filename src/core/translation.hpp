#pragma once
// DNA to protein and back, with degenerate codons.
#include <string>
#include <string_view>

namespace amplora::core {

// One letter per whole codon; a codon outside the table gives x, a stop codon '*'.
std::string TranslateDna(std::string_view dna);
// Three degenerate letters per residue; an unknown residue gives nnn.
std::string BackTranslateProtein(std::string_view protein);

}  // namespace amplora::core
