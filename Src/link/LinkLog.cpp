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

// The observer's line is made only when there is an observer: a received text can be large.
void tellObserver(const std::function<std::string()>& makeLine) {
    Observer& o = observer();
    std::lock_guard<std::mutex> lock(o.mutex);
    if (o.function) {
        o.function(makeLine());
    }
}

} // namespace

void linkOut(const std::string& line) {
    std::string text = line;
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    tellObserver([&line] { return line; });
}

void linkOutQuoted(const char* prefix, const std::string& text) {
    // The stream's lock keeps the pieces together as one line, as one fwrite would.
    flockfile(stdout);
    std::fputs(prefix, stdout);
    std::fputc('"', stdout);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("\"\n", stdout);
    std::fflush(stdout);
    funlockfile(stdout);
    tellObserver([prefix, &text] { return prefix + ('"' + text + '"'); });
}

void setLinkOutObserver(std::function<void(const std::string&)> function) {
    Observer& o = observer();
    std::lock_guard<std::mutex> lock(o.mutex);
    o.function = std::move(function);
}
