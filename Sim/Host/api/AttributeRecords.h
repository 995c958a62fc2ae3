// Between the API's attribute records and the host's stored attributes.
#ifndef HOSTSIM_API_ATTRIBUTERECORDS_H
#define HOSTSIM_API_ATTRIBUTERECORDS_H

#include <string>

#include "APIdefs_Attributes.h"
#include "model/Attributes.h"

namespace hostsim {
namespace api {

// The attribute types the host keeps.
bool isModelledAttributeType(API_AttrTypeID type);

// The header's name: its Unicode name when it carries one, else the 8-bit field.
std::string headerName(const API_Attr_Head& header);

// The type's own fields of the record into stored (not the name or index).
void takeFields(const API_Attribute& record, StoredAttribute& stored);

// stored into the record, the caller's text pointers kept and filled.
void giveRecord(const StoredAttribute& stored, API_Attribute& record);

} // namespace api
} // namespace hostsim

#endif
