/*
 * Keeps alerts under one mutex; all() hands back a copy, a snapshot other threads cannot change.
 */
#include "AlertLog.h"

#include <utility>

namespace hostsim {

void AlertLog::add(ShownAlert alert) {
    std::lock_guard<std::mutex> lock(mutex);
    alerts.push_back(std::move(alert));
}

std::vector<ShownAlert> AlertLog::all() const {
    std::lock_guard<std::mutex> lock(mutex);
    return alerts;
}

} // namespace hostsim
