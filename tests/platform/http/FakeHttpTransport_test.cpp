/*
 * Checks the scripted HTTP transport that lets other tests run without a network. The client sends
 * through it as usual; the fake records each request and picks an answer from a handler, a script
 * or a default. Callbacks do not run while the request is being sent, but from a later poll of the
 * client.
 */
#include "platform/headless/FakeHttpTransport.h"

#include <gtest/gtest.h>

namespace q3d {
namespace {

struct FakeHttpTest : ::testing::Test {
    HttpClient client;
    // Set up after client, which it needs, so the order of these two members matters.
    FakeHttpTransport& fake = client.useTransport<FakeHttpTransport>();
};

TEST_F(FakeHttpTest, RecordsRequestsWithOrderedFieldsAndAnswersFromTheScript) {
    fake.script("/user", HttpResponse{200, R"({"status":100})", ""});
    std::vector<HttpResponse> answers;
    client.post("http://kova/user", {{"reqCode", "7"}, {"userId", "u1"}}, {},
                [&](const HttpResponse& r) { answers.push_back(r); });
    // No script matches this address and no default is set, so the answer is a failure and not
    // silence.
    client.get("http://kova/other", {}, [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_TRUE(answers.empty());
    client.poll();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[0].ok());
    EXPECT_EQ(answers[0].body, R"({"status":100})");
    EXPECT_FALSE(answers[1].ok());
    EXPECT_EQ(answers[1].error, "no scripted answer");

    ASSERT_EQ(fake.requests().size(), 2u);
    // Picks the latest request whose address matches; without an argument, the latest of all, here
    // the GET.
    const auto* post = fake.lastRequest("/user");
    ASSERT_TRUE(post);
    EXPECT_EQ(post->method, "POST");
    EXPECT_EQ(post->fields, (HttpFields{{"reqCode", "7"}, {"userId", "u1"}}));
    EXPECT_EQ(post->field("userId"), "u1");
    EXPECT_FALSE(post->field("missing"));
    EXPECT_EQ(fake.lastRequest()->method, "GET");
}

TEST_F(FakeHttpTest, RequestSentFromACallbackIsAnsweredInTheNextPollNotTheSameOne) {
    fake.setDefaultResponse(HttpResponse{200, "ok", ""});
    int first = 0, second = 0;
    client.get("http://a", {}, [&](const HttpResponse&) {
        ++first;
        // Sent while poll is handing out answers. Were it answered in the same poll, a callback
        // that keeps sending requests could keep that poll from ending.
        client.get("http://b", {}, [&](const HttpResponse&) { ++second; });
    });
    client.poll();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    client.poll();
    EXPECT_EQ(second, 1);
}

TEST_F(FakeHttpTest, HeldRequestsWaitUntilReleasedAndHandlersDecideFirst) {
    fake.hold(true);
    fake.setHandler([](const FakeHttpTransport::Recorded& r) -> std::optional<HttpResponse> {
        if (r.field("reqCode") == "9") return HttpResponse{200, "handled", ""};
        // No decision for other requests.
        return std::nullopt;
    });
    std::string body;
    client.post("http://kova", {{"reqCode", "9"}}, {}, [&](const HttpResponse& r) { body = r.body; });
    for (int i = 0; i < 3; ++i) client.poll();
    EXPECT_EQ(body, "");
    // Held requests still count as pending however often the client is polled.
    EXPECT_EQ(client.pending(), 1u);
    fake.release();
    client.poll();
    EXPECT_EQ(body, "handled");
}

TEST_F(FakeHttpTest, AThrowingHandlerDoesNotStopTheOtherAnswers) {
    fake.setDefaultResponse(HttpResponse{200, "ok", ""});
    bool second = false;
    client.get("http://a", {}, [](const HttpResponse&) { throw std::runtime_error("bad handler"); });
    client.get("http://b", {}, [&](const HttpResponse&) { second = true; });
    // The exception is caught inside poll, so the request after it is still answered.
    EXPECT_NO_THROW(client.poll());
    EXPECT_TRUE(second);
}

TEST_F(FakeHttpTest, ScriptedBodyOverTheLimitFails) {
    fake.script("", HttpResponse{200, std::string(100, 'x'), ""});
    HttpOptions small;
    small.maxBodyBytes = 10;
    // Optional, to tell a failed answer from no answer at all.
    std::optional<HttpResponse> answer;
    client.get("http://a", small, [&](const HttpResponse& r) { answer = r; });
    client.poll();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->ok());
}

}  // namespace
}  // namespace q3d
