#pragma once
// Named notifications delivered synchronously, on the posting thread, to every observer registered
// for that name (or for any name) and for that object (or for any object). Observers are held
// weakly: one that has gone away is skipped and forgotten.

#include "NSObject.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class NSNotification {
public:
    NSNotification(std::string name, std::shared_ptr<NSObject> object)
        : name_(std::move(name)), object_(std::move(object)) {}
    const std::string& name() const { return name_; }
    const std::shared_ptr<NSObject>& object() const { return object_; }

private:
    std::string name_;
    std::shared_ptr<NSObject> object_;
};

class NSNotificationCenter {
public:
    static NSNotificationCenter& defaultCenter();

    // The handler is a member of the observer, with or without the notification.
    template <class T>
    void addObserver(const std::shared_ptr<T>& observer, void (T::*selector)(),
                     const std::optional<std::string>& name, const std::shared_ptr<NSObject>& object) {
        add(
            observer,
            [selector](NSObject& target, const NSNotification&) { (static_cast<T&>(target).*selector)(); },
            name, object);
    }
    template <class T>
    void addObserver(const std::shared_ptr<T>& observer, void (T::*selector)(const NSNotification&),
                     const std::optional<std::string>& name, const std::shared_ptr<NSObject>& object) {
        add(
            observer,
            [selector](NSObject& target, const NSNotification& note) {
                (static_cast<T&>(target).*selector)(note);
            },
            name, object);
    }
    void removeObserver(const NSObject* observer);

    void postNotificationName(const std::string& name, const std::shared_ptr<NSObject>& object);

    NSNotificationCenter() = default;
    NSNotificationCenter(const NSNotificationCenter&) = delete;
    NSNotificationCenter& operator=(const NSNotificationCenter&) = delete;

private:
    using Handler = std::function<void(NSObject&, const NSNotification&)>;
    struct Registration {
        std::weak_ptr<NSObject> observer;
        const NSObject* observerAddress;
        Handler handler;
        std::optional<std::string> name;
        std::weak_ptr<NSObject> object;
        bool anyObject;
    };
    void add(const std::shared_ptr<NSObject>& observer, Handler handler,
             const std::optional<std::string>& name, const std::shared_ptr<NSObject>& object);

    std::mutex mutex_;
    std::vector<Registration> registrations_;
};
