// Element categories (structural function, position, ...) with their values.
#ifndef HOSTSIM_MODEL_CATEGORIES_H
#define HOSTSIM_MODEL_CATEGORIES_H

#include <optional>
#include <string>
#include <vector>

#include "APIdefs_Elements.h"

namespace hostsim {

struct CategoryValue {
    API_Guid guid = APINULLGuid;
    std::string name;
};

struct Category {
    API_Guid guid = APINULLGuid;
    API_ElemCategoryID id = API_ElemCategory_Undefined;
    std::string name;
    std::vector<CategoryValue> values; // the first is a new element's value
};

class CategorySet {
public:
    void add(const Category& category) { categories.push_back(category); }
    const Category* find(const API_Guid& guid) const;
    const CategoryValue* findValue(const Category& category, const API_Guid& value) const;
    const std::vector<Category>& all() const { return categories; }

    // Categories are only ever added: a step's record is how many there were.
    using Changes = std::size_t;
    void beginChanges() { open = categories.size(); }
    Changes endChanges();
    // Puts back the categories as they were before those changes.
    void rollBack(Changes changes);

private:
    std::vector<Category> categories;
    std::optional<std::size_t> open;
};

} // namespace hostsim

#endif
