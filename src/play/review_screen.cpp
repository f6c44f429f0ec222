/*
 * Lets the player page through the last uploaded game. Start checks that a game is held, has
 * ReadGame verify and parse its three byte blocks into a reader for its style, and then sets up
 * the pager, whose callback is Load. Load sends the question to one of two paths, paired items or
 * true-or-false statements, and each path reads its fields one by one so that a bad field does not
 * cost the whole page. Under the simulator the pages turn by themselves until ckBack returns to
 * the results.
 */
#include "play/review_screen.h"

#include <exception>
#include <optional>

#include "boards/review_views.h"
#include "foundation/application.h"
#include "game/game_records.h"
#include "game/question_log.h"
#include "play/play_bars.h"

namespace quorvex {
namespace {

constexpr int kSimulationDelay = 1000;

/// Null for an unknown style.
std::unique_ptr<bQX_GameExtract> MakeReader(int style) {
    switch (style) {
    case TID::QX_GAME_CLICK_AND_MATCH:
        return std::make_unique<cQX_GameExtract_ClickAndMatch>();
    case TID::QX_GAME_MULTIPLE_CHOICE:
        return std::make_unique<cQX_GameExtract_MultipleChoice>();
    case TID::QX_GAME_MULTIPLE_CLICK:
        return std::make_unique<cQX_GameExtract_MultipleClick>();
    case TID::QX_GAME_TRUE_OR_FALSE:
        return std::make_unique<cQX_GameExtract_TrueOrFalse>();
    default:
        return nullptr;
    }
}

}  // namespace

QX_GameCorrect::QX_GameCorrect() : Screen("QX_GameCorrect") {
    SetSize(Full, Full);
    Add(VB({.width = Full, .height = Full, .gap = 0},  //
           PlayBar("Correct Answers", 88),
           VB({.width = Full, .height = Full, .align = Centre, .verticalAlign = Middle},
              Make<QX_GQ_Correct>().Keep(view_), SpacerDown(80),
              HB({.verticalAlign = Middle, .gap = 60},  //
                 Make<Page>().Keep(pager_),
                 Button(GID::BUTTON_BACK, 210).OnTap([this] { ckBack(); })))));
}

void QX_GameCorrect::Start() {
    if (!cGameCorrect::Held()) {
        // No game has been uploaded yet: there is nothing to review.
        ckBack();
        return;
    }
    Guard(CN, "Start", 11, [] { cApp::Get().ShowView(V::QX_GAME_CORRECT); });
    // The pager is set up only after a successful read, because Load dereferences reader_.
    if (!ReadGame()) {
        return;
    }
    pager_->Setup(180, 200, 40, 50, 5, [this](int page) { Load(page); });
    pager_->Set(g_nQuestions, 1);
    pager_->SetInLayout(pager_->Visible());
    // Loads the first page explicitly; later pages come through the callback given to the pager.
    Load(1);
    ShowWhenLaidOut();
}

bool QX_GameCorrect::ReadGame() {
    g_nGame = cGameCorrect::GetTID_Game();
    g_nQuestions = cGameCorrect::GetQuestionCount();
    reader_ = MakeReader(g_nGame);
    if (reader_ == nullptr) {
        // Reported under "Start", the method that called this one.
        cF::UN(CN, "Start", 10, g_nGame);
        return false;
    }

    const Bytes& questionBlock = cGameCorrect::GetQuestions();
    const Bytes& userBlock = cGameCorrect::GetAnswerData_User();
    const Bytes& correctBlock = cGameCorrect::GetAnswerData_Correct();
    // The blocks are checked against the question count and each other before any of them is
    // parsed.
    if (!cGameExtract::Verify(g_nQuestions, questionBlock, userBlock, correctBlock)) {
        return false;
    }
    auto questions = cGameExtract::Initialise(questionBlock);
    auto user = cGameExtract::Initialise(userBlock);
    auto correct = cGameExtract::Initialise(correctBlock);
    // LoadAll returns true on a fault, hence the negation. The three tests before it must stay
    // first, because they guard the dereferences.
    return questions && user && correct &&
           !reader_->LoadAll(g_nQuestions, *questions, *user, *correct);
}

void QX_GameCorrect::Load(int page) {
    // Pages count from 1 and questions from 0, so page 1 shows question 0.
    const int question = page - 1;
    cGameCorrect::CorrectFlag_Set(question);
    // The log details are set before the reads, so that a step caught by Attempt can be traced to
    // its question and game style.
    cGQ_Error::Initialise(true);
    cGQ_Error::Details(CN + ", nQuestion," + std::to_string(question) + ", g_nGame," +
                       std::to_string(g_nGame));

    if (const auto* pairs = dynamic_cast<const PairingReader*>(reader_.get())) {
        LoadPairs(*pairs, question);
    } else {
        // A reader that is no PairingReader has to be the true-or-false one: this cast to a
        // reference throws std::bad_cast for anything else. A new style needs either a
        // PairingReader or a branch of its own.
        LoadStatement(dynamic_cast<const cQX_GameExtract_TrueOrFalse&>(*reader_), question);
    }
    if (cGQ_Simulator::Active() && !cError::Any()) {
        simulation_.Single([this, page] { cbSimulation(page); }, kSimulationDelay);
    }
}

// Each read is a separate Attempt. If GetAnswer_User throws, point 13 is logged, user.answer keeps
// its initial value and the other five fields still reach the view. The points run on into
// LoadStatement, so each number names a single step.
void QX_GameCorrect::LoadPairs(const PairingReader& reader, int question) {
    ReviewRecords correct;
    ReviewRecords user;
    Attempt(10, [&] { correct.question = reader.GetQuestion_Correct(question); });
    Attempt(11, [&] { user.question = reader.GetQuestion_User(question); });
    Attempt(12, [&] { correct.answer = reader.GetAnswer_Correct(question); });
    Attempt(13, [&] { user.answer = reader.GetAnswer_User(question); });
    Attempt(14, [&] { correct.fillIn = reader.GetAnswer_Correct_FITB(question); });
    Attempt(15, [&] { user.fillIn = reader.GetAnswer_User_FITB(question); });
    Attempt(16, [&] { view_->Load_Standard(correct, user); });
}

void QX_GameCorrect::LoadStatement(const cQX_GameExtract_TrueOrFalse& reader, int question) {
    ReviewedStatement statement;
    // The statement only points at these two, so they have to live until Load_TrueOrFalse has
    // returned. If a read throws, the pointer is never assigned.
    std::optional<sQX_GQ_Element_Answer> correct;
    std::optional<sQX_GQ_Element_Answer> user;
    Attempt(17, [&] { statement.question = reader.GetQuestion(question); });
    Attempt(18, [&] { statement.answer = reader.GetAnswer(question); });
    Attempt(19, [&] { statement.operatorCode = reader.GetQuestion_Operand(question); });
    Attempt(20, [&] { statement.correct = &correct.emplace(reader.GetAnswer_Correct(question)); });
    Attempt(21, [&] { statement.user = &user.emplace(reader.GetAnswer_User(question)); });
    Attempt(22, [&] { view_->Load_TrueOrFalse(statement); });
}

void QX_GameCorrect::Attempt(int point, const Callback& step) const {
    try {
        // Catches only what derives from std::exception; anything else passes through to the
        // caller of Load.
        step();
    } catch (const std::exception&) {
        cGQ_Error::Caught(CN, "Load", point);
    }
}

void QX_GameCorrect::cbSimulation(int page) {
    // With 3 questions, pages 1 and 2 press Next and page 3 goes back. Each Next loads a page,
    // which queues the following step.
    if (page < g_nQuestions) {
        pager_->ckNext();
    } else {
        ckBack();
    }
}

void QX_GameCorrect::ckBack() {
    // The empty callback makes the results screen keep the one it has, and true tells it that the
    // player comes from the review.
    Guard(CN, "ckBack", 10, [] { cApp::Get().ssPlay_Results({}, true); });
}

}  // namespace quorvex
