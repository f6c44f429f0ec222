#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "protocol/bytes.h"
#include "support/command_reply.h"

namespace quorvex::test {

class ServerClient;

/// The data of a registration, as the game's forms fill it in.
struct Registration {
    Bytes Data() const;
    /// Takes the code's id from a security-code reply, and reads its digits off the picture.
    Registration& Solve(CommandReply securityCode);

    std::string email = "ann@school.example";
    std::string password = "pink-otter";
    std::string firstName = "Ann";
    Bytes retryId = {1, 2, 3, 4};
    Bytes codeId = Bytes(G::LENGTH_DB_UR_SC_PID);
    std::string code{};
};

Bytes LoginData(const std::string& email, const std::string& password);

/// Registers a client that has introduced itself, which then carries the account's id.
void Register(ServerClient& client, Registration registration);

/// The mail files in a server's data folder, oldest first.
std::vector<std::filesystem::path> MailFiles(const std::filesystem::path& dataFolder);
/// The password in the latest mail that holds one, or "".
std::string MailedPassword(const std::filesystem::path& dataFolder);

}  // namespace quorvex::test
