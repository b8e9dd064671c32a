#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "engine/services/Services.h"
#include "engine/services/UrlPolicy.h"
#include "platform/UrlOpener.h"
#include "tests/support/RecordingOpener.h"

namespace {

using engine::isAllowedWebAddress;
using engine::kMaxWebAddressLength;

struct AddressCase {
    std::string address;
    bool allowed;
};

TEST(UrlPolicyTest, AcceptsOnlyPlainWebAddresses) {
    const std::string longest =
        "https://example.com/" + std::string(kMaxWebAddressLength - 20, 'a');
    const std::vector<AddressCase> cases = {
        {"https://example.com", true},
        {"http://example.com/", true},
        {"https://play.google.com/store/apps/details?id=com.example.game&hl=en", true},
        {"http://127.0.0.1:8080/promotion.txt", true},
        {"https://[::1]:443/picture.png", true},
        {"HTTPS://EXAMPLE.COM/Winter", true},  // schemes are case-insensitive
        {"https://example.com/a%20b#top", true},
        {longest, true},
        {longest + "a", false},
        {"", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/promotion.txt", false},
        {"mailto:winter@example.com", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"http:example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://?q", false},
        {"https://exa mple.com/", false},
        {" https://example.com/", false},
        {"https://example.com/\n", false},
        {"https://example.com/\r\nX-Injected: 1", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://example.com/caf\xc3\xa9", false},
        {"https://example.com\\@elsewhere.example/", false},
        {"https://user:secret@example.com/", false},
        {"https://play.google.com@elsewhere.example/", false},
        {"https://-example.com/", false},
        {"https://example.com:/", false},
        {"https://example.com:80a/", false},
        {"https://example.com:123456/", false},
        {"https://[::1/", false},
        {"https://[example.com]/", false},
        // Ports and IPv6 literals as a web client reads them.
        {"https://example.com:65535/", true},
        {"https://example.com:65536/", false},
        {"https://[2001:db8::8a2e:370:7334]/", true},
        {"https://[::ffff:192.0.2.1]/", true},
        {"https://[1:2:3:4:5:6:7:8]/", true},
        {"https://[1]/", false},
        {"https://[:::]/", false},
        {"https://[1::2::3]/", false},
        {"https://[1:2:3:4:5:6:7:8:9]/", false},
        {"https://[12345::]/", false},
        {"https://[::1:]/", false},
        {"https://[::256.0.0.1]/", false},
        {"https://[::01.2.3.4]/", false},
    };
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(isAllowedWebAddress(c.address), c.allowed);
    }
}

TEST(OpenUrlTest, RefusedAddressesNeverReachTheOpener) {
    std::vector<std::string> opened;
    engine::services().installLinkOpener(
        std::make_unique<platform::testing::RecordingOpener>(opened));
    EXPECT_FALSE(engine::services().openUrl("javascript:alert(1)"));
    EXPECT_FALSE(engine::services().openUrl("file:///etc/passwd"));
    EXPECT_TRUE(engine::services().openUrl("https://example.com/winter"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/winter"});
    engine::services().reset();
    EXPECT_FALSE(engine::services().openUrl("https://example.com/winter"));  // no opener
}

TEST(SystemUrlOpenerTest, StartsTheProgramWithoutWaitingAndCollectsItLater) {
    platform::SystemUrlOpener opener("true");
    ASSERT_TRUE(opener.open("https://example.com/"));
    EXPECT_EQ(opener.runningChildren(), 1u);
    // Wait here until the child (the only one this test program starts) has ended, leaving it
    // for the opener to collect.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    opener.poll();
    EXPECT_EQ(opener.runningChildren(), 0u);
}

TEST(SystemUrlOpenerTest, RefusesBadAddressesAndMissingPrograms) {
    platform::SystemUrlOpener opener("true");
    EXPECT_FALSE(opener.open("https://example.com/; rm -rf ~"));
    EXPECT_FALSE(opener.open("-https://example.com/"));
    EXPECT_EQ(opener.runningChildren(), 0u);
    platform::SystemUrlOpener missing("winter-sandbox-no-such-opener");
    EXPECT_FALSE(missing.open("https://example.com/"));
}

}  // namespace
