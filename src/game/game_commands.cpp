#include "game/game_commands.h"

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "game/game_records.h"
#include "game/glyphs.h"
#include "link/server_socket.h"

namespace quorvex {
namespace {

constexpr int kGameIdLength = 11;

struct Mode {
    int fetch;
    int upload;
};

constexpr Mode kGroup{CID::QX_GROUP_GQ_GET, CID::QX_GROUP_GQ_UPLOAD};
constexpr Mode kKnockout{CID::QX_KNOCKOUT_GQ_GET, CID::QX_KNOCKOUT_GQ_UPLOAD};
constexpr Mode kLevels{CID::QX_LEVELS_GQ_GET, CID::QX_LEVELS_GQ_UPLOAD};
constexpr Mode kTesting{CID::QX_TESTING_GQ_GET, CID::QX_TESTING_GQ_UPLOAD};
constexpr Mode kTraining{CID::TRAINING_GQ_GET, CID::TRAINING_GQ_UPLOAD};

const Mode* mode = nullptr;

// The game fetched last, which the upload hands on to the review.
int g_nGame = 0;
Bytes g_baQuestions;

ElementWriter& NameGame(int token, const Bytes& gameId) {
    return bSC::Data().U8(token).Binary(kGameIdLength, gameId);
}

/// Tells the player if the server no longer knows the game.
bool GameWasLost(const bSC::Reply& reply) {
    const bool lost = reply.Code() == RC::GQ_CHUNK_MISMATCH || reply.Code() == RC::GQ_RETRY_ILLEGAL;
    if (lost) {
        tmo::GQ_Chunk_Mismatch(s::ssHome);
    }
    return lost;
}

}  // namespace

void ReadCreatedGame(bSC::Reply& reply) {
    cGameData::Clear();
    cGameData::LoadQuestionData(reply.Data());
}

namespace cSC_GQ {

void QX_Group_Set() {
    mode = &kGroup;
}
void QX_Knockout_Set() {
    mode = &kKnockout;
}
void QX_Levels_Set() {
    mode = &kLevels;
}
void QX_Testing_Set() {
    mode = &kTesting;
}
void Training_Set() {
    mode = &kTraining;
}

bool QX_Group() {
    return mode == &kGroup;
}
bool QX_Knockout() {
    return mode == &kKnockout;
}
bool QX_Levels() {
    return mode == &kLevels;
}
bool QX_Testing() {
    return mode == &kTesting;
}
bool Training() {
    return mode == &kTraining;
}

}  // namespace cSC_GQ

namespace cSC_GQ_Get {
namespace {

constexpr std::string_view CN = "cSC_GQ_Get";

using QuestionsCallback = std::function<void(int, const Bytes&, int)>;

void cbGo(const QuestionsCallback& cbApp, bSC::Reply& reply) {
    if (GameWasLost(reply)) {
        return;
    }
    cBEE& fields = reply.Data();
    const int style = fields.U16();
    fields.U8();  // Which side is on top; the question block says so too.
    const Bytes questions = fields.BE();
    std::optional<Bytes> glyphBlock;
    if (cNI::CheckActive_GQ()) {
        glyphBlock = fields.Binary();
    }
    const int count = reply.Intact() ? cGameExtract::GetQuestionCount(questions) : 0;
    if (reply.Intact() && glyphBlock) {
        cNI::Load(*glyphBlock);
    }
    if (!reply.Intact()) {
        return;
    }

    g_nGame = style;
    g_baQuestions = questions;
    cGameResults::SaveQuestionCount(count);
    cGameCorrect::SaveCount_NI(count, std::move(glyphBlock));
    reply.CallBack({CN}, cbApp, style, questions, count);
}

}  // namespace

void Go(QuestionsCallback cbApp, int nAGQ, const Bytes& baPID_GameData) {
    cTCP_Socket::Connect([cbApp = std::move(cbApp), nAGQ, baPID_GameData] {
        if (mode == nullptr) {
            cF::SGH(CN, "cbConnect", 10);
            return;
        }
        bSC::Send(mode->fetch, NameGame(nAGQ, baPID_GameData), std::bind_front(cbGo, cbApp));
    });
}

int GetTID_Game() {
    return g_nGame;
}

const Bytes& GetQuestions() {
    return g_baQuestions;
}

}  // namespace cSC_GQ_Get

namespace cSC_GQ_Upload {
namespace {

constexpr std::string_view CN = "cSC_GQ_Upload";

void cbGo(const Callback& cbApp, const Bytes& givenAnswers, int timeTaken, bSC::Reply& reply) {
    if (GameWasLost(reply)) {
        return;
    }
    cBEE& fields = reply.Data();
    const int numberCorrect = fields.U8();
    const std::string score = fields.S3B_String();
    const Bytes correctAnswers = fields.BE();
    const int flagCount = fields.U8();
    const Bytes flags = fields.Binary();
    if (!reply.Intact()) {
        return;
    }

    cGameResults::Save(numberCorrect, timeTaken);
    cGameResults::SaveFinalScore(score);
    cGameCorrect::SaveAll(g_nGame, g_baQuestions, correctAnswers, givenAnswers, flagCount, flags);
    reply.CallBack({CN}, cbApp);
}

}  // namespace

void Go(Callback cbApp, int nAGQ, const Bytes& baPID_GameData, const Bytes& baAnswers_User,
        int nTT_User) {
    if (mode == nullptr) {
        cF::SGH(CN, "Go", 10);
        return;
    }
    bSC::Send(mode->upload, NameGame(nAGQ, baPID_GameData).U32(nTT_User).BE(baAnswers_User),
              std::bind_front(cbGo, std::move(cbApp), baAnswers_User, nTT_User));
}

}  // namespace cSC_GQ_Upload

}  // namespace quorvex
