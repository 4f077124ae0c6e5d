// Dimer search and primer-site search on two short texts cut from the input at its first
// blank: the oligo and the sequence as a user may paste them, letters of any kind.
#include <cstddef>
#include <cstdint>
#include <string>

#include "insilico/primer_sites.hpp"
#include "oligo/dimer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace amplora;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = std::min(text.find(' '), text.size());
    const std::string first(text.substr(0, cut));
    const std::string second(text.substr(std::min(cut + 1, text.size())));
    oligo::DimerParameters dimer;
    dimer.first = first;
    dimer.second = second.empty() ? first : second;
    oligo::DimerSearch(dimer);
    insilico::FindPrimerSites(second + second, first, {});
    return 0;
}
