#pragma once

#include "AddonLinks.hpp"
#include "PageSessions.hpp"
#include "Recorder.hpp"

namespace websim {

// What the sessions of the one I/O thread share; no locks, since only that thread touches it.
struct ServiceState {
    explicit ServiceState(const std::string& record_file) : recorder(record_file) {}

    Recorder recorder;
    AddonLinks links;
    PageSessions pages;
    int next_connection_id = 1;
};

} // namespace websim
