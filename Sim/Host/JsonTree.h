// A small JSON tree whose objects keep their keys sorted, written out with
// rapidjson: the dump's output is the same for the same project, whatever
// order it was built in.
#ifndef HOSTSIM_JSONTREE_H
#define HOSTSIM_JSONTREE_H

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace hostsim {

class JsonTree {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, Array, Object };

    JsonTree() = default;
    JsonTree(bool value) : kind(Kind::Bool), boolean(value) {}   // NOLINT(google-explicit-constructor)
    JsonTree(int value) : kind(Kind::Integer), integer(value) {} // NOLINT(google-explicit-constructor)
    JsonTree(std::int64_t value)
        : kind(Kind::Integer), integer(value) {} // NOLINT(google-explicit-constructor)
    JsonTree(std::uint32_t value)
        : kind(Kind::Integer), integer(value) {}                   // NOLINT(google-explicit-constructor)
    JsonTree(double value) : kind(Kind::Real), real(value) {}      // NOLINT(google-explicit-constructor)
    JsonTree(const char* value) : kind(Kind::Text), text(value) {} // NOLINT(google-explicit-constructor)
    JsonTree(std::string value)
        : kind(Kind::Text), text(std::move(value)) {} // NOLINT(google-explicit-constructor)

    static JsonTree array() { return JsonTree(Kind::Array); }
    static JsonTree object() { return JsonTree(Kind::Object); }

    // Object member (the tree becomes an object).
    JsonTree& operator[](const std::string& key);
    // Array element (the tree becomes an array).
    void push(JsonTree value);

    // Two-space indented, keys sorted, ending without a line end.
    std::string pretty() const;

private:
    explicit JsonTree(Kind kind) : kind(kind) {}
    template <typename Writer> void write(Writer& writer) const;

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;
    std::vector<JsonTree> elements;
    std::map<std::string, JsonTree> members;
};

} // namespace hostsim

#endif
