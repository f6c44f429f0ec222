/*
 * Plays a game as three commands, create, fetch and upload, over whatever `call_` sends them
 * through. `Create` returns a `ServedGame` whose token and id identify it in the later commands,
 * `Fetch` adds the questions, and `Upload` works out answers from them and reads the result.
 * Replies are streams without field names, so each field has to be read in its order, even one
 * that nobody uses.
 */
#include "support/game_client.h"

#include <stdexcept>

#include "protocol/byte_order.h"
#include "protocol/element_writer.h"
#include "support/direct_server.h"
#include "support/server_client.h"

namespace quorvex::test {
namespace {

// Turns a refusal into an exception for create and fetch. `Upload` does not use it, because there
// a refusal is a result.
ElementReader DataOf(CommandReply reply) {
    if (!reply.Okay()) {
        throw std::runtime_error("refused with status " + std::to_string(reply.status) +
                                 " and return code " + std::to_string(reply.returnCode));
    }
    return std::move(reply.data);
}

}  // namespace

// Keeps a reference to the server, which must outlive this client, but its own copy of the user
// id.
GameClient::GameClient(DirectServer& server, Bytes userId)
    : call_([&server, userId = std::move(userId)](int commandId, const Bytes& data) {
          return server.Call(userId, commandId, data);
      }) {}

GameClient::GameClient(ServerClient& client)
    : call_([&client](int commandId, const Bytes& data) { return client.Call(commandId, data); }) {}

UploadResult GameClient::Play(GameCommands commands, const Bytes& request, int rightCount,
                              int milliseconds) {
    return Upload(Start(commands, request), rightCount, milliseconds);
}

UploadResult GameClient::PlayTraining(int trainingId, int rightCount, int milliseconds) {
    return Play(kTrainingGames, TrainingRequest(trainingId), rightCount, milliseconds);
}

UploadResult GameClient::PlayLevel(int track, int rightCount, int milliseconds) {
    return Play(kLevelGames, LevelRequest(track), rightCount, milliseconds);
}

ServedGame GameClient::Create(GameCommands commands, const Bytes& request) {
    ElementReader data = DataOf(call_(commands.create, request));
    // Only the training reply starts with this extra field; leaving it unread would shift all that
    // follow.
    if (commands.create == CID::TRAINING_GQ_CREATE) {
        data.MB();
    }
    // Braces evaluate their items from left to right, so the reads follow the stream: question
    // count, style, token, id. Ordinary call arguments would promise no order.
    ServedGame game{commands, data.U8(), data.U16(), data.U8(), data.Binary()};
    data.U32();
    game.warmUpStyle = data.U16();
    data.U8();
    game.warmUpBlock = data.BE();
    data.U32();
    data.Finished();
    return game;
}

ServedGame GameClient::Start(GameCommands commands, const Bytes& request) {
    return Fetch(Create(commands, request));
}

ServedGame GameClient::Fetch(ServedGame game) {
    ElementReader data = DataOf(SendFetch(game));
    // The answers are built for `game.style`, so a different style here would make them
    // meaningless.
    if (data.U16() != game.style) {
        throw std::runtime_error("the fetched game is not in the style that was announced");
    }
    data.U8();
    game.questionBlock = data.BE();
    game.glyphBlock = data.Binary();
    data.Finished();
    return game;
}

UploadResult GameClient::Upload(const ServedGame& game, int rightCount, int milliseconds) {
    const std::string answers =
        AnswerString(game.style, Choices(game.style, game.questionBlock, rightCount));
    CommandReply reply = SendUpload(
        game, ElementWriter().U8(game.questionCount).MyString(answers).Close(), milliseconds);
    // A refusal returns just its code, so that tests can compare it like any other result.
    UploadResult result{reply.returnCode};
    if (!reply.Okay()) {
        return result;
    }
    result.correctCount = reply.data.U8();
    const Bytes score = reply.data.S3B();
    result.score = cNC::BU32_3B(score.at(0), score.at(1), score.at(2));
    ElementReader rightAnswers = server::StrictReader(reply.data.BE());
    // The first count comes from the nested block and the second from the outer stream. The second
    // is skipped only when the first already differs, and then this throws anyway.
    if (rightAnswers.U8() != game.questionCount || reply.data.U8() != game.questionCount) {
        throw std::runtime_error("the result is for another number of questions");
    }
    result.rightAnswers = rightAnswers.MyString();
    result.marks = reply.data.Binary();
    reply.data.Finished();
    return result;
}

CommandReply GameClient::SendFetch(const ServedGame& game) {
    return call_(game.commands.fetch, ElementWriter().U8(game.token).Binary(game.id).Close());
}

CommandReply GameClient::SendUpload(const ServedGame& game, const Bytes& answersBlock,
                                    int milliseconds) {
    return call_(
        game.commands.upload,
        ElementWriter().U8(game.token).Binary(game.id).U32(milliseconds).BE(answersBlock).Close());
}

Bytes GameClient::TrainingRequest(int trainingId) {
    // Puts the hundreds less 10 in the top byte and the last two digits in the next. For 1234 that
    // is 2 and 34, which gives 0x02220000. An id below 1000 would make the first part negative.
    const int packedId = (trainingId / 100 - 10) << 24 | (trainingId % 100) << 16;
    return ElementWriter().U32(trainingId).U32(packedId).Close();
}

Bytes GameClient::LevelRequest(int track, int level) {
    return ElementWriter().U8(track).U8(level).Close();
}

}  // namespace quorvex::test
