/*
 * Sends real requests to a listener in the same process, whose handler echoes what it received, so
 * a response body shows what crossed the connection. The client reports failures in the response
 * instead of throwing, with status 0 where no usable answer arrived. Real sockets need real time,
 * hence AwaitInRealTime instead of stepping the world.
 */
#include <future>

#include "engine/io/http_client.h"
#include "engine/io/http_listener.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

// Two paths stand for failures, one answered and one thrown; the rest is reflected as text. The
// header is looked up in lower case although the test sends X-Car, so the lookup must ignore case.
HttpResponse Echo(const HttpRequest& request) {
    if (request.url == "/missing") return {404, "gone"};
    if (request.url == "/broken") throw std::runtime_error("broken handler");
    std::string text = request.method + " " + request.url + " " + request.Header("x-car") + request.body;
    for (const auto& part : request.form) text += part.name + ":" + part.fileName + ":" + part.content + ";";
    return {200, text};
}

struct HttpTest : WorldTest {
    HttpListener listener{Echo};
};

TEST_F(HttpTest, CarriesOverlappingRequestsOfEveryKind) {
    // The explicit length keeps the zero byte and what follows it; without it the string would end
    // after the a.
    const std::string bytes("a\0b", 3);
    const auto get =
        Http::Send({.url = listener.Url("/?q=" + Http::Escape("é &")), .headers = {{"X-Car", "7"}}});
    const auto post = Http::Post(listener.Url("/post"), bytes);
    const auto form = Http::PostForm(listener.Url("/form"), {{"file", bytes, "race.bin"}, {"id", "1"}});
    EXPECT_FALSE(get.IsDone());

    EXPECT_EQ(AwaitInRealTime(get).body, "GET /?q=%C3%A9%20%26 7");
    EXPECT_EQ(AwaitInRealTime(post).body, "POST /post " + bytes);
    EXPECT_EQ(AwaitInRealTime(form).body, "POST /form file:race.bin:" + bytes + ";id::1;");
}

TEST_F(HttpTest, EveryFailureIsAResponseWithAnError) {
    // The temporary listener is gone at the end of this statement, so the copied URL leads to a
    // port it no longer serves.
    const std::string closedPort = HttpListener(Echo).Url();
    // The handler's exception becomes a 500. The echo begins with "GET ", which already exceeds
    // the limit of 2 bytes and so gives 0.
    const std::pair<HttpRequest, int> cases[] = {{{.url = listener.Url("/missing")}, 404},
                                                 {{.url = listener.Url("/broken")}, 500},
                                                 {{.url = listener.Url(), .maxResponseBytes = 2}, 0},
                                                 {{.url = closedPort}, 0},
                                                 {{.url = "file:///etc/passwd"}, 0},
                                                 {{.url = ""}, 0}};
    for (const auto& [request, status] : cases) {
        const HttpResponse response = AwaitInRealTime(Http::Send(request));
        EXPECT_EQ(response.status, status) << request.url;
        EXPECT_NE(response.error, "") << request.url;
    }
}

TEST_F(HttpTest, ASilentServerTimesOut) {
    std::promise<void> release;
    const HttpListener silent([released = release.get_future().share()](const HttpRequest&) {
        released.wait();
        return HttpResponse{200};
    });
    const HttpResponse response = AwaitInRealTime(Http::Send({.url = silent.Url(), .timeout = 0.05}));
    // Lets the blocked handler return before the listener is destroyed. The promise is declared
    // first and therefore outlives it.
    release.set_value();
    EXPECT_THAT(response.error, testing::HasSubstr("Timeout"));
}

TEST_F(HttpTest, ATakenPortIsRefused) {
    EXPECT_THROW(HttpListener(Echo, listener.Port()), std::runtime_error);
}

}  // namespace
}  // namespace velkor
