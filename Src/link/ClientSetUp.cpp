#include "ClientSetUp.h"

#include <exception>
#include <mutex>

#include "APICommon.h"
#include "LinkClient.h"

namespace {

struct KeptFailure {
    std::mutex mutex;
    std::string text;
    bool reported = false;
};

// Function-local: makeClient runs during static initialisation, in any order with other files.
KeptFailure& keptFailure() {
    static KeptFailure instance;
    return instance;
}

} // namespace

std::unique_ptr<LinkClient> makeClient(const std::string& address) {
    try {
        return std::make_unique<LinkClient>(address, true, std::string(), std::string());
    } catch (const std::exception& failure) {
        // Thrown during static initialisation, it would end the host while it loads the add-on.
        KeptFailure& kept = keptFailure();
        std::lock_guard<std::mutex> lock(kept.mutex);
        kept.text = failure.what();
        return nullptr;
    }
}

void reportClientSetUpFailure() {
    KeptFailure& kept = keptFailure();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (kept.text.empty() || kept.reported) {
        return;
    }
    kept.reported = true;
    WriteReport("Client: trust setup failed, the add-on runs without its web-service link: %s",
                kept.text.c_str());
}
