#include "ServerProcess.h"

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kova::test {

q3d::Json HttpAnswer::json() const {
    auto parsed = q3d::parseJson(body);
    return parsed ? *parsed : q3d::Json();
}

std::string ServerProcess::binary() {
    if (const char* built = std::getenv("KOVA_SERVER")) return built;
    // The build puts the tests one folder below the programs.
    std::error_code ec;
    // For a test program at build/tests/x, the two parent_path() calls give build, and the result
    // is build/kova-server.
    return (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "kova-server")
        .string();
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) kill9();
    if (!logFile_.empty()) std::filesystem::remove(logFile_);
}

bool ServerProcess::start(const std::vector<std::string>& args) {
    kill9();
    firstLine_.clear();
    port_ = 0;
    if (!logFile_.empty()) std::filesystem::remove(logFile_);
    static std::atomic<int> counter{0};
    logFile_ = (std::filesystem::temp_directory_path() /
                ("kova-server-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".log"))
                   .string();
    // A server that closes on a client still sending must not kill the test with SIGPIPE.
    ::signal(SIGPIPE, SIG_IGN);
    int out[2];
    if (::pipe(out) != 0) return false;
    // A sub-command ("identity") comes first, the options after it.
    const bool command = !args.empty() && !args[0].starts_with("--");
    std::vector<std::string> argv{binary()};
    if (command) argv.push_back(args[0]);
    argv.insert(argv.end(), {"--port", "0"});
    argv.insert(argv.end(), args.begin() + (command ? 1 : 0), args.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that dies leaves no server behind.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::FILE* err = std::freopen(logFile_.c_str(), "w", stderr);
        (void)err;
        std::vector<char*> raw;
        raw.reserve(argv.size() + 1);
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        ::execvp(raw[0], raw.data());
        std::_Exit(127);
    }
    ::close(out[1]);
    // The first line, read byte by byte so nothing after it is taken from the pipe.
    pollfd p{out[0], POLLIN, 0};
    char c = 0;
    while (::poll(&p, 1, 20000) == 1 && ::read(out[0], &c, 1) == 1 && c != '\n') firstLine_ += c;
    ::close(out[0]);
    const std::string prefix = "listening on 127.0.0.1:";
    if (!firstLine_.starts_with(prefix)) return false;
    port_ = std::atoi(firstLine_.c_str() + prefix.size());
    return port_ > 0;
}

int ServerProcess::stop() {
    if (pid_ <= 0) return -1;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ServerProcess::kill9() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

std::string ServerProcess::log() const {
    std::ifstream in(logFile_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

HttpAnswer answerOf(const httplib::Result& r) {
    if (!r) return {};
    return {r->status, r->body};
}

}  // namespace

HttpAnswer ServerProcess::postBody(const std::string& path, const std::string& body) const {
    // Paths are passed without a leading slash: "a/b" is requested as "/a/b".
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    return answerOf(client.Post(("/" + path).c_str(), body, "application/x-www-form-urlencoded"));
}

HttpAnswer ServerProcess::post(const std::string& path, const q3d::HttpFields& form) const {
    return postBody(path, q3d::formUrlEncode(form));
}

HttpAnswer ServerProcess::get(const std::string& path) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(10, 0);
    return answerOf(client.Get(("/" + path).c_str()));
}

}  // namespace kova::test
