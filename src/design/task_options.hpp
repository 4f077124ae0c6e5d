#pragma once
// The task option language of sequence headers: what to design, where and how, per sequence.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/reaction_conditions.hpp"
#include "design/design_parameters.hpp"
#include "design/primer_candidate.hpp"
#include "seqio/sequence_record.hpp"

namespace amplora::design {

struct DesignRegion {
    std::int32_t start = 0;  // 1-based
    std::int32_t end = 0;
    std::uint8_t kind = 0;  // 0 primer region, 1 probe region, 2 hairpin-probe region
};

struct PrimerSideSettings {
    std::string sequence;
    std::string referenceText;
    std::uint8_t snp = 0;
    float minTm10 = 32, maxTm10 = 48;  // deg C
    float minTm = 55, maxTm = 65;      // deg C
    float minCg = 45, maxCg = 60;      // %
    std::uint8_t copyTest = 1;
    std::uint8_t quality = 70;                    // threshold
    std::int32_t minLength = 21, maxLength = 23;  // nt
    std::uint8_t dimer3End = 6, dimerInternal = 10;
    float dimerSimilarity = 80, percentSimilarity = 75;  // %
    std::uint8_t wordSize = 7, minComplement = 17;
    std::string pattern5 = "nnn", pattern3 = "wss ssa swa sws";
    std::string add5, add3;
    std::uint8_t overlapping = 0, lowComplexity = 1, best = 0, any = 0, difficult = 0, lowCg = 0, protein = 0;
    std::uint8_t lux = 0;
    std::int32_t loop = 0;  // loop length, 0 none
    std::int32_t regionCount = 0;
    std::uint8_t designEnabled = 1;
    std::int32_t selfReporting = 0;  // self-reporting length, 0 none
};

struct TaskOptions {
    int pcrType = 1;    // 0 inverse, 1 standard, 2 multiplex
    int groupMode = 0;  // 0 none, 1 group-specific, 2 unique
    PrimerSideSettings left, right;
    std::vector<DesignRegion> leftRegions, rightRegions;
    std::int32_t minProduct = 30, maxProduct = 10000;
    std::vector<float> tagValues;                        // "mpcrtag" values A1, A2, ...
    std::vector<std::uint8_t> frames;                    // codon-frame codes of "frame"
    std::vector<PrimerCandidate> fixedLeft, fixedRight;  // "fp=" primers
    bool multiplexTag = false;
    std::int32_t ssrLoci = 0;
};

// The window values the parser starts from.
struct DesignInputs {
    const DesignParameters* parameters = nullptr;
    core::ReactionConditions conditions;
    bool PrimerQualityControl = true, Overlapping = false, LowComplex = true, BestPrimers = false,
         AnyPrimers = false, DifficultSequence = false, LowCGSequence = false, ProteinSettings = false;
    int DimerSize3End = 6, DimerSizeCentral = 10, Kmer1 = 7, Kmer2 = 17;
    const seqio::SequenceSet* reference = nullptr;
};

// The main-window buttons and switches that act on every sequence.
struct MainWindowSwitches {
    bool TagManDesign = false, MicroarrayDesign = false, BeaconDesign = false, LoopDesign = false;
    std::string stem = "cgcctg";  // AdditionalSeq, cleaned; "cgcctg" when empty
    seqio::SequenceKind kind = seqio::SequenceKind::Dna;
    int pcrType = 1;    // from iPCR / nPCR / mPCR
    int groupMode = 0;  // from GrPrimers / UniquePCR
};

// The text the design run parses for a record: its name, then (as long as there are any)
// the global options and the window options, so that the header's own options come first.
std::string OptionTextFor(const seqio::SequenceRecord& record, std::string_view globalOptions,
                          std::string_view designOptionText);

TaskOptions ParseTaskOptions(int sequenceIndex, std::string optionText, const seqio::SequenceRecord& record,
                             const DesignInputs& inputs, const MainWindowSwitches& switches);

}  // namespace amplora::design
