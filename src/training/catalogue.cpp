/*
 * Supplies the fixed list of trainings page by page, and for one training a list of difficulties
 * with their play counts.
 */
#include "training/catalogue.h"

#include "foundation/difficulty.h"
#include "foundation/paged_list.h"
#include "foundation/strings.h"
#include "link/play_counts.h"
#include "protocol/type_ids.h"

namespace quorvex {
namespace {

const std::vector<sQX_Training>& Trainings() {
    // Built on the first call and then kept for the rest of the program, so references to it stay
    // valid. Each id equals the entry's position, counted from 0.
    static const std::vector<sQX_Training> trainings{
        {0, "Times Tables"}, {1, "Addition"},       {2, "Random #1"}, {3, "Random #2"},
        {4, "Subtraction"},  {5, "Multiplication"}, {6, "Random #3"}, {7, "Random #4"},
    };
    return trainings;
}

}  // namespace

int cQX_List_Training::Pages() {
    return bList::bPages(kPerPage, Trainings());
}

std::span<const sQX_Training> cQX_List_Training::Page(int nPage) {
    return bList::bPage(nPage, kPerPage, Trainings());
}

ComboList cQX_List_Training_Difficulty::Get(int nTrainingID_ZeroBase) {
    ComboList list;
    // Relies on the difficulty codes being consecutive, with both ends included.
    for (int difficulty = TID::DIFFICULTY_EASY; difficulty <= TID::DIFFICULTY_INTENSE;
         ++difficulty) {
        const int plays = cDB_Training_PlayCount::GetDifficulty(nTrainingID_ZeroBase, difficulty);
        // Three plays add "(3)" to the name. With none the count is empty, but the difficulty is
        // still listed.
        const std::string count = plays > 0 ? "(" + std::to_string(plays) + ")" : "";
        list.push_back(
            {difficulty, cString::SpaceAppend(cDifficulty::GetText(difficulty), 0, count)});
    }
    return list;
}

}  // namespace quorvex
