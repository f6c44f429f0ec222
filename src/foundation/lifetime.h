#pragma once

#include <memory>
#include <utility>

namespace quorvex {

/// One run of a game or one opening of a screen: the waits, one-shots and replies bound to it are
/// dropped once it is over.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    /// A callback that passes its arguments on to `call`, until `End` or this object's destruction.
    template <class Call>
    [[nodiscard]] auto Bind(Call call) const {
        return [alive = std::weak_ptr(token_), call = std::move(call)](auto&&... arguments) {
            if (!alive.expired()) {
                call(std::forward<decltype(arguments)>(arguments)...);
            }
        };
    }

    /// Silences everything bound so far. What is bound afterwards belongs to the next run.
    void End() { token_ = std::make_shared<Token>(); }

private:
    struct Token {};

    std::shared_ptr<Token> token_ = std::make_shared<Token>();
};

}  // namespace quorvex
