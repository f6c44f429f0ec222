/*
 * Runs the server as a program of its own until SIGINT or SIGTERM arrives or the server reports a
 * failure. ServeUntilSignalled blocks the signals, makes the application object, reads the command
 * line, starts a ServerThread, prints the address to connect to and then waits. That order
 * matters: the threads inherit the signal mask, and the parser and the default folder depend on
 * the application's arguments and name. Errors travel as exceptions up to main, which prints them
 * and sets the exit code.
 */
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QStandardPaths>

#include "apps/port_advice.h"
#include "server/host/server_thread.h"

namespace quorvex::server {

namespace {

// Also set as the application's name, which is part of the default data folder: with another name
// here, the server would look for its database elsewhere.
constexpr char kProgram[] = "quorvex-server";

ListenSettings ParseEndpoint(const QString& endpoint) {
    const auto match = QRegularExpression(R"(^(?|\[(.+)\]|([^:]+)):([0-9]{1,5})$)").match(endpoint);
    const uint port = match.captured(2).toUInt();
    if (!match.hasMatch() || port > UINT16_MAX) {
        throw std::runtime_error("--listen needs ADDRESS:PORT, not '" + endpoint.toStdString() +
                                 "'");
    }
    const QString address = match.captured(1);
    return {.address = address == "localhost" ? "127.0.0.1" : address.toStdString(),
            .port = static_cast<std::uint16_t>(port)};
}

// Must run after the application object exists. Qt's process() ends the program by itself for
// --help, --version or an unknown option, so what follows sees only options that parsed.
std::pair<Settings, ListenSettings> ParseCommandLine() {
    const QCommandLineOption listen(
        "listen",
        QString("Where to listen (default 127.0.0.1:4430). Port 0 picks a free one. ") +
            kPortAdvice,
        "ADDRESS:PORT", "127.0.0.1:4430");
    const QString defaultFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QCommandLineOption dataFolder("data-dir",
                                        "The folder for the database, the log and mail (default " +
                                            defaultFolder +
                                            "). Made private if it is missing; an existing one "
                                            "must be yours, and closed to others' "
                                            "writing.",
                                        "DIR", defaultFolder);
    const QCommandLineOption developer(
        "developer", "Allow test games and registration without a security code.");

    QCommandLineParser parser;
    parser.setApplicationDescription("The Quorvex server, for several players.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({listen, dataFolder, developer});
    parser.process(QCoreApplication::arguments());
    // The parser accepts stray words without complaint. Refusing them tells someone who typed
    // "quorvex-server 4430" that the port was not taken.
    if (!parser.positionalArguments().isEmpty()) {
        throw std::runtime_error("unexpected argument '" +
                                 parser.positionalArguments().first().toStdString() + "'");
    }
    return {{.dataFolder = parser.value(dataFolder).toStdString(),
             .developer = parser.isSet(developer)},
            ParseEndpoint(parser.value(listen))};
}

/// The machine's addresses of one family on which the players' games can reach it.
std::vector<std::string> ReachableAddresses(bool version4) {
    std::vector<std::string> addresses;
    for (const QNetworkInterface& network : QNetworkInterface::allInterfaces()) {
        const auto flags = network.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : network.addressEntries()) {
            const QHostAddress address = entry.ip();
            // A link-local address of version 6 needs the name of the sender's own network too.
            const bool usable = version4 ? address.protocol() == QAbstractSocket::IPv4Protocol
                                         : address.protocol() == QAbstractSocket::IPv6Protocol &&
                                               !address.isLinkLocal();
            // An interface without the loopback flag can still carry a loopback address, so each
            // address is tested too.
            if (usable && !address.isLoopback()) {
                addresses.push_back(address.toString().toStdString());
            }
        }
    }
    return addresses;
}

/// "0.0.0.0:4430" is not what the players type: each address of the machine is.
void TellWhatToType(const std::string& listening, std::uint16_t port) {
    // Text that is no numeric address gives a null QHostAddress, which equals neither wildcard, so
    // nothing more is printed for it.
    const QHostAddress any(QString::fromStdString(listening));
    if (any != QHostAddress::AnyIPv4 && any != QHostAddress::AnyIPv6) {
        return;
    }
    const bool version4 = any == QHostAddress::AnyIPv4;
    const std::vector<std::string> addresses = ReachableAddresses(version4);
    for (const std::string& address : addresses) {
        std::cout << "players connect with: quorvex --server " << EndpointText(address, port)
                  << '\n';
    }
    // A wildcard covers the loopback address as well, so this machine can still connect.
    if (addresses.empty()) {
        const std::string own = version4 ? "127.0.0.1" : "::1";
        std::cout << "no network address: only this machine connects, with quorvex --server "
                  << EndpointText(own, port) << '\n';
    }
    std::cout << std::flush;
}

void ServeUntilSignalled(int argc, char* argv[]) {
    // Blocked before any thread starts, so that they reach this one alone.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    // A blocked signal stays pending: one that arrives during the start ends the wait below
    // instead of killing the process.
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    // Qt complains of a locale that is not UTF-8, and the server has no use for any.
    qputenv("LC_ALL", "C.UTF-8");
    const QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(kProgram);
    QCoreApplication::setApplicationVersion(QUORVEX_VERSION);

    const auto [settings, listenSettings] = ParseCommandLine();
    ServerThread server(settings, listenSettings);
    // The port comes from the server, because the settings still hold 0 when a free one was asked
    // for.
    std::cout << "listening on " << EndpointText(listenSettings.address, server.Port())
              << std::endl;
    TellWhatToType(listenSettings.address, server.Port());

    // Until a signal ends it, or the server stops by itself. A stop lets the commands already
    // read finish, and their flush can fail too.
    constexpr timespec kPause{.tv_sec = 0, .tv_nsec = 200'000'000};
    // Returns the signal's number, or -1 after 200 ms without one, so a failure is noticed within
    // about that time.
    while (!server.Failure() && sigtimedwait(&endSignals, nullptr, &kPause) < 0) {
    }
    server.Stop();
    // Asked only after Stop, so that a failure while stopping also reaches the exit code.
    if (const std::optional<std::string> failure = server.Failure()) {
        throw std::runtime_error(*failure +
                                 "; stopped, so that the next start recovers the database");
    }
}

}  // namespace

}  // namespace quorvex::server

int main(int argc, char* argv[]) {
    try {
        quorvex::server::ServeUntilSignalled(argc, argv);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << quorvex::server::kProgram << ": " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
