#pragma once

#include <cstdint>
#include <optional>

#include <QSize>
#include <QString>
#include <QStringList>

namespace quorvex {

/// What the game's command line asks for.
struct GameOptions {
    struct Server {
        QString host;
        std::uint16_t port;
    };

    /// Without one, the game runs a server of its own.
    std::optional<Server> server;
    QString dataFolder;
    std::optional<QSize> size;
    bool fullScreen = false;
    /// The answer to `--help` or `--version`, to be printed instead of starting the game.
    QString answer;

    /// An identity and scrambling tables belong to one server, so each has a folder of its own.
    QString StorageFolder() const;
};

/// Needs no display and no application object. Throws, with one line for the user.
GameOptions ParseGameOptions(const QString& program, const QStringList& arguments);

}  // namespace quorvex
