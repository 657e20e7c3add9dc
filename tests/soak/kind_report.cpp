/*
 * Tallies outcomes into rows keyed by kind number and variant, sums other reports into these rows,
 * and prints one table line per row; std::map keeps rows ordered by kind number, then variant, and
 * each row's reasons alphabetical.
 */
#include "soak/kind_report.h"

namespace soak {

void KindReport::add(const std::vector<Outcome>& items) {
    for (const Outcome& o : items) {
        // A kind and variant seen for the first time gets a zeroed row here.
        Row& row = rows_[{static_cast<int>(o.kind), o.variant}];
        ++row.due;
        // Each item lands in exactly one of aired, unexplained (empty reason) or its reason's
        // count.
        if (o.aired) ++row.aired;
        else if (o.reason.empty()) ++row.unexplained;
        else ++row.lost[o.reason];
    }
}

void KindReport::add(const KindReport& other) {
    for (const auto& [kind, theirs] : other.rows_) {
        Row& row = rows_[kind];
        row.due += theirs.due;
        row.aired += theirs.aired;
        row.unexplained += theirs.unexplained;
        // Reasons merge by name, so a reason seen in several seeds sums into one count.
        for (const auto& [reason, n] : theirs.lost) row.lost[reason] += n;
    }
}

long KindReport::unexplained() const {
    long n = 0;
    for (const auto& [kind, row] : rows_) n += row.unexplained;
    return n;
}

void KindReport::print(std::FILE* out, const std::string& indent) const {
    std::fprintf(out, "%s%-52s %6s %6s %6s  %s\n", indent.c_str(), "kind", "due", "aired", "no why", "lost, with the reason");
    for (const auto& [kind, row] : rows_) {
        std::string lost;
        // Lost counts {"a": 2, "b": 1} read "2 a; 1 b".
        for (const auto& [reason, n] : row.lost) lost += (lost.empty() ? "" : "; ") + std::to_string(n) + " " + reason;
        const std::string name = kindName(static_cast<Kind>(kind.first)) + (kind.second.empty() ? "" : ", " + kind.second);
        std::fprintf(out, "%s%-52s %6ld %6ld %6ld  %s\n", indent.c_str(), name.c_str(), row.due, row.aired, row.unexplained,
                     lost.c_str());
    }
}

}  // namespace soak
