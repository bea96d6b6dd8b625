#include "platform/LinkPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

struct LinkCase {
    std::string label;  // printable, since some links hold control characters
    std::string url;
    std::string refusedFor;  // part of the expected reason; empty when allowed
};

std::vector<LinkCase> linkCases() {
    const std::string longPrefix = "https://example.com/";
    const auto linkOfBytes = [&](std::size_t bytes) {
        return longPrefix + std::string(bytes - longPrefix.size(), 'a');
    };
    return {
        {"web page with a query", "https://www.example.com/app?hl=ja", ""},
        {"query and fragment", "https://example.com/p?hl=ja&gl=JP#top", ""},
        {"store page", "market://details?id=com.example.app", ""},
        {"upper-case scheme", "HTTPS://EXAMPLE.COM/", ""},
        {"mixed-case store scheme", "Market://details?id=com.example.app", ""},
        {"UTF-8 path", "https://example.com/でんしゃ", ""},
        {"longest link", linkOfBytes(2048), ""},

        {"empty", "", "empty"},
        {"one byte too long", linkOfBytes(2049), "longer"},
        {"leading dash", "-https://example.com/", "'-'"},
        {"option-like", "--help", "'-'"},
        {"embedded space", "https://example.com/a b", "space"},
        {"trailing space", "https://example.com/ ", "space"},
        {"tab", "https://example.com/a\tb", "control"},
        {"newline", "https://example.com/\nfile:///etc/passwd", "control"},
        {"carriage return", "https://example.com/\r", "control"},
        {"DEL", "https://example.com/\x7f", "control"},
        {"NUL", std::string("https://example.com/\0evil"sv), "control"},
        {"javascript", "javascript:alert(1)", "scheme"},
        {"scheme is what precedes the first colon", "javascript:https://example.com/", "scheme"},
        {"local file", "file:///etc/passwd", "scheme"},
        {"plain http", "http://example.com/", "scheme"},
        {"allowed name as a prefix", "httpsx://example.com/", "scheme"},
        {"no scheme", "example.com/page", "no scheme"},
        {"empty scheme", "://example.com/", "no scheme"},
        {"web link without slashes", "https:example.com", "://"},
        {"web link with nothing after slashes", "https://", "nothing after"},
        {"store link with nothing after colon", "market:", "nothing after"},
    };
}

TEST(LinkPolicyTest, AllowsWellFormedLinksWithAllowedSchemesOnly) {
    const engine::LinkPolicy policy({"https", "market"});
    for (const LinkCase& c : linkCases()) {
        SCOPED_TRACE(c.label);
        const auto refusal = policy.refusal(c.url);
        if (c.refusedFor.empty()) {
            EXPECT_FALSE(refusal.has_value()) << *refusal;
        } else {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_NE(refusal->find(c.refusedFor), std::string::npos) << *refusal;
        }
    }
}

TEST(LinkPolicyTest, SchemeListIsMatchedIgnoringCase) {
    const engine::LinkPolicy policy({"HTTPS"});
    EXPECT_FALSE(policy.refusal("https://example.com/").has_value());
    EXPECT_TRUE(policy.refusal("market://details?id=com.example.app").has_value());
}

TEST(LinkPolicyTest, NoAllowedSchemesRefusesEverything) {
    const engine::LinkPolicy policy({});
    EXPECT_TRUE(policy.refusal("https://example.com/").has_value());
}

TEST(LinkPolicyTest, ReasonNeverQuotesTheLink) {
    const engine::LinkPolicy policy({"https"});
    const auto refusal = policy.refusal("example.com/?token=hunter2:1");
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->find("hunter2"), std::string::npos) << *refusal;
}

}  // namespace
