// libFuzzer target for the learning record store's request handling and statement rules: the input is one request
// (a line of method and target, header lines, a blank line, the body) handed to the request handler over an
// in-memory store. Every input must end in an answer with a status, never a crash, a hang or unbounded memory.

#include "platform/Base64.h"
#include "platform/Log.h"
#include "server/lrs/LrsRequestHandler.h"
#include "server/lrs/StatementStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr const char* USER = "fuzz";
constexpr const char* KEY = "key";

struct Store {
    Store() {
        platform::SetLogEcho(false);
        store = server::lrs::StatementStore::Open(":memory:");
        handler = std::make_unique<server::lrs::LrsRequestHandler>(
            *store, std::vector<server::lrs::LrsCredential>{{USER, KEY}}, [] { return 1766496000000; });
    }
    std::unique_ptr<server::lrs::StatementStore> store;
    std::unique_ptr<server::lrs::LrsRequestHandler> handler;
};

std::string_view Line(std::string_view& text) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One store for the whole run, as a server has: statements stored by one input meet the next ones.
    static Store store;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    server::lrs::LrsRequest request;
    const std::string_view first = Line(text);
    const auto blank = first.find(' ');
    request.method = std::string(first.substr(0, blank));
    request.target = blank == std::string_view::npos ? "/xapi/statements" : std::string(first.substr(blank + 1));
    request.headers["authorization"] = "Basic " + platform::Base64Encode(std::string(USER) + ":" + KEY);
    request.headers["x-experience-api-version"] = "1.0.3";
    for (std::string_view line = Line(text); !line.empty(); line = Line(text)) {
        const auto colon = line.find(':');
        if (colon != std::string_view::npos) {
            std::string name(line.substr(0, colon));
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            request.headers[name] = std::string(line.substr(colon + 1));
        }
    }
    request.body = std::string(text);
    const server::lrs::LrsResponse response = store.handler->Handle(request);
    if (response.status < 200 || response.status > 599) {
        std::abort();
    }
    // An internal fault is answered with 500: for the fuzzer it is a finding.
    if (response.status == 500 && std::getenv("LRS_FUZZ_ALLOW_500") == nullptr) {
        std::abort();
    }
    return 0;
}
