#include <gtest/gtest.h>

#include "core/translation.hpp"

namespace amplora::core {
namespace {

TEST(TranslateDna, DegenerateCodonsAndFrames) {
    struct Case {
        std::string dna, protein;
    };
    const Case cases[] = {
        {"atggcnnnntaa", "max*"},
        {"aty", "i"},
        {"atn", "m"},
        {"tga", "*"},
        {"acgtacg", "ty"},
        {"ab", ""},
        {"gan", "d"},  // the first row that holds the codon wins
        {"agn", "r"},
        {"tgn", "w"},
        {"ATG", "x"},
        {"a-g", "x"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TranslateDna(c.dna), c.protein) << c.dna;
}

TEST(BackTranslateProtein, DegenerateCodons) {
    EXPECT_EQ(BackTranslateProtein("mw"), "atgtgg");
    EXPECT_EQ(BackTranslateProtein("j"), "nnn");
    EXPECT_EQ(BackTranslateProtein("bz*"), "aaycartar");
    // Every residue of the table translates back to itself through its degenerate codon.
    for (char residue : std::string_view("acdefghiklmnpqrstvwy*"))
        EXPECT_EQ(TranslateDna(BackTranslateProtein(std::string(1, residue))), std::string(1, residue))
            << residue;
}

}  // namespace
}  // namespace amplora::core
