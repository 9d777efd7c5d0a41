// libFuzzer target for the learning record store's answers to the server setup and the login: the input is an
// answer (status, transport error and body) that the setup sorts and logs, and whose body the login searches for
// the typed mailbox and password.

#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Settings.h"
#include "profile/Login.h"
#include "profile/LrsAccountQuery.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct LoginAnswerFuzz {
    static void Decide(const std::string& body, const std::string& address, const std::string& typed) {
        Login login;
        login.Decide(body, address, typed);
    }
};

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetLogEcho(false);
    platform::Settings& settings = platform::Settings::Current();
    settings.Set(platform::SETTING_LARKMOOR_LINK, "https://larkmoor.example/");
    settings.Set(platform::SETTING_LEGACY_PASSWORD_EXTENSION, "https://legacy.example/password");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Three bytes pick the status (any number a store might send, 0 when none arrived) and the transport error;
    // the rest is the body.
    platform::HttpResponse response;
    if (size >= 3) {
        response.status = static_cast<long>(data[0] | data[1] << 8) - 1000;
        response.error = static_cast<platform::HttpError>(data[2] % 5);
        response.errorMessage = "transport error " + std::to_string(data[2]);
        data += 3;
        size -= 3;
    }
    response.body.assign(reinterpret_cast<const char*>(data), size);
    LrsAccountQuery::Classify(response);
    LrsAccountQuery::Describe(response);
    LrsAccountQuery::ErrorMessage(response);
    LrsAccountQuery::StatusName(response.status);
    LoginAnswerFuzz::Decide(response.body, "ana@pupils.example", "secret");
    return 0;
}
