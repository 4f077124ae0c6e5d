// In-silico PCR: every primer of the primer list searched on both strands of every sequence,
// products predicted between facing sites, the sites marked in upper case.
#include <string>

#include <memory>
#include "app/tasks/tasks.hpp"
#include "app/working_set.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "insilico/primer_sites.hpp"
#include "insilico/sequence_index.hpp"
#include "insilico/standard_primers.hpp"

namespace amplora::app::tasks {

namespace {

using insilico::PrimerSite;

// Caps the extracts kept over the whole run, not per sequence; later ones only set extractsCut.
constexpr std::size_t kMaxExtracts = 10000;
// The separator line, 81 underscores, is written before each sequence's site list and before its
// product list.
const std::string kRule(81, '_');

// One primer of the primer list, cleaned once per run. Its sites are replaced for each working-set
// sequence.
struct Primer {
    // Points into bench.PrimerListSet, which the run never changes, and is used only for the name
    // in capped warnings.
    const seqio::SequenceRecord* record;
    std::string header;  // ends in a line end
    std::string sequence;
    std::vector<PrimerSite> sites;
};

// Writes a primer's header and sequence, then for each site its span, length and similarity, and
// an alignment of primer against target.
void WriteSites(core::ReportWriter& report, const Primer& p) {
    report.Write(p.header);
    report.WriteLine("5'-" + p.sequence);
    report.WriteLine();
    for (const PrimerSite& site : p.sites) {
        const bool direct = site.strand == 1;
        // Positions are 1-based and inclusive: position 10 with length 20 prints 10->29, then
        // "20bp" and the similarity.
        report.WriteLine("Position: " + core::NumberField(site.position) + (direct ? "->" : "<-") +
                         core::NumberField(site.position + site.length - 1) + std::to_string(site.length) +
                         "bp" + core::NumberField(site.similarity) + "%");
        report.WriteLine();
        // A complementary site shows the complement of its primer part (not reversed), with the
        // arrow pointing left.
        report.WriteLine(direct
                             ? "5'-" + site.primerPart + "->"
                             : " <-" + core::TransformSequence(site.primerPart, core::kComplement) + "-5'");
        // The three spaces align the bars under the letters after "5'-". A bar marks equal letters
        // at the same index; primer letters past the target's end get a blank.
        std::string bars = "   ";
        for (std::size_t i = 0; i < site.primerPart.size(); ++i)
            bars += i < site.targetPart.size() && site.primerPart[i] == site.targetPart[i] ? '|' : ' ';
        report.WriteLine(bars);
        report.WriteLine("..." + site.targetPart + "...");
        report.WriteLine();
    }
}

struct ProductSettings {
    std::int64_t maxSize;
    bool circular;
    bool forwardReverse;
};

// Writes one working-set sequence's predicted products. The section heading is written once,
// before the first product that fits the size limit.
class ProductWriter {
  public:
    ProductWriter(core::ReportWriter& report, const std::string& sequenceHeader, std::int64_t sequenceLength,
                  const ProductSettings& settings)
        : report_(report), header_(sequenceHeader), length_(sequenceLength), settings_(settings) {}

    // A direct site f and a complementary site r; primers listed in `names`.
    void Pair(const PrimerSite& f, const PrimerSite& r, const Primer& pr,
              std::initializer_list<const Primer*> names) {
        // lr is the length of the primer that owns the complementary site r, since the product
        // runs to that primer's far end.
        const auto lr = static_cast<std::int64_t>(pr.sequence.size());
        // Example: f at 100, r at 400, lr 20 gives 400 + 20 - 100 = 320 bp. A reverse site that is
        // not past the forward one gives no linear product.
        const std::int64_t linear = r.position > f.position ? r.position + lr - f.position : 0;
        // On a circular sequence: f at 4900, r at 50, length 5000, lr 20 gives 50 - 4900 + 5000 +
        // 20 = 170. The value is computed for every pair, so both sizes may be printed.
        const std::int64_t circular = settings_.circular ? r.position - f.position + length_ + lr : 0;
        const bool fits =
            (linear > 0 && linear < settings_.maxSize) || (circular > 0 && circular < settings_.maxSize);
        // Both sizes must be below maxSize (strictly); a product of exactly maxSize is dropped.
        if (!fits) return;
        if (!started_) {
            report_.WriteLine();
            report_.WriteLine(kRule);
            report_.Write("        In silico PCR (PCR product prediction) for: " + header_);
            started_ = true;
        }
        report_.WriteLine();
        // "Primer" is used when a single primer binds both strands, "Primers" for two different
        // ones.
        report_.WriteLine(names.size() == 1 ? "Primer: " : "Primers: ");
        for (const Primer* p : names) {
            report_.Write(p->header);
            report_.WriteLine("5'-" + p->sequence);
        }
        if (linear > 0) report_.WriteLine("  PCR product size: " + std::to_string(linear) + "bp");
        if (circular > 0) report_.WriteLine("  PCR product size: " + std::to_string(circular) + "bp");
        report_.WriteLine();
    }

    // Two sites on opposite strands, the direct one playing the forward primer.
    void Facing(const PrimerSite& a, const Primer& pa, const PrimerSite& b, const Primer& pb,
                std::initializer_list<const Primer*> names) {
        // Strand 1 is the direct strand. Whichever of the two sites lies on it plays forward, and
        // the other primer's length is used for the product end.
        if (a.strand == 1)
            Pair(a, b, pb, names);
        else
            Pair(b, a, pa, names);
    }

  private:
    core::ReportWriter& report_;
    // Held by reference: the caller's header string must outlive the writer, as the per-sequence
    // loop ensures.
    const std::string& header_;
    std::int64_t length_;
    ProductSettings settings_;
    bool started_ = false;
};

// The partner's header for an "f"/"r" pair: ">abcf \r\n" looks for ">abcr".
std::string PartnerKey(const std::string& header) {
    // The last four characters are the name's "f" or "r" plus " \r\n": ">abcf \r\n" (8 characters)
    // gives the stem ">abc" and the key ">abcr". A name with neither gives an empty key.
    if (header.size() < 4) return {};
    const std::string stem = header.substr(0, header.size() - 4);
    // The "f" ending is tested first, and the search looks anywhere in the header.
    if (header.find("f \r\n") != std::string::npos) return stem + "r";
    if (header.find("r \r\n") != std::string::npos) return stem + "f";
    return {};
}

// In forward/reverse mode, only named f/r partners are paired, each earlier primer with later
// ones. Otherwise each primer is paired with itself and with every later primer, so each unordered
// pair is tried once.
void PredictProducts(ProductWriter& out, const std::vector<Primer>& primers, bool forwardReverse) {
    for (std::size_t p1 = 0; p1 < primers.size(); ++p1) {
        const Primer& a = primers[p1];
        if (a.sites.empty()) continue;
        if (forwardReverse) {
            // The last primer has no later partner, and every pair has already been tried from its
            // earlier member.
            if (p1 + 1 == primers.size()) break;
            const std::string key = PartnerKey(a.header);
            if (key.empty()) continue;
            for (const PrimerSite& s1 : a.sites)
                for (std::size_t p2 = p1 + 1; p2 < primers.size(); ++p2) {
                    // Partners are found by substring search among later primers only. The earlier
                    // primer's site must lie on strand 1 and the partner's on strand 2.
                    if (primers[p2].header.find(key) == std::string::npos) continue;
                    for (const PrimerSite& s2 : primers[p2].sites)
                        if (s1.strand == 1 && s2.strand == 2)
                            out.Pair(s1, s2, primers[p2], {&a, &primers[p2]});
                }
            continue;
        }
        // One primer binding both strands can produce a product by itself.
        for (std::size_t i = 0; i < a.sites.size(); ++i)
            for (std::size_t j = i + 1; j < a.sites.size(); ++j)
                if (a.sites[i].strand != a.sites[j].strand) out.Facing(a.sites[i], a, a.sites[j], a, {&a});
        for (const PrimerSite& s1 : a.sites)
            for (std::size_t p2 = p1 + 1; p2 < primers.size(); ++p2)
                for (const PrimerSite& s2 : primers[p2].sites)
                    if (s1.strand != s2.strand) out.Facing(s1, a, s2, primers[p2], {&a, &primers[p2]});
    }
}

// A direct site yields its own letters plus the next 100; a complementary site yields the 100
// letters before it plus the site, reverse-complemented, so both read 5' to 3' from the primer.
std::string Extract(const std::string& marked, const PrimerSite& site) {
    const auto position = static_cast<std::size_t>(site.position);
    if (site.strand == 1)
        return marked.substr(std::min(position - 1, marked.size()),
                             static_cast<std::size_t>(site.length) + 100);
    // Upstream of a complementary site, read on the other strand.
    const std::size_t first = position > 100 ? position - 100 : 1;
    const std::size_t last = std::min(position + static_cast<std::size_t>(site.length) - 1, marked.size());
    if (first > last) return {};
    // The piece is lower-cased before reverse-complementing, so this extract loses the upper-case
    // site marks.
    return core::TransformSequence(core::ToLower(marked.substr(first - 1, last - first + 1)),
                                   core::kReverseComplement);
}

// A size or count field read as a whole number. One that does not fit its search parameter
// (an 8-bit word size, 16-bit lengths and mismatch counts) is as unreadable as one without
// digits: it counts as 0, which the search's own floors then raise.
int FieldValue(std::string_view text, int largest) {
    // The largest values match the search parameters' widths: 255 for the word size, 32767 for the
    // 16-bit counts.
    const std::int32_t value = core::ParseUnsigned(text);
    return value <= largest ? value : 0;
}

void RunInsilico(Workbench& bench) {
    // Without sequences or primers the run writes no report and changes nothing.
    if (bench.WorkingSet.empty() || bench.PrimerListSet.empty()) return;
    const InsilicoFields& f = bench.insilico;
    insilico::SiteSearchParameters params;
    params.K = FieldValue(f.inSilicoKmer, 255);
    params.E = FieldValue(f.Insilico3End, 32767);
    params.X = FieldValue(f.inSilicoError, 32767);
    params.M = FieldValue(f.inSilicoPrimer, 32767);
    // The similarity box is a percentage: "80" becomes 0.8.
    params.threshold = core::ParseUnsigned(f.inSilicoSimilar) / 100.0;
    const ProductSettings products{core::ParseUnsigned(f.inSilicoPCRsize), f.inSilicoCircular,
                                   f.inSilicoRFTest};

    std::vector<Primer> primers;
    for (const auto& record : bench.PrimerListSet)
        primers.push_back({&record, seqio::HeaderWithLineEnd(record), core::CleanDna(record.sequence), {}});
    // The index is keyed by as many letters as the shortest seed of the run holds (a primer
    // shorter than M is searched with seeds of half its length, never fewer than 4).
    int shortestSeed = std::max(params.K, 4);
    for (const Primer& p : primers)
        if (static_cast<int>(p.sequence.size()) < params.M)
            shortestSeed = std::min(shortestSeed, std::max(4, static_cast<int>(p.sequence.size() + 1) / 2));

    bench.platform.SetBusy(true);
    core::ReportWriter report(bench.files.reportFile);
    // Where the per-primer site limit cut the search: the report keeps its limit, but a user
    // must know that products may be missing there.
    std::vector<std::string> capped;
    std::vector<std::string> extracts;
    bool extractsCut = false;
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    for (std::int64_t i = 0; i < count; ++i) {
        // Progress counts from 2 of count + 1 and is reset to 0 after the run.
        bench.platform.ReportProgress(i + 2, count + 1);
        seqio::SequenceRecord& record = bench.WorkingSet[static_cast<std::size_t>(i)];
        std::string cleaned;
        const std::string_view sequence = core::CleanDnaView(record.sequence, cleaned);
        const std::string header = seqio::HeaderWithLineEnd(record);
        // The working copy in which each site's letters are upper-cased. It replaces the record's
        // sequence at the end, so the working set afterwards holds the cleaned, marked sequence.
        std::string marked(sequence);
        // Long sequences get an index of their words, built once for all primers.
        std::unique_ptr<insilico::SequenceIndex> index;
        // Sequences under 4096 letters get no index, and a null index is passed to the search.
        if (sequence.size() >= 4096)
            index = std::make_unique<insilico::SequenceIndex>(
                sequence, insilico::IndexPrefixLength(sequence.size(), shortestSeed));
        std::size_t total = 0;
        bool headed = false;
        for (Primer& p : primers) {
            p.sites = insilico::FindPrimerSites(sequence, p.sequence, params, index.get());
            total += p.sites.size();
            // Reaching kMaxSitesPerPrimer sites means the search stopped there, so this primer and
            // sequence are named in the warning after the run.
            if (p.sites.size() >= insilico::kMaxSitesPerPrimer)
                capped.push_back(core::HeaderName(p.record->header) + " on " +
                                 core::HeaderName(record.header));
            // The sequence header is written once, before the first primer with a site; a sequence
            // without sites gets no section.
            if (!p.sites.empty() && !headed) {
                report.WriteLine();
                report.WriteLine(kRule);
                report.WriteLine();
                report.Write(header);
                headed = true;
            }
            for (const PrimerSite& site : p.sites) {
                // Positions are 1-based; the loop also stops at the sequence end, so a site
                // running past it is marked only up to the end.
                const auto from = static_cast<std::size_t>(site.position) - 1;
                for (std::size_t k = from;
                     k < from + static_cast<std::size_t>(site.length) && k < marked.size(); ++k)
                    marked[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(marked[k])));
                // The extract is cut after marking, so it shows this site and every site marked
                // before it in upper case.
                if (!f.ExtractCheck) continue;
                if (extracts.size() < kMaxExtracts)
                    extracts.push_back(Extract(marked, site));
                else
                    extractsCut = true;
            }
        }
        // Sites are written only after all primers are searched, so each primer's list follows the
        // single section header.
        for (const Primer& p : primers)
            if (!p.sites.empty()) WriteSites(report, p);
        // Products are predicted only when the sequence has at least one site and the product box
        // is ticked.
        if (total >= 1 && f.inSilicoPCRshow) {
            ProductWriter out(report, header, static_cast<std::int64_t>(sequence.size()), products);
            PredictProducts(out, primers, products.forwardReverse);
        }
        // Freed before the next sequence, so only one index exists at a time.
        index.reset();
        record.sequence = std::move(marked);
    }
    // Extracts come after every sequence's sites and products, each under a bare ">" line.
    if (f.ExtractCheck) {
        for (const std::string& extract : extracts) {
            report.WriteLine(">");
            report.WriteLine(extract);
        }
        if (extractsCut) report.WriteLine("Only the first 10000 extracts are written.");
    }
    // The editor text is rebuilt from the whole working set, each record as " \r\n", its header,
    // then its marked sequence.
    std::string editor;
    for (const auto& record : bench.WorkingSet)
        editor += " \r\n" + seqio::HeaderWithLineEnd(record) + record.sequence;
    bench.ReplaceEditorText(std::move(editor));
    report.Close();
    bench.platform.SetBusy(false);
    bench.platform.ReportProgress(0, count + 1);
    if (!capped.empty()) {
        std::string message =
            "warning: " + std::to_string(insilico::kMaxSitesPerPrimer) +
            " sites per primer reached (further sites and their products are not reported):";
        // At most ten primer-on-sequence names are listed; the rest are only counted.
        for (std::size_t i = 0; i < capped.size() && i < 10; ++i) message += "\n  " + capped[i];
        if (capped.size() > 10) message += "\n  and " + std::to_string(capped.size() - 10) + " more";
        bench.platform.ShowMessage(message);
    }
    bench.ReportWritten(bench.files.reportFile);
}

// "Standard Primers": the built-in list into the primer list box, and its search settings.
void StandardPrimersPreset(Workbench& bench) {
    // The standard list replaces the primer list box. The 3' end field is set through
    // bench.SetInsilico3End, the other fields directly.
    SetPrimerList(bench, insilico::StandardPrimerList());
    InsilicoFields& f = bench.insilico;
    f.inSilicoKmer = "8";
    bench.SetInsilico3End("12");
    f.inSilicoError = "2";
    f.inSilicoPrimer = "15";
    f.inSilicoSimilar = "80";
    f.inSilicoPCRsize = "5000";
    f.inSilicoCircular = false;
    f.inSilicoRFTest = false;
}

}  // namespace

// Both tasks share the same field list and run function; StandardPrimers also carries the preset
// that loads the built-in primers and their settings.
void RegisterInsilicoTasks(std::vector<TaskInfo>& list) {
    const std::vector<std::string_view> fields = {"ListPrimerRefer", "inSilicoKmer",     "Insilico3End",
                                                  "inSilicoError",   "inSilicoPrimer",   "inSilicoSimilar",
                                                  "inSilicoPCRsize", "inSilicoCircular", "inSilicoRFTest",
                                                  "inSilicoPCRshow", "ExtractCheck"};
    list.push_back({"Insilico", "in silico PCR", fields, RunInsilico});
    list.push_back(
        {"StandardPrimers", "Searching Standard Primers", fields, RunInsilico, StandardPrimersPreset});
}

}  // namespace amplora::app::tasks
