#include "app/script.h"

#include <gtest/gtest.h>

namespace {

using app::ParseScript;
using Kind = app::ScriptCommand::Kind;

TEST(Script, ParsesCommandsInTimeOrder) {
  auto r = ParseScript("# warm-up\n2.5 release\n\n1 press\n3 click onClickItem 5\n4 key space\n",
                       "s.txt");
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r->size(), 4u);
  EXPECT_EQ((*r)[0].kind, Kind::Press);
  EXPECT_EQ((*r)[1].kind, Kind::Release);
  EXPECT_EQ((*r)[1].time, 2.5);
  EXPECT_EQ((*r)[2].name, "onClickItem");
  EXPECT_EQ((*r)[2].argument, 5);
  EXPECT_EQ((*r)[3].kind, Kind::Key);
}

TEST(Script, BadLinesNameTheFileAndLine) {
  const char* bad[] = {"x press",         "1",        "1 jump",
                       "1 press now",     "1 click",  "1 click a b",
                       "1 key nosuchkey", "-1 press", "1 click a 1 2"};
  for (const char* line : bad) {
    auto r = ParseScript(std::string("0 press\n") + line + "\n", "s.txt");
    EXPECT_FALSE(r) << line;
    EXPECT_EQ(r.error.rfind("s.txt:2: ", 0), 0u) << r.error;
  }
}

}  // namespace
