/*
 * Checks which context each log line carries. The source stays until replaced, while details are
 * joined together and dropped by the next Initialise.
 */
#include "game/question_log.h"

#include <gmock/gmock.h>

#include "link/local_records.h"
#include "support/link_fixture.h"

namespace quorvex::test {
namespace {

using QuestionLog = LinkFixture;

TEST_F(QuestionLog, LinesCarryTheContextOfTheLoadInProgress) {
    cLS_Log::Save("ID");
    cGQ_Error::Error_ReadByte("cQX_Question_D44D44", "Load", 11);
    // Logs nothing, because this call is reported only between Initialise(true) and
    // Initialise(false).
    cGQ_Error::FITB_Set();
    cGQ_Error::Source("nTrainingID,7");
    cGQ_Error::Initialise(true);
    cGQ_Error::Details("ab");
    cGQ_Error::Details("cd");
    cGQ_Error::FITB_Set();
    cGQ_Error::Initialise(false);
    cGQ_Error::FITB_Set();
    cGQ_Error::Error_FITB_Insert("C", "F", 10, 4);
    peer.Settle();

    const auto line = [](const std::string& text) {
        return ScriptedPeer::LogLine{5, "ZZ,ID: [Error: " + text};
    };
    EXPECT_THAT(
        peer.logLines,
        testing::UnorderedElementsAre(
            line("cQX_Question_D44D44,Load,11, ReadByte]"),
            line("FITB Set but in correct!] [Source: nTrainingID,7] [Details: abcd]"),
            line("C,F,10, FITB_Insert,Unhandled nGQElement_Answer,4] [Source: nTrainingID,7]")));
    // Writing to the log must not itself raise an error.
    EXPECT_FALSE(cError::Any());
}

}  // namespace
}  // namespace quorvex::test
