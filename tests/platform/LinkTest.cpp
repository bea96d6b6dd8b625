#include "platform/LinkDestinations.h"
#include "platform/LinkPolicy.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_view_literals;

struct PolicyLinkCase {
    std::string label;  // printable, since some links hold control characters
    std::string url;
    std::string refusedFor;  // part of the expected reason; empty when allowed
};

std::vector<PolicyLinkCase> linkCases() {
    const std::string longPrefix = "https://www.example.com/";
    const auto linkOfBytes = [&](std::size_t bytes) {
        return longPrefix + std::string(bytes - longPrefix.size(), 'a');
    };
    return {
        {"maker's page", "https://www.example.com/", ""},
        {"maker's page without a path", "https://www.example.com", ""},
        {"policy page", "https://policies.google.com/", ""},
        {"web page with a query", "https://www.example.com/app?hl=ja", ""},
        {"query and fragment", "https://www.example.com/p?hl=ja&gl=JP#top", ""},
        {"store page", "market://details?id=com.example.trainride", ""},
        {"store page on the web", "https://play.google.com/store/apps/details?id=com.example.trainride", ""},
        {"other store", "itms-apps://itunes.apple.com/app/id123456789", ""},
        {"upper-case scheme and host", "HTTPS://WWW.EXAMPLE.COM/", ""},
        {"mixed-case store scheme", "Market://details?id=com.example.app", ""},
        {"UTF-8 path", "https://www.example.com/でんしゃ", ""},
        {"percent-encoded UTF-8", "https://www.example.com/%E3%81%A7?q=%20", ""},
        {"marks links are made of", "https://www.example.com/a-b_c.d~e!$&'()*+,;=:@/f?g=/?h", ""},
        {"longest link", linkOfBytes(2048), ""},

        {"empty", "", "empty"},
        {"one byte too long", linkOfBytes(2049), "longer"},
        {"leading dash", "-https://www.example.com/", "'-'"},
        {"option-like", "--help", "'-'"},
        {"embedded space", "https://www.example.com/a b", "space"},
        {"trailing space", "https://www.example.com/ ", "space"},
        {"tab", "https://www.example.com/a\tb", "control"},
        {"newline", "https://www.example.com/\nfile:///etc/passwd", "control"},
        {"carriage return", "https://www.example.com/\r", "control"},
        {"DEL", "https://www.example.com/\x7f", "control"},
        {"NUL", std::string("https://www.example.com/\0evil"sv), "control"},
        {"next line U+0085", "https://www.example.com/\u0085x", "invisible"},
        {"line separator U+2028", "https://www.example.com/\u2028x", "invisible"},
        {"right-to-left override U+202E", "https://www.example.com/\u202Ecod.exe", "invisible"},
        {"zero-width space in the host", "https://www.exa\u200Bmple.com/", "invisible"},
        {"no-break space", "https://www.example.com/\u00A0", "invisible"},
        {"byte-order mark", "\uFEFFhttps://www.example.com/", "invisible"},
        {"ideographic space", "https://www.example.com/\u3000", "invisible"},
        {"tag character", "https://www.example.com/\U000E0041", "invisible"},
        {"not UTF-8", "https://www.example.com/\xff", "UTF-8"},
        {"overlong UTF-8", "https://www.example.com/\xc0\xaf", "UTF-8"},
        {"cut-off UTF-8", "https://www.example.com/\xe3\x81", "UTF-8"},
        {"encoded surrogate", "https://www.example.com/\xed\xa0\x80", "UTF-8"},
        {"percent-encoded newline", "https://www.example.com/a%0Ab", "%-encoding"},
        {"percent-encoded override", "https://www.example.com/%E2%80%AE", "%-encoding"},
        {"percent-encoded junk bytes", "https://www.example.com/%FF", "%-encoding"},
        {"bad percent", "https://www.example.com/%G1", "malformed"},
        {"cut-off percent", "https://www.example.com/%4", "malformed"},
        {"backtick in the query", "https://www.example.com/?x=`id`", "malformed"},
        {"angle brackets", "https://www.example.com/<script>", "malformed"},
        {"second fragment mark", "https://www.example.com/#a#b", "malformed"},
        {"backslash", "https://www.example.com\\@evil.example/", "user information"},
        {"no host", "https:///etc/passwd", "no host"},
        {"user and password", "https://user:pass@www.example.com/", "user information"},
        {"user only", "https://me@www.example.com/", "user information"},
        {"port", "https://www.example.com:8443/", "port"},
        {"store link without its host", "market:x", "'://'"},
        {"web link without slashes", "https:www.example.com", "'://'"},
        {"web link with nothing after slashes", "https://", "no host"},
        {"store link with nothing after colon", "market:", "'://'"},
        {"another host", "https://example.org/", "host"},
        {"host as a prefix", "https://www.example.com.evil.example/", "host"},
        {"host with a trailing dot", "https://www.example.com./", "host"},
        {"store scheme with another host", "market://search?q=x", "host"},
        {"javascript", "javascript:alert(1)", "scheme"},
        {"scheme is what precedes the first colon", "javascript:https://www.example.com/", "scheme"},
        {"local file", "file:///etc/passwd", "scheme"},
        {"plain http", "http://www.example.com/", "scheme"},
        {"allowed name as a prefix", "httpsx://www.example.com/", "scheme"},
        {"no scheme", "www.example.com/page", "no scheme"},
        {"empty scheme", "://www.example.com/", "no scheme"},
    };
}

TEST(LinkPolicyTest, AllowsOnlyWellFormedLinksToTheGamesOwnDestinations) {
    const engine::LinkPolicy policy(engine::gameLinkDestinations());
    for (const PolicyLinkCase& c : linkCases()) {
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

TEST(LinkPolicyTest, TheTableIsMatchedIgnoringCase) {
    const engine::LinkPolicy policy({{"HTTPS", "Example.COM", ""}});
    EXPECT_FALSE(policy.refusal("https://example.com/").has_value());
    EXPECT_TRUE(policy.refusal("market://details?id=com.example.app").has_value());
}

TEST(LinkPolicyTest, AnEmptyTableRefusesEverything) {
    const engine::LinkPolicy policy({});
    EXPECT_TRUE(policy.refusal("https://www.example.com/").has_value());
}

TEST(LinkPolicyTest, ReasonNeverQuotesTheLink) {
    const engine::LinkPolicy policy(engine::gameLinkDestinations());
    for (const char* link : {"example.com/?token=hunter2:1", "https://hunter2@www.example.com/",
                             "https://www.example.com/?token=hunter2`"}) {
        const auto refusal = policy.refusal(link);
        ASSERT_TRUE(refusal.has_value()) << link;
        EXPECT_EQ(refusal->find("hunter2"), std::string::npos) << *refusal;
    }
}

// Every link the game's settings hold passes its own policy.
TEST(LinkPolicyTest, EveryLinkOfTheGameIsAllowed) {
    const engine::LinkPolicy policy(engine::gameLinkDestinations());
    for (const char* link : {"market://details?id=com.example.trainride", "https://www.example.com/review/android.html",
                             "https://www.example.com/review/ios.html", "https://www.example.com/",
                             "https://www.example.com/pp.html", "https://www.example.com/pp_e.html",
                             "https://www.example.com/inquiry.html", "https://policies.google.com/"})
        EXPECT_FALSE(policy.refusal(link).has_value()) << link;
}

// A desktop has no program for a store's own scheme: it opens the store's
// web page for the same app, and every other link as it is.
TEST(LinkDestinationsTest, StoreLinksBecomeTheStoresWebPageOnADesktop) {
    const auto& table = engine::gameLinkDestinations();
    const std::pair<const char*, const char*> cases[] = {
        {"market://details?id=com.example.trainride",
         "https://play.google.com/store/apps/details?id=com.example.trainride"},
        {"MARKET://Details?id=com.example.trainride",
         "https://play.google.com/store/apps/details?id=com.example.trainride"},
        {"itms-apps://itunes.apple.com/app/id123456789", "https://apps.apple.com/app/id123456789"},
        {"itms-apps://apps.apple.com/jp/app/id1?mt=8", "https://apps.apple.com/jp/app/id1?mt=8"},
        {"https://www.example.com/pp.html", "https://www.example.com/pp.html"},
        {"market://detailsx?id=1", "market://detailsx?id=1"},
    };
    for (const auto& [link, desktop] : cases) EXPECT_EQ(engine::desktopFormOf(link, table), desktop) << link;
}

}  // namespace
