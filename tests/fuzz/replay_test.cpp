/*
 * Replays the stored inputs of each fuzz target as ordinary tests. The suite is instantiated once
 * for each entry of kTargets, and the target's name selects both the folder to read and the name
 * of the test.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/targets.h"

namespace quorvex::fuzz {
namespace {

namespace fs = std::filesystem;

/// Every input kept for the target: the seeds, and each input that ever made it fail.
std::vector<fs::path> KeptInputs(std::string_view target) {
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(QUORVEX_FUZZ_INPUTS) / target)) {
        inputs.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting keeps the runs repeatable.
    std::ranges::sort(inputs);
    return inputs;
}

Bytes ReadInput(const fs::path& path) {
    // Binary mode keeps line-end bytes unchanged on Windows.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class KeptInputsRunThrough : public testing::TestWithParam<Target> {};

TEST_P(KeptInputsRunThrough, WithoutACrash) {
    const std::vector<fs::path> inputs = KeptInputs(GetParam().name);
    // Without this, an empty folder would pass having run nothing.
    ASSERT_FALSE(inputs.empty());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        GetParam().run(ReadInput(input));
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, KeptInputsRunThrough, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                             std::string name(info.param.name);
                             // Names must stay unique once their underscores are gone, as
                             // GoogleTest rejects duplicates.
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
}  // namespace quorvex::fuzz
