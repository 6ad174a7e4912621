#pragma once
// While cloning, maps each original object and component to its copy, so
// that references inside the clone point at the clone's own parts.

#include <unordered_map>

namespace frost {

class Object;

class CloneMap {
public:
    void add(const Object& original, Object& copy) { copies_[&original] = &copy; }
    // The copy of `original` when it is part of what is cloned; otherwise
    // `original` itself (a reference to something outside stays as it was).
    Object* map(Object* original) const {
        const auto it = copies_.find(original);
        return it == copies_.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace frost
