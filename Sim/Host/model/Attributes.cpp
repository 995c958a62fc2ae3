#include "Attributes.h"

namespace hostsim {

const StoredAttribute* AttributeSet::find(API_AttrTypeID type, API_AttributeIndex index) const {
    const auto it = byType.find(type);
    if (it == byType.end() || index < 1 || static_cast<std::size_t>(index) > it->second.size()) {
        return nullptr;
    }
    return &it->second[static_cast<std::size_t>(index) - 1];
}

StoredAttribute* AttributeSet::find(API_AttrTypeID type, API_AttributeIndex index) {
    return const_cast<StoredAttribute*>(static_cast<const AttributeSet&>(*this).find(type, index));
}

const StoredAttribute* AttributeSet::findByName(API_AttrTypeID type, const std::string& name) const {
    for (const StoredAttribute& attribute : ofType(type)) {
        if (attribute.name == name) {
            return &attribute;
        }
    }
    return nullptr;
}

Int32 AttributeSet::count(API_AttrTypeID type) const {
    return static_cast<Int32>(ofType(type).size());
}

StoredAttribute& AttributeSet::add(StoredAttribute attribute) {
    std::vector<StoredAttribute>& list = byType[attribute.type];
    attribute.index = static_cast<API_AttributeIndex>(list.size() + 1);
    list.push_back(std::move(attribute));
    return list.back();
}

const std::vector<StoredAttribute>& AttributeSet::ofType(API_AttrTypeID type) const {
    static const std::vector<StoredAttribute> none;
    const auto it = byType.find(type);
    return it == byType.end() ? none : it->second;
}

} // namespace hostsim
