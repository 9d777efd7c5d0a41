/*
 * Runs the server program as a child process and speaks to it over HTTP. The constructor first
 * adds the accounts with two short runs of the program, then forks the serving process and reads
 * its output up to the ready line, which names the ports. An early return leaves the web port at
 * 0, which Ready() reports. Requests go out through Send, and SignIn stores the cookie and CSRF
 * token that Call adds later. The destructor stops the child before it deletes the data folder.
 */
#include "tests/teacher-web/TeacherServer.h"

#include "platform/Log.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace teacherweb {

namespace {

std::string Settings() {
    return std::string(LARKMOOR_SOURCE_DIR) + "/assets/settings.example.json";
}

// The pointers lead into the strings of args, so args must stay alive and unchanged until execv
// has run. The null at the end is how execv finds the end of the list.
std::vector<char*> Argv(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    return argv;
}

} // namespace

TeacherServer::TeacherServer(std::vector<std::string> extra) : extra_(std::move(extra)) {
    // mkdtemp writes the folder's name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/larkmoor-teacher-api-XXXXXX";
    data_ = ::mkdtemp(pattern);
    for (const std::string& option : extra_) {
        tls_ = tls_ || option == "--tls-self-signed";
    }
    // The teacher's password goes in on stdin, the pupil's as an argument. Both runs have ended
    // before the serving process starts, and if either does not exit with 0, no server is started.
    if (Command({"--add-teacher", TEACHER, "-"}, std::string(TEACHER_PASSWORD) + "\n") != 0 ||
        Command({"--add-pupil", PUPIL, PUPIL_PASSWORD}) != 0) {
        return;
    }
    // Port 0 lets the system choose a free port, so several test servers can run at once. The real
    // numbers come from the ready line.
    std::vector<std::string> args = {
        LARKMOOR_SERVER_EXE, "--data", data_.string(), "--settings", Settings(),   "--lrs-port", "0",
        "--modules-port",    "0",      "--rooms-port", "0",          "--web-port", "0"};
    args.insert(args.end(), extra_.begin(), extra_.end());
    // Built before the fork, so that the child allocates no memory between fork and execv. In a
    // process with threads, another thread could hold the allocator's lock at the fork.
    auto argv = Argv(args);
    int output[2];
    if (::pipe(output) != 0) {
        return;
    }
    pid_ = ::fork();
    // The child sends its stdout into the pipe and drops its stderr. If execv fails, _exit ends it
    // at once, without running the rest of the test program a second time.
    if (pid_ == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        ::execv(LARKMOOR_SERVER_EXE, argv.data());
        ::_exit(127);
    }
    ::close(output[1]);
    // The parent has closed its own writing end, so reading comes to an end if the child dies
    // before it is ready.
    FILE* stream = ::fdopen(output[0], "r");
    char buffer[512];
    std::string line;
    while (std::fgets(buffer, sizeof buffer, stream) != nullptr) {
        line = buffer;
        if (line.rfind("Server: ready", 0) == 0) {
            break;
        }
    }
    std::fclose(stream);
    std::istringstream words(line);
    std::string word;
    // A word such as "Web=8123" has its equals sign at index 3 and gives ports_["Web"] = 8123.
    // Words without one are skipped.
    while (words >> word) {
        const auto equals = word.find('=');
        if (equals != std::string::npos) {
            ports_[word.substr(0, equals)] = std::atoi(word.c_str() + equals + 1);
        }
    }
    webPort_ = Port("Web");
    // Read only after the ready line, by when the server must have written its certificate. The
    // pin is for "localhost", the host that Origin() uses under TLS.
    if (tls_) {
        std::ifstream pem(data_ / "tls-self-signed.pem");
        std::stringstream text;
        text << pem.rdbuf();
        platform::PinServerCertificate("localhost", text.str());
    }
}

TeacherServer::~TeacherServer() {
    // pid_ is still -1 if the constructor returned early, and kill with -1 would signal every
    // process this user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // With WNOHANG, waitpid gives 0 as long as the child runs. It is asked every 5 ms for up
        // to 10 seconds, then the child is killed and collected.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // The pin was set by a free function and not on this object, so it is replaced here before
    // another test uses localhost.
    if (tls_) {
        platform::PinServerCertificate("localhost", "");
    }
    // The overload with an error code does not throw for file errors, which matters in a
    // destructor. The child has ended by now and can no longer write into the folder.
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
}

std::string TeacherServer::Origin() const {
    return (tls_ ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(webPort_);
}

int TeacherServer::Port(const std::string& service) const {
    const auto it = ports_.find(service);
    return it != ports_.end() ? it->second : 0;
}

// Gives -1 if the pipe or the write fails or a signal ended the child, and 127 if the program
// could not be run.
int TeacherServer::Command(std::vector<std::string> args, const std::string& input) const {
    std::vector<std::string> all = {LARKMOOR_SERVER_EXE, "--data", data_.string(), "--settings", Settings()};
    all.insert(all.end(), args.begin(), args.end());
    auto argv = Argv(all);
    int in[2];
    if (::pipe(in) != 0) {
        return -1;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::close(in[1]);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execv(LARKMOOR_SERVER_EXE, argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    // Closing the writing end afterwards gives the child its end of input. Without that, a child
    // reading to the end would wait while waitpid waits for it.
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0) {
        ::close(in[1]);
        return -1;
    }
    ::close(in[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

platform::HttpResponse TeacherServer::Send(const std::string& method, const std::string& target,
                                           const std::string& body, std::vector<platform::HttpHeader> headers) const {
    platform::HttpRequest request;
    request.method = method;
    request.url = Origin() + target;
    request.body = body;
    request.headers = std::move(headers);
    request.timeoutMs = 20000;
    return platform::HttpClient::SendSync(request);
}

long TeacherServer::SignIn(const std::string& name, const std::string& password) {
    const auto answer = Send("POST", "/api/session", nlohmann::json{{"name", name}, {"password", password}}.dump(),
                             {{"Content-Type", "application/json"}});
    if (answer.status == 200) {
        const std::string setCookie = answer.Header("Set-Cookie");
        // Only the part before the first semicolon goes back in a Cookie header; the attributes
        // are meant for the browser. After a refused sign-in the earlier cookie and CSRF token
        // stay.
        cookie_ = setCookie.substr(0, setCookie.find(';'));
        csrf_ = JsonOf(answer).value("csrfToken", "");
    }
    return answer.status;
}

platform::HttpResponse TeacherServer::Call(const std::string& method, const std::string& target,
                                           const nlohmann::json& body) const {
    std::vector<platform::HttpHeader> headers = {{"Cookie", cookie_}};
    // GET and HEAD go without the CSRF token, as they change nothing. A null body is sent as no
    // text and without a content type.
    if (method != "GET" && method != "HEAD") {
        headers.push_back({"X-CSRF-Token", csrf_});
    }
    std::string text;
    if (!body.is_null()) {
        text = body.dump();
        headers.push_back({"Content-Type", "application/json"});
    }
    return Send(method, target, text, std::move(headers));
}

nlohmann::json JsonOf(const platform::HttpResponse& response) {
    // The last argument turns exceptions off, so text that is not JSON comes back as a discarded
    // value, which becomes null here.
    auto json = nlohmann::json::parse(response.body, nullptr, false);
    return json.is_discarded() ? nlohmann::json() : json;
}

} // namespace teacherweb
