#pragma once

#include <memory>
#include <string>
#include <vector>

namespace quorvex::test {

/// Stands in for the network while it lives, and notes the lines of the game-question log.
class QuestionLogSpy {
public:
    QuestionLogSpy();
    ~QuestionLogSpy();

    /// The lines since the last call, each from its "[Error: " on.
    std::vector<std::string> Take();

private:
    struct Parts;

    std::unique_ptr<Parts> parts_;
};

}  // namespace quorvex::test
