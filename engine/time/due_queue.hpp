#pragma once
// Things that come due at a time of one clock, in a min-heap: the earliest first, equal times in
// the order of their sequence numbers. Items that can no longer come due (Stale says so: a stopped
// routine, a killed tween, a destroyed target) are swept out whenever the heap has doubled since
// the last sweep, so that what was given up long before its time does not wait for it.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

template <class T, class Stale>
class DueQueue {
public:
    struct Entry {
        int64_t dueUs;
        uint64_t seq;
        T item;
    };

    void push(int64_t dueUs, uint64_t seq, T item) {
        heap_.push_back({dueUs, seq, std::move(item)});
        std::push_heap(heap_.begin(), heap_.end(), later);
        if (heap_.size() < sweepAt_) return;
        std::erase_if(heap_, [](const Entry& e) { return Stale{}(e.item); });
        std::make_heap(heap_.begin(), heap_.end(), later);
        sweepAt_ = std::max<size_t>(kMinSweep, heap_.size() * 2);
    }
    // Hands every item due at nowUs or earlier to out, earliest first.
    template <class Out>
    void takeDue(int64_t nowUs, Out&& out) {
        while (!heap_.empty() && heap_.front().dueUs <= nowUs) {
            std::pop_heap(heap_.begin(), heap_.end(), later);
            out(std::move(heap_.back().item));
            heap_.pop_back();
        }
    }
    // The due time of the earliest item that can still come due (stale ones in front are dropped
    // on the way); INT64_MAX when there is none.
    int64_t nextDue() {
        while (!heap_.empty() && Stale{}(heap_.front().item)) {
            std::pop_heap(heap_.begin(), heap_.end(), later);
            heap_.pop_back();
        }
        return heap_.empty() ? INT64_MAX : heap_.front().dueUs;
    }
    bool empty() const { return heap_.empty(); }
    // Whether some item, stale or not, is due at nowUs or earlier: a check that costs nothing.
    bool anyDueBy(int64_t nowUs) const { return !heap_.empty() && heap_.front().dueUs <= nowUs; }
    // In heap order, not due order.
    const std::vector<Entry>& entries() const { return heap_; }
    void clear() {
        heap_.clear();
        sweepAt_ = kMinSweep;
    }

private:
    static constexpr size_t kMinSweep = 64;
    static bool later(const Entry& a, const Entry& b) {
        if (a.dueUs != b.dueUs) return a.dueUs > b.dueUs;
        return a.seq > b.seq;
    }
    std::vector<Entry> heap_;
    size_t sweepAt_ = kMinSweep;
};

}  // namespace eng
