/*
 * Decodes a question block into lists of element records and the answer strings into one optional
 * choice per question, then joins the two for the review. LoadQuestions empties the lists and
 * calls the style's ReadBody, which appends records through AddElements; LoadAnswers cuts each
 * string into steps through the style's ReadStep. Styles find a record by slot, by a range kept
 * for each question, or by question number. For the pairing styles, PairOf turns a choice into the
 * two element numbers that the Paired methods look up.
 */
#include "boards/question_readers.h"

#include <array>
#include <string>

#include "foundation/fault.h"

namespace quorvex {
namespace {

using Question = bQX_GameExtract::Question;
using Answer = bQX_GameExtract::Answer;

constexpr int kQuestion = TID::QX_GQ_ELEMENT_ELEMENT_QUESTION;
constexpr int kEquation = TID::QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER;
constexpr int kAnswer = TID::QX_GQ_ELEMENT_ELEMENT_ANSWER;
constexpr int kFillIn = TID::QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS;

constexpr std::string_view kMultipleChoiceName = "cQX_GameExtract_MultipleChoice";

/// A fault leaves the stream out of step, so nothing read after one can be trusted.
bool Faulted() {
    return cError::Application();
}

template <class Item>
const Item& At(const std::vector<Item>& list, int index) {
    // The checked at() gives the std::out_of_range that the class promises. A negative index
    // becomes a huge size_t and throws as well.
    return list.at(static_cast<std::size_t>(index));
}

template <class Item>
int Count(const std::vector<Item>& list) {
    return static_cast<int>(list.size());
}

std::string KindName(int kind) {
    // Indexed by the kind's value, so the order must follow the TID constants. A value outside the
    // list, negative ones included, gets the fallback text.
    constexpr std::array kNames{
        "QX_GQ_ELEMENT_ELEMENT_QUESTION", "QX_GQ_ELEMENT_ELEMENT_QUESTION_ANSWER",
        "QX_GQ_ELEMENT_ELEMENT_ANSWER", "QX_GQ_ELEMENT_ELEMENT_ANSWER_FILL_IN_THE_BLANKS"};
    const auto index = static_cast<std::size_t>(kind);
    return index < kNames.size() ? kNames.at(index)
                                 : "Shouldn't get here (really bad programming!)";
}

void Check_GQ_Element_Element(int received, int expected) {
    // After an earlier fault the received byte means nothing, so no mismatch is reported on top of
    // it.
    if (!Faulted() && received != expected) {
        cF::Error(
            "bQX_GameExtract", "Check_GQ_Element_Element", 10,
            "Mismatch (Received," + KindName(received) + ", Expected," + KindName(expected) + ")");
    }
}

template <class Record>
void AddRecord(cBEE& block, std::vector<Record>& list) {
    if (Faulted()) {
        return;
    }
    Bytes chunk = block.Chunk();
    // Tested again because reading the chunk can itself fail, and a record made from a failed
    // chunk must not enter the list.
    if (!Faulted()) {
        list.emplace_back(std::move(chunk));
    }
}

std::optional<int> SlotOfLetter(std::string_view answers, std::size_t position) {
    if (position >= answers.size()) {
        return std::nullopt;
    }
    // 'A' gives 0 and 'C' gives 2. The number is not compared with the game's size here; At()
    // throws if it is later used to look up a record that does not exist.
    return static_cast<unsigned char>(answers[position]) - 'A';
}

}  // namespace

bool bQX_GameExtract::LoadQuestions(int nQuestionCount, cBEE& oBEE_Questions) {
    // Slots and ranges count from the start of these lists, so records of an earlier load would
    // shift every number.
    g_acGQ_Element_Questions.clear();
    g_acGQ_Element_Answers.clear();
    g_acGQ_Element_Answers_FITB.clear();
    ReadBody(nQuestionCount, oBEE_Questions);
    return Faulted();
}

bool bQX_GameExtract::LoadAnswers(int nQuestionCount, cBEE& oBEE_AnswerData_User,
                                  cBEE& oBEE_AnswerData_Correct) {
    const auto readSteps = [&](cBEE& block) {
        const std::string answers = block.MyString();
        std::vector<std::optional<int>> steps;
        // One entry is stored per question even if the string is short, so Step can be asked about
        // each question and reports the absent ones as empty.
        for (int n = 0; n < nQuestionCount; ++n) {
            steps.push_back(ReadStep(answers, static_cast<std::size_t>(n)));
        }
        return steps;
    };
    g_anAnswer_User = readSteps(oBEE_AnswerData_User);
    g_anAnswer_Correct = readSteps(oBEE_AnswerData_Correct);
    return Faulted();
}

bool bQX_GameExtract::LoadAll(int nQuestionCount, cBEE& oBEE_Questions, cBEE& oBEE_AnswerData_User,
                              cBEE& oBEE_AnswerData_Correct) {
    // TopBottom_Correct searches up to this count, and only LoadAll sets it, so the review needs a
    // reader filled through LoadAll.
    g_nQuestionCount = nQuestionCount;
    // A fault in the questions skips the answer strings.
    return LoadQuestions(nQuestionCount, oBEE_Questions) ||
           LoadAnswers(nQuestionCount, oBEE_AnswerData_User, oBEE_AnswerData_Correct);
}

void bQX_GameExtract::AddElements(cBEE& block, int kind, int count) {
    for (int i = 0; i < count && !Faulted(); ++i) {
        Check_GQ_Element_Element(block.U8(), kind);
        // An equation fills two lists from two chunks, question first and answer second, so the
        // order of these tests is the order in the stream. Two equations add two questions and two
        // answers. After a kind mismatch AddRecord adds nothing and the loop ends.
        if (kind == kQuestion || kind == kEquation) {
            AddRecord(block, g_acGQ_Element_Questions);
        }
        if (kind == kAnswer || kind == kEquation) {
            AddRecord(block, g_acGQ_Element_Answers);
        }
        if (kind == kFillIn) {
            AddRecord(block, g_acGQ_Element_Answers_FITB);
        }
    }
}

std::optional<int> bQX_GameExtract::Step(Chooser chooser, int n) const {
    // The server's string holds the correct choices.
    return At(chooser == Chooser::Server ? g_anAnswer_Correct : g_anAnswer_User, n);
}

const Question* PairingReader::PairedQuestion(Chooser chooser, int n) const {
    return QuestionAt(n, PairOf(chooser, n).questionSide);
}

const Answer* PairingReader::PairedAnswer(Chooser chooser, int n) const {
    // With fill-in answers the answer record is the right-hand side of the question's equation.
    const Pair pair = PairOf(chooser, n);
    // Take a Multiple Choice question with a fill-in on top and three equations below. Choice 2
    // makes the pair {2, 0}, so the answer is the right-hand side of equation 2, while the fill-in
    // is number 0.
    return AnswerAt(n, HasFillIns(n) ? pair.questionSide : pair.answerSide);
}

const Answer* PairingReader::PairedFillIn(Chooser chooser, int n) const {
    return FillInAt(n, PairOf(chooser, n).answerSide);
}

// Click and Match, Multiple Click

const Question* SlotReader::GetQuestion(int n) const {
    return &At(g_acGQ_Element_Questions, n);
}

const Answer* SlotReader::GetAnswer(int n) const {
    return &At(g_acGQ_Element_Answers, n);
}

const Answer* SlotReader::GetAnswer_FITB(int n) const {
    return g_bFITB ? &At(g_acGQ_Element_Answers_FITB, n) : nullptr;
}

void SlotReader::ReadBody(int nQuestionCount, cBEE& block) {
    // The block holds the fill-in byte, the orientation, all questions, all answers and then the
    // fill-ins. The plain answers are read in a fill-in game too, since PairedAnswer takes them
    // for the equations.
    g_bFITB = cQX_GQ_FITB::Calculate(block.U8());
    g_nTID_TopBottom = block.U8();
    AddElements(block, kQuestion, nQuestionCount);
    AddElements(block, kAnswer, nQuestionCount);
    if (g_bFITB) {
        AddElements(block, kFillIn, nQuestionCount);
    }
}

PairingReader::Pair SlotReader::PairOf(Chooser chooser, int n) const {
    // With questions on top, page n is question n and the steps already run from question to
    // answer.
    if (GetTID_TopBottom() == TID::TOP_BOTTOM_QUESTIONS_TOP) {
        return {.questionSide = n, .answerSide = Choice(chooser, n)};
    }
    // The page is about the question that the player chose for answer n.
    const int question = Choice(Chooser::Player, n);
    // The server's steps run from answers on top to questions below, so the correct answer must be
    // searched for. With server steps 2, 0, 1 and player step 0 on page 0, the question is 0; the
    // player's pair is {0, 0} and the correct one {0, 1}.
    return {.questionSide = question,
            .answerSide = chooser == Chooser::Player ? n : TopBottom_Correct(question)};
}

int SlotReader::TopBottom_Correct(int bottomSlot) const {
    for (int topSlot = 0; topSlot < GetQuestionCount(); ++topSlot) {
        // Step is compared instead of Choice because a missing step must match no slot; Choice
        // would turn it into slot 0.
        if (Step(Chooser::Server, topSlot) == bottomSlot) {
            return topSlot;
        }
    }
    return 0;
}

std::optional<int> cQX_GameExtract_ClickAndMatch::ReadStep(std::string_view answers,
                                                           std::size_t n) const {
    // Pair n takes characters 2n and 2n + 1, and only the second is read, so the pairs must stand
    // in top slot order. "ABBCCA" gives 1, 2 and 0.
    return SlotOfLetter(answers, 2 * n + 1);
}

int cQX_GameExtract_MultipleClick::GetTID_TopBottom() const {
    // The qualified call reads the stored value without calling this override again. The base
    // class asks through the virtual method, so Orientation and PairOf get the fallback too.
    const int orientation = SlotReader::GetTID_TopBottom();
    if (orientation == TID::TOP_BOTTOM_NOT_SET) {
        cF::NotSet("cQX_GameExtract_MultipleClick", "GetTID_TopBottom", 10, "g_nTID_TopBottom");
        return TID::TOP_BOTTOM_QUESTIONS_TOP;
    }
    return orientation;
}

std::optional<int> cQX_GameExtract_MultipleClick::ReadStep(std::string_view answers,
                                                           std::size_t n) const {
    // One letter per question, in the order the questions were asked.
    return SlotOfLetter(answers, n);
}

// Multiple Choice

bool cQX_GameExtract_MultipleChoice::GetFITB(int n) const {
    return At(entries_, n).fillIns;
}

int cQX_GameExtract_MultipleChoice::GetTID_TopBottom(int n) const {
    return At(entries_, n).orientation;
}

int cQX_GameExtract_MultipleChoice::GetCount_MultipleChoice(int n) const {
    return At(entries_, n).optionCount;
}

const Question* cQX_GameExtract_MultipleChoice::GetQuestion(int n, int e) const {
    const Range range = At(entries_, n).questions;
    // The element number counts within the question. With a range from 4 to 7, number 2 is record
    // 6 and number 3 is already outside.
    if (!range.Holds(e)) {
        cF::Error(kMultipleChoiceName, "GetQuestion", 10,
                  "getItemAt failed (nArrayElementNumber," + std::to_string(range.first + e));
        cF::Null(kMultipleChoiceName, "GetQuestion", 11, "oGameElement");
        return nullptr;
    }
    return &At(g_acGQ_Element_Questions, range.first + e);
}

const Answer* cQX_GameExtract_MultipleChoice::GetAnswer(int n, int e) const {
    const Range range = At(entries_, n).answers;
    if (!range.Holds(e)) {
        cF::FCF(kMultipleChoiceName, "GetAnswer", 10);
        cF::Error(kMultipleChoiceName, "GetAnswer", 11,
                  "oAnswerElement is null (nArrayElementNumber," + std::to_string(range.first + e) +
                      ", g_nTotalCount_Elements_Answer," +
                      std::to_string(g_acGQ_Element_Answers.size()) + ")");
        return nullptr;
    }
    return &At(g_acGQ_Element_Answers, range.first + e);
}

const Answer* cQX_GameExtract_MultipleChoice::GetAnswer_FITB(int n, int e) const {
    // Tested before the range, which is empty without fill-ins and would turn each such request
    // into a fault.
    if (!GetFITB(n)) {
        return nullptr;
    }
    const Range range = At(entries_, n).fillInAnswers;
    if (!range.Holds(e)) {
        cF::Error(kMultipleChoiceName, "GetAnswer_FITB", 10,
                  "g_acGQ_Element_Answers.getItemAt failed (nArrayElementNumber," +
                      std::to_string(range.first + e) + ", g_acGQ_Element_Answers_FITB.length," +
                      std::to_string(g_acGQ_Element_Answers_FITB.size()) + ")");
        return nullptr;
    }
    return &At(g_acGQ_Element_Answers_FITB, range.first + e);
}

void cQX_GameExtract_MultipleChoice::ReadBody(int nQuestionCount, cBEE& block) {
    // LoadQuestions empties only the shared record lists, so the entries that point into them are
    // dropped here.
    entries_.clear();
    for (int n = 0; n < nQuestionCount && !Faulted(); ++n) {
        ReadQuestion(block);
    }
}

void cQX_GameExtract_MultipleChoice::ReadQuestion(cBEE& block) {
    // Initializers in braces are evaluated from left to right, so the three bytes are read in
    // stream order. Changing the order of the fields would change the format.
    Entry entry{.fillIns = cQX_GQ_FITB::Calculate(block.U8()),
                .orientation = block.U8(),
                .optionCount = block.U8()};
    if (Faulted()) {
        return;
    }
    const bool questionOnTop = entry.orientation == TID::TOP_BOTTOM_QUESTIONS_TOP;
    if (!questionOnTop && entry.orientation != TID::TOP_BOTTOM_ANSWERS_TOP) {
        cF::UN(kMultipleChoiceName, "LoadQuestions", 10, entry.orientation);
        return;
    }
    // Checked before any record is read, because this count decides how many elements AddElements
    // takes from the stream. The upper limit is also the number of option tiles on the board.
    if (entry.optionCount < 1 || entry.optionCount > kMaxOptions) {
        cF::UN(kMultipleChoiceName, "LoadQuestions", 11, entry.optionCount);
        return;
    }

    // All questions share the lists, so their lengths before and after reading mark this
    // question's part. If the first question brought three answers and the second brings four, the
    // second range is 3 to 7, the end excluded.
    entry.questions.first = Count(g_acGQ_Element_Questions);
    entry.answers.first = Count(g_acGQ_Element_Answers);
    entry.fillInAnswers.first = Count(g_acGQ_Element_Answers_FITB);
    // One side has a single element and the other has the options, but the question side comes
    // first in the stream whichever is on top. Equations also fill the answer list, which makes
    // the answers range as long as the questions range.
    AddElements(block, entry.fillIns ? kEquation : kQuestion,
                questionOnTop ? 1 : entry.optionCount);
    AddElements(block, entry.fillIns ? kFillIn : kAnswer, questionOnTop ? entry.optionCount : 1);
    entry.questions.end = Count(g_acGQ_Element_Questions);
    entry.answers.end = Count(g_acGQ_Element_Answers);
    entry.fillInAnswers.end = Count(g_acGQ_Element_Answers_FITB);
    entries_.push_back(entry);
}

std::optional<int> cQX_GameExtract_MultipleChoice::ReadStep(std::string_view answers,
                                                            std::size_t n) const {
    // Anything but a digit counts as no step, just like a string that is too short.
    if (n >= answers.size() || answers[n] < '0' || answers[n] > '9') {
        return std::nullopt;
    }
    return answers[n] - '0';
}

PairingReader::Pair cQX_GameExtract_MultipleChoice::PairOf(Chooser chooser, int n) const {
    const int option = Choice(chooser, n);
    // The choice numbers an option below; the single element on top is number 0. Choice 2 gives
    // {0, 2} with the question on top and {2, 0} with the answer on top.
    if (GetTID_TopBottom(n) == TID::TOP_BOTTOM_QUESTIONS_TOP) {
        return {.questionSide = 0, .answerSide = option};
    }
    return {.questionSide = option, .answerSide = 0};
}

// True or False

const Question* cQX_GameExtract_TrueOrFalse::GetQuestion(int n) const {
    return &At(g_acGQ_Element_Questions, n);
}

const Answer* cQX_GameExtract_TrueOrFalse::GetAnswer(int n) const {
    return &At(g_acGQ_Element_Answers, n);
}

int cQX_GameExtract_TrueOrFalse::GetQuestion_Operand(int n) const {
    return At(g_anTID_Operand, n);
}

void cQX_GameExtract_TrueOrFalse::ReadBody(int nQuestionCount, cBEE& block) {
    g_anTID_Operand.clear();
    for (int n = 0; n < nQuestionCount && !Faulted(); ++n) {
        // Each statement stands whole in the block as operand, question and answer, so one index n
        // fits all three lists.
        g_anTID_Operand.push_back(block.U8());
        AddElements(block, kQuestion);
        AddElements(block, kAnswer);
    }
}

std::optional<int> cQX_GameExtract_TrueOrFalse::ReadStep(std::string_view answers,
                                                         std::size_t n) const {
    // This style has no empty step: a missing character, or one other than '1', gives 0.
    return n < answers.size() && answers[n] == '1' ? 1 : 0;
}

Answer cQX_GameExtract_TrueOrFalse::Verdict(Chooser chooser, int n) const {
    Answer verdict;
    // The block has no record for the verdict, so one is built from the choice and returned by
    // value.
    verdict.Create_TrueOrFalse(Choice(chooser, n));
    return verdict;
}

}  // namespace quorvex
