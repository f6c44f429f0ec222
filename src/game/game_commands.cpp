#include "game/game_commands.h"

#include <algorithm>
#include <array>
#include <optional>

#include "dialogs/messages.h"
#include "foundation/application.h"
#include "game/answer_fit.h"
#include "game/game_records.h"
#include "game/glyphs.h"
#include "link/local_files.h"
#include "link/play_counts.h"
#include "link/server_address.h"
#include "link/server_log.h"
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
int g_nQuestionCount = 0;
std::optional<Bytes> g_baGlyphBlock;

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
    g_nQuestionCount = count;
    g_baGlyphBlock = glyphBlock;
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

/// The record of the upload that waits for the server's answer. It lives in the storage folder of
/// the server that it was sent to.
constexpr std::string_view kKeptRecord = "LS_GQ_Upload";
constexpr int kKeptVersion = 20;

constexpr std::array kUploadCommands{CID::TRAINING_GQ_UPLOAD, CID::QX_GROUP_GQ_UPLOAD,
                                     CID::QX_KNOCKOUT_GQ_UPLOAD, CID::QX_LEVELS_GQ_UPLOAD,
                                     CID::QX_TESTING_GQ_UPLOAD};

/// An upload as it was first sent, so that a second send is the same to the byte, and what the
/// results and the review need of its game.
struct Upload {
    Bytes userId;
    int command = 0;
    int token = 0;
    Bytes gameId;
    int milliseconds = 0;
    Bytes answers;
    int style = 0;
    Bytes questions;
    int questionCount = 0;
    std::optional<Bytes> glyphBlock;
};

/// The upload that waits for the server's answer, when the disk had no room for its record. It
/// lasts only as long as this run of the game, but lets a Try Again send it once more.
std::optional<Upload> g_oKeptInMemory;

/// Without the record on the disk the upload is kept in memory; an older record must then not be
/// taken for this game's.
void Keep(const Upload& upload) {
    ElementWriter writer;
    writer.Binary(upload.userId)
        .U16(upload.command)
        .U8(upload.token)
        .Binary(upload.gameId)
        .U32(upload.milliseconds)
        .BE(upload.answers)
        .U16(upload.style)
        .BE(upload.questions)
        .U8(upload.questionCount)
        .MB(upload.glyphBlock.has_value())
        .Binary(upload.glyphBlock.value_or(Bytes{}));
    const Bytes payload = writer.Close();
    if (!payload.empty() && cLS::WriteQuietly(kKeptVersion, kKeptRecord, payload)) {
        g_oKeptInMemory.reset();
        return;
    }
    static_cast<void>(cLS::DeleteQuietly(kKeptRecord));
    g_oKeptInMemory = upload;
    cLog::Error(std::string(CN) + ": cannot keep the upload on the disk until it is answered");
}

void ForgetKept() {
    g_oKeptInMemory.reset();
    static_cast<void>(cLS::DeleteQuietly(kKeptRecord));
}

/// Nothing for a record that is absent, damaged or not an upload.
std::optional<Upload> ReadKept() {
    if (g_oKeptInMemory) {
        return g_oKeptInMemory;
    }
    const std::optional<Bytes> payload = cLS::GetQuietly(kKeptVersion, kKeptRecord);
    ElementReader reader;
    if (!payload || reader.Setup(*payload)) {
        return std::nullopt;
    }
    Upload upload;
    upload.userId = reader.Binary();
    upload.command = reader.U16();
    upload.token = reader.U8();
    upload.gameId = reader.Binary();
    upload.milliseconds = reader.U32();
    upload.answers = reader.BE();
    upload.style = reader.U16();
    upload.questions = reader.BE();
    upload.questionCount = reader.U8();
    const bool glyphs = reader.MB();
    const Bytes glyphBlock = reader.Binary();
    if (reader.ErrorOccured() || upload.gameId.size() != kGameIdLength ||
        std::ranges::find(kUploadCommands, upload.command) == kUploadCommands.end()) {
        return std::nullopt;
    }
    if (glyphs) {
        upload.glyphBlock = glyphBlock;
    }
    return upload;
}

void cbGo(const Callback& cbApp, const Upload& upload, bSC::Reply& reply) {
    // Whatever the server said, it has had the upload: a game that it no longer knows is lost
    // all the same.
    ForgetKept();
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
    // The review reads the answers by their place in the string, so a string that does not fit
    // the game would show it other answers than the server's.
    if (const auto misfit = AnswersMisfit(upload.style, upload.questions, correctAnswers)) {
        cF::Error(CN, "cbGo", 10, "The correct answers do not fit the game (" + *misfit + ")");
        return;
    }

    cGameResults::Save(numberCorrect, upload.milliseconds);
    cGameResults::SaveFinalScore(score);
    cGameCorrect::SaveAll(upload.style, upload.questions, correctAnswers, upload.answers, flagCount,
                          flags);
    reply.CallBack({CN}, cbApp);
}

void Send(const Upload& upload, Callback cbApp) {
    bSC::Send(upload.command,
              NameGame(upload.token, upload.gameId).U32(upload.milliseconds).BE(upload.answers),
              std::bind_front(cbGo, std::move(cbApp), upload));
}

}  // namespace

void Go(Callback cbApp, int nAGQ, const Bytes& baPID_GameData, const Bytes& baAnswers_User,
        int nTT_User) {
    if (mode == nullptr) {
        cF::SGH(CN, "Go", 10);
        return;
    }
    const Upload upload{.userId = cUPID::Get(),
                        .command = mode->upload,
                        .token = nAGQ,
                        .gameId = baPID_GameData,
                        .milliseconds = nTT_User,
                        .answers = baAnswers_User,
                        .style = g_nGame,
                        .questions = g_baQuestions,
                        .questionCount = g_nQuestionCount,
                        .glyphBlock = g_baGlyphBlock};
    Keep(upload);
    Send(upload, std::move(cbApp));
}

bool ResendKept(Callback cbApp) {
    const std::optional<Upload> upload = ReadKept();
    if (!upload || upload->userId != cUPID::Get()) {
        // A damaged record is of no use, and another player's game is not this one's to send.
        ForgetKept();
        return false;
    }
    cGameResults::Initialise();
    cGameResults::SaveTime(upload->milliseconds);
    cGameResults::SaveQuestionCount(upload->questionCount);
    cGameCorrect::SaveCount_NI(upload->questionCount, upload->glyphBlock);
    if (g_oKeptInMemory) {
        // The disk may have room by now, for a record that outlasts this run.
        Keep(*upload);
    }
    if (upload->command == CID::TRAINING_GQ_UPLOAD) {
        // The play is counted on the server while the page's counts were made without it.
        cDB_Training_PlayCount::Clear();
    }
    Send(*upload, std::move(cbApp));
    return true;
}

}  // namespace cSC_GQ_Upload

}  // namespace quorvex
