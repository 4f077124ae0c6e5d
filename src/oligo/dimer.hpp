#pragma once
// Duplexes of two oligos (or of one with itself), antiparallel, isolated mismatches allowed,
// each drawn as three text lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace amplora::oligo {

struct DimerParameters {
    std::string_view first;          // lower case, 5'->3'
    std::string_view second;         // the same text for a self-dimer test
    int seed = 3;                    // exact word that starts a duplex, 2..7
    int minimalLength = 6;           // shortest duplex reported; below the seed: seed + 2
    int minimalInternalLength = 10;  // shortest internal duplex; below minimalLength: that + 5
    double similarity = 0.8;         // share of paired positions; above 1 read as percent; 0.5..1
    bool drawings = true;            // without, only the kinds are reported
    std::size_t capacity = 1000;     // drawings kept at most (entry 0 not counted)
};

enum DimerKind : std::uint8_t { kInternal = 0, kThreeEnd = 1, kEndToEnd = 2 };

struct DimerDrawing {
    std::string top, bar, bottom;
    DimerKind kind = kInternal;
};

struct DimerResult {
    // Entry 0: the representative duplex (the last 3'-end one, else the first found if kept);
    // entries 1..Count(): the reported duplexes in the order found.
    std::vector<DimerDrawing> drawings = std::vector<DimerDrawing>(1);
    bool representative = false;  // entry 0 holds a duplex
    int Count() const { return static_cast<int>(drawings.size()) - 1; }
};

// Oligos shorter than 6 or longer than 500 letters give no duplex.
DimerResult DimerSearch(const DimerParameters& parameters);

}  // namespace amplora::oligo
