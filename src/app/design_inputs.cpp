/*
 * Turns the workbench's window state into what the task-option parser needs, and renders the
 * parsed result as text. DesignInputsOf copies option-window flags and parses four numeric boxes,
 * and SwitchesOf copies the main-window design switches and maps the PCR mode. TaskOptionsOf feeds
 * both, with one record's option text, to design::ParseTaskOptions. ExplainTaskOptions runs that
 * for each working-set record and formats the result as lines. The inputs point into the bench
 * rather than owning data, and SwitchesOf can write a default stem back, so explaining options can
 * change the main window's stem box.
 */
#include "app/design_inputs.hpp"

#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"

namespace amplora::app {

design::DesignInputs DesignInputsOf(const Workbench& bench) {
    const OptionsWindowFields& o = bench.options;
    design::DesignInputs in;
    // The parameters and the reference dataset are held by pointer into the bench, so the returned
    // inputs must not outlive the bench.
    in.parameters = &bench.parameters;
    in.conditions = bench.conditions;
    in.PrimerQualityControl = o.PrimerQualityControl;
    in.Overlapping = o.Overlapping;
    in.LowComplex = o.LowComplex;
    in.BestPrimers = o.BestPrimers;
    in.AnyPrimers = o.AnyPrimers;
    in.DifficultSequence = o.DifficultSequence;
    in.LowCGSequence = o.LowCGSequence;
    in.ProteinSettings = o.ProteinSettings;
    // The four size boxes are text on the options window and are parsed here; what non-numeric
    // text gives is up to core::ParseUnsigned.
    in.DimerSize3End = core::ParseUnsigned(o.DimerSize3End);
    in.DimerSizeCentral = core::ParseUnsigned(o.DimerSizeCentral);
    in.Kmer1 = core::ParseUnsigned(o.Kmer1);
    in.Kmer2 = core::ParseUnsigned(o.Kmer2);
    in.reference = &bench.ReferenceDataset;
    return in;
}

design::MainWindowSwitches SwitchesOf(Workbench& bench) {
    design::MainWindowSwitches s;
    s.TagManDesign = bench.main.TagManDesign;
    s.MicroarrayDesign = bench.main.MicroarrayDesign;
    s.BeaconDesign = bench.main.BeaconDesign;
    s.LoopDesign = bench.main.LoopDesign;
    // The stem box is lowercased before CleanDna, and the default is used only when nothing is
    // left afterwards.
    s.stem = core::CleanDna(core::ToLower(bench.main.AdditionalSeq));
    if (s.stem.empty()) {
        s.stem = "cgcctg";
        bench.main.AdditionalSeq = s.stem;
    }
    s.kind = bench.Kind();
    // Each mode sets at most one field: iPCR sets pcrType 0, mPCR sets pcrType 2, GrPrimers sets
    // groupMode 1 and UniquePCR sets groupMode 2, while nPCR leaves both at the defaults of
    // MainWindowSwitches.
    switch (bench.main.pcrMode) {
        case PcrMode::iPCR:
            s.pcrType = 0;
            break;
        case PcrMode::mPCR:
            s.pcrType = 2;
            break;
        case PcrMode::GrPrimers:
            s.groupMode = 1;
            break;
        case PcrMode::UniquePCR:
            s.groupMode = 2;
            break;
        case PcrMode::nPCR:
            break;
    }
    return s;
}

design::TaskOptions TaskOptionsOf(Workbench& bench, std::size_t index) {
    const seqio::SequenceRecord& record = bench.WorkingSet[index];
    // SwitchesOf runs for every record parsed, so an empty stem box is filled in the first time
    // any record's options are read.
    const design::MainWindowSwitches switches = SwitchesOf(bench);
    // The parser gets the 1-based record number: index 0 is passed as 1. OptionTextFor combines
    // the record with the global and design option texts.
    return design::ParseTaskOptions(
        static_cast<int>(index) + 1,
        design::OptionTextFor(record, bench.globalOptionText, bench.designOptionText), record,
        DesignInputsOf(bench), switches);
}

namespace {

// Each region becomes " start-end/kind": a region from 10 to 200 of kind 1 gives " 10-200/1". An
// empty list gives "", so the line ends right after "regions:".
std::string Regions(const std::vector<design::DesignRegion>& regions) {
    std::string out;
    for (const auto& r : regions)
        out += " " + std::to_string(r.start) + "-" + std::to_string(r.end) + "/" + std::to_string(r.kind);
    return out;
}

std::string Side(const design::PrimerSideSettings& s) {
    // Spaces become underscores so each key=value stays one blank-free token: "ab c" prints as
    // "ab_c".
    const auto text = [](std::string t) {
        for (char& c : t)
            if (c == ' ') c = '_';
        return t;
    };
    const auto real = [](float v) { return core::ShortestText(v); };
    // Integers and bools go through long long, so a true flag prints as 1 rather than "true".
    const auto n = [](auto v) { return std::to_string(static_cast<long long>(v)); };
    const std::pair<const char*, std::string> items[] = {
        {"minLength", n(s.minLength)},
        {"maxLength", n(s.maxLength)},
        {"minTm", real(s.minTm)},
        {"maxTm", real(s.maxTm)},
        {"minTm10", real(s.minTm10)},
        {"maxTm10", real(s.maxTm10)},
        {"minCg", real(s.minCg)},
        {"maxCg", real(s.maxCg)},
        {"quality", n(s.quality)},
        {"copyTest", n(s.copyTest)},
        {"overlapping", n(s.overlapping)},
        {"pattern5", text(s.pattern5)},
        {"pattern3", text(s.pattern3)},
        {"add5", text(s.add5)},
        {"add3", text(s.add3)},
        {"snp", n(s.snp)},
        {"lux", n(s.lux)},
        {"loop", n(s.loop)},
        {"selfReporting", n(s.selfReporting)},
        {"designEnabled", n(s.designEnabled)},
        {"regionCount", n(s.regionCount)},
        {"dimer3End", n(s.dimer3End)},
        {"dimerInternal", n(s.dimerInternal)},
        {"dimerSimilarity", real(s.dimerSimilarity)},
        {"percentSimilarity", real(s.percentSimilarity)},
        {"wordSize", n(s.wordSize)},
        {"minComplement", n(s.minComplement)},
        {"best", n(s.best)},
        {"any", n(s.any)},
        {"difficult", n(s.difficult)},
        {"lowCg", n(s.lowCg)},
        {"protein", n(s.protein)},
    };
    std::string out;
    // Pairs are joined by single spaces, with no blank before the first.
    for (const auto& [key, value] : items) out += std::string(out.empty() ? "" : " ") + key + "=" + value;
    return out;
}

}  // namespace

// Gives eleven lines for each record, in working-set order, starting with its "> name" line; an
// empty working set gives no lines.
std::vector<std::string> ExplainTaskOptions(Workbench& bench) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < bench.WorkingSet.size(); ++i) {
        const design::TaskOptions o = TaskOptionsOf(bench, i);
        lines.push_back("> " + core::HeaderName(bench.WorkingSet[i].header));
        lines.push_back("pcr type: " + std::to_string(o.pcrType));
        lines.push_back("group mode: " + std::to_string(o.groupMode));
        lines.push_back("product size: " + std::to_string(o.minProduct) + "-" + std::to_string(o.maxProduct));
        lines.push_back("left regions:" + Regions(o.leftRegions));
        lines.push_back("right regions:" + Regions(o.rightRegions));
        lines.push_back("left: " + Side(o.left));
        lines.push_back("right: " + Side(o.right));
        std::string frames = "frames:", tags = "tags:";
        for (auto f : o.frames) frames += " " + std::to_string(f);
        for (auto t : o.tagValues) tags += " " + core::ShortestText(t);
        lines.push_back(frames);
        lines.push_back(tags);
        // Only the count of fixed primers is printed, left and right added together.
        lines.push_back("fixed primers: " + std::to_string(o.fixedLeft.size() + o.fixedRight.size()));
    }
    return lines;
}

}  // namespace amplora::app
