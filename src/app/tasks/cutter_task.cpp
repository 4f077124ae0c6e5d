// "Cutter": the restriction digest of every sequence by the selected enzymes of the built-in
// table, or by one typed site, with the cut positions of every enzyme that cuts.
#include <string>
#include <utility>

#include "app/tasks/tasks.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/restriction.hpp"
#include "core/run_control.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"

namespace amplora::app::tasks {

namespace {

// What one run digests with: the name printed, the site printed and what is searched.
struct Selected {
    // Printed at the start of the enzyme's line and in the noncutter list; a typed site is always
    // printed as "Input".
    std::string name;
    std::string site;
    // Handed to core::Digest in the same order as the selection, so the digest's result k belongs
    // to entry k here.
    core::DigestSite digest;
};

// Shell sort over the current order: gap halved from count / 2, each gap's passes repeated
// until none exchanges. Not stable: ties keep whatever order the previous sort left, as users
// of the panel have always seen.
void SortEnzymes(std::vector<std::size_t>& order, EnzymeSort by) {
    // The table is fetched once per sort; the key is an enzyme's name or its site, picked by the
    // panel's sort option, and keys are compared with >.
    const auto table = core::EnzymeTable();
    const auto key = [&](std::size_t i) { return by == EnzymeSort::ByName ? table[i].name : table[i].site; };
    // With 10 entries the gaps are 5, 2 and 1. The last gap is 1, and its passes repeat until none
    // exchanges, so the order always ends fully sorted by the key.
    for (std::size_t gap = order.size() / 2; gap > 0; gap /= 2) {
        bool exchanged = true;
        while (exchanged) {
            exchanged = false;
            // Testing i + gap < size, rather than i < size - gap, cannot wrap around when the
            // order is empty.
            for (std::size_t i = 0; i + gap < order.size(); ++i)
                if (key(order[i]) > key(order[i + gap])) {
                    std::swap(order[i], order[i + gap]);
                    exchanged = true;
                }
        }
    }
}

// Maps an enzyme's cut code to one of the four end-type boxes. Only codes that core::EndType turns
// into 1 to 4 can be filtered out.
bool EndTypeChosen(const CutterFields& f, std::int16_t cutCode) {
    switch (core::EndType(cutCode)) {
        case 1:
            return f.Over5Check;
        case 2:
            return f.Over3Check;
        case 3:
            return f.BluntCheck;
        case 4:
            return f.NickCheck;
        default:
            return true;  // enzymes cutting on both sides have no box of their own
    }
}

// Builds the run's selection in the table's current sorted order and reports through `typed`
// whether a typed site replaced the table. Every call also re-sorts f.enzymeOrder, so the panel's
// stored order changes on each run.
std::vector<Selected> SelectEnzymes(CutterFields& f, bool& typed) {
    const auto table = core::EnzymeTable();
    // An empty or stale order, such as on the first run, is reset to the built-in order 0, 1, 2,
    // ... before sorting.
    if (f.enzymeOrder.size() != table.size()) {
        f.enzymeOrder.resize(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) f.enzymeOrder[i] = i;
    }
    SortEnzymes(f.enzymeOrder, f.sort);
    // The length list holds an index as text: the default "2" gives a site length of 6.
    const std::int64_t chosenLength = core::ParseUnsigned(f.EnzymeLengthList) + std::int64_t{4};
    std::vector<Selected> selected;
    // The typed text is lower-cased and cleaned to DNA letters first. It counts as a typed site
    // only if 2 to 99 letters remain; otherwise the table is used.
    const std::string input = core::CleanDna(core::ToLower(f.EnzymeInput));
    typed = input.size() >= 2 && input.size() <= 99;
    if (typed) {
        // A typed site is no enzyme: its occurrences are reported where they start.
        if (f.AllEnzymesCheck || (f.MinCheck && static_cast<std::int64_t>(input.size()) == chosenLength))
            selected.push_back(
                {"Input",
                 input,
                 {input, 0, static_cast<std::int16_t>(input.size()), core::kNoCut, core::kNoCut, true}});
        // With a typed site the table is never consulted, even when the site's length fails the
        // length choice and the selection stays empty.
        return selected;
    }
    // With neither box ticked, nothing is selected; the run still writes each record's header and
    // column line.
    if (!f.AllEnzymesCheck && !f.MinCheck) return selected;
    for (const std::size_t i : f.enzymeOrder) {
        const core::Enzyme& e = table[i];
        // Under the length choice, only enzymes whose recognition length equals chosenLength
        // exactly are kept.
        if (!f.AllEnzymesCheck && e.recognitionLength != chosenLength) continue;
        // The end-type boxes filter in both modes, including "all enzymes".
        if (!EndTypeChosen(f, e.cutCode)) continue;
        selected.push_back({std::string(e.name), std::string(e.site), core::DigestSiteOf(e)});
    }
    return selected;
}

void RunCutter(Workbench& bench) {
    bool typed = false;
    // `typed` is kept because the noncutter list is written only for table runs.
    const std::vector<Selected> selected = SelectEnzymes(bench.cutter, typed);
    std::vector<core::DigestSite> sites;
    for (const Selected& s : selected) sites.push_back(s.digest);
    // One digest is built for all selected sites and reused for every record.
    const core::Digest digest(sites);
    const core::RunControl control = bench.platform.Control();

    bench.platform.SetBusy(true);
    core::ReportWriter report(bench.files.reportFile);
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    std::int64_t done = 0;
    for (const auto& record : bench.WorkingSet) {
        bench.platform.ReportProgress(++done, count);
        report.Write(seqio::HeaderWithLineEnd(record));
        report.WriteLine();
        report.WriteLine("Name   Sequence: Cut Positions  ");
        std::string cleaned;
        // `cleaned` is storage the view may point into, so it must stay alive while `sequence` is
        // used.
        const std::string_view sequence = core::CleanDnaView(record.sequence, cleaned);
        // The callback lets a stop request end the run by throwing RunCancelled out of the digest.
        const auto cuts = digest.Run(sequence, [&](std::int64_t) {
            if (control.StopRequested()) throw core::RunCancelled();
        });
        std::string nonCutters;
        for (std::size_t k = 0; k < selected.size(); ++k) {
            // An enzyme with no cut gets no line of its own; its name is added to the noncutter
            // list, each name after a space.
            if (cuts[k].empty()) {
                nonCutters += " " + selected[k].name;
                continue;
            }
            // The line is name, tab, site in upper case, tab, then the cut count, e.g.
            // "EcoRI\tGAATTC\t (2) :" followed by the positions.
            std::string line = selected[k].name + "\t" + core::ToUpper(selected[k].site) + "\t (" +
                               core::NumberField(static_cast<std::int64_t>(cuts[k].size())) + ") :";
            // Each position takes about 12 characters, so the line is reserved once instead of
            // growing.
            line.reserve(line.size() + cuts[k].size() * 12);
            for (const std::int64_t position : cuts[k]) {
                line += core::NumberField(position);
                line += "  ";
            }
            report.WriteLine(line);
        }
        // Noncutters are listed only for table runs; a typed site never gets a noncutter list.
        if (bench.cutter.NotCutCheck && !typed) {
            report.WriteLine(" ");
            report.WriteLine(" ");
            report.WriteLine("Noncutters: " + nonCutters);
            report.WriteLine(" ");
        }
    }
    report.Close();
    bench.platform.SetBusy(false);
    bench.ReportWritten(bench.files.reportFile);
}

// Checking "All type II restriction enzymes" takes the length choice away and ticks the three
// end types; unchecking gives the length choice back.
void ClickAllEnzymes(Workbench& b, bool checked) {
    // Unchecking leaves the end-type boxes as they are, and NickCheck is never touched by this
    // handler.
    CutterFields& f = b.cutter;
    f.AllEnzymesCheck = checked;
    f.MinCheckEnabled = !checked;
    f.EnzymeLengthListEnabled = !checked;
    if (checked) {
        f.MinCheck = false;
        f.Over5Check = f.Over3Check = f.BluntCheck = true;
    }
}

}  // namespace

// The field names tie the panel's controls to this task; both sort option names write the same
// `sort` field.
void RegisterCutterTask(std::vector<TaskInfo>& list) {
    list.push_back(
        {"Cutter",
         "Restriction Enzyme Searching",
         {"EnzymeInput", "AllEnzymesCheck", "MinCheck", "EnzymeLengthList", "NotCutCheck", "SortEnzymeName",
          "SortEnzymeSeq", "Over5Check", "Over3Check", "BluntCheck", "NickCheck"},
         RunCutter});
}

// Each binding pairs a control name with its caption, its default and the Workbench member it
// reads and writes; only AllEnzymesCheck has a click handler.
void AddCutterFields(std::vector<FieldBinding>& table) {
    table.insert(
        table.end(),
        {
            TextField(
                "", "EnzymeInput", "Input specified sequence: (Ctrl-V)", "",
                [](auto& b) -> auto& { return b.cutter.EnzymeInput; }),
            CheckField(
                "", "AllEnzymesCheck", "All type II restriction enzymes", true,
                [](auto& b) -> auto& { return b.cutter.AllEnzymesCheck; }, ClickAllEnzymes),
            CheckField(
                "", "MinCheck", "Minimum site length", false,
                [](auto& b) -> auto& { return b.cutter.MinCheck; }),
            TextField(
                "", "EnzymeLengthList", "Minimum site length list: entry k stands for length k + 4", "2",
                [](auto& b) -> auto& { return b.cutter.EnzymeLengthList; }),
            CheckField(
                "", "NotCutCheck", "Enzymes not cutting", false,
                [](auto& b) -> auto& { return b.cutter.NotCutCheck; }),
            OptionButton(
                "", "SortEnzymeName", "Enzymes sort by name", EnzymeSort::ByName, EnzymeSort::ByName,
                [](auto& b) -> auto& { return b.cutter.sort; }),
            OptionButton(
                "", "SortEnzymeSeq", "Enzymes sort by sequence", EnzymeSort::BySite, EnzymeSort::ByName,
                [](auto& b) -> auto& { return b.cutter.sort; }),
            CheckField(
                "", "Over5Check", "5' overhang", true, [](auto& b) -> auto& { return b.cutter.Over5Check; }),
            CheckField(
                "", "Over3Check", "3' overhang", true, [](auto& b) -> auto& { return b.cutter.Over3Check; }),
            CheckField(
                "", "BluntCheck", "blunt", true, [](auto& b) -> auto& { return b.cutter.BluntCheck; }),
            CheckField(
                "", "NickCheck", "nicking", true, [](auto& b) -> auto& { return b.cutter.NickCheck; }),
        });
}

}  // namespace amplora::app::tasks
