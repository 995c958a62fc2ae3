// A shared value that threads replace and read whole.
#ifndef KU_IMPORTER_SHARED_SLOT_H
#define KU_IMPORTER_SHARED_SLOT_H

#include <memory>
#include <mutex>
#include <utility>

// Readers get their own reference, so a value stays alive for as long as a reader holds it even
// when another thread replaces it meanwhile.
template <typename T>
class SharedSlot {
public:
    SharedSlot() = default;
    explicit SharedSlot(std::shared_ptr<T> initial) : value(std::move(initial)) {}
    SharedSlot(const SharedSlot&) = delete;
    SharedSlot& operator=(const SharedSlot&) = delete;

    std::shared_ptr<T> load() const {
        std::lock_guard<std::mutex> lock(mutex);
        return value;
    }

    void store(std::shared_ptr<T> next) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            value.swap(next);
        }
        // The old value is released here, outside the lock: its destructor may take locks of its own.
    }

private:
    mutable std::mutex mutex;
    std::shared_ptr<T> value;
};

#endif
