// Every record, constant and callback type of the host API.
#ifndef ACAPI_APIDEFS_H
#define ACAPI_APIDEFS_H

#include "APIErrors.h"
#include "APIdefs_Attributes.h"
#include "APIdefs_Base.h"
#include "APIdefs_Elements.h"
#include "APIdefs_Environment.h"
#include "APIdefs_Properties.h"

#endif
