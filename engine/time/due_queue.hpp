#pragma once
// Things that come due at a time of one clock, in a min-heap: the earliest first, equal times in
// the order of their sequence numbers. Items that can no longer come due (Stale says so: a stopped
// routine, a killed tween, a destroyed target) are swept out whenever the heap has doubled since
// the last sweep, so that what was given up long before its time does not wait for it.
//
// The heap orders small keys (time, sequence, slot); the items stay put in slots of their own, so
// that sifting moves three numbers rather than an item with its handles.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace eng {

template <class T, class Stale>
class DueQueue {
public:
    struct Key {
        int64_t dueUs;
        uint64_t seq;
        uint32_t slot;
    };

    void push(int64_t dueUs, uint64_t seq, const T& item) { push(dueUs, seq, T(item)); }
    void push(int64_t dueUs, uint64_t seq, T&& item) {
        uint32_t slot;
        if (free_.empty()) {
            slot = uint32_t(items_.size());
            items_.push_back(std::move(item));
        } else {
            slot = free_.back();
            free_.pop_back();
            items_[slot] = std::move(item);
        }
        heap_.push_back({dueUs, seq, slot});
        std::push_heap(heap_.begin(), heap_.end(), later);
        if (heap_.size() < sweepAt_) return;
        std::erase_if(heap_, [this](const Key& k) {
            if (!Stale{}(items_[k.slot])) return false;
            release(k.slot);
            return true;
        });
        std::make_heap(heap_.begin(), heap_.end(), later);
        sweepAt_ = std::max<size_t>(kMinSweep, heap_.size() * 2);
    }
    // Hands every item due at nowUs or earlier to out, earliest first.
    template <class Out>
    void takeDue(int64_t nowUs, Out&& out) {
        if (anyDueBy(nowUs)) takeDueNow(nowUs, out);  // most frames take nothing: the check inlines
    }
    // The due time of the earliest item that can still come due (stale ones in front are dropped
    // on the way); INT64_MAX when there is none.
    int64_t nextDue() {
        if (!heap_.empty() && Stale{}(items_[heap_.front().slot])) dropStaleFront();
        return heap_.empty() ? INT64_MAX : heap_.front().dueUs;
    }
    bool empty() const { return heap_.empty(); }

    // Stepping the earliest item where it sits, for a queue whose items mostly come due one at a
    // time and go back in for a later time: one sift instead of a take and a push.
    // The earliest item's slot when it alone is due at nowUs (every other one later), else -1.
    int64_t loneDueSlot(int64_t nowUs) const {
        if (!anyDueBy(nowUs)) return -1;
        const size_t n = heap_.size();
        if ((n > 1 && heap_[1].dueUs <= nowUs) || (n > 2 && heap_[2].dueUs <= nowUs)) return -1;
        return heap_.front().slot;
    }
    T& at(uint32_t slot) { return items_[slot]; }
    // Counts the clears, so that a slot looked at before a clear is not taken for the same item.
    uint64_t clears() const { return clears_; }
    // Whether the item in slot is still the earliest, as it was loneDueSlot's.
    bool atFront(uint32_t slot) const { return !heap_.empty() && heap_.front().slot == slot; }
    // The earliest item comes due again at a later time (or the same): it sinks to its place.
    void requeueFront(int64_t dueUs, uint64_t seq) {
        const size_t n = heap_.size();
        Key k{dueUs, seq, heap_.front().slot};
        size_t i = 0;
        for (;;) {
            size_t c = 2 * i + 1;
            if (c >= n) break;
            if (c + 1 < n && later(heap_[c], heap_[c + 1])) ++c;
            if (!later(k, heap_[c])) break;
            heap_[i] = heap_[c];
            i = c;
        }
        heap_[i] = k;
    }
    // The earliest item leaves the queue.
    void dropFront() {
        const uint32_t slot = heap_.front().slot;
        std::pop_heap(heap_.begin(), heap_.end(), later);
        heap_.pop_back();
        release(slot);
    }
    // Whether some item, stale or not, is due at nowUs or earlier: a check that costs nothing.
    bool anyDueBy(int64_t nowUs) const { return !heap_.empty() && heap_.front().dueUs <= nowUs; }
    // Every item still queued, in no particular order.
    template <class F>
    void forEach(F&& f) const {
        for (const Key& k : heap_) f(items_[k.slot]);
    }
    void clear() {
        heap_.clear();
        items_.clear();
        free_.clear();
        sweepAt_ = kMinSweep;
        ++clears_;
    }

private:
    template <class Out>
    [[gnu::noinline]] void takeDueNow(int64_t nowUs, Out& out) {
        while (!heap_.empty() && heap_.front().dueUs <= nowUs) {
            const uint32_t slot = heap_.front().slot;
            std::pop_heap(heap_.begin(), heap_.end(), later);
            heap_.pop_back();
            T item = std::move(items_[slot]);
            release(slot);
            out(std::move(item));
        }
    }
    [[gnu::noinline]] void dropStaleFront() {
        while (!heap_.empty() && Stale{}(items_[heap_.front().slot])) {
            const uint32_t slot = heap_.front().slot;
            std::pop_heap(heap_.begin(), heap_.end(), later);
            heap_.pop_back();
            release(slot);
        }
    }
    static constexpr size_t kMinSweep = 64;
    // A function object rather than a function, so that the heap's sifting inlines it.
    struct Later {
        bool operator()(const Key& a, const Key& b) const {
            if (a.dueUs != b.dueUs) return a.dueUs > b.dueUs;
            return a.seq > b.seq;
        }
    };
    static constexpr Later later{};
    // A slot given back holds an empty item, so that what it held is let go at once.
    void release(uint32_t slot) {
        items_[slot] = T{};
        free_.push_back(slot);
    }
    std::vector<Key> heap_;
    std::vector<T> items_;
    std::vector<uint32_t> free_;
    size_t sweepAt_ = kMinSweep;
    uint64_t clears_ = 0;
};

}  // namespace eng
