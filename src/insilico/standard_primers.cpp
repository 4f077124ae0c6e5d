/*
 * Holds a fixed table of named primer sequences and renders it as FASTA text. StandardPrimers
 * builds the table on its first call and returns the same one afterwards; StandardPrimerList walks
 * it in table order, so the text always lists the primers in the order they are written here.
 */
#include "insilico/standard_primers.hpp"

namespace amplora::insilico {

// Sequences as published in the vector manufacturers' manuals and sequencing-service primer lists
// (M13/pUC, phage promoters, pGEX, pQE, pTrcHis, pEGFP, pGL3, GAL4 two-hybrid, AOX1, pJET1.2, RLM-RACE).
const std::vector<StandardPrimer>& StandardPrimers() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe. Every name and sequence is a string_view into a string literal,
    // and literals live for the whole program, so the views never dangle.
    static const std::vector<StandardPrimer> primers = {
        {"UP_(M13-20)", "cgacgttgtaaaacgacggccagt"},
        {"RP_M13", "caggaaacagctatgac"},
        {"M13 (-96) TGA", "ttgtgagcggataacaatttcacacagg"},
        {"M13 REV (-29)", "caggaaacagctatgacc"},
        {"M13 REV (-49)", "gagcggataacaatttcacacagg"},
        {"M13_UNI(-21)", "tgtaaaacgacggccagt"},
        {"M13_UNI(-43)", "agggttttcccagtcacgacgtt"},
        {"SP6", "atttaggtgacactatag"},
        {"T3", "aattaaccctcactaaaggg"},
        {"T7", "taatacgactcactataggg"},
        {"T7_(PCS-2)", "tctacgccggacgcatcgtg"},
        {"T7_TERM", "gctagttattgctcagcgg"},
        {"GAD_REV", "agatggtgcacgatgcacag"},
        {"GAL4 AD", "taccactacaatggatg"},
        {"GAL4 BD", "tcatcggaagagagtag"},
        {"ALPHA-F", "tactattgccagcattgctgc"},
        {"PBAD42 AD5", "atgccatagcatttttatcc"},
        {"PCR3.1-BGHREV", "tagaaggcacagtcgagg"},
        {"PEGFPC1_FOR", "catggtcctgctggagttcgtg"},
        {"PEGFPC1_REV", "gttcagggggaggtgtg"},
        {"PEGFPN1_REV", "cgtcgccgtccagctcgaccag"},
        {"PEGFPN1_FOR", "gtccgccctgagcaaagac"},
        {"PESC_MCS1U", "ggtggtaatgccatgtaatatg"},
        {"PGL_for", "ctagcaaaataggctgtccc"},
        {"PGL_rev", "ctttatgtttttggcgtcttcca"},
        {"PGL3_for", "tgtatcttatggtactgtaactg"},
        {"PGEX_for", "gggctggcaagccacgtttggtg"},
        {"PGEX REV", "ccgggagctgcatgtgtcagagg"},
        {"PLCRO-FOR", "cgtataatgtgtggaattgtgagcg"},
        {"PLCRO-REV", "ggcaacggacgacagtcgct"},
        {"PQE_FOR", "cccgaaaagtgccacctg"},
        {"PQE_REV", "gttctgaggtcattactgg"},
        {"PSHUTTLECMV-F", "ggtctatataagcagagctg"},
        {"PSHUTTLECMV-R", "gtggtatggctgattatgatc"},
        {"PTRCHIS_for", "gaggtatatattaatgtatcg"},
        {"PTRCHIS REV", "gatttaatctgtatcagg"},
        {"PUG35_REV", "gtcttgtagttcccgtcatc"},
        {"3AOX", "gcaaatggcattctgacatcc"},
        {"5AOX", "gactggttccaattgacaagc"},
        {"pJET1_21", "cgactcactatagggagagcggc"},
        {"pJET1_25", "aagaacatcgattttccatggcag"},
        {"LikSP6", "catttaggtgacactatag"},
        {"LikT7", "gtaatacgactcactatagggc"},
        {"CMVFOR", "cgcaaatgggcggtaggcgtg"},
        {"GAD FOR", "ctattcgatgatgaagataccccaccaaacc"},
        {"pGEM-T_T7", "taatacgactcactatagggcgaattgg"},
        {"pGEM-T_SP6", "acgcgttgggagctctcccatatggtcgacctgcaggcggccgcactagtgatt"},
        {"P2", "ggaaacagctatgaccatg"},
        {"5'RACE_Outer", "gctgatggcgatgaatgaacactg"},
        {"5'RACE_Inner", "cgcggatccgaacactgcgtttgctggctttgatg"},
        {"3'RACE_Outer", "gcgagcacagaattaatacgact"},
        {"3'RACE_Inner", "cgcggatccgaattaatacgactcactatagg"},
    };
    // The caller gets a reference to the one shared table, so repeated calls copy nothing and see
    // the same entries in the same order.
    return primers;
}

std::string StandardPrimerList() {
    std::string text;
    for (const auto& p : StandardPrimers()) {
        // The separator is added before every entry but the first, which leaves no line break
        // after the last sequence; an empty table would give an empty string. Example: two entries
        // give ">n1", CR LF, "s1", CR LF, ">n2", CR LF, "s2".
        if (!text.empty()) text += "\r\n";
        // A string literal and a string_view have no operator+ between them, so the name is made a
        // std::string first; the sequence is converted the same way to append it.
        text += ">" + std::string(p.name) + "\r\n" + std::string(p.sequence);
    }
    return text;
}

}  // namespace amplora::insilico
