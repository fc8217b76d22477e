#pragma once
// Prototype values of one kind of record (monsters, skills, magics, talents), kept per type once
// they were read from the static tables in full: a battle makes many records of a kind, and
// each read of a table entry looks its keys up again. A read that failed is not kept (the next
// record reads, and logs, again). Whatever was kept is dropped when the writable tables are
// handed out (StaticTables::writeGeneration), so a record always gets what the tables hold.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/StaticTables.hpp"

template <class Values>
class PrototypeCache {
public:
    // The values kept for the type; none when not read in full since the tables were last written.
    const Values* find(int type) {
        sync();
        if (type < 0 || size_t(type) >= slots_.size() || !slots_[size_t(type)]) return nullptr;
        return &*slots_[size_t(type)];
    }

    void keep(int type, Values values) {
        sync();
        if (type < 0 || type > kMaxType) return;  // a damaged number is read every time
        if (size_t(type) >= slots_.size()) slots_.resize(size_t(type) + 1);
        slots_[size_t(type)] = std::move(values);
    }

private:
    static constexpr int kMaxType = 4096;

    void sync() {
        if (generation_ == StaticTables::writeGeneration()) return;
        slots_.clear();
        generation_ = StaticTables::writeGeneration();
    }

    uint64_t generation_ = 0;
    std::vector<std::optional<Values>> slots_;
};
