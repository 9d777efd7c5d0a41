// A game process for the outbox restart test: builds statements through XAPIManager on the headless engine, or
// drains what an earlier process left in the outbox. The test kills it with SIGKILL at chosen moments.
//
//   outbox-child build DATA_DIR ENDPOINT COUNT   builds COUNT statements, prints "built COUNT", then runs frames
//   outbox-child drain DATA_DIR ENDPOINT         runs frames, printing "waiting N" as the outbox empties, then "done"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "records/StatementOutbox.h"
#include "records/StatementSender.h"
#include "records/XAPIManager.h"
#include "records/XapiVerbs.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

constexpr double FRAME = 0.02;
constexpr auto BOUND = std::chrono::seconds(120);

std::unique_ptr<platform::Engine> MakeEngine(const std::string& dataDir) {
    platform::EngineOptions options;
    options.persistentDataPath = dataDir;
    options.preferences = std::make_unique<platform::MemoryPreferenceStore>();
    options.deviceModel = "Test Device";
    platform::Settings::Current().Set(platform::SETTING_LARKMOOR_LINK, "https://larkmoor.example/");
    platform::Settings::Current().Set(platform::SETTING_PLAYER_MAIL_DOMAIN, "pupils.example");
    return std::make_unique<platform::Engine>(std::move(options));
}

void Frame(platform::Engine& engine) {
    engine.Step(FRAME);
    std::this_thread::sleep_for(std::chrono::microseconds(500));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: outbox-child build|drain DATA_DIR ENDPOINT [COUNT]\n");
        return 2;
    }
    platform::SetLogEcho(false);
    const std::string mode = argv[1];
    auto engine = MakeEngine(argv[2]);
    XAPIManager& manager = engine->CreateObject("XAPI").AddComponent<XAPIManager>();
    manager.endpoint = argv[3];
    const auto deadline = std::chrono::steady_clock::now() + BOUND;

    if (mode == "build" && argc >= 5) {
        const int count = std::stoi(argv[4]);
        for (int i = 0; i < count; ++i) {
            manager.createXapiStatement(false, true, xapiverbs::INTERACTED, xapiverbs::INTERACTED_ID, "Gem", "gem",
                                        {"n"}, {std::to_string(i)});
            if (i % 50 == 49) {
                Frame(*engine);
            }
        }
        std::printf("built %d\n", count);
        std::fflush(stdout);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame(*engine);
        }
        return 3;
    }
    if (mode == "drain") {
        std::size_t lastReported = static_cast<std::size_t>(-1);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame(*engine);
            const std::size_t waiting = XAPIManager::Outbox()->WaitingCount();
            if (waiting != lastReported) {
                std::printf("waiting %zu\n", waiting);
                std::fflush(stdout);
                lastReported = waiting;
            }
            if (waiting == 0 && XAPIManager::Sender()->InFlight() == 0) {
                std::printf("done\n");
                std::fflush(stdout);
                return 0;
            }
        }
        return 4;
    }
    return 2;
}
