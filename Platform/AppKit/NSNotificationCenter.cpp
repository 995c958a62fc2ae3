/*
 * Keeps one list of registrations behind a mutex. Adding and removing edit the list under the
 * lock. Posting prunes dead observers, copies the matching handlers, then calls them with the lock
 * released.
 */
#include "NSNotificationCenter.h"

#include <algorithm>

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
    static NSNotificationCenter center;
    return center;
}

// Null object means any object. The flag is needed because a weak_ptr to nothing cannot be told
// apart from one whose object has expired.
void NSNotificationCenter::add(const std::shared_ptr<NSObject>& observer, Handler handler,
                               const std::optional<std::string>& name,
                               const std::shared_ptr<NSObject>& object) {
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.push_back(
        Registration{observer, observer.get(), std::move(handler), name, object, object == nullptr});
}

// Drops every registration of that observer, whatever its name or object.
void NSNotificationCenter::removeObserver(const NSObject* observer) {
    std::lock_guard<std::mutex> lock(mutex_);
    registrations_.erase(
        std::remove_if(registrations_.begin(), registrations_.end(),
                       [observer](const Registration& r) { return r.observerAddress == observer; }),
        registrations_.end());
}

void NSNotificationCenter::postNotificationName(const std::string& name,
                                                const std::shared_ptr<NSObject>& object) {
    const NSNotification notification(name, object);
    // Handlers run without the lock, so that one may register, remove or post in turn.
    std::vector<std::pair<std::shared_ptr<NSObject>, Handler>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        registrations_.erase(std::remove_if(registrations_.begin(), registrations_.end(),
                                            [](const Registration& r) { return r.observer.expired(); }),
                             registrations_.end());
        for (const auto& registration : registrations_) {
            const bool nameMatches = !registration.name || *registration.name == name;
            const bool objectMatches = registration.anyObject || registration.object.lock() == object;
            if (nameMatches && objectMatches) {
                // The locked observer stays alive in due until its handler has returned.
                if (auto observer = registration.observer.lock()) {
                    due.emplace_back(std::move(observer), registration.handler);
                }
            }
        }
    }
    for (const auto& entry : due) {
        // Handlers run in registration order.
        entry.second(*entry.first, notification);
    }
}
