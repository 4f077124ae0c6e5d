/*
 * Computes the unified nearest-neighbour Tm of an oligo of a c g t or u. TmOfCodes sums step
 * enthalpies and entropies, adds terminal initiation and a symmetry term, and derives the 1 M Tm.
 * It then applies the Owczarzy salt correction using the Mg2+ left free after dNTP binding.
 * UnifiedMeltingTemperature maps letters to codes and returns 0 for short or foreign input.
 * UnifiedMeltingTemperatureRange expands a degenerate oligo through IupacBases, either scoring
 * every form or, above the limit, only its G+C-poorest and G+C-richest forms.
 */
#include "oligo/unified_tm.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/sequence_ops.hpp"

namespace amplora::oligo {

namespace {

constexpr double kGasConstant = 1.9872;  // cal / (K mol)
constexpr double kKelvin = 273.15;

// The codes make 3 - code the complement (a 0 with t 3, c 1 with g 2), which SelfComplementary
// relies on.
int Code(char c) {
    switch (c) {
        case 'a':
            return 0;
        case 'c':
            return 1;
        case 'g':
            return 2;
        case 't':
        case 'u':
            return 3;
        default:
            return -1;
    }
}

struct Step {
    double dh;  // kcal/mol
    double ds;  // cal/(K mol)
};

// SantaLucia 1998 (PNAS 95:1460), unified parameters at 1 M NaCl, by 5'->3' pair of the top strand.
constexpr std::array<Step, 16> kSteps = [] {
    std::array<Step, 16> t{};
    const auto set = [&t](int a, int b, double dh, double ds) { t[a * 4 + b] = {dh, ds}; };
    enum { A, C, G, T };
    set(A, A, -7.9, -22.2), set(T, T, -7.9, -22.2);
    set(A, T, -7.2, -20.4);
    set(T, A, -7.2, -21.3);
    set(C, A, -8.5, -22.7), set(T, G, -8.5, -22.7);
    set(G, T, -8.4, -22.4), set(A, C, -8.4, -22.4);
    set(C, T, -7.8, -21.0), set(A, G, -7.8, -21.0);
    set(G, A, -8.2, -22.2), set(T, C, -8.2, -22.2);
    set(C, G, -10.6, -27.2);
    set(G, C, -9.8, -24.4);
    set(G, G, -8.0, -19.9), set(C, C, -8.0, -19.9);
    return t;
}();

// Compares each code with the complement of its mirror position; callers always pass at least two
// codes, so size() - 1 cannot wrap.
bool SelfComplementary(const std::vector<int>& codes) {
    for (std::size_t i = 0, j = codes.size() - 1; i < codes.size(); ++i, --j)
        if (codes[i] != 3 - codes[j]) return false;
    return true;
}

double TmOfCodes(const std::vector<int>& codes, const SaltConditions& salt) {
    const std::size_t n = codes.size();
    double dh = 0, ds = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        dh += kSteps[codes[i] * 4 + codes[i + 1]].dh;
        ds += kSteps[codes[i] * 4 + codes[i + 1]].ds;
    }
    // Initiation by terminal pair.
    for (int end : {codes.front(), codes.back()}) {
        const bool gc = end == 1 || end == 2;
        dh += gc ? 0.1 : 2.3;
        ds += gc ? -2.8 : 4.1;
    }
    const bool symmetric = SelfComplementary(codes);
    if (symmetric) ds += -1.4;
    // A self-complementary oligo pairs with itself, so its strand concentration enters whole;
    // otherwise the total is divided by 4. The enthalpy is in kcal/mol, hence the factor 1000 to
    // match ds in cal.
    const double strands = symmetric ? salt.oligo : salt.oligo / 4;
    const double tm1M = dh * 1000 / (ds + kGasConstant * std::log(strands));  // kelvin

    // Owczarzy et al. 2008 (Biochemistry 47:5336): free Mg2+ after dNTP binding, then the
    // monovalent (2004) or Mg2+ form by the ratio of sqrt(Mg) to the monovalent ions.
    const double gcFraction = static_cast<double>(std::count_if(codes.begin(), codes.end(),
                                                                [](int c) { return c == 1 || c == 2; })) /
                              static_cast<double>(n);
    // Free Mg2+ from the Mg2+-dNTP equilibrium (association constant 3e4 per mol/L).
    constexpr double kAssociation = 3e4;
    const double dntpTerm = kAssociation * salt.dntp - kAssociation * salt.magnesium + 1;
    // With no dNTP, dntpTerm is 1 - K*Mg, and the root reduces exactly to Mg, so all the Mg2+
    // counts as free.
    const double mg = salt.magnesium <= 0
                          ? 0.0
                          : (-dntpTerm + std::sqrt(dntpTerm * dntpTerm + 4 * kAssociation * salt.magnesium)) /
                                (2 * kAssociation);
    const double mon = salt.monovalent;
    double inverse = 1 / tm1M;
    // With neither kind of ion present, the 1 M value is returned uncorrected.
    if (mon <= 0 && mg <= 0) return tm1M - kKelvin;
    // With Mg2+ but no monovalent ions, the ratio is forced high. This also keeps the ratio < 6
    // branch from taking the log of a non-positive mon.
    const double ratio = mon > 0 ? std::sqrt(mg) / mon : 1e9;
    if (ratio < 0.22) {
        const double lnMon = std::log(mon);
        inverse += (4.29 * gcFraction - 3.95) * 1e-5 * lnMon + 9.40e-6 * lnMon * lnMon;
    } else {
        double a = 3.92e-5, d = 1.42e-5, g = 8.31e-5;
        const double b = -9.11e-6, c = 6.26e-5, e = -4.82e-4, f = 5.25e-4;
        if (ratio < 6.0) {
            const double lnMon = std::log(mon);
            a = 3.92e-5 * (0.843 - 0.352 * std::sqrt(mon) * lnMon);
            d = 1.42e-5 * (1.279 - 4.03e-3 * lnMon - 8.03e-3 * lnMon * lnMon);
            g = 8.31e-5 * (0.486 - 0.258 * lnMon + 5.25e-3 * lnMon * lnMon * lnMon);
        }
        const double lnMg = std::log(mg);
        // The length term divides by n - 1, the number of nearest-neighbour pairs.
        inverse += a + b * lnMg + gcFraction * (c + d * lnMg) +
                   (e + f * lnMg + g * lnMg * lnMg) / (2.0 * static_cast<double>(n - 1));
    }
    return 1 / inverse - kKelvin;
}

using core::IupacBases;

}  // namespace

double UnifiedMeltingTemperature(std::string_view oligo, const SaltConditions& salt) {
    if (oligo.size() < 2) return 0;
    std::vector<int> codes;
    codes.reserve(oligo.size());
    for (char c : oligo) {
        const int code = Code(c);
        if (code < 0) return 0;
        codes.push_back(code);
    }
    return TmOfCodes(codes, salt);
}

TmRange UnifiedMeltingTemperatureRange(std::string_view oligo, const SaltConditions& salt, int limit) {
    TmRange range;
    if (oligo.size() < 2) return range;
    // Multiplies each letter's base count, in double so that a long degenerate oligo cannot
    // overflow. A letter with no bases ends the call with an all-zero range that is still marked
    // complete.
    double forms = 1;
    for (char c : oligo) {
        const std::size_t n = IupacBases(c).size();
        if (n == 0) return range;
        forms *= static_cast<double>(n);
    }
    std::string form(oligo);
    if (forms > limit) {
        // Too many to list: the forms richest and poorest in G+C bound the range closely.
        range.complete = false;
        std::string poor(oligo), rich(oligo);
        const auto gc = [](char x) { return x == 'c' || x == 'g'; };
        for (std::size_t i = 0; i < oligo.size(); ++i) {
            const std::string_view b = IupacBases(oligo[i]);
            const auto at = std::find_if_not(b.begin(), b.end(), gc);
            const auto cg = std::find_if(b.begin(), b.end(), gc);
            // A letter whose bases are all c or g falls back to its first base in poor, and one
            // with neither c nor g does the same in rich.
            poor[i] = at != b.end() ? *at : b.front();
            rich[i] = cg != b.end() ? *cg : b.front();
        }
        const double a = UnifiedMeltingTemperature(poor, salt), z = UnifiedMeltingTemperature(rich, salt);
        range.low = std::min(a, z);
        range.high = std::max(a, z);
        return range;
    }
    // Odometer over the letters' bases.
    std::vector<std::size_t> digit(oligo.size(), 0);
    bool first = true;
    for (;;) {
        for (std::size_t i = 0; i < oligo.size(); ++i) form[i] = IupacBases(oligo[i])[digit[i]];
        const double tm = UnifiedMeltingTemperature(form, salt);
        range.low = first ? tm : std::min(range.low, tm);
        range.high = first ? tm : std::max(range.high, tm);
        first = false;
        std::size_t i = 0;
        while (i < oligo.size() && ++digit[i] == IupacBases(oligo[i]).size()) digit[i++] = 0;
        if (i == oligo.size()) break;
    }
    return range;
}

}  // namespace amplora::oligo
