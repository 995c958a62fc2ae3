#include "Globals.h"

#include "ShellState.h"

// Built in this order at load, destroyed in the reverse order at unload.
API_PropertyGroup globalPropGroup{};
SharedSlot<const std::string> currentElementData{std::make_shared<const std::string>()};
std::shared_ptr<std::string> uuidStr = std::make_shared<std::string>();
std::mutex mu;

std::atomic<bool> first{true};
std::atomic<bool> veryFirst{true};
std::atomic<bool> runPingThread{false};
std::atomic<std::int32_t> timerCount{0};

std::int16_t myDialID = 0;
const GS::Guid dialogGUID("{ba2dfe04-e0e1-4e2b-84b9-5002a0af886e}");
