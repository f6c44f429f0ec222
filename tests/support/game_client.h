#pragma once

#include <functional>
#include <string>
#include <utility>

#include "protocol/command_ids.h"
#include "support/command_reply.h"
#include "support/solver.h"

namespace quorvex::test {

class DirectServer;
class ServerClient;

/// The three commands of one mode's games.
struct GameCommands {
    int create;
    int fetch;
    int upload;
};

inline constexpr GameCommands kTrainingGames{CID::TRAINING_GQ_CREATE, CID::TRAINING_GQ_GET,
                                             CID::TRAINING_GQ_UPLOAD};
inline constexpr GameCommands kLevelGames{CID::QX_LEVELS_GQ_CREATE, CID::QX_LEVELS_GQ_GET,
                                          CID::QX_LEVELS_GQ_UPLOAD};
inline constexpr GameCommands kKnockoutGames{CID::QX_KNOCKOUT_GQ_CREATE, CID::QX_KNOCKOUT_GQ_GET,
                                             CID::QX_KNOCKOUT_GQ_UPLOAD};
inline constexpr GameCommands kTestGames{CID::QX_TESTING_GQ_CREATE, CID::QX_TESTING_GQ_GET,
                                         CID::QX_TESTING_GQ_UPLOAD};

/// A game that has been created and, once `questionBlock` is filled, fetched.
struct ServedGame {
    GameCommands commands;
    int questionCount = 0;
    int style = 0;
    int token = 0;
    Bytes id = {};
    int warmUpStyle = 0;
    Bytes warmUpBlock = {};
    Bytes questionBlock = {};
    Bytes glyphBlock = {};
};

/// The server's answer to an upload. All but the return code is empty unless that is `RC::OKAY`.
struct UploadResult {
    int returnCode = 0;
    int correctCount = 0;
    /// In ten-thousandths.
    int score = 0;
    std::string rightAnswers = {};
    Bytes marks = {};

    bool operator==(const UploadResult&) const = default;
};

/// Plays games as one player, without any screen. A refused create or fetch throws.
class GameClient {
public:
    /// Sends a command with its data, and returns the reply.
    using Call = std::function<CommandReply(int commandId, const Bytes& data)>;

    GameClient(DirectServer& server, Bytes userId);
    explicit GameClient(ServerClient& client);
    explicit GameClient(Call call) : call_(std::move(call)) {}

    /// Creates, fetches and uploads. `request` is the closed stream for the create command; see
    /// `Choices` for `rightCount`.
    UploadResult Play(GameCommands commands, const Bytes& request, int rightCount = kAllRight,
                      int milliseconds = 20'000);
    UploadResult PlayTraining(int trainingId, int rightCount = kAllRight,
                              int milliseconds = 20'000);
    /// Plays the track's current level.
    UploadResult PlayLevel(int track, int rightCount = kAllRight, int milliseconds = 20'000);

    ServedGame Create(GameCommands commands, const Bytes& request);
    /// Creates and fetches.
    ServedGame Start(GameCommands commands, const Bytes& request);
    /// Fills in the questions of a game that has been created.
    ServedGame Fetch(ServedGame game);
    UploadResult Upload(const ServedGame& game, int rightCount = kAllRight,
                        int milliseconds = 20'000);

    // For tests of refusals.
    CommandReply SendFetch(const ServedGame& game);
    CommandReply SendUpload(const ServedGame& game, const Bytes& answersBlock, int milliseconds);

    static Bytes TrainingRequest(int trainingId);
    static Bytes LevelRequest(int track, int level = 0);

private:
    Call call_;
};

}  // namespace quorvex::test
