/*
 * Translates lower-case DNA codon by codon and back-translates protein residues to degenerate
 * codons. Translation reads a lookup table filled once, at the first call of TranslateDna, by
 * trying every three-letter lower-case word against the codon rows. Back-translation is a fixed
 * switch with one codon per residue.
 */
#include "core/translation.hpp"

#include <array>
#include <utility>

namespace amplora::core {

namespace {

// The standard genetic code with the degenerate codons that still name one amino acid.
// Rows are tried in this order; the first that holds the codon wins.
constexpr std::pair<char, std::string_view> kCodonRows[] = {
    {'a', "gcn gca gct gcc gcg gcr gcy"},
    {'c', "tgy tgt tgc"},
    {'d', "gay gat gac gan"},
    {'e', "gar gaa gag"},
    {'f', "tty ttt ttc"},
    {'g', "ggn gga ggt ggc ggg"},
    {'h', "cay cac cat"},
    {'i', "ath ata att atc atr aty"},
    {'k', "aar aaa aag"},
    {'l', "ctn ttr cta ctt ctg ctc tta ttg ctr cty"},
    {'m', "atg atn"},
    {'n', "aay aac aat"},
    {'p', "ccn cca cct ccc ccg ccr ccy"},
    {'q', "car caa cag can"},
    {'r', "cgn agr cga cgt cgc cgg aga agg cgr cgy agn"},
    {'s', "tcn agy tca tct tcc tcg agt agc tcy tcr"},
    {'t', "acn aca act acc acg acr acy"},
    {'v', "gtn gta gtt gtc gtg gtr gty"},
    {'w', "tgg tgn tgr"},
    {'y', "tay tac tat"},
    {'*', "tad tar taa tag tga"},
};

// Each row lists three-letter codons at offsets 0, 4, 8 and so on. The codon is compared
// literally, so an 'n' in the query matches only an entry spelt with 'n', and any word no row
// lists, upper-case words included, gives 'x'. Where two rows list the same word, the earlier row
// is returned.
char TranslateCodon(std::string_view codon) {
    for (const auto& [letter, codons] : kCodonRows)
        for (std::size_t i = 0; i + 3 <= codons.size(); i += 4)
            if (codons.substr(i, 3) == codon) return letter;
    return 'x';
}

// Codon lookup by the three letters' positions in a 32-letter alphabet: built once.
struct CodonTable {
    // Indexed (a * 32 + b) * 32 + c by each letter's offset from 'a'; the slots for offsets 26..31
    // stay 'x' and are never read by TranslateDna.
    std::array<char, 32 * 32 * 32> letters{};
    CodonTable() {
        letters.fill('x');
        char codon[3];
        // 26 * 26 * 26 = 17576 words, each looked up once by the linear row scan.
        for (int a = 0; a < 26; ++a)
            for (int b = 0; b < 26; ++b)
                for (int c = 0; c < 26; ++c) {
                    codon[0] = static_cast<char>('a' + a), codon[1] = static_cast<char>('a' + b),
                    codon[2] = static_cast<char>('a' + c);
                    letters[static_cast<std::size_t>((a * 32 + b) * 32 + c)] = TranslateCodon({codon, 3});
                }
    }
};

int LetterIndex(char c) {
    return c >= 'a' && c <= 'z' ? c - 'a' : -1;
}

}  // namespace

std::string TranslateDna(std::string_view dna) {
    // Function-local static: the table is built on the first call and then shared by every later
    // call.
    static const CodonTable table;
    std::string protein;
    protein.reserve(dna.size() / 3);
    // Only whole codons are read: a 7-letter text gives two residues and its last letter is
    // dropped.
    for (std::size_t i = 0; i + 3 <= dna.size(); i += 3) {
        // Any letter outside 'a'..'z' gives 'x' without a table lookup.
        const int a = LetterIndex(dna[i]), b = LetterIndex(dna[i + 1]), c = LetterIndex(dna[i + 2]);
        protein.push_back(
            a < 0 || b < 0 || c < 0 ? 'x' : table.letters[static_cast<std::size_t>((a * 32 + b) * 32 + c)]);
    }
    return protein;
}

std::string BackTranslateProtein(std::string_view protein) {
    std::string dna;
    dna.reserve(protein.size() * 3);
    // Residues are matched as lower-case letters; upper case and any letter not listed, x
    // included, give nnn.
    for (char residue : protein) {
        switch (residue) {
            case 'a':
                dna += "gcn";
                break;
            // b and n share aay, and z and q share car.
            case 'b':
                dna += "aay";
                break;
            case 'c':
                dna += "tgy";
                break;
            case 'd':
                dna += "gay";
                break;
            case 'e':
                dna += "gar";
                break;
            case 'f':
                dna += "tty";
                break;
            case 'g':
                dna += "ggn";
                break;
            case 'h':
                dna += "cay";
                break;
            case 'i':
                dna += "ath";
                break;
            case 'k':
                dna += "aar";
                break;
            case 'l':
                dna += "ctn";
                break;
            case 'm':
                dna += "atg";
                break;
            case 'n':
                dna += "aay";
                break;
            case 'p':
                dna += "ccn";
                break;
            case 'q':
                dna += "car";
                break;
            case 'r':
                dna += "cgn";
                break;
            case 's':
                dna += "tcn";
                break;
            case 't':
                dna += "acn";
                break;
            case 'v':
                dna += "gtn";
                break;
            case 'w':
                dna += "tgg";
                break;
            case 'y':
                dna += "tay";
                break;
            case 'z':
                dna += "car";
                break;
            case '*':
                dna += "tar";
                break;
            default:
                dna += "nnn";
                break;
        }
    }
    return dna;
}

}  // namespace amplora::core
