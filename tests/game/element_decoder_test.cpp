/*
 * Builds element chunks byte by byte, decodes them and checks the cells, operators, log lines and
 * faults that come out. A chunk is a length byte, a type byte, the signed cells of each number in
 * turn and then any operators, and DecodeElement reads it by the layout of the ElementType it is
 * given. A bad chunk gives an empty result, with or without a report, while one with no bytes
 * throws. Take and TakeFaults drain the fixture's two recorders, so a later check sees only newer
 * reports.
 */
#include "game/element_decoder.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <gmock/gmock.h>

#include "game/element.h"
#include "protocol/type_ids.h"
#include "support/fake_application.h"
#include "support/question_blocks.h"
#include "support/question_log_spy.h"

namespace quorvex {
namespace {

using test::DigitChunk;
using test::ElementChunk;
using testing::ElementsAre;
using testing::IsEmpty;

using Lines = std::vector<std::string>;

// The lookup gives null for a code that is not in the table, so this may only be called with codes
// that are.
const ElementType& QuestionType(int code) {
    return *FindElementType(QuestionTypes(), code);
}

std::vector<int> Codes(CellRun cells) {
    return {cells.begin(), cells.end()};
}

/// All the cells, and after them all the operators.
std::vector<int> Flattened(const DecodedElement& element) {
    // Operators go last because that is where the chunk holds them, so the result compares
    // directly with the codes that were put in.
    std::vector<int> codes;
    for (const DecodedNumber& number : element.Numbers()) {
        // A part that the type lacks has to come back as an empty run, or Question_I4I4 would give
        // more than its 8 cells and 1 operator.
        for (const CellRun part :
             {number.Whole(), number.Decimals(), number.Numerator(), number.Denominator()}) {
            codes.insert(codes.end(), part.begin(), part.end());
        }
    }
    for (const DecodedNumber& number : element.Numbers()) {
        if (number.operatorAfter) {
            codes.push_back(*number.operatorAfter);
        }
    }
    return codes;
}

class ElementDecoder : public testing::Test {
protected:
    test::FakeApplication application;
    test::QuestionLogSpy log;
};

TEST_F(ElementDecoder, EveryTypeReadsExactlyItsOwnBytes) {
    struct Case {
        std::string name;
        int code;
        // Counts the length and type bytes too: Question_D44D44 is 2 + 8 + 1 + 8 = 19, where the 1
        // is its operator.
        int length;
        std::size_t numbers;
    };
    const std::vector<Case> cases{
        {"Question_D44D44", 0, 19, 2},
        {"Question_D44D44D44", 1, 28, 3},
        {"Question_D44D44D44D44", 2, 37, 4},
        {"Question_F444", 3, 14, 1},
        {"Question_F444F444", 4, 27, 2},
        {"Question_F444F444F444", 5, 40, 3},
        {"Question_F444F444F444F444", 6, 53, 4},
        {"Question_I4I4", 7, 11, 2},
        {"Question_I4I4I4", 8, 16, 3},
        {"Question_I4I4I4I4", 9, 21, 4},
        {"Question_I4I4I4I4I4", 10, 26, 5},
        {"Question_I8I8", 11, 19, 2},
        {"Question_I8I8I8", 12, 28, 3},
        {"Question_I8I8I8I8", 13, 37, 4},
        {"Question_P4", 14, 6, 1},
        {"Question_P4I4", 15, 10, 2},
        {"Question_P4I8", 16, 14, 2},
        {"Question_P8", 17, 10, 1},
        {"Question_R4", 19, 6, 1},
        {"Question_R9", 19, 11, 1},
        {"Answer_D44", 0, 10, 1},
        {"Answer_F444", 1, 14, 1},
        {"Answer_I1", 2, 3, 1},
        {"Answer_I4", 3, 6, 1},
        {"Answer_I8", 4, 10, 1},
    };
    // Makes a type added to either table fail here until it has a row of its own.
    ASSERT_EQ(QuestionTypes().size() + AnswerTypes().size(), cases.size());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Question and answer codes overlap, as both start at 0, so the name decides which table
        // to search.
        const auto types = each.name.starts_with("Answer") ? AnswerTypes() : QuestionTypes();
        // Searching by code would not do, since R4 and R9 share code 19.
        const auto type = std::ranges::find(types, "cQX_" + each.name, &ElementType::CN);
        ASSERT_NE(type, types.end());
        EXPECT_EQ(type->code, each.code);

        std::vector<int> codes(static_cast<std::size_t>(each.length - 2));
        // Consecutive values from 20 make a cell read from the wrong place visible.
        std::iota(codes.begin(), codes.end(), 20);
        std::vector<int> expected = codes;
        // Percentage chunks carry no operator byte: P4I4 is 2 + 4 + 4 = 10. The decoder supplies
        // the operator itself, and which one depends on whether a second number follows.
        if (each.name.starts_with("Question_P")) {
            expected.push_back(each.numbers == 1 ? TID::OPERAND_PERCENTAGE
                                                 : TID::OPERAND_PERCENTAGE_OF);
        }
        const auto exact = DecodeElement(*type, ElementChunk(each.code, codes));
        ASSERT_TRUE(exact);
        EXPECT_EQ(exact->Numbers().size(), each.numbers);
        EXPECT_EQ(Flattened(*exact), expected);

        // A surplus byte after the last one the type needs is ignored.
        codes.push_back(99);
        EXPECT_EQ(Flattened(DecodeElement(*type, ElementChunk(each.code, codes)).value()),
                  expected);

        // Drops the surplus 99 and one needed byte, leaving the chunk one short. The logged number
        // is 9 plus the index of the missing byte, so for R4, with length 6 and index 5 missing,
        // it is 14.
        codes.resize(codes.size() - 2);
        EXPECT_FALSE(DecodeElement(*type, ElementChunk(each.code, codes)));
        EXPECT_THAT(log.Take(), ElementsAre("[Error: cQX_" + each.name + ",Load," +
                                            std::to_string(8 + each.length) + ", ReadByte]"));
    }
    // For the shared code 19 the lookup gives R4, so R9 can't be reached by code.
    EXPECT_EQ(QuestionType(19).CN, "cQX_Question_R4");
    EXPECT_EQ(FindElementType(QuestionTypes(), 18), nullptr);
}

TEST_F(ElementDecoder, DecimalsAreShownOnlyWhereThereIsADigitOrABlank) {
    // Cells are signed: 0xFF is -1, an unused cell, 0xFE is -2, a blank to fill in, and 0x80 is
    // -128. The last two bytes are the operators after the first and second numbers.
    const Bytes chunk{28,   1,                                         //
                      101,  102,  0xFF, 0xFF, 105,  0xFF, 0xFF, 0xFF,  //
                      0xFF, 0xFF, 103,  0x80, 0xFF, 0xFF, 0xFF, 0xFF,  //
                      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,  //
                      1,    7};
    const auto numbers = DecodeElement(QuestionType(1), chunk).value().slots;
    EXPECT_THAT(Codes(numbers[0].Whole()), ElementsAre(101, 102, -1, -1));
    EXPECT_THAT(Codes(numbers[0].Decimals()), ElementsAre(105, -1, -1, -1));
    EXPECT_THAT(Codes(numbers[1].Whole()), ElementsAre(-1, -1, 103, -128));
    EXPECT_TRUE(numbers[0].Decimal());
    EXPECT_FALSE(numbers[1].Decimal());
    // Its decimals are -1, -1, -1, -2, so the blank alone is enough to show them.
    EXPECT_TRUE(numbers[2].Decimal());
    EXPECT_EQ(numbers[0].operatorAfter, TID::OPERAND_ADDITION);
    EXPECT_EQ(numbers[1].operatorAfter, TID::OPERAND_DIVISION);
    EXPECT_EQ(numbers[2].operatorAfter, std::nullopt);
}

TEST_F(ElementDecoder, TheWholePartAndTheFractionAreShownIndependently) {
    // Each row is one number: four whole cells, four numerator cells and four denominator cells.
    // The second has nothing but a 4 in its denominator, and the third nothing but a blank in its
    // whole part.
    const Bytes chunk = ElementChunk(5, {-1, -1, -1, 1,  2,  -1, -1, -1, 3,  -1, -1, -1,  //
                                         -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 4,   //
                                         -2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                         1,  2});
    const auto numbers = DecodeElement(QuestionType(5), chunk).value().slots;
    EXPECT_THAT(Codes(numbers[0].Numerator()), ElementsAre(2, -1, -1, -1));
    EXPECT_THAT(Codes(numbers[0].Denominator()), ElementsAre(3, -1, -1, -1));
    EXPECT_TRUE(numbers[0].Integer() && numbers[0].Fraction());
    EXPECT_TRUE(!numbers[1].Integer() && numbers[1].Fraction());
    EXPECT_TRUE(numbers[2].Integer() && !numbers[2].Fraction());
}

TEST_F(ElementDecoder, AFillInAnswerTakesTheFirstBlankCellOnly) {
    const auto filled = [](const std::vector<int>& codes) {
        const ElementType& type = QuestionType(TID::QX_QUESTION_I4I4);
        return Flattened(DecodeElement(type, ElementChunk(7, codes), DigitChunk(104)).value());
    };
    EXPECT_THAT(filled({5, -2, -2, 7, -1, -1, -1, -2, 1}),
                ElementsAre(5, 104, -2, 7, -1, -1, -1, -2, 1));
    // The search runs on past the first number, here to the last cell of the second.
    EXPECT_THAT(filled({1, 2, 3, 4, 5, 6, 7, -2, 1}), ElementsAre(1, 2, 3, 4, 5, 6, 7, 104, 1));
    // The ninth code is the operator, not a cell, so a -2 there is left as it is.
    EXPECT_THAT(filled({1, 2, 3, 4, 5, 6, 7, 8, -2}), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, -2));
    EXPECT_THAT(log.Take(), IsEmpty());
}

// Covers chunks and fill-in answers whose length byte is wrong, which fail silently, and those
// that end too early, which are logged.
TEST_F(ElementDecoder, MalformedChunksFailWithTheirOwnReports) {
    const Bytes sound{6, 19, 1, 0xFE, 3, 4};
    struct Case {
        Bytes chunk;
        // The defaults let a row stop early: no fill-in, no reports and a failed decode.
        std::optional<Bytes> fillIn{};
        Lines logged{};
        Lines faults{};
        bool decodes = false;
    };
    const std::vector<Case> cases{
        {{7, 19, 1, 2, 3, 4}},
        {Bytes(130, 130)},
        {{1}, {}, {"[Error: cQX_Question_R4,Load,10, ReadByte]"}},
        {{3, 19, 1}, {}, {"[Error: cQX_Question_R4,Load,12, ReadByte]"}},
        {sound, Bytes{4, 2, 5}},
        {sound, Bytes{1}, {"[Error: cQX_FITB_Answer,Load,10, ReadByte]"}},
        {sound, Bytes{2, 2}, {"[Error: cQX_GQ_Answer_I1,Load,10, ReadByte]"}},
        {sound,
         Bytes{3, 4, 5},
         {"[Error: cQX_Question_R4,FITB_Insert,10, FITB_Insert,Unhandled nGQElement_Answer,4]"},
         {"[cQX_FITB_Answer,Load,12]  Unhandled (4)"}},
        {sound, Bytes{3, 100, 5}, {}, {"[cQX_FITB_Answer,Load,12]  Unhandled (100)"}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(&each - cases.data());
        EXPECT_EQ(DecodeElement(QuestionType(19), each.chunk, each.fillIn).has_value(),
                  each.decodes);
        // Both takes empty their recorder, so each row answers only for its own reports.
        EXPECT_EQ(log.Take(), each.logged);
        EXPECT_EQ(application.TakeFaults(), each.faults);
    }
    EXPECT_THROW(DecodeElement(QuestionType(19), {}), std::out_of_range);
    // A fill-in that is present but empty throws, unlike one that is absent.
    EXPECT_THROW(DecodeElement(QuestionType(19), sound, ByteView()), std::out_of_range);
}

TEST(ElementRecords, TakeTheirSignedTypeCodeFromTheChunk) {
    // A question keeps its type code in the second byte and an answer in the first, which is why
    // the shortest chunk that doesn't throw differs.
    EXPECT_EQ(sQX_GQ_Element_Question(Bytes{2, 0xFD}).GetTID(), -3);
    EXPECT_THROW(sQX_GQ_Element_Question(Bytes{1}), std::out_of_range);
    EXPECT_THROW(sQX_GQ_Element_Answer(Bytes{}), std::out_of_range);

    sQX_GQ_Element_Answer answer;
    EXPECT_EQ(answer.GetTID(), 101);
    answer.Create_TrueOrFalse(1);
    EXPECT_EQ(answer.GetTID(), 99);
    EXPECT_THAT(answer.GetGQ_Element_Answer(), ElementsAre(99, 1));
}

TEST(ElementRecords, OnlyTheKnownFillInKindsBringFillInAnswers) {
    test::FakeApplication application;
    for (int kind = 0; kind <= 8; ++kind) {
        // Kind 0 is known and simply has no fill-in, so it is false without a fault; an unknown
        // kind is false with one.
        EXPECT_EQ(cQX_GQ_FITB::Calculate(kind), kind != 0);
    }
    EXPECT_THAT(application.TakeFaults(), IsEmpty());
    for (const int kind : {-1, 9, 100}) {
        EXPECT_FALSE(cQX_GQ_FITB::Calculate(kind));
        EXPECT_THAT(
            application.TakeFaults(),
            ElementsAre("[cQX_GQ_FITB,Calculate,10]  Unhandled (" + std::to_string(kind) + ")"));
    }
}

}  // namespace
}  // namespace quorvex
