#pragma once
// eng::OrderedMap<K,V>: a map that enumerates its entries in the order they were first inserted.
// Keyed tables of saved records are written in their enumeration order, so a hash map would make
// the same state produce different files; this keeps files stable and diffable.
// - assigning to an existing key replaces the value in place (the key keeps its position);
// - erasing keeps the order of the others;
// - lookups are hashed (std::hash<K> by default), so large tables stay cheap;
// - iterators and references stay valid until their own entry is erased (node-based storage).
// With a transparent Hash and KeyEq (see OrderedStringMap) find/contains/erase accept any type the
// two can compare, e.g. std::string_view for std::string keys.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eng {

template <class K, class V, class Hash = std::hash<K>, class KeyEq = std::equal_to<K>>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

private:
    static constexpr bool kTransparent =
        requires { typename Hash::is_transparent; } && requires { typename KeyEq::is_transparent; };
    template <class Q>
    static constexpr bool kLookupBy = kTransparent && !std::is_same_v<std::remove_cvref_t<Q>, K> &&
                                      !std::is_convertible_v<const Q&, const_iterator>;

public:

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (const auto& e : init) insert_or_assign(e.first, e.second);
    }
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { reindex(); }
    OrderedMap(OrderedMap&& other) noexcept = default;
    // Entries hold a const key, so a copy is built aside and swapped in.
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept = default;

    void swap(OrderedMap& other) noexcept {
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }

    iterator find(const K& key) { return findIn(*this, key); }
    const_iterator find(const K& key) const { return findIn(*this, key); }
    bool contains(const K& key) const { return index_.find(key) != index_.end(); }
    // The value under key, or nullptr.
    V* get(const K& key) { return getIn(*this, key); }
    const V* get(const K& key) const { return getIn(*this, key); }

    // The same lookups by any key-like type, when Hash and KeyEq are transparent.
    template <class Q>
        requires kLookupBy<Q>
    iterator find(const Q& key) {
        return findIn(*this, key);
    }
    template <class Q>
        requires kLookupBy<Q>
    const_iterator find(const Q& key) const {
        return findIn(*this, key);
    }
    template <class Q>
        requires kLookupBy<Q>
    bool contains(const Q& key) const {
        return index_.find(key) != index_.end();
    }
    template <class Q>
        requires kLookupBy<Q>
    V* get(const Q& key) {
        return getIn(*this, key);
    }
    template <class Q>
        requires kLookupBy<Q>
    const V* get(const Q& key) const {
        return getIn(*this, key);
    }

    // Adds a default value at the end when the key is new.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    // Adds the entry when the key is new; an existing value is left as it is.
    std::pair<iterator, bool> insert(const K& key, V value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(value_type entry) {
        return try_emplace(entry.first, std::move(entry.second));
    }
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        auto found = index_.find(key);
        if (found != index_.end()) return {found->second, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto it = std::prev(entries_.end());
        index_.emplace(it->first, it);
        return {it, true};
    }
    // Adds the entry, or replaces the value in place when the key exists.
    std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
        auto found = index_.find(key);
        if (found != index_.end()) {
            found->second->second = std::move(value);
            return {found->second, false};
        }
        return try_emplace(key, std::move(value));
    }
    void assign(const K& key, V value) { insert_or_assign(key, std::move(value)); }

    // Removes the entry; the others keep their order. Returns whether the key was there.
    bool erase(const K& key) { return eraseIn(key); }
    template <class Q>
        requires kLookupBy<Q>
    bool erase(const Q& key) {
        return eraseIn(key);
    }
    iterator erase(const_iterator pos) {
        index_.erase(index_.find(pos->first));
        return entries_.erase(pos);
    }
    iterator erase(iterator pos) { return erase(const_iterator(pos)); }

    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(entries_.size());
        for (const auto& e : entries_) out.push_back(e.first);
        return out;
    }

    // Equal when both hold the same entries in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.size() != b.size()) return false;
        auto ib = b.entries_.begin();
        for (const auto& e : a.entries_) {
            if (!KeyEq{}(e.first, ib->first) || !(e.second == ib->second)) return false;
            ++ib;
        }
        return true;
    }

private:
    template <class Self, class Q>
    static auto findIn(Self& self, const Q& key) {
        auto it = self.index_.find(key);
        using It = std::conditional_t<std::is_const_v<Self>, const_iterator, iterator>;
        return it == self.index_.end() ? It(self.entries_.end()) : It(it->second);
    }
    template <class Self, class Q>
    static auto getIn(Self& self, const Q& key) {
        auto it = self.index_.find(key);
        using P = std::conditional_t<std::is_const_v<Self>, const V*, V*>;
        return it == self.index_.end() ? P(nullptr) : P(&it->second->second);
    }
    template <class Q>
    bool eraseIn(const Q& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return false;
        auto it = found->second;
        index_.erase(found);
        entries_.erase(it);
        return true;
    }

    void reindex() {
        index_.clear();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }

    std::list<value_type> entries_;
    std::unordered_map<K, iterator, Hash, KeyEq> index_;
};

// Hash and equality that let std::string keys be looked up by std::string_view or const char*.
struct TransparentStringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using OrderedStringMap = OrderedMap<std::string, V, TransparentStringHash, std::equal_to<>>;

}  // namespace eng
