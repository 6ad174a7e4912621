#pragma once
// A list field that assignment shares instead of copying: after `a = b` both
// scripts hold one list, and an item added through either is seen through
// both (the squad captain and the setter that hands it its members).
// Reading data or cloning gives a field a list of its own; a scenario reaches
// its entries one by one, as a plain list's.

#include <memory>
#include <vector>

#include "platform/data/codecs.h"
#include "platform/data/type_builder.h"

namespace frost {

template <class T>
class SharedList {
public:
    SharedList() : items_(std::make_shared<std::vector<T>>()) {}

    std::vector<T>& items() const { return *items_; }
    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    T& operator[](std::size_t i) const { return (*items_)[i]; }
    auto begin() const { return items_->begin(); }
    auto end() const { return items_->end(); }
    void push_back(T item) const { items_->push_back(std::move(item)); }
    bool sharedWith(const SharedList& other) const { return items_ == other.items_; }

private:
    std::shared_ptr<std::vector<T>> items_;
};

namespace detail {
template <class T>
struct IsReference<SharedList<T>> : IsReference<T> {};
template <class T>
struct ListTraits<SharedList<T>> {
    static std::optional<std::size_t> length(const SharedList<T>& v) { return v.size(); }
    static Object* entryTarget(const SharedList<T>& v, std::size_t i) { return Codec<T>::target(v[i]); }
    static void readEntry(SharedList<T>& v, std::size_t i, const Json& value, ReadContext& context,
                          const std::optional<Range>& range) {
        ListTraits<std::vector<T>>::readEntry(v.items(), i, value, context, range);
    }
};
}  // namespace detail

template <class T>
struct Codec<SharedList<T>> {
    using List = Codec<std::vector<T>>;
    static std::string kind() { return List::kind(); }
    static void read(SharedList<T>& v, const Json& j, ReadContext& c) {
        v = SharedList<T>();
        List::read(v.items(), j, c);
    }
    static Json write(const SharedList<T>& v) { return List::write(v.items()); }
    static Json schema() { return List::schema(); }
    static void copy(SharedList<T>& to, const SharedList<T>& from, const CloneMap& m) {
        to = SharedList<T>();
        List::copy(to.items(), from.items(), m);
    }
    static Object* target(const SharedList<T>&) { return nullptr; }
};

}  // namespace frost
