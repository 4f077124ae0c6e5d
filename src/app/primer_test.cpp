/*
 * Recomputes the primer test panel from its two typed oligos: each is lowercased and cleaned,
 * described by length, Tm, Tm10, CG%, molecular weight and quality, self-tested for dimers, then
 * cross-tested against the other. All dimer searches read the same three threshold boxes, and the
 * last dimer found fills the three drawing labels. The result is built fresh on each call, so
 * labels stay empty when no dimer is found, and the annealing range appears only when an oligo is
 * long enough to be measured.
 */
#include "app/primer_test.hpp"

#include <algorithm>
#include <cmath>

#include "core/composition.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/sequence_ops.hpp"
#include "core/tables.hpp"
#include "core/text.hpp"
#include "oligo/dimer.hpp"
#include "oligo/melting.hpp"
#include "oligo/quality.hpp"

namespace amplora::app {

namespace {

struct OligoLine {
    std::string line;
    float tm = 0;
    bool hasTm = false;
};

// Measures shown once the oligo is longer than `measuredAbove` letters.
OligoLine Describe(const std::string& oligo, std::size_t measuredAbove,
                   const core::ReactionConditions& conditions) {
    OligoLine out;
    // An empty oligo yields an empty line and no Tm.
    if (oligo.empty()) return out;
    // Rounded to the nearest whole number before it is printed.
    const auto mw = static_cast<std::int64_t>(std::nearbyint(core::MolecularWeight(oligo)));
    float tm = 0, tm10 = 0;
    std::int32_t quality = 0;
    // A short oligo keeps tm, tm10 and quality at 0, so the checks below leave those items out of
    // its line.
    if (oligo.size() > measuredAbove) {
        quality = oligo::PrimerQualityScore(oligo);
        tm10 = oligo::Tm10(oligo, conditions);
        tm = oligo::MeltingTemperature(oligo, conditions);
        out.tm = tm;
        out.hasTm = true;
    }
    const float cg = core::ComputeComposition(oligo).cgPercent;
    out.line = std::to_string(oligo.size()) + "nt ";
    if (tm > 5) out.line += " Tm=" + core::FormatMask(tm, "###.0");
    if (tm10 > 5) out.line += " Tm10=" + core::FormatMask(tm10, "##.0");
    if (cg > 0) out.line += " CG%=" + core::FormatMask(cg, "##.0");
    if (mw > 0) out.line += " MW=" + std::to_string(mw);
    if (quality > 0) out.line += " Quality=" + core::FormatMask(static_cast<std::int64_t>(quality), "###.0");
    return out;
}

int Field(const std::string& text) {
    // Capped at 32767: a box holding 100000 gives 32767.
    return std::min<std::int32_t>(core::ParseUnsigned(text), 32767);
}

}  // namespace

void ResetPrimerTestFields(PrimerTestFields& fields) {
    fields = PrimerTestFields{};
}

PrimerTestResult RecomputePrimerTest(const PrimerTestFields& fields,
                                     const core::ReactionConditions& conditions) {
    PrimerTestResult result;
    const std::string first = core::CleanDna(core::ToLower(fields.Olig1));
    const std::string second = core::CleanDna(core::ToLower(fields.Olig2));
    const auto dimers = [&](std::string_view a, std::string_view b) {
        return oligo::DimerSearch({a, b, 3, Field(fields.Oligos3End), Field(fields.OligosInternal),
                                   static_cast<double>(Field(fields.OligosSimilar)), true, 100});
    };
    // The representative drawing goes to the three labels, each cut to 140 characters.
    const auto show = [&](const oligo::DimerResult& found) {
        const oligo::DimerDrawing& d = found.drawings[0];
        result.lolig1 = d.top.substr(0, 140);
        result.Lchane = d.bar.substr(0, 140);
        result.lolig2 = d.bottom.substr(0, 140);
    };
    const auto selfTest = [&](const std::string& oligo, std::size_t testedFrom, std::string& line) {
        if (oligo.size() < testedFrom) return;
        const oligo::DimerResult found = dimers(oligo, oligo);
        // With no dimer the note is appended; a found dimer replaces whatever drawing the labels
        // already hold.
        if (found.Count() < 1)
            line += "  No Dimer";
        else
            show(found);
    };

    // The first oligo is measured from 5 letters, the second only from 7; each is self-tested from
    // the same length it is measured at.
    OligoLine one = Describe(first, 4, conditions);
    selfTest(first, 5, one.line);
    result.T1 = one.line;
    OligoLine two = Describe(second, 6, conditions);
    selfTest(second, 7, two.line);
    result.T2 = two.line;

    // The cross test runs after both self tests, so its drawing wins over any self-dimer drawing.
    if (first.size() > 6 && second.size() > 6) {
        const oligo::DimerResult cross = dimers(first, second);
        if (cross.Count() >= 1) show(cross);
    }
    // The annealing range follows the lower Tm of the oligos longer than 6 letters.
    std::vector<float> tms;
    if (first.size() > 6) tms.push_back(one.tm);
    if (second.size() > 6) tms.push_back(two.tm);
    if (!tms.empty()) {
        // Both oligos counted here are longer than their measuring threshold, so their tm is set.
        // Example: Tm values 60 and 64 use 60, giving Ta from 0.3*60+38 = 56 to 0.3*60+44 = 62.
        const double tm = *std::min_element(tms.begin(), tms.end());
        result.Ta1 = "Ta=" + core::FormatMask(0.3 * tm + 38, "###.0") + "..." +
                     core::FormatMask(0.3 * tm + 44, "###.0") + std::string(core::kDegreeUnit);
    }
    return result;
}

}  // namespace amplora::app
