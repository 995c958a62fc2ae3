#pragma once
// What an interface description hands a controller it unarchives. Nothing is archived here: the
// interface description is code, so the coder carries no values.

#include "NSObject.h"

class NSCoder : public NSObject {};
