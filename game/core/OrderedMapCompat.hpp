#pragma once
// The model's keyed tables use eng::OrderedMap (insertion order, so that saved files are stable).
// Until the codec module's header is on main, a minimal stand-in with the same interface is used;
// the model touches only: range-for over (first, second), find, contains, get, operator[], erase,
// keys, size, empty, clear.
#if __has_include("engine/codec/ordered_map.hpp")
#include "engine/codec/ordered_map.hpp"
#else
#include <list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V>
class OrderedMap {
public:
    using value_type = std::pair<const K, V>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    void clear() { items_.clear(); }

    iterator find(const K& key) {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) return it;
        return items_.end();
    }
    const_iterator find(const K& key) const {
        for (auto it = items_.begin(); it != items_.end(); ++it)
            if (it->first == key) return it;
        return items_.end();
    }
    bool contains(const K& key) const { return find(key) != items_.end(); }
    V& operator[](const K& key) {
        auto it = find(key);
        if (it != items_.end()) return it->second;
        items_.emplace_back(key, V{});
        return items_.back().second;
    }
    bool erase(const K& key) {
        auto it = find(key);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    V* get(const K& key) {
        auto it = find(key);
        return it == items_.end() ? nullptr : &it->second;
    }
    const V* get(const K& key) const {
        auto it = find(key);
        return it == items_.end() ? nullptr : &it->second;
    }
    std::vector<K> keys() const {
        std::vector<K> out;
        for (const auto& e : items_) out.push_back(e.first);
        return out;
    }
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.items_ == b.items_; }

private:
    std::list<value_type> items_;
};

}  // namespace eng
#endif
