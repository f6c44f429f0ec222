#pragma once

#include <initializer_list>

#include "foundation/view_ids.h"
#include "screen/screen.h"

namespace quorvex {

/// A page about one kind of competition: its own lines, above the rules that all kinds share.
class CompetitionInstructions : public Screen {
public:
    void Start();

protected:
    CompetitionInstructions(std::string_view className, V view,
                            std::initializer_list<const char*> ownLines);

private:
    V view_;
};

/// The instructions for the weekly worldwide competition.
class QX_Instructions_Comp : public CompetitionInstructions {
public:
    QX_Instructions_Comp();
};

/// The instructions for a private competition.
class QX_Instructions_Custom : public CompetitionInstructions {
public:
    QX_Instructions_Custom();
};

/// The instructions for training.
class QX_Instructions_Training : public Screen {
public:
    QX_Instructions_Training();

    void Start();
};

}  // namespace quorvex
