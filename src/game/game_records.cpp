/*
 * Keeps one game's data in memory from its creation to its review, in plain variables that the
 * next game overwrites. A create reply fills the header and the warm-up sample together. The
 * results and the review copy are filled in two steps: the question count and glyph block when the
 * questions arrive, then the score, answers and flags once the upload is answered. Both steps must
 * concern the same game, because the getters combine what they saved.
 */
#include "game/game_records.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "foundation/fault.h"
#include "foundation/stopwatch.h"
#include "foundation/trace.h"
#include "game/glyphs.h"

namespace quorvex {
namespace {

struct sGameData {
    int questionCount = 0;
    int style = 0;
    int token = 0;
    Bytes id{};
};

struct sQX_GameData_Fake {
    int style = 0;
    int topBottom = 0;
    Bytes questions{};
};

// Empty until a create reply has been read without error; the getters below take that to mean
// there is no game.
std::optional<sGameData> header;
// `Clear` leaves the sample alone, so its getters go on returning the last good one.
sQX_GameData_Fake warmUp;

sQX_GameData_Fake ReadWarmUp(cBEE& reader) {
    // The sample stands between two markers, whose values mean nothing to the game.
    reader.U32();
    // Braced initialisers run from left to right, so the fields are read in stream order. The
    // members of the struct must therefore keep that order too.
    sQX_GameData_Fake sample{
        .style = reader.U16(), .topBottom = reader.U8(), .questions = reader.BE()};
    reader.U32();
    return sample;
}

}  // namespace

namespace cGameData {
namespace {

constexpr std::string_view CN = "cGameData";

}  // namespace

void LoadQuestionData(cBEE& oBEE) {
    Clear();
    sGameData created{
        .questionCount = oBEE.U8(), .style = oBEE.U16(), .token = oBEE.U8(), .id = oBEE.Binary()};
    sQX_GameData_Fake sample = ReadWarmUp(oBEE);
    // The error state is checked once, after all the reads. Header and sample are moved in
    // together, so they always stem from the same reply.
    if (!oBEE.ErrorOccured()) {
        header = std::move(created);
        warmUp = std::move(sample);
    }
}

// Of the results only the running time total restarts. The counts, the score and the review copy
// of the game before stay until they are overwritten.
void Clear() {
    cGameResults::Initialise();
    header.reset();
}

int GetQuestionCount() {
    constexpr std::string_view F = "GetQuestionCount";
    if (!header) {
        cF::Error(CN, F, 10, "g_anQuestionCount.getItemAt failed (0)");
        cF::Null(CN, F, 10, "oGameData");
        return 0;
    }
    return header->questionCount;
}

int GetGameID() {
    if (!header) {
        cF::Null(CN, "GetGameID", 10, "oGameData");
        return 0;
    }
    return header->style;
}

// Unlike the two getters above, this one and `PID_GameData` report no fault without a header.
int AGQ() {
    return header ? header->token : 0;
}

const Bytes& PID_GameData() {
    // Gives the returned reference something to refer to while there is no header. A reference to
    // a real id ends with the next `Clear` or load.
    static const Bytes kNone;
    return header ? header->id : kNone;
}

}  // namespace cGameData

int cGameData_Fake::GetTID_Game() {
    return warmUp.style;
}

const Bytes& cGameData_Fake::GetQuestions() {
    return warmUp.questions;
}

namespace cGameExtract {
namespace {

constexpr std::string_view CN = "cGameExtract";

}  // namespace

std::optional<cBEE> Initialise(ByteView ba) {
    cBEE reader;
    // `Setup` returns true on failure, here and in `GetQuestionCount`.
    if (reader.Setup(ba, CN, "Initialise", 10)) {
        return std::nullopt;
    }
    reader.U8();
    return reader;
}

int GetQuestionCount(ByteView baQuestions) {
    constexpr std::string_view F = "GetQuestionCount";
    if (baQuestions.empty()) {
        cF::Null(CN, F, 10, "baQuestions");
        return 0;
    }
    cBEE reader;
    if (reader.Setup(baQuestions, CN, F, 11)) {
        cF::Error(CN, F, 12, "oBEE.Setup error");
        return 0;
    }
    // A count byte of 0 gives the same result as a damaged block, but without a fault.
    return reader.U8();
}

bool Verify(int /*nQuestionCount*/, ByteView /*baQuestions*/, ByteView /*baAnswerData_User*/,
            ByteView /*baAnswerData_Correct*/) {
    return true;
}

}  // namespace cGameExtract

cBEC cGameCreate::InitialiseAnswers(int nQuestionCount) {
    cBEC answers;
    // This is the leading count byte that `cGameExtract::Initialise` steps over when the answers
    // are read back.
    answers.Setup().U8(nQuestionCount);
    return answers;
}

namespace cGameResults {
namespace {

int questionCount = 0;
int numberCorrect = 0;
int timeTaken = 0;
std::string g_szS3B_Final;
std::int64_t g_nTimeTaken_Total = 0;

}  // namespace

void Initialise() {
    g_nTimeTaken_Total = 0;
}

void SaveTime(int nTimeTaken) {
    g_nTimeTaken_Total += nTimeTaken;
}

void SaveQuestionCount(int nQuestionCount) {
    questionCount = nQuestionCount;
}

void Save(int nNumberCorrect, int nTimeTaken) {
    numberCorrect = nNumberCorrect;
    timeTaken = nTimeTaken;
}

void SaveFinalScore(std::string szS3B_Final) {
    g_szS3B_Final = std::move(szS3B_Final);
}

const std::string& GetFinalScore() {
    return g_szS3B_Final;
}

double GetFinalScore_Float() {
    double score = 0;
    // `from_chars` ignores the locale, so the decimal sign is always a point. It leaves `score` at
    // 0 if the text does not start with a number, and ignores what follows one.
    std::from_chars(g_szS3B_Final.data(), g_szS3B_Final.data() + g_szS3B_Final.size(), score);
    return score;
}

std::string GetGame_CorrectAndQuestionCount() {
    // The two numbers come from separate saves. After 17 of 20, fetching a game of 10 questions
    // makes this "17/10" until `Save` runs for the new game.
    return std::to_string(numberCorrect) + "/" + std::to_string(questionCount);
}

std::string GetGame_TimeTaken() {
    return cTimer::Format(timeTaken);
}

std::string GetTotals_CorrectAndQuestionCount() {
    return GetGame_CorrectAndQuestionCount();
}

std::string GetTotals_TimeTaken() {
    return GetGame_TimeTaken();
}

}  // namespace cGameResults

namespace cGameCorrect {
namespace {

// Set by the first `SaveAll` and never cleared, so it stays true while a later game is played.
bool held = false;
int style = 0;
int questionCount = 0;
Bytes questions;
std::optional<Bytes> glyphBlock;
Bytes correctAnswers;
Bytes givenAnswers;
std::vector<bool> g_abCorrectFlags;
bool g_bCorrectFlag = true;

// Reads one flag per byte and ignores bytes beyond `count`. With a count of 3 and the bytes
// C_TRUE, C_FALSE the result is {true, false}: it is not padded, and `CorrectFlag_Set` takes the
// missing third flag as wrong.
std::vector<bool> DecodeFlags(int count, ByteView bytes) {
    std::vector<bool> flags;
    for (const std::uint8_t byte : bytes) {
        if (std::ssize(flags) >= count) {
            break;
        }
        if (byte != G::C_TRUE && byte != G::C_FALSE) {
            // Traced as a signed byte, so 200 appears as -56.
            tm::d("Unknown: " + std::to_string(static_cast<std::int8_t>(byte)));
        }
        flags.push_back(byte == G::C_TRUE);
    }
    if (std::ssize(flags) < count) {
        tm::d("Error: the flags end after " + std::to_string(flags.size()) + " of " +
              std::to_string(count));
    }
    return flags;
}

}  // namespace

void SaveCount_NI(int nQuestionCount, std::optional<Bytes> baBinary_NI_Data) {
    questionCount = nQuestionCount;
    // A game without a block also removes the block of the game before, which `GetQuestions` would
    // otherwise load for it.
    glyphBlock = std::move(baBinary_NI_Data);
}

void SaveAll(int nGame, Bytes baQuestions, Bytes baBE_AnswerData_Correct,
             Bytes baBE_AnswerData_User, int nCorrectFlags, ByteView baCorrectFlags) {
    held = true;
    style = nGame;
    questions = std::move(baQuestions);
    correctAnswers = std::move(baBE_AnswerData_Correct);
    givenAnswers = std::move(baBE_AnswerData_User);
    g_abCorrectFlags = DecodeFlags(nCorrectFlags, baCorrectFlags);
}

int GetTID_Game() {
    return style;
}

int GetQuestionCount() {
    return questionCount;
}

const Bytes& GetQuestions() {
    // Another block may have come into force since the game was played, so this must run before
    // the review draws any digit. The picture cache is not cleared here.
    if (cNI::CheckActive_GQ() && glyphBlock) {
        cNI::Load(*glyphBlock);
    }
    return questions;
}

const Bytes& GetAnswerData_Correct() {
    return correctAnswers;
}

const Bytes& GetAnswerData_User() {
    return givenAnswers;
}

void CorrectFlag_Set(int nQuestion) {
    g_bCorrectFlag =
        nQuestion >= 0 && nQuestion < std::ssize(g_abCorrectFlags) && g_abCorrectFlags[nQuestion];
}

bool CorrectFlag_Get() {
    return g_bCorrectFlag;
}

bool Held() {
    return held;
}

}  // namespace cGameCorrect

}  // namespace quorvex
