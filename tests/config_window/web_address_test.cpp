// Which addresses of config.ini the web and help controls hand to the desktop.

#include "config_window/web_address.h"

#include <cctype>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>

namespace wgmouse {
namespace {

// text is the value as read from config.ini; opened is the address expected to be handed on, after
// normalising.
struct AddressRow {
    const char* text;
    const char* opened; // nullptr: refused
};

// Keeps only letters and digits of the text for the printed name and turns the rest into '_'; the
// byte cast keeps isalnum defined for characters above 127.
void PrintTo(const AddressRow& row, std::ostream* stream) {
    *stream << (row.opened != nullptr ? "opened_" : "refused_");
    for (const char* character = row.text; *character != 0; ++character) {
        *stream << (std::isalnum(static_cast<std::uint8_t>(*character)) ? *character : '_');
    }
}

class OpenableWebAddressesTest : public ::testing::TestWithParam<AddressRow> {};

TEST_P(OpenableWebAddressesTest, onlyWebPagesAndMailAddressesAreOpened) {
    const std::optional<QUrl> address = OpenableWebAddress(QString::fromUtf8(GetParam().text));
    if (GetParam().opened == nullptr) {
        // The streamed text is evaluated only when the expectation fails, that is when an address
        // did come back, so dereferencing it there is valid.
        EXPECT_FALSE(address.has_value()) << address->toString().toStdString();
    } else {
        ASSERT_TRUE(address.has_value());
        EXPECT_EQ(address->toString(), QString::fromUtf8(GetParam().opened));
    }
}

// Scheme and host are lower-cased and surrounding spaces trimmed; only http, https and mailto with
// real content pass, so a hostless https, a bare mailto and a host with a space are refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenableWebAddressesTest,
    ::testing::Values(AddressRow{"https://wgmouse.github.io/", "https://wgmouse.github.io/"},
                      AddressRow{"http://example.org/a?b=c#d", "http://example.org/a?b=c#d"},
                      AddressRow{"HTTPS://Example.org/", "https://example.org/"},
                      AddressRow{"  https://example.org/  ", "https://example.org/"},
                      AddressRow{"mailto:support@example.org", "mailto:support@example.org"},
                      AddressRow{"", nullptr}, AddressRow{"   ", nullptr},
                      AddressRow{"file:///etc/passwd", nullptr},
                      AddressRow{"/usr/bin/xterm", nullptr}, AddressRow{"xterm", nullptr},
                      AddressRow{"ftp://example.org/", nullptr},
                      AddressRow{"javascript:alert(1)", nullptr},
                      AddressRow{"https:///nohost", nullptr}, AddressRow{"mailto:", nullptr},
                      AddressRow{"smb://server/share", nullptr},
                      AddressRow{"http://exa mple.org/", nullptr}),
    [](const ::testing::TestParamInfo<AddressRow>& info) { return std::to_string(info.index); });

} // namespace
} // namespace wgmouse
