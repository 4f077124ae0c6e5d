#include "oligo/melting.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/composition.hpp"
#include "core/sequence_ops.hpp"
#include "oligo/unified_tm.hpp"

namespace amplora::oligo {

namespace {

struct Step {
    float dH;  // cal/mol, magnitude
    float dS;  // cal/(K mol), magnitude
};

// Rows of a nearest-neighbour table; a dinucleotide and its complementary reverse share one.
enum Row { kAA, kAT, kTA, kCA, kGT, kCT, kGA, kCG, kGC, kGG, kRows };

struct NnTable {
    std::array<Step, kRows> rows;
    Step start;
};

// Allawi & SantaLucia 1997, Biochemistry 36:10581.
constexpr NnTable kTableA = {{{{7900, 22.2f},
                               {7200, 20.4f},
                               {7200, 21.3f},
                               {8500, 22.7f},
                               {8400, 22.4f},
                               {7800, 21.0f},
                               {8200, 22.2f},
                               {10600, 27.2f},
                               {9800, 24.4f},
                               {8000, 19.9f}}},
                             {3400, 12.4f}};
// Breslauer et al. 1986, PNAS 83:3746.
constexpr NnTable kTableB = {{{{9100, 24.0f},
                               {8600, 23.9f},
                               {6000, 16.9f},
                               {5800, 12.9f},
                               {6500, 17.3f},
                               {7800, 20.8f},
                               {5600, 13.5f},
                               {11900, 27.8f},
                               {11100, 26.7f},
                               {11000, 26.6f}}},
                             {3400, 12.4f}};
// Sugimoto et al. 1996, NAR 24:4501.
constexpr NnTable kTableS = {{{{8000, 21.9f},
                               {5600, 15.2f},
                               {6600, 18.4f},
                               {8200, 21.0f},
                               {9400, 25.5f},
                               {6600, 16.4f},
                               {8800, 23.5f},
                               {11800, 29.0f},
                               {10500, 26.4f},
                               {10900, 28.4f}}},
                             {600, 9.0f}};
// SantaLucia et al. 1996, Biochemistry 35:3555.
constexpr NnTable kTableL = {{{{8400, 23.6f},
                               {6500, 18.8f},
                               {6300, 18.5f},
                               {7400, 19.3f},
                               {8600, 23.0f},
                               {6100, 16.1f},
                               {7700, 20.3f},
                               {10100, 25.5f},
                               {11100, 28.4f},
                               {6700, 15.6f}}},
                             {3400, 12.4f}};

// Inosine steps ia and ig, added in place of a table row. Absent: the step counts as aa/tt.
struct InosineSteps {
    bool ia, ig;
    Step iaStep, igStep;
};
constexpr InosineSteps kInosineA = {true, true, {-2300, 4.1f}, {-100, 2.8f}};         // models 0 and 7
constexpr InosineSteps kInosineUnified = {true, true, {-2300, -4.1f}, {-100, 2.8f}};  // model 1, table A part
constexpr InosineSteps kInosineNone = {false, false, {}, {}};                         // model 2
constexpr InosineSteps kInosineS = {true, true, {-300, -4.5f}, {-300, -4.5f}};        // model 3
constexpr InosineSteps kInosineL = {false, true, {}, {0, -5.9f}};                     // model 4

constexpr double kGasConstant = 1.9872;  // cal/(K mol)
constexpr double kKelvin = 273.15;
constexpr double kSaltSlope = 16.6;
constexpr double kBreslauerDivisor = 1600;

// Row of the dinucleotide xy; kRows for every other pair (counted as aa/tt).
constexpr std::array<std::uint8_t, 25> kRowOfPair = [] {
    std::array<std::uint8_t, 25> rows{};
    rows.fill(kAA);
    // Letter codes: a 0, c 1, g 2, t 3, anything else 4.
    const auto set = [&](int x, int y, Row row) { rows[static_cast<std::size_t>(x * 5 + y)] = row; };
    set(0, 0, kAA), set(3, 3, kAA), set(0, 3, kAT), set(3, 0, kTA), set(1, 0, kCA), set(3, 2, kCA);
    set(2, 3, kGT), set(0, 1, kGT), set(1, 3, kCT), set(0, 2, kCT), set(2, 0, kGA), set(3, 1, kGA);
    set(1, 2, kCG), set(2, 1, kGC), set(2, 2, kGG), set(1, 1, kGG);
    return rows;
}();

constexpr std::array<std::uint8_t, 256> kLetterCode = [] {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(4);
    codes['a'] = 0, codes['c'] = 1, codes['g'] = 2, codes['t'] = 3;
    return codes;
}();

// Sums of a table over the oligo, in single precision.
Step Sums(std::string_view s, const NnTable& table, const InosineSteps& inosine) {
    float dH = table.start.dH;
    float dS = table.start.dS;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        Step step;
        if (s[i] == 'i' && s[i + 1] == 'a' && inosine.ia)
            step = inosine.iaStep;
        else if (s[i] == 'i' && s[i + 1] == 'g' && inosine.ig)
            step = inosine.igStep;
        else
            step = table.rows[kRowOfPair[kLetterCode[static_cast<unsigned char>(s[i])] * 5u +
                                         kLetterCode[static_cast<unsigned char>(s[i + 1])]]];
        dH += step.dH;
        dS += step.dS;
    }
    return {dH, dS};
}

double NnTm(Step sums, double concentration, double saltTerm) {
    return static_cast<double>(sums.dH) /
               (static_cast<double>(sums.dS) - kGasConstant * std::log(concentration)) +
           saltTerm - kKelvin;
}

double EmpiricalTm(std::string_view s, double na) {
    const float cg = core::ComputeComposition(s).cgPercent;
    return 77.1 + 11.7 * std::log10(na) + 0.41 * cg - 528.0 / static_cast<double>(s.size());
}

}  // namespace

float MeltingTemperature(int model, std::string_view s, double c, double k, double mg) {
    if (s.empty()) return 0.0f;
    double na = k + 0.12 * std::sqrt(std::max(mg, 0.0));
    if (na < 0.002) na = 0.0515;
    const double saltTerm = kSaltSlope * std::log10(na);
    // More than three letters beyond a c g t: the nearest-neighbour tables no longer apply.
    if (core::CountNonAcgt(s) > 3) model = kEmpirical;
    double tm = 0;
    switch (model) {
        case kAllawi:
            tm = NnTm(Sums(s, kTableA, kInosineA), c, saltTerm);
            break;
        case kUnified: {
            // Inosine steps enter the table A sums only; table B gets nothing for them.
            const Step a = Sums(s, kTableA, kInosineUnified);
            const InosineSteps skip = {true, true, {0, 0}, {0, 0}};
            const Step b = Sums(s, kTableB, skip);
            tm = (NnTm(a, c, saltTerm) + NnTm(b, c / kBreslauerDivisor, saltTerm)) / 2;
            break;
        }
        case kBreslauer:
            tm = NnTm(Sums(s, kTableB, kInosineNone), c / kBreslauerDivisor, saltTerm);
            break;
        case kSugimoto:
            tm = NnTm(Sums(s, kTableS, kInosineS), c, saltTerm);
            break;
        case kSantaLucia:
            tm = NnTm(Sums(s, kTableL, kInosineL), c, saltTerm);
            break;
        case kEmpirical:
            tm = EmpiricalTm(s, na);
            break;
        case kBasic: {
            const core::Composition comp = core::ComputeComposition(s);
            tm = 2.0 * (comp.a + comp.t + comp.w) + 4.0 * (comp.g + comp.c + comp.s);
            break;
        }
        case kAverage:
            tm = (static_cast<double>(static_cast<float>(NnTm(Sums(s, kTableA, kInosineA), c, saltTerm))) +
                  EmpiricalTm(s, na)) /
                 2;
            break;
        case kModern: {
            // Concentrations are held ten times the molar value (200 nM as 2e-6). No dNTP box
            // exists, so all Mg2+ counts as free. A degenerate oligo gets the lowest Tm of its forms.
            const SaltConditions salt{k, mg, 0.0, c / 10};
            tm = UnifiedMeltingTemperatureRange(s, salt).low;
            break;
        }
        default:
            tm = NnTm(Sums(s, kTableA, kInosineA), c, saltTerm);
            break;
    }
    return static_cast<float>(tm);
}

float MeltingTemperature(int model, std::string_view s, const core::ReactionConditions& conditions) {
    return MeltingTemperature(model, s, conditions.primerConcentration, conditions.kclConcentration,
                              conditions.mgcl2Concentration);
}

float MeltingTemperature(std::string_view s, const core::ReactionConditions& conditions) {
    return MeltingTemperature(conditions.nearestNeighbourModel, s, conditions);
}

float Tm10(std::string_view s, const core::ReactionConditions& conditions) {
    return MeltingTemperature(s.size() > 10 ? s.substr(s.size() - 10) : s, conditions);
}

double AnnealingTemperature(double tm1, double tm2, double length) {
    return 0.7 * (81.05 - 675.0 / length) + 0.3 * std::min(tm1, tm2) - 14.0;
}

}  // namespace amplora::oligo
