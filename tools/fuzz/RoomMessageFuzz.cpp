// libFuzzer target for the room server's messages: every text the WebSocket delivers is read as a
// WebSocketMessage, and the module a "wsRoomJoined" carries ("modInfoJson") is read as the game reads it.

#include "platform/Log.h"
#include "rooms/ModuleRecords.h"
#include "rooms/WebSocketMessage.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto message = WebSocketMessage::Read(text);
    if (message && message->modInfoJson) {
        if (auto answer = modulerecords::ReadModuleAnswer(*message->modInfoJson, "wsRoomJoined"))
            modulerecords::ReadContent(answer->mod.mod_json.value_or(""));
    }
    return 0;
}
