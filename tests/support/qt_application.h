#pragma once

#include <memory>

class QApplication;

namespace quorvex::test {

/// Qt's application object, without a display, for as long as a test needs it. It does nothing
/// where there is one already.
class QtApplication {
public:
    QtApplication();
    ~QtApplication();

private:
    std::unique_ptr<QApplication> application_;
};

}  // namespace quorvex::test
