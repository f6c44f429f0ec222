// The game's reply path. The input's first byte chooses a request, the second how its reply
// arrives; the rest is the reply:
//
//   how & 3 == 0   the bytes as the socket delivers them, envelope and all;
//   how & 3 == 1   the body of a sound, scrambled envelope;
//   how & 3 == 2   the elements after the command's echo, in a sound stream, with code 0.
//
// The next three bits of `how` cut the reply into that many more pieces, and for an upload its top
// bits choose the style of the sound game that comes first. Time then moves on, so that a reply
// cut short times out. A game that arrives is played on its board, one step per question, the
// answers of an upload are paged through as the review pages them, and a security code is drawn;
// the window is painted as it goes.

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "account/security_code.h"
#include "account/security_code_command.h"
#include "boards/click_and_match.h"
#include "boards/multiple_choice.h"
#include "boards/multiple_click.h"
#include "boards/play_controller.h"
#include "boards/review_views.h"
#include "boards/true_or_false.h"
#include "fuzz/targets.h"
#include "game/game_commands.h"
#include "game/game_records.h"
#include "game/glyphs.h"
#include "levels/level_commands.h"
#include "link/account_commands.h"
#include "link/envelopes.h"
#include "link/request_queue.h"
#include "link/server_address.h"
#include "link/startup_exchanges.h"
#include "platform/network.h"
#include "platform/services.h"
#include "protocol/command_ids.h"
#include "protocol/envelope.h"
#include "protocol/server_body.h"
#include "protocol/type_ids.h"
#include "screen/controls.h"
#include "support/fake_application.h"
#include "support/memory_files.h"
#include "support/mischief.h"
#include "support/question_blocks.h"
#include "support/test_window.h"
#include "training/training_commands.h"

namespace quorvex::fuzz {
namespace {

/// Connections that go nowhere. Each connects when the harness says so, as the event loop would
/// report it, and takes the harness's bytes as what the other end sent.
class HeldNetwork : public platform::Network {
public:
    HeldNetwork() { platform::Installed().network = this; }
    ~HeldNetwork() override { platform::Installed().network = nullptr; }
    HeldNetwork(const HeldNetwork&) = delete;
    HeldNetwork& operator=(const HeldNetwork&) = delete;

    std::unique_ptr<platform::Socket> Connect(const std::string& /*host*/, std::uint16_t /*port*/,
                                              platform::SocketEvents events) override {
        lines_.push_back(std::make_shared<Line>(std::move(events)));
        return std::make_unique<Socket>(lines_.back(), lastWritten_);
    }

    /// Connects every line that is waiting, those opened meanwhile too.
    void ConnectAll() {
        for (std::size_t index = 0; index < lines_.size(); ++index) {
            const std::shared_ptr<Line> line = lines_[index];
            if (!line->closed && !std::exchange(line->connected, true)) {
                Notify(line->events.connected);
            }
        }
    }

    /// Gives the piece to the line that was written to last, if it is still open.
    void Deliver(ByteView piece) {
        const std::shared_ptr<Line> line = lastWritten_.lock();
        if (line && line->connected && !line->closed) {
            if (const auto received = line->events.received) {
                received(ToBytes(piece));
            }
        }
    }

    void Forget() {
        lines_.clear();
        lastWritten_.reset();
    }

private:
    struct Line {
        explicit Line(platform::SocketEvents lineEvents) : events(std::move(lineEvents)) {}

        platform::SocketEvents events;
        bool connected = false;
        bool closed = false;
    };

    class Socket : public platform::Socket {
    public:
        Socket(std::shared_ptr<Line> line, std::weak_ptr<Line>& lastWritten)
            : line_(std::move(line)), lastWritten_(lastWritten) {}
        ~Socket() override { line_->closed = true; }
        Socket(const Socket&) = delete;
        Socket& operator=(const Socket&) = delete;

        void Write(ByteView /*bytes*/) override { lastWritten_ = line_; }

    private:
        std::shared_ptr<Line> line_;
        std::weak_ptr<Line>& lastWritten_;
    };

    static void Notify(const std::function<void()>& event) {
        if (const auto notify = event) {
            notify();
        }
    }

    std::vector<std::shared_ptr<Line>> lines_;
    std::weak_ptr<Line> lastWritten_;
};

/// Takes notes like the tests' application, draws the real pictures, and resets the link where
/// the real alert does.
class Application : public test::FakeApplication {
public:
    platform::PicturePointer GetBitmap(std::string_view szGID) override {
        return platform::GetPictures().Find(szGID);
    }
    void tmaError(int nTMA) override {
        if (nTMA != TID::TMA_ERROR_CD && nTMA != TID::TMA_ERROR_STARTED) {
            cTCP_Request::Reset();
        }
        FakeApplication::tmaError(nTMA);
    }

    /// Forgets every note and error state, as Try Again does.
    void Forget() {
        TakeFaults();
        calls.clear();
        alerts.clear();
        errorCodes.clear();
        logLines.clear();
        traces.clear();
        commsTraces.clear();
        opened.clear();
        views.clear();
        messages.clear();
        callbacks.clear();
    }
};

/// A game that has arrived, to be played.
struct ArrivedGame {
    int style = 0;
    Bytes questions;
    int count = 0;
};

const Bytes kGameId(11, 6);
constexpr int kToken = 200;
constexpr int kPatience = 10'000;

class GameSide;

/// A request that the game makes, with the command id that its reply echoes (none for the
/// start-up exchanges).
struct Request {
    int commandId;
    void (*send)(GameSide& side, int how);
};

class GameSide {
public:
    GameSide() {
        cNI_Digits_Local::Setup();
        cServer::Set(SID::QX, SVR::QX);
        cNI::SetActive_GQ();
        cSC_GQ::Training_Set();
        std::uint8_t value = 0;
        const auto next = [&value] { return value += 37; };
        std::ranges::generate(tables_.publicTable, next);
        std::ranges::generate(tables_.privateTable, next);

        window_.DesignArea().Add(
            TBC_Play(Make<Canvas>(BoxStyle{.width = DIM::GAME_WIDTH, .height = DIM::GAME_HEIGHT})
                         .Keep(playArea_)));
        for (Board* board : boards_) {
            playArea_->Attach(*board);
        }
        window_.DesignArea().Add(Make<QX_GQ_Correct>().Keep(review_));
        window_.DesignArea().Add(Make<UserRegistered_SecurityCode>().Keep(securityCode_));
    }

    void Run(ByteView input);

    void Fetch() {
        cSC_GQ_Get::Go(
            [this](int style, const Bytes& questions, int count) {
                arrived_ = ArrivedGame{style, questions, count};
            },
            kToken, kGameId);
    }

    /// A sound game of that style arrives first, and the reply to its upload is the input's.
    void Upload(int style) {
        style %= 4;
        Fetch();
        const Bytes block = test::GameBlock(
            style, test::NumberedSlots(3, TID::TOP_BOTTOM_QUESTIONS_TOP, style % 2 == 0));
        Answer(
            test::CommandReplyBody(
                CID::TRAINING_GQ_GET,
                ElementWriter().U16(style).U8(0).BE(block).Binary(test::DigitGlyphBlock()).Close()),
            1, true);
        arrived_.reset();
        const Bytes given = cGameCreate::InitialiseAnswers(3).MyString("AABBCC").Close();
        cSC_GQ_Upload::Go([this] { uploaded_ = true; }, kToken, kGameId, given, 12030);
    }

    void ShowSecurityCode(const Bytes& chunk) { securityCode_->Load(chunk); }

private:
    void Forget() {
        // A start-up exchange may have replaced the tables, the address and the user.
        cSSL::Set(tables_);
        cServer_IP::Set("game-server.example");
        cUPID::Reset();
        controller_.Stop();
        cTCP_Request::Reset();
        network_.Forget();
        application_.Forget();
        files_.contents.clear();
        arrived_.reset();
        uploaded_ = false;
        cGameData::Clear();
    }

    /// What the socket delivers, for the input's way of arriving.
    static Bytes Wrapped(int commandId, int how, ByteView reply) {
        switch (how) {
        case 0:
            return ToBytes(reply);
        case 1:
            return Enveloped(reply);
        default:
            return Enveloped(test::ReplyBodyWithElements(commandId, reply));
        }
    }

    /// Calls as the screens and the stage call whatever they are given: a throw is reported as a
    /// fault, and goes no further.
    template <class Call>
    static void AsTheGame(const Call& call) {
        Guard("GameSide", "AsTheGame", 10, call);
    }

    static Bytes Enveloped(ByteView body) {
        return WriteReplyEnvelope(
            {.scrambled = true, .body = Scramble(body, cSSL::Tables().privateTable)});
    }

    /// Connects, and delivers the reply in pieces. `enveloped` wraps a body first.
    void Answer(ByteView reply, std::size_t pieces, bool enveloped = false) {
        network_.ConnectAll();
        const Bytes bytes = enveloped ? Enveloped(reply) : ToBytes(reply);
        const std::size_t size = std::max<std::size_t>(1, bytes.size() / pieces);
        for (std::size_t start = 0; start < bytes.size(); start += size) {
            network_.Deliver(ByteView(bytes).subspan(start, std::min(size, bytes.size() - start)));
            network_.ConnectAll();
        }
    }

    /// Plays the game that arrived, if any, on its board: one step for each question.
    void Play() {
        if (!arrived_ || arrived_->style < 0 || arrived_->style >= std::ssize(boards_)) {
            return;
        }
        Board& board = *boards_.at(arrived_->style);
        for (Board* other : boards_) {
            other->SetVisible(other == &board);
        }
        std::optional<cBEE> questions = cGameExtract::Initialise(arrived_->questions);
        if (!questions) {
            return;
        }
        bool finished = false;
        AsTheGame([&] {
            controller_.Start(board,
                              {.nQuestionCount = arrived_->count,
                               .oBEE_Questions = std::move(*questions),
                               .oBEC_Answers = cGameCreate::InitialiseAnswers(arrived_->count),
                               .cbStartTimer = [] {},
                               .cbGameFinished = [&finished](const Bytes&) { finished = true; }},
                              [&board](double scale) { board.SetScale(scale); });
        });
        window_.Render();
        const std::string step = board.Style() == TID::QX_GAME_CLICK_AND_MATCH ? "AB" : "A";
        for (int question = 0; question < arrived_->count && !finished && !cError::Any();
             ++question) {
            AsTheGame([&] { controller_.cbAnswerClick(step); });
            window_.Settle();
        }
        controller_.Stop();
    }

    /// Pages through the answers of the uploaded game, as the review does.
    void Review() {
        if (!uploaded_) {
            return;
        }
        const int style = cGameCorrect::GetTID_Game();
        const int count = cGameCorrect::GetQuestionCount();
        if (style < 0 || style >= std::ssize(boards_)) {
            return;
        }
        bQX_GameExtract& reader = boards_.at(style)->Reader();
        std::optional<cBEE> questions = cGameExtract::Initialise(cGameCorrect::GetQuestions());
        std::optional<cBEE> user = cGameExtract::Initialise(cGameCorrect::GetAnswerData_User());
        std::optional<cBEE> correct =
            cGameExtract::Initialise(cGameCorrect::GetAnswerData_Correct());
        bool loaded = false;
        AsTheGame([&] {
            loaded =
                questions && user && correct && !reader.LoadAll(count, *questions, *user, *correct);
        });
        if (!loaded) {
            return;
        }
        for (int question = 0; question < count && !cError::Any(); ++question) {
            cGameCorrect::CorrectFlag_Set(question);
            AsTheGame([&] { LoadPage(reader, question); });
            window_.Settle();
        }
    }

    void LoadPage(const bQX_GameExtract& reader, int question) {
        // The readers throw for a question that the game does not have, and the review takes that
        // as a page it cannot show.
        const auto attempt = [](const auto& step) {
            try {
                step();
            } catch (const std::out_of_range&) {
            }
        };
        if (const auto* pairs = dynamic_cast<const PairingReader*>(&reader)) {
            ReviewRecords right;
            ReviewRecords given;
            attempt([&] { right.question = pairs->GetQuestion_Correct(question); });
            attempt([&] { given.question = pairs->GetQuestion_User(question); });
            attempt([&] { right.answer = pairs->GetAnswer_Correct(question); });
            attempt([&] { given.answer = pairs->GetAnswer_User(question); });
            attempt([&] { right.fillIn = pairs->GetAnswer_Correct_FITB(question); });
            attempt([&] { given.fillIn = pairs->GetAnswer_User_FITB(question); });
            review_->Load_Standard(right, given);
            return;
        }
        const auto& statements = dynamic_cast<const cQX_GameExtract_TrueOrFalse&>(reader);
        ReviewedStatement statement;
        std::optional<sQX_GQ_Element_Answer> right;
        std::optional<sQX_GQ_Element_Answer> given;
        attempt([&] { statement.question = statements.GetQuestion(question); });
        attempt([&] { statement.answer = statements.GetAnswer(question); });
        attempt([&] { statement.operatorCode = statements.GetQuestion_Operand(question); });
        attempt(
            [&] { statement.correct = &right.emplace(statements.GetAnswer_Correct(question)); });
        attempt([&] { statement.user = &given.emplace(statements.GetAnswer_User(question)); });
        review_->Load_TrueOrFalse(statement);
    }

    ScramblingTables tables_;
    test::TestWindow window_;
    Application application_;
    test::MemoryFiles files_;
    HeldNetwork network_;

    Canvas* playArea_ = nullptr;
    QX_GQ_Game_ClickAndMatch match_;
    QX_GQ_Game_MultipleChoice choice_;
    QX_GQ_Game_MultipleClick click_;
    QX_GQ_Game_TrueOrFalse statements_;
    const std::array<Board*, 4> boards_{&match_, &choice_, &click_, &statements_};
    cQX_GQ_Controller controller_;
    QX_GQ_Correct* review_ = nullptr;
    UserRegistered_SecurityCode* securityCode_ = nullptr;

    std::optional<ArrivedGame> arrived_;
    bool uploaded_ = false;
};

const std::array<Request, 11> kRequests{{
    {0, [](GameSide&, int) { StartServerLink([] {}); }},
    {CID::TRAINING_GQ_CREATE,
     [](GameSide&, int) { cSC_Training_GQ_Create::Go([] {}, 3, 2, 1, 0, 0); }},
    {CID::TRAINING_GQ_GET, [](GameSide& side, int) { side.Fetch(); }},
    {CID::TRAINING_GQ_UPLOAD, [](GameSide& side, int how) { side.Upload(how >> 5); }},
    {CID::QX_LEVELS_LIST,
     [](GameSide&, int) {
         cSC_Levels_List::Go([](int, int, std::span<const TrackSummary>) {}, 0, true);
     }},
    {CID::QX_LEVELS_LID,
     [](GameSide&, int) { cSC_Levels_LID::Go([](const TrackProgress&) {}, 2, false); }},
    {CID::TRAINING_SCORES_PAGE,
     [](GameSide&, int) {
         cSC_Training_Scores_Page::Go([](int, int, int, const sTraining_Results&) {}, 3, 1);
     }},
    {CID::UR_LOGIN,
     [](GameSide&, int) { cSC_UR_Login::Go([](int) {}, "ann@example.org", "secret"); }},
    {CID::UR_SECURITY_CODE,
     [](GameSide& side, int) {
         cSC_UR_SecurityCode::Go(
             [&side](int, const Bytes&, const Bytes& code) { side.ShowSecurityCode(code); });
     }},
    {CID::UT_ADD, [](GameSide&, int) { cSC_UT_Add::Go({}); }},
    {CID::TRAINING_PLAY_COUNT_ALL, [](GameSide&, int) { cSC_Training_PlayCount_All::Go([] {}); }},
}};

void GameSide::Run(ByteView input) {
    Forget();
    if (input.size() < 2) {
        return;
    }
    const Request& request = kRequests.at(input[0] % kRequests.size());
    const int how = input[1];
    const ByteView reply = input.subspan(2);

    request.send(*this, how);
    Answer(Wrapped(request.commandId, how & 3, reply), 1 + ((how >> 2) & 7));
    // Time enough for a reply cut short to time out, and for its request to be written again.
    window_.Clock().Advance(kPatience, [this] { network_.ConnectAll(); });
    Play();
    Review();
    window_.Render();
}

}  // namespace

void GameReply(ByteView input) {
    // It lives until the process ends, after Qt's own objects are gone: never destroy it.
    static GameSide* const side = new GameSide();
    side->Run(input);
}

}  // namespace quorvex::fuzz
