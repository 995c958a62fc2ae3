// GS::Array: the host library's growable array (only the members in use).
#ifndef GSROOT_ARRAY_HPP
#define GSROOT_ARRAY_HPP

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "Definitions.hpp"

namespace GS {

// Keeps its items in a std::vector and works through it, counting with the 32-bit UIndex and USize
// instead of size_t.
template <typename T> class Array {
public:
    typedef typename std::vector<T>::iterator Iterator;
    typedef typename std::vector<T>::const_iterator ConstIterator;

    Array() = default;
    Array(std::initializer_list<T> items) : items(items) {}

    void Push(const T& item) { items.push_back(item); }
    void Push(T&& item) { items.push_back(std::move(item)); }
    template <typename... Args> void PushNew(Args&&... args) {
        items.emplace_back(std::forward<Args>(args)...);
    }
    // Insert takes an index from 0 to GetSize() and Delete one below GetSize(); the items after it
    // shift by one place.
    void Insert(UIndex index, const T& item) { items.insert(items.begin() + index, item); }
    void Delete(UIndex index) { items.erase(items.begin() + index); }
    void Pop() { items.pop_back(); }
    void Clear() { items.clear(); }
    void Reverse() { std::reverse(items.begin(), items.end()); }

    // The vector's size is narrowed to the 32-bit USize.
    USize GetSize() const { return static_cast<USize>(items.size()); }
    bool IsEmpty() const { return items.empty(); }

    T& operator[](UIndex index) { return items[index]; }
    const T& operator[](UIndex index) const { return items[index]; }
    // GetFirst and GetLast, like the vector's front and back, need a nonempty array.
    T& GetFirst() { return items.front(); }
    const T& GetFirst() const { return items.front(); }
    T& GetLast() { return items.back(); }
    const T& GetLast() const { return items.back(); }

    // A linear search using T's operator==.
    bool Contains(const T& item) const { return std::find(items.begin(), items.end(), item) != items.end(); }

    Iterator begin() { return items.begin(); }
    Iterator end() { return items.end(); }
    ConstIterator begin() const { return items.begin(); }
    ConstIterator end() const { return items.end(); }

    // Equal when both hold the same count of items and each pair at the same index compares equal.
    bool operator==(const Array& other) const { return items == other.items; }
    bool operator!=(const Array& other) const { return items != other.items; }

private:
    std::vector<T> items;
};

} // namespace GS

#endif
