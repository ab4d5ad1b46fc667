// Date texts in the device's locale (the C locale here): both forms read back, and texts of
// another form, another locale or no real date do not.
#include "platform/date_text.h"

#include <gtest/gtest.h>

#include "engine/clock/date_text.h"
#include "support/log_capture.h"

namespace {

class DateTextTest : public ::testing::Test {
 protected:
  // The expected day and month names hold only in this locale. A failed ASSERT in SetUp keeps the
  // test body from running.
  void SetUp() override { ASSERT_TRUE(engine::SetDateLocale("C")); }
  void TearDown() override { engine::SetDateLocale(""); }
};

TEST_F(DateTextTest, BothFormsReadBack) {
  const LocalDateTime t{2026, 3, 8, 17, 4, 9.75};
  EXPECT_EQ(DateText::LongDate(t), "Sunday, 08 March 2026");
  // The long form carries no time, so 17:04 is lost and only the day reads back. The second form
  // keeps whole seconds: 9.75 returns as 9.
  EXPECT_EQ(DateText::Parse(DateText::LongDate(t)), (LocalDateTime{2026, 3, 8}));
  EXPECT_EQ(DateText::DateAndTime(t), "Sun Mar  8 17:04:09 2026");
  EXPECT_EQ(DateText::Parse(DateText::DateAndTime(t)), (LocalDateTime{2026, 3, 8, 17, 4, 9}));
  const LocalDateTime leap{2028, 2, 29, 23, 59, 59};
  EXPECT_EQ(DateText::Parse(DateText::DateAndTime(leap)), leap);
}

TEST_F(DateTextTest, OtherTextsDoNotRead) {
  // Right form is not enough: 31 February and hour 25 must fail, and so must a valid date with
  // text after it.
  for (const char* text : {"", "   ", "Tuesday, 31 February 2026", "Sunday, 08 March 2026 later",
                           "dimanche 8 mars 2026", "2026-03-08", "Sun Mar  8 25:04:09 2026"})
    EXPECT_FALSE(DateText::Parse(text).has_value()) << "'" << text << "'";
}

}  // namespace

TEST_F(DateTextTest, ALocaleThatIsNotInstalledKeepsTheCurrentOne) {
  LogCapture log;
  EXPECT_FALSE(engine::SetDateLocale("xx_NOWHERE.UTF-8"));
  EXPECT_EQ(DateText::LocaleName(), "C");
  EXPECT_EQ(log.Matching("xx_NOWHERE").size(), 1u);
  // Formatting is checked too, since the reported name alone would not show that the C names are
  // still in use.
  EXPECT_EQ(DateText::LongDate({2026, 1, 1}), "Thursday, 01 January 2026");
}
