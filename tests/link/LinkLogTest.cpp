// The link's log: silent by default; switched on with a logging rule, every frame sent and
// received shows as hex, and a dropped reply shows why it was dropped.
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <string>
#include <vector>

#include "link/LinkFixture.h"
#include "link/LinkLog.h"
#include "link/ReplyFault.h"

namespace linktest {
namespace {

// The messages of the link's category; a message handler is a plain function, so the
// record it fills lives here.
std::vector<std::string>& Logged() {
  static std::vector<std::string> messages;
  return messages;
}

void Collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
  if (context.category && QByteArray(context.category) == "kvx.link")
    Logged().push_back(message.toStdString());
}

std::string Hex(const std::string& frame) {
  return QByteArray::fromStdString(frame).toHex(' ').toStdString();
}

class LinkLogTest : public LinkFixture {
 protected:
  void SetUp() override {
    Logged().clear();
    previous_ = qInstallMessageHandler(Collect);
  }
  void TearDown() override {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
    Logged().clear();
  }

  QtMessageHandler previous_ = nullptr;
};

TEST_F(LinkLogTest, SilentUnlessSwitchedOn) {
  if (qEnvironmentVariableIsSet("QT_LOGGING_RULES")) GTEST_SKIP() << "QT_LOGGING_RULES is set";
  EXPECT_FALSE(lcLink().isDebugEnabled());
  Connect();
  AnswerLastAndRun(0x0140);
  EXPECT_EQ(Logged(), std::vector<std::string>{});
}

struct TLogFraming {
  const char* name;
  bool ascii;
};

class LinkLogFramingTest : public LinkLogTest,
                           public ::testing::WithParamInterface<TLogFraming> {};

TEST_P(LinkLogFramingTest, FramesAsHexAndEachDroppedReplyWithItsFault) {
  settings.Ascii = GetParam().ascii;
  QLoggingCategory::setFilterRules("kvx.link.debug=true");
  Connect();
  ASSERT_EQ(SentCount(), 1u);
  const std::string versionRead = Sent.back();

  // Another station answers with a right checksum: dropped for its station.
  const kvxsim::Bytes foreign = Frame(ReadReplyPdu(2, {0x0140}));
  port.Receive(foreign);
  clock.RunPending();
  ASSERT_EQ(SentCount(), 2u) << "the scan goes on after a dropped reply";
  const std::string next = Sent.back();
  const kvxsim::Bytes good = Frame(ReadReplyPdu(1, std::vector<int>(Last().CountOrValue, 0)));
  port.Receive(good);
  clock.RunPending();

  ASSERT_GE(Logged().size(), 4u);
  const std::vector<std::string> first(Logged().begin(), Logged().begin() + 4);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "sent " + Hex(versionRead),
                       "dropped " + Hex(foreign) + " - " +
                           ReplyFaultText(TReplyFault::ForeignStation),
                       "sent " + Hex(next),
                       "received " + Hex(good),
                   }));
}

INSTANTIATE_TEST_SUITE_P(Framings, LinkLogFramingTest,
                         ::testing::Values(TLogFraming{"Ascii", true}, TLogFraming{"Rtu", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace linktest
