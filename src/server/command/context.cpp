/*
 * Sets up what a server's features share and keeps two registries, handlers by command id and
 * hooks for deleted players.
 */
#include "server/command/context.h"

#include <stdexcept>
#include <utility>

namespace quorvex::server {

// Members are initialised in declaration order, so the database and log can use the folder and
// clock already moved into the members.
Context::Context(Settings settings, Folder dataFolder)
    : settings_(std::move(settings)),
      dataFolder_(std::move(dataFolder)),
      database_(DatabaseFile(dataFolder_.Path())),
      log_(dataFolder_, "server.log", settings_.clock) {}

void Context::Add(int commandId, Access access, Handler handler) {
    // A second handler for an id throws, and the first stays registered.
    if (!commands_.try_emplace(commandId, Command{access, std::move(handler)}).second) {
        throw std::logic_error("command " + std::to_string(commandId) + " has two handlers");
    }
}

const Command* Context::Find(int commandId) const {
    const auto found = commands_.find(commandId);
    return found == commands_.end() ? nullptr : &found->second;
}

void Context::OnPlayerDeleted(std::function<void(PlayerId)> hook) {
    deletionHooks_.push_back(std::move(hook));
}

void Context::AnnounceDeletion(PlayerId player) const {
    // Hooks run in the order added; one that throws stops the rest.
    for (const auto& hook : deletionHooks_) {
        hook(player);
    }
}

std::filesystem::path DatabaseFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "server.db";
}

}  // namespace quorvex::server
