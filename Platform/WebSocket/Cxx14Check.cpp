// Compiled at C++14 only, to keep the public headers usable from the add-on's sources.
#include "client_wss.hpp"
