/*
 * Checks the small foundation helpers: choice lists, packed bits, counted chunks, scores, dates,
 * typed text, page counts, random values and country names. Tests that expect trouble create a
 * FakeApplication first, and the helpers report into its list of faults while still returning a
 * fallback value. TakeFaults hands over that list and empties it, so an exact match also shows
 * that the calls since the last one reported nothing else.
 */
#include <climits>
#include <set>

#include <gmock/gmock.h>

#include "foundation/bits.h"
#include "foundation/combo_lists.h"
#include "foundation/countries.h"
#include "foundation/data_chunk.h"
#include "foundation/date_time.h"
#include "foundation/pages.h"
#include "foundation/random.h"
#include "foundation/scores.h"
#include "foundation/strings.h"
#include "support/fake_application.h"
#include "support/manual_clock.h"

namespace quorvex {
namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

TEST(ComboLists, FindItemsByIdAndReportUnknownOnes) {
    test::FakeApplication application;
    EXPECT_EQ(cComboList_GameStyles::QX_GetText(3), "True or False");
    // The id -1 gives nullopt and no fault, while the unknown id 9 below gives an empty text and a
    // fault.
    EXPECT_EQ(cComboList_GameStyles::QX_GetText(-1), std::nullopt);
    EXPECT_EQ(cComboList_TrueFalse::GetComboElement(0)->GetText(), "False");
    EXPECT_EQ(cComboList_TrueFalse::GetComboElement(2), nullptr);
    EXPECT_EQ(cComboList_ScreenSizes::GetItemNumber(2), 2);

    EXPECT_EQ(cComboList_GameStyles::QX_GetText(9), "");
    EXPECT_THAT(application.TakeFaults(),
                ElementsAre("[cComboList,GetText,11]  nComboList_ItemID not found in acList "
                            "(nComboList_ItemID, 9, acList.length, 5)"));
    // An unknown id falls back to item 0, so only the fault tells it from a real first item.
    EXPECT_EQ(cComboList_YesNo::GetItemNumber(7), 0);
    EXPECT_THAT(application.TakeFaults(),
                ElementsAre("[cComboList_YesNo,GetItemNumber,10]  ItemID not found (nItemID,7)"));

    int chosen = -1;
    // The last entry carries id 1. The null entry after it must not reach the callback, so chosen
    // keeps that 1.
    cComboList::cb([&](int id) { chosen = id; }, &cComboList_YesNo::GetComboList().back());
    cComboList::cb([&](int id) { chosen = id; }, nullptr);
    EXPECT_EQ(chosen, 1);
    EXPECT_THAT(application.faults, ElementsAre("[cComboList,cb,11]  Function call failed!"));
}

TEST(Bits, PackPreferencesAndTrainingsWithoutOverflow) {
    // Items are stored inverted: item 1 clears the bit and item 0 sets it. Clearing bit 2 gives
    // 65535 - 4 = 65531, and setting bit 4 of 0 gives 16.
    EXPECT_EQ(cPreferenceFlags::Update(cPreferenceFlags::Update_Initialise(), 1, 2), 65531);
    EXPECT_EQ(cPreferenceFlags::Update(0, 0, 4), 16);
    EXPECT_EQ(cPreferenceFlags::GetItemNumber(4, 2), 0);
    EXPECT_EQ(cPreferenceFlags::GetItemNumber(0, 2), 1);
    // A bit number outside 0 to 31 leaves the value as it was; shifting an int by 32 or -1 would
    // be undefined.
    EXPECT_EQ(cBitNumber::SetBit(5, 32), 5);
    EXPECT_EQ(cBitNumber::ClearBit(-1, -1), -1);
    // The first argument lands in the top byte. Four 255s fill all 32 bits, which a signed int
    // reads as -1.
    EXPECT_EQ(cTrainingID_Bytes::Create(3, 2, 0, 0), 0x03020000);
    EXPECT_EQ(cTrainingID_Bytes::Create(255, 255, 255, 255), -1);
}

TEST(DataChunk, ReadsSignedBytesAndNestedChunksUpToItsEnd) {
    test::FakeApplication application;
    cDataChunk chunk;
    // The leading 6 counts the whole chunk, itself included. Nested chunks come back with their
    // own count byte still in front.
    ASSERT_TRUE(chunk.Setup(Bytes{6, 0xFE, 3, 8, 9, 0x80}));
    EXPECT_EQ(chunk.Get_NextByte(), -2);
    EXPECT_THAT(chunk.Get_DataChunk(), ElementsAre(3, 8, 9));
    // The count 0x80 does not fit the single byte left, so the result stops at the chunk's end
    // without a fault.
    EXPECT_THAT(chunk.Get_DataChunk(), ElementsAre(0x80));
    EXPECT_FALSE(cError::Application());

    EXPECT_EQ(chunk.Get_NextByte(), 0);
    EXPECT_THAT(application.faults,
                ElementsAre("[cDataChunk,Get_NextByte,10]  Function call failed!"));
}

TEST(DataChunk, RefusesAMissingEmptyOrMiscountedChunk) {
    test::FakeApplication application;
    // The count byte is read as signed: 200 becomes 200 - 256 = -56 and cannot match, so chunks
    // over 127 bytes are refused.
    const std::pair<std::optional<Bytes>, const char*> cases[] = {
        {std::nullopt, "10]  acDataChunk is null!"},
        {Bytes{}, "11]  Length mismatch! (g_nLength, 0, g_acDataChunk.length, 0"},
        {Bytes(200, 200), "11]  Length mismatch! (g_nLength, -56, g_acDataChunk.length, 200"},
    };
    for (const auto& [bytes, fault] : cases) {
        EXPECT_FALSE(cDataChunk().Setup(bytes));
        EXPECT_THAT(application.TakeFaults(), ElementsAre(testing::EndsWith(fault)));
    }
}

TEST(Scores, AreAveragedExactlyAndMalformedOnesReported) {
    test::FakeApplication application;
    EXPECT_EQ(cS3B::Average("1.0050", std::nullopt, "2.0000"), "1.5025");
    // Missing scores are left out of the divisor, and the remainder is dropped: (1 + 2) / 2
    // ten-thousandths is 1.
    EXPECT_EQ(cS3B::Average("0.0001", "0.0002", std::nullopt), "0.0001");
    EXPECT_EQ(cS3B::Average(std::nullopt, std::nullopt, std::nullopt), "0.0000");
    // The sum passes the 32-bit range. The oversized third score adds nothing yet still counts:
    // 4294967294 / 3 = 1431655764 ten-thousandths.
    EXPECT_EQ(cS3B::Average("214748.3647", "214748.3647", "99999999999.0000"), "143165.5764");
    // The low byte comes first: 0x3039 is 12345 ten-thousandths.
    EXPECT_EQ(cS3B::GenerateScoreFromByteArray(Bytes{0x39, 0x30, 0}), "1.2345");
    EXPECT_EQ(cScore::Format(7), "0.0007");

    EXPECT_EQ(cS3B::GenerateScoreFromByteArray(Bytes{}), "000.0000");
    EXPECT_THAT(application.TakeFaults(), ElementsAre(testing::EndsWith("(ba.length: = 0)")));
    application.productId = 1;
    EXPECT_EQ(cScore::Format(7), "");
    EXPECT_THAT(application.TakeFaults(), ElementsAre("[cScore,Format,10]  Unhandled (1)"));
}

TEST(DateTime, CountsMonthsFromZeroAndYearsFrom2000) {
    test::ManualClock clock;
    // January is stored as 0 and 2031 as 31. The second element, 14, equals the number of
    // elements.
    clock.localTime = {.year = 2031, .month = 1, .day = 3, .hour = 14, .minute = 7};
    EXPECT_THAT(cDateTime::Create(),
                ElementsAre(3, 14, 0, 10, 3, 10, 0, 10, 31, 10, 14, 10, 7, testing::_));
}

TEST(Strings, TidyTypedText) {
    EXPECT_TRUE(cString::CheckEmptyString("\t\t "));
    EXPECT_FALSE(cString::CheckEmptyString("\n"));
    // Stripping stops at the newline, which does not count as a space here, so the text keeps it.
    EXPECT_EQ(cString::StripLeadingTrailingSpaces(" \ta b\n "), "a b\n");
    EXPECT_EQ(cString::StripLeadingTrailingSpaces("  "), "");
    EXPECT_EQ(cString::StripAllSpacers(" A B\tC "), "AB\tC");
    EXPECT_EQ(cString::FormatName("qUIZ MASTER"), "Quiz master");
    // The accented first letter stays small; only the letters after it change.
    EXPECT_EQ(cString::FormatName("éLODIE"), "élodie");
    EXPECT_EQ(cString::FormatName(""), "");
    // Runs of spaces make one break, and an empty word closes the list even when there is no text.
    EXPECT_THAT(cString::Words("  a  b"), ElementsAre("a", "b", ""));
    EXPECT_THAT(cString::Words(""), ElementsAre(""));

    EXPECT_FALSE(cString::InvalidEmail("A@b.c"));
    for (const char* address : {"", "1@b.c", "a@b", "a@b@c.d", "a.b@c.d"}) {
        EXPECT_TRUE(cString::InvalidEmail(address)) << address;
    }
}

TEST(Pages, AreRoundedUpWithoutOverflowOrDivisionByZero) {
    // INT_MIN / -1 would overflow, and so would adding to INT_MAX before dividing in order to
    // round up.
    const int cases[][3] = {{0, 10, 0}, {10, 10, 1},      {11, 10, 2},
                            {5, 0, 0},  {INT_MIN, -1, 0}, {INT_MAX, 2, 1 << 30}};
    for (const auto& [items, perPage, pages] : cases) {
        EXPECT_EQ(cPages::Calculate(items, perPage), pages) << items << " by " << perPage;
    }
}

TEST(Random, StaysWithinItsRangeAndAlphabet) {
    std::set<int> seen;
    // With 500 draws, missing one of three values is practically impossible, so both ends are
    // shown to be included.
    for (int draw = 0; draw < 500; ++draw) {
        seen.insert(cMyRand::GetRandU32(-1, 1));
    }
    EXPECT_THAT(seen, ElementsAre(-1, 0, 1));
    EXPECT_EQ(cMyRand::GetRandU32(5, 4), 5);
    EXPECT_EQ(cMyRand::ASCII(-1), "");
    EXPECT_THAT(cMyRand::ASCII(10), MatchesRegex("[A-Z]{10}"));
    EXPECT_THAT(cMyRand::ASCII_Name(200), MatchesRegex("[A-HJKM-Z][a-hjkm-z]{200}"));
    const Bytes bytes = cMyRand::HTTP_ASCII(200);
    EXPECT_THAT(std::string(bytes.begin(), bytes.end()), MatchesRegex("[A-Za-z0-9]{200}"));
}

TEST(Countries, KeepTheirStoredCodes) {
    std::string names;
    // A name's place in the list is its code, so reordering fails here; 18 is the first code past
    // the end.
    for (int code = 0; code <= 18; ++code) {
        names += cUniqueID_Countries::GetCountryName(code) + ",";
    }
    EXPECT_EQ(names,
              "Belgium,Canada,Switzerland,Germany,Austria,Australia,Greece,France,South Africa,USA,"
              "England,Ireland,Scotland,Wales,Sweden,Japan,Netherlands,New Zealand,Error!,");
}

}  // namespace
}  // namespace quorvex
