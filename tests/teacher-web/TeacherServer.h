#pragma once
// A real larkmoor-server for the teacher pages' API tests: a temporary data folder with a teacher (and a pupil)
// added by the command line, every service on a free port of 127.0.0.1, stopped with SIGTERM. Requests go through
// the game's HTTP client; Call() keeps the session cookie and the CSRF token like the pages do.

#include "platform/HttpClient.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace teacherweb {

constexpr const char* TEACHER = "msharper";
constexpr const char* TEACHER_PASSWORD = "teach-2-learn";
constexpr const char* PUPIL = "pupil1";
constexpr const char* PUPIL_PASSWORD = "pupil-pass-1";

class TeacherServer {
public:
    // `extra`: more options for the serving command (e.g. "--tls-self-signed").
    explicit TeacherServer(std::vector<std::string> extra = {});
    ~TeacherServer();
    TeacherServer(const TeacherServer&) = delete;
    TeacherServer& operator=(const TeacherServer&) = delete;

    bool Ready() const { return webPort_ != 0; }
    std::string Origin() const;
    int Port(const std::string& service) const;
    const std::filesystem::path& Data() const { return data_; }
    // Runs larkmoor-server once on the data folder (an account command), with `input` on its stdin; its exit code.
    int Command(std::vector<std::string> args, const std::string& input = "") const;

    // One request to the web port. Headers are added to those given; the answer as the client saw it.
    platform::HttpResponse Send(const std::string& method, const std::string& target, const std::string& body = "",
                                std::vector<platform::HttpHeader> headers = {}) const;

    // Signs in (POST /api/session) and keeps the cookie and the CSRF token for Call(); the answer's status.
    long SignIn(const std::string& name = TEACHER, const std::string& password = TEACHER_PASSWORD);
    // A JSON call with the session's cookie, and on changes its CSRF token.
    platform::HttpResponse Call(const std::string& method, const std::string& target,
                                const nlohmann::json& body = nullptr) const;
    const std::string& Cookie() const { return cookie_; }

private:
    std::filesystem::path data_;
    std::vector<std::string> extra_;
    bool tls_ = false;
    int pid_ = -1;
    int webPort_ = 0;
    std::map<std::string, int> ports_;
    std::string cookie_; // "larkmoor_session=..."
    std::string csrf_;
};

nlohmann::json JsonOf(const platform::HttpResponse& response);

} // namespace teacherweb
