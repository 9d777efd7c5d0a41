/*
 * Gives each test its own empty store and a handler that is called directly, without a network.
 * Statement builds a body, SignedRequest adds the credential and headers, Send passes both to the
 * handler, and Json parses the answer. Time stands still until a test changes now_.
 */
#pragma once
// A statement store in memory behind the request handler, with a fixed clock and helpers that build requests.

#include "platform/Base64.h"
#include "server/lrs/LrsRequestHandler.h"
#include "server/lrs/StatementStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace lrstest {

constexpr const char* USER = "teacher";
constexpr const char* KEY = "s3cret";

// The arguments are pasted in unescaped, so they must not break the JSON. extra brings its own
// leading comma, as in ,"id":"...".
inline std::string Statement(const std::string& name,
                             const std::string& verb = "http://adlnet.gov/expapi/verbs/completed",
                             const std::string& extra = "") {
    return R"({"actor":{"objectType":"Agent","name":")" + name + R"(","mbox":"mailto:)" + name +
           R"(@pupils.example"},"verb":{"id":")" + verb + R"(","display":{"en-US":"Completed"}},)" +
           R"("object":{"id":"https://larkmoor.example/activities/room","definition":{"name":{"en-US":"Room"}}})" +
           extra + "}";
}

// A request of the test's client, signed with its key.
inline server::lrs::LrsRequest SignedRequest(std::string method, std::string target, std::string body = "") {
    server::lrs::LrsRequest request;
    request.method = std::move(method);
    request.target = std::move(target);
    request.body = std::move(body);
    request.headers["authorization"] = "Basic " + platform::Base64Encode(std::string(USER) + ":" + KEY);
    request.headers["x-experience-api-version"] = "1.0.3";
    request.headers["content-type"] = "application/json";
    return request;
}

class LrsFixture : public ::testing::Test {
protected:
    // A derived SetUp must call this first. The clock reads now_ at each call, so a test moves
    // time by adding milliseconds to it.
    void SetUp() override {
        store_ = server::lrs::StatementStore::Open(":memory:");
        ASSERT_TRUE(store_);
        handler_ = std::make_unique<server::lrs::LrsRequestHandler>(
            *store_, std::vector<server::lrs::LrsCredential>{{USER, KEY}}, [this] { return now_; });
    }

    server::lrs::LrsRequest Request(std::string method, std::string target, std::string body = "") const {
        return SignedRequest(std::move(method), std::move(target), std::move(body));
    }
    server::lrs::LrsResponse Send(std::string method, std::string target, std::string body = "") {
        return handler_->Handle(Request(std::move(method), std::move(target), std::move(body)));
    }
    // Parses without exceptions: for a broken body, is_object() and contains() are false and the
    // check fails normally.
    nlohmann::json Json(const server::lrs::LrsResponse& response) const {
        return nlohmann::json::parse(response.body, nullptr, false);
    }

    std::int64_t now_ = 1766496000000; // 2025-12-23T13:20:00Z
    // Declared before handler_, so it is destroyed after the handler that was given a reference to
    // it.
    std::unique_ptr<server::lrs::StatementStore> store_;
    std::unique_ptr<server::lrs::LrsRequestHandler> handler_;
};

} // namespace lrstest
