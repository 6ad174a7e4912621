#pragma once
// The members of a JSON object, kept in one block sorted by name: the
// library's own kind is a tree with a node of its own for every member, and
// the content of a scene made thousands of them, each an allocation of its
// own. A search is a binary one over the block; the order of the members,
// and so every dump and comparison, is the same as the tree's.
//
// A member put in by itself goes to its place at once, which is quadratic
// for one object of very many names given out of order; the quick reader
// gives an object's members all at once (assignMembers), sorted in one go.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace frost {

template <class Key, class T, class Compare = std::less<>, class Allocator = std::allocator<std::pair<const Key, T>>>
class JsonMembers {
public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key, T>;
    using key_compare = Compare;
    using allocator_type = typename std::allocator_traits<Allocator>::template rebind_alloc<value_type>;
    using Storage = std::vector<value_type, allocator_type>;
    using size_type = typename Storage::size_type;
    using difference_type = typename Storage::difference_type;
    using reference = value_type&;
    using const_reference = const value_type&;
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    JsonMembers() = default;
    template <class It>
    JsonMembers(It first, It last) {
        insert(first, last);
    }
    JsonMembers(std::initializer_list<value_type> members) { insert(members.begin(), members.end()); }

    iterator begin() noexcept { return entries_.begin(); }
    iterator end() noexcept { return entries_.end(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const_iterator cbegin() const noexcept { return entries_.cbegin(); }
    const_iterator cend() const noexcept { return entries_.cend(); }
    bool empty() const noexcept { return entries_.empty(); }
    size_type size() const noexcept { return entries_.size(); }
    size_type max_size() const noexcept { return entries_.max_size(); }
    void clear() noexcept { entries_.clear(); }

    template <class K>
    const_iterator find(const K& key) const {
        const auto& name = nameOf(key);
        const const_iterator at = lowerBound(name);
        return at != entries_.end() && !less(name, at->first) ? at : entries_.end();
    }
    template <class K>
    iterator find(const K& key) {
        return mutableAt(std::as_const(*this).find(key));
    }
    template <class K>
    size_type count(const K& key) const {
        return find(key) == end() ? 0 : 1;
    }

    // As a map's: a name already there keeps its value.
    template <class K, class... Args>
    std::pair<iterator, bool> emplace(K&& key, Args&&... args) {
        const auto& name = nameOf(key);
        const const_iterator at = lowerBound(name);
        if (at != entries_.end() && !less(name, at->first)) return {mutableAt(at), false};
        return {entries_.emplace(at, std::piecewise_construct, std::forward_as_tuple(std::forward<K>(key)),
                                 std::forward_as_tuple(std::forward<Args>(args)...)),
                true};
    }
    std::pair<iterator, bool> insert(const value_type& member) { return emplace(member.first, member.second); }
    std::pair<iterator, bool> insert(value_type&& member) {
        return emplace(std::move(member.first), std::move(member.second));
    }
    template <class It>
    void insert(It first, It last) {
        for (; first != last; ++first) emplace(first->first, first->second);
    }

    // Members in any order, a name given more than once keeping its last
    // value, as a reader of JSON text gives them; `members` is left empty,
    // its room kept for the next object. The block is made to size.
    void assignMembers(std::vector<value_type>& members) {
        // Their places, sorted by name and then as given, so that a run of one
        // name ends at its last value; the usual handful by insertion, on the
        // stack, and each member moved once, into its place.
        const std::size_t count = members.size();
        std::size_t few[32];
        std::vector<std::size_t> many(count > 32 ? count : 0);
        std::size_t* order = count > 32 ? many.data() : few;
        for (std::size_t i = 0; i < count; ++i) order[i] = i;
        const auto before = [&](std::size_t a, std::size_t b) { return less(members[a].first, members[b].first); };
        if (count <= 32) {
            for (std::size_t i = 1; i < count; ++i)
                for (std::size_t j = i; j > 0 && before(order[j], order[j - 1]); --j) std::swap(order[j], order[j - 1]);
        } else {
            std::stable_sort(order, order + count, before);
        }
        entries_.clear();
        entries_.reserve(count);  // a name given twice is rare: room for one more is no loss
        for (std::size_t i = 0; i < count; ++i)
            if (i + 1 == count || members[order[i]].first != members[order[i + 1]].first)
                entries_.push_back(std::move(members[order[i]]));
        members.clear();
    }

    T& operator[](const Key& key) { return emplace(key).first->second; }
    T& operator[](Key&& key) { return emplace(std::move(key)).first->second; }
    template <class K>
    T& at(const K& key) {
        return const_cast<T&>(std::as_const(*this).at(key));
    }
    template <class K>
    const T& at(const K& key) const {
        const const_iterator it = find(key);
        if (it == end()) throw std::out_of_range("no member of that name");
        return it->second;
    }

    template <class K>
    size_type erase(const K& key) {
        const const_iterator it = find(key);
        if (it == end()) return 0;
        entries_.erase(it);
        return 1;
    }
    iterator erase(iterator at) { return entries_.erase(at); }
    iterator erase(const_iterator at) { return entries_.erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return entries_.erase(first, last); }

    friend bool operator==(const JsonMembers& a, const JsonMembers& b) { return a.entries_ == b.entries_; }
    friend auto operator<=>(const JsonMembers& a, const JsonMembers& b) { return a.entries_ <=> b.entries_; }

private:
    // A name given as text is taken as a view of it, measured once: the
    // comparison of a string with a bare C string measures the C string at
    // every step of a search.
    template <class K>
    static decltype(auto) nameOf(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string_view>)
            return std::string_view(key);
        else
            return (key);
    }
    template <class A, class B>
    static bool less(const A& a, const B& b) {
        if constexpr (std::is_convertible_v<const A&, std::string_view> &&
                      std::is_convertible_v<const B&, std::string_view>)
            return std::string_view(a) < std::string_view(b);
        else
            return Compare{}(a, b);
    }
    template <class Name>
    const_iterator lowerBound(const Name& name) const {
        return std::lower_bound(entries_.begin(), entries_.end(), name,
                                [](const value_type& member, const Name& n) { return less(member.first, n); });
    }
    iterator mutableAt(const_iterator at) { return entries_.begin() + (at - entries_.cbegin()); }

    Storage entries_;
};

}  // namespace frost
