#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QScreen>
#include <QStandardPaths>

#include "apps/game_options.h"
#include "apps/own_server.h"
#include "apps/session_bus.h"
#include "foundation/build.h"
#include "link/server_address.h"
#include "platform/memory.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_clock.h"
#include "platform/qt/qt_files.h"
#include "platform/qt/qt_network.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_sounds.h"
#include "platform/qt/qt_window.h"
#include "shell/qx.h"
#include "ui/stage.h"

namespace quorvex {
namespace {

constexpr QSize kUsualStage(1280, 800);

/// Qt would abort instead, with advice to reinstall the program.
void RequireDisplay() {
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        throw std::runtime_error("there is no display to open a window on");
    }
#endif
}

QSize StageSize(const GameOptions& options) {
    const QScreen& screen = *QGuiApplication::primaryScreen();
    if (options.size || options.fullScreen) {
        return options.size.value_or(screen.size());
    }
    return kUsualStage.scaled(kUsualStage.boundedTo(screen.availableSize()), Qt::KeepAspectRatio);
}

/// The device's services, which are the platform's while this lives.
struct Device {
    explicit Device(const QString& storageFolder)
        : files({.storage = storageFolder,
                 .application = QCoreApplication::applicationDirPath(),
                 .documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                 .user = QDir::homePath()}) {}

    platform::QtClock clock;
    platform::QtFiles files;
    platform::QtNetwork network;
    platform::QtPictures pictures;
    platform::QtSounds sounds;
    platform::QtTextMetrics textMetrics;
};

/// One line for whoever started the game. The window opens all the same, and its alert says that
/// something is wrong: the own server's, which cannot start without its folder, or the fault of the
/// first record that cannot be written. Try Again clears either once the folder has been put right.
void SayWhyTheStorageCannotBeUsed(const GameOptions& options) {
    const std::optional<std::string> problem =
        platform::QtFiles::MakePrivateFolder(options.StorageFolder());
    // Where the fault lies in the data folder itself, the own server says so of its own folder.
    if (!problem || (!options.server && platform::QtFiles::MakePrivateFolder(options.dataFolder))) {
        return;
    }
    std::cerr << cBuild::ProgramName() << ": cannot use the folder '"
              << options.StorageFolder().toStdString() << "': " << *problem << std::endl;
}

int Play(const GameOptions& options, char* programPath) {
    RequireDisplay();
    SayWhyTheStorageCannotBeUsed(options);
    int argumentCount = 1;
    char* arguments[] = {programPath, nullptr};
    const QApplication application(argumentCount, arguments);
    // Ends once the fonts are ready or the window is on the screen, whichever comes first.
    QEventLoop whileFontsLoad;
    // The fonts are made ready while the window and the screens are made.
    const std::jthread fonts([&whileFontsLoad] {
        platform::LoadFonts();
        QMetaObject::invokeMethod(&whileFontsLoad, &QEventLoop::quit, Qt::QueuedConnection);
    });

    Device device(options.StorageFolder());
    // The own server opens its database while the window and the screens are made and the window
    // is shown. The game asks for nothing before the event loop runs.
    std::optional<OwnServer> ownServer;
    if (!options.server) {
        ownServer.emplace(server::Settings{.dataFolder = options.dataFolder.toStdString(),
                                           .developer = cBuild::Dev()},
                          device.network);
    }

    platform::QtWindow window(StageSize(options));
    window.setWindowTitle("Quorvex");
    // Drawing the icon takes about a millisecond, and loading the sound libraries a few, which
    // the first frame need not wait for. That frame's pictures and texts are drawn on several
    // threads, whose allocators keep the pages of what they freed.
    device.sounds.Defer();
    window.AfterFirstFrame([&window, &device] {
        window.setWindowIcon(platform::ApplicationIcon());
        device.sounds.Resume();
        platform::GiveBackFreedMemory();
    });
    window.HoldFirstFrame([&whileFontsLoad] { whileFontsLoad.quit(); });
    if (options.fullScreen) {
        window.showFullScreen();
    } else {
        window.show();
    }
    // The X server takes a few milliseconds over the window's first frame, which the first
    // screen's frame would wait for. It gets that frame while the fonts load: the stage, whose
    // first layout pass measures texts, is made after, and waits no longer than the fonts.
    whileFontsLoad.exec();
    // Closed meanwhile, which ended that loop rather than the one that has not begun.
    if (!window.isVisible()) {
        return EXIT_SUCCESS;
    }
    ui::Stage stage(window);
    QX game(stage);
    // Only now does the game wait for its own server, which a new data folder keeps longest: off
    // its thread, so that the window answers even while a lock or a slow disk holds the start up.
    if (options.server) {
        cServer::SetLookup(options.server->host.toStdString(), options.server->port);
    } else {
        ownServer->AwaitStart();
    }
    return QApplication::exec();
}

int Run(int argc, char* argv[]) {
    QCoreApplication::setApplicationName("quorvex");
    QCoreApplication::setApplicationVersion(QUORVEX_VERSION);

    QStringList arguments;
    for (int index = 1; index < argc; ++index) {
        arguments.append(QString::fromLocal8Bit(argv[index]));
    }
    const GameOptions options = ParseGameOptions(cBuild::ProgramName(), arguments);
    if (!options.answer.isEmpty()) {
        std::cout << options.answer.toStdString();
        return EXIT_SUCCESS;
    }
    // Before Qt asks for the session bus, which it does as the window is shown.
    KeepToARunningSessionBus();
    return Play(options, argv[0]);
}

}  // namespace
}  // namespace quorvex

int main(int argc, char* argv[]) {
    try {
        return quorvex::Run(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << quorvex::cBuild::ProgramName() << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
