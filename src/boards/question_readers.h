#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/element.h"
#include "link/element_streams.h"
#include "protocol/type_ids.h"

namespace quorvex {

/// Reads the question block of one game style into element records, and the two answer strings
/// of a finished game into one choice per question.
///
/// The readers given to it stand after their block's count. Every load stops at the first fault
/// and then returns true. Questions are counted from 0; a number that the game does not have
/// throws std::out_of_range.
class bQX_GameExtract {
public:
    using Question = sQX_GQ_Element_Question;
    using Answer = sQX_GQ_Element_Answer;

    virtual ~bQX_GameExtract() = default;

    bool LoadQuestions(int nQuestionCount, cBEE& oBEE_Questions);
    bool LoadAnswers(int nQuestionCount, cBEE& oBEE_AnswerData_User, cBEE& oBEE_AnswerData_Correct);
    bool LoadAll(int nQuestionCount, cBEE& oBEE_Questions, cBEE& oBEE_AnswerData_User,
                 cBEE& oBEE_AnswerData_Correct);

    /// The count given to the last `LoadAll`.
    int GetQuestionCount() const { return g_nQuestionCount; }

protected:
    /// Whose answer string a choice comes from.
    enum class Chooser { Server, Player };

    /// Reads the body of the block into the three lists, which are empty.
    virtual void ReadBody(int nQuestionCount, cBEE& block) = 0;
    /// What an answer string holds for a question; nothing if the string ends before it.
    virtual std::optional<int> ReadStep(std::string_view answers, std::size_t n) const = 0;

    /// Reads `count` elements of one `TID::QX_GQ_ELEMENT_ELEMENT_*` kind into their lists.
    void AddElements(cBEE& block, int kind, int count = 1);
    std::optional<int> Step(Chooser chooser, int n) const;
    /// The step, a missing one counting as 0.
    int Choice(Chooser chooser, int n) const { return Step(chooser, n).value_or(0); }

    std::vector<Question> g_acGQ_Element_Questions;
    std::vector<Answer> g_acGQ_Element_Answers;
    std::vector<Answer> g_acGQ_Element_Answers_FITB;

private:
    int g_nQuestionCount = 0;
    std::vector<std::optional<int>> g_anAnswer_User;
    std::vector<std::optional<int>> g_anAnswer_Correct;
};

/// A reader of a style in which the player pairs a question with an answer or a fill-in answer.
class PairingReader : public bQX_GameExtract {
public:
    // The records of review page `n`. The fill-in answers are null where the question has none.
    const Question* GetQuestion_Correct(int n) const { return PairedQuestion(Chooser::Server, n); }
    const Question* GetQuestion_User(int n) const { return PairedQuestion(Chooser::Player, n); }
    const Answer* GetAnswer_Correct(int n) const { return PairedAnswer(Chooser::Server, n); }
    const Answer* GetAnswer_User(int n) const { return PairedAnswer(Chooser::Player, n); }
    const Answer* GetAnswer_Correct_FITB(int n) const { return PairedFillIn(Chooser::Server, n); }
    const Answer* GetAnswer_User_FITB(int n) const { return PairedFillIn(Chooser::Player, n); }

    // What is on offer while question `n` is asked, `e` being the number of the element.
    virtual int Orientation(int n) const = 0;
    virtual bool HasFillIns(int n) const = 0;
    virtual const Question* QuestionAt(int n, int e) const = 0;
    virtual const Answer* AnswerAt(int n, int e) const = 0;
    virtual const Answer* FillInAt(int n, int e) const = 0;

protected:
    /// The element numbers of a question and of the answer or fill-in answer put with it.
    struct Pair {
        int questionSide;
        int answerSide;
    };

    virtual Pair PairOf(Chooser chooser, int n) const = 0;

private:
    const Question* PairedQuestion(Chooser chooser, int n) const;
    const Answer* PairedAnswer(Chooser chooser, int n) const;
    const Answer* PairedFillIn(Chooser chooser, int n) const;
};

/// A reader of the block that Click and Match and Multiple Click share: every element of the game
/// has a lettered slot of its own.
class SlotReader : public PairingReader {
public:
    bool GetFITB() const { return g_bFITB; }
    virtual int GetTID_TopBottom() const { return g_nTID_TopBottom; }

    const Question* GetQuestion(int n) const;
    const Answer* GetAnswer(int n) const;
    /// Null in a game without fill-in answers.
    const Answer* GetAnswer_FITB(int n) const;

    int Orientation(int /*n*/) const final { return GetTID_TopBottom(); }
    bool HasFillIns(int /*n*/) const final { return g_bFITB; }
    const Question* QuestionAt(int /*n*/, int e) const final { return GetQuestion(e); }
    const Answer* AnswerAt(int /*n*/, int e) const final { return GetAnswer(e); }
    const Answer* FillInAt(int /*n*/, int e) const final { return GetAnswer_FITB(e); }

private:
    void ReadBody(int nQuestionCount, cBEE& block) final;
    Pair PairOf(Chooser chooser, int n) const final;
    /// The top slot to which the server pairs a bottom slot, or 0.
    int TopBottom_Correct(int bottomSlot) const;

    bool g_bFITB = false;
    int g_nTID_TopBottom = TID::TOP_BOTTOM_NOT_SET;
};

/// The reader of a Click and Match game.
class cQX_GameExtract_ClickAndMatch final : public SlotReader {
private:
    std::optional<int> ReadStep(std::string_view answers, std::size_t n) const override;
};

/// The reader of a Multiple Click game.
class cQX_GameExtract_MultipleClick final : public SlotReader {
public:
    /// An orientation that is not set is a fault, and gives questions on top.
    int GetTID_TopBottom() const override;

private:
    std::optional<int> ReadStep(std::string_view answers, std::size_t n) const override;
};

/// The reader of a Multiple Choice game, in which every question has options of its own.
class cQX_GameExtract_MultipleChoice final : public PairingReader {
public:
    static constexpr int kMaxOptions = 7;

    bool GetFITB(int n) const;
    int GetTID_TopBottom(int n) const;
    int GetCount_MultipleChoice(int n) const;

    // An element number that the question does not have is a fault, and gives null.
    const Question* GetQuestion(int n, int e) const;
    const Answer* GetAnswer(int n, int e) const;
    /// Also null, without a fault, for a question without fill-in answers.
    const Answer* GetAnswer_FITB(int n, int e) const;

    int Orientation(int n) const override { return GetTID_TopBottom(n); }
    bool HasFillIns(int n) const override { return GetFITB(n); }
    const Question* QuestionAt(int n, int e) const override { return GetQuestion(n, e); }
    const Answer* AnswerAt(int n, int e) const override { return GetAnswer(n, e); }
    const Answer* FillInAt(int n, int e) const override { return GetAnswer_FITB(n, e); }

private:
    /// The part of a record list that belongs to one question.
    struct Range {
        bool Holds(int e) const { return e >= 0 && first + e < end; }

        int first = 0;
        int end = 0;
    };

    struct Entry {
        bool fillIns = false;
        int orientation = TID::TOP_BOTTOM_NOT_SET;
        int optionCount = 0;
        Range questions{};
        Range answers{};
        Range fillInAnswers{};
    };

    void ReadBody(int nQuestionCount, cBEE& block) override;
    void ReadQuestion(cBEE& block);
    std::optional<int> ReadStep(std::string_view answers, std::size_t n) const override;
    Pair PairOf(Chooser chooser, int n) const override;

    std::vector<Entry> entries_;
};

/// The reader of a True or False game, in which every question is one statement.
class cQX_GameExtract_TrueOrFalse final : public bQX_GameExtract {
public:
    const Question* GetQuestion(int n) const;
    const Answer* GetAnswer(int n) const;
    int GetQuestion_Operand(int n) const;

    // The word "True" or "False", for the review.
    Answer GetAnswer_Correct(int n) const { return Verdict(Chooser::Server, n); }
    Answer GetAnswer_User(int n) const { return Verdict(Chooser::Player, n); }

private:
    void ReadBody(int nQuestionCount, cBEE& block) override;
    std::optional<int> ReadStep(std::string_view answers, std::size_t n) const override;
    Answer Verdict(Chooser chooser, int n) const;

    std::vector<int> g_anTID_Operand;
};

}  // namespace quorvex
