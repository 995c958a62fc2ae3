#pragma once
// Root of the object shapes. Objects are shared (std::shared_ptr) the way Objective-C objects are
// reference counted; a class reaches its own shared handle through self<T>().

#include <memory>
#include <string>

class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject() = default;

    // "<ClassName: 0x...>", as the platform describes an object it knows nothing more about.
    virtual std::string description() const;

protected:
    template <class T> std::shared_ptr<T> self() { return std::static_pointer_cast<T>(shared_from_this()); }
    template <class T> std::shared_ptr<const T> self() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }
};

// The shape of an optional object in a description: its description, or "nil".
std::string NSDescription(const std::shared_ptr<const NSObject>& object);
