/*
 * Runs HttpClient through the curl transport against a real HTTP server on the loopback interface,
 * so encoding, limits, redirects and time-outs are tested over actual sockets. A request returns
 * at once; its callback runs from a later poll on the test's own thread, and the tests check that
 * nothing is answered earlier. The server's handlers run on other threads and leave what they
 * received in fixture members for the test to compare. Two tests need no server: one checks the
 * redirect rule as a plain function, the other uses a fake transport that holds its answers.
 */
#include "platform/http.h"

#include <atomic>
#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "platform/curl/CurlTransport.h"
#include "platform/headless/FakeHttpTransport.h"

namespace q3d {
namespace {

// Drives the client like the frame loop does until the answer arrives. The deadline only
// guards against a hang; no test depends on how fast an answer comes.
struct HttpClientTest : ::testing::Test {
    test::LoopbackServer backend;
    HttpClient client;
    // Guards the two strings below, which a server thread writes and the test thread reads.
    std::mutex bodyMutex;
    std::string lastBody;
    std::string lastContentType;
    // Counts arrivals at the redirect target, which shows whether the client really went there;
    // atomic because a server thread increments it.
    std::atomic<int> landings = 0;

    // The same server under another host name.
    std::string otherHostUrl(const std::string& path) const {
        std::string url = backend.url(path);
        return url.replace(url.find("127.0.0.1"), 9, "localhost");
    }

    HttpResponse getAnswer(const std::string& url) {
        std::optional<HttpResponse> answer;
        // The callback writes into a local variable, so this method has to stay in await until the
        // answer is in.
        client.get(url, {}, [&](const HttpResponse& r) { answer = r; });
        return await(answer).first;
    }

    void SetUp() override {
        client.setTransport(makeCurlTransport());
        backend.server.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(bodyMutex);
            lastBody = req.body;
            lastContentType = req.get_header_value("Content-Type");
            res.set_content(R"({"status":100})", "application/json");
        });
        backend.server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        backend.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(5000, 'x'), "text/plain");
        });
        // A chunked reply announces no length up front, so a size limit can only take effect by
        // counting bytes as they arrive, unlike with the plain reply above.
        backend.server.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
                // The provider is called again with the growing offset: ten pieces of 500 bytes
                // make 5000, then done ends the body.
                if (offset < 5000)
                    sink.write(std::string(500, 'y').data(), 500);
                else
                    sink.done();
                return true;
            });
        });
        backend.server.Get("/to-other-host", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(otherHostUrl("/landing"));
        });
        backend.server.Get("/to-same-host", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(backend.url("/landing"));
        });
        backend.server.Get("/landing", [this](const httplib::Request&, httplib::Response& res) {
            ++landings;
            res.set_content("landed", "text/plain");
        });
        backend.server.Post("/post-moved", [this](const httplib::Request&, httplib::Response& res) {
            // Status 307 asks a client to repeat the POST with its body at the new address, so a
            // client that obeyed would show up in lastBody through the form handler.
            res.set_redirect(backend.url("/form"), 307);
        });
        backend.server.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            // Blocks a server thread until a test calls releaseHeld, so the request stays
            // unanswered for as long as the test needs.
            backend.waitUntilReleased();
            res.set_content("late", "text/plain");
        });
        backend.start();
    }

    // Polls until the answer is in; returns it and how many polls it took.
    std::pair<HttpResponse, int> await(std::optional<HttpResponse>& answer) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int polls = 0;
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            client.poll();
            ++polls;
        }
        EXPECT_TRUE(answer) << "no answer";
        // If the deadline passed, the default response lets the test go on to report failures
        // instead of reading an empty optional.
        return {answer.value_or(HttpResponse{}), polls};
    }
};

TEST_F(HttpClientTest, FormPostSendsTheFieldsInOrderAndAnswersInALaterPoll) {
    std::optional<HttpResponse> answer;
    // Picked to cover the form encoding: a space becomes "+", "&" and "=" become %26 and %3D, and
    // "ü" becomes its two UTF-8 bytes %C3%BC. The empty value must keep its "empty=", and "a"
    // comes last so that sorted output would be noticed.
    HttpFields fields = {
        {"reqCode", "1001"}, {"userId", "a b&c=d"}, {"name", "Grüße"}, {"empty", ""}, {"a", "1"}};
    client.post(backend.url("/form"), fields, {}, [&](const HttpResponse& r) { answer = r; });
    EXPECT_FALSE(answer) << "answered inside post()";
    auto [r, polls] = await(answer);
    EXPECT_GE(polls, 1);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, R"({"status":100})");
    std::lock_guard lock(bodyMutex);
    EXPECT_EQ(lastBody, "reqCode=1001&userId=a+b%26c%3Dd&name=Gr%C3%BC%C3%9Fe&empty=&a=1");
    EXPECT_EQ(lastContentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, FailuresReachTheCallbackAsFailuresInALaterPoll) {
    test::LoopbackServer closed;  // bound, then stopped: nothing listens on its port
    closed.start();
    // The address is taken while the server runs, since its port is known then; after the stop,
    // connecting to it is refused.
    const std::string refusedUrl = closed.url("/form");
    closed.server.stop();

    struct Case {
        std::string name;
        std::string url;
        HttpOptions options;
        int status;
        // A fragment of the expected text, without its first letter so that either case matches.
        // An empty fragment matches any text, leaving just the check that there is some.
        std::string errorPart;
    };
    HttpOptions small;
    // Both big replies hold 5000 bytes, well over this. Their status is still 200, because the
    // headers had arrived before the body passed the limit.
    small.maxBodyBytes = 1000;
    HttpOptions quick;
    quick.totalTimeout = 0.2;
    const Case cases[] = {
        {"refused", refusedUrl, {}, 0, "onnect"},
        {"too large", backend.url("/big"), small, 200, "larger than 1000 bytes"},
        {"too large, chunked", backend.url("/big-chunked"), small, 200, "larger than 1000 bytes"},
        {"time-out", backend.url("/hang"), quick, 0, "imeout"},
        {"malformed address", "ht!tp://nowhere", {}, 0, ""},
        {"not http", "file:///etc/passwd", {}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<HttpResponse> answer;
        client.get(c.url, c.options, [&](const HttpResponse& r) { answer = r; });
        EXPECT_FALSE(answer) << "answered inside get()";
        auto [r, polls] = await(answer);
        EXPECT_GE(polls, 1);
        EXPECT_FALSE(r.ok());
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find("secret"), std::string::npos) << "the query reached the failure text";
        // A reply cut off by the limit must not hand over the part already received.
        if (c.status == 200) {
            EXPECT_TRUE(r.body.empty());
        }
    }
    // Lets the handler still blocked on the timed-out request return.
    backend.releaseHeld();
}

// Status 500 is a complete answer: the body is kept and the error text stays empty, so callers can
// tell it from the failures above, which carry an error text.
TEST_F(HttpClientTest, AServerErrorIsAnAnswerWithItsBody) {
    const HttpResponse r = getAnswer(backend.url("/fail?access_token=secret"));
    EXPECT_TRUE(r.answered());
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.status, 500);
    EXPECT_EQ(r.body, "oops");
    EXPECT_TRUE(r.error.empty()) << r.error;
}

TEST_F(HttpClientTest, AGetFollowsARedirectOnlyToTheSameHost) {
    const HttpResponse same = getAnswer(backend.url("/to-same-host"));
    EXPECT_TRUE(same.ok()) << same.status << " " << same.error;
    EXPECT_EQ(same.body, "landed");
    EXPECT_EQ(landings, 1);

    const HttpResponse other = getAnswer(backend.url("/to-other-host"));
    EXPECT_FALSE(other.ok());
    // The refused redirect itself is handed to the caller as the answer, and the unchanged count
    // shows that its target was not visited.
    EXPECT_EQ(other.status, 302);
    EXPECT_EQ(landings, 1) << "followed a redirect to another host";
}

TEST_F(HttpClientTest, APostFollowsNoRedirect) {
    std::optional<HttpResponse> answer;
    client.post(backend.url("/post-moved"), {{"userId", "u1"}}, {},
                [&](const HttpResponse& r) { answer = r; });
    const HttpResponse r = await(answer).first;
    EXPECT_EQ(r.status, 307);
    EXPECT_FALSE(r.ok());
    std::lock_guard lock(bodyMutex);
    // Still empty means the form handler was never reached.
    EXPECT_TRUE(lastBody.empty()) << "the form was sent on to " << lastBody;
}

// Scheme, host and port are weighed together. Going from http to https is allowed although the
// default port changes, and an explicit 443 equals the https default, but 8080 to 9090 is refused.
// Hosts must match whole: "a.example.evil" merely begins with the right name.
TEST(RedirectRuleTest, SameHostAndNeverALowerScheme) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"http://a.example/x", "http://a.example/y?z=1", true},
        {"http://a.example/x", "https://a.example/y", true},
        {"https://a.example/x", "https://a.example:443/y", true},
        {"https://a.example/x", "http://a.example/y", false},
        {"http://a.example/x", "http://b.example/y", false},
        {"http://a.example/x", "http://a.example.evil/y", false},
        {"http://a.example:8080/x", "http://a.example:9090/y", false},
        {"http://a.example/x", "ftp://a.example/y", false},
        {"http://a.example/x", "file:///etc/passwd", false},
        {"http://a.example/x", "not an address", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(redirectAllowed(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

// What a headless run does between frames: it waits for the network, and the answers still go
// out at the next poll, a slow one, a failed one and a timed-out one alike.
TEST_F(HttpClientTest, AwaitingAnswersWaitsForEveryRequestAndHandsNoneOut) {
    HttpOptions quick;
    // The hanging request is never answered, so this time-out is what ends the wait.
    quick.totalTimeout = 0.2;
    std::optional<HttpResponse> saved, failed, late;
    client.post(backend.url("/form"), {{"userId", "u1"}}, {}, [&](const HttpResponse& r) { saved = r; });
    client.get(backend.url("/fail"), {}, [&](const HttpResponse& r) { failed = r; });
    client.get(backend.url("/hang"), quick, [&](const HttpResponse& r) { late = r; });
    client.awaitAnswers();
    EXPECT_FALSE(saved || failed || late) << "an answer was handed out while waiting";
    // One poll must deliver all three, since awaitAnswers has already collected them.
    client.poll();
    ASSERT_TRUE(saved && failed && late) << "the first poll after the wait lacks an answer";
    EXPECT_TRUE(saved->ok()) << saved->error;
    EXPECT_EQ(failed->status, 500);
    EXPECT_NE(late->error.find("imeout"), std::string::npos) << late->error;
    EXPECT_EQ(client.pending(), 0u);
    backend.releaseHeld();
}

// A transport that never reports a request holds the wait no longer than the request's own
// time-out; the request stays in flight.
TEST(HttpClientAwaitTest, ARequestNobodyAnswersIsGivenUpAfterItsTimeOut) {
    HttpClient client;
    // The fake transport keeps requests without reporting them, so the wait can end only by the
    // client giving up.
    client.useTransport<FakeHttpTransport>().hold(true);
    HttpOptions none;
    // A zero time-out keeps the test short. Giving up ends the wait alone: the callback stays
    // uncalled and the request still counts as pending.
    none.totalTimeout = 0.0;
    bool called = false;
    client.get("http://kova/hang", none, [&](const HttpResponse&) { called = true; });
    client.awaitAnswers();
    client.poll();
    EXPECT_FALSE(called);
    EXPECT_EQ(client.pending(), 1u);
}

TEST_F(HttpClientTest, ReplacingTheTransportDropsRequestsInFlightUnanswered) {
    bool called = false;
    client.get(backend.url("/hang"), {}, [&](const HttpResponse&) { called = true; });
    // Gives the old transport a turn with the request before it is replaced.
    client.poll();
    client.setTransport(makeCurlTransport());
    EXPECT_EQ(client.pending(), 0u);
    backend.releaseHeld();
    // After the handler is released a late reply could arrive, and these polls would bring it out
    // if the old request were still known.
    for (int i = 0; i < 20; ++i) client.poll();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace q3d
