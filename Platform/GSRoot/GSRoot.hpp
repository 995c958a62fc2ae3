// Everything of the host's base library in one include.
#ifndef GSROOT_GSROOT_HPP
#define GSROOT_GSROOT_HPP

#include "Array.hpp"
#include "CH.hpp"
#include "DBPrintf.hpp"
#include "Definitions.hpp"
#include "GSException.hpp"
#include "Guid.hpp"
#include "Memory.hpp"
#include "Pair.hpp"
#include "TimeRecord.hpp"
#include "UniString.hpp"
#include "ValueToString.hpp"

#endif
