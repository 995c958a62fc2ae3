/*
 * Replaces the link's four senders with ones that append one text line per call to a list kept
 * under a mutex; calls returns a copy of that list in call order and clear empties it between
 * checks.
 */
#include "RecordingSenders.h"

#include <mutex>

#include "Messages.h"

namespace {

std::mutex callsMutex;
std::vector<std::string> recorded;

void record(std::string call) {
    std::lock_guard<std::mutex> lock(callsMutex);
    recorded.push_back(std::move(call));
}

} // namespace

namespace recordingSenders {

std::vector<std::string> calls() {
    std::lock_guard<std::mutex> lock(callsMutex);
    return recorded;
}

void clear() {
    std::lock_guard<std::mutex> lock(callsMutex);
    recorded.clear();
}

} // namespace recordingSenders

void sendElementCount(std::int32_t count) {
    record("count:" + std::to_string(count));
}
void sendErrorAddModal(const char* message) {
    record(std::string("error:") + message);
}
void sendRemoveModal() {
    record("remove");
}
void sendAddModal(const char* name, messageType type) {
    record("add:" + std::to_string(static_cast<int>(type)) + ":" + name);
}
