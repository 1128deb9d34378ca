// The operator's set value for channel 3: typed, Enter, written, read back.
#include "PanelFixture.h"

namespace panelstest {
namespace {

using TypicalRequest = PanelTest;

TEST_F(TypicalRequest, SetValueIsWrittenAndReadBackIntoBothEdits) {
  Connect();
  EXPECT_EQ(Text("InputSV3"), "35.0");
  EXPECT_EQ(Text("LevelInputSV3"), "35.0");

  const size_t mark = Mark();
  TypeAndEnter("InputSV3", "250.0");
  ASSERT_TRUE(WriteRefreshed(0x100A, 2500));

  const auto writes = Writes(mark);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_TRUE(IsWrite(writes[0], 0x100A, 2500));
  EXPECT_EQ(Regs().Peek(0x470A), 2500);
  EXPECT_EQ(Text("InputSV3"), "250.0");
  EXPECT_EQ(Text("LevelInputSV3"), "250.0");
}

}  // namespace
}  // namespace panelstest
