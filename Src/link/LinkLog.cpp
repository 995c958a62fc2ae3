#include "LinkLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

// Function-local, so that lines written during the add-on's static initialisation find it built.
struct Observer {
    std::mutex mutex;
    std::function<void(const std::string&)> function;
};

Observer& observer() {
    static Observer instance;
    return instance;
}

} // namespace

void linkOut(const std::string& line) {
    std::string text = line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);

    Observer& o = observer();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.function) {
        o.function(line);
    }
}

void setLinkOutObserver(std::function<void(const std::string&)> function) {
    Observer& o = observer();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.function = std::move(function);
}
