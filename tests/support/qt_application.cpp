/*
 * Creates a QApplication on the offscreen platform unless the process already has an application
 * object, in which case the member stays null.
 */
#include "support/qt_application.h"

#include <QApplication>

namespace quorvex::test {

QtApplication::QtApplication() {
    // Static because QApplication keeps using the count and the arguments for as long as it lives.
    static char name[] = "quorvex-tests";
    static char* arguments[] = {name, nullptr};
    static int count = 1;
    if (QCoreApplication::instance() == nullptr) {
        // Qt picks its platform plugin while the application is constructed, so this has to come
        // first.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(count, arguments);
    }
}

// Defined here, where QApplication is a complete type, as unique_ptr needs to delete it.
QtApplication::~QtApplication() = default;

}  // namespace quorvex::test
