// The host's rules over property definitions and values.
#ifndef HOSTSIM_API_PROPERTYRULES_H
#define HOSTSIM_API_PROPERTYRULES_H

#include "APIdefs_Properties.h"
#include "model/Project.h"

namespace hostsim {
namespace api {

// Whether the definition applies to the element: its availability names one
// of the element's classification items, or it was added to the element.
bool isAvailable(const API_PropertyDefinition& definition, const StoredElement& element);

// NoError when a value of that shape may be stored for the definition.
GSErrCode checkValue(const API_PropertyDefinition& definition, const API_PropertyValue& value);

// NoError when the collection and value types are ones the host knows.
GSErrCode checkTypes(const API_PropertyDefinition& definition);

} // namespace api
} // namespace hostsim

#endif
