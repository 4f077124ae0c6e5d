// The repeats window (Repeats): repeated stretches inside each sequence of the working set,
// found by the similarity engine comparing the sequence with itself, its complement, its
// reverse complement and its reverse, and simple tandem repeats from the SSR classification;
// a text report, the "<repeats>" XML and an overview picture (result.bmp and result.png).
#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/tasks/tasks.hpp"
#include "core/format.hpp"
#include "core/numbers.hpp"
#include "core/raster.hpp"
#include "core/report_writer.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "core/xml_writer.hpp"
#include "repeats/ssr.hpp"
#include "seqio/text_file.hpp"
#include "similarity/alignment_blocks.hpp"
#include "similarity/similarity_search.hpp"

namespace amplora::app {

// Both numbers come from ReadRepeatDatabase. The size is the length of the joined, lower-cased
// text, header entries and their " " and " <= " padding included. The reads count is the number of
// header lines.
std::string RepeatDatabase::StatusText() const {
    return "DataBase Size: " + std::to_string(text.size()) + " bases " + std::to_string(reads) + " reads";
}

// Splits the file on '\r' and on '\n' separately, so a "\r\n" pair yields an empty line between
// them; the blank-line test skips it. Records are closed when the next header arrives and once
// more at the end. Afterwards names and ends have the same length, and ends[i] belongs to
// names[i].
RepeatDatabase ReadRepeatDatabase(std::string_view fileText) {
    RepeatDatabase database;
    std::string sequence;
    // Files the letters gathered since the last header under the newest name. It runs even when
    // the record has no letters, so every name still gets its own "###" and end.
    const auto closeRecord = [&] {
        // Nothing is filed yet. This is the case when the first header arrives with no letters
        // before it, and when the whole file is empty or blank.
        if (database.names.empty() && sequence.empty()) return;
        // Letters before the first header become record "#1". The next header's fallback name then
        // counts on from two.
        if (database.names.empty()) database.names.push_back("#1");  // letters before any header
        std::string cleaned;
        // Lower-cases the letters before cleaning them. The cleaned view is appended at once,
        // while the `cleaned` buffer it may refer to is still alive.
        database.letters += core::CleanDnaView(core::ToLower(sequence), cleaned);
        database.letters += "###";
        // The letters now end with three '#', at 1-based positions size-2, size-1 and size; the
        // first of them is stored. Example: a first record "acgt" makes letters "acgt###" (size
        // 7), so its end is 5.
        database.ends.push_back(static_cast<std::int64_t>(database.letters.size()) - 2);
        sequence.clear();
    };
    std::size_t from = 0;
    // Uses <= so that text after the last line break is still read. When the file ends with a
    // break, the final pass sees an empty line and skips it. When no break is found, `from`
    // becomes size + 1 and the loop stops.
    while (from <= fileText.size()) {
        std::size_t end = fileText.find_first_of("\r\n", from);
        if (end == std::string_view::npos) end = fileText.size();
        const std::string_view line = fileText.substr(from, end - from);
        from = end + 1;
        if (core::Trim(line).empty()) continue;
        // A '>' anywhere in the line makes it a header, and the name is parsed from that '>' on.
        if (line.find('>') != std::string_view::npos) {
            // The header is stored raw, untrimmed and with its '>', and is lower-cased only at the
            // end.
            database.text += " " + std::string(line) + " <= ";
            ++database.reads;
            // The previous record is closed before the new name is pushed, so the letters read so
            // far go under the earlier name.
            closeRecord();
            std::string name = core::HeaderName(line.substr(line.find('>')));
            // A header with no usable name gets "#" plus its 1-based record number. Example: with
            // two names already stored, the third record is "#3".
            if (name.empty()) name = "#" + std::to_string(database.names.size() + 1);
            database.names.push_back(std::move(name));
        } else {
            // Sequence lines go into text exactly as read. Their copy in `sequence` is cleaned
            // later, when the record closes.
            database.text += line;
            sequence += line;
        }
    }
    // Files the last record, which no following header closes.
    closeRecord();
    // Lower-cases everything, header lines included, so the whole text is in one case.
    database.text = core::ToLower(database.text);
    return database;
}

}  // namespace amplora::app

namespace amplora::app::tasks {

namespace {

using similarity::SimilarityAlignment;

// Picture geometry, in pixels. The ruler's ticks stand every 1000 drawing units of 15 units per
// pixel (the window's twips), so a picture 1000 pixels wide shows 15 of them.
constexpr int kPictureWidth = 1000;
// The picture is 400 pixels high. Repeat rows sit above kAlignmentArea, the simple-repeat band
// sits between it and the ruler, and the ruler's labels sit below the ruler.
constexpr int kPictureHeight = 400;
constexpr int kUnitsPerPixel = 15;
constexpr int kTickUnits = 1000;
constexpr int kAlignmentArea = 360;  // repeats are drawn above this line
// The ruler's ticks reach down 5 pixels from this line, and the labels start 9 pixels below it.
constexpr int kRulerY = 376;
constexpr int kBarTop = 366, kBarBottom = 373;  // simple repeats, just above the ruler

// The checked window values in the form the run needs. similarityEcho is the whole percentage
// written in the report heading; width is the block width for alignment output.
struct Settings {
    similarity::SimilarityEngine engine;
    similarity::SimilaritySearchParameters parameters;
    std::int64_t similarityEcho;
    std::int64_t width;
};

// Reads the window's boxes; a value out of range is replaced and the replacement written back.
Settings ReadSettings(Workbench& bench) {
    // Works on a reference, so every replaced value also changes the window's own box text.
    RepeatsWindowFields& f = bench.repeatsWindow;
    // Sets the number and its box together, so the box shows the value the run actually uses.
    const auto replace = [](std::string& box, std::int64_t& value, std::int64_t by) {
        value = by;
        box = std::to_string(by);
    };
    // The checks run in order, each against values already corrected. Example: inKmer "0" becomes
    // K = 2. Bp "1" is then below K and becomes 5. FilterLenght "3" is then below 5 and becomes 6.
    std::int64_t K = core::LeadingWholeNumber(f.inKmer);
    if (K < 1) replace(f.inKmer, K, 2);
    std::int64_t minString = core::LeadingWholeNumber(f.Bp);
    if (minString < 1) replace(f.Bp, minString, 10);
    // Compared with the K left by the check above, so a bad word size and a bad string length are
    // fixed together.
    if (minString < K) replace(f.Bp, minString, K + 3);
    std::int64_t minAlign = core::LeadingWholeNumber(f.FilterLenght);
    if (minAlign < minString) replace(f.FilterLenght, minAlign, minString + 1);
    std::int64_t maxGap = core::LeadingWholeNumber(f.gText);
    // A gap of 0 or less is written back as 0, so no gap is the smallest value allowed.
    if (maxGap < 1) replace(f.gText, maxGap, 0);
    std::int64_t similarityValue = core::LeadingWholeNumber(f.Simylar);
    if (similarityValue < 50) replace(f.Simylar, similarityValue, 50);
    if (similarityValue > 100) replace(f.Simylar, similarityValue, 100);
    std::int64_t width = core::LeadingWholeNumber(f.sAlign);
    // A width outside 20..1500 is reset to 500, not to the box's default of 200.
    if (width < 20 || width > 1500) replace(f.sAlign, width, 500);

    Settings settings{similarity::ChooseEngine(false, false, f.NearMatche, static_cast<int>(K)),
                      {},
                      similarityValue,
                      width};
    similarity::SimilaritySearchParameters& p = settings.parameters;
    p.K = static_cast<int>(K);
    p.minString = static_cast<int>(minString);
    p.minAlign = static_cast<int>(minAlign);
    p.maxGap = static_cast<int>(maxGap);
    p.similarity = static_cast<double>(similarityValue);
    return settings;
}

// One kind of repeat: how the sequence is changed into the second text, and whether positions on
// that text must be turned back into sequence positions.
struct RepeatType {
    std::string_view title;
    int transform;  // TransformSequence mode of the second text; 0: the sequence itself
    bool mirrored;  // the second text runs backwards along the sequence
};

// Same order as the `on` flags in RepeatsRun::Sequence. Index 0 (direct) is the only type whose
// overlapping copies are dropped.
constexpr RepeatType kTypes[] = {
    {"Direct - Direct Repeats:", 0, false},
    {"Direct - AntiSense Repeats:", core::kComplement, false},
    {"Direct - AntiSense Reverse Repeats:", core::kReverseComplement, true},
    {"Direct - Reverse Repeats:", core::kReverse, true},
};

// Number of letters in an aligned text, that is, its length minus its '-' gap columns.
std::int64_t Letters(std::string_view aligned) {
    return static_cast<std::int64_t>(aligned.size() - std::count(aligned.begin(), aligned.end(), '-'));
}

// A repeat as two stretches of the sequence, each [from, to] with from <= to, 1-based.
struct Stretch {
    std::int64_t from, to;
    // Both tests use closed intervals. Example: [5,10] meets [10,20] because they share position
    // 10, and [5,10] holds itself.
    bool Holds(const Stretch& other) const { return from <= other.from && other.to <= to; }
    bool Meets(const Stretch& other) const { return from <= other.to && other.from <= to; }
};

// `alignment` points into the alignment vector that TypeSearch fills. It is only valid until the
// next search writes to that vector.
struct Repeat {
    const SimilarityAlignment* alignment;
    Stretch first, second;
    std::int64_t secondStart;  // the sequence position of the second text's first letter
    std::string known;         // the database record that holds it
};

// The first stretch starts at startA and spans textA's letters. The second stretch is taken from
// startB and textB's letters in the same way.
Repeat Place(const SimilarityAlignment& a, const RepeatType& type, std::int64_t n) {
    const std::int64_t lettersA = Letters(a.textA), lettersB = Letters(a.textB);
    Repeat repeat{&a, {a.startA, a.startA + lettersA - 1}, {}, a.startB, {}};
    if (type.mirrored) {
        // Position q of a reversed copy is position n - q + 1 of the sequence.
        repeat.secondStart = n - a.startB + 1;
        repeat.second = {repeat.secondStart - lettersB + 1, repeat.secondStart};
    } else {
        repeat.second = {a.startB, a.startB + lettersB - 1};
    }
    return repeat;
}

// Inside a larger repeat: both stretches within the two of the other, in either pairing (the
// mirror image of an inverted repeat is the same pair of stretches).
bool Inside(const Repeat& inner, const Repeat& outer) {
    // Identical repeats count as inside each other, so a duplicate kept later is dropped.
    return (outer.first.Holds(inner.first) && outer.second.Holds(inner.second)) ||
           (outer.first.Holds(inner.second) && outer.second.Holds(inner.first));
}

// "Remove Internal Repeats": drops the direct repeats whose two copies overlap (a tandem array
// matched against itself one period along, which the simple-repeat search reports better),
// then every repeat lying within a longer one kept before it.
std::vector<Repeat> RemoveInternalRepeats(std::vector<Repeat> repeats, bool direct,
                                          const core::RunControl& control) {
    // Only for the direct type. There, copies that meet are one stretch matched against itself a
    // little further along.
    if (direct) std::erase_if(repeats, [](const Repeat& r) { return r.first.Meets(r.second); });
    std::vector<std::size_t> order(repeats.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Span is the sum of both stretch lengths minus two. Example: [1,50] with [101,150] gives 49 +
    // 49 = 98.
    const auto span = [](const Repeat& r) { return r.first.to - r.first.from + r.second.to - r.second.from; };
    // Sorts indexes, longest first. The sort is stable, so equal spans keep the engine's order. Of
    // two equal mirror-image finds, the first is kept and the second falls inside it.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return span(repeats[a]) > span(repeats[b]); });
    std::vector<char> keep(repeats.size(), 1);
    std::vector<std::size_t> kept;
    // Greedy pass: each candidate is tested only against repeats already kept, and these are never
    // shorter than it. So a repeat inside a dropped one is still dropped if a kept one holds it.
    for (std::size_t i = 0; i < order.size(); ++i) {
        // Lets the run controller poll now and then during long lists.
        if (core::TimeToPoll(static_cast<std::int64_t>(i))) control.Poll(0, 0);
        const Repeat& candidate = repeats[order[i]];
        for (const std::size_t k : kept)
            if (Inside(candidate, repeats[k])) {
                keep[order[i]] = 0;
                break;
            }
        if (keep[order[i]]) kept.push_back(order[i]);
    }
    // Rebuilds the list in the original engine order, not in span order.
    std::vector<Repeat> result;
    for (std::size_t i = 0; i < repeats.size(); ++i)
        if (keep[i]) result.push_back(std::move(repeats[i]));
    return result;
}

// Draws positions 1..n across the picture's width.
class Overview {
  public:
    Overview() : picture_(kPictureWidth, kPictureHeight) {}

    void Ruler(std::int64_t n) {
        // Forced to at least 1, so the label and X divisions never divide by zero.
        n_ = std::max<std::int64_t>(n, 1);
        picture_.Clear(core::kWhite);
        picture_.DrawLine(0, kRulerY, kPictureWidth - 1, kRulerY, core::kBlack);
        // The loop covers 15000 units of width, which gives ticks at 0, 1000, … 14000.
        for (std::int64_t units = 0; units < std::int64_t{kPictureWidth} * kUnitsPerPixel;
             units += kTickUnits) {
            // Adding half a pixel's units (7) rounds to the nearest pixel. Example: 1000 units
            // gives (1007)/15 = pixel 67.
            const int x = static_cast<int>((units + kUnitsPerPixel / 2) / kUnitsPerPixel);
            picture_.DrawLine(x, kRulerY, x, kRulerY + 5, core::kBlack);
            // Label is the sequence position under the tick. Example: n = 3000 at 1000 units gives
            // 1 + 1000·3000/15000 = 201.
            const std::string label =
                std::to_string(1 + units * n_ / (std::int64_t{kPictureWidth} * kUnitsPerPixel));
            const int width = core::Raster::LabelWidth(label);
            // Clamped so that the first and last labels stay inside the picture.
            const int left = std::clamp(x - width / 2, 0, kPictureWidth - width);
            picture_.DrawLabel(left, kRulerY + 9, label, core::kBlack);
        }
    }
    // Repeat k of m: its first stretch in blue, its second in red, on one line 3 pixels thick.
    void Repeat(const Repeat& repeat, std::size_t k, std::size_t m) {
        // k is 1-based, so rows fall strictly between the top and kAlignmentArea. Example: with m
        // = 3 the rows are at y = 72, 144 and 216.
        const int y = static_cast<int>(static_cast<std::int64_t>(k) * kAlignmentArea /
                                       static_cast<std::int64_t>(m + 2));
        picture_.FillBox(X(repeat.first.from), y - 1, X(repeat.first.to), y + 1, core::kBlue);
        picture_.FillBox(X(repeat.second.from), y - 1, X(repeat.second.to), y + 1, core::kRed);
    }
    void SimpleRepeat(std::int64_t from, std::int64_t to) {
        // Every simple repeat shares the same band, so loci that overlap are drawn on top of one
        // another.
        picture_.FillBox(X(from), kBarTop, X(to), kBarBottom, core::kBlue);
    }
    const core::Raster& Picture() const { return picture_; }

  private:
    int X(std::int64_t position) const {
        // Positions are clamped into 1..n, then scaled so 1 maps to pixel 0 and n to just below
        // 1000. Example: n = 3000 and position 1501 give pixel 500.
        const std::int64_t x = (std::clamp<std::int64_t>(position, 1, n_) - 1) * kPictureWidth / n_;
        return static_cast<int>(x);
    }
    core::Raster picture_;
    std::int64_t n_ = 1;
};

// The repeat database, searched for each repeat's first stretch.
class DatabaseComparison {
  public:
    // Keeps references only, so the database, settings and controller must outlive this object.
    DatabaseComparison(const RepeatDatabase& database, const Settings& settings,
                       const core::RunControl& control)
        : database_(database), settings_(settings), control_(control) {}

    // The name of the record holding the letters, or "" when none does.
    std::string Find(std::string_view letters) {
        // A copy, so setting A and B here leaves the shared settings untouched.
        similarity::SimilaritySearchParameters p = settings_.parameters;
        std::string_view a = database_.letters, b = letters;
        // The longer text always goes into A. When the repeat is longer than the whole database,
        // the two change places, and the database hit is then read from startB.
        const bool swapped = b.size() > a.size();
        if (swapped) std::swap(a, b);
        p.A = a;
        p.B = b;
        // No alignment means no record holds the letters, and the empty name marks the repeat as
        // unknown.
        if (similarity::FindSimilar(settings_.engine, p, alignments_, workspace_, control_) == 0) return {};
        const std::int64_t at = swapped ? alignments_.front().startB : alignments_.front().startA;
        // Uses only the first alignment. lower_bound finds the first record whose '#' lies at or
        // after the hit. Example: with ends {5, 12}, a hit at 3 gives record 0 and a hit at 7
        // gives record 1.
        const auto record = std::lower_bound(database_.ends.begin(), database_.ends.end(), at);
        if (record == database_.ends.end()) return {};
        return database_.names[static_cast<std::size_t>(record - database_.ends.begin())];
    }

  private:
    const RepeatDatabase& database_;
    const Settings& settings_;
    const core::RunControl& control_;
    similarity::SimilarityWorkspace workspace_;
    std::vector<SimilarityAlignment> alignments_;
};

// One object per run. It writes each sequence's sections to the shared report and XML and draws on
// a single overview picture.
class RepeatsRun {
  public:
    RepeatsRun(Workbench& bench, const Settings& settings, const RepeatDatabase& database,
               core::ReportWriter& report, core::XmlWriter* xml)
        : bench_(bench),
          f_(bench.repeatsWindow),
          settings_(settings),
          control_(bench.platform.Control()),
          comparison_(database, settings, control_),
          compare_(f_.RepeatsCheck && !database.Empty()),
          report_(report),
          xml_(xml) {}

    // The ruler clears the picture, so only the last non-empty sequence stays drawn. An empty
    // sequence writes nothing and draws nothing.
    void Sequence(const seqio::SequenceRecord& record) {
        std::string cleaned;
        const std::string_view sequence = core::CleanDnaView(record.sequence, cleaned);
        if (sequence.empty()) return;
        const auto n = static_cast<std::int64_t>(sequence.size());
        overview_.Ruler(n);
        drawn_ = true;
        report_.WriteLine();
        report_.Write(seqio::HeaderWithLineEnd(record));
        report_.WriteLine();
        // Same order as kTypes; t == 0 marks the direct type for the overlap removal.
        const bool on[] = {f_.Direct, f_.AntiSense, f_.AntiReverse, f_.Reverse};
        for (std::size_t t = 0; t < 4; ++t)
            if (on[t]) TypeSearch(sequence, kTypes[t], t == 0);
        if (f_.Simple) SimpleRepeats(sequence);
    }

    const Overview& Drawing() const { return overview_; }
    bool Drawn() const { return drawn_; }

  private:
    void TypeSearch(std::string_view sequence, const RepeatType& type, bool direct) {
        // The transformed text is kept in this local string because p.B views it during the
        // search.
        const std::string transformed =
            type.transform ? core::TransformSequence(sequence, type.transform) : std::string();
        similarity::SimilaritySearchParameters p = settings_.parameters;
        p.A = sequence;
        p.B = type.transform ? std::string_view(transformed) : sequence;
        // For the direct type both texts are the sequence itself, so it is compared with itself.
        similarity::FindSimilar(settings_.engine, p, alignments_, workspace_, control_);
        const auto n = static_cast<std::int64_t>(sequence.size());
        std::vector<Repeat> repeats;
        repeats.reserve(alignments_.size());
        // Pointers into alignments_ stay valid through the database lookups below. comparison_
        // searches with its own vectors.
        for (const SimilarityAlignment& a : alignments_) repeats.push_back(Place(a, type, n));
        // Pruning comes before the database lookup, so pruned repeats are never searched.
        if (f_.RepeatInside) repeats = RemoveInternalRepeats(std::move(repeats), direct, control_);
        if (compare_) {
            for (Repeat& repeat : repeats)
                repeat.known = comparison_.Find(core::RemoveGaps(repeat.alignment->textA));
            if (f_.filter != RepeatsFilter::NoFilter) {
                const bool wantKnown = f_.filter == RepeatsFilter::FromList;
                // Erases a repeat when its unknown state matches the wanted state. FromList
                // therefore keeps named repeats, and Unknows keeps the unnamed ones.
                std::erase_if(repeats, [&](const Repeat& r) { return r.known.empty() == wantKnown; });
            }
        }
        // A type with no repeats left writes no heading, no XML title and no list.
        if (repeats.empty()) return;

        report_.WriteLine(std::string(33, '-'));
        report_.WriteLine(type.title);
        report_.WriteLine();
        if (xml_) {
            xml_->Element("title", " " + std::string(type.title) + " ");
            xml_->Open("sequences-list");
        }
        for (std::size_t k = 0; k < repeats.size(); ++k) {
            const Repeat& repeat = repeats[k];
            const SimilarityAlignment& a = *repeat.alignment;
            // The engine's similarity is scaled by 100 to give a percentage.
            const std::string similarityText =
                core::FormatMask(static_cast<double>(a.similarity) * 100, "###,0");
            const std::string up = core::RemoveGaps(a.textA), down = core::RemoveGaps(a.textB);
            if (xml_) {
                xml_->Element("position", std::to_string(a.startA));
                xml_->Element("up", up);
                // For mirrored types this is the high end of the second stretch, where the
                // reversed text begins.
                xml_->Element("position", std::to_string(repeat.secondStart));
                xml_->Element("down", down);
                xml_->Element("Similarity", similarityText);
                if (!repeat.known.empty()) xml_->Element("database", repeat.known);
            }
            const std::string mark = repeat.known.empty() ? ">" : "> " + repeat.known;
            if (f_.ShowFreeSeq) {
                report_.WriteLine(mark);
                // Each plain copy is prefixed by the position of its first letter.
                report_.WriteLine(core::NumberField(std::int64_t{a.startA}) + up);
                report_.WriteLine(">");
                report_.WriteLine(core::NumberField(repeat.secondStart) + down);
                report_.WriteLine();
            } else if (f_.ShowAlign) {
                report_.WriteLine(mark);
                report_.WriteLine(similarity::SimilarityCaption(a));
                // Passes the block width, both start positions and the mirrored flag.
                similarity::WriteAlignmentBlocks(
                    report_, a, {settings_.width, a.startA, repeat.secondStart, type.mirrored});
            } else {
                report_.WriteLine(mark);
                report_.WriteLine(similarity::SimilarityCaption(a));
                // For mirrored types the second pair is written high to low, following the second
                // text's direction. Example: [87,91] is written "91 87".
                const bool down = type.mirrored;
                report_.WriteLine(core::ZoneLine()
                                      .Add(core::NumberField(repeat.first.from))
                                      .Add(core::NumberField(repeat.first.to))
                                      .Add(core::NumberField(down ? repeat.second.to : repeat.second.from))
                                      .Add(core::NumberField(down ? repeat.second.from : repeat.second.to))
                                      .Text());
                report_.WriteLine();
            }
            // Row k + 1 of the type's m repeats, so rows stay clear of the picture's top edge.
            overview_.Repeat(repeat, k + 1, repeats.size());
        }
        if (xml_) xml_->Close("sequences-list");
    }

    // The heading is written even when no locus is found.
    void SimpleRepeats(std::string_view sequence) {
        report_.WriteLine();
        report_.WriteLine(std::string(33, '-'));
        report_.WriteLine("Simple Repeat Search Result:");
        report_.WriteLine();
        const auto loci =
            repeats::ClassifySsrLoci(sequence, {f_.FourBase, f_.ThreeBase, f_.TwoBase, f_.OneBase});
        for (const auto& locus : loci) {
            report_.WriteLine(core::NumberField(locus.start) + locus.text + core::NumberField(locus.end) +
                              locus.motif);
            if (xml_) {
                xml_->Open("repeat");
                xml_->Element("sequence", locus.text);
                xml_->Element("position", std::to_string(locus.start) + "-" + std::to_string(locus.end));
                xml_->Close("repeat");
            }
            overview_.SimpleRepeat(locus.start, locus.end);
        }
    }

    Workbench& bench_;
    const RepeatsWindowFields& f_;
    const Settings& settings_;
    // A copy, declared before comparison_. Members are built in declaration order, so comparison_
    // receives a reference to this copy after it is built.
    const core::RunControl control_;
    DatabaseComparison comparison_;
    const bool compare_;
    core::ReportWriter& report_;
    core::XmlWriter* xml_;
    similarity::SimilarityWorkspace workspace_;
    std::vector<SimilarityAlignment> alignments_;
    Overview overview_;
    bool drawn_ = false;
};

// The window's boxes are checked and written back before the empty-set return, so corrections show
// even when nothing runs.
void RunRepeats(Workbench& bench) {
    const auto started = std::chrono::steady_clock::now();
    const Settings settings = ReadSettings(bench);
    const RepeatsWindowFields& f = bench.repeatsWindow;
    // Returns before SetBusy, so no busy state is left set.
    if (bench.WorkingSet.empty()) return;  // the window says "No DNA"
    RepeatDatabase database;
    // The database file is read only when the comparison is asked for and a file is named.
    if (f.RepeatsCheck && !bench.files.RepeatText.empty())
        database = ReadRepeatDatabase(seqio::LoadTextFile(bench.files.RepeatText));

    bench.platform.SetBusy(true);
    std::optional<core::XmlWriter> xml;
    if (bench.main.XMLpage) {
        xml.emplace(bench.files.xmlReportFile);
        xml->Open("repeats");
    }
    core::ReportWriter report(bench.files.reportFile);
    // Uses the same test as compare_, so the database line appears only when lookups will run.
    if (f.RepeatsCheck && !database.Empty()) {
        report.WriteLine();
        report.WriteLine("Database: " + database.StatusText());
    }
    // The parameter heading is written only when at least one alignment type is on.
    if (f.Direct || f.AntiSense || f.AntiReverse || f.Reverse) {
        const auto& p = settings.parameters;
        report.WriteLine();
        report.WriteLine("Initial Searching Word Size (bp)=" + core::NumberField(std::int64_t{p.K}));
        report.WriteLine("Filter Minimal String Length (bp)=" + core::NumberField(std::int64_t{p.minString}));
        report.WriteLine("Minimal Alignment String Length (bp)=" +
                         core::NumberField(std::int64_t{p.minAlign}));
        report.WriteLine("Maximal Gap Size Between Strings (bp)=" +
                         core::NumberField(std::int64_t{p.maxGap}));
        report.WriteLine("Minimal Local Similarity (%)=" + core::NumberField(settings.similarityEcho));
        report.WriteLine();
    }
    // Built after the report and XML writers, because it holds references to both.
    RepeatsRun run(bench, settings, database, report, xml ? &*xml : nullptr);
    const auto count = static_cast<std::int64_t>(bench.WorkingSet.size());
    std::int64_t done = 0;
    for (const auto& record : bench.WorkingSet) {
        // Progress is reported 1-based, before each sequence is searched.
        bench.platform.ReportProgress(++done, count);
        run.Sequence(record);
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    report.WriteLine();
    // Elapsed wall time, in seconds.
    report.WriteLine(core::NumberField(static_cast<float>(ms.count()) / 1000.0f) + "sec");
    report.Close();
    bench.ReportWritten(bench.files.reportFile);
    if (xml) {
        // The root element is closed before Finish.
        xml->Close("repeats");
        xml->Finish();
        bench.ReportWritten(bench.files.xmlReportFile);
    }
    // The picture shows the last sequence searched, as the window does.
    if (f.GraphShow && run.Drawn() && !bench.files.pictureFile.empty()) {
        // The PNG sits beside the BMP, with only the extension changed. Example: "out/result.bmp"
        // also gives "out/result.png".
        std::filesystem::path png = bench.files.pictureFile;
        png.replace_extension(".png");
        core::WriteBmp(run.Drawing().Picture(), bench.files.pictureFile);
        core::WritePng(run.Drawing().Picture(), png);
        bench.ReportWritten(bench.files.pictureFile, false);
        bench.ReportWritten(png, false);
    }
    // Only reached on the normal path; it clears the busy state set above.
    bench.platform.SetBusy(false);
}

}  // namespace

// The keys are the window's fields with the "Repeats." prefix, plus RepeatText and XMLpage, which
// the run reads from outside the window.
void RegisterRepeatsTask(std::vector<TaskInfo>& list) {
    list.push_back({"Repeats",
                    "Repeat Search",
                    {"Repeats.inKmer",       "Repeats.Bp",
                     "Repeats.FilterLenght", "Repeats.gText",
                     "Repeats.Simylar",      "Repeats.NearMatche",
                     "Repeats.Direct",       "Repeats.AntiSense",
                     "Repeats.AntiReverse",  "Repeats.Reverse",
                     "Repeats.Simple",       "Repeats.FourBase",
                     "Repeats.ThreeBase",    "Repeats.TwoBase",
                     "Repeats.OneBase",      "Repeats.sAlign",
                     "Repeats.RepeatInside", "Repeats.ShowAlign",
                     "Repeats.ShowFreeSeq",  "Repeats.GraphShow",
                     "Repeats.FromList",     "Repeats.Unknows",
                     "Repeats.NoFilter",     "Repeats.RepeatsCheck",
                     "RepeatText",           "XMLpage"},
                    RunRepeats});
}

// The defaults here match those in RepeatsWindowFields. The three option buttons all write to the
// one filter field, each with its own value, and all pass NoFilter as their last value.
void AddRepeatsFields(std::vector<FieldBinding>& table) {
    constexpr std::string_view w = "Repeats";
    table.insert(table.end(),
                 {
                     TextField(
                         w, "inKmer", "Initial searching word size, K= 7 or 11, nt:", "7",
                         [](auto& b) -> auto& { return b.repeatsWindow.inKmer; }),
                     TextField(
                         w, "Bp", "Filter minimal string length, K+1...N:", "20",
                         [](auto& b) -> auto& { return b.repeatsWindow.Bp; }),
                     TextField(
                         w, "FilterLenght", "Minimal alignment string length, K+2...N:", "40",
                         [](auto& b) -> auto& { return b.repeatsWindow.FilterLenght; }),
                     TextField(
                         w, "gText", "Gap size between strings, 0...N, nt:", "20",
                         [](auto& b) -> auto& { return b.repeatsWindow.gText; }),
                     TextField(
                         w, "Simylar", "Local similarity, 50...100%:", "80",
                         [](auto& b) -> auto& { return b.repeatsWindow.Simylar; }),
                     CheckField(
                         w, "NearMatche", "Purine-Pyrimidines search", false,
                         [](auto& b) -> auto& { return b.repeatsWindow.NearMatche; }),
                     CheckField(
                         w, "Direct", "Direct - Direct", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.Direct; }),
                     CheckField(
                         w, "AntiSense", "Direct - Antisense", false,
                         [](auto& b) -> auto& { return b.repeatsWindow.AntiSense; }),
                     CheckField(
                         w, "AntiReverse", "Direct - Antisense Reverse", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.AntiReverse; }),
                     CheckField(
                         w, "Reverse", "Direct - Reverse", false,
                         [](auto& b) -> auto& { return b.repeatsWindow.Reverse; }),
                     CheckField(
                         w, "Simple", "Simple Repeat Search", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.Simple; }),
                     CheckField(
                         w, "FourBase", "Four Bases Repeat", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.FourBase; }),
                     CheckField(
                         w, "ThreeBase", "Three Bases Repeat", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.ThreeBase; }),
                     CheckField(
                         w, "TwoBase", "Two Bases Repeat", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.TwoBase; }),
                     CheckField(
                         w, "OneBase", "One Base Repeat", false,
                         [](auto& b) -> auto& { return b.repeatsWindow.OneBase; }),
                     TextField(
                         w, "sAlign", "Output Length:", "200",
                         [](auto& b) -> auto& { return b.repeatsWindow.sAlign; }),
                     CheckField(
                         w, "RepeatInside", "Remove Internal Repeats", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.RepeatInside; }),
                     CheckField(
                         w, "ShowAlign", "Show Alignment", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.ShowAlign; }),
                     CheckField(
                         w, "ShowFreeSeq", "Show Free Sequence", false,
                         [](auto& b) -> auto& { return b.repeatsWindow.ShowFreeSeq; }),
                     CheckField(
                         w, "GraphShow", "Graphical Overview", true,
                         [](auto& b) -> auto& { return b.repeatsWindow.GraphShow; }),
                     OptionButton(
                         w, "FromList", "Filter From List", RepeatsFilter::FromList, RepeatsFilter::NoFilter,
                         [](auto& b) -> auto& { return b.repeatsWindow.filter; }),
                     OptionButton(
                         w, "Unknows", "Unknown Repeats Only", RepeatsFilter::Unknows,
                         RepeatsFilter::NoFilter, [](auto& b) -> auto& { return b.repeatsWindow.filter; }),
                     OptionButton(
                         w, "NoFilter", "No Filter", RepeatsFilter::NoFilter, RepeatsFilter::NoFilter,
                         [](auto& b) -> auto& { return b.repeatsWindow.filter; }),
                     CheckField(
                         w, "RepeatsCheck", "Post-processing: Comparison with own database", false,
                         [](auto& b) -> auto& { return b.repeatsWindow.RepeatsCheck; }),
                 });
}

}  // namespace amplora::app::tasks
