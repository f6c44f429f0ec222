/*
 * Turns the command line into a GameOptions value, or throws a one-line reason through Refuse. The
 * server and size texts each have a parser that checks the form and the range. These checks run
 * even when help or version is asked for, so a bad --server is refused all the same. The server
 * chosen also decides the name of the storage folder.
 */
#include "apps/game_options.h"

#include <stdexcept>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "apps/port_advice.h"
#include "link/server_address.h"

namespace quorvex {
namespace {

constexpr QSize kSmallestStage(320, 200);
constexpr QSize kLargestStage(8192, 8192);

[[noreturn]] void Refuse(const QString& reason) {
    throw std::runtime_error(reason.toStdString());
}

GameOptions::Server ParseServer(const QString& text) {
    // The branch reset (?|...) lets both forms of host land in group 1, so the port is always
    // group 2. Brackets set off an address that has colons of its own: "[::1]:4000" gives ::1 and
    // 4000, while a bare "::1" does not match.
    const auto match =
        QRegularExpression(R"(^(?|\[([0-9A-Fa-f:.]+)\]|([\w.-]+))(?::([0-9]{1,5}))?$)").match(text);
    const uint port = match.hasCaptured(2) ? match.captured(2).toUInt() : cServer_Port::kDefault;
    if (!match.hasMatch() || port == 0 || port > UINT16_MAX) {
        Refuse("--server needs HOST or HOST:PORT, not '" + text + "'");
    }
    // Lower case, so that one host typed in two ways gets one storage folder.
    return {match.captured(1).toLower(), static_cast<std::uint16_t>(port)};
}

QString SizeText(QSize size) {
    return QString("%1x%2").arg(size.width()).arg(size.height());
}

QSize ParseSize(const QString& text) {
    const auto match = QRegularExpression("^([0-9]{1,5})[xX]([0-9]{1,5})$").match(text);
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Text that does not match gives 0x0, which the limits change to 320x200 and so refuse.
    // "100x800" becomes 320x800 and is refused likewise.
    if (size.expandedTo(kSmallestStage).boundedTo(kLargestStage) != size) {
        Refuse("--size needs WxH from " + SizeText(kSmallestStage) + " to " +
               SizeText(kLargestStage) + ", not '" + text + "'");
    }
    return size;
}

}  // namespace

QString GameOptions::StorageFolder() const {
    if (!server) {
        return dataFolder + "/storage-local";
    }
    // Encoding keeps colons out of the folder's name: ::1 at port 4000 gives storage-%3A%3A1-4000.
    return dataFolder + "/storage-" + QUrl::toPercentEncoding(server->host) + "-" +
           QString::number(server->port);
}

GameOptions ParseGameOptions(const QString& program, const QStringList& arguments) {
    // This path depends on the application name, which has to be set before the call.
    const QString usualFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QCommandLineOption help({"h", "help"}, "Show this help.");
    const QCommandLineOption version({"v", "version"}, "Show the version.");
    const QCommandLineOption server(
        "server", QString("Play on that server. Without it, the game runs its own. ") + kPortAdvice,
        "HOST[:PORT]");
    const QCommandLineOption dataFolder(
        "data-dir", "The folder for all that is saved (default " + usualFolder + ").", "DIR",
        usualFolder);
    const QCommandLineOption size("size", "The size of the window, such as 1280x800.", "WxH");
    const QCommandLineOption fullScreen("fullscreen", "Fill the screen.");

    QCommandLineParser parser;
    parser.setApplicationDescription("Quorvex, a timed math quiz game.");
    parser.addOptions({help, version, server, dataFolder, size, fullScreen});
    // parse() takes the first entry for the program's name, and returns false on an error where
    // process() would end the program.
    if (!parser.parse(QStringList(program) + arguments)) {
        Refuse(parser.errorText());
    }
    if (!parser.positionalArguments().isEmpty()) {
        Refuse("unexpected argument '" + parser.positionalArguments().first() + "'");
    }

    GameOptions options;
    if (parser.isSet(help)) {
        // Qt learns the program's name only from an application object.
        options.answer = parser.helpText().replace("<executable_name>", program);
    } else if (parser.isSet(version)) {
        options.answer = program + " " + QCoreApplication::applicationVersion() + "\n";
    }
    if (parser.isSet(server)) {
        options.server = ParseServer(parser.value(server));
    }
    if (parser.isSet(size)) {
        options.size = ParseSize(parser.value(size));
    }
    options.fullScreen = parser.isSet(fullScreen);
    options.dataFolder = parser.value(dataFolder);
    // An empty folder, as from "--data-dir=", would put the storage at the root of the file
    // system.
    if (options.dataFolder.isEmpty()) {
        Refuse("--data-dir needs a folder");
    }
    return options;
}

}  // namespace quorvex
