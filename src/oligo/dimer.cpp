/*
 * Finds antiparallel duplexes between two oligos. The shorter one is reverse-complemented, each of
 * its seed words is searched in the longer one, and every hit is extended right and then left,
 * bridging single mismatches. An accepted duplex is entered into an occupancy map, and later hits
 * inside it are skipped. A second pass classifies the duplexes by where they touch the oligo ends,
 * drops short internal ones, and optionally draws each as three text rows.
 */
#include "oligo/dimer.hpp"

#include <algorithm>

#include "core/sequence_ops.hpp"
#include "core/text.hpp"

namespace amplora::oligo {

namespace {

// startA is on the longer oligo A, and startB is on B's reverse complement. length counts the
// columns spanned, bridged mismatches included, and paired counts the matching columns.
struct Duplex {
    int startA, startB, length, paired;  // 1-based starts
};

// For every position of A, the numbers of the duplexes that cover it, in slots; 0 is empty.
// Starts with 21 slots and grows when a duplex finds none free.
class OccupancyMap {
  public:
    explicit OccupancyMap(int lengthA) : rows_(static_cast<std::size_t>(lengthA) + 2) {}

    // Reads the slots of row q in order and stops at the first empty one. It reports a hit when a
    // duplex entered there spans p on B strictly after its start.
    bool Covers(int q, int p, const std::vector<Duplex>& duplexes) const {
        for (int number : rows_[static_cast<std::size_t>(q)]) {
            if (number == 0) break;
            const Duplex& d = duplexes[static_cast<std::size_t>(number) - 1];
            if (d.startB < p && p < d.startB + d.length) return true;
        }
        return false;
    }

    // The slot is the first empty one in the new duplex's start row, or the first one holding a
    // duplex that ends before the new one ends. The new number then goes into that slot in every
    // row it spans, overwriting what was there.
    void Enter(int number, const std::vector<Duplex>& duplexes) {
        const Duplex& added = duplexes[static_cast<std::size_t>(number) - 1];
        std::vector<int>& first = rows_[static_cast<std::size_t>(added.startA)];
        std::size_t slot = 0;
        for (; slot < first.size(); ++slot) {
            const int held = first[slot];
            if (held == 0) break;
            const Duplex& d = duplexes[static_cast<std::size_t>(held) - 1];
            if (d.startA + d.length < added.startA + added.length) break;
        }
        for (int row = added.startA; row < added.startA + added.length; ++row) {
            std::vector<int>& slots = rows_[static_cast<std::size_t>(row)];
            // A row grows to at least 21 slots, or to slot + 1 when that is larger, and the new
            // slots are zero.
            if (slots.size() <= slot) slots.resize(std::max<std::size_t>(slot + 1, kSlots), 0);
            slots[slot] = number;
        }
    }

  private:
    static constexpr std::size_t kSlots = 21;
    std::vector<std::vector<int>> rows_;
};

// Later checks override earlier ones, so a 3'-end kind wins over end-to-end. Example: lengths 20
// and 10, starts 1 and 1, length 10: the first check gives end-to-end, and the fourth fails
// because endA 10 < 19.
DimerKind Classify(const Duplex& d, int lengthA, int lengthB) {
    const int endA = d.startA + d.length - 1;
    const int endB = d.startB + d.length - 1;
    DimerKind kind = kInternal;
    if (d.startB == 1 && d.startA == 1) kind = kEndToEnd;              // B's 3' end against A's 5' end
    if (endB == lengthB && endA == lengthA) kind = kEndToEnd;          // A's 3' end against B's 5' end
    if (d.startB == 1 && d.startA > 1) kind = kThreeEnd;               // B's 3' end inside A
    if (endA >= lengthA - 1 && endB <= lengthB - 2) kind = kThreeEnd;  // A's 3' end inside B
    return kind;
}

// The reference row lays out B's reverse complement exactly where the reversed B is drawn. A
// column where the top row equals the reference therefore holds a complementary pair. The
// two-letter end marks are skipped by starting the bars at column 2.
DimerDrawing Draw(const Duplex& d, std::string_view a, std::string_view b,
                  std::string_view bReverseComplement, DimerKind kind) {
    const int shift = d.startA - d.startB;
    const std::string reversed(b.rbegin(), b.rend());  // B written 3'->5', not complemented
    const std::string lead(static_cast<std::size_t>(std::abs(shift)), ' ');
    DimerDrawing drawing;
    drawing.kind = kind;
    drawing.top = (shift < 0 ? lead : "") + "5-" + std::string(a) + "->";
    drawing.bottom = (shift > 0 ? lead : "") + "<-" + reversed + "-5";
    const std::string reference = (shift > 0 ? lead : "") + "<-" + std::string(bReverseComplement) + "-5";
    // Bars mark every column where the strands as drawn are complementary.
    drawing.bar = "  ";
    for (std::size_t c = 2; c + 2 < reference.size(); ++c)
        drawing.bar += c < drawing.top.size() && drawing.top[c] == reference[c] ? '|' : ' ';
    return drawing;
}

}  // namespace

DimerResult DimerSearch(const DimerParameters& in) {
    DimerResult result;
    // A is the longer oligo, or the first one on a tie; only B is reverse-complemented.
    const bool firstLonger = in.first.size() >= in.second.size();
    const std::string_view a = firstLonger ? in.first : in.second;
    const std::string_view b = firstLonger ? in.second : in.first;
    if (b.size() < 6 || a.size() > 500) return result;

    const int seed = std::clamp(in.seed, 2, 7);
    const int minimalLength = in.minimalLength < seed ? seed + 2 : in.minimalLength;
    const int minimalInternal =
        in.minimalInternalLength < minimalLength ? minimalLength + 5 : in.minimalInternalLength;
    // Example: a similarity of 80 becomes 0.8, and the threshold of 0.79 still accepts exactly 80%
    // despite floating-point rounding.
    double similarity = in.similarity > 1 ? in.similarity / 100 : in.similarity;
    similarity = std::clamp(similarity, 0.5, 1.0);
    const double threshold = similarity - 0.01;

    const auto la = static_cast<int>(a.size());
    const auto lb = static_cast<int>(b.size());
    const std::string bc = core::TransformSequence(b, core::kReverseComplement);
    // 1-based letters of A and of B's reverse complement.
    const auto A = [&](int i) { return a[static_cast<std::size_t>(i) - 1]; };
    const auto Bc = [&](int i) { return bc[static_cast<std::size_t>(i) - 1]; };

    std::vector<Duplex> duplexes;
    OccupancyMap occupancy(la);
    // With lb 10 and seed 3, p runs from 1 to 6, and the last word covers letters 6 to 8 of the
    // reverse complement.
    for (int p = 1; p <= lb - seed - 1; ++p) {
        const std::string_view word =
            std::string_view(bc).substr(static_cast<std::size_t>(p) - 1, static_cast<std::size_t>(seed));
        for (std::size_t hit = core::Find(a, word, 0); hit != core::kNotFound;) {
            const int q = static_cast<int>(hit) + 1;
            // A hit inside an already recorded duplex would only find that duplex again.
            if (occupancy.Covers(q, p, duplexes)) {
                hit = core::Find(a, word, hit + 1);
                continue;
            }
            int j = seed, paired = seed;
            // A single mismatch is bridged only when the next pair matches; that match is counted
            // once, and j moves past both letters.
            while (p + j <= lb && q + j <= la) {
                if (A(q + j) == Bc(p + j)) {
                    ++paired, ++j;
                } else if (q + j + 1 <= la && p + j + 1 <= lb && A(q + j + 1) == Bc(p + j + 1)) {
                    ++paired, j += 2;  // one mismatch bridged
                } else {
                    break;
                }
            }
            int k = 0;
            // Left extension adds its letters to j as well, so j ends as the whole duplex length
            // and k is the shift of the start.
            while (q - k - 1 >= 1 && p - k - 1 >= 1) {
                if (A(q - k - 1) == Bc(p - k - 1)) {
                    ++paired, ++j, ++k;
                } else if (q - k - 2 >= 1 && p - k - 2 >= 1 && A(q - k - 2) == Bc(p - k - 2)) {
                    ++paired, j += 2, k += 2;
                } else {
                    break;
                }
            }
            const Duplex candidate{q - k, p - k, j, paired};
            // Example: j 10 with 8 paired gives 0.8 ≥ 0.79, so the duplex is accepted if 10
            // reaches minimalLength.
            if (j >= minimalLength && static_cast<double>(paired) / j >= threshold) {
                duplexes.push_back(candidate);
                occupancy.Enter(static_cast<int>(duplexes.size()), duplexes);
                hit = core::Find(a, word, static_cast<std::size_t>(q + j));  // resume at q + j + 1
            } else {
                hit = core::Find(a, word, hit + 1);
            }
        }
    }

    for (std::size_t n = 0; n < duplexes.size(); ++n) {
        const Duplex& d = duplexes[n];
        const DimerKind kind = Classify(d, la, lb);
        if (kind == kInternal && d.length < minimalInternal) continue;
        // Capacity is checked against Count(), which leaves out entry 0, before the drawing is
        // added.
        if (static_cast<std::size_t>(result.Count()) >= in.capacity) break;
        DimerDrawing drawing = in.drawings ? Draw(d, a, b, bc, kind) : DimerDrawing{{}, {}, {}, kind};
        // Entry 0 takes the first duplex found if it survives the filter, and then every 3'-end
        // duplex in turn, so it ends with the last 3'-end one. It receives a copy before the
        // drawing is moved into the list.
        if (n == 0 || kind == kThreeEnd) {
            result.drawings[0] = drawing;
            result.representative = true;
        }
        result.drawings.push_back(std::move(drawing));
    }
    return result;
}

}  // namespace amplora::oligo
