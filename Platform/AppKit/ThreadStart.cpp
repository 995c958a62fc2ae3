/*
 * Moves `body` into a new std::thread; a failed start propagates std::system_error to the caller.
 */
#include "ThreadStart.h"

namespace ku {

std::thread startThread(std::function<void()> body) {
    return std::thread(std::move(body));
}

} // namespace ku
