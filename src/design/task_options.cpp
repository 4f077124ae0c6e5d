/*
 * Builds one sequence record's TaskOptions from its lower-cased option text: per-side primer
 * settings, each side's design regions, product size limits, multiplex tag values, frames and
 * user-given fixed primers. ParseTaskOptions starts both sides from the options-window parameters,
 * lets ApplySideSettings override them from header keys, then lets each region source append to
 * the left and right region lists in a fixed order, each list capped at 255 entries. Keys are
 * found as plain substrings, so a key also matches inside a longer key. SnpRegions blanks the text
 * it consumed, and later lookups skip it. Probe, SSR and no-design keys are read from the record's
 * own header instead of the option text.
 */
#include "design/task_options.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/composition.hpp"
#include "core/numbers.hpp"
#include "core/sequence_ops.hpp"
#include "core/text.hpp"
#include "core/translation.hpp"
#include "design/candidates.hpp"
#include "insilico/primer_sites.hpp"
#include "oligo/melting.hpp"
#include "oligo/quality.hpp"
#include "repeats/ssr.hpp"

namespace amplora::design {

namespace {

using core::kNotFound;
using core::ParseUnsigned;
using core::SaturateToInt32;

// The region count of a side is a byte: regions (and fixed primers) beyond it are not added,
// so that no header makes a run search its sequence without end.
constexpr std::size_t kMaxRegions = 255;
constexpr std::size_t kMaxFixedPrimers = 100;  // a side's candidate list holds 100 primers

// Regions beyond kMaxRegions are dropped without notice, so every caller can add freely and a side
// never holds more than 255.
void AddRegion(std::vector<DesignRegion>& regions, DesignRegion region) {
    if (regions.size() < kMaxRegions) regions.push_back(region);
}

// Clamps before narrowing, so 300 becomes 255 and -5 becomes 0 instead of wrapping modulo 256.
std::uint8_t Byte(std::int64_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

// The option text with its lookups: keys are plain substrings; a value runs to the next blank.
class HeaderText {
  public:
    explicit HeaderText(std::string text) : t_(std::move(text)) {}

    // Returns kNotFound when the key is absent. Passing `from` = previous match + 1 steps through
    // repeated keys.
    std::size_t Find(std::string_view key, std::size_t from = 0) const { return core::Find(t_, key, from); }
    bool Has(std::string_view key) const { return Find(key) != kNotFound; }
    // The text after the key at `at` up to the next blank; none without a blank.
    std::optional<std::string_view> ValueAt(std::size_t at, std::size_t keyLength) const {
        // For "-mnpl=18 " with the key at 0 and length 6, `from` is 6, the blank is at 8 and the
        // value is "18". A value closing the text with no blank after it yields none, which is why
        // option text built by OptionTextFor ends in a blank.
        const std::size_t from = at + keyLength;
        const std::size_t blank = core::FindChar(t_, ' ', from);
        if (blank == kNotFound) return std::nullopt;
        return std::string_view(t_).substr(from, blank - from);
    }
    std::optional<std::string_view> Value(std::string_view key) const {
        const std::size_t at = Find(key);
        return at == kNotFound ? std::nullopt : ValueAt(at, key.size());
    }
    // Left and right values of a per-side key: the one-side form where present, else both.
    struct Sides {
        std::optional<std::string_view> left, right;
    };
    // A one-side key that is present but has no blank after its value still wins and gives none.
    // It does not fall back to the both-sides value.
    Sides PerSide(std::string_view both, std::string_view left, std::string_view right) const {
        return {Has(left) ? Value(left) : Value(both), Has(right) ? Value(right) : Value(both)};
    }
    // Bounded by the text size, so a range running past the end blanks only what exists. The
    // length never changes, so positions found earlier stay valid.
    void Blank(std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < t_.size(); ++i) t_[i] = ' ';
    }
    const std::string& Text() const { return t_; }

  private:
    std::string t_;
};

// Copies the options-window parameters and main-window inputs into one side's settings. With
// quality control on, the threshold is 70; with it off, 0. ParseTaskOptions gives the same result
// to both sides before header keys make them differ.
PrimerSideSettings StartingSettings(const DesignInputs& in, const std::string& sequence) {
    const DesignParameters& p = *in.parameters;
    PrimerSideSettings s;
    s.sequence = sequence;
    s.referenceText = p.datasetText;
    s.minTm10 = p.minTm10, s.maxTm10 = p.maxTm10, s.minTm = p.minTm, s.maxTm = p.maxTm;
    s.minCg = p.minCg, s.maxCg = p.maxCg;
    s.copyTest = Byte(p.copyTest);
    s.quality = in.PrimerQualityControl ? 70 : 0;
    s.minLength = p.minLength, s.maxLength = p.maxLength;
    s.dimer3End = Byte(in.DimerSize3End), s.dimerInternal = Byte(in.DimerSizeCentral);
    s.dimerSimilarity = p.dimerSimilarity, s.percentSimilarity = p.percentSimilarity;
    s.wordSize = Byte(in.Kmer1), s.minComplement = Byte(in.Kmer2);
    s.pattern5 = p.pattern5, s.pattern3 = p.pattern3;
    s.overlapping = in.Overlapping, s.lowComplexity = in.LowComplex, s.best = in.BestPrimers;
    s.any = in.AnyPrimers, s.difficult = in.DifficultSequence, s.lowCg = in.LowCGSequence;
    s.protein = in.ProteinSettings;
    return s;
}

// "/N" written right after the key at `at`, before the next blank.
std::optional<std::int64_t> SlashNumber(const HeaderText& t, std::size_t at, std::size_t keyLength) {
    const auto value = t.ValueAt(at, keyLength);
    if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
    return ParseUnsigned(value->substr(1));
}

void ApplySideSettings(const HeaderText& t, PrimerSideSettings& l, PrimerSideSettings& r) {
    // Self-reporting: "slfrep" is found inside the one-side forms too.
    const auto selfReporting = [&](std::string_view key, std::initializer_list<PrimerSideSettings*> sides) {
        const std::size_t at = t.Find(key);
        if (at == kNotFound) return;
        const auto n = SlashNumber(t, at, key.size());
        for (auto* side : sides) side->selfReporting = static_cast<std::int32_t>(n.value_or(15));
    };
    // The one-side calls run after the both-sides call, so each overwrites its own side. A key
    // without a slash number sets 15.
    selfReporting("slfrep", {&l, &r});
    selfReporting("lslfrep", {&l});
    selfReporting("rslfrep", {&r});

    // Lengths are parsed as unsigned whole numbers. A side whose selected key has no blank after
    // its value keeps its window length.
    const auto whole = [&](std::string_view both, std::string_view left, std::string_view right, auto&& set) {
        const auto v = t.PerSide(both, left, right);
        if (v.left) set(l, ParseUnsigned(*v.left));
        if (v.right) set(r, ParseUnsigned(*v.right));
    };
    whole("-mnpl=", "lmnpl=", "rmnpl=", [](PrimerSideSettings& s, std::int32_t n) { s.minLength = n; });
    whole("-mxpl=", "lmxpl=", "rmxpl=", [](PrimerSideSettings& s, std::int32_t n) { s.maxLength = n; });
    // Lengths are repaired only after both keys are read. A minimum under 12 becomes 15, both are
    // held at 100, and a maximum below the minimum is raised to it. For example, "-mnpl=10
    // -mxpl=13" gives 15..15.
    for (auto* s : {&l, &r}) {
        if (s->minLength < 12) s->minLength = 15;
        s->minLength = HeldPrimerLength(s->minLength);
        s->maxLength = HeldPrimerLength(s->maxLength);
        if (s->maxLength < s->minLength) s->maxLength = s->minLength;
    }
    const auto text = [&](std::string_view both, std::string_view left, std::string_view right, auto&& set) {
        const auto v = t.PerSide(both, left, right);
        // Addition values are cleaned to DNA letters before they replace the side's 5' or 3'
        // additions.
        if (v.left) set(l, core::CleanDna(*v.left));
        if (v.right) set(r, core::CleanDna(*v.right));
    };
    text(
        "-add5e=", "ladd5e=", "radd5e=", [](PrimerSideSettings& s, std::string v) { s.add5 = std::move(v); });
    text(
        "-add3e=", "ladd3e=", "radd3e=", [](PrimerSideSettings& s, std::string v) { s.add3 = std::move(v); });

    // End patterns run to the next "!" rather than to a blank.
    const auto patternValue = [&](std::string_view key) -> std::optional<std::string> {
        const std::size_t at = t.Find(key);
        if (at == kNotFound) return std::nullopt;
        // Because the value stops at '!', patterns may hold blanks, as "wss ssa" does. A key with
        // no later '!' gives no value.
        const std::size_t bang = core::FindChar(t.Text(), '!', at + key.size());
        if (bang == kNotFound) return std::nullopt;
        return NormalizeEndPattern(t.Text().substr(at + key.size(), bang - at - key.size()));
    };
    const auto pattern = [&](std::string_view both, std::string_view left, std::string_view right,
                             auto member) {
        // The both-sides value is looked up once and used for any side without its own key. A
        // present one-side key that lacks its '!' leaves that side unchanged, even when the
        // both-sides value exists.
        const auto b = patternValue(both);
        const auto lv = t.Has(left) ? patternValue(left) : b;
        const auto rv = t.Has(right) ? patternValue(right) : b;
        if (lv) l.*member = *lv;
        if (rv) r.*member = *rv;
    };
    pattern("-c5=", "lc5=", "-rc5=", &PrimerSideSettings::pattern5);
    pattern("-c3=", "lc3=", "-rc3=", &PrimerSideSettings::pattern3);

    // Loop tails: "/N" after the key; without one, or N = 0, the side's min length.
    const auto loop = [&](PrimerSideSettings& side, std::string_view oneSide) {
        const std::size_t at = t.Find(t.Has(oneSide) ? oneSide : "-loop");
        if (at == kNotFound) return;
        // 5 is the length of "-loop". "-loop/12 " gives 12 to each side without its own key.
        // "-loop " or "-loop/0 " gives the side's minimum length, already repaired above.
        const auto n = SlashNumber(t, at, t.Has(oneSide) ? oneSide.size() : 5);
        side.loop = n && *n != 0 ? static_cast<std::int32_t>(*n) : side.minLength;
    };
    loop(l, "-lloop");
    loop(r, "-rloop");

    // Temperatures and CG% are whole numbers from 6 to 80.
    const auto ranged = [&](std::string_view both, std::string_view left, std::string_view right,
                            float PrimerSideSettings::*member) {
        const auto v = t.PerSide(both, left, right);
        const auto apply = [&](PrimerSideSettings& s, std::optional<std::string_view> value) {
            if (!value) return;
            const std::int32_t n = ParseUnsigned(*value);
            // Out-of-range numbers are ignored rather than clamped, so "-mxtm=90" keeps the
            // earlier maximum.
            if (n >= 6 && n <= 80) s.*member = static_cast<float>(n);
        };
        apply(l, v.left);
        apply(r, v.right);
    };
    ranged("-mntm10=", "lmntm10=", "rmntm10=", &PrimerSideSettings::minTm10);
    ranged("-mxtm10=", "lmxtm10=", "rmxtm10=", &PrimerSideSettings::maxTm10);
    ranged("-mntm=", "lmntm=", "rmntm=", &PrimerSideSettings::minTm);
    ranged("-mxtm=", "lmxtm=", "rmxtm=", &PrimerSideSettings::maxTm);
    ranged("-mncg=", "lmncg=", "rmncg=", &PrimerSideSettings::minCg);
    ranged("-mxcg=", "lmxcg=", "rmxcg=", &PrimerSideSettings::maxCg);

    // Quality threshold 1..149; the right side knows only the both-sides form.
    const auto quality = [](PrimerSideSettings& s, std::optional<std::string_view> value) {
        if (!value) return;
        const std::int32_t n = ParseUnsigned(*value);
        // 0 and 150 are ignored, leaving the window's 70 or 0.
        if (n >= 1 && n <= 149) s.quality = Byte(n);
    };
    quality(l, t.Has("lq=") ? t.Value("lq=") : t.Value("-q="));
    quality(r, t.Value("-q="));

    // Copy test: tested in this order, each present key setting its side(s).
    const std::pair<std::string_view, std::pair<int, std::uint8_t>> copyKeys[] = {
        {"-ct=yes", {0, 1}}, {"-ct=no", {0, 0}},   {"-lct=yes", {1, 1}},
        {"-lct=no", {1, 0}}, {"-rct=yes", {2, 1}}, {"-rct=no", {2, 0}}};
    // All six keys are checked and later entries win, so "-ct=yes -lct=no" leaves the left side
    // off and the right side on. effect.first is 0 for both sides, 1 for left and 2 for right.
    for (const auto& [key, effect] : copyKeys) {
        if (!t.Has(key)) continue;
        if (effect.first != 2) l.copyTest = effect.second;
        if (effect.first != 1) r.copyTest = effect.second;
    }
    const auto flag = [&](std::initializer_list<std::string_view> both,
                          std::initializer_list<std::string_view> left,
                          std::initializer_list<std::string_view> right,
                          std::uint8_t PrimerSideSettings::*member, std::uint8_t value) {
        const auto any = [&](std::initializer_list<std::string_view> keys) {
            return std::any_of(keys.begin(), keys.end(), [&](std::string_view k) { return t.Has(k); });
        };
        // Each flag only sets its one value where a key is present. Absent keys keep the window's
        // setting, so a header can turn overlapping off or the other switches on, never the
        // reverse.
        if (any(both)) l.*member = r.*member = value;
        if (any(left)) l.*member = value;
        if (any(right)) r.*member = value;
    };
    flag({"-op=no"}, {"lop=no"}, {"rop=no"}, &PrimerSideSettings::overlapping, 0);
    flag({"-dfs"}, {"ldfs"}, {"rdfs"}, &PrimerSideSettings::difficult, 1);
    flag({"-bst"}, {"lbst"}, {"rbst"}, &PrimerSideSettings::best, 1);
    flag({"-any"}, {"lany"}, {"rany"}, &PrimerSideSettings::any, 1);
    flag({"-protein"}, {"-lprotein"}, {"-rprotein"}, &PrimerSideSettings::protein, 1);
    flag({"-lowcg", "-lowgc"}, {"llowcg", "llowgc"}, {"rlowcg", "rlowgc"}, &PrimerSideSettings::lowCg, 1);
    // LUX primers end in a fluorophore-quenching 3' motif.
    if (t.Has("-lux")) {
        for (auto* s : {&l, &r}) s->lux = 1, s->pattern3 = "tcg tgc tcc";
    }
    // The one-side LUX keys run after "-lux", so their own 3' pattern replaces the both-sides one
    // for that side.
    if (t.Has("-llux")) l.lux = 1, l.pattern3 = "tns nts";
    if (t.Has("-rlux")) r.lux = 1, r.pattern3 = "tns nts";
}

// "lpd"/"rpd" and "-pd" regions: N1-N2, or N-e for the last N bases.
void PrimerRegions(const HeaderText& t, std::string_view oneSide, std::int32_t length,
                   std::vector<DesignRegion>& regions) {
    // Each search resumes one past the last match and prefers the one-side key. "-pd" is used only
    // when no further one-side key exists from that point.
    std::size_t previous = 0;
    bool first = true;
    while (regions.size() < kMaxRegions) {
        const std::size_t from = first ? 0 : previous + 1;
        std::size_t at = t.Find(oneSide, from);
        if (at == kNotFound) at = t.Find("-pd", from);
        if (at == kNotFound) return;
        previous = at;
        first = false;
        // Both keys are three letters long, so the first number starts at at + 3. For "lpd50-e "
        // with a 1000-nt sequence, n1 is 50 and the region is 950..1000. The second number is read
        // from the dash up to the blank.
        const std::size_t dash = core::FindChar(t.Text(), '-', at + 4);
        // `previous` is already updated, so a key without a dash is skipped and the search moves
        // on.
        if (dash == kNotFound) continue;
        const std::int32_t n1 = ParseUnsigned(std::string_view(t.Text()).substr(at + 3, dash - at - 3));
        const std::size_t blank = core::FindChar(t.Text(), ' ', dash);
        // With no blank after the dash, the region starts at n1 and has end 0.
        if (blank == kNotFound) {
            AddRegion(regions, {n1, 0, 0});
            continue;
        }
        const std::string_view second = std::string_view(t.Text()).substr(dash, blank - dash);
        if (second.find("-e") != std::string_view::npos)
            AddRegion(regions, {SaturateToInt32(std::int64_t{length} - n1), length, 0});
        else
            AddRegion(regions, {n1, ParseUnsigned(second), 0});
    }
}

// A "-tag" value "N1-N2/F" gives a left region of F bases ending at N1 and a right region of F
// bases starting at N2. F defaults to 200 and is reset to 200 outside 20..1000. For example,
// "-tag500-900/100 " on a 950-nt sequence gives left 400..500 and right 900..950.
void TagRegions(const HeaderText& t, std::int32_t length, TaskOptions& o) {
    for (std::size_t at = t.Find("-tag"); at != kNotFound && o.leftRegions.size() < kMaxRegions;
         at = t.Find("-tag", at + 1)) {
        const auto value = t.ValueAt(at, 4);
        if (!value) continue;
        const std::size_t dash = value->find('-');
        if (dash == std::string_view::npos) continue;
        const std::int32_t n1 = ParseUnsigned(value->substr(0, dash));
        const std::string_view rest = value->substr(dash + 1);
        const std::size_t slash = rest.find('/');
        const std::int32_t n2 = ParseUnsigned(rest.substr(0, slash));
        std::int32_t flank = slash == std::string_view::npos ? 200 : ParseUnsigned(rest.substr(slash + 1));
        if (flank < 20 || flank > 1000) flank = 200;
        DesignRegion left{n1 - flank, n1, 0};
        DesignRegion right{n2, SaturateToInt32(std::int64_t{n2} + flank), 0};
        // Ends are clipped first, so the start checks below compare against ends inside the
        // sequence.
        for (auto* region : {&left, &right})
            if (region->end > length) region->end = length;
        // A right start beyond the clipped end, or a left start beyond the right end, falls back
        // to 1 instead of giving an empty region.
        if (right.start > right.end) right.start = 1;
        if (left.start > right.end) left.start = 1;
        for (auto* region : {&left, &right})
            if (region->start < 1) region->start = 1;
        AddRegion(o.leftRegions, left);
        AddRegion(o.rightRegions, right);
    }
}

// Each key hit marks its side or sides as SNP designs, even when its site text is not found. The
// site is the first exact match of the cleaned value. For example, "acgt" found at 0-based 99
// gives q 100 and e 103. With maxLength 23 that makes left 77..103 and, on a 1000-nt sequence,
// right 100..123.
void SnpRegions(HeaderText& t, const std::string& sequence, TaskOptions& o) {
    const auto length = static_cast<std::int32_t>(sequence.size());
    const std::pair<std::string_view, int> keys[] = {{"-snp=", 0}, {"lsnp=", 1}, {"rsnp=", 2}};
    for (const auto& [key, side] : keys) {
        for (std::size_t at = t.Find(key); at != kNotFound; at = t.Find(key, at + 1)) {
            if (side != 2) o.left.snp = 1;
            if (side != 1) o.right.snp = 1;
            const auto value = t.ValueAt(at, key.size());
            if (!value) continue;
            const std::string x = core::CleanDna(core::ToLower(core::Trim(*value)));
            // An empty cleaned value is skipped rather than searched, since it would match at the
            // very start.
            const std::size_t found = x.empty() ? kNotFound : sequence.find(x);
            if (found == kNotFound) continue;
            const auto q = SaturateToInt32(static_cast<std::int64_t>(found) + 1);
            const auto e = SaturateToInt32(std::int64_t{q} + static_cast<std::int64_t>(x.size()) - 1);
            // The site text is blanked so that no later key reads letters of it.
            t.Blank(at, at + key.size() + value->size());
            if (side != 2) {
                const std::int64_t max = o.left.maxLength;
                AddRegion(o.leftRegions, e - max <= 1 ? DesignRegion{1, q, 0}
                                                      : DesignRegion{SaturateToInt32(q - max), e, 0});
            }
            if (side != 1) {
                const std::int64_t max = o.right.maxLength;
                AddRegion(o.rightRegions, q + max >= length ? DesignRegion{q, length, 0}
                                                            : DesignRegion{q, SaturateToInt32(q + max), 0});
            }
        }
    }
}

// Only the first '(' is read, as "(min-max)"; "(100-500)" gives 100 and 500. The limits are then
// held whether or not a range was given: the minimum at least 30, the maximum at most 10000 and
// never below the minimum.
void ProductSize(const HeaderText& t, TaskOptions& o) {
    const std::string& text = t.Text();
    const std::size_t open = core::FindChar(text, '(');
    if (open != kNotFound) {
        const std::size_t dash = core::FindChar(text, '-', open + 1);
        const std::size_t close = dash == kNotFound ? kNotFound : core::FindChar(text, ')', dash + 1);
        if (close != kNotFound) {
            o.minProduct = ParseUnsigned(std::string_view(text).substr(open + 1, dash - open - 1));
            o.maxProduct = ParseUnsigned(std::string_view(text).substr(dash + 1, close - dash - 1));
        }
    }
    if (o.minProduct < 30) o.minProduct = 30;
    if (o.maxProduct > 10000) o.maxProduct = 10000;
    if (o.maxProduct < o.minProduct) o.maxProduct = o.minProduct;
}

// Slash-separated values from `at` to two characters before the next blank, the first part
// (the key) left out.
std::optional<std::vector<std::string_view>> SlashParts(const HeaderText& t, std::size_t at) {
    const std::size_t blank = core::FindChar(t.Text(), ' ', at);
    // A blank right at `at` would make the length below underflow, so it gives no parts.
    if (blank == kNotFound || blank < at + 1) return std::nullopt;
    // The view stops one character before the blank. For "frame/1/22 " it is "frame/1/2", and the
    // parts are "1" and "2".
    std::string_view text = std::string_view(t.Text()).substr(at, blank - 1 - at);
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t slash = text.find('/', from);
        parts.push_back(
            text.substr(from, slash == std::string_view::npos ? std::string_view::npos : slash - from));
        if (slash == std::string_view::npos) break;
        from = slash + 1;
    }
    parts.erase(parts.begin());
    return parts;
}

// "mpcrtag" turns overlapping on for both sides. Its slash values are stored as read; values
// missing from the list count as 0. Value 1 ends a 200-nt left region. value(2) * value(0) +
// value(1) - 4 starts a 200-nt right region. For example, {2, 500, 12} gives left 300..500 and
// right 520..720.
void MultiplexTags(const HeaderText& t, std::int32_t length, TaskOptions& o) {
    const std::size_t at = t.Find("mpcrtag");
    if (at == kNotFound) return;
    o.left.overlapping = o.right.overlapping = 1;
    o.multiplexTag = true;
    // Positions, repeat units and counts: a value beyond the 32-bit whole numbers reads 0, as
    // whole numbers do, so that the product sizes computed from them stay finite.
    constexpr float kLargestTag = 2147483647.0f;
    if (const auto parts = SlashParts(t, at))
        for (auto part : *parts) {
            const float v = core::ParseReal(part);
            o.tagValues.push_back(v > kLargestTag ? 0.0f : v);
        }
    const auto value = [&](std::size_t i) {
        return i < o.tagValues.size() ? static_cast<double>(o.tagValues[i]) : 0.0;
    };
    const std::int32_t end = core::RoundToInt32(std::trunc(value(1)));
    DesignRegion left{SaturateToInt32(std::int64_t{end} - 200), end, 0};
    // A left end past the sequence is pulled back to the sequence length minus the side's maximum
    // primer length.
    if (left.end > length) left.end = SaturateToInt32(std::int64_t{length} - o.left.maxLength);
    if (left.start < 0) left.start = 1;
    const std::int32_t rightStart = core::RoundToInt32(std::trunc(value(2) * value(0) + value(1) - 4));
    AddRegion(o.leftRegions, left);
    AddRegion(o.rightRegions, {rightStart, SaturateToInt32(std::int64_t{rightStart} + 200), 0});
}

// Each probe key followed by "N1-N2 " adds the same region to both sides, with kind 2 for
// "-hairpin" and 1 for the others. A "-taqman" key sets the 5' pattern "hhn". A beacon sets the
// window's stem as the 5' addition and its reverse complement as the 3' addition, on both sides.
void ProbeRegions(std::string_view header, TaskOptions& o, const MainWindowSwitches& switches) {
    const std::pair<std::string_view, std::uint8_t> keys[] = {
        {"-taqman", 1}, {"-microarray", 1}, {"-mb", 1}, {"-hairpin", 2}};
    const auto beacon = [&] {
        for (auto* s : {&o.left, &o.right}) {
            s->add5 = switches.stem;
            s->add3 = core::TransformSequence(switches.stem, core::kReverseComplement);
        }
    };
    for (const auto& [key, kind] : keys) {
        for (std::size_t at = core::Find(header, key); at != kNotFound;
             at = core::Find(header, key, at + 1)) {
            const std::size_t dash = core::FindChar(header, '-', at + key.size());
            const std::size_t blank = dash == kNotFound ? kNotFound : core::FindChar(header, ' ', dash);
            if (blank == kNotFound) continue;
            const std::int32_t n1 = ParseUnsigned(header.substr(at + key.size(), dash - at - key.size()));
            // As in PrimerRegions, the second number is read from the dash up to the blank.
            const std::int32_t n2 = ParseUnsigned(header.substr(dash, blank - dash));
            AddRegion(o.leftRegions, {n1, n2, kind});
            AddRegion(o.rightRegions, {n1, n2, kind});
            if (key == "-taqman") o.left.pattern5 = o.right.pattern5 = "hhn";
            if (key == "-mb") beacon();
        }
    }
    // The main-window switches apply even when the header has no probe key, after any key-driven
    // settings.
    if (switches.TagManDesign) o.left.pattern5 = o.right.pattern5 = "hhn";
    if (switches.BeaconDesign) beacon();
}

// An optional "/F" flank, 10..1000 and otherwise 100, sets the size of the regions around each
// repeat locus found. For a locus at 500..530 with flank 100, the left region is 400..504 and the
// right 526..630, each reaching 4 bases into the repeat.
void SsrRegions(std::string_view header, const std::string& sequence, TaskOptions& o) {
    const std::size_t at = core::Find(header, "-ssr");
    if (at == kNotFound) return;
    std::int32_t flank = 100;
    // at + 4 < size guards the index when "-ssr" closes the header.
    if (at + 4 < header.size() && header[at + 4] == '/') {
        const std::size_t blank = core::FindChar(header, ' ', at + 4);
        if (blank != kNotFound) {
            flank = ParseUnsigned(header.substr(at + 5, blank - at - 5));
            if (flank < 10 || flank > 1000) flank = 100;
        }
    }
    const auto loci = repeats::FindSsrLoci(sequence);
    for (const auto& locus : loci) {
        AddRegion(o.leftRegions, {locus.start - flank, locus.start + 4, 0});
        AddRegion(o.rightRegions, {locus.end - 4, locus.end + flank, 0});
    }
    // Counts every locus found, including any whose regions were dropped at the cap.
    o.ssrLoci = static_cast<std::int32_t>(loci.size());
}

void Frames(const HeaderText& t, TaskOptions& o) {
    const std::size_t at = t.Find("frame");
    if (at == kNotFound) return;
    // Explicit codes follow a slash right after "frame". A bare "frame" gives {11, 22, 33}.
    if (at + 5 < t.Text().size() && t.Text()[at + 5] == '/') {
        if (const auto parts = SlashParts(t, at))
            for (auto part : *parts) o.frames.push_back(Byte(ParseUnsigned(part)));
    } else {
        o.frames = {11, 22, 33};
    }
}

// Computes a searched candidate's measures from the primer with its tails, and both quality fields
// take the same score. The frame is the position's class: positions 1, 2, 3 and 4 give 1, 2, 3 and
// 1, and position 0 (not found) gives 3. A 21-letter tailed primer at 100 of sequence 2 on the
// left is named "fixedF2_100-120".
PrimerCandidate FixedCandidate(const std::string& given, std::int32_t position, bool left, int sequenceIndex,
                               std::int32_t region, const PrimerSideSettings& side,
                               const core::ReactionConditions& conditions) {
    PrimerCandidate c;
    const std::string primer = WithTails(given, side);  // LUX and loop tails as for searched primers
    c.text = primer;
    c.position = position;
    c.strand = left ? 1 : 0;
    c.frame = static_cast<std::uint8_t>((position + 2) % 3 + 1);
    c.tm = oligo::MeltingTemperature(primer, conditions);
    c.tm3 = oligo::Tm10(primer, conditions);
    c.cg = core::ComputeComposition(primer).cgPercent;
    c.molecularWeight = core::MolecularWeight(primer);
    c.quality = c.quality2 = oligo::PrimerQualityScore(primer);
    c.region = region;
    c.fixed = true;
    // Marked F (left) or R (right); the position range as in the names of searched candidates.
    c.name = std::string("fixed") + (left ? "F" : "R") + std::to_string(sequenceIndex) + "_" +
             std::to_string(position) + "-" +
             std::to_string(position + static_cast<std::int32_t>(primer.size()) - 1);
    return c;
}

// Each accepted "fp=" value is searched on both strands of the sequence. Every site adds one
// candidate to the side its strand gives, so a primer matching twice yields two. Only accepted
// keys count toward the 255-key limit.
void FixedPrimers(const HeaderText& t, const std::string& sequence, int sequenceIndex,
                  const core::ReactionConditions& conditions, TaskOptions& o) {
    std::size_t keys = 0;
    for (std::size_t at = t.Find("fp="); at != kNotFound && keys < kMaxRegions; at = t.Find("fp=", at + 1)) {
        const auto value = t.ValueAt(at, 3);
        if (!value) continue;
        const std::string primer = core::CleanDna(core::ToLower(*value));
        // Longer than any primer a design makes: no primer, like any value out of range.
        if (primer.empty() || primer.size() > static_cast<std::size_t>(kLongestPrimerLength)) continue;
        ++keys;
        // Only a preceding 'l', as in "lfp=", marks the left side. This matters only for a primer
        // with no site.
        const bool leftKey = at > 0 && t.Text()[at - 1] == 'l';
        insilico::SiteSearchParameters params{8, 15, static_cast<int>(primer.size()) - 3, 2, 0.81};
        const auto sites = insilico::FindPrimerSites(sequence, primer, params);
        // A fixed primer adds no design region: it pairs with the other side's primers of every
        // region (region 0), and the side's searched candidates are each listed once.
        const auto add = [&](bool left, std::int32_t position) {
            auto& list = left ? o.fixedLeft : o.fixedRight;
            if (list.size() >= kMaxFixedPrimers) return;
            list.push_back(FixedCandidate(primer, position, left, sequenceIndex, 0, left ? o.left : o.right,
                                          conditions));
        };
        for (const auto& site : sites) add(site.strand == 1, site.position);
        if (sites.empty()) add(leftKey, 0);  // kept as given, at position 0: not found
    }
}

}  // namespace

// Design text of three characters or fewer counts as none, and the record's header is used as is.
// Otherwise the header name, the global options and the design text are joined. The design text
// written by OptionText already begins with a blank, and the closing " \r\n" gives the last value
// the blank that ValueAt needs.
std::string OptionTextFor(const seqio::SequenceRecord& record, std::string_view globalOptions,
                          std::string_view designOptionText) {
    if (designOptionText.size() <= 3) return record.header;
    std::string text = ">" + core::HeaderName(record.header);
    if (!globalOptions.empty()) text += " " + std::string(globalOptions);
    return text + std::string(designOptionText) + " \r\n";
}

// Option text and record header are lower-cased, so keys match in any case. SnpRegions may blank
// letters in t, but not in the header copy, which the probe, SSR and no-design keys read.
TaskOptions ParseTaskOptions(int sequenceIndex, std::string optionText, const seqio::SequenceRecord& record,
                             const DesignInputs& inputs, const MainWindowSwitches& switches) {
    TaskOptions o;
    HeaderText t(core::ToLower(optionText));
    const std::string header = core::ToLower(record.header);
    // Protein records are designed on their back-translated, degenerate DNA.
    const bool protein = switches.kind == seqio::SequenceKind::Protein;
    const std::string sequence =
        protein ? core::BackTranslateProtein(record.protein) : core::CleanDna(record.sequence);
    const auto length = static_cast<std::int32_t>(sequence.size());

    o.pcrType = switches.pcrType;
    o.groupMode = switches.groupMode;
    // Later keys win; "ipcr" with "mpcr" gives type 2, and "mpcr" also matches inside "mpcrtag".
    if (t.Has("ipcr")) o.pcrType = 0;
    if (t.Has("npcr")) o.pcrType = 1;
    if (t.Has("mpcr")) o.pcrType = 2;
    if (t.Has("gspcr")) o.groupMode = 1;
    if (t.Has("upcr")) o.groupMode = 2;

    // Side settings are applied before the region sources because SNP and multiplex regions read
    // each side's repaired maxLength.
    o.left = o.right = StartingSettings(inputs, sequence);
    ApplySideSettings(t, o.left, o.right);

    // Regions are appended in this order, so the "pd" regions come first in each side's list, and
    // every source shares the 255 cap.
    PrimerRegions(t, "lpd", length, o.leftRegions);
    PrimerRegions(t, "rpd", length, o.rightRegions);
    TagRegions(t, length, o);
    SnpRegions(t, sequence, o);
    ProductSize(t, o);
    MultiplexTags(t, length, o);
    ProbeRegions(header, o, switches);
    SsrRegions(header, sequence, o);
    Frames(t, o);
    FixedPrimers(t, sequence, sequenceIndex, inputs.conditions, o);
    if (core::Find(header, "-lnpd") != kNotFound) o.left.designEnabled = 0;
    if (core::Find(header, "-rnpd") != kNotFound) o.right.designEnabled = 0;
    if (core::Find(header, "-npd") != kNotFound) o.left.designEnabled = o.right.designEnabled = 0;

    // The reference dataset, matched to the record by name.
    const int mode = inputs.parameters->synchronizingMode;
    // Mode 1 keeps the reference entries whose lower-cased header begins with the record header's
    // first word; mode 2 keeps all others. Kept sequences are joined with leading blanks. When
    // none qualifies, both sides get an empty reference text in place of the dataset text.
    if ((mode == 1 || mode == 2) && inputs.reference && !inputs.reference->empty()) {
        const std::string name = header.substr(0, header.find(' '));
        std::string reference;
        for (const auto& entry : *inputs.reference) {
            const bool sameName = core::ToLower(entry.header).rfind(name, 0) == 0;
            if (sameName == (mode == 1)) reference += " " + entry.sequence;
        }
        o.left.referenceText = o.right.referenceText = reference;
    }
    if (protein) o.left.protein = 1;
    for (auto [side, regions] : {std::pair{&o.left, &o.leftRegions}, std::pair{&o.right, &o.rightRegions}}) {
        // A side with no region from any source designs over the whole sequence, 1..length with
        // kind 0, so regionCount is never 0.
        if (regions->empty()) regions->push_back({1, length, 0});
        side->regionCount = static_cast<std::int32_t>(regions->size());
    }
    return o;
}

}  // namespace amplora::design
