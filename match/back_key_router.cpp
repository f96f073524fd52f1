/*
 * Rows are kept sorted by priority as they are inserted, so the owner of the keys is the first row
 * that is still alive and open. A key press also drops the rows whose owner has gone.
 */
#include "match/back_key_router.h"

#include <algorithm>
#include <utility>

namespace game {

void BackKeyRouter::add(Row row) {
    insert({std::move(row), {}, false});
}

void BackKeyRouter::add(Row row, const eng::Object& owner) {
    insert({std::move(row), eng::RefBase(const_cast<eng::Object*>(&owner)), true});
}

void BackKeyRouter::insert(Entry entry) {
    // upper_bound finds the first row with a greater priority: with 100, 200 and 300 in place, a
    // new 200 lands just before the 300.
    auto after =
        std::upper_bound(rows_.begin(), rows_.end(), entry.row.priority,
                         [](int priority, const Entry& e) { return priority < e.row.priority; });
    rows_.insert(after, std::move(entry));
}

const BackKeyRouter::Entry* BackKeyRouter::first() const {
    for (const Entry& e : rows_)
        if (!e.gone() && e.row.isOpen()) return &e;
    return nullptr;
}

std::optional<int> BackKeyRouter::owner() const {
    const Entry* e = first();
    return e ? std::optional<int>(e->row.priority) : std::nullopt;
}

void BackKeyRouter::route(bool back, bool confirm) {
    if (!(back || confirm)) return; // most frames: nobody is asked
    // Erasing comes before first(), whose pointer into rows_ might not survive it.
    std::erase_if(rows_, [](const Entry& e) { return e.gone(); });
    const Entry* e = first();
    if (!e) return;
    // The close action may add or drop rows, so the owner's actions are held apart.
    Row owner = e->row;
    if (back && owner.close) owner.close();
    if (confirm && owner.confirm) owner.confirm();
}

} // namespace game
