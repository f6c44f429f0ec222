#include "link/play_counts.h"

#include <map>
#include <numeric>
#include <optional>

#include "foundation/fault.h"
#include "protocol/byte_order.h"

namespace quorvex::cDB_Training_PlayCount {
namespace {

constexpr std::string_view CN = "cDB_Training_PlayCount";
constexpr std::size_t kBytesPerTotal = 3;

int g_nCount_Difficulty = 0;
int g_nCount_Category = 0;
int g_nCount_Group = 0;

std::map<int, int> g_anPlayCount_All;
/// The item counts fetched so far, by training. Each list has an entry for every item.
std::map<int, std::vector<int>> buffer;
std::optional<int> currentTraining;

bool Within(int index, int count) {
    return index >= 0 && index < count;
}

/// Null if no counts are current, or if there is no such item.
int* CurrentCount(int difficulty, int category, int group) {
    if (!currentTraining || !Within(difficulty, g_nCount_Difficulty) ||
        !Within(category, g_nCount_Category) || !Within(group, g_nCount_Group)) {
        return nullptr;
    }
    const int position = difficulty + g_nCount_Difficulty * (category + g_nCount_Category * group);
    return &buffer.at(*currentTraining).at(position);
}

}  // namespace

void Initialise(int nSID) {
    if (nSID == SID::QX) {
        g_nCount_Difficulty = 4;
        g_nCount_Category = 1;
        g_nCount_Group = 1;
    } else {
        cF::UN(CN, "Initialise", 10, nSID);
    }
    Clear();
}

void Clear() {
    g_anPlayCount_All.clear();
    buffer.clear();
    currentTraining.reset();
}

void LoadAll(ByteView baBinary) {
    g_anPlayCount_All.clear();
    for (int training = 0; baBinary.size() >= kBytesPerTotal; ++training) {
        g_anPlayCount_All[training] = cNC::BU32_3B(baBinary[0], baBinary[1], baBinary[2]);
        baBinary = baBinary.subspan(kBytesPerTotal);
    }
}

void LoadItem(int nTrainingID_ZeroBase, ByteView baBinary) {
    std::vector<int> counts(baBinary.begin(), baBinary.end());
    const int items = g_nCount_Difficulty * g_nCount_Category * g_nCount_Group;
    counts.resize(items);
    // A training's total is its items' counts added up: taken from the same reply, the total and
    // the counts agree even if the next totals are refused.
    g_anPlayCount_All[nTrainingID_ZeroBase] = std::accumulate(counts.begin(), counts.end(), 0);
    buffer[nTrainingID_ZeroBase] = std::move(counts);
    currentTraining = nTrainingID_ZeroBase;
}

void Zero(int nTrainingID_ZeroBase) {
    LoadItem(nTrainingID_ZeroBase, {});
}

bool BufferCheckAndLoad(int nTrainingID_ZeroBase) {
    if (!buffer.contains(nTrainingID_ZeroBase)) {
        return false;
    }
    currentTraining = nTrainingID_ZeroBase;
    return true;
}

void IncrementLocal(int nTrainingID_ZeroBase, int nDifficulty, int nCategory, int nGroup) {
    int* count = CurrentCount(nDifficulty, nCategory, nGroup);
    if (count != nullptr && *count < PLAY_COUNT_ITEM_LIMIT) {
        ++*count;
        ++g_anPlayCount_All[nTrainingID_ZeroBase];
    }
}

int GetAll(int nTrainingID_ZeroBase) {
    const auto total = g_anPlayCount_All.find(nTrainingID_ZeroBase);
    return total == g_anPlayCount_All.end() ? 0 : total->second;
}

int GetDifficulty(int nTrainingID_ZeroBase, int nDifficulty) {
    int sum = 0;
    for (int category = 0; category < g_nCount_Category; ++category) {
        sum += GetCategory(nTrainingID_ZeroBase, nDifficulty, category);
    }
    return sum;
}

int GetCategory(int nTrainingID_ZeroBase, int nDifficulty, int nCategory) {
    int sum = 0;
    for (int group = 0; group < g_nCount_Group; ++group) {
        sum += GetGroup(nTrainingID_ZeroBase, nDifficulty, nCategory, group);
    }
    return sum;
}

int GetGroup(int /*nTrainingID_ZeroBase*/, int nDifficulty, int nCategory, int nGroup) {
    const int* count = CurrentCount(nDifficulty, nCategory, nGroup);
    return count == nullptr ? 0 : *count;
}

}  // namespace quorvex::cDB_Training_PlayCount
