/*
 * Defines the shared state with its starting values: an empty client token and an empty buildup
 * text. first and veryFirst start true, runPingThread false, timerCount 0 and the palette id 0.
 */
#include "Globals.h"

#include "ClientSetUp.h"
#include "KuBuildSettings.h"
#include "LinkClient.h"
#include "ShellState.h"
#include "WssConnection.hpp"

// Built in this order at load, destroyed in the reverse order at unload.
const std::unique_ptr<LinkClient> client =
    makeClient(std::string(KU_SERVICE_HOST) + "/nodejs?clientRole=cad");
API_PropertyGroup globalPropGroup{};
SharedSlot<SimpleWeb::WssConnection> globalConnection;
// It starts with an empty string rather than no pointer, so a read before the first request sees
// text.
SharedSlot<const std::string> currentElementData{std::make_shared<const std::string>()};
ImportQueue importQueue;
std::shared_ptr<std::string> uuidStr = std::make_shared<std::string>();
std::mutex mu;

std::atomic<bool> first{true};
std::atomic<bool> veryFirst{true};
std::atomic<bool> runPingThread{false};
std::atomic<std::int32_t> timerCount{0};

std::int16_t myDialID = 0;
const GS::Guid dialogGUID("{ba2dfe04-e0e1-4e2b-84b9-5002a0af886e}");
