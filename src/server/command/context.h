#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

#include "server/command/command.h"
#include "server/store/database.h"
#include "server/store/log_file.h"
#include "server/support/settings.h"

namespace quorvex::server {

/// What the features of one server share: its table of commands, its database, its stores, its
/// clock and its chance. All of it belongs to the server's thread.
class Context {
public:
    /// `dataFolder` is the settings' folder, opened and checked.
    Context(Settings settings, Folder dataFolder);

    Database& Data() { return database_; }
    LogFile& Log() { return log_; }
    RandomSource& Random() const { return *settings_.random; }
    Time Now() const { return settings_.clock(); }
    /// Null if nothing watches for them.
    PauseSource* Pauses() const { return settings_.pauses.get(); }
    bool Developer() const { return settings_.developer; }
    /// Where the files of the server's own are reached.
    const Folder& DataFolder() const { return dataFolder_; }

    /// This server's one `Part`, made as `Part(context)` the first time. Ask for a store while the
    /// features are being added, so that its tables are there before the first command.
    template <class Part>
    Part& Use() {
        std::shared_ptr<void>& part = parts_[typeid(Part)];
        if (!part) {
            part = std::make_shared<Part>(*this);
        }
        return *static_cast<Part*>(part.get());
    }

    void Add(int commandId, Access access, Handler handler);
    /// The handler is a member function of this server's one `Part`.
    template <class Part>
    void Add(int commandId, Access access, int (Part::*handler)(Request&)) {
        Add(commandId, access, std::bind_front(handler, &Use<Part>()));
    }
    const Command* Find(int commandId) const;

    /// The hook runs in the transaction that deletes an account, before its player's row goes. Rows
    /// that merely go with it need no hook, but `REFERENCES players ON DELETE CASCADE`.
    void OnPlayerDeleted(std::function<void(PlayerId)> hook);
    void AnnounceDeletion(PlayerId player) const;

private:
    Settings settings_;
    Folder dataFolder_;
    Database database_;
    LogFile log_;
    std::map<std::type_index, std::shared_ptr<void>> parts_;
    std::map<int, Command> commands_;
    std::vector<std::function<void(PlayerId)>> deletionHooks_;
};

/// The database's file in a data folder.
std::filesystem::path DatabaseFile(const std::filesystem::path& dataFolder);
/// What the server names its files in a data folder, SQLite's beside the database's included, and
/// its folders there: the start refuses a link among the files.
inline constexpr std::array<std::string_view, 7> kOwnFiles = {
    "server.db",  "server.db-wal", "server.db-shm", "server.db-journal",
    "server.log", "server.log.1",  "mail.key"};
inline constexpr std::array<std::string_view, 1> kOwnFolders = {"outbox"};

}  // namespace quorvex::server
