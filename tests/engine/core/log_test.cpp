// The log: one line of valid UTF-8 per entry, whatever a message quotes from outside.
#include "platform/log.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

namespace {

TEST(Log, EachEntryIsOneLineOfValidUtf8) {
  // The explicit length 13 keeps the std::string from ending at its embedded zero byte. Malformed
  // input must come back byte by byte as \x escapes: \xe2\x9c is the check mark's three-byte
  // sequence without its last byte, so both bytes are escaped.
  const std::pair<std::string, std::string> cases[] = {
      {"plain text", "plain text"},
      {"Ünïcødé ✓ 日本 😀", "Ünïcødé ✓ 日本 😀"},
      {"two\nlines", "two\\nlines"},
      {"a\ttab and\r\na break", "a\\ttab and\\r\\na break"},
      {std::string("nul\0and bell\a", 13), "nul\\x00and bell\\x07"},
      {"raw \xff\xfe bytes", "raw \\xff\\xfe bytes"},
      {"overlong \xc0\xaf slash", "overlong \\xc0\\xaf slash"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"cut short \xe2\x9c", "cut short \\xe2\\x9c"},
      {"stray continuation \x80", "stray continuation \\x80"},
  };
  for (const auto& [message, expected] : cases) {
    LogCapture log;
    LogWarning("T", message);
    // Ends the test if nothing was logged, since lines()[0] below needs an entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "T: " + expected);
  }
}

}  // namespace
