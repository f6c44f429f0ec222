#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "game/game_commands.h"
#include "game/game_records.h"
#include "protocol/server_body.h"
#include "protocol/type_ids.h"
#include "support/board_taps.h"
#include "support/player.h"
#include "support/question_blocks.h"
#include "support/scripted_reply.h"
#include "support/tile_text.h"

namespace quorvex::test {

/// The whole game with a mode of the test's own, which counts its two callbacks.
class PlayFixture : public testing::Test {
protected:
    explicit PlayFixture(int width = 1280, int height = 800)
        : game({.width = width, .height = height, .developerServer = true}) {}

    /// A game of the real server.
    void Open(int questionSet) { OpenTestGame(game, questionSet, Finished(), Cancelled()); }

    /// A game that the server knows nothing of.
    void OpenMadeUp(int style, int count, int warmUpStyle, const Bytes& warmUp) {
        ElementWriter created;
        created.U8(count).U16(style).U8(0).Binary(Bytes(11, 1));
        created.U32(0).U16(warmUpStyle).U8(0).BE(warmUp).U32(0);
        cBEE reader;
        reader.Setup(created.Close());
        cGameData::LoadQuestionData(reader);
        cSC_GQ::QX_Testing_Set();
        game.App().Background_Game();
        game.App().ssPlay_Main(Finished(), Cancelled());
        game.Settle();
    }

    /// Answers the next command in the server's place.
    void ReplyNext(const ReplyBody& body) { ReplyWith(game, WriteReplyBody(body)); }

    void ReplyToFetch(int style, const Bytes& block) {
        ElementWriter reply;
        reply.U16(CID::QX_TESTING_GQ_GET).U16(style).U8(0).BE(block).Binary(DigitGlyphBlock());
        ReplyNext({.data = reply.Close()});
    }

    std::vector<std::string> Tiles() {
        std::vector<std::string> texts;
        for (const ui::Component* tile : ShownTiles(game.Stage().Root())) {
            texts.push_back(TileText(*tile));
        }
        return texts;
    }

    /// How many requests the game has sent since the last call.
    std::size_t TakeRequestCount() { return std::exchange(game.Network().requests, {}).size(); }

    Journey game;
    int finished = 0;
    int cancelled = 0;

private:
    Callback Finished() {
        return [this] { ++finished; };
    }

    /// Like a mode that asks its server first, it leaves the play screen on view.
    Callback Cancelled() {
        return [this] { ++cancelled; };
    }
};

}  // namespace quorvex::test
